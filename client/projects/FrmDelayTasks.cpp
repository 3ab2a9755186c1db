/*
 * Sets a new deadline for one delayed task picked on the Tasks window. The constructor shows the
 * task's project, name and deadline; Load opens a connection, checks the administrator, lists the
 * task's earlier deadlines and sets the picker. Reset writes the picked date for the stored task
 * id and, on success, has the Tasks window rebuild its Delayed list before this window closes.
 */
#include "client/projects/FrmDelayTasks.h"
#include "ui_FrmDelayTasks.h"

#include "client/shell/Class1.h"
#include "client/projects/ProjectWindows.h"
#include "client/projects/TaskForm.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/MessageBox.h"
#include "core/TaskBoard.h"

namespace trevo::client {

FrmDelayTasks::FrmDelayTasks(Forms& forms, int administratorId, TaskForm* tasks, qint64 taskId, const QString& project,
                             const QString& task, const QString& deadline, QWidget* parent)
    : AdminWindow(forms, administratorId, parent), m_ui(std::make_unique<Ui::FrmDelayTasks>()), m_tasks(tasks),
      m_taskId(taskId)
{
    m_ui->setupUi(this);
    m_ui->txtProject->setText(project);
    m_ui->txtTask->setText(task);
    m_ui->txtDeadline->setText(deadline);
}

FrmDelayTasks::~FrmDelayTasks() = default;

bool FrmDelayTasks::Load()
{
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::text3.txt"));
    data().conection();
    if (!administratorStill())
        return false;
    // The history is looked up by the project and task texts the constructor put in the boxes, not
    // by the task id.
    PreviousDeadlines();
    // Without the server's clock the picker starts from the workstation's date; it only offers a choice.
    m_ui->DTPNewDeadline->setValue(trevo::serverTimeOrWorkstation(data().readServerTime()));
    return true;
}

void FrmDelayTasks::PreviousDeadlines()
{
    // Cleared first, so a failed read leaves an empty list rather than older dates.
    m_ui->cmbPreviousDealines->clear();
    const std::optional<QList<QDate>> dates =
        trevo::previousTaskDeadlines(data().connection(), m_ui->txtProject->text(), m_ui->txtTask->text());
    if (!dates) {
        projects::tellReadFailure(this);
        return;
    }
    for (const QDate& date : *dates)
        m_ui->cmbPreviousDealines->addItem(projects::dateText(date));
}

void FrmDelayTasks::on_CmdReset_clicked()
{
    Class1& object = data();
    // A connection that cannot be reopened counts as a failed write and gets the same message.
    const trevo::WriteOutcome outcome = object.reopen()
                                            ? trevo::resetTaskDeadline(object.connection(), administrator(), m_taskId,
                                                                       m_ui->DTPNewDeadline->Value().date())
                                            : trevo::WriteOutcome::Failed;
    if (outcome == trevo::WriteOutcome::NotAllowed) {
        refuseAdministrator();
        return;
    }
    if (outcome == trevo::WriteOutcome::Failed) {
        trevo::messageBox(QStringLiteral("Task's deadline cannot be reset at this time. Please try later."),
                          trevo::MsgButtons::Ok, trevo::MsgIcon::Critical, trevo::kTitle, this);
        return;
    }
    // m_tasks is a QPointer: if the Tasks window has gone it is null and the refresh is skipped.
    // DelayList empties the list and sets its columns; DelayedTasks then fills the rows.
    if (m_tasks) {
        m_tasks->DelayList();
        m_tasks->DelayedTasks();
    }
    trevo::messageBox(QStringLiteral("Task's deadline has been successfully reset."), trevo::MsgButtons::Ok,
                      trevo::MsgIcon::None, trevo::kTitle, this);
    close();
}

void FrmDelayTasks::on_cmdClose_clicked()
{
    unload();
}

} // namespace trevo::client
