// Class1's project clock: the task list, clock-in and clock-out, the check of the running record, Mark Complete
// and the new task. The dashboard's Timer pane runs them and shows what they did.
#include "client/shell/Class1.h"

#include "client/shell/Form1.h"
#include "client/shell/Forms.h"

#include "core/widgets/MessageBox.h"

namespace trevo::client {

std::optional<QStringList> Class1::GetUserTasks(const QString& project)
{
    return trevo::openTaskItems(cn, project);
}

trevo::ClockInResult Class1::CheckIn(int empId, const QString& project, const QString& task)
{
    h = trevo::kAdministrator;
    // Without the clock nothing is written, but a running record is still refused as such.
    const std::optional<QDateTime> now = readServerTime();
    return trevo::clockIn(cn, empId, project, task, now.value_or(QDateTime()));
}

bool Class1::Checked()
{
    const trevo::FailureWatch watch;
    const bool clockRead = ServerTime();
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
        // Whether the record is of today cannot be judged: it is shown as running and nothing is closed; no later
        // step goes on without the clock.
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
    return true;
}

trevo::ClockOutOutcome Class1::CheckOut(int empId)
{
    h = trevo::kAdministrator;
    // The moment of the click, before the database is asked anything.
    const bool clockRead = readServerTime().has_value();
    const trevo::Lookup<trevo::TimeRecord> running = trevo::findRunningRecord(cn, empId);
    if (!running)
        return trevo::ClockOutOutcome::Failed;
    if (!*running)
        return trevo::ClockOutOutcome::NotRunning;
    if (!clockRead)
        return trevo::ClockOutOutcome::NoServerTime;
    if (!reopen())
        return trevo::ClockOutOutcome::Failed;
    return trevo::clockOut(cn, {empId, trevo::Right::Session}, empId, ServerTimeDate).outcome;
}

std::optional<trevo::MarkOutcome> Class1::CompleteMarkTask(const trevo::LoggedInUser& user)
{
    if (!readServerTime())
        return trevo::MarkOutcome::NoServerTime;
    if (!reopen())
        return std::nullopt;
    return trevo::completeMarkTask(cn, user.empId, user.fullName(), ServerTimeDate).outcome;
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
