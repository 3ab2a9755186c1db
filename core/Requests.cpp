/*
 * Stores and reads an employee's leave, short-leave and correction requests against the attendance
 * and project-time tables. Leave and short leave both go through storeRequest, which inserts the
 * application row and then, for each requested day, uses addRequestRow and markDay to give every
 * attendance row of that day the request's marks, all inside one writeAs call. Corrections go
 * through storeCorrection, which opens a WriteTransaction itself and commits only after three
 * steps succeed: the insert, the mark of exactly one record and, when a new end is asked for, a
 * check that the record is closed. The look-ups return nullopt on a failed read, so callers can
 * tell a failure from an empty answer.
 */
#include "core/Requests.h"

#include "core/Database.h"
#include "core/ProjectClock.h"
#include "core/platform/WriteTransaction.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace trevo {

namespace {

// A single space, written where a column is to look empty rather than hold no value: ApprovedBy of
// a pre-entered row, Markedby of a leave application, and whichever of Leave or ShortLeave the
// request does not use.
const QString kBlank = QStringLiteral(" ");

// What one requested day gets: a pre-entered row when the user has none that day, then the marks on every row.
struct DayMarks
{
    // Written into the Leave column: the reason for a leave, kBlank for a short leave.
    QString leave;
    // Written into the ShortLeave column: the duration text for a short leave, kBlank for a leave.
    QString shortLeave;
};

// Makes sure the day has at least one row, then overwrites Leave, ShortLeave and Comments on all
// of the user's rows of that day. A failed update gives nullopt, which value_or turns into 0, so
// both a failure and an update that touched nothing return false.
bool markDay(QSqlDatabase db, int empId, const QDate& day, const DayMarks& marks)
{
    if (!addRequestRow(db, empId, day, marks.shortLeave, marks.leave))
        return false;
    // Times, SignOutdate and ApprovedBy of the day's rows stay as they are.
    return rowsChanged(db,
                       QStringLiteral("update Empattendance set Leave = ?, ShortLeave = ?, Comments = ? "
                                      "where Emp_Id = ? and Tapondate = ?"),
                       {marks.leave, marks.shortLeave, kPending, empId, day})
               .value_or(0) > 0;
}

// The application row, then the marks of its days, all or nothing.
WriteOutcome storeRequest(QSqlDatabase db, const QString& insert, const QVariantList& values, int empId,
                          const QList<QDate>& days, const DayMarks& marks)
{
    // daysOf gives an empty list when a date is invalid or the end comes before the start (the 5th
    // to the 3rd gives no days), and such a list is refused before anything is written.
    if (days.isEmpty())
        return WriteOutcome::Failed;
    // The insert runs first, then each day in order; the first false returns at once and skips the
    // remaining days.
    return writeAs(db, {empId, Right::Session}, [&] {
        if (!runBound(db, insert, values))
            return false;
        for (const QDate& day : days) {
            if (!markDay(db, empId, day, marks))
                return false;
        }
        return true;
    });
}

// The statements of one correction: the request's insert, the mark of its record, and the look-up that finds the
// record while it has no end yet (a day not signed out, a record still running).
struct CorrectionRows
{
    QString insert;
    QVariantList values;
    // Matches only while the row still holds the times the user was shown, and is expected to
    // change exactly one row.
    QString mark;
    QVariantList markValues;
    // Run only when a new end is requested; any row found means the record has no end yet.
    QString stillOpen;
    QVariantList stillOpenValues;
};

// The day and every listed time are checked before a transaction begins. Then the insert, the mark
// and the open check run in that order inside tx. Every return before tx.commit() leaves tx
// uncommitted, and this covers NoRecord, StartOnly and each failure.
CorrectionOutcome storeCorrection(QSqlDatabase db, int empId, const QDate& day, std::initializer_list<QTime> times,
                                  bool newEnd, const CorrectionRows& rows)
{
    if (!day.isValid())
        return CorrectionOutcome::Failed;
    // One invalid time among the listed ones fails the correction before anything is begun.
    for (const QTime& t : times) {
        if (!t.isValid())
            return CorrectionOutcome::Failed;
    }
    WriteTransaction tx(db);
    // beginAs checks the user's right before any write; NotAllowed is passed on separately so the
    // caller can tell a refused user from a failed database.
    if (const WriteStart start = beginAs(tx, db, {empId, Right::Session}); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? CorrectionOutcome::NotAllowed : CorrectionOutcome::Failed;
    if (!runBound(db, rows.insert, rows.values))
        return CorrectionOutcome::Failed;
    // nullopt means the update itself failed; a value is the number of rows the update reported.
    const std::optional<int> marked = rowsChanged(db, rows.mark, rows.markValues);
    if (!marked)
        return CorrectionOutcome::Failed;
    // Zero means the record is gone or its times no longer match. More than one row also lands
    // here, so only a single match is sent.
    if (*marked != 1)
        return CorrectionOutcome::NoRecord; // rolled back: a request for a record that is gone is not sent
    // Checked only when a new end is asked for; a request that corrects the start alone is
    // accepted on an open record.
    if (newEnd) {
        const std::optional<bool> open = findsRow(db, rows.stillOpen, rows.stillOpenValues);
        if (!open)
            return CorrectionOutcome::Failed;
        // An open record has no end to correct, so the request is left uncommitted and StartOnly
        // tells the caller to ask for the start only.
        if (*open)
            return CorrectionOutcome::StartOnly;
    }
    return tx.commit() ? CorrectionOutcome::Sent : CorrectionOutcome::Failed;
}

// A requested end, or NULL for none.
QVariant newEndValue(const QTime& end)
{
    // An invalid end becomes a null of type QTime, so NewTimeOut is bound as NULL rather than as
    // an invalid time.
    return end.isValid() ? QVariant(end) : QVariant(QMetaType::fromType<QTime>());
}

// Whether the table holds an open request.
std::optional<bool> hasOpen(QSqlDatabase db, const QString& table)
{
    // The table name is put into the SQL text, while the two statuses are bound as values; a
    // single matching row is enough to answer true.
    return findsRow(db, QStringLiteral("select Emp_Id from %1 where Status = ? or Status = ?").arg(table),
                    {kPending, kDiscuss});
}

} // namespace

// A failed look-up returns false. An existing row short-circuits the ||, so a day that already has
// rows gets no insert. The new row takes midnight for both times and kRequestDay as SignOutdate.
// Note the parameter order, shortLeave before leave.
bool addRequestRow(QSqlDatabase db, int empId, const QDate& day, const QString& shortLeave, const QString& leave)
{
    const std::optional<bool> hasRow = findsRow(
        db, QStringLiteral("select Emp_Id from Empattendance where Tapondate = ? and Emp_Id = ?"), {day, empId});
    if (!hasRow)
        return false;
    return *hasRow ||
           runBound(db,
                    QStringLiteral("insert into Empattendance (Emp_Id, Tapontime, Tapondate, SignOuttime, "
                                   "SignOutdate, ShortLeave, Leave, Comments, ApprovedBy) "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {empId, QTime(0, 0), day, QTime(0, 0), kRequestDay, shortLeave, leave, kPending, kBlank});
}

QStringList leaveReasons()
{
    return {QStringLiteral("Annual"), QStringLiteral("Casual"),       QStringLiteral("Exam & study"),
            QStringLiteral("Sick"),   QStringLiteral("Time in lieu"), QStringLiteral("Other")};
}

QStringList shortLeaveDurations()
{
    // Order matters: shortLeaveDurationText picks entry hours minus one, so entry n must read n
    // hours.
    return {QStringLiteral(" 1 hr"),  QStringLiteral(" 2 hrs"), QStringLiteral(" 3 hrs"),
            QStringLiteral(" 4 hrs"), QStringLiteral(" 5 hrs"), QStringLiteral(" 6 hrs")};
}

QStringList shortLeaveReasons()
{
    return {QStringLiteral(" Sick "), QStringLiteral(" Urgent work"), QStringLiteral(" Other ")};
}

std::optional<int> shortLeaveHours(const QString& duration)
{
    QString text = duration;
    text.remove(QRegularExpression(QStringLiteral("[ \\t\\r\\n]")));
    // The pattern can match an empty prefix, so it matches every text. The check on the two digit
    // groups below is what rejects text without digits, such as "hrs" or ".".
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d*)(?:\\.(\\d*))?"));
    const QRegularExpressionMatch match = number.match(text);
    if (match.captured(1).isEmpty() && match.captured(2).isEmpty())
        return std::nullopt;
    bool ok = false;
    // captured(0) keeps the sign, so "-3" reads -3 and then falls outside the range.
    const double value = match.captured(0).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // The default rounding mode takes a half to the even neighbour: 0.5 is 0, 1.5 and 2.5 are 2.
    const double hours = std::nearbyint(value);
    // Checked after rounding: 0.6 rounds to 1 and passes, 0.5 rounds to 0 and is refused.
    if (hours < 1 || hours > 6)
        return std::nullopt;
    return static_cast<int>(hours);
}

QString shortLeaveDurationText(int hours)
{
    const QStringList texts = shortLeaveDurations();
    // 3 gives " 3 hrs"; 0, 7 and negative values give a null string.
    return hours >= 1 && hours <= texts.size() ? texts.at(hours - 1) : QString();
}

// The checks run in a fixed order and the first failure is returned, so a start that is too early
// and has no reason reports StartTooEarly. With serverNow at 09:00, a start seven days earlier at
// 08:59 is too early, while one at 09:00 passes.
LeaveCheck checkLeave(const QDateTime& start, const QDateTime& end, const QString& reason, const QDateTime& serverNow)
{
    if (start < serverNow.addDays(-7))
        return LeaveCheck::StartTooEarly;
    if (end > serverNow.addDays(90))
        return LeaveCheck::EndTooLate;
    if (reason.isEmpty())
        return LeaveCheck::NoReason;
    // An equal start and end pass this check.
    if (start > end)
        return LeaveCheck::EndBeforeStart;
    return LeaveCheck::Passed;
}

ShortLeaveCheck checkShortLeave(const QString& duration, const QString& reason)
{
    if (duration.isEmpty())
        return ShortLeaveCheck::NoDuration;
    if (reason.isEmpty())
        return ShortLeaveCheck::NoReason;
    return ShortLeaveCheck::Passed;
}

// An invalid date gives an empty list, and so does a first day after the last, because the loop
// never runs. In a 31-day month, the 30th to the 2nd of the next month gives four days.
QList<QDate> daysOf(const QDate& first, const QDate& last)
{
    QList<QDate> days;
    if (!first.isValid() || !last.isValid())
        return days;
    for (QDate day = first; day <= last; day = day.addDays(1))
        days.append(day);
    return days;
}

// Every day from start to end gets Leave set to the reason and ShortLeave set to a blank.
WriteOutcome sendLeave(QSqlDatabase db, const LeaveRequest& request)
{
    return storeRequest(
        db,
        QStringLiteral("insert into AppendLeave (Emp_Id, Startdate, Enddate, Reason, Comments, Status, "
                       "Markedby) values (?, ?, ?, ?, ?, ?, ?)"),
        {request.empId, request.startDate, request.endDate, request.reason, request.comments, kPending, kBlank},
        request.empId, daysOf(request.startDate, request.endDate), {request.reason, kBlank});
}

// One day only, with the marks the other way round from sendLeave: Leave is a blank and ShortLeave
// is the duration text. Markedby starts as Pending, not as a blank.
WriteOutcome sendShortLeave(QSqlDatabase db, const ShortLeaveRequest& request)
{
    return storeRequest(
        db,
        QStringLiteral("insert into AppendShortLeave (Emp_Id, Currentdate, Duration, Reason, Comments, "
                       "Status, Markedby) values (?, ?, ?, ?, ?, ?, ?)"),
        {request.empId, request.day, request.duration, request.reason, request.comments, kPending, kPending},
        request.empId, daysOf(request.day, request.day), {kBlank, request.duration});
}

// lastError is checked after the loop, so a read that breaks off part-way gives nothing rather
// than a partial list.
std::optional<QList<AttendanceRow>> attendanceRowsOf(QSqlDatabase db, int empId, const QDate& day)
{
    QList<AttendanceRow> rows;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query,
                   QStringLiteral("select RecordId, Tapontime, SignOuttime, SignOutdate from Empattendance "
                                  "where Emp_Id = ? and Tapondate = ? order by RecordId"),
                   {empId, day}))
        return std::nullopt;
    while (query.next())
        rows.append({query.value(0).toLongLong(), query.value(1).toTime(), query.value(2).toTime(),
                     query.value(3).toDate() == kOpenDay});
    if (query.lastError().isValid())
        return std::nullopt;
    return rows;
}

// A null project or task adds no condition. An empty but non-null string does add one, and then
// matches only records with an empty name. Each added condition appends its value in the same
// order as its placeholder.
std::optional<QList<TaskRecord>> taskRecordsOf(QSqlDatabase db, int empId, const QDate& day, const QString& project,
                                               const QString& task)
{
    QString sql = QStringLiteral("select RecordId, Projectname, Projecttasks, StartTime, EndTime, Status from Tasks "
                                 "where Emp_Id = ? and StartDate = ?");
    QVariantList values{empId, day};
    if (!project.isNull()) {
        sql += QStringLiteral(" and Projectname = ?");
        values << project;
    }
    if (!task.isNull()) {
        sql += QStringLiteral(" and Projecttasks = ?");
        values << task;
    }
    sql += QStringLiteral(" order by RecordId"); // as recorded, whichever index serves the search
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query, sql, values))
        return std::nullopt;
    QList<TaskRecord> records;
    while (query.next())
        records.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toTime(), query.value(4).toTime(), query.value(5).toString() == kRunning});
    if (query.lastError().isValid())
        return std::nullopt;
    return records;
}

// Both old times and the new start must be valid, while a missing new end binds NULL. The mark
// matches the row by key, user, day and both old times, so a change to either time since the
// listing gives NoRecord. Comments is kept unchanged on a row that carries a leave.
CorrectionOutcome sendAttendanceCorrection(QSqlDatabase db, const AttendanceCorrection& r)
{
    return storeCorrection(
        db, r.empId, r.day, {r.oldTimeIn, r.oldTimeOut, r.newTimeIn}, r.newTimeOut.isValid(),
        {QStringLiteral("insert into AppendCorrection (Emp_Id, CDate, TimeIn, TimeOut, NewTimeIn, NewTimeOut, "
                        "Comments, Status, NamedRecordId) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {r.empId, r.day, r.oldTimeIn, r.oldTimeOut, r.newTimeIn, newEndValue(r.newTimeOut), r.comments, kPending,
          r.recordId},
         QStringLiteral("update Empattendance set Comments = case when %1 then Comments else ? end where RecordId = ? "
                        "and Emp_Id = ? and Tapondate = ? and SignOuttime = ? and Tapontime = ?")
             .arg(kRowCarriesLeave),
         {kPending, r.recordId, r.empId, r.day, r.oldTimeOut, r.oldTimeIn},
         QStringLiteral("select RecordId from Empattendance where RecordId = ? and SignOutdate = ?"),
         {r.recordId, kOpenDay}});
}

// This mark matches the old start but not the old end, and it writes Corrections rather than
// Comments. A record counts as open while its Status is kRunning.
CorrectionOutcome sendProjectCorrection(QSqlDatabase db, const ProjectCorrection& r)
{
    return storeCorrection(
        db, r.empId, r.day, {r.oldStart, r.oldEnd, r.newStart}, r.newEnd.isValid(),
        {QStringLiteral("insert into AppendProjectCorrection (Emp_Id, ProjectName, Projecttask, CDate, TimeIn, "
                        "TimeOut, NewTimeIn, NewTimeOut, Comments, Status, NamedRecordId) "
                        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {r.empId, r.project, r.task, r.day, r.oldStart, r.oldEnd, r.newStart, newEndValue(r.newEnd), r.comments,
          kPending, r.recordId},
         QStringLiteral("update Tasks set Corrections = ? where RecordId = ? and Emp_Id = ? and StartDate = ? "
                        "and StartTime = ? and Projectname = ? and Projecttasks = ?"),
         {kPending, r.recordId, r.empId, r.day, r.oldStart, r.project, r.task},
         QStringLiteral("select RecordId from Tasks where RecordId = ? and Status = ?"),
         {r.recordId, kRunning}});
}

std::optional<OpenRequests> findOpenRequests(QSqlDatabase db)
{
    OpenRequests open;
    const std::optional<bool> leave = hasOpen(db, QStringLiteral("AppendLeave"));
    if (!leave)
        return std::nullopt;
    const std::optional<bool> shortLeave = hasOpen(db, QStringLiteral("AppendShortLeave"));
    if (!shortLeave)
        return std::nullopt;
    std::optional<bool> correction = hasOpen(db, QStringLiteral("AppendCorrection"));
    // A failed AppendCorrection read leaves correction empty and skips the second table, and the
    // check below then turns that into nothing.
    if (correction && !*correction)
        correction = hasOpen(db, QStringLiteral("AppendProjectCorrection"));
    if (!correction)
        return std::nullopt;
    // The fields are filled only after every needed read has succeeded, so a partial result is
    // never returned.
    open.leave = *leave;
    open.shortLeave = *shortLeave;
    open.correction = *correction;
    return open;
}

} // namespace trevo
