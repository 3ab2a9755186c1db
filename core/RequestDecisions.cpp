/*
 * Applies the administrator's decisions on leave, short-leave and correction requests, and lists
 * the pending corrections. Each decision checks its input first, with no database access, and only
 * then opens a WriteTransaction through beginAs. Inside it, rewriteListed updates the listed
 * request row, matched on every value it was listed with, before Empattendance or Tasks is
 * touched. Any refusal or failed statement returns before tx.commit(). Leave and short leave share
 * decide, which unmarks the listed days and marks the decided ones. A correction finds its record
 * with findNamedRecord, and acceptedTimes works out the record's new times.
 */
#include "core/RequestDecisions.h"

#include "core/AttendanceDay.h"
#include "core/Database.h"
#include "core/ProjectClock.h"
#include "core/Requests.h"
#include "core/platform/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace trevo {

namespace {

// A single space is what a blanked mark holds. It is written into Leave, ShortLeave, ApprovedBy
// and Comments, and it is given as both marks of an added request row.
const QString kBlank = QStringLiteral(" ");

// The request as it was listed, found by its key: the update must change that one row.
struct ListedRow
{
    QString table;
    QString where;
    QVariantList values;
};

// The placeholders of `assignments` come first in the statement, so the where values go after
// them. Example: a correction's status gives {decision, recordId, empId, day, timeIn, timeOut,
// status}.
std::optional<bool> rewriteListed(QSqlDatabase db, const ListedRow& listed, const QString& assignments,
                                  QVariantList values)
{
    values << listed.values;
    const std::optional<int> changed = rowsChanged(
        db, QStringLiteral("update %1 set %2 where %3").arg(listed.table, assignments, listed.where), values);
    if (!changed)
        return std::nullopt;
    // nullopt means the statement failed. Any count other than one reads as false, including zero
    // when another session has changed a compared column such as Status.
    return *changed == 1;
}

// The request's marks on the days it was listed for are blanked where they are still its own (the row carries its
// reason, or its duration); a row left with no leave shows the state of a correction request that waits on it. The
// request rows that then hold nothing are removed from the days the decision no longer covers: such a day shows
// nothing of the request at the desk, on the sheet or in the reports.
bool unmarkListedDays(QSqlDatabase db, bool shortLeave, const LeaveDecision& d)
{
    const LeaveRecord& listed = d.listed;
    const QString column = shortLeave ? QStringLiteral("ShortLeave") : QStringLiteral("Leave");
    // A row counts as this request's only while its column still holds the request's own value:
    // the duration for a short leave, the reason for a leave.
    const QVariantList days{listed.empId, listed.firstDay, listed.lastDay,
                            shortLeave ? listed.duration : listed.reason};
    // This must run before the next statement, which blanks the column that both statements match
    // on. Run after it, this one would find no rows. A row whose Comments holds a decision word
    // gets the pending word back if a pending correction names it, and the blank otherwise. There
    // are 11 placeholders: three values, four days and four words.
    if (!runBound(db,
                  QStringLiteral("update Empattendance set Comments = case when exists (select "
                                 "AppendCorrection.RecordId from AppendCorrection where AppendCorrection.NamedRecordId "
                                 "= Empattendance.RecordId and AppendCorrection.Status = ?) then ? else ? end where "
                                 "Emp_Id = ? and Tapondate between ? and ? and %1 = ? and Comments in (?, ?, ?, ?)")
                      .arg(column),
                  QVariantList{kPending, kPending, kBlank} + days +
                      QVariantList{kPending, kApproved, kDeclined, kDiscuss}))
        return false;
    if (!runBound(db,
                  QStringLiteral("update Empattendance set %1 = ?, ApprovedBy = ? where Emp_Id = ? and Tapondate "
                                 "between ? and ? and %1 = ?")
                      .arg(column),
                  QVariantList{kBlank, kBlank} + days))
        return false;
    // Removes rows of the listed range that lie outside the decided range, were added for a
    // request (SignOutdate equals kRequestDay) and carry no leave. Example: listed days 3 to 7,
    // decided 5 to 9: only rows of days 3 and 4 qualify.
    return runBound(db,
                    QStringLiteral("delete from Empattendance where Emp_Id = ? and Tapondate between ? and ? and "
                                   "(Tapondate < ? or Tapondate > ?) and SignOutdate = ? and not ") +
                        kRowCarriesLeave,
                    {listed.empId, listed.firstDay, listed.lastDay, d.first, d.last, kRequestDay});
}

// The checks run in a fixed order, all before the transaction: the duration (short leave only),
// the decision word and the dates, the date order, and then a "Pending" that moves the dates.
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

    // A short leave matches Currentdate alone, while a leave matches both of its dates. Status is
    // compared too, so a decision already saved elsewhere makes the update match nothing, which
    // gives ChangedElsewhere.
    const ListedRow row =
        shortLeave ? ListedRow{QStringLiteral("AppendShortLeave"),
                               QStringLiteral("RecordId = ? and Emp_Id = ? and Currentdate = ? and Status = ?"),
                               {listed.recordId, listed.empId, listed.firstDay, listed.status}}
                   : ListedRow{QStringLiteral("AppendLeave"),
                               QStringLiteral("RecordId = ? and Emp_Id = ? and Startdate = ? and Enddate = ? and "
                                              "Status = ?"),
                               {listed.recordId, listed.empId, listed.firstDay, listed.lastDay, listed.status}};

    WriteTransaction tx(db);
    // The actor is checked by beginAs inside the transaction. NotAllowed is reported as such, and
    // any other failure to begin is reported as Failed.
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? DecisionOutcome::NotAllowed : DecisionOutcome::Failed;
    std::optional<bool> found;
    // "Pending" writes only the status. The earlier check ensures its dates equal the listed ones,
    // so Markedby and the dates stay as they are.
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
        // The days decided are marked as a request for them would have marked them: a day without attendance rows
        // gets the request's row.
        if (!unmarkListedDays(db, shortLeave, d))
            return DecisionOutcome::Failed;
        // Both ends are included, so a short leave (first == last) runs exactly once.
        for (QDate day = d.first; day <= d.last; day = day.addDays(1)) {
            if (!addRequestRow(db, listed.empId, day, kBlank, kBlank))
                return DecisionOutcome::Failed;
        }
        const QVariantList days{listed.empId, d.first, d.last};
        // Every attendance row of the user in the decided days gets the decision word, the mark
        // and the decider. This includes rows the request did not add.
        const bool marked =
            shortLeave
                ? runBound(db,
                           QStringLiteral("update Empattendance set Comments = ?, ShortLeave = ?, ApprovedBy = ? "
                                          "where Emp_Id = ? and Tapondate between ? and ?"),
                           QVariantList{d.decision, shortLeaveDurationText(*hours), d.decidedBy} + days)
                : runBound(db,
                           QStringLiteral("update Empattendance set Comments = ?, Leave = ?, ApprovedBy = ? "
                                          "where Emp_Id = ? and Tapondate between ? and ?"),
                           QVariantList{d.decision, listed.reason, d.decidedBy} + days);
        if (!marked)
            return DecisionOutcome::Failed;
    }
    // A commit that fails reports Failed even though every statement succeeded.
    return tx.commit() ? DecisionOutcome::Saved : DecisionOutcome::Failed;
}

// The record a correction names, as it is now.
struct NamedRecord
{
    QDateTime start;
    QDateTime end; // invalid while it has none
    // For attendance, this is set when SignOutdate equals kOpenDay; for a Tasks row, when Status
    // equals kRunning.
    bool open = false;
    bool carriesLeave = false; // an attendance row whose Comments is a leave's or short leave's word
};

// The record by its key, of the request's user on `day`.
Lookup<NamedRecord> findNamedRecord(QSqlDatabase db, CorrectionKind kind, const CorrectionRequest& r, const QDate& day)
{
    // The outer nullopt means the read failed, and an empty inner value means no row matched. If
    // several rows match, the last one read is kept. Tasks selects StartDate twice so that column
    // 2 serves as the end date on both tables, and column 4 is the Status for Tasks but the leave
    // flag for attendance.
    std::optional<NamedRecord> found;
    const bool attendance = kind == CorrectionKind::Attendance;
    const bool read = readRows(
        db,
        attendance ? QStringLiteral("select Tapondate, Tapontime, SignOutdate, SignOuttime, case when %1 then 1 "
                                    "else 0 end from Empattendance where RecordId = ? and Emp_Id = ? and "
                                    "Tapondate = ?")
                         .arg(kRowCarriesLeave)
                   : QStringLiteral("select StartDate, StartTime, StartDate, EndTime, Status from Tasks "
                                    "where RecordId = ? and Emp_Id = ? and StartDate = ?"),
        {r.namedRecordId, r.empId, day}, [&](const QSqlQuery& q) {
            NamedRecord record;
            // Both sides of later time comparisons pass through wholeSeconds, so these times and
            // the request's compare at the same precision.
            record.start = QDateTime(q.value(0).toDate(), wholeSeconds(q.value(1).toTime()));
            record.open = attendance ? q.value(2).toDate() == kOpenDay : q.value(4).toString() == kRunning;
            record.carriesLeave = attendance && q.value(4).toInt() == 1;
            if (!record.open)
                record.end = QDateTime(q.value(2).toDate(), wholeSeconds(q.value(3).toTime()));
            found = record;
        });
    if (!read)
        return std::nullopt;
    return found;
}

// The record's new times as an accepted correction leaves them, or why it cannot.
struct NewTimes
{
    DecisionOutcome refusal = DecisionOutcome::Saved;
    QDateTime start;
    QDateTime end; // equal to the start while the record stays open
    Duration worked;
};

// A refusal returns the times with only `refusal` changed. The caller goes on only when `refusal`
// is still Saved.
NewTimes acceptedTimes(const CorrectionDecision& d, const NamedRecord& record, const QDateTime& serverNow)
{
    NewTimes times;
    const auto refuse = [&times](DecisionOutcome outcome) {
        times.refusal = outcome;
        return times;
    };
    const CorrectionRequest& r = d.listed;
    const bool newEnd = d.newTimeOut.isValid();
    // The times the request was made about; an end only when it asked for a new one.
    if (record.start.time() != wholeSeconds(r.timeIn) ||
        (r.newTimeOut.isValid() && !record.open && record.end.time() != wholeSeconds(r.timeOut)))
        return refuse(DecisionOutcome::RecordNotFound);
    if (record.open && newEnd)
        return refuse(DecisionOutcome::StartOnly);
    times.start = QDateTime(record.start.date(), wholeSeconds(d.newTimeIn));
    // The end is chosen in order: an open record gets zero hours because its end equals its start;
    // a new end falls on the start's date; otherwise the record keeps its end, which for
    // attendance may lie on a later date. Example: a record of 09:00 to 17:30 with a new start of
    // 08:30 and no new end keeps 17:30, and its worked time comes from 08:30 to 17:30.
    times.end = record.open ? times.start
                : newEnd    ? QDateTime(record.start.date(), wholeSeconds(d.newTimeOut))
                            : record.end;
    if (times.end < times.start)
        return refuse(DecisionOutcome::EndsBeforeStart);
    // A kept end is not compared with serverNow. Only the new start and a newly given end are.
    if (times.start > serverNow || (newEnd && times.end > serverNow))
        return refuse(DecisionOutcome::AfterNow);
    times.worked = durationBetween(times.start, times.end);
    return times;
}

} // namespace

// decide refuses any word not in this list, and that refusal is Failed.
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
    // Forcing last to equal first makes decide handle a one-day range, whatever end date the
    // caller gave.
    LeaveDecision oneDay = decision;
    oneDay.last = oneDay.first;
    return decide(db, actor, RequestKind::ShortLeave, oneDay);
}

std::optional<QList<CorrectionRequest>> findPendingCorrections(QSqlDatabase db, CorrectionKind kind)
{
    const bool project = kind == CorrectionKind::ProjectTime;
    QList<CorrectionRequest> requests;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Column 10 compares the named record's SignOutdate with kOpenDay, or its Tasks Status with
    // kRunning. When no such record exists the comparison gives null, whose toInt() is 0, so
    // recordOpen stays false.
    if (!execBound(
            query,
            project ? QStringLiteral("select c.RecordId, c.Emp_Id, c.CDate, c.TimeIn, c.TimeOut, c.NewTimeIn, "
                                     "c.NewTimeOut, c.Comments, c.Status, c.NamedRecordId, "
                                     "(select t.Status from Tasks t where t.RecordId = c.NamedRecordId) = ?, "
                                     "c.ProjectName, c.Projecttask from AppendProjectCorrection c where c.Status = ? "
                                     "order by c.RecordId")
                    : QStringLiteral("select c.RecordId, c.Emp_Id, c.CDate, c.TimeIn, c.TimeOut, c.NewTimeIn, "
                                     "c.NewTimeOut, c.Comments, c.Status, c.NamedRecordId, "
                                     "(select a.SignOutdate from Empattendance a where a.RecordId = c.NamedRecordId) "
                                     "= ? from AppendCorrection c where c.Status = ? order by c.RecordId"),
            {project ? QVariant(kRunning) : QVariant(kOpenDay), kPending}))
        return std::nullopt;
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
        r.namedRecordId = query.value(9).toLongLong();
        r.recordOpen = query.value(10).toInt() == 1;
        if (project) {
            r.project = query.value(11).toString();
            r.task = query.value(12).toString();
        }
        requests << r;
    }
    // An error that ends the loop part way is caught here, so a partial list is never returned.
    if (query.lastError().isValid())
        return std::nullopt;
    // The result set is released before addEmployeeInfos runs its own reads on the same
    // connection.
    query.finish();

    if (!addEmployeeInfos(db, requests))
        return std::nullopt;
    return requests;
}

DecisionOutcome decideCorrection(QSqlDatabase db, const Actor& actor, CorrectionKind kind, const CorrectionDecision& d,
                                 const QDateTime& serverNow)
{
    const CorrectionRequest& r = d.listed;
    const bool project = kind == CorrectionKind::ProjectTime;
    // Every check that needs no database runs before the transaction: the word, the day, and for
    // "Accepted" a new start, the end order and the server's time.
    if (!correctionDecisions().contains(d.decision) || !d.day.isValid())
        return DecisionOutcome::Failed;
    const bool accepted = d.decision == kAccepted;
    if (accepted) {
        if (!d.newTimeIn.isValid())
            return DecisionOutcome::Failed;
        // As the request window checks it: times of the one day.
        if (d.newTimeOut.isValid() && d.newTimeOut < d.newTimeIn)
            return DecisionOutcome::EndsBeforeStart;
        if (!serverNow.isValid())
            return DecisionOutcome::NoServerTime;
    }

    ListedRow row{project ? QStringLiteral("AppendProjectCorrection") : QStringLiteral("AppendCorrection"),
                  QStringLiteral("RecordId = ? and Emp_Id = ? and CDate = ? and TimeIn = ? and TimeOut = ? and "
                                 "Status = ?"),
                  {r.recordId, r.empId, r.day, r.timeIn, r.timeOut, r.status}};
    // Project corrections also have to match the listed project and task.
    if (project) {
        row.where += QStringLiteral(" and ProjectName = ? and Projecttask = ?");
        row.values << r.project << r.task;
    }

    WriteTransaction tx(db);
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? DecisionOutcome::NotAllowed : DecisionOutcome::Failed;
    const std::optional<bool> listed = rewriteListed(db, row, QStringLiteral("Status = ?"), {d.decision});
    if (!listed)
        return DecisionOutcome::Failed;
    if (!*listed)
        return DecisionOutcome::ChangedElsewhere;
    const Lookup<NamedRecord> lookup = findNamedRecord(db, kind, r, d.day);
    if (!lookup)
        return DecisionOutcome::Failed;
    const std::optional<NamedRecord>& found = *lookup;
    // An accepted correction needs its record. Returning here skips the commit, so the status
    // update made above is never committed.
    if (accepted && !found)
        return DecisionOutcome::RecordNotFound;
    if (!found)
        return tx.commit() ? DecisionOutcome::Saved : DecisionOutcome::Failed;

    const QString table = project ? QStringLiteral("Tasks") : QStringLiteral("Empattendance");
    // A row's leave or short leave keeps its word; the correction's own state is in its request row.
    QStringList assignments;
    QVariantList values;
    // A row whose Comments holds a leave's word keeps it, so only the times, if any, change on
    // that row.
    if (!found->carriesLeave) {
        assignments << (project ? QStringLiteral("Corrections = ?") : QStringLiteral("Comments = ?"));
        values << d.decision;
    }
    if (accepted) {
        const NewTimes times = acceptedTimes(d, *found, serverNow);
        if (times.refusal != DecisionOutcome::Saved)
            return times.refusal;
        // The request keeps the times the record now holds.
        if (!changeOne(db, QStringLiteral("update %1 set TimeIn = ?, TimeOut = ? where RecordId = ?").arg(row.table),
                       {times.start.time(), times.end.time(), r.recordId}))
            return DecisionOutcome::Failed;
        assignments << (project ? QStringLiteral("StartTime = ?, EndTime = ?, Hours = ?, Minutes = ?")
                                : QStringLiteral("Tapontime = ?, SignOuttime = ?, DailyHours = ?, DailyMinutes = ?"));
        values << times.start.time() << times.end.time() << times.worked.hours << times.worked.minutes;
        // A closed day's SignOutdate follows the end. A new end lies on the start's date, so a day
        // that had been signed out after midnight ends on its own date, while a kept end keeps its
        // date.
        if (!project && !found->open) {
            // The day ends on the date its new times are of.
            assignments << QStringLiteral("SignOutdate = ?");
            values << times.end.date();
        }
    }
    // assignments is empty only for "Declined" or "Pending" on a row that carries leave, and then
    // only the request's status changes. The named record's id is appended last to fill the where
    // placeholder.
    if (!assignments.isEmpty() &&
        !changeOne(
            db,
            QStringLiteral("update %1 set %2 where RecordId = ?").arg(table, assignments.join(QStringLiteral(", "))),
            values << r.namedRecordId))
        return DecisionOutcome::Failed;
    return tx.commit() ? DecisionOutcome::Saved : DecisionOutcome::Failed;
}

} // namespace trevo
