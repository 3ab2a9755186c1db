#pragma once

#include "core/Permission.h"
#include "core/Reads.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QTime>

#include <optional>

namespace trevo {

// An attendance day is an Empattendance row: opened by a sign-in (SignOutdate kOpenDay), closed by a sign-out or
// through the missed-sign-out dialog. A row with SignOutdate kRequestDay was entered by a leave request; a sign-in
// on its day takes it over.
//
// The writes take the account that performs them (the user himself, or a receptionist at the desk) and check it
// inside their own transaction: an account that may no longer act writes nothing.

struct Duration
{
    int hours = 0;
    int minutes = 0; // 0 to 59
    bool operator==(const Duration&) const = default;
};

// A time of day without its milliseconds, as the database keeps it.
QTime wholeSeconds(const QTime& t);

// The real time between two moments, seconds dropped; never negative.
Duration durationBetween(const QDateTime& from, const QDateTime& to);

struct OpenDay
{
    QDate taponDate;
    QTime taponTime;
};

// The user's open row, if any (the first one when there are several).
Lookup<OpenDay> findOpenDay(QSqlDatabase db, int empId);

enum class SignInOutcome {
    Inserted,
    TookOverRequestRow,
    AlreadyOpen, // the user's day is open already (begun today or earlier): nothing written, one open day at most
    NotAllowed,  // the acting account may no longer act: nothing written
    Failed,      // nothing written
};
// Opens the day at the server's time, in one transaction: takes over today's request row when there is one
// (keeping its ShortLeave and ApprovedBy), else inserts a new open row. A day already open is left as it is.
SignInOutcome signIn(QSqlDatabase db, const Actor& actor, int empId, const QDateTime& serverNow);

// EarlierDay: the open day began on an earlier date; nothing is written: such a day is closed on its own date, at
// the time the user gives for it (closeMissedDay), in every program.
enum class SignOutOutcome { Closed, NoOpenDay, EarlierDay, NotAllowed, Failed };
struct SignOutResult
{
    SignOutOutcome outcome = SignOutOutcome::Failed;
    Duration duration;
    OpenDay day;            // the day found open
    int recordsStopped = 0; // running project-time records closed with the day
};
// Sign-out: closes the day opened today at the server's time (never before its sign-in), with the time worked,
// and stops the user's running project-time records by the project clock's closing rule, all in one write
// transaction: both or neither. `actor` is the user himself, or the receptionist at the desk.
SignOutResult signOut(QSqlDatabase db, const Actor& actor, int empId, const QDateTime& serverNow);

// Closes a day left open on an earlier date at the time typed into the missed-sign-out dialog, on the day's own
// date, and, in the same write transaction, the running project-time records begun on or before that date (by the
// closing rule: at that sign-out when it came after the record's start). A time before the sign-in is refused
// (nothing written).
SignOutResult closeMissedDay(QSqlDatabase db, const Actor& actor, int empId, const OpenDay& day,
                             const QTime& signOutTime);

} // namespace trevo
