#pragma once

#include "core/Permission.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace trevo {

// The administrator's task board over UserTasks: the tasks by state, the acceptance of a task a user marked as
// complete, sending a task back to work, and a task's deadline reset with its history in DelayTasks. A listed task
// is changed again by its RecordId.

enum class TaskTab {
    InProgress, // "In progress" tasks of projects in progress, by project and task name
    Marked,     // tasks marked for completion, of any project, by project
    Completed,  // completed tasks of projects in progress, by project
    Delayed,    // tasks of projects in progress that are late (in progress or marked, due before today) or were reset
};

struct TaskRow
{
    qint64 recordId = 0;
    QString project;
    QString task;
    QString owner;
    QString assignTo;
    QString markedBy;
    QString completedBy;
    QString status;
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;
};

// The rows of one tab, each task once. `today` is the server date (Delayed only): a task due today is not late.
// nullopt when the database could not be read.
std::optional<QList<TaskRow>> listTasks(QSqlDatabase db, TaskTab tab, const QDate& today = QDate());

// The writes are an administrator's (the acting account is checked inside each write's transaction).
// A task marked for completion becomes "Completed", accepted by `acceptedBy` (a full name); who marked it stays.
WriteOutcome acceptTask(QSqlDatabase db, const Actor& actor, qint64 recordId, const QString& acceptedBy);
// A marked or completed task goes back to "In progress"; who marked and accepted it stays.
WriteOutcome reinitiateTask(QSqlDatabase db, const Actor& actor, qint64 recordId);

// The task's replaced deadlines, in the order they were replaced.
std::optional<QList<QDate>> previousTaskDeadlines(QSqlDatabase db, const QString& project, const QString& task);
// Gives the task a new end date (any date), marks it delayed and adds the replaced end date to its history: the
// three changes in one write transaction.
WriteOutcome resetTaskDeadline(QSqlDatabase db, const Actor& actor, qint64 recordId, const QDate& newDeadline);

} // namespace trevo
