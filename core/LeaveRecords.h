#pragma once

#include "core/EmployeeInfo.h"
#include "core/Reads.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace trevo {

// The administrator's records of leave (AppendLeave: whole days from a first to a last day) and short-leave
// requests (AppendShortLeave: hours of one day), in any state, with one user's total of what was approved.

enum class RequestKind { Leave, ShortLeave };

// A request as the records list it, with its applicant as Employees holds him now.
struct LeaveRecord
{
    qint64 recordId = 0;
    int empId = 0;
    EmployeeInfo employee;
    QDate firstDay;   // Startdate; the short leave's Currentdate
    QDate lastDay;    // Enddate; the short leave's Currentdate
    QString duration; // short leave only: " 1 hr" … " 6 hrs", as stored
    QString reason;
    QString comments;
    QString status;
    QString markedBy;
};

// The requests that touch the days from `first` to `last`, both included: a leave whose days overlap them, a short
// leave on one of them. Every user's, or those of `empId` alone; in the order they were stored. A range whose
// first day lies after its last finds nothing. nullopt when the requests or their applicants could not be read.
std::optional<QList<LeaveRecord>> findLeaveRecords(QSqlDatabase db, RequestKind kind, const QDate& first,
                                                   const QDate& last, std::optional<int> empId = std::nullopt);

// The open requests (Status "Pending" or "Discuss"), in the order they were stored.
std::optional<QList<LeaveRecord>> findOpenLeaveRecords(QSqlDatabase db, RequestKind kind);

// The total of the approved requests among `records` (Status exactly "Approved"): for leave, every day of each
// request, first to last, also days outside the searched range; for short leave, the hours, rounded to the whole
// hour (halves to the even one).
qint64 approvedTotal(RequestKind kind, const QList<LeaveRecord>& records);

// The minutes of a stored duration: the number at its start, in hours (" 2 hrs", " 1 hr", "3", "1.5 hrs"); leading
// blanks are skipped and what follows the number is ignored. Nothing when the text does not start with a number.
std::optional<qint64> durationMinutes(const QString& duration);

// A user id as typed: digits only (leading and trailing blanks aside) and within the range of ids; else nothing.
std::optional<int> typedUserId(const QString& text);

// Every user's Emp_Id, active or not, ascending; what could be read when the reading fails part way.
Rows<int> employeeIds(QSqlDatabase db);

} // namespace trevo
