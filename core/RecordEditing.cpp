/*
 * Lists attendance records and project-time records of a date range with each row's employee
 * details, and saves an edited record's times. Listing runs one statement through list, which
 * decodes each row with readAttendance or readProjectTime and then attaches the employee details.
 * Saving checks the new times, builds a Span on the record's dates and works out the duration. It
 * then passes everything to rewrite, which re-reads the row with the same column list and read
 * function. It writes only if that row still equals the listed record and exactly one row is
 * updated.
 */
#include "core/RecordEditing.h"

#include "core/Database.h"
#include "core/ProjectClock.h"
#include "core/platform/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace trevo {

namespace {

// Nearly every day holds a single blank (or nothing) in each of its three texts, and a text read through ODBC costs
// many times a number. So the row first says in one number which of them is null (0), empty (1) or one blank (2),
// and the texts themselves are read only where one holds more (3).
QString blankCode(const QString& column)
{
    return QStringLiteral("case when %1 is null then 0 when %1 = '' then 1 when %1 = ' ' then 2 else 3 end").arg(column);
}

// The three codes share one number, two bits each: ShortLeave in bits 0-1, Leave in bits 2-3,
// Comments in bits 4-5. For example, ShortLeave null, Leave one blank and Comments with a real
// text give 0 + 4 * 2 + 16 * 3 = 56. The three text columns are still selected and are read only
// when their code is 3.
const QString kAttendanceColumns =
    QStringLiteral("RecordId, Emp_Id, Tapondate, Tapontime, SignOuttime, SignOutdate, ") +
    numberColumn(QStringLiteral("%1 + 4 * (%2) + 16 * (%3)")
                     .arg(blankCode(QStringLiteral("ShortLeave")), blankCode(QStringLiteral("Leave")),
                          blankCode(QStringLiteral("Comments")))) +
    QStringLiteral(", ") + textColumn(QStringLiteral("ShortLeave")) + QStringLiteral(", ") +
    textColumn(QStringLiteral("Leave")) + QStringLiteral(", ") + textColumn(QStringLiteral("Comments"));
// Used both for listing and for rewrite's re-read, so readProjectTime finds the same eight columns
// at positions 0 to 7 in both.
const QString kProjectTimeColumns = QStringLiteral("RecordId, Emp_Id, ") + textColumn(QStringLiteral("Projectname")) +
                                    QStringLiteral(", ") + textColumn(QStringLiteral("Projecttasks")) +
                                    QStringLiteral(", StartDate, StartTime, EndTime, ") +
                                    textColumn(QStringLiteral("Status"));

// Column positions follow kAttendanceColumns: 6 is the packed code, and 7 to 9 are ShortLeave,
// Leave and Comments.
AttendanceRecord readAttendance(const QSqlQuery& query)
{
    AttendanceRecord r;
    r.recordId = query.value(0).toInt();
    r.empId = query.value(1).toInt();
    r.taponDate = query.value(2).toDate();
    r.taponTime = query.value(3).toTime();
    r.signOutTime = query.value(4).toTime();
    r.signOutDate = query.value(5).toDate();
    const int codes = query.value(6).toInt();
    auto text = [&](int n) {
        // This parses as (codes >> 2n) & 3. With codes 56: n = 0 gives 0 (null), n = 1 gives 14 &
        // 3 = 2 (one blank), and n = 2 gives 3, so column 9 is read.
        switch (codes >> 2 * n & 3) {
        case 0:
            return QString();
        case 1:
            return QStringLiteral("");
        case 2:
            return QStringLiteral(" ");
        default:
            return query.value(7 + n).toString();
        }
    };
    r.shortLeave = text(0);
    r.leave = text(1);
    r.comments = text(2);
    return r;
}

// Column positions follow kProjectTimeColumns.
ProjectTimeRecord readProjectTime(const QSqlQuery& query)
{
    ProjectTimeRecord r;
    r.recordId = query.value(0).toInt();
    r.empId = query.value(1).toInt();
    r.projectName = query.value(2).toString();
    r.projectTask = query.value(3).toString();
    r.startDate = query.value(4).toDate();
    r.startTime = query.value(5).toTime();
    r.endTime = query.value(6).toTime();
    r.status = query.value(7).toString();
    return r;
}

// Reads every row of the statement, then looks up each user once (the first Employees row of the id).
template <class Record>
Listing<Record> list(QSqlDatabase db, const QString& sql, const QVariantList& values, Record (*read)(const QSqlQuery&))
{
    Listing<Record> listing;
    {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!execBound(query, sql, values))
            return listing;
        while (query.next())
            listing.rows.emplaceBack(ListedRecord<Record>{read(query), {}});
        // next() returns false both at the end of the rows and on an error, and only lastError
        // tells them apart.
        if (query.lastError().isValid())
            return listing;
    }
    listing.ok = addEmployeeInfos(db, listing.rows, [](const ListedRecord<Record>& row) { return row.record.empId; });
    return listing;
}

// kOpenDay and kRequestDay are marker values, not days on which a user signed out.
bool realDate(const QDate& date)
{
    return date.isValid() && date != kOpenDay && date != kRequestDay;
}

// Within one transaction: the record as it stands now, compared with the values it was listed with; then the
// update of that record alone, which must change exactly one row.
template <class Record>
EditOutcome rewrite(QSqlDatabase db, const Actor& actor, const Record& listed, const QString& table,
                    const QString& columns, Record (*read)(const QSqlQuery&), bool endGiven, const QString& assignments,
                    QVariantList values)
{
    // The actor is checked inside the same transaction as the compare and the update. Every return
    // before commit leaves the transaction uncommitted.
    WriteTransaction tx(db);
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? EditOutcome::NotAllowed : EditOutcome::Failed;
    {
        QSqlQuery current(db);
        current.setForwardOnly(true);
        if (!execBound(current, QStringLiteral("select %1 from %2 where RecordId = ?").arg(columns, table),
                       {listed.recordId}))
            return EditOutcome::Failed;
        // With no row, a read error is Failed, while a record that no longer exists is
        // ChangedElsewhere.
        if (!current.next())
            return current.lastError().isValid() ? EditOutcome::Failed : EditOutcome::ChangedElsewhere;
        // The comparison covers every column the read function fills. A change made elsewhere to
        // any of them, such as the comments, stops the save.
        if (!(read(current) == listed))
            return EditOutcome::ChangedElsewhere;
    }
    // A record with no end yet takes a new start only (its end stays equal to it).
    if (hasNoEnd(listed) && endGiven)
        return EditOutcome::StartOnly;
    // The id binds to the final placeholder of the WHERE clause, after the assignment values.
    values.append(listed.recordId);
    const std::optional<int> changed =
        rowsChanged(db, QStringLiteral("update %1 set %2 where RecordId = ?").arg(table, assignments), values);
    if (!changed)
        return EditOutcome::Failed;
    // Any count other than one is reported without committing.
    if (*changed != 1)
        return EditOutcome::ChangedElsewhere;
    return tx.commit() ? EditOutcome::Saved : EditOutcome::Failed;
}

} // namespace

Listing<AttendanceRecord> listAttendance(QSqlDatabase db, const DateRange& range, std::optional<int> empId)
{
    QString sql =
        QStringLiteral("select %1 from Empattendance where Tapondate between ? and ?").arg(kAttendanceColumns);
    QVariantList values{range.first, range.last};
    if (empId) {
        sql += QStringLiteral(" and Emp_Id = ?");
        values.append(*empId);
    }
    // Read in the order of the date index and sorted here: the engine would sort the whole rows.
    Listing<AttendanceRecord> listing = list<AttendanceRecord>(db, sql, values, readAttendance);
    // The rows are sorted even when the listing is not ok, so partial rows come out in the same
    // order.
    std::sort(listing.rows.begin(), listing.rows.end(), [](const auto& a, const auto& b) {
        return a.record.recordId < b.record.recordId;
    });
    return listing;
}

// Each optional filter adds its condition and its value together, which keeps the placeholders and
// the values in step.
Listing<ProjectTimeRecord> listProjectTime(QSqlDatabase db, const ProjectTimeSearch& search)
{
    QString sql = QStringLiteral("select %1 from Tasks where StartDate between ? and ?").arg(kProjectTimeColumns);
    QVariantList values{search.range.first, search.range.last};
    if (search.empId) {
        sql += QStringLiteral(" and Emp_Id = ?");
        values.append(*search.empId);
    }
    if (search.projectName) {
        sql += QStringLiteral(" and Projectname = ?");
        values.append(*search.projectName);
    }
    sql += QStringLiteral(" order by Emp_Id, RecordId");
    return list<ProjectTimeRecord>(db, sql, values, readProjectTime);
}

// Every project, in progress or completed. A completed project's name may be reused, so a name can
// appear more than once.
std::optional<QStringList> companyProjectNames(QSqlDatabase db)
{
    return readTexts(db, QStringLiteral("select ProjectName from CompanyProjects order by RecordId"));
}

Span attendanceSpan(const AttendanceRecord& record, const QTime& timeIn, const QTime& timeOut)
{
    // An open or requested sign-out ends the span on the tapon day.
    const QDate endDate = realDate(record.signOutDate) ? record.signOutDate : record.taponDate;
    return {QDateTime(record.taponDate, timeIn), QDateTime(endDate, timeOut)};
}

Span projectTimeSpan(const ProjectTimeRecord& record, const QTime& startTime, const QTime& endTime)
{
    // Both ends fall on the start date, so an end time earlier than the start time (22:00 to
    // 01:00) makes the span end before it starts.
    return {QDateTime(record.startDate, startTime), QDateTime(record.startDate, endTime)};
}

bool hasNoEnd(const AttendanceRecord& record)
{
    return record.signOutDate == kOpenDay;
}

bool hasNoEnd(const ProjectTimeRecord& record)
{
    return record.status == kRunning;
}

EditResult saveAttendance(QSqlDatabase db, const Actor& actor, const AttendanceRecord& listed,
                          const AttendanceChange& change)
{
    EditResult result;
    // An invalid date or time returns the default result without touching the database.
    if (!listed.taponDate.isValid() || !change.timeIn.isValid() || !change.timeOut.isValid())
        return result;
    const Span span = attendanceSpan(listed, change.timeIn, change.timeOut);
    if (span.endsBeforeStart()) {
        result.outcome = EditOutcome::EndsBeforeStart;
        return result;
    }
    // The duration is worked out before the write, and these same hours and minutes are stored in
    // DailyHours and DailyMinutes or in Hours and Minutes.
    result.duration = durationBetween(span.from, span.to);
    result.outcome = rewrite(db, actor, listed, QStringLiteral("Empattendance"), kAttendanceColumns, readAttendance,
                             change.timeOut != change.timeIn,
                             QStringLiteral("Tapontime = ?, SignOuttime = ?, DailyHours = ?, DailyMinutes = ?, "
                                            "ShortLeave = ?, Leave = ?, Comments = ?"),
                             {change.timeIn, change.timeOut, result.duration.hours, result.duration.minutes,
                              change.shortLeave, change.leave, change.comments});
    return result;
}

EditResult saveProjectTime(QSqlDatabase db, const Actor& actor, const ProjectTimeRecord& listed, const QTime& startTime,
                           const QTime& endTime)
{
    EditResult result;
    if (!listed.startDate.isValid() || !startTime.isValid() || !endTime.isValid())
        return result;
    const Span span = projectTimeSpan(listed, startTime, endTime);
    if (span.endsBeforeStart()) {
        result.outcome = EditOutcome::EndsBeforeStart;
        return result;
    }
    result.duration = durationBetween(span.from, span.to);
    result.outcome = rewrite(db, actor, listed, QStringLiteral("Tasks"), kProjectTimeColumns, readProjectTime,
                             endTime != startTime, QStringLiteral("StartTime = ?, EndTime = ?, Hours = ?, Minutes = ?"),
                             {startTime, endTime, result.duration.hours, result.duration.minutes});
    return result;
}

} // namespace trevo
