// The Timer pane of the dashboard: Clock In and Clock Out, Mark Complete, New Task, the task list of the chosen
// project and the blinking "Timer running" label. The pane keeps no state of its own: every check sets it from
// the running record in the database.
#include "client/shell/Form1.h"
#include "ui_Form1.h"

#include "client/projects/FrmTaskPriority.h"
#include "client/shell/Class1.h"
#include "client/shell/FailureMessages.h"
#include "client/shell/Forms.h"
#include "client/shell/MDIForm1.h"

#include "core/widgets/MessageBox.h"
#include "core/ProjectClock.h"
#include "core/TimeText.h"

#include <QTimer>

namespace trevo::client {

namespace {
const QString kClockIn = QStringLiteral("Clock In");
const QString kClockOut = QStringLiteral("Clock Out");

void exclamation(const QString& text)
{
    trevo::messageBox(text, trevo::MsgButtons::Ok, trevo::MsgIcon::Exclamation);
}
} // namespace

QString Form1::projectChoice() const
{
    return m_ui->ProComb->currentIndex() < 0 ? QString() : m_ui->ProComb->currentText();
}

QString Form1::taskChoice() const
{
    return m_ui->Combtask->currentIndex() < 0 ? QString() : m_ui->Combtask->currentText();
}

void Form1::setTaskItems(const QStringList& items)
{
    m_ui->Combtask->clear();
    m_ui->Combtask->addItems(items);
    m_ui->Combtask->setCurrentIndex(-1);
}

void Form1::focusProjectChoice()
{
    m_ui->ProComb->setFocus();
}

void Form1::setDayPickerDate(const QDateTime& serverTime)
{
    m_ui->DTPicker1->setValue(serverTime);
}

void Form1::showRunningRecord(const trevo::TimeRecord& record)
{
    m_ui->Label2->setText(record.project);
    m_ui->Label3->setText(record.task);
    m_ui->Label5->setText(trevo::dateText(record.startDate));
    m_ui->Label6->setText(trevo::timeText(record.startTime));
}

void Form1::setClockButton(bool clockOut)
{
    m_clockOut = clockOut;
    m_ui->CmdChecked->setText(clockOut ? kClockOut : kClockIn);
}

// Clock In: the button right under the task list. Clock Out: the running record shown at the top, the button
// under New Task beside Mark Complete, the label blinking.
void Form1::setClockRunning(bool running)
{
    Ui::Form1& ui = *m_ui;
    setClockButton(running);
    ui.frunningtime->setVisible(running);
    ui.PicMarkComplete->setVisible(running);
    if (!running)
        m_timer2->stop();
    else if (!m_timer2->isActive())
        m_timer2->start();
    const bool placed =
        running ? ui.clockOutRow->indexOf(ui.PicChecked) >= 0 : ui.timerLayout->indexOf(ui.PicChecked) >= 0;
    if (placed)
        return;
    if (running) {
        ui.timerLayout->removeWidget(ui.PicChecked);
        ui.clockOutRow->insertWidget(0, ui.PicChecked);
    } else {
        ui.clockOutRow->removeWidget(ui.PicChecked);
        ui.timerLayout->insertWidget(ui.timerLayout->indexOf(ui.Combtask) + 1, ui.PicChecked);
    }
}

bool Form1::checkRunningRecord(Class1& data)
{
    const trevo::FailureWatch watch;
    const trevo::RunningCheck check = data.Checked(m_user.empId);
    switch (check.outcome) {
    case trevo::RunningCheckOutcome::Failed:
        lostConnection(nullptr, data.failureSince(watch));
        return false;
    case trevo::RunningCheckOutcome::NotAllowed:
        m_forms.main()->accountDeactivated(data);
        return false;
    case trevo::RunningCheckOutcome::NoServerTime:
        // Whether the record is of today cannot be judged: it is shown as running and nothing is closed; no later
        // step goes on without the clock.
        if (check.running)
            showRunningRecord(*check.running);
        setClockRunning(check.running.has_value());
        return false;
    case trevo::RunningCheckOutcome::NotRunning:
        setClockRunning(false);
        break;
    case trevo::RunningCheckOutcome::RunningToday:
        showRunningRecord(*check.running);
        setClockRunning(true);
        break;
    case trevo::RunningCheckOutcome::ClosedEarlierDay:
        showRunningRecord(check.closed.last().record); // the labels keep the record just closed
        setClockRunning(false);
        break;
    }
    return true;
}

void Form1::clockStopped(Class1& data)
{
    setClockRunning(false);
    setDayPickerDate(data.ServerTimeDate);
    refillAfterClock(data);
}

void Form1::refillAfterClock(Class1& data)
{
    fillProjects(data);
    fillOwnDaySheet(data);
}

void Form1::on_ProComb_activated(int)
{
    loadTaskItems();
}

// The task list of the chosen project.
void Form1::loadTaskItems()
{
    setTaskItems({});
    const std::optional<QStringList> items = data().GetUserTasks(projectChoice());
    if (items && !items->isEmpty()) {
        setTaskItems(*items);
        return;
    }
    exclamation(QStringLiteral("This project has no task associated with it. Please create a new task by clicking on "
                               "the 'New Task' button in the Timer panel."));
    if (!items)
        focusProjectChoice();
}

void Form1::clockIn()
{
    const std::optional<QString> task = trevo::TrimString(taskChoice());
    if (!task || task->isEmpty()) {
        exclamation(QStringLiteral("Please select a project and choose a task"));
        return;
    }
    Class1& object = data();
    const trevo::FailureWatch watch;
    const trevo::ClockInResult result = object.CheckIn(m_user.empId, projectChoice(), *task);
    switch (result.outcome) {
    case trevo::ClockInOutcome::AlreadyRunning:
        exclamation(QStringLiteral("Please check out the previous task first."));
        setClockButton(true); // the next check shows the running record
        return;
    case trevo::ClockInOutcome::NoServerTime:
        clockUnread();
        return;
    case trevo::ClockInOutcome::Failed:
        lostConnection(nullptr, object.failureSince(watch));
        return;
    case trevo::ClockInOutcome::NotAllowed:
        m_forms.main()->accountDeactivated(object);
        return;
    case trevo::ClockInOutcome::ClockedIn:
        break;
    }
    setDayPickerDate(object.ServerTimeDate);
    refillAfterClock(object);
    showRunningRecord(result.record);
    setClockRunning(true);
}

void Form1::on_CmdChecked_clicked()
{
    const trevo::DataAccess::Act act(data());
    if (!m_clockOut) {
        if (projectChoice().isEmpty()) {
            trevo::messageBox(QStringLiteral("Please select a project"));
            m_ui->ProComb->setFocus();
            return;
        }
        if (taskChoice().isEmpty()) {
            trevo::messageBox(QStringLiteral("Please select a task"));
            m_ui->Combtask->setFocus();
            return;
        }
        clockIn();
        return;
    }
    // The user asked for it: a clock-out that could not be written is told (it writes nothing without the clock).
    Class1& object = data();
    const trevo::FailureWatch watch;
    switch (object.CheckOut(m_user.empId)) {
    case trevo::ClockOutOutcome::NoServerTime:
        clockUnread();
        break;
    case trevo::ClockOutOutcome::Failed:
        lostConnection(nullptr, object.failureSince(watch));
        break;
    case trevo::ClockOutOutcome::NotAllowed:
        m_forms.main()->accountDeactivated(object);
        break;
    case trevo::ClockOutOutcome::ClockedOut:
        clockStopped(object);
        break;
    case trevo::ClockOutOutcome::NotRunning: // closed elsewhere: the next check shows it
        break;
    }
}

void Form1::on_CmdComplettask_clicked()
{
    if (trevo::messageBox(QStringLiteral("Do you want to mark this task as complete?"), trevo::MsgButtons::YesNo,
                          trevo::MsgIcon::Question) != trevo::MsgAnswer::Yes)
        return;
    const trevo::DataAccess::Act act(data());
    Class1& object = data();
    const trevo::FailureWatch watch;
    const std::optional<trevo::MarkOutcome> outcome = object.CompleteMarkTask(m_user);
    if (!outcome)
        return; // the database could not be opened, and the user has been told
    switch (*outcome) {
    case trevo::MarkOutcome::Marked:
        break;
    case trevo::MarkOutcome::NotRunning:
        // Clocked out elsewhere since the pane was last brought up to date: say so, and show it.
        clockStopped(object);
        exclamation(QStringLiteral("No task is running any more: it has been clocked out elsewhere. Nothing has been "
                                   "marked for completion."));
        return;
    case trevo::MarkOutcome::TaskClosed:
        exclamation(QStringLiteral("This task is no longer open: an administrator has completed it. Nothing has been "
                                   "marked, and your record keeps running until you clock out."));
        return;
    case trevo::MarkOutcome::NoServerTime:
        clockUnread();
        return;
    case trevo::MarkOutcome::NotAllowed:
        m_forms.main()->accountDeactivated(object);
        return;
    case trevo::MarkOutcome::Failed:
        trevo::messageBox(trevo::withCause(QStringLiteral("This task cannot be marked for completion at this time "
                                                          "(database may be locked by another user). Please try "
                                                          "later."),
                                           object.failureSince(watch)),
                          trevo::MsgButtons::Ok, trevo::MsgIcon::Critical);
        return;
    }
    clockStopped(object);
    trevo::messageBox(QStringLiteral("This task has been marked for completion. It will still be available to the "
                                     "users to work upon until it has been marked completed by the administrator."),
                      trevo::MsgButtons::Ok, trevo::MsgIcon::Information);
}

void Form1::on_CmdNew_clicked()
{
    const QString project = projectChoice();
    if (project.isEmpty()) {
        trevo::messageBox(QStringLiteral("Please select a project "), trevo::MsgButtons::Ok,
                          trevo::MsgIcon::Exclamation, QStringLiteral(" Varnel Trevo"));
        m_ui->ProComb->setFocus();
        return;
    }
    if (!m_newTask)
        m_newTask = new FrmTaskPriority(m_forms, this);
    // Load sets the end date to the workstation's date; a project or account that cannot be read shows nothing.
    if (!m_newTask->Load(project, m_user))
        return;
    m_newTask->setLblLogin(m_ui->LblLogin->text());
    m_newTask->setWindowTitle(QStringLiteral("New Task of: ") + project);
    if (m_newTask->exec() == QDialog::Accepted)
        loadTaskItems();
}

void Form1::on_Timer2_timeout()
{
    m_ui->LblRunning->setText(Text2See(SwitchVal) ? QStringLiteral("Timer running:") : QStringLiteral("Timer running"));
}

bool Form1::Text2See(bool& value)
{
    const bool given = value;
    value = !value;
    return given;
}

} // namespace trevo::client
