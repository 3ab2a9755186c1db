#pragma once

#include "core/Permission.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace trevo {

// An employee's requests: leave (whole days), short leave (hours of one day) and corrections of an attendance day
// or a project-time record. A request is stored with Status "Pending" and, in the same transaction, marks what it
// concerns; the administrator's decision rewrites both.

// The states of a request and of the marks it leaves.
inline const QString kPending = QStringLiteral("Pending");
inline const QString kDiscuss = QStringLiteral("Discuss");
inline const QString kApproved = QStringLiteral("Approved");
inline const QString kDeclined = QStringLiteral("Declined");
inline const QString kAccepted = QStringLiteral("Accepted");

// An attendance row that carries a leave or a short leave shows that request's state in its Comments, which the
// reports count by: a correction of the row, or a sign-in on its day, leaves that word alone (the correction's own
// state stays in its request row). A condition on Empattendance's columns.
inline const QString kRowCarriesLeave =
    QStringLiteral("(coalesce(trim(Leave), '') <> '' or coalesce(trim(ShortLeave), '') <> '')");

// The lists the requests choose from; their texts are stored exactly, blanks included.
QStringList leaveReasons();        // "Annual" … "Other"
QStringList shortLeaveDurations(); // " 1 hr" … " 6 hrs"
QStringList shortLeaveReasons();   // " Sick ", " Urgent work", " Other "

// A short-leave duration as typed or chosen, in whole hours from 1 to 6: the number the text begins with (blanks
// anywhere are ignored, a period is the decimal point), rounded to the nearest hour with halves to the even one.
// Nothing when there is no such number or it lies outside 1 to 6.
std::optional<int> shortLeaveHours(const QString& duration);
// The stored form of a number of hours, as the request lists it: " 1 hr", " 2 hrs" … " 6 hrs".
QString shortLeaveDurationText(int hours);

// A day of the user with no attendance row gets the row a leave or short-leave request enters (both times
// midnight, SignOutdate kRequestDay, Comments "Pending"), so that the sheet, the desk and the reports see the request
// there; a day with rows is left as it is. Inside the caller's transaction; false on a failure.
bool addRequestRow(QSqlDatabase db, int empId, const QDate& day, const QString& shortLeave, const QString& leave);

// Leave may start at most 7 days before and end at most 90 days after the moment the window read the server
// clock; the pickers' full values (date and time of day) are compared.
enum class LeaveCheck { Passed, StartTooEarly, EndTooLate, NoReason, EndBeforeStart };
LeaveCheck checkLeave(const QDateTime& start, const QDateTime& end, const QString& reason, const QDateTime& serverNow);

enum class ShortLeaveCheck { Passed, NoDuration, NoReason };
ShortLeaveCheck checkShortLeave(const QString& duration, const QString& reason);

// Every calendar day from `first` to `last`, both included, each once.
QList<QDate> daysOf(const QDate& first, const QDate& last);

struct LeaveRequest
{
    int empId = 0;
    QDate startDate;
    QDate endDate;
    QString reason;
    QString comments;
};

struct ShortLeaveRequest
{
    int empId = 0;
    QDate day;
    QString duration;
    QString reason;
    QString comments;
};

// Stores the application and marks every requested day, in one transaction: a day without an attendance row gets
// a pre-entered one (SignOutdate kRequestDay), and every row of the day takes the reason or the duration and
// "Pending". Anything but Done stored nothing of the request (NotAllowed: the user's account is no longer active).
WriteOutcome sendLeave(QSqlDatabase db, const LeaveRequest& request);
WriteOutcome sendShortLeave(QSqlDatabase db, const ShortLeaveRequest& request);

// The user's attendance rows of one day, in the database's order.
struct AttendanceRow
{
    qint64 recordId = 0;
    QTime taponTime;
    QTime signOutTime;
    bool open = false; // not signed out yet
};
std::optional<QList<AttendanceRow>> attendanceRowsOf(QSqlDatabase db, int empId, const QDate& day);

// The user's project-time records of one day, narrowed to a project and a task when they are given.
struct TaskRecord
{
    qint64 recordId = 0;
    QString project;
    QString task;
    QTime startTime;
    QTime endTime;
    bool running = false; // not clocked out yet
};
std::optional<QList<TaskRecord>> taskRecordsOf(QSqlDatabase db, int empId, const QDate& day,
                                               const QString& project = QString(), const QString& task = QString());

struct AttendanceCorrection
{
    int empId = 0;
    QDate day;
    qint64 recordId = 0; // the attendance row, as listed
    QTime oldTimeIn;
    QTime oldTimeOut;
    QTime newTimeIn;
    QTime newTimeOut; // none: the sign-in time alone is to be corrected
    QString comments;
};

struct ProjectCorrection
{
    int empId = 0;
    QDate day;
    qint64 recordId = 0; // the project-time record, as listed
    QString project;
    QString task;
    QTime oldStart;
    QTime oldEnd;
    QTime newStart;
    QTime newEnd; // none: the start time alone is to be corrected
    QString comments;
};

// A correction is stored with its mark, in one transaction, and names its record by the record's key. The mark goes
// to the listed record only while it still holds the listed times; when it no longer does, nothing is stored. A day
// not signed out yet, or a record still running, has no end to correct: only its start is asked for (StartOnly when
// an end is given; nothing stored). NotAllowed: the user's account is no longer active, nothing stored.
enum class CorrectionOutcome { Sent, NoRecord, StartOnly, NotAllowed, Failed };
CorrectionOutcome sendAttendanceCorrection(QSqlDatabase db, const AttendanceCorrection& request);
CorrectionOutcome sendProjectCorrection(QSqlDatabase db, const ProjectCorrection& request);

// Whether each kind of request has an open one ("Pending" or "Discuss"). The project-time corrections are read only
// when there is no open attendance correction. Nothing when a table could not be read.
struct OpenRequests
{
    bool leave = false;
    bool shortLeave = false;
    bool correction = false; // attendance or project-time
};
std::optional<OpenRequests> findOpenRequests(QSqlDatabase db);

} // namespace trevo
