#pragma once

#include "core/DataAccess.h"
#include "core/LoginCheck.h"
#include "core/ProjectClock.h"

#include <QDate>
#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class FrmTaskPriority;
}

namespace trevo::client {

class Class1;
class Forms;

// The New Task dialog: a task name, a priority, an end date and, for administrators, the member of the project the
// task is assigned to. The dashboard keeps it for the whole run; its data-access object stays with it.
class FrmTaskPriority : public QDialog
{
    Q_OBJECT
public:
    explicit FrmTaskPriority(Forms& forms, QWidget* parent = nullptr);
    ~FrmTaskPriority() override;

    Class1& data();

    // Prepares the dialog for a new task of `project` by `user`: empty name, "Normal", the assignment choice when
    // the account is an active administrator. False when the account cannot be read (the dialog is not shown).
    bool Load(const QString& project, const trevo::LoggedInUser& user);
    void setEndDate(const QDate& date);
    // The login name the dashboard hands in; it only stands until an assignee is chosen.
    void setLblLogin(const QString& text);

    bool administratorLayout() const { return m_administrator; }

private slots:
    void on_CmdOK_clicked();
    void on_CmdCancel_clicked();
    void on_OptAssign_clicked();
    void on_OptAssignMe_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override; // Esc presses Cancel

private:
    void takeSelectedMember();
    // Shows what the outcome of OK means; true when the dialog is done.
    bool report(const trevo::NewTaskResult& result);

    std::unique_ptr<Ui::FrmTaskPriority> m_ui;
    Forms& m_forms;
    trevo::DataObject<Class1> m_data;
    QString m_project;
    trevo::LoggedInUser m_user;
    bool m_administrator = false;
    std::optional<int> m_assignee;
};

} // namespace trevo::client
