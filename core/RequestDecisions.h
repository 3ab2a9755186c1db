#pragma once

#include "core/EmployeeInfo.h"
#include "core/LeaveRecords.h"
#include "core/Permission.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace trevo {

// The administrator's decisions on the open requests. A listed request is remembered by its key and the values it
// was listed with: a decision rewrites that request alone, only while it still holds them, and writes all its
// statements in one transaction or nothing, and only while the acting account, read inside that transaction, is still
// an active administrator.

QStringList leaveDecisions();      // "Pending", "Approved", "Declined", "Discuss"
QStringList correctionDecisions(); // "Pending", "Accepted", "Declined"

enum class DecisionOutcome {
    Saved,
    EndsBeforeStart,      // a leave's end date before its start, a correction's new end before its new start
    BadDuration,          // a short leave's duration is not 1 to 6 hours
    MovedWithoutDecision, // "Pending" with other dates: the dates move only with a decision
    ChangedElsewhere,     // the request changed or went since it was listed
    RecordNotFound,       // an accepted correction: its record no longer holds the times it was asked about
    StartOnly,            // an accepted correction with a new end for a day not signed out or a record running
    AfterNow,             // an accepted correction with a new time later than the server's time
    NoServerTime,         // an accepted correction while the server's clock cannot be read
    NotAllowed,           // the acting account is no longer an active administrator
    Failed,               // the database refused a statement (or the decision is not one of the list)
};

// Leave (Startdate to Enddate) and short leave (Currentdate, first == last).
struct LeaveDecision
{
    LeaveRecord listed;
    QDate first; // the days decided: the leave's moved start and end, the short leave's one (moved) day
    QDate last;
    QString duration; // short leave: as typed or chosen
    QString decision;
    QString decidedBy; // the administrator's full name
};

// "Approved", "Declined", "Discuss": the application takes the dates, the decision and the decider; the marks of
// the listed days are blanked where they are this leave's, then every attendance row of the decided days gets the
// decision, the reason and the decider. "Pending" sets the status alone.
DecisionOutcome decideLeave(QSqlDatabase db, const Actor& actor, const LeaveDecision& decision);
// The same for one day, with the duration checked and stored as the request window writes it; the listed day keeps
// its marks when the day moves.
DecisionOutcome decideShortLeave(QSqlDatabase db, const Actor& actor, const LeaveDecision& decision);

enum class CorrectionKind { Attendance, ProjectTime };

// A pending correction as listed (AppendCorrection, or AppendProjectCorrection with its project and task).
struct CorrectionRequest
{
    qint64 recordId = 0;
    int empId = 0;
    EmployeeInfo employee;
    QString project;
    QString task;
    QDate day;
    QTime timeIn; // the record's times when the correction was requested
    QTime timeOut;
    QTime newTimeIn;
    QTime newTimeOut; // none: the start alone was asked for
    QString comments;
    QString status;
    qint64 namedRecordId = 0; // the record the correction is about
    bool recordOpen = false;  // that record has no end yet: a day not signed out, a record still running
};

// The corrections with Status "Pending", in the order they were stored; nullopt when they or their applicants could
// not be read.
std::optional<QList<CorrectionRequest>> findPendingCorrections(QSqlDatabase db, CorrectionKind kind);

struct CorrectionDecision
{
    CorrectionRequest listed;
    QDate day; // the record is looked for on this day
    QTime newTimeIn;
    QTime newTimeOut; // none: the start alone is corrected
    QString decision;
};

// The record a correction names is the one its request names by key (of the user, on that day), whatever marks
// other decisions have written on it since. "Accepted" rewrites the request's times and that record's times, worked
// hours and minutes and mark, while the record still starts at the time the request was made about (and, when the
// request asked for a new end, still ends where it did): a record with no end yet (a day not signed out, a record
// still running) gets its new start only and stays open, with no hours; one that has an end gets the new end, or
// keeps its own when none is given, and its hours from the new times. No new time may lie after `serverNow` on the
// record's day, and no end before its start. "Declined" and "Pending" write the word into the request and into that
// record's mark.
DecisionOutcome decideCorrection(QSqlDatabase db, const Actor& actor, CorrectionKind kind,
                                 const CorrectionDecision& decision, const QDateTime& serverNow);

} // namespace trevo
