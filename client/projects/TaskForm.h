#pragma once

#include "client/admin/AdminWindow.h"
#include "core/LoginCheck.h"
#include "core/TaskBoard.h"

#include <memory>

namespace Ui {
class TaskForm;
}

namespace trevo::client {

// "Tasks": the administrator's task board. Four tabs over one list: tasks in progress, marked as complete (accept
// or send back), completed (send back) and delayed (a new deadline through FrmDelayTasks). Each row keeps its
// task's RecordId, by which a command changes that task alone.
class TaskForm : public AdminWindow
{
    Q_OBJECT
public:
    TaskForm(Forms& forms, const trevo::LoggedInUser& user, QWidget* parent = nullptr);
    ~TaskForm() override;

    // The opening: a fresh connection, the administrator check, the tasks in progress. False when the window is not
    // to open.
    bool Load() override;

    // The Delayed tab's columns, then its rows; the deadline reset dialog rebuilds the tab with them.
    void DelayList();
    void DelayedTasks();
    // The selected row into ProjName, Task and DeadLine; false (and they keep their values) when none is selected.
    bool ListViewProjectTask();

    // The task picked for a deadline reset: its project, its name, its deadline as listed, and its RecordId.
    QString ProjName;
    QString Task;
    QString DeadLine;
    qint64 pickedTask = 0;

private slots:
    void on_CmdCompleted_clicked();
    void on_CmdReInprogress_clicked();
    void on_cmdReset_clicked();
    void on_CmdCancel_clicked();
    void on_CmdHelp_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void tabChosen();
    // Clears the list and gives it the tab's columns; the sort settings stay.
    void setColumns(trevo::TaskTab tab);
    // Fills the rows of a tab; the list stays empty (and the user is told) when they cannot be read.
    void fillRows(trevo::TaskTab tab, const QDate& today = QDate());
    // The tab's columns and rows anew.
    void listTab(trevo::TaskTab tab);
    void deadlineReset();
    // Accept or re-initiate: the selected task, then the tab rebuilt and the outcome told.
    void changeSelected(bool accept);
    int rowCount() const;

    std::unique_ptr<Ui::TaskForm> m_ui;
    const trevo::LoggedInUser m_user;
};

} // namespace trevo::client
