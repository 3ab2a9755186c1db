// Class1's project clock: the task list, clock-in and clock-out, the check of the running record, Mark Complete
// and the new task. The dashboard's Timer pane runs them and shows what they did.
#include "client/shell/Class1.h"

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

trevo::RunningCheck Class1::Checked(int empId)
{
    const bool clockRead = ServerTime();
    return trevo::checkRunningRecord(cn, empId, clockRead ? ServerTimeDate : QDateTime());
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

trevo::NewTaskResult Class1::NewProjectTasks(const trevo::NewTaskRequest& request, const QDateTime& serverNow)
{
    return trevo::addProjectTask(cn, request, serverNow);
}

} // namespace trevo::client
