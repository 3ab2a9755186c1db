#pragma once

#include "core/AttendanceDay.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace trevo {

// The project clock: a Tasks row is a project-time record, running while its Status is kRunning and closed once
// it is kClosed. A user has at most one running record, wherever it was started. Every program that clocks in or
// out (main client, sign-in module, reception desk) goes through these functions; each takes the server's time
// as read by the caller, an invalid QDateTime when the clock could not be read, in which case nothing is written.
// A write is refused (NotAllowed, nothing written) when the account that performs it may no longer act, as read
// inside the write's transaction: the user himself for his own records, or the one the caller names.

inline const QString kRunning = QStringLiteral("Check In");
inline const QString kClosed = QStringLiteral("Check Out");
// Where a record left running over the end of its day is closed.
inline const QTime kEndOfDay{23, 59, 0};

// Status of a project (CompanyProjects.Status) and of a task (UserTasks.Status).
inline const QString kInProgress = QStringLiteral("In progress");
inline const QString kMarkedForCompletion = QStringLiteral("Marked for completion");
inline const QString kCompleted = QStringLiteral("Completed");

struct TimeRecord
{
    qint64 recordId = 0;
    QString project;
    QString task;
    QDate startDate;
    QTime startTime;
    QDateTime start() const { return QDateTime(startDate, startTime); }
};

struct ClosedRecord
{
    TimeRecord record;
    QDateTime end;
    Duration duration;
};

// The user's running record; the earliest when several run.
Lookup<TimeRecord> findRunningRecord(QSqlDatabase db, int empId);

// The projects in progress, in name order: every one (departments run as projects included) when no id is given,
// as an administrator clocks on and assigns them, else the user's memberships in progress. nullopt when the
// database could not be read.
std::optional<QStringList> projectNamesInProgress(QSqlDatabase db, std::optional<int> memberId = std::nullopt);

// A task as the task lists offer it: its name, a blank and the assignee in parentheses.
QString taskItem(const QString& task, const QString& assignTo);
// The task name of a list item: the text left of the first "(", less the blank in front of it. No "(", or one
// at the start, gives nullopt.
std::optional<QString> TrimString(const QString& item);
// The project's tasks that can be clocked on ("In progress" or "Marked for completion"), as list items in the
// order they were added; nullopt when the database could not be read.
std::optional<QStringList> openTaskItems(QSqlDatabase db, const QString& project);

enum class ClockInOutcome { ClockedIn, AlreadyRunning, NoServerTime, NotAllowed, Failed };
struct ClockInResult
{
    ClockInOutcome outcome = ClockInOutcome::Failed;
    TimeRecord record; // the new record, or the one already running
};
// Opens a record at the server's time. The test for a running record and the insert run in one write
// transaction, so two workstations cannot both open one. An empty project or task is refused as Failed.
ClockInResult clockIn(QSqlDatabase db, int empId, const QString& project, const QString& task,
                      const QDateTime& serverNow);

enum class ClockOutOutcome { ClockedOut, NotRunning, NoServerTime, NotAllowed, Failed };
struct ClockOutResult
{
    ClockOutOutcome outcome = ClockOutOutcome::Failed;
    QList<ClosedRecord> closed;
};
// Closes the user's running record by the closing rule below. `actor` is the user himself, or the receptionist at
// the desk.
ClockOutResult clockOut(QSqlDatabase db, const Actor& actor, int empId, const QDateTime& serverNow);

// Where a record left running on an earlier day ends: at the latest sign-out of the user's attendance rows begun
// on the record's day (the time he gave for that day, a time typed into the missed-sign-out dialog included) when
// that is not before the record's start; otherwise (no sign-out that day, or only ones before the record began)
// at 11:59:00 PM of that day; and never before the record's start. nullopt when the database could not be read.
std::optional<QDateTime> earlierDayEnd(QSqlDatabase db, int empId, const TimeRecord& record);

// The closing rule, the one every path that closes a running record follows (clock-out, Mark Complete, every
// sign-out, the missed-sign-out dialog, the running-record check, in every program): a record begun on the day of
// `serverNow` ends at `serverNow`, one left running on an earlier day at earlierDayEnd; never before its start,
// with the real time elapsed. Closes, inside the caller's write transaction, every running record of the user
// begun on or before `lastDay` (all of them when it is not given). Without `serverNow` every record closed is taken
// as one of an earlier day (the missed-sign-out dialog closes only such, through `lastDay`). nullopt when a
// statement failed or a record was closed elsewhere meanwhile: the caller rolls back.
std::optional<QList<ClosedRecord>> closeRunningRecords(QSqlDatabase db, int empId, const QDateTime& serverNow,
                                                       const QDate& lastDay = QDate());

enum class RunningCheckOutcome { NotRunning, RunningToday, ClosedEarlierDay, NoServerTime, NotAllowed, Failed };
struct RunningCheck
{
    RunningCheckOutcome outcome = RunningCheckOutcome::Failed;
    std::optional<TimeRecord> running; // the record shown as running (with NoServerTime: the one found, any day)
    QList<ClosedRecord> closed;        // records of earlier days closed by this check
};
// The periodic check of the running record: one of today is reported; one left running on an earlier day is
// closed at earlierDayEnd, in one write transaction.
RunningCheck checkRunningRecord(QSqlDatabase db, int empId, const QDateTime& serverNow);

// NotRunning: no record runs any more (closed elsewhere); TaskClosed: its task is no longer open (completed by an
// administrator, or gone). Either way nothing is written.
enum class MarkOutcome { Marked, NotRunning, TaskClosed, NoServerTime, NotAllowed, Failed };
struct MarkResult
{
    MarkOutcome outcome = MarkOutcome::Failed;
    QList<ClosedRecord> closed;
};
// Mark Complete: the running record's task is marked for completion by `markedBy` (a full name) and the record
// is clocked out, both in one write transaction: either both are written or nothing is.
MarkResult completeMarkTask(QSqlDatabase db, int empId, const QString& markedBy, const QDateTime& serverNow);

// New tasks.

struct ProjectDeadline
{
    bool found = false;
    QString type;                  // "Project" or "Department"
    std::optional<QDate> deadline; // a "Project" only
};
// The project's type and deadline; an "In progress" row wins over a completed one of the same name.
std::optional<ProjectDeadline> readProjectDeadline(QSqlDatabase db, const QString& project);

struct NewTaskRequest
{
    QString project;
    QString task;
    QDate endDate;
    QString priority;              // "Normal", "High" or "Low"
    int creatorId = 0;             // the user adding the task, its owner
    std::optional<int> assigneeId; // an administrator's choice among the project's active members
};

enum class NewTaskOutcome {
    Added,
    NoName, // the task name is empty
    NoServerTime,
    EndBeforeToday,    // the end date is before the server date
    ProjectDelayed,    // the project's deadline has passed
    EndAfterDeadline,  // the end date is after the project's deadline
    Duplicate,         // the project already has a task of that name
    AssigneeNotMember, // the chosen user is not an active member of the project any more
    NotAllowed,        // the creator's account is no longer active
    Failed,
};
struct NewTaskResult
{
    NewTaskOutcome outcome = NewTaskOutcome::Failed;
    QDate today;    // the server date the dates were checked against
    QDate deadline; // the project's deadline, when it has one
};
// Adds a task to the project: the end date must not lie before the server date nor, for a "Project", after its
// deadline, and no new task can be added to a project past its deadline ("Department"s have none). A name the
// project already has is refused (the same name in another project is fine). Only an active administrator assigns
// the task to someone else; everyone else's task is assigned to himself. AssignTo and Owner get full names as the
// accounts hold them. The duplicate test and the insert run in one write transaction.
NewTaskResult addProjectTask(QSqlDatabase db, const NewTaskRequest& request, const QDateTime& serverNow);

struct ProjectMember
{
    int empId = 0;
    QString loginName;
    QString fullName;
};
// The project's members whose account is active, in Emp_Id order; nullopt when the database could not be read.
std::optional<QList<ProjectMember>> activeProjectMembers(QSqlDatabase db, const QString& project);

} // namespace trevo
