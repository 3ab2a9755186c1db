/*
 * Turns the attendance rows of one day into a status per employee, either for every active
 * employee in one joined statement or for a single employee. Both statements share the condition
 * kRowsOfTheDay and its four bound values. Both order the rows so that one row decides: statusOf
 * maps that row's SignOutdate to a status. For the listing, takeRow folds each row into the
 * employee's entry, and the carry step turns minutes into hours once all of his rows are in.
 */
#include "core/DayStatus.h"

#include "core/Database.h"
#include "core/LoginCheck.h"

#include <QSqlError>
#include <QSqlQuery>

namespace trevo {

namespace {

// The rows of the day, as a condition on Empattendance (alias a) and its values.
const QString kRowsOfTheDay = QStringLiteral("a.Tapondate = ? and a.SignOutdate in (?, ?, ?)");
QVariantList rowsOfTheDay(const QDate& day)
{
    // The values in the order of the condition's placeholders: the day for Tapondate, then the
    // open marker, the leave marker and the day itself as the SignOutdate choices. A caller joins
    // its own values before or after these to match where its placeholders stand.
    return {day, kOpenDay, kRequestDay, day};
}

// A SignOutdate that is neither marker is a real closing date, so the row was closed.
DayStatus statusOf(const QDate& signOutDate)
{
    if (signOutDate == kOpenDay)
        return DayStatus::Login;
    if (signOutDate == kRequestDay)
        return DayStatus::OnLeave;
    return DayStatus::Logout;
}

// Takes one row of the day. Rows come closed first (by sign-out time), then leave rows, then open rows, so the last
// one decides the status and what is shown.
void takeRow(EmployeeDay& employee, const QDate& taponDate, const QTime& taponTime, const QDate& signOutDate,
             const QTime& signOutTime, int hours, int minutes)
{
    // Sign-in and sign-out are reset for every row, so they show only the last row taken; hours
    // and minutes are not reset, so they sum every closed row. Example: closed rows of 2:40 and
    // 1:35, then an open row, end as Login with 3 hours and 75 minutes before the carry.
    employee.status = statusOf(signOutDate);
    employee.signInDate = {};
    employee.signInTime = {};
    employee.signOutDate = {};
    employee.signOutTime = {};
    switch (employee.status) {
    case DayStatus::Logout:
        employee.signOutDate = signOutDate;
        employee.signOutTime = signOutTime;
        employee.hours += hours;
        employee.minutes += minutes;
        // A closed row also shows its sign-in, as an open row does.
        [[fallthrough]];
    case DayStatus::Login:
        employee.signInDate = taponDate;
        employee.signInTime = taponTime;
        break;
    case DayStatus::OnLeave:
        break;
    }
}

} // namespace

DayListing activeEmployeesOnDay(QSqlDatabase db, const QDate& day)
{
    DayListing listing;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString sql =
        QStringLiteral("select e.Emp_Id, e.first_name, e.last_name, e.Permission, a.Tapondate, a.Tapontime, "
                       "a.SignOutdate, a.SignOuttime, a.DailyHours, a.DailyMinutes "
                       "from Employees e left join Empattendance a on a.Emp_Id = e.Emp_Id and %1 "
                       "where e.Status = ? order by e.Emp_Id, a.SignOutdate, a.SignOuttime")
            .arg(kRowsOfTheDay);
    // The join condition's four values come first because its placeholders come before "e.Status =
    // ?", which takes kActive. On failure the listing comes back with no rows.
    if (!execBound(query, sql, rowsOfTheDay(day) << kActive))
        return listing;
    // Minutes are carried into hours once all of an employee's rows are in.
    const auto carry = [&listing] {
        if (listing.rows.isEmpty())
            return;
        EmployeeDay& last = listing.rows.last();
        // Example: 75 minutes become 1 hour and 15 minutes. This runs on the last entry before a
        // new employee starts, and once after the loop.
        last.hours += last.minutes / 60;
        last.minutes %= 60;
    };
    while (query.next()) {
        const int empId = query.value(0).toInt();
        // Rows come sorted by Emp_Id, so a change of id starts a new entry.
        if (listing.rows.isEmpty() || listing.rows.last().empId != empId) {
            carry();
            EmployeeDay employee;
            employee.empId = empId;
            employee.firstName = query.value(1).toString();
            employee.lastName = query.value(2).toString();
            employee.permission = query.value(3).toString();
            listing.rows << employee;
        }
        // Through the left join, an employee with no row of the day has one row with null
        // attendance columns; he keeps Logout and zero hours.
        if (query.isNull(6))
            continue; // no row of the day
        takeRow(listing.rows.last(), query.value(4).toDate(), query.value(5).toTime(), query.value(6).toDate(),
                query.value(7).toTime(), query.value(8).toInt(), query.value(9).toInt());
    }
    carry();
    // Rows read before a read error stay; ok tells whether the result was read to its end.
    listing.ok = !query.lastError().isValid();
    return listing;
}

Lookup<DayStatus> employeeStatusOnDay(QSqlDatabase db, int empId, const QDate& day)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The dates sort in descending order: the open marker first, then the leave marker, then real
    // dates. The first row alone then decides, as the last row does in the listing.
    const QString sql =
        QStringLiteral(
            "select a.SignOutdate from Empattendance a where a.Emp_Id = ? and %1 order by a.SignOutdate desc")
            .arg(kRowsOfTheDay);
    // This statement's employee placeholder comes first, so the id goes before the day's values.
    if (!execBound(query, sql, QVariantList{empId} + rowsOfTheDay(day)))
        return std::nullopt;
    std::optional<DayStatus> status;
    // With no row the status stays empty, which the header reads as Logout.
    if (query.next())
        status = statusOf(query.value(0).toDate());
    if (query.lastError().isValid())
        return std::nullopt;
    return status;
}

} // namespace trevo
