#pragma once

#include "core/Reads.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

namespace trevo {

// What an employee's attendance rows of one day say. The rows of a day are those signed in on it that are still
// open, those a leave request entered for it, and those closed on it; a row signed in on the day and closed on a
// later date is not one of them.
enum class DayStatus {
    Login,   // a row of the day is still open
    OnLeave, // no open row, but a leave request's row for the day
    Logout,  // only rows closed on the day, or none at all
};

struct EmployeeDay
{
    int empId = 0;
    QString firstName;
    QString lastName;
    QString permission;
    DayStatus status = DayStatus::Logout;
    // The deciding row's sign-in and sign-out; invalid where there is nothing to show (no row, leave, an open row's
    // sign-out).
    QDate signInDate;
    QTime signInTime;
    QDate signOutDate;
    QTime signOutTime;
    // The time worked in every row closed on the day, whichever row decides the status.
    qint64 hours = 0;
    int minutes = 0; // 0 to 59

    QString fullName() const { return firstName + QLatin1Char(' ') + lastName; }
};

// Every active employee, in Emp_Id order; the rows read before a failure stay.
using DayListing = Rows<EmployeeDay>;
// Every active employee with his status and hours of the day, in one statement whatever the number of employees.
DayListing activeEmployeesOnDay(QSqlDatabase db, const QDate& day);

// One employee's status of the day, from the same rows (his account is not looked at); none when he has no row of
// the day (Logout).
Lookup<DayStatus> employeeStatusOnDay(QSqlDatabase db, int empId, const QDate& day);

} // namespace trevo
