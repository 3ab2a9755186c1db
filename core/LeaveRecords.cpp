/*
 * Reads leave and short-leave requests from AppendLeave and AppendShortLeave and totals the
 * approved ones. readLeaveRecords maps both tables onto one record. A short leave's single date
 * fills both the first and the last day, and a leave gets no duration. findLeaveRecords and
 * findOpenLeaveRecords build its condition, and the records come back sorted by RecordId with
 * their applicants attached through addEmployeeInfos. approvedTotal counts approved leave in days
 * and approved short leave in hours, reading each duration with durationMinutes.
 */
#include "core/LeaveRecords.h"

#include "core/Database.h"
#include "core/Requests.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace trevo {

namespace {

// The requests of the statement (its columns as below), each with its applicant.
std::optional<QList<LeaveRecord>> readLeaveRecords(QSqlDatabase db, RequestKind kind, const QString& where,
                                                   const QVariantList& values)
{
    QList<LeaveRecord> records;
    // Both selects give nine columns in the same order, so one loop reads either; for a leave the
    // ninth is a constant blank that is not read.
    const QString sql =
        (kind == RequestKind::Leave ? QStringLiteral("select RecordId, Emp_Id, Startdate, Enddate, Reason, Comments, "
                                                     "Status, Markedby, ' ' from AppendLeave where ")
                                    : QStringLiteral("select RecordId, Emp_Id, Currentdate, Currentdate, Reason, "
                                                     "Comments, Status, Markedby, Duration from AppendShortLeave "
                                                     "where ")) +
        where;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query, sql, values))
        return std::nullopt;
    while (query.next()) {
        LeaveRecord record;
        record.recordId = query.value(0).toLongLong();
        record.empId = query.value(1).toInt();
        record.firstDay = query.value(2).toDate();
        record.lastDay = query.value(3).toDate();
        record.reason = query.value(4).toString();
        record.comments = query.value(5).toString();
        record.status = query.value(6).toString();
        record.markedBy = query.value(7).toString();
        if (kind == RequestKind::ShortLeave)
            record.duration = query.value(8).toString();
        records << record;
    }
    // A read error drops every row read so far.
    if (query.lastError().isValid())
        return std::nullopt;
    query.finish();
    // In the order they were asked for. Sorted here: an "order by" would lead the engine to walk the whole table in
    // that order rather than search the dates' index.
    std::sort(records.begin(), records.end(),
              [](const LeaveRecord& a, const LeaveRecord& b) { return a.recordId < b.recordId; });

    // The applicants are read after the result is finished, so no cursor stays open across those
    // reads; a failed lookup fails the whole read.
    if (!addEmployeeInfos(db, records))
        return std::nullopt;
    return records;
}

} // namespace

std::optional<QList<LeaveRecord>> findLeaveRecords(QSqlDatabase db, RequestKind kind, const QDate& first,
                                                   const QDate& last, std::optional<int> empId)
{
    // An invalid bound is a failure; a reversed range is an empty result, not a failure.
    if (!first.isValid() || !last.isValid())
        return std::nullopt;
    if (first > last)
        return QList<LeaveRecord>();
    // A leave touches the range when it starts by its last day and ends on or after its first.
    QString where = kind == RequestKind::Leave ? QStringLiteral("Startdate <= ? and Enddate >= ?")
                                               : QStringLiteral("Currentdate >= ? and Currentdate <= ?");
    // The values follow the placeholders, so for a leave the range's last day comes first.
    // Example: the range 3rd to 5th finds a leave from the 1st to the 3rd, since the 1st is no
    // later than the 5th and the 3rd is no earlier than the 3rd.
    QVariantList values = kind == RequestKind::Leave ? QVariantList{last, first} : QVariantList{first, last};
    if (empId) {
        where += QStringLiteral(" and Emp_Id = ?");
        values << *empId;
    }
    return readLeaveRecords(db, kind, where, values);
}

std::optional<QList<LeaveRecord>> findOpenLeaveRecords(QSqlDatabase db, RequestKind kind)
{
    // Open requests are those pending or marked for discussion.
    return readLeaveRecords(db, kind, QStringLiteral("(Status = ? or Status = ?)"), {kPending, kDiscuss});
}

std::optional<qint64> durationMinutes(const QString& duration)
{
    // Only the leading number is read and any text after it is ignored: "1.5 hours" gives 60 + 30
    // = 90 minutes. A text without a leading digit gives nothing.
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch match = number.match(duration);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 hours = match.captured(1).toLongLong(&ok);
    // Larger hours are refused, so hours × 60 stays well inside qint64.
    if (!ok || hours > 1'000'000'000)
        return std::nullopt;
    // The fraction of an hour to the nearest minute.
    const double fraction = QStringLiteral("0.%1").arg(match.captured(2)).toDouble();
    // Example: "1.333" gives 0.333 × 60 = 19.98, rounded to 20, so 80 minutes; "2" gives 120.
    return hours * 60 + std::llround(fraction * 60);
}

qint64 approvedTotal(RequestKind kind, const QList<LeaveRecord>& records)
{
    qint64 total = 0;
    for (const LeaveRecord& record : records) {
        if (record.status != kApproved)
            continue;
        if (kind == RequestKind::Leave) {
            if (record.firstDay.isValid() && record.lastDay.isValid())
                total += record.firstDay.daysTo(record.lastDay) + 1;
        } else {
            // A duration that cannot be read adds nothing.
            total += durationMinutes(record.duration).value_or(0);
        }
    }
    if (kind == RequestKind::Leave)
        return total;
    const qint64 hours = total / 60;
    const qint64 rest = total % 60;
    // Minutes are rounded to whole hours, and exactly half an hour goes to the even hour: 90
    // minutes give 2, 150 give 2, 151 give 3.
    return rest > 30 || (rest == 30 && hours % 2 == 1) ? hours + 1 : hours;
}

std::optional<int> typedUserId(const QString& text)
{
    // One to nine digits with blanks around them, so toInt cannot overflow: "  42 " gives 42,
    // while "1234567890" gives nothing.
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d{1,9})\\s*$"));
    const QRegularExpressionMatch match = digits.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

Rows<int> employeeIds(QSqlDatabase db)
{
    Rows<int> ids;
    // When readRows fails, the ids read before the failure stay and ok is false.
    ids.ok = readRows(db, QStringLiteral("select Emp_Id from Employees order by Emp_Id"), {},
                      [&ids](const QSqlQuery& row) { ids.rows << row.value(0).toInt(); });
    return ids;
}

} // namespace trevo
