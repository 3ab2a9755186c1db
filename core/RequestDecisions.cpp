#include "RequestDecisions.h"

#include "AttendanceDay.h"
#include "Database.h"
#include "Requests.h"
#include "platform/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace trevo {

namespace {

const QString kBlank = QStringLiteral(" ");

// The request as it was listed, found by its key: the update must change that one row.
struct ListedRow
{
    QString table;
    QString where;
    QVariantList values;
};

std::optional<bool> rewriteListed(QSqlDatabase db, const ListedRow& listed, const QString& assignments,
                                  QVariantList values)
{
    values << listed.values;
    const std::optional<int> changed = rowsChanged(
        db, QStringLiteral("update %1 set %2 where %3").arg(listed.table, assignments, listed.where), values);
    if (!changed)
        return std::nullopt;
    return *changed == 1;
}

// A leave's marks on the listed days are blanked only where they are still this leave's (the row carries its
// reason); the state of a correction request that waits on a row stays.
bool blankLeaveMarks(QSqlDatabase db, const LeaveRecord& listed)
{
    const QVariantList days{listed.empId, listed.firstDay, listed.lastDay, listed.reason};
    if (!runBound(db,
                  QStringLiteral("update Empattendance set Comments = ? where Emp_Id = ? and Tapondate between ? and ? "
                                 "and Leave = ? and Comments in (?, ?, ?, ?) and not exists (select "
                                 "AppendCorrection.RecordId from AppendCorrection where AppendCorrection.Emp_Id = "
                                 "Empattendance.Emp_Id and AppendCorrection.CDate = Empattendance.Tapondate and "
                                 "AppendCorrection.TimeIn = Empattendance.Tapontime and AppendCorrection.TimeOut = "
                                 "Empattendance.SignOuttime and AppendCorrection.Status = ?)"),
                  QVariantList{kBlank} + days + QVariantList{kPending, kApproved, kDeclined, kDiscuss, kPending}))
        return false;
    return runBound(db,
                    QStringLiteral("update Empattendance set Leave = ?, ApprovedBy = ? where Emp_Id = ? and Tapondate "
                                   "between ? and ? and Leave = ?"),
                    QVariantList{kBlank, kBlank} + days);
}

DecisionOutcome decide(QSqlDatabase db, const Actor& actor, RequestKind kind, const LeaveDecision& d)
{
    const LeaveRecord& listed = d.listed;
    const bool shortLeave = kind == RequestKind::ShortLeave;
    std::optional<int> hours;
    if (shortLeave) {
        hours = shortLeaveHours(d.duration);
        if (!hours)
            return DecisionOutcome::BadDuration;
    }
    if (!leaveDecisions().contains(d.decision) || !d.first.isValid() || !d.last.isValid())
        return DecisionOutcome::Failed;
    if (d.first > d.last)
        return DecisionOutcome::EndsBeforeStart;
    const bool moved = d.first != listed.firstDay || d.last != listed.lastDay;
    const bool pending = d.decision == kPending;
    if (pending && moved)
        return DecisionOutcome::MovedWithoutDecision;

    const ListedRow row =
        shortLeave ? ListedRow{QStringLiteral("AppendShortLeave"),
                               QStringLiteral("RecordId = ? and Emp_Id = ? and Currentdate = ? and Status = ?"),
                               {listed.recordId, listed.empId, listed.firstDay, listed.status}}
                   : ListedRow{QStringLiteral("AppendLeave"),
                               QStringLiteral("RecordId = ? and Emp_Id = ? and Startdate = ? and Enddate = ? and "
                                              "Status = ?"),
                               {listed.recordId, listed.empId, listed.firstDay, listed.lastDay, listed.status}};

    WriteTransaction tx(db);
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? DecisionOutcome::NotAllowed : DecisionOutcome::Failed;
    std::optional<bool> found;
    if (pending)
        found = rewriteListed(db, row, QStringLiteral("Status = ?"), {kPending});
    else if (shortLeave)
        found = rewriteListed(db, row, QStringLiteral("Currentdate = ?, Duration = ?, Status = ?, Markedby = ?"),
                              {d.first, shortLeaveDurationText(*hours), d.decision, d.decidedBy});
    else
        found = rewriteListed(db, row, QStringLiteral("Startdate = ?, Enddate = ?, Status = ?, Markedby = ?"),
                              {d.first, d.last, d.decision, d.decidedBy});
    if (!found)
        return DecisionOutcome::Failed;
    if (!*found)
        return DecisionOutcome::ChangedElsewhere;

    if (!pending) {
        // Only days that have attendance rows are marked; no row is added.
        const QVariantList days{listed.empId, d.first, d.last};
        const bool marked =
            shortLeave
                ? runBound(db,
                           QStringLiteral("update Empattendance set Comments = ?, ShortLeave = ?, ApprovedBy = ? "
                                          "where Emp_Id = ? and Tapondate between ? and ?"),
                           QVariantList{d.decision, shortLeaveDurationText(*hours), d.decidedBy} + days)
                : blankLeaveMarks(db, listed) &&
                      runBound(db,
                               QStringLiteral("update Empattendance set Comments = ?, Leave = ?, ApprovedBy = ? "
                                              "where Emp_Id = ? and Tapondate between ? and ?"),
                               QVariantList{d.decision, listed.reason, d.decidedBy} + days);
        if (!marked)
            return DecisionOutcome::Failed;
    }
    return tx.commit() ? DecisionOutcome::Saved : DecisionOutcome::Failed;
}

// The one record the correction names; nothing when there is none or more than one.
struct RecordLookup
{
    bool ok = false;
    std::optional<qint64> recordId;
};

RecordLookup findNamedRecord(QSqlDatabase db, CorrectionKind kind, const CorrectionRequest& r, const QDate& day)
{
    RecordLookup lookup;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const bool ran =
        kind == CorrectionKind::Attendance
            ? execBound(query,
                        QStringLiteral("select RecordId from Empattendance where Emp_Id = ? and Tapondate = ? and "
                                       "Tapontime = ? and SignOuttime = ? and Comments = ?"),
                        {r.empId, day, r.timeIn, r.timeOut, kPending})
            : execBound(query,
                        QStringLiteral("select RecordId from Tasks where Emp_Id = ? and StartDate = ? and "
                                       "StartTime = ? and EndTime = ? and Projectname = ? and Projecttasks = ? "
                                       "and Corrections = ?"),
                        {r.empId, day, r.timeIn, r.timeOut, r.project, r.task, kPending});
    if (!ran)
        return lookup;
    QList<qint64> found;
    while (query.next())
        found << query.value(0).toLongLong();
    if (query.lastError().isValid())
        return lookup;
    lookup.ok = true;
    if (found.size() == 1)
        lookup.recordId = found.first();
    return lookup;
}

} // namespace

QStringList leaveDecisions()
{
    return {kPending, kApproved, kDeclined, kDiscuss};
}

QStringList correctionDecisions()
{
    return {kPending, kAccepted, kDeclined};
}

DecisionOutcome decideLeave(QSqlDatabase db, const Actor& actor, const LeaveDecision& decision)
{
    return decide(db, actor, RequestKind::Leave, decision);
}

DecisionOutcome decideShortLeave(QSqlDatabase db, const Actor& actor, const LeaveDecision& decision)
{
    LeaveDecision oneDay = decision;
    oneDay.last = oneDay.first;
    return decide(db, actor, RequestKind::ShortLeave, oneDay);
}

CorrectionList findPendingCorrections(QSqlDatabase db, CorrectionKind kind)
{
    const bool project = kind == CorrectionKind::ProjectTime;
    CorrectionList result;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query,
                   project ? QStringLiteral("select RecordId, Emp_Id, CDate, TimeIn, TimeOut, NewTimeIn, NewTimeOut, "
                                            "Comments, Status, ProjectName, Projecttask from AppendProjectCorrection "
                                            "where Status = ? order by RecordId")
                           : QStringLiteral("select RecordId, Emp_Id, CDate, TimeIn, TimeOut, NewTimeIn, NewTimeOut, "
                                            "Comments, Status from AppendCorrection where Status = ? order by "
                                            "RecordId"),
                   {kPending}))
        return result;
    while (query.next()) {
        CorrectionRequest r;
        r.recordId = query.value(0).toLongLong();
        r.empId = query.value(1).toInt();
        r.day = query.value(2).toDate();
        r.timeIn = query.value(3).toTime();
        r.timeOut = query.value(4).toTime();
        r.newTimeIn = query.value(5).toTime();
        r.newTimeOut = query.value(6).toTime();
        r.comments = query.value(7).toString();
        r.status = query.value(8).toString();
        if (project) {
            r.project = query.value(9).toString();
            r.task = query.value(10).toString();
        }
        result.requests << r;
    }
    if (query.lastError().isValid())
        return {};
    query.finish();

    if (!addEmployeeInfos(db, result.requests))
        return {};
    result.ok = true;
    return result;
}

DecisionOutcome decideCorrection(QSqlDatabase db, const Actor& actor, CorrectionKind kind, const CorrectionDecision& d)
{
    const CorrectionRequest& r = d.listed;
    const bool project = kind == CorrectionKind::ProjectTime;
    if (!correctionDecisions().contains(d.decision) || !d.day.isValid())
        return DecisionOutcome::Failed;
    const bool accepted = d.decision == kAccepted;
    Duration worked;
    if (accepted) {
        if (!d.newTimeIn.isValid() || !d.newTimeOut.isValid())
            return DecisionOutcome::Failed;
        // As the request window checks it: times of the one day.
        if (d.newTimeOut < d.newTimeIn)
            return DecisionOutcome::EndsBeforeStart;
        worked = durationBetween(QDateTime(d.day, d.newTimeIn), QDateTime(d.day, d.newTimeOut));
    }

    ListedRow row{project ? QStringLiteral("AppendProjectCorrection") : QStringLiteral("AppendCorrection"),
                  QStringLiteral("RecordId = ? and Emp_Id = ? and CDate = ? and TimeIn = ? and TimeOut = ? and "
                                 "Status = ?"),
                  {r.recordId, r.empId, r.day, r.timeIn, r.timeOut, r.status}};
    if (project) {
        row.where += QStringLiteral(" and ProjectName = ? and Projecttask = ?");
        row.values << r.project << r.task;
    }

    WriteTransaction tx(db);
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? DecisionOutcome::NotAllowed : DecisionOutcome::Failed;
    const std::optional<bool> found =
        accepted ? rewriteListed(db, row, QStringLiteral("TimeIn = ?, TimeOut = ?, Status = ?"),
                                 {d.newTimeIn, d.newTimeOut, d.decision})
                 : rewriteListed(db, row, QStringLiteral("Status = ?"), {d.decision});
    if (!found)
        return DecisionOutcome::Failed;
    if (!*found)
        return DecisionOutcome::ChangedElsewhere;

    const RecordLookup record = findNamedRecord(db, kind, r, d.day);
    if (!record.ok)
        return DecisionOutcome::Failed;
    if (accepted && !record.recordId)
        return DecisionOutcome::RecordNotFound;
    if (record.recordId) {
        const QString table = project ? QStringLiteral("Tasks") : QStringLiteral("Empattendance");
        QString assignments = project ? QStringLiteral("Corrections = ?") : QStringLiteral("Comments = ?");
        QVariantList values{d.decision};
        if (accepted) {
            assignments += project ? QStringLiteral(", StartTime = ?, EndTime = ?, Hours = ?, Minutes = ?")
                                   : QStringLiteral(", Tapontime = ?, SignOuttime = ?, DailyHours = ?, "
                                                    "DailyMinutes = ?");
            values << d.newTimeIn << d.newTimeOut << worked.hours << worked.minutes;
        }
        values << *record.recordId;
        const std::optional<int> changed =
            rowsChanged(db, QStringLiteral("update %1 set %2 where RecordId = ?").arg(table, assignments), values);
        if (changed != 1)
            return DecisionOutcome::Failed;
    }
    return tx.commit() ? DecisionOutcome::Saved : DecisionOutcome::Failed;
}

} // namespace trevo
