/*
 * Opens and closes attendance days in Empattendance, with each write inside a WriteTransaction
 * begun as the acting account. signIn checks for an open row under the write lock, then either
 * takes over today's leave-request row or inserts a new open row. signOut finds today's open day,
 * and closeMissedDay is handed a day. Both then call closeDay, which updates the open rows and
 * stops the running project-time records. Each commits only when closeDay reports Closed. Open and
 * request rows are told apart by the kOpenDay and kRequestDay values stored in SignOutdate.
 */
#include "core/AttendanceDay.h"

#include "core/Database.h"
#include "core/ProjectClock.h"
#include "core/platform/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace trevo {

// Rebuilding the time from hour, minute and second drops the milliseconds, so 09:15:30.750 becomes
// 09:15:30 and times compare equal to those read back from the database.
QTime wholeSeconds(const QTime& t)
{
    return QTime(t.hour(), t.minute(), t.second());
}

namespace {

// Closes every open row of the user at the given moment, inside the caller's transaction, then the running
// records the day's close stops. A day closed elsewhere meanwhile gives NoOpenDay, with nothing written.
SignOutResult closeDay(QSqlDatabase db, int empId, const OpenDay& day, const QDateTime& signOut,
                       const QDateTime& serverNow, const QDate& lastRecordDay)
{
    SignOutResult result;
    result.day = day;
    // The duration runs from the day's sign-in date and time to signOut: a sign-in at 08:30:00 and
    // a sign-out at 17:05:40 give 8 h 35 min.
    const Duration duration = durationBetween(QDateTime(day.taponDate, day.taponTime), signOut);
    // Every row of the user still marked open is closed with the same times, not only the one
    // found; the returned count says whether any was.
    const std::optional<int> closed =
        rowsChanged(db,
                    QStringLiteral("update Empattendance set SignOuttime = ?, SignOutdate = ?, DailyHours = ?, "
                                   "DailyMinutes = ? where Emp_Id = ? and SignOutdate = ?"),
                    {signOut.time(), signOut.date(), duration.hours, duration.minutes, empId, kOpenDay});
    // nullopt means the update failed. The result keeps outcome Failed, so the caller never
    // commits.
    if (!closed)
        return result;
    // Zero rows changed means the day was closed by another session after it was looked up;
    // nothing has been written.
    if (*closed < 1) {
        result.outcome = SignOutOutcome::NoOpenDay;
        return result;
    }
    // serverNow and lastRecordDay are passed on unchanged: signOut gives a null date, and
    // closeMissedDay gives an invalid serverNow with the day's own date.
    const std::optional<QList<ClosedRecord>> records = closeRunningRecords(db, empId, serverNow, lastRecordDay);
    // A failed record close leaves outcome Failed, so the caller skips the commit and the day's
    // update is not kept either.
    if (!records)
        return result;
    result.outcome = SignOutOutcome::Closed;
    result.duration = duration;
    result.recordsStopped = static_cast<int>(records->size());
    return result;
}

// Begins the write as the actor; the outcome when it could not begin.
std::optional<SignOutOutcome> beginClose(WriteTransaction& tx, QSqlDatabase db, const Actor& actor)
{
    // Begun gives nullopt so the caller proceeds; NotAllowed and Failed become the matching
    // sign-out outcomes.
    switch (beginAs(tx, db, actor)) {
    case WriteStart::Begun:
        return std::nullopt;
    case WriteStart::NotAllowed:
        return SignOutOutcome::NotAllowed;
    case WriteStart::Failed:
        break;
    }
    return SignOutOutcome::Failed;
}

} // namespace

Duration durationBetween(const QDateTime& from, const QDateTime& to)
{
    // secsTo counts real seconds, so a span across midnight works, and zero or a negative span
    // gives 0 h 0 min. For example, 3725 s is 62 whole minutes, which gives 1 h 2 min; the
    // leftover seconds are dropped.
    const qint64 seconds = from.secsTo(to);
    if (seconds <= 0)
        return {};
    const qint64 minutes = seconds / 60;
    return {static_cast<int>(minutes / 60), static_cast<int>(minutes % 60)};
}

// There are three results: nullopt when the query fails, an empty inner value when no row is open,
// or else the first open row's date and time.
Lookup<OpenDay> findOpenDay(QSqlDatabase db, int empId)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(
            query,
            QStringLiteral("select Tapondate, Tapontime from Empattendance where SignOutdate = ? and Emp_Id = ?"),
            {kOpenDay, empId}))
        return std::nullopt;
    std::optional<OpenDay> day;
    if (query.next())
        day = OpenDay{query.value(0).toDate(), query.value(1).toTime()};
    // lastError is checked after next, so a fetch error is not mistaken for having no open row.
    if (query.lastError().isValid())
        return std::nullopt;
    return day;
}

SignInOutcome signIn(QSqlDatabase db, const Actor& actor, int empId, const QDateTime& serverNow)
{
    constexpr SignInOutcome failed = SignInOutcome::Failed;
    // An invalid server time means the clock could not be read; nothing is written.
    if (!serverNow.isValid())
        return failed;
    const QDate today = serverNow.date();
    const QTime now = wholeSeconds(serverNow.time());
    // The last day of the current month, for example day 30 for any date in April, bounds the
    // request-row search.
    const QDate monthEnd(today.year(), today.month(), today.daysInMonth());

    WriteTransaction tx(db);
    // beginAs checks that the actor may still act. NotAllowed is reported as such, and any other
    // result that is not Begun is reported as Failed.
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? SignInOutcome::NotAllowed : failed;

    // Tested inside the write lock: two workstations signing the same user in cannot both open a day.
    {
        QSqlQuery open(db);
        open.setForwardOnly(true);
        if (!execBound(open, QStringLiteral("select count(*) from Empattendance where Emp_Id = ? and SignOutdate = ?"),
                       {empId, kOpenDay}) ||
            !open.next())
            return failed;
        // Any open row, whether begun today or earlier, blocks the sign-in.
        if (open.value(0).toInt() > 0)
            return SignInOutcome::AlreadyOpen;
    }

    // Rows that leave requests entered for the days from today to the end of the month.
    bool requestRowToday = false;
    {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!execBound(query,
                       QStringLiteral("select Tapondate from Empattendance where SignOutdate = ? and Emp_Id = ? "
                                      "and Tapondate between ? and ? order by Tapondate desc"),
                       {kRequestDay, empId, today, monthEnd}))
            return failed;
        // Request rows from today to the month's end are read, but only whether one is dated today
        // is used.
        while (query.next()) {
            if (query.value(0).toDate() == today)
                requestRowToday = true;
        }
        // This catches a fetch failure that would otherwise look like the end of the rows.
        if (query.lastError().isValid())
            return failed;
    }

    QSqlQuery write(db);
    // On takeover, Tapontime and SignOuttime both become now and SignOutdate takes the open
    // marker, so findOpenDay will see the row.
    if (requestRowToday) {
        // The request row becomes the open day; its ShortLeave and ApprovedBy stay.
        if (!execBound(write,
                       QStringLiteral("update Empattendance set Tapontime = ?, SignOuttime = ?, SignOutdate = ? "
                                      "where SignOutdate = ? and Emp_Id = ? and Tapondate = ?"),
                       {now, now, kOpenDay, kRequestDay, empId, today}))
            return failed;
        // Coming in voids the day's leave and its word; a short leave keeps its word with its hours.
        if (!execBound(write,
                       QStringLiteral("update Empattendance set Leave = ?, Comments = case when coalesce(trim("
                                      "ShortLeave), '') <> '' then Comments else ? end where Emp_Id = ? and "
                                      "Tapondate = ?"),
                       {QStringLiteral(" "), QStringLiteral(" "), empId, today}))
            return failed;
    } else {
        // New rows get a single space in their text columns, the same blank that a takeover writes
        // to Leave and Comments.
        const QString blank = QStringLiteral(" ");
        if (!execBound(
                write,
                QStringLiteral("insert into Empattendance (Emp_Id, Tapontime, Tapondate, SignOuttime, SignOutdate, "
                               "ShortLeave, Leave, Comments, ApprovedBy) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {empId, now, today, now, kOpenDay, blank, blank, blank, blank}))
            return failed;
    }
    // Every earlier return leaves tx uncommitted, so only this path writes anything.
    if (!tx.commit())
        return failed;
    return requestRowToday ? SignInOutcome::TookOverRequestRow : SignInOutcome::Inserted;
}

SignOutResult signOut(QSqlDatabase db, const Actor& actor, int empId, const QDateTime& serverNow)
{
    SignOutResult result;
    // A default result has outcome Failed, so an unreadable clock returns Failed with nothing
    // written.
    if (!serverNow.isValid())
        return result;
    WriteTransaction tx(db);
    if (const std::optional<SignOutOutcome> refused = beginClose(tx, db, actor)) {
        result.outcome = *refused;
        return result;
    }
    // The lookup runs inside the begun transaction, after the actor check.
    const Lookup<OpenDay> open = findOpenDay(db, empId);
    if (!open)
        return result;
    if (!*open) {
        result.outcome = SignOutOutcome::NoOpenDay;
        return result;
    }
    const OpenDay& day = **open;
    // A day begun before the server's date is refused here and left for closeMissedDay.
    if (day.taponDate < serverNow.date()) {
        result.outcome = SignOutOutcome::EarlierDay;
        result.day = day;
        return result;
    }
    const QDateTime signIn(day.taponDate, wholeSeconds(day.taponTime));
    // std::max keeps the sign-out no earlier than the sign-in when the server clock reads earlier,
    // so the duration becomes 0 h 0 min rather than negative.
    const QDateTime signOutAt = std::max(signIn, QDateTime(serverNow.date(), wholeSeconds(serverNow.time())));
    result = closeDay(db, empId, day, signOutAt, serverNow, QDate());
    // If the commit fails after a closed day, a default result (outcome Failed) is returned and
    // the closed-day details are dropped.
    if (result.outcome == SignOutOutcome::Closed && !tx.commit())
        return {};
    return result;
}

SignOutResult closeMissedDay(QSqlDatabase db, const Actor& actor, int empId, const OpenDay& day,
                             const QTime& signOutTime)
{
    SignOutResult result;
    // The day and time must be valid and the typed time must not be before the sign-in: a sign-in
    // at 09:00 with 08:45 typed returns Failed.
    if (!day.taponDate.isValid() || !signOutTime.isValid() || signOutTime < day.taponTime)
        return result;
    WriteTransaction tx(db);
    if (const std::optional<SignOutOutcome> refused = beginClose(tx, db, actor)) {
        result.outcome = *refused;
        return result;
    }
    // The sign-out is placed on the missed day's own date, not today's.
    const QDateTime signOut(day.taponDate, wholeSeconds(signOutTime));
    result = closeDay(db, empId, day, signOut, QDateTime(), day.taponDate);
    if (result.outcome == SignOutOutcome::Closed && !tx.commit())
        return {};
    return result;
}

} // namespace trevo
