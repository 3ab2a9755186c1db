// Class1's project clock: the task list, clock-in and clock-out, the check of the running record, Mark Complete
// and the new task. The dashboard's Timer pane shows what they find.
#include "client/shell/Class1.h"

#include "client/shell/Form1.h"
#include "client/shell/Forms.h"

#include "core/widgets/MessageBox.h"

namespace trevo::client {

namespace {
void exclamation(const QString& text)
{
    trevo::messageBox(text, trevo::MsgButtons::Ok, trevo::MsgIcon::Exclamation);
}
} // namespace

void Class1::GetUserTasks()
{
    Form1* dashboard = m_forms.dashboard();
    dashboard->setTaskItems({});
    const std::optional<QStringList> items = trevo::openTaskItems(cn, dashboard->projectChoice());
    if (items && !items->isEmpty()) {
        dashboard->setTaskItems(*items);
        return;
    }
    exclamation(QStringLiteral("This project has no task associated with it. Please create a new task by clicking on "
                               "the 'New Task' button in the Timer panel."));
    if (!items)
        dashboard->focusProjectChoice();
}

void Class1::CheckIn()
{
    h = trevo::kAdministrator;
    Form1* dashboard = m_forms.dashboard();
    const std::optional<QString> task = trevo::TrimString(dashboard->taskChoice());
    if (!task || task->isEmpty()) {
        exclamation(QStringLiteral("Please select a project and choose a task"));
        return;
    }
    const trevo::FailureWatch watch;
    ServerTime();
    // Without the clock nothing is written, but a running record is still refused as such.
    const trevo::ClockInResult result = trevo::clockIn(cn, dashboard->user().empId, dashboard->projectChoice(), *task,
                                                       Got ? ServerTimeDate : QDateTime());
    switch (result.outcome) {
    case trevo::ClockInOutcome::AlreadyRunning:
        exclamation(QStringLiteral("Please check out the previous task first."));
        dashboard->setClockButton(true); // the next check shows the running record
        return;
    case trevo::ClockInOutcome::NoServerTime:
        clockUnread();
        return;
    case trevo::ClockInOutcome::Failed:
        lostConnection(nullptr, failureSince(watch));
        return;
    case trevo::ClockInOutcome::NotAllowed:
        accountDeactivated();
        return;
    case trevo::ClockInOutcome::ClockedIn:
        break;
    }
    dashboard->setDayPickerDate(ServerTimeDate);
    refillAfterClock();
    dashboard->showRunningRecord(result.record);
    dashboard->setClockRunning(true);
}

bool Class1::Checked()
{
    if (!Got)
        return false;
    const trevo::FailureWatch watch;
    ServerTime();
    const bool clockRead = Got;
    Form1* dashboard = m_forms.dashboard();
    const trevo::RunningCheck check =
        trevo::checkRunningRecord(cn, dashboard->user().empId, clockRead ? ServerTimeDate : QDateTime());
    switch (check.outcome) {
    case trevo::RunningCheckOutcome::Failed:
        lostConnection(nullptr, failureSince(watch));
        return false;
    case trevo::RunningCheckOutcome::NotAllowed:
        accountDeactivated();
        return false;
    case trevo::RunningCheckOutcome::NoServerTime:
        // Whether the record is of today cannot be judged: it is shown as running and nothing is closed; Got
        // stays False, so that no later step goes on without the clock.
        if (check.running)
            dashboard->showRunningRecord(*check.running);
        dashboard->setClockRunning(check.running.has_value());
        return false;
    case trevo::RunningCheckOutcome::NotRunning:
        dashboard->setClockRunning(false);
        break;
    case trevo::RunningCheckOutcome::RunningToday:
        dashboard->showRunningRecord(*check.running);
        dashboard->setClockRunning(true);
        break;
    case trevo::RunningCheckOutcome::ClosedEarlierDay:
        dashboard->showRunningRecord(check.closed.last().record); // the labels keep the record just closed
        dashboard->setClockRunning(false);
        break;
    }
    Got = true;
    return true;
}

trevo::ClockOutOutcome Class1::CheckOut()
{
    h = trevo::kAdministrator;
    const int empId = m_forms.dashboard()->user().empId;
    ServerTime(); // the moment of the click, before the database is asked anything
    const bool clockRead = Got;
    const trevo::Lookup<trevo::TimeRecord> running = trevo::findRunningRecord(cn, empId);
    if (!running)
        return trevo::ClockOutOutcome::Failed;
    if (!*running)
        return trevo::ClockOutOutcome::NotRunning;
    if (!clockRead)
        return trevo::ClockOutOutcome::NoServerTime;
    if (!reopen())
        return trevo::ClockOutOutcome::Failed;
    const trevo::ClockOutResult result = trevo::clockOut(cn, {empId, trevo::Right::Session}, empId, ServerTimeDate);
    if (result.outcome == trevo::ClockOutOutcome::ClockedOut)
        clockStopped();
    return result.outcome;
}

void Class1::CompleteMarkTask()
{
    const trevo::FailureWatch watch;
    ServerTime();
    if (!Got) {
        clockUnread();
        return;
    }
    if (!reopen())
        return;
    const trevo::LoggedInUser& user = m_forms.dashboard()->user();
    const trevo::MarkResult result = trevo::completeMarkTask(cn, user.empId, user.fullName(), ServerTimeDate);
    switch (result.outcome) {
    case trevo::MarkOutcome::Marked:
        break;
    case trevo::MarkOutcome::NotRunning:
        // Clocked out elsewhere since the pane was last brought up to date: say so, and show it.
        clockStopped();
        trevo::messageBox(QStringLiteral("No task is running any more: it has been clocked out elsewhere. Nothing "
                                         "has been marked for completion."),
                          trevo::MsgButtons::Ok, trevo::MsgIcon::Exclamation);
        return;
    case trevo::MarkOutcome::TaskClosed:
        trevo::messageBox(QStringLiteral("This task is no longer open: an administrator has completed it. Nothing "
                                         "has been marked, and your record keeps running until you clock out."),
                          trevo::MsgButtons::Ok, trevo::MsgIcon::Exclamation);
        return;
    case trevo::MarkOutcome::NoServerTime:
        clockUnread();
        return;
    case trevo::MarkOutcome::NotAllowed:
        accountDeactivated();
        return;
    case trevo::MarkOutcome::Failed:
        trevo::messageBox(trevo::withCause(QStringLiteral("This task cannot be marked for completion at this time "
                                                          "(database may be locked by another user). Please try "
                                                          "later."),
                                           failureSince(watch)),
                          trevo::MsgButtons::Ok, trevo::MsgIcon::Critical);
        return;
    }
    clockStopped();
    trevo::messageBox(QStringLiteral("This task has been marked for completion. It will still be available to the "
                                     "users to work upon until it has been marked completed by the administrator."),
                      trevo::MsgButtons::Ok, trevo::MsgIcon::Information);
}

// A record closed: the pane back to Clock In, the day picker on the server's day, the lists refilled.
void Class1::clockStopped()
{
    Form1* dashboard = m_forms.dashboard();
    dashboard->setClockRunning(false);
    dashboard->setDayPickerDate(ServerTimeDate);
    refillAfterClock();
}

void Class1::refillAfterClock()
{
    if (m_forms.dashboard()->user().isAdministrator())
        GetUserProject1();
    else
        GetUserProject();
    ProjectSheet();
}

void Class1::clockUnread(QWidget* parent)
{
    trevo::messageBox(QStringLiteral("Varnel Trevo could not read the server's clock.\nPlease try again."),
                      trevo::MsgButtons::Ok, trevo::MsgIcon::Critical, trevo::kTitle, parent);
}

trevo::NewTaskResult Class1::NewProjectTasks(const trevo::NewTaskRequest& request, const QDateTime& serverNow)
{
    return trevo::addProjectTask(cn, request, serverNow);
}

} // namespace trevo::client
