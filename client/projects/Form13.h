#pragma once

#include "client/admin/AdminWindow.h"

#include "core/ProjectRegister.h"

#include <memory>
#include <optional>

namespace Ui {
class Form13;
}
class QComboBox;

namespace trevo::client {

// "Manage Projects": the administrator's window over the register of projects, with four pages: a new project
// (or a department as a project), the projects in progress (complete one), the completed ones (re-initiate one)
// and the delayed ones (give one a new deadline). Lists remember each project by its RecordId.
class Form13 : public AdminWindow
{
    Q_OBJECT
public:
    Form13(Forms& forms, int administratorId, QWidget* parent = nullptr);
    ~Form13() override;

    // The opening: a fresh connection, the administrator check, the pickers at the server date. False when the
    // window is not to open.
    bool Load() override;

    // "close" once a department question was answered No, "open" once answered Yes: while it reads "close" every
    // Save closes the window. It lasts for the program's run, across openings of the window.
    static inline QString vrclose;

private slots:
    void on_Cmdsave_clicked();
    void on_CmdComplete_clicked();
    void on_CmdReopen_clicked();
    void on_CmdReset_clicked();
    void on_CmdClose_clicked();
    void on_CmdHelp_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pageChosen();
    void optionChosen();
    void InProgressProjectInfo();
    void CompletedProjectInfo();
    void DelayedProjectInfo();
    void PreviousProjectDeadlines();
    void delayedProjectChosen();
    // Refills the page's project list (nothing chosen), or tells that it cannot be read.
    void fillProjects(QComboBox* list, const std::optional<QList<trevo::ProjectEntry>>& found);
    // The project chosen in the list, looked up; nullopt when none is chosen, none is found or it cannot be read.
    std::optional<trevo::ProjectDetails> chosenProject(const QComboBox* list);
    void showHint(const QString& text);

    std::unique_ptr<Ui::Form13> m_ui;
};

} // namespace trevo::client
