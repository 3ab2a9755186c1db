#pragma once

#include "client/requests/DecisionWindow.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class Form9;
}

namespace trevo {
class ccrpDtp;
} // namespace trevo

namespace trevo::client {

// "Pending  Corrections": the administrator accepts or declines the pending corrections of attendance days (first
// tab) and of project-time records (second tab). An accepted correction rewrites the one record it names.
class Form9 : public DecisionWindow
{
    Q_OBJECT
public:
    Form9(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent = nullptr);
    ~Form9() override;

    // The titles into row 0 of the attendance grid (`Loadingfl`) and of the project grid (`Loadingfl1`).
    void Loadingfl();
    void Loadingfl1();
    // The pending corrections of each kind, one grid row each; the grid is reset first.
    void flGrid();
    void flGrid1();
    // Applies the decision of the attendance panel (`AppSave`) or the project panel (`AppSave1`) and tells its
    // result; false when a check refused it (nothing was written and the panel stays as it is).
    bool AppSave();
    bool AppSave1();

    // The requests a grid lists, grid row n holding entry n - 1.
    const QList<trevo::CorrectionRequest>& listed(trevo::CorrectionKind kind) const;

private slots:
    void on_SSTab1_Click(int previousTab);
    void on_Cmdsave_clicked();
    void on_CmdSave1_clicked();
    void on_CmdClose_clicked();
    void on_CmdHelp_clicked();

private:
    // One tab: its grid, its detail panel and the requests it lists.
    struct Panel
    {
        trevo::CorrectionKind kind;
        QList<Column> columns;
        MSFlexGrid* grid = nullptr;
        QLineEdit* userId = nullptr;
        QLineEdit* name = nullptr;
        QLineEdit* jobTitle = nullptr;
        ccrpDtp* date = nullptr;
        QLineEdit* project = nullptr; // project tab only
        QLineEdit* task = nullptr;
        QLineEdit* timeIn = nullptr;
        QLineEdit* timeOut = nullptr;
        QLineEdit* newTimeIn = nullptr;
        QLineEdit* newTimeOut = nullptr;
        QPlainTextEdit* comments = nullptr;
        QComboBox* decision = nullptr;
        QPushButton* save = nullptr;
        QLabel* startOnly = nullptr; // says when only the start is corrected
        QList<trevo::CorrectionRequest> listed;
        std::optional<trevo::CorrectionRequest> chosen;
    };

    void loadLists() override;
    void titles(Panel& panel);
    void fill(Panel& panel);
    void pick(Panel& panel);
    void save(Panel& panel);
    bool apply(Panel& panel);

    std::unique_ptr<Ui::Form9> m_ui;
    Panel m_attendance;
    Panel m_project;
};

} // namespace trevo::client
