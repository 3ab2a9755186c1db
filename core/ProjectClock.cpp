/*
 * Keeps a user's time records in Tasks: clocking in and out on project tasks, closing records left
 * running from earlier days, marking a task for completion, and adding tasks to a project. Each
 * write begins a transaction as its actor with beginAs and reads the running records again inside
 * it. Conditional updates fail when another program changed the row meanwhile, and the caller then
 * returns without committing. A record started today ends at the server time; one from an earlier
 * day ends at that day's last sign-out or at kEndOfDay.
 */
#include "core/ProjectClock.h"

#include "core/Database.h"
#include "core/LoginCheck.h"
#include "core/ProjectRegister.h"
#include "core/platform/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>

namespace trevo {

namespace {

QDateTime wholeSecondsOf(const QDateTime& moment)
{
    // The time is passed through wholeSeconds, the same treatment readRunning gives start times,
    // so ends and starts compare on equal terms.
    return QDateTime(moment.date(), wholeSeconds(moment.time()));
}

// Every running record of the user, earliest first; nullopt when the database could not be read. It runs every
// cycle: the running-records index answers its whole condition, so it reads the few running records only, however
// long the user's history. They are put in order here; an "order by" would have the engine walk his history by
// day instead.
std::optional<QList<TimeRecord>> readRunning(QSqlDatabase db, int empId)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query,
                   QStringLiteral("select RecordId, Projectname, Projecttasks, StartDate, StartTime from Tasks "
                                  "where Emp_Id = ? and Status = ?"),
                   {empId, kRunning}))
        return std::nullopt;
    QList<TimeRecord> records;
    while (query.next()) {
        TimeRecord record;
        record.recordId = query.value(0).toLongLong();
        record.project = query.value(1).toString();
        record.task = query.value(2).toString();
        record.startDate = query.value(3).toDate();
        record.startTime = wholeSeconds(query.value(4).toTime());
        records << record;
    }
    // An error after the loop discards the partly read list.
    if (query.lastError().isValid())
        return std::nullopt;
    // Ties are broken on RecordId: two records that both start at 09:00:00 on the same day come
    // lowest RecordId first.
    std::sort(records.begin(), records.end(), [](const TimeRecord& a, const TimeRecord& b) {
        return std::tuple(a.startDate, a.startTime, a.recordId) < std::tuple(b.startDate, b.startTime, b.recordId);
    });
    return records;
}

// The record ends at `end`, or at its start when `end` lies before it.
ClosedRecord closedAt(const TimeRecord& record, const QDateTime& end)
{
    // An end before the start clamps to the start. For example, start 10:00:05 and end 09:59:00
    // give an end of 10:00:05 and a zero duration.
    const QDateTime at = std::max(record.start(), wholeSecondsOf(end));
    return {record, at, durationBetween(record.start(), at)};
}

// Writes the close of one running record, inside the caller's transaction. A record that is no longer running
// (closed elsewhere) makes it fail, so that the caller rolls back.
bool writeClose(QSqlDatabase db, const ClosedRecord& closed)
{
    return changeOne(
        db,
        QStringLiteral("update Tasks set EndTime = ?, Hours = ?, Minutes = ?, Status = ? "
                       "where RecordId = ? and Status = ?"),
        {closed.end.time(), closed.duration.hours, closed.duration.minutes, kClosed, closed.record.recordId, kRunning});
}

// Where the record ends when it is closed at `serverNow`.
std::optional<ClosedRecord> closingOf(QSqlDatabase db, int empId, const TimeRecord& record, const QDateTime& serverNow)
{
    // A record started on the server's current day (or later by its clock) closes at the server
    // time. Any other record, or any record when serverNow is invalid, closes at its own day's
    // end.
    if (serverNow.isValid() && record.startDate >= serverNow.date())
        return closedAt(record, serverNow);
    const std::optional<QDateTime> end = earlierDayEnd(db, empId, record);
    if (!end)
        return std::nullopt;
    return closedAt(record, *end);
}

} // namespace

Lookup<TimeRecord> findRunningRecord(QSqlDatabase db, int empId)
{
    const std::optional<QList<TimeRecord>> running = readRunning(db, empId);
    if (!running)
        return std::nullopt;
    // An empty inner value means nothing is running; otherwise the earliest running record is
    // returned.
    if (running->isEmpty())
        return std::optional<TimeRecord>();
    return running->first();
}

std::optional<QStringList> projectNamesInProgress(QSqlDatabase db, std::optional<int> memberId)
{
    // With a member, only that user's projects in progress are listed; without one, every company
    // project in progress. The sort is by name and then RecordId, so duplicate names keep their
    // stored order.
    if (memberId)
        return readTexts(db,
                         QStringLiteral("select UserProject from UserProject where Emp_Id = ? and Status = ? "
                                        "order by UserProject, RecordId"),
                         {*memberId, kInProgress});
    return readTexts(
        db, QStringLiteral("select ProjectName from CompanyProjects where Status = ? order by ProjectName, RecordId"),
        {kInProgress});
}

QString taskItem(const QString& task, const QString& assignTo)
{
    // For example, task "Design" assigned to "Team A" gives "Design (Team A)".
    return task + QStringLiteral(" (") + assignTo + QLatin1Char(')');
}

std::optional<QString> TrimString(const QString& item)
{
    // Undoes taskItem: "Design (Team A)" gives "Design". There is no result when the text holds no
    // '(' or begins with one.
    const qsizetype open = item.indexOf(QLatin1Char('('));
    if (open <= 0)
        return std::nullopt;
    QString task = item.left(open);
    if (task.endsWith(QLatin1Char(' ')))
        task.chop(1);
    return task;
}

std::optional<QStringList> openTaskItems(QSqlDatabase db, const QString& project)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Tasks already marked for completion are still listed, in stored order.
    if (!execBound(query,
                   QStringLiteral("select UserTask, AssignTo from UserTasks where UserProject = ? "
                                  "and (Status = ? or Status = ?) order by RecordId"),
                   {project, kInProgress, kMarkedForCompletion}))
        return std::nullopt;
    QStringList items;
    while (query.next())
        items << taskItem(query.value(0).toString(), query.value(1).toString());
    if (query.lastError().isValid())
        return std::nullopt;
    return items;
}

ClockInResult clockIn(QSqlDatabase db, int empId, const QString& project, const QString& task,
                      const QDateTime& serverNow)
{
    ClockInResult result;
    // A blank project or task returns the default result before the database is touched.
    if (project.trimmed().isEmpty() || task.trimmed().isEmpty())
        return result;
    WriteTransaction tx(db);
    // Without server time no transaction is begun, but the running records are still read, so a
    // running record is reported before NoServerTime is.
    if (serverNow.isValid()) {
        if (const WriteStart start = beginAs(tx, db, {empId, Right::Session}); start != WriteStart::Begun) {
            if (start == WriteStart::NotAllowed)
                result.outcome = ClockInOutcome::NotAllowed;
            return result;
        }
    }
    const std::optional<QList<TimeRecord>> running = readRunning(db, empId);
    if (!running)
        return result;
    // Any running record blocks a new one, and the earliest of them is returned.
    if (!running->isEmpty()) {
        result.outcome = ClockInOutcome::AlreadyRunning;
        result.record = running->first();
        return result;
    }
    if (!serverNow.isValid()) {
        result.outcome = ClockInOutcome::NoServerTime;
        return result;
    }
    TimeRecord record;
    record.project = project;
    record.task = task;
    record.startDate = serverNow.date();
    record.startTime = wholeSeconds(serverNow.time());
    QSqlQuery insert(db);
    // EndTime starts out equal to StartTime, and Corrections is a single blank.
    if (!execBound(insert,
                   QStringLiteral("insert into Tasks (Emp_Id, Projectname, Projecttasks, StartDate, StartTime, "
                                  "EndTime, Status, Corrections) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {empId, record.project, record.task, record.startDate, record.startTime, record.startTime, kRunning,
                    QStringLiteral(" ")}))
        return result;
    if (!tx.commit())
        return result;
    result.outcome = ClockInOutcome::ClockedIn;
    result.record = record;
    return result;
}

ClockOutResult clockOut(QSqlDatabase db, const Actor& actor, int empId, const QDateTime& serverNow)
{
    ClockOutResult result;
    if (!serverNow.isValid()) {
        result.outcome = ClockOutOutcome::NoServerTime;
        return result;
    }
    WriteTransaction tx(db);
    // The right is checked for the actor, while the records closed are those of empId.
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun) {
        if (start == WriteStart::NotAllowed)
            result.outcome = ClockOutOutcome::NotAllowed;
        return result;
    }
    // Every running record of the user is closed, earlier days' records included.
    const std::optional<QList<ClosedRecord>> closed = closeRunningRecords(db, empId, serverNow);
    if (!closed)
        return result;
    // With nothing to close, the function returns NotRunning without committing.
    if (closed->isEmpty()) {
        result.outcome = ClockOutOutcome::NotRunning;
        return result;
    }
    if (!tx.commit())
        return result;
    result.outcome = ClockOutOutcome::ClockedOut;
    result.closed = *closed;
    return result;
}

std::optional<QDateTime> earlierDayEnd(QSqlDatabase db, int empId, const TimeRecord& record)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Sign-outs are taken from the record's start day, skipping rows whose SignOutdate is either
    // of the two markers kOpenDay or kRequestDay.
    if (!execBound(query,
                   QStringLiteral("select SignOutdate, SignOuttime from Empattendance where Emp_Id = ? "
                                  "and Tapondate = ? and SignOutdate <> ? and SignOutdate <> ?"),
                   {empId, record.startDate, kOpenDay, kRequestDay}))
        return std::nullopt;
    QDateTime lastSignOut;
    while (query.next()) {
        const QDateTime signOut(query.value(0).toDate(), wholeSeconds(query.value(1).toTime()));
        // The latest valid sign-out that day is kept.
        if (signOut.isValid() && (!lastSignOut.isValid() || signOut > lastSignOut))
            lastSignOut = signOut;
    }
    if (query.lastError().isValid())
        return std::nullopt;
    // A sign-out before the record's start is ignored. The record then ends at kEndOfDay of its
    // start day, or at its start if that is later.
    if (lastSignOut.isValid() && lastSignOut >= record.start())
        return lastSignOut;
    return std::max(record.start(), QDateTime(record.startDate, kEndOfDay));
}

std::optional<QList<ClosedRecord>> closeRunningRecords(QSqlDatabase db, int empId, const QDateTime& serverNow,
                                                       const QDate& lastDay)
{
    // At least one bound is needed: either the server time or a last day.
    if (!serverNow.isValid() && !lastDay.isValid())
        return std::nullopt;
    const std::optional<QList<TimeRecord>> running = readRunning(db, empId);
    if (!running)
        return std::nullopt;
    QList<ClosedRecord> closed;
    for (const TimeRecord& record : *running) {
        // Records that started after lastDay stay running; with lastDay set to yesterday, only
        // earlier days' records are closed.
        if (lastDay.isValid() && record.startDate > lastDay)
            continue;
        const std::optional<ClosedRecord> close = closingOf(db, empId, record, serverNow);
        // One failed close abandons the whole list, and the caller's transaction is not committed.
        if (!close || !writeClose(db, *close))
            return std::nullopt;
        closed << *close;
    }
    return closed;
}

RunningCheck checkRunningRecord(QSqlDatabase db, int empId, const QDateTime& serverNow)
{
    RunningCheck result;
    std::optional<QList<TimeRecord>> running = readRunning(db, empId);
    if (!running)
        return result;
    // Without server time nothing is closed, and only the earliest running record is reported.
    if (!serverNow.isValid()) {
        result.outcome = RunningCheckOutcome::NoServerTime;
        if (!running->isEmpty())
            result.running = running->first();
        return result;
    }
    const QDate today = serverNow.date();
    const auto ofAnEarlierDay = [&today](const TimeRecord& record) { return record.startDate < today; };
    // When nothing running dates from before today, no transaction is begun at all.
    if (std::none_of(running->cbegin(), running->cend(), ofAnEarlierDay)) {
        result.outcome = running->isEmpty() ? RunningCheckOutcome::NotRunning : RunningCheckOutcome::RunningToday;
        if (!running->isEmpty())
            result.running = running->first();
        return result;
    }

    // Read again inside the transaction: another program may have closed a record meanwhile.
    WriteTransaction tx(db);
    if (const WriteStart start = beginAs(tx, db, {empId, Right::Session}); start != WriteStart::Begun) {
        if (start == WriteStart::NotAllowed)
            result.outcome = RunningCheckOutcome::NotAllowed;
        return result;
    }
    running = readRunning(db, empId);
    if (!running)
        return result;
    for (const TimeRecord& record : *running) {
        // The first of today's records, which is the earliest, is kept as the one still running.
        if (!ofAnEarlierDay(record) && !result.running)
            result.running = record;
    }
    // Only records that started yesterday or before are closed here; today's stay running.
    const std::optional<QList<ClosedRecord>> closed = closeRunningRecords(db, empId, serverNow, today.addDays(-1));
    // A failure returns an empty result, which drops any running record found above.
    if (!closed)
        return {};
    result.closed = *closed;
    if (!tx.commit())
        return {};
    // A record still running today takes precedence over closed ones in the outcome.
    if (result.running)
        result.outcome = RunningCheckOutcome::RunningToday;
    else
        result.outcome =
            result.closed.isEmpty() ? RunningCheckOutcome::NotRunning : RunningCheckOutcome::ClosedEarlierDay;
    return result;
}

MarkResult completeMarkTask(QSqlDatabase db, int empId, const QString& markedBy, const QDateTime& serverNow)
{
    MarkResult result;
    if (!serverNow.isValid()) {
        result.outcome = MarkOutcome::NoServerTime;
        return result;
    }
    WriteTransaction tx(db);
    if (const WriteStart start = beginAs(tx, db, {empId, Right::Session}); start != WriteStart::Begun) {
        if (start == WriteStart::NotAllowed)
            result.outcome = MarkOutcome::NotAllowed;
        return result;
    }
    // The records are read inside the transaction, so this read sees the same state the writes
    // will change.
    const std::optional<QList<TimeRecord>> running = readRunning(db, empId);
    if (!running)
        return result;
    if (running->isEmpty()) {
        result.outcome = MarkOutcome::NotRunning;
        return result;
    }
    // The task is marked for the whole project, not only for this user; an accepted task stays completed.
    const TimeRecord& record = running->first();
    // Tasks already marked for completion also match, so marking the same task twice still changes
    // a row. Zero rows means the task is gone or has been accepted, and the result is TaskClosed
    // with nothing closed.
    const std::optional<int> marked =
        rowsChanged(db,
                    QStringLiteral("update UserTasks set Status = ?, CompleteMarkedBy = ? where UserProject = ? "
                                   "and UserTask = ? and (Status = ? or Status = ?)"),
                    {kMarkedForCompletion, markedBy, record.project, record.task, kInProgress, kMarkedForCompletion});
    if (!marked)
        return result;
    if (*marked < 1) {
        result.outcome = MarkOutcome::TaskClosed;
        return result;
    }
    // After marking, the running records close at the server time; an empty list or a failed
    // commit returns the default result.
    const std::optional<QList<ClosedRecord>> closed = closeRunningRecords(db, empId, serverNow);
    if (!closed || closed->isEmpty() || !tx.commit())
        return result;
    result.outcome = MarkOutcome::Marked;
    result.closed = *closed;
    return result;
}

Lookup<ProjectDeadline> readProjectDeadline(QSqlDatabase db, const QString& project)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query,
                   QStringLiteral("select ProjectType, Deadline, Status from CompanyProjects where ProjectName = ? "
                                  "order by RecordId"),
                   {project}))
        return std::nullopt;
    // The first row by RecordId is kept unless a later row is in progress. For rows [closed A,
    // in-progress B], the result is B, and the loop stops at the first in-progress row.
    std::optional<ProjectDeadline> result;
    while (query.next()) {
        const bool inProgress = query.value(2).toString() == kInProgress;
        if (result && !inProgress)
            continue;
        result = ProjectDeadline{query.value(0).toString(), std::nullopt};
        // A deadline is kept only for kProjectType projects whose Deadline is not null.
        if (result->type == kProjectType && !query.value(1).isNull())
            result->deadline = query.value(1).toDate();
        if (inProgress)
            break;
    }
    if (query.lastError().isValid())
        return std::nullopt;
    return result;
}

std::optional<QList<ProjectMember>> activeProjectMembers(QSqlDatabase db, const QString& project)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query,
                   QStringLiteral("select distinct Employees.Emp_Id, Employees.login_name, Employees.first_name, "
                                  "Employees.last_name from Employees, UserProject "
                                  "where Employees.Emp_Id = UserProject.Emp_Id and UserProject.UserProject = ? "
                                  "and Employees.Status = ? order by Employees.Emp_Id"),
                   {project, kActive}))
        return std::nullopt;
    QList<ProjectMember> members;
    while (query.next()) {
        // The user object is used only to build fullName in the same format everywhere.
        LoggedInUser user;
        user.firstName = query.value(2).toString();
        user.lastName = query.value(3).toString();
        members << ProjectMember{query.value(0).toInt(), query.value(1).toString(), user.fullName()};
    }
    if (query.lastError().isValid())
        return std::nullopt;
    return members;
}

NewTaskResult addProjectTask(QSqlDatabase db, const NewTaskRequest& request, const QDateTime& serverNow)
{
    NewTaskResult result;
    // refuse sets the outcome and returns a copy, so today and deadline, once filled, go with
    // every refusal.
    const auto refuse = [&result](NewTaskOutcome outcome) {
        result.outcome = outcome;
        return result;
    };
    if (request.task.trimmed().isEmpty())
        return refuse(NewTaskOutcome::NoName);
    if (!serverNow.isValid())
        return refuse(NewTaskOutcome::NoServerTime);
    // today is filled before the date checks so that refusals can report it.
    result.today = serverNow.date();

    const Lookup<ProjectDeadline> project = readProjectDeadline(db, request.project);
    if (!project)
        return result;
    // A project of no such name has no deadline either.
    const std::optional<QDate> deadline = *project ? (*project)->deadline : std::nullopt;
    if (deadline)
        result.deadline = *deadline;
    // An invalid end date is refused like an early one. For example, with today D, an end of D-1
    // gives EndBeforeToday.
    if (!request.endDate.isValid() || request.endDate < result.today)
        return refuse(NewTaskOutcome::EndBeforeToday);
    // A project already past its deadline is refused before the end date is compared with that
    // deadline.
    if (deadline && result.today > *deadline)
        return refuse(NewTaskOutcome::ProjectDelayed);
    if (deadline && request.endDate > *deadline)
        return refuse(NewTaskOutcome::EndAfterDeadline);

    WriteTransaction tx(db);
    if (const WriteStart start = beginAs(tx, db, {request.creatorId, Right::Session}); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? refuse(NewTaskOutcome::NotAllowed) : result;
    {
        QSqlQuery duplicate(db);
        duplicate.setForwardOnly(true);
        // The duplicate test runs inside the transaction, on the exact task and project pair.
        if (!execBound(duplicate,
                       QStringLiteral("select count(*) from UserTasks where UserTask = ? and UserProject = ?"),
                       {request.task, request.project}) ||
            !duplicate.next())
            return result;
        if (duplicate.value(0).toInt() > 0)
            return refuse(NewTaskOutcome::Duplicate);
    }

    // A failed read and a missing creator are both treated as failure.
    const std::optional<StoredAccount> creator = readAccount(db, request.creatorId).value_or(std::nullopt);
    if (!creator)
        return result;
    QString assignTo = creator->user.fullName();
    // Only an active administrator may assign the task to another user; in every other case the
    // task goes to the creator and assigneeId is ignored.
    if (creator->isActiveAdministrator() && request.assigneeId && *request.assigneeId != request.creatorId) {
        const std::optional<QList<ProjectMember>> members = activeProjectMembers(db, request.project);
        if (!members)
            return result;
        const auto member = std::find_if(members->cbegin(), members->cend(),
                                         [&request](const ProjectMember& m) { return m.empId == *request.assigneeId; });
        if (member == members->cend())
            return refuse(NewTaskOutcome::AssigneeNotMember);
        assignTo = member->fullName;
    }

    // CompleteMarkedBy and CompletedBy start out as a single blank.
    const QString blank = QStringLiteral(" ");
    QSqlQuery insert(db);
    if (!execBound(insert,
                   QStringLiteral("insert into UserTasks (UserProject, UserTask, StartDate, EndDate, Priority, "
                                  "AssignTo, Owner, Status, CompleteMarkedBy, CompletedBy) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {request.project, request.task, result.today, request.endDate, request.priority, assignTo,
                    creator->user.fullName(), kInProgress, blank, blank}))
        return result;
    if (!tx.commit())
        return result;
    // refuse is reused here to return the successful outcome.
    return refuse(NewTaskOutcome::Added);
}

} // namespace trevo
