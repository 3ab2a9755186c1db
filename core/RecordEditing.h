#pragma once

#include "core/AttendanceDay.h"
#include "core/EmployeeInfo.h"
#include "core/Permission.h"
#include "core/Reads.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <optional>

// The administrator's editors of attendance days and project-time records: the searches over a date range and
// the save of one picked record. A listed record is remembered with the values it was listed with; a save
// rewrites that record alone (by RecordId) and only while it still holds those values, and only while the acting
// account, read inside the save's transaction, is still an active administrator.
namespace trevo {

// Both days included; compared as dates.
struct DateRange
{
    QDate first;
    QDate last;
};

// An Empattendance row as listed. A time or date that cannot be read (or is missing) is invalid.
struct AttendanceRecord
{
    int recordId = 0;
    int empId = 0;
    QDate taponDate;
    QTime taponTime;
    QTime signOutTime;
    QDate signOutDate;
    QString shortLeave;
    QString leave;
    QString comments;
    bool operator==(const AttendanceRecord&) const = default;
};

// A Tasks row as listed.
struct ProjectTimeRecord
{
    int recordId = 0;
    int empId = 0;
    QString projectName;
    QString projectTask;
    QDate startDate;
    QTime startTime;
    QTime endTime;
    QString status;
    bool operator==(const ProjectTimeRecord&) const = default;
};

template <class Record> struct ListedRecord
{
    Record record;
    EmployeeInfo employee;
};

template <class Record> using Listing = Rows<ListedRecord<Record>>;

// The attendance days of the range, of every user or of one; in the order they were recorded.
Listing<AttendanceRecord> listAttendance(QSqlDatabase db, const DateRange& range,
                                         std::optional<int> empId = std::nullopt);

// The project-time records of the range, of every user, of one user or of one project; by user, then in the
// order they were recorded.
struct ProjectTimeSearch
{
    DateRange range;
    std::optional<int> empId;
    std::optional<QString> projectName;
};
Listing<ProjectTimeRecord> listProjectTime(QSqlDatabase db, const ProjectTimeSearch& search);

// Every ProjectName of CompanyProjects (repeats included), in the order they were recorded; nullopt on failure.
std::optional<QStringList> companyProjectNames(QSqlDatabase db);

// The moments a record's two times stand for. An attendance day ends on its sign-out date when it has a real
// one (a day signed out after midnight), else on its own day; a project-time record lies within its day.
struct Span
{
    QDateTime from;
    QDateTime to;
    bool endsBeforeStart() const { return to < from; }
};
Span attendanceSpan(const AttendanceRecord& record, const QTime& timeIn, const QTime& timeOut);
Span projectTimeSpan(const ProjectTimeRecord& record, const QTime& startTime, const QTime& endTime);

// A day not signed out yet, or a record still running, has no end to edit: only its start can change, and its end
// stays equal to it with no hours, as every sheet, report and the desk read it.
bool hasNoEnd(const AttendanceRecord& record);
bool hasNoEnd(const ProjectTimeRecord& record);

struct AttendanceChange
{
    QTime timeIn;
    QTime timeOut;
    QString shortLeave;
    QString leave;
    QString comments;
};

enum class EditOutcome {
    Saved,
    EndsBeforeStart,  // nothing written
    ChangedElsewhere, // the record changed or vanished since it was listed: nothing written
    StartOnly,        // an end given for a record that has none yet (hasNoEnd): nothing written
    NotAllowed,       // the acting account is no longer an active administrator: nothing written
    Failed,           // nothing written
};
struct EditResult
{
    EditOutcome outcome = EditOutcome::Failed;
    Duration duration; // what was written as the hours and minutes
};

// One transaction: the day's two times, its hours and minutes, short leave, leave and leave status.
// SignOutdate and ApprovedBy stay.
EditResult saveAttendance(QSqlDatabase db, const Actor& actor, const AttendanceRecord& listed,
                          const AttendanceChange& change);
// One transaction: the record's two times and its hours and minutes; Status and the rest stay.
EditResult saveProjectTime(QSqlDatabase db, const Actor& actor, const ProjectTimeRecord& listed, const QTime& startTime,
                           const QTime& endTime);

} // namespace trevo
