/*
 * Reads and changes UserTasks for the task board. listTasks builds one where clause per tab, binds
 * its values in placeholder order and maps each row into a TaskRow by column index. Each write
 * runs inside writeAs with the acting account, and its Status condition sits in the update itself,
 * so a task that has already moved on is not touched. resetTaskDeadline reads the stored end date
 * first, then writes the new date, the delay mark and the history row.
 */
#include "core/TaskBoard.h"

#include "core/Database.h"
#include "core/ProjectClock.h"

#include <QSqlQuery>

namespace trevo {

namespace {

// Written into DelayTask when a deadline is reset; the Delayed tab matches it.
const QString kDelayTask = QStringLiteral("Delay");
// The column order here is the index order listTasks reads with row.value(n); moving a column
// shifts every index after it.
const QString kColumns = QStringLiteral("select RecordId, UserProject, UserTask, Owner, AssignTo, CompleteMarkedBy, "
                                        "CompletedBy, Status, StartDate, EndDate from UserTasks where ");
// Names of projects in progress; a name two such rows share still lists each task once.
const QString kOfProjectsInProgress =
    QStringLiteral("UserProject in (select ProjectName from CompanyProjects where Status = ?)");

} // namespace

std::optional<QList<TaskRow>> listTasks(QSqlDatabase db, TaskTab tab, const QDate& today)
{
    QString where;
    QVariantList values;
    switch (tab) {
    case TaskTab::InProgress:
        where = QStringLiteral("Status = ? and ") + kOfProjectsInProgress +
                QStringLiteral(" order by UserProject, UserTask, RecordId");
        // The first ? is the task's Status and the second is the project Status inside
        // kOfProjectsInProgress, so both are kInProgress.
        values = {kInProgress, kInProgress};
        break;
    case TaskTab::Marked:
        where = QStringLiteral("Status = ? order by UserProject, RecordId");
        values = {kMarkedForCompletion};
        break;
    case TaskTab::Completed:
        where = QStringLiteral("Status = ? and ") + kOfProjectsInProgress +
                QStringLiteral(" order by UserProject, RecordId");
        values = {kCompleted, kInProgress};
        break;
    case TaskTab::Delayed:
        // An invalid date gives no list at all, rather than comparing EndDate with a null date.
        if (!today.isValid())
            return std::nullopt;
        where = kOfProjectsInProgress +
                QStringLiteral(" and (((Status = ? or Status = ?) and EndDate < ?) or DelayTask = ?) "
                               "order by UserProject, RecordId");
        // Bound in clause order: project status, the two task states, today, then the delay mark.
        // A task due today is not before today, so it is not late.
        values = {kInProgress, kInProgress, kMarkedForCompletion, today, kDelayTask};
        break;
    }
    QList<TaskRow> rows;
    if (!readRows(db, kColumns + where, values, [&rows](const QSqlQuery& row) {
            TaskRow task;
            task.recordId = row.value(0).toLongLong();
            task.project = row.value(1).toString();
            task.task = row.value(2).toString();
            task.owner = row.value(3).toString();
            task.assignTo = row.value(4).toString();
            task.markedBy = row.value(5).toString();
            task.completedBy = row.value(6).toString();
            task.status = row.value(7).toString();
            task.startDate = storedDate(row.value(8));
            task.endDate = storedDate(row.value(9));
            rows << task;
        }))
        return std::nullopt;
    return rows;
}

WriteOutcome acceptTask(QSqlDatabase db, const Actor& actor, qint64 recordId, const QString& acceptedBy)
{
    return writeAs(db, actor, [&] {
        // Only a row still marked for completion matches, so a task that was accepted or sent back
        // meanwhile is left alone.
        return changeOne(
            db, QStringLiteral("update UserTasks set Status = ?, CompletedBy = ? where RecordId = ? and Status = ?"),
            {kCompleted, acceptedBy, recordId, kMarkedForCompletion});
    });
}

WriteOutcome reinitiateTask(QSqlDatabase db, const Actor& actor, qint64 recordId)
{
    return writeAs(db, actor, [&] {
        // A task already in progress does not match, so sending it back twice leaves it as it is.
        return changeOne(
            db, QStringLiteral("update UserTasks set Status = ? where RecordId = ? and (Status = ? or Status = ?)"),
            {kInProgress, recordId, kMarkedForCompletion, kCompleted});
    });
}

std::optional<QList<QDate>> previousTaskDeadlines(QSqlDatabase db, const QString& project, const QString& task)
{
    QList<QDate> dates;
    if (!readRows(db, QStringLiteral("select LastDueDates from DelayTasks where ProjectName = ? and TaskName = ?"),
                  {project, task}, [&dates](const QSqlQuery& row) { dates << row.value(0).toDate(); }))
        return std::nullopt;
    return dates;
}

WriteOutcome resetTaskDeadline(QSqlDatabase db, const Actor& actor, qint64 recordId, const QDate& newDeadline)
{
    if (!newDeadline.isValid())
        return WriteOutcome::Failed;
    return writeAs(db, actor, [&] {
        // The replaced end date is the one stored now, as a date.
        bool found = false;
        QString project;
        QString task;
        QVariant replaced;
        // A record id that matches no row leaves found false, and nothing is written.
        if (!readRows(db, QStringLiteral("select UserProject, UserTask, EndDate from UserTasks where RecordId = ?"),
                      {recordId},
                      [&](const QSqlQuery& row) {
                          found = true;
                          project = row.value(0).toString();
                          task = row.value(1).toString();
                          const std::optional<QDate> end = storedDate(row.value(2));
                          // A missing end date is kept as a null date value, so the history row is
                          // still inserted.
                          replaced = end ? QVariant(*end) : QVariant(QMetaType(QMetaType::QDate));
                      }) ||
            !found)
            return false;
        // The three writes short-circuit: the first one that fails stops the rest and returns
        // false to writeAs.
        return changeOne(db, QStringLiteral("update UserTasks set EndDate = ? where RecordId = ?"),
                         {newDeadline, recordId}) &&
               changeOne(db, QStringLiteral("update UserTasks set DelayTask = ? where RecordId = ?"),
                         {kDelayTask, recordId}) &&
               runBound(db,
                        QStringLiteral("insert into DelayTasks (ProjectName, TaskName, LastDueDates) values (?, ?, ?)"),
                        {project, task, replaced});
    });
}

} // namespace trevo
