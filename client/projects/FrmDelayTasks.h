#pragma once

#include "client/admin/AdminWindow.h"

#include <QPointer>

#include <memory>

namespace Ui {
class FrmDelayTasks;
}

namespace trevo::client {

class TaskForm;

// "Delayed  Task": a new end date for the task picked on the Tasks window's Delayed tab, with the end dates it
// replaced. The Tasks window waits, disabled, until this window goes.
class FrmDelayTasks : public AdminWindow
{
    Q_OBJECT
public:
    FrmDelayTasks(Forms& forms, int administratorId, TaskForm* tasks, qint64 taskId, const QString& project,
                  const QString& task, const QString& deadline, QWidget* parent = nullptr);
    ~FrmDelayTasks() override;

    // The opening: a fresh connection, the administrator check, the task, its history, the picker at the server's
    // date. False when the window is not to open.
    bool Load() override;

private slots:
    void on_CmdReset_clicked();
    void on_cmdClose_clicked();

private:
    void PreviousDeadlines();

    std::unique_ptr<Ui::FrmDelayTasks> m_ui;
    QPointer<TaskForm> m_tasks;
    qint64 m_taskId;
};

} // namespace trevo::client
