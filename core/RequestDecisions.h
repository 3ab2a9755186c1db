#pragma once

#include "EmployeeInfo.h"
#include "LeaveRecords.h"
#include "Permission.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>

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
    RecordNotFound,       // an accepted correction: not exactly one record still holds the request's old times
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
    QTime newTimeOut;
    QString comments;
    QString status;
};

struct CorrectionList
{
    bool ok = false; // false: the requests or their applicants could not be read (requests is empty then)
    QList<CorrectionRequest> requests;
};

// The corrections with Status "Pending", in the order they were stored.
CorrectionList findPendingCorrections(QSqlDatabase db, CorrectionKind kind);

struct CorrectionDecision
{
    CorrectionRequest listed;
    QDate day; // the record is looked for on this day
    QTime newTimeIn;
    QTime newTimeOut;
    QString decision;
};

// The record a correction names is the one record of the user on that day that still holds the request's old times
// (and its project and task) and is marked "Pending". "Accepted" rewrites the request's times and that record's
// times, worked hours and minutes and mark; "Declined" and "Pending" write the word into the request and into that
// record's mark (no record is marked when there is not exactly one).
DecisionOutcome decideCorrection(QSqlDatabase db, const Actor& actor, CorrectionKind kind,
                                 const CorrectionDecision& decision);

} // namespace trevo
