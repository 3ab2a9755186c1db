// The administrator's decisions on leave, short-leave and correction requests: the request rows and the attendance
// days and project-time records they rewrite, through the data source.
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/RequestDecisions.h"
#include "core/Requests.h"
#include "tests/core/CoreFixture.h"

#include <QtTest>

using namespace trevo;

namespace {

// Tests the administrator's decisions on leave, short-leave and correction requests against a
// fresh database for each test. Each test first sends Ann's requests with the send functions. It
// reads them back through the find functions and decides them with decideLeave, decideShortLeave
// or decideCorrection. It then compares the returned outcome and selected rows as pipe-joined
// text. Tests that expect a refusal or a failure snapshot every row of the six touched tables
// beforehand and require the snapshot to be identical afterwards. The dates d1 to d5 are
// consecutive days, so moved ranges and "the 1st".."the 5th" in comments refer to them.
const QString kBoss = QStringLiteral("Big Boss");
const QString blank = QStringLiteral(" ");
const QDate d1(2026, 3, 1);
const QDate d2(2026, 3, 2);
const QDate d3(2026, 3, 3);
const QDate d4(2026, 3, 4);
const QDate d5(2026, 3, 5);
// The server's time of the decisions: every requested time lies before it.
const QDateTime kDecidedAt(d5, QTime(12, 0));

} // namespace

// Private inheritance from CoreFixture supplies f, data, reset() and openData(). QtTest runs
// init() before each private slot, so no test sees another's rows.
class RequestDecisionsTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    // Ids of the two users; init() reassigns them for every test. Bob's rows serve only to show
    // that decisions on Ann's requests leave other users alone.
    int ann = 0;
    int bob = 0;

    // Every row of the tables a decision may touch, to compare before and after.
    QList<QVariantList> everything()
    {
        // The six tables are read in a fixed order, each ordered by RecordId, so two snapshots
        // compare equal only if no row was added, removed or changed anywhere.
        QList<QVariantList> rows;
        for (const char* table : {"AppendLeave", "AppendShortLeave", "AppendCorrection", "AppendProjectCorrection",
                                  "Empattendance", "Tasks"})
            rows += f.rows(QStringLiteral("select * from %1 order by RecordId").arg(QLatin1String(table)));
        return rows;
    }

    // The marks of one attendance row: Comments|Leave|ShortLeave|ApprovedBy.
    QString marks(int recordId)
    {
        // Blank columns read back as a single space, so an untouched row gives " | | | ", as
        // asserted for Bob's row.
        return f.rowText(QStringLiteral("Empattendance"), QStringLiteral("Comments, Leave, ShortLeave, ApprovedBy"),
                         recordId);
    }
    // Every attendance row of Ann on a day, by RecordId.
    QList<int> annRows(const QDate& day)
    {
        // Ordering by RecordId makes first() the earliest row of the day, which tests rely on when
        // a day has several rows.
        QList<int> ids;
        for (const QVariantList& row :
             f.rows(QStringLiteral("select RecordId from Empattendance where Emp_Id = ? and Tapondate = ? "
                                   "order by RecordId"),
                    {ann, day}))
            ids << row.first().toInt();
        return ids;
    }

    // Picks the index-th open application of the kind as currently listed. qFatal aborts the whole
    // test run rather than failing one case, since nothing after this could work without the
    // application.
    LeaveRecord listed(RequestKind kind, int index = 0)
    {
        const std::optional<QList<LeaveRecord>> open = findOpenLeaveRecords(data->connection(), kind);
        if (!open || open->size() <= index)
            qFatal("no open application listed");
        return open->at(index);
    }
    // Returns the first pending correction of the kind. Tests that need the second one call
    // findPendingCorrections themselves.
    CorrectionRequest listed(CorrectionKind kind)
    {
        const std::optional<QList<CorrectionRequest>> open = findPendingCorrections(data->connection(), kind);
        if (!open || open->isEmpty())
            qFatal("no pending correction listed");
        return open->first();
    }

    // Decides with the dates given by the caller, so passing dates other than the application's
    // own moves the leave. The fourth field is left empty here; the short-leave calls fill it with
    // the typed duration.
    DecisionOutcome decide(const LeaveRecord& application, const QDate& first, const QDate& last,
                           const QString& decision)
    {
        return decideLeave(data->connection(), f.administrator(), {application, first, last, {}, decision, kBoss});
    }
    // Accepts exactly the day and new times the request asked for. The default server time
    // kDecidedAt lies after every time the tests request, so only timesAfterNowAreRefused meets an
    // AfterNow refusal.
    DecisionOutcome decide(const CorrectionRequest& request, CorrectionKind kind, const QString& decision,
                           const QDateTime& serverNow = kDecidedAt)
    {
        return decideCorrection(data->connection(), f.administrator(), kind,
                                {request, request.day, request.newTimeIn, request.newTimeOut, decision}, serverNow);
    }

    // Ann's correction of one record of Mar 1: an attendance row or a project-time record, each with siblings that
    // share one of its times. Returns the corrected record's RecordId.
    int requestCorrection(CorrectionKind kind, const QTime& newIn, const QTime& newOut)
    {
        // Attendance variant: the named row runs 9:00-17:00. One sibling shares its start
        // (9:00-12:00) and one shares its end (13:00-17:00), so a decision that matched by a
        // single time would touch a sibling.
        if (kind == CorrectionKind::Attendance) {
            const int named = f.addDay(ann, d1, QTime(9, 0), d1, QTime(17, 0));
            f.addDay(ann, d1, QTime(9, 0), d1, QTime(12, 0));
            f.addDay(ann, d1, QTime(13, 0), d1, QTime(17, 0));
            if (sendAttendanceCorrection(data->connection(), {ann, d1, named, QTime(9, 0), QTime(17, 0), newIn, newOut,
                                                    QStringLiteral("forgot")}) != CorrectionOutcome::Sent)
                qFatal("correction not sent");
            return named;
        }
        // Project variant: the named Design record runs 9:00-10:00 and is checked out. One sibling
        // shares only its start (Design 9:00-9:30). Another has both its times but belongs to task
        // Build.
        const int named = f.addRecord(ann, QStringLiteral("Atlas"), QStringLiteral("Design"), d1, QTime(9, 0),
                                      QTime(10, 0), QStringLiteral("Check Out"), 1, 0);
        f.addRecord(ann, QStringLiteral("Atlas"), QStringLiteral("Design"), d1, QTime(9, 0), QTime(9, 30));
        f.addRecord(ann, QStringLiteral("Atlas"), QStringLiteral("Build"), d1, QTime(9, 0), QTime(10, 0));
        // The old times sent are the record's current ones; they are what the decision later
        // expects to still find on the record.
        if (sendProjectCorrection(data->connection(), {ann,
                                             d1,
                                             named,
                                             QStringLiteral("Atlas"),
                                             QStringLiteral("Design"),
                                             QTime(9, 0),
                                             QTime(10, 0),
                                             newIn,
                                             newOut,
                                             {}}) != CorrectionOutcome::Sent)
            qFatal("correction not sent");
        return named;
    }
    // The last column is the correction marker: Comments on attendance rows, Corrections on
    // project records. A decision's word therefore ends the text.
    QString recordText(CorrectionKind kind, int recordId)
    {
        return kind == CorrectionKind::Attendance
                   ? f.rowText(QStringLiteral("Empattendance"),
                               QStringLiteral("Tapontime, SignOuttime, DailyHours, DailyMinutes, Comments"), recordId)
                   : f.rowText(QStringLiteral("Tasks"),
                               QStringLiteral("StartTime, EndTime, Hours, Minutes, Corrections"), recordId);
    }
    // Always RecordId 1, the first request sent in the test, which is the one decided in every
    // caller.
    QString requestText(CorrectionKind kind)
    {
        return f.rowText(kind == CorrectionKind::Attendance ? QStringLiteral("AppendCorrection")
                                                            : QStringLiteral("AppendProjectCorrection"),
                         QStringLiteral("TimeIn, TimeOut, Status"), 1);
    }

private slots:
    // Assertions compare stored dates as yyyy-mm-dd text; with a day-first default locale, any
    // date formatted through the locale would show up as a mismatch.
    void initTestCase()
    {
        // A workstation that writes the day first: the stored dates must not follow it.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void init()
    {
        // The users are added before openData(), so the data source opens on a database that
        // already holds them.
        reset();
        ann = f.addUser(QStringLiteral("ann"));
        bob = f.addUser(QStringLiteral("bob"));
        QVERIFY(openData());
    }

    // The same marking is expected for all three words, because each is written verbatim into
    // Status and into each day's Comments.
    void leaveDecisionMarksEveryDay_data()
    {
        QTest::addColumn<QString>("decision");
        QTest::newRow("approved") << "Approved";
        QTest::newRow("declined") << "Declined";
        QTest::newRow("discuss") << "Discuss";
    }
    // Three days: a signed-out day, two sign-ins, nothing (the request pre-enters a row). A second application
    // for the same days is a request of its own and stays as it was.
    void leaveDecisionMarksEveryDay()
    {
        // Ann's d1 is signed out and d2 has two sign-ins. d3 has nothing, so the leave request
        // itself adds the d3 row. Bob's d2 row lies inside the range but belongs to another user.
        QFETCH(QString, decision);
        f.addDay(ann, d1, QTime(9, 0), d1, QTime(17, 0));
        f.addDay(ann, d2, QTime(8, 0), d2, QTime(12, 0));
        f.addDay(ann, d2, QTime(13, 0), d2, QTime(16, 0));
        const int bobs = f.addDay(bob, d2, QTime(9, 0), d2, QTime(17, 0));
        // Two identical ranges give two applications; listed() takes index 0, the first, so
        // RecordId 1 is decided and RecordId 2 must stay Pending with a blank Markedby.
        QCOMPARE(sendLeave(data->connection(), {ann, d1, d3, QStringLiteral("Sick"), QStringLiteral("flu")}), WriteOutcome::Done);
        QCOMPARE(sendLeave(data->connection(), {ann, d1, d3, QStringLiteral("Sick"), QStringLiteral("again")}),
                 WriteOutcome::Done);

        QCOMPARE(decide(listed(RequestKind::Leave), d1, d3, decision), DecisionOutcome::Saved);

        const QString columns = QStringLiteral("Startdate, Enddate, Status, Markedby");
        QCOMPARE(f.rowText(QStringLiteral("AppendLeave"), columns, 1),
                 QStringLiteral("2026-03-01|2026-03-03|%1|Big Boss").arg(decision));
        QCOMPARE(f.rowText(QStringLiteral("AppendLeave"), columns, 2),
                 QStringLiteral("2026-03-01|2026-03-03|Pending| "));
        const QList<int> rows = annRows(d1) + annRows(d2) + annRows(d3);
        // Four rows: one on d1, two on d2, and the one the request entered on d3. Every one
        // carries the decision, the leave type Sick, no short-leave duration, and the
        // administrator.
        QCOMPARE(rows.size(), 4);
        for (int row : rows)
            QCOMPARE(marks(row), QStringLiteral("%1|Sick| |Big Boss").arg(decision));
        QCOMPARE(marks(bobs), QStringLiteral(" | | | "));
    }

    // Moved from the 1st-3rd to the 2nd-5th: the 1st is unmarked, the 2nd to the 5th marked.
    void movedLeaveMarksTheNewDaysAndUnmarksTheOld()
    {
        // The d4 row exists before the decision; d5 has none, so the decision must add it.
        f.addDay(ann, d1, QTime(9, 0), d1, QTime(17, 0));
        const int fourth = f.addDay(ann, d4, QTime(9, 0), d4, QTime(17, 0));
        QCOMPARE(sendLeave(data->connection(), {ann, d1, d3, QStringLiteral("Annual"), {}}), WriteOutcome::Done);

        // Deciding d2..d5 for an application of d1..d3 both moves and approves it in one call.
        QCOMPARE(decide(listed(RequestKind::Leave), d2, d5, kApproved), DecisionOutcome::Saved);

        QCOMPARE(f.rowText(QStringLiteral("AppendLeave"), QStringLiteral("Startdate, Enddate, Status"), 1),
                 QStringLiteral("2026-03-02|2026-03-05|Approved"));
        // d1 lies outside the new range, so its row returns to the all-blank marks of an untouched
        // row.
        QCOMPARE(marks(annRows(d1).first()), QStringLiteral(" | | | "));
        for (int row : annRows(d2) + annRows(d3) + QList<int>{fourth})
            QCOMPARE(marks(row), QStringLiteral("Approved|Annual| |Big Boss"));
        // A decided day without attendance gets the request's row, as the request would have entered it.
        QCOMPARE(annRows(d5).size(), 1);
        QCOMPARE(marks(annRows(d5).first()), QStringLiteral("Approved|Annual| |Big Boss"));
    }

    // The leave's marks go; a correction that waits on a row of its days keeps its state, and a short leave that
    // took a day over keeps its marks.
    void unmarkingSparesOtherRequests()
    {
        // Two rows on d1: one that a correction will wait on, and one with no other request.
        const int waiting = f.addDay(ann, d1, QTime(9, 0), d1, QTime(12, 0));
        const int plain = f.addDay(ann, d1, QTime(13, 0), d1, QTime(17, 0));
        QCOMPARE(sendLeave(data->connection(), {ann, d1, d2, QStringLiteral("Annual"), {}}), WriteOutcome::Done);
        QCOMPARE(sendAttendanceCorrection(
                     data->connection(), {ann, d1, waiting, QTime(9, 0), QTime(12, 0), QTime(8, 30), QTime(12, 0), {}}),
                 CorrectionOutcome::Sent);
        // The short leave on d2 takes over the row the leave request entered there, since d2 had
        // no attendance.
        QCOMPARE(sendShortLeave(data->connection(), {ann, d2, QStringLiteral(" 2 hrs"), QStringLiteral(" Sick "), {}}),
                 WriteOutcome::Done);

        // Moving the leave to d3 alone unmarks d1 and d2, which exercises unmarking against rows
        // that carry other requests.
        QCOMPARE(decide(listed(RequestKind::Leave), d3, d3, kApproved), DecisionOutcome::Saved);

        // The waiting row keeps the correction's Pending comment instead of being blanked with the
        // leave's marks.
        QCOMPARE(marks(waiting), QStringLiteral("Pending| | | "));
        QCOMPARE(marks(plain), QStringLiteral(" | | | "));
        QCOMPARE(marks(annRows(d2).first()), QStringLiteral("Pending| | 2 hrs| "));
        // The correction still finds its record.
        QCOMPARE(decide(listed(CorrectionKind::Attendance), CorrectionKind::Attendance, kAccepted),
                 DecisionOutcome::Saved);
        // The accepted times 8:30-12:00 give 3 hours 30 minutes, and the row's Comments becomes
        // Accepted.
        QCOMPARE(recordText(CorrectionKind::Attendance, waiting), QStringLiteral("08:30:00|12:00:00|3|30|Accepted"));
    }

    void pendingSetsTheStatusAlone_data()
    {
        QTest::addColumn<bool>("shortLeave");
        QTest::newRow("leave") << false;
        QTest::newRow("short leave") << true;
    }
    // Back to "Pending" from "Discuss": the days keep 'Discuss'. With moved dates nothing is written.
    void pendingSetsTheStatusAlone()
    {
        // Runs the same steps for a two-day leave and a one-day short leave; only the decide
        // function, the request table and the end date differ.
        QFETCH(bool, shortLeave);
        const RequestKind kind = shortLeave ? RequestKind::ShortLeave : RequestKind::Leave;
        if (shortLeave)
            QCOMPARE(sendShortLeave(data->connection(), {ann, d1, QStringLiteral(" 2 hrs"), QStringLiteral(" Sick "), {}}),
                     WriteOutcome::Done);
        else
            QCOMPARE(sendLeave(data->connection(), {ann, d1, d2, QStringLiteral("Casual"), {}}), WriteOutcome::Done);
        const LeaveRecord pending = listed(kind);
        // First decision: Discuss on the application's own dates, with a duration text of "2".
        const LeaveDecision discuss{pending, d1, shortLeave ? d1 : d2, QStringLiteral("2"), kDiscuss, kBoss};
        QCOMPARE(shortLeave ? decideShortLeave(data->connection(), f.administrator(), discuss)
                            : decideLeave(data->connection(), f.administrator(), discuss),
                 DecisionOutcome::Saved);
        // The state after Discuss is the reference that the refused move must leave untouched.
        const QList<QVariantList> discussed = everything();

        // Pending together with dates that differ from the application's is refused as
        // MovedWithoutDecision.
        LeaveDecision moved{listed(kind), d2, d3, QStringLiteral("2"), kPending, kBoss};
        QCOMPARE(shortLeave ? decideShortLeave(data->connection(), f.administrator(), moved)
                            : decideLeave(data->connection(), f.administrator(), moved),
                 DecisionOutcome::MovedWithoutDecision);
        QCOMPARE(everything(), discussed);

        // Pending on the original dates is saved, even though the duration text now reads "5".
        LeaveDecision back{listed(kind), d1, shortLeave ? d1 : d2, QStringLiteral("5"), kPending, kBoss};
        QCOMPARE(shortLeave ? decideShortLeave(data->connection(), f.administrator(), back)
                            : decideLeave(data->connection(), f.administrator(), back),
                 DecisionOutcome::Saved);
        const QString table = shortLeave ? QStringLiteral("AppendShortLeave") : QStringLiteral("AppendLeave");
        // Markedby still names the administrator after the return to Pending.
        QCOMPARE(f.rowText(table, QStringLiteral("Status, Markedby"), 1), QStringLiteral("Pending|Big Boss"));
        if (shortLeave)
            QCOMPARE(f.rowText(table, QStringLiteral("Duration"), 1), QStringLiteral(" 2 hrs"));
        // Reads a single value; d1's rows still carry Discuss from the first decision.
        QCOMPARE(f.scalar(QStringLiteral("select Comments from Empattendance where Tapondate = ?"), {d1}).toString(),
                 kDiscuss);
    }

    void shortLeaveHoursAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        // The expected whole hours; 0 stands for a refusal, because value_or(0) maps an empty
        // optional to 0.
        QTest::addColumn<int>("hours"); // 0: refused
        QTest::newRow("list item") << " 3 hrs" << 3;
        QTest::newRow("one hour") << " 1 hr" << 1;
        QTest::newRow("digit alone") << "3" << 3;
        QTest::newRow("no leading blank") << "6 hrs" << 6;
        // Blanks between digits make the text no number at all, even though " 1 0" contains one.
        QTest::newRow("blanks inside the number") << " 1 0" << 0;
        // Halves round to the even neighbour: 6.5 gives 6 and 1.5 gives 2, as the next rows show.
        QTest::newRow("6.5 rounds to the even 6") << "6.5" << 6;
        QTest::newRow("1.5 rounds to the even 2") << "1.5 hrs" << 2;
        QTest::newRow("2.5 rounds to the even 2") << "2.5" << 2;
        // 0.5 rounds to the even 0, which lies below the accepted range and is refused.
        QTest::newRow("0.5 rounds to 0") << "0.5" << 0;
        QTest::newRow("seven") << "7" << 0;
        // 6.6 rounds to 7, which lies above the accepted range; the rows here accept only 1 to 6
        // hours.
        QTest::newRow("6.6 rounds to 7") << "6.6" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("no number") << "three" << 0;
        QTest::newRow("negative") << "-3" << 0;
    }
    void shortLeaveHoursAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, hours);
        // shortLeaveHours is pure, so no database rows are needed here.
        QCOMPARE(shortLeaveHours(typed).value_or(0), hours);
    }

    // Moved from the 1st to the 2nd with "3" typed: the application and the 2nd's row take " 3 hrs"; the 1st keeps
    // the request's marks. A duration out of range writes nothing, whatever the decision.
    void shortLeaveDecision()
    {
        // Ann's d2 row already carries leave type Sick with a blank comment; the decision must
        // fill in the rest of the marks around it.
        const int second = f.addDay(ann, d2, QTime(9, 0), d2, QTime(17, 0), blank, QStringLiteral("Sick"));
        QCOMPARE(sendShortLeave(data->connection(), {ann, d1, QStringLiteral(" 2 hrs"), QStringLiteral(" Sick "), {}}),
                 WriteOutcome::Done);
        const QList<QVariantList> sent = everything();
        // Both a Pending and an Approved decision with "7 hrs" return BadDuration, so the duration
        // is checked before the decision word has any effect.
        for (const QString& decision : {kPending, kApproved})
            QCOMPARE(
                decideShortLeave(data->connection(), f.administrator(),
                                 {listed(RequestKind::ShortLeave), d1, d1, QStringLiteral("7 hrs"), decision, kBoss}),
                DecisionOutcome::BadDuration);
        QCOMPARE(everything(), sent);

        // A bare "3" is accepted and stored in the list's own form, " 3 hrs", on both the
        // application and the d2 row.
        QCOMPARE(decideShortLeave(data->connection(), f.administrator(),
                                  {listed(RequestKind::ShortLeave), d2, d2, QStringLiteral("3"), kApproved, kBoss}),
                 DecisionOutcome::Saved);
        // Currentdate follows the move to d2, and Markedby records the administrator.
        QCOMPARE(
            f.rowText(QStringLiteral("AppendShortLeave"), QStringLiteral("Currentdate, Duration, Status, Markedby"), 1),
            QStringLiteral("2026-03-02| 3 hrs|Approved|Big Boss"));
        QCOMPARE(marks(second), QStringLiteral("Approved|Sick| 3 hrs|Big Boss"));
        // After the move, d1 holds no attendance row of Ann.
        QVERIFY(annRows(d1).isEmpty()); // the day moved off keeps nothing of the request
    }

    void acceptedCorrectionRewritesTheOneRecord_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QTime>("newIn");
        QTest::addColumn<QTime>("newOut");
        QTest::addColumn<QString>("record");
        // The kind travels through the test data as an int and is cast back inside the test.
        const int attendance = int(CorrectionKind::Attendance);
        const int project = int(CorrectionKind::ProjectTime);
        // 9:00 to 17:30 is 8 hours 30 minutes.
        QTest::newRow("attendance, later end")
            << attendance << QTime(9, 0) << QTime(17, 30) << "09:00:00|17:30:00|8|30|Accepted";
        // 9:00 to 9:40:30 stores the seconds in the end time, but counts only whole minutes: 0
        // hours 40.
        QTest::newRow("attendance, seconds dropped")
            << attendance << QTime(9, 0) << QTime(9, 40, 30) << "09:00:00|09:40:30|0|40|Accepted";
        // Equal start and end are accepted and give 0 hours 0 minutes.
        QTest::newRow("attendance, no time")
            << attendance << QTime(9, 0) << QTime(9, 0) << "09:00:00|09:00:00|0|0|Accepted";
        // 8:45 to 10:00 changes both times of the project record and gives 1 hour 15 minutes.
        QTest::newRow("project, both times")
            << project << QTime(8, 45) << QTime(10, 0) << "08:45:00|10:00:00|1|15|Accepted";
    }
    // The siblings that share one old time with the record, or both with another task, stay as they were.
    void acceptedCorrectionRewritesTheOneRecord()
    {
        QFETCH(int, kind);
        QFETCH(QTime, newIn);
        QFETCH(QTime, newOut);
        QFETCH(QString, record);
        const CorrectionKind k = CorrectionKind(kind);
        // Each kind sets up its own siblings, shaped so that matching by times alone would hit
        // them.
        const int named = requestCorrection(k, newIn, newOut);
        const QString table =
            k == CorrectionKind::Attendance ? QStringLiteral("Empattendance") : QStringLiteral("Tasks");
        // Snapshot of every row except the named one, to prove afterwards that only the named one
        // was rewritten.
        const QList<QVariantList> siblings =
            f.rows(QStringLiteral("select * from %1 where RecordId <> ? order by RecordId").arg(table), {named});

        const CorrectionRequest request = listed(k);
        // The listed request carries the new start as sent, so the decision below accepts the
        // asked times.
        QCOMPARE(request.newTimeIn, newIn);
        QCOMPARE(decide(request, k, kAccepted), DecisionOutcome::Saved);

        QCOMPARE(recordText(k, named), record);
        // The request row keeps the accepted new times, written in ISO form with seconds.
        QCOMPARE(requestText(k),
                 QStringLiteral("%1|%2|Accepted").arg(newIn.toString(Qt::ISODate), newOut.toString(Qt::ISODate)));
        QCOMPARE(f.rows(QStringLiteral("select * from %1 where RecordId <> ? order by RecordId").arg(table), {named}),
                 siblings);
    }

    void declinedOrPendingMarksTheRecord_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("decision");
        QTest::newRow("attendance declined") << int(CorrectionKind::Attendance) << "Declined";
        QTest::newRow("attendance pending") << int(CorrectionKind::Attendance) << "Pending";
        QTest::newRow("project declined") << int(CorrectionKind::ProjectTime) << "Declined";
    }
    void declinedOrPendingMarksTheRecord()
    {
        QFETCH(int, kind);
        QFETCH(QString, decision);
        const CorrectionKind k = CorrectionKind(kind);
        // The new times 8:00-18:00 are asked for but never applied by a Declined or Pending
        // decision.
        const int named = requestCorrection(k, QTime(8, 0), QTime(18, 0));
        QCOMPARE(decide(listed(k), k, decision), DecisionOutcome::Saved);
        // The request row keeps its old times and takes the decision as its Status: the end is
        // 17:00 for the attendance row and 10:00 for the project record.
        QCOMPARE(requestText(k),
                 QStringLiteral("09:00:00|%1:00:00|%2")
                     .arg(k == CorrectionKind::Attendance ? QStringLiteral("17") : QStringLiteral("10"), decision));
        // The record's marker column takes the decision word while its times stay as they were.
        QVERIFY(recordText(k, named).endsWith(QLatin1Char('|') + decision));
        QVERIFY(recordText(k, named).startsWith(k == CorrectionKind::Attendance ? "09:00:00|17:00:00|"
                                                                                : "09:00:00|10:00:00|"));
    }

    void notAcceptedUnlessTheOneRecordIsFound_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("change");
        const int attendance = int(CorrectionKind::Attendance);
        const int project = int(CorrectionKind::ProjectTime);
        // RecordId 1 is the named record, because requestCorrection adds it first after reset().
        // Each change leaves the key valid but alters a value the request was sent about.
        QTest::newRow("attendance times edited")
            << attendance << "update Empattendance set SignOuttime = '17:05:00' where RecordId = 1";
        // Same times, but the row now belongs to another day than the request names.
        QTest::newRow("attendance row moved to another day")
            << attendance << "update Empattendance set Tapondate = '2026-03-02' where RecordId = 1";
        // A one-minute change of the project record's start is enough to refuse acceptance.
        QTest::newRow("project times edited")
            << project << "update Tasks set StartTime = '09:01:00' where RecordId = 1";
    }
    // The record the request names by its key no longer holds what the request was about: nothing is accepted, the
    // request stays pending with its old times, every record as it was.
    void notAcceptedUnlessTheOneRecordIsFound()
    {
        QFETCH(int, kind);
        QFETCH(QString, change);
        const CorrectionKind k = CorrectionKind(kind);
        // The change is applied after sending, so the request still holds the old values.
        requestCorrection(k, QTime(9, 0), QTime(18, 0));
        const CorrectionRequest request = listed(k);
        QVERIFY(f.exec(change));
        // The snapshot is taken after the edit, so it already contains the edited record.
        const QList<QVariantList> before = everything();
        QCOMPARE(decide(request, k, kAccepted), DecisionOutcome::RecordNotFound);
        QCOMPARE(everything(), before);
    }

    void newEndBeforeNewStartIsRefused()
    {
        // Sent with valid times; the refusal below comes from the administrator's own new times.
        requestCorrection(CorrectionKind::Attendance, QTime(9, 0), QTime(17, 0));
        const QList<QVariantList> before = everything();
        const CorrectionRequest request = listed(CorrectionKind::Attendance);
        // The new end lies one second before the new start; that alone is refused.
        QCOMPARE(decideCorrection(data->connection(), f.administrator(), CorrectionKind::Attendance,
                                  {request, d1, QTime(17, 0), QTime(16, 59, 59), kAccepted}, kDecidedAt),
                 DecisionOutcome::EndsBeforeStart);
        QCOMPARE(everything(), before);
    }

    // Other requests' marks on the row never hide it: a short leave decided on its day, or a second correction of
    // the same row, and the decision still finds the record by the key the request holds. The short leave keeps its
    // word on the row; each correction's state is its request's.
    void otherMarksDoNotHideTheRecord()
    {
        // The first correction asks to move the start from 9:00 to 8:30.
        const int named = requestCorrection(CorrectionKind::Attendance, QTime(8, 30), QTime(17, 0));
        QCOMPARE(sendShortLeave(data->connection(), {ann, d1, QStringLiteral(" 1 hr"), QStringLiteral(" Sick "), {}}),
                 WriteOutcome::Done);
        // The second correction asks about the same row with its 9:00 start and a new end of
        // 18:00.
        QCOMPARE(sendAttendanceCorrection(data->connection(), {ann, d1, named, QTime(9, 0), QTime(17, 0), QTime(9, 0),
                                                     QTime(18, 0), QStringLiteral("stayed late")}),
                 CorrectionOutcome::Sent);
        // The approved short leave writes Approved and " 1 hr" onto the named row, on top of the
        // pending corrections.
        QCOMPARE(decideShortLeave(data->connection(), f.administrator(),
                                  {listed(RequestKind::ShortLeave), d1, d1, QStringLiteral(" 1 hr"), kApproved, kBoss}),
                 DecisionOutcome::Saved);
        QCOMPARE(marks(named), QStringLiteral("Approved| | 1 hr|Big Boss"));

        const std::optional<QList<CorrectionRequest>> pending =
            findPendingCorrections(data->connection(), CorrectionKind::Attendance);
        // Both corrections stay listed and in the order sent: the 8:30 one first, then the 18:00
        // one.
        QCOMPARE(pending.value().size(), 2);
        QCOMPARE(decide(pending.value().at(0), CorrectionKind::Attendance, kAccepted), DecisionOutcome::Saved);
        // The times change to 8:30-17:00, which is 8 hours 30 minutes. Comments keeps the short
        // leave's Approved, because the accepted correction writes nothing over it.
        QCOMPARE(recordText(CorrectionKind::Attendance, named), QStringLiteral("08:30:00|17:00:00|8|30|Approved"));
        // The second was asked about 9:00 AM, which the row no longer holds: it can only be declined.
        QCOMPARE(decide(pending.value().at(1), CorrectionKind::Attendance, kAccepted), DecisionOutcome::RecordNotFound);
        // A decline needs no matching record: it is saved and leaves the row as the first decision
        // left it.
        QCOMPARE(decide(pending.value().at(1), CorrectionKind::Attendance, kDeclined), DecisionOutcome::Saved);
        QCOMPARE(recordText(CorrectionKind::Attendance, named), QStringLiteral("08:30:00|17:00:00|8|30|Approved"));
        // The second request keeps its old times with Declined; RecordId 2 is the second
        // correction sent.
        QCOMPARE(f.rowText(QStringLiteral("AppendCorrection"), QStringLiteral("TimeIn, TimeOut, Status"), 2),
                 QStringLiteral("09:00:00|17:00:00|Declined"));
        // The siblings of the day keep their own marks.
        QCOMPARE(marks(annRows(d1).at(1)), QStringLiteral("Approved| | 1 hr|Big Boss"));
    }

    // A day not signed out yet, or a record still running, has no end: its correction asks for and sets the start
    // only, and the record stays open with no hours. Once it has an end, a start-only correction keeps that end.
    void recordWithNoEndTakesItsNewStartOnly_data()
    {
        // The columns are the kind, whether the record gets an end before the decision, and the
        // expected record text followed by one extra column.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("closedSince"); // signed or clocked out at 5:30 PM before the decision
        QTest::addColumn<QString>("record");
        const int attendance = int(CorrectionKind::Attendance);
        const int project = int(CorrectionKind::ProjectTime);
        // The extra column is SignOutdate for attendance and Status for project records. It shows
        // that an open record stays open after the decision and that a closed one keeps its end.
        QTest::newRow("open day") << attendance << false << "08:45:00|08:45:00|0|0|Accepted|9999-12-12";
        QTest::newRow("day signed out since") << attendance << true << "08:45:00|17:30:00|8|45|Accepted|2026-03-01";
        QTest::newRow("running record") << project << false << "08:45:00|08:45:00|0|0|Accepted|Check In";
        QTest::newRow("record clocked out since") << project << true << "08:45:00|17:30:00|8|45|Accepted|Check Out";
    }
    void recordWithNoEndTakesItsNewStartOnly()
    {
        QFETCH(int, kind);
        QFETCH(bool, closedSince);
        QFETCH(QString, record);
        const CorrectionKind k = CorrectionKind(kind);
        const bool attendance = k == CorrectionKind::Attendance;
        // Start and end are both 9:10 here. The attendance row takes kOpenDay as its sign-out date
        // and the project record takes the Check In status, so neither has an end yet.
        const int named = attendance ? f.addDay(ann, d1, QTime(9, 10), kOpenDay, QTime(9, 10))
                                     : f.addRecord(ann, QStringLiteral("Atlas"), QStringLiteral("Design"), d1,
                                                   QTime(9, 10), QTime(9, 10), QStringLiteral("Check In"));
        // Always asks to move the start from 9:10 to 8:45; only the new end varies between calls.
        const auto send = [&](const QTime& newEnd) {
            return attendance ? sendAttendanceCorrection(data->connection(), {ann, d1, named, QTime(9, 10), QTime(9, 10),
                                                                    QTime(8, 45), newEnd, QStringLiteral("late")})
                              : sendProjectCorrection(data->connection(), {ann, d1, named, QStringLiteral("Atlas"),
                                                                 QStringLiteral("Design"), QTime(9, 10), QTime(9, 10),
                                                                 QTime(8, 45), newEnd, QStringLiteral("late")});
        };
        // An end is refused while there is none to correct; nothing is stored.
        const QList<QVariantList> before = everything();
        QCOMPARE(send(QTime(17, 0)), CorrectionOutcome::StartOnly);
        QCOMPARE(everything(), before);
        // An invalid QTime means no new end, and the request is sent.
        QCOMPARE(send(QTime()), CorrectionOutcome::Sent);
        CorrectionRequest request = listed(k);
        QVERIFY(request.recordOpen);
        QVERIFY(!request.newTimeOut.isValid());
        if (closedSince) {
            // Closes the record at 17:30 after the request was sent. The stored 8 hours 20 minutes
            // deliberately disagree with the times, so the decision must recompute them.
            QVERIFY(attendance ? f.exec(QStringLiteral("update Empattendance set SignOutdate = ?, SignOuttime = ?, "
                                                       "DailyHours = 8, DailyMinutes = 20 where RecordId = ?"),
                                        {d1, QTime(17, 30), named})
                               : f.exec(QStringLiteral("update Tasks set EndTime = ?, Status = 'Check Out', Hours = 8, "
                                                       "Minutes = 20 where RecordId = ?"),
                                        {QTime(17, 30), named}));
            // A fresh listing reports the record as closed, while the request copy kept from
            // before still says open.
            QVERIFY(!listed(k).recordOpen);
        } else {
            // The administrator cannot give it an end either.
            request.newTimeOut = QTime(17, 0);
            // The administrator adding an end to an open record is refused as StartOnly, with
            // nothing written.
            QCOMPARE(decide(request, k, kAccepted), DecisionOutcome::StartOnly);
            // The only new row since the snapshot is the correction request sent above.
            QCOMPARE(everything().size(), before.size() + 1);
            request.newTimeOut = QTime();
        }
        // Closed since: 8:45 to 17:30 is recomputed to 8 hours 45 minutes. Still open: start and
        // end both become 8:45 with no hours.
        QCOMPARE(decide(request, k, kAccepted), DecisionOutcome::Saved);
        const QString last = attendance ? QStringLiteral("SignOutdate") : QStringLiteral("Status");
        QCOMPARE(recordText(k, named) + QLatin1Char('|') +
                     f.rowText(attendance ? QStringLiteral("Empattendance") : QStringLiteral("Tasks"), last, named),
                 record);
        // The request row's times are the first two fields of the expected record text, followed
        // by Accepted.
        QCOMPARE(requestText(k), record.section(QLatin1Char('|'), 0, 1) + QStringLiteral("|Accepted"));
    }

    // No accepted time may lie after the server's time, on the record's own day; nothing is written.
    void timesAfterNowAreRefused_data()
    {
        QTest::addColumn<QTime>("newIn");
        QTest::addColumn<QTime>("newOut");
        QTest::addColumn<QDateTime>("serverNow");
        QTest::addColumn<int>("outcome");
        // The server time is noon on the record's own day d1.
        const QDateTime noon(d1, QTime(12, 0));
        QTest::newRow("new end after now") << QTime(9, 0) << QTime(17, 30) << noon << int(DecisionOutcome::AfterNow);
        // One second past noon is already after now.
        QTest::newRow("new start after now")
            << QTime(12, 0, 1) << QTime(13, 0) << noon << int(DecisionOutcome::AfterNow);
        QTest::newRow("both before now") << QTime(9, 0) << QTime(11, 59) << noon << int(DecisionOutcome::Saved);
        // An invalid QDateTime stands for a server time that could not be read, and is refused as
        // NoServerTime.
        QTest::newRow("no server time") << QTime(9, 0) << QTime(11, 0) << QDateTime()
                                        << int(DecisionOutcome::NoServerTime);
    }
    void timesAfterNowAreRefused()
    {
        QFETCH(QTime, newIn);
        QFETCH(QTime, newOut);
        QFETCH(QDateTime, serverNow);
        QFETCH(int, outcome);
        // The row runs 9:10-11:00, which lies before noon, so only the requested times can fall
        // after now.
        const int named = f.addDay(ann, d1, QTime(9, 10), d1, QTime(11, 0));
        QCOMPARE(sendAttendanceCorrection(data->connection(), {ann, d1, named, QTime(9, 10), QTime(11, 0), newIn, newOut, {}}),
                 CorrectionOutcome::Sent);
        const QList<QVariantList> before = everything();
        QCOMPARE(int(decide(listed(CorrectionKind::Attendance), CorrectionKind::Attendance, kAccepted, serverNow)),
                 outcome);
        // On Saved the rows change as usual; every refusal must leave the snapshot intact.
        if (outcome != int(DecisionOutcome::Saved))
            QCOMPARE(everything(), before);
    }

    // Another administrator decided first: the listed request no longer holds what was shown.
    void requestDecidedElsewhereIsNotOverwritten()
    {
        QCOMPARE(sendLeave(data->connection(), {ann, d1, d2, QStringLiteral("Casual"), {}}), WriteOutcome::Done);
        requestCorrection(CorrectionKind::ProjectTime, QTime(9, 0), QTime(11, 0));
        // These copies are taken before any decision and stand for what another administrator's
        // screen still shows.
        const LeaveRecord leave = listed(RequestKind::Leave);
        const CorrectionRequest correction = listed(CorrectionKind::ProjectTime);
        // The first decisions change the Status of both requests, so the copies no longer match
        // the stored rows.
        QCOMPARE(decide(leave, d1, d2, kDeclined), DecisionOutcome::Saved);
        QCOMPARE(decide(correction, CorrectionKind::ProjectTime, kAccepted), DecisionOutcome::Saved);
        const QList<QVariantList> decided = everything();

        // Deciding again from the old copies, with a different word, returns ChangedElsewhere and
        // overwrites nothing.
        QCOMPARE(decide(leave, d1, d2, kApproved), DecisionOutcome::ChangedElsewhere);
        QCOMPARE(decide(correction, CorrectionKind::ProjectTime, kDeclined), DecisionOutcome::ChangedElsewhere);
        QCOMPARE(everything(), decided);
    }

    void failingStatementLeavesEverything_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<int>("which"); // 0 leave, 1 short leave, 2 attendance correction, 3 project correction
        // Fires only when a day is being marked Approved, which happens during the leave decision,
        // so statements earlier in the same decision must be rolled back too.
        QTest::newRow("leave, a day's marks") << "before update on Empattendance when new.Comments = 'Approved'" << 0;
        QTest::newRow("leave, the application") << "before update on AppendLeave" << 0;
        // Any update of an attendance row aborts the short-leave decision.
        QTest::newRow("short leave, the day's marks") << "before update on Empattendance" << 1;
        QTest::newRow("attendance correction, the record") << "before update on Empattendance" << 2;
        QTest::newRow("project correction, the record") << "before update on Tasks" << 3;
        QTest::newRow("project correction, the request") << "before update on AppendProjectCorrection" << 3;
        // An empty trigger text means the connection is closed instead.
        QTest::newRow("no transaction could begin") << "" << 2;
    }
    void failingStatementLeavesEverything()
    {
        QFETCH(QString, trigger);
        QFETCH(int, which);
        // All three kinds of request exist in every row, so every snapshot covers the requests
        // that were not decided as well.
        QCOMPARE(sendLeave(data->connection(), {ann, d1, d2, QStringLiteral("Annual"), {}}), WriteOutcome::Done);
        QCOMPARE(sendShortLeave(data->connection(), {ann, d1, QStringLiteral(" 1 hr"), QStringLiteral(" Sick "), {}}),
                 WriteOutcome::Done);
        const CorrectionKind k = which == 3 ? CorrectionKind::ProjectTime : CorrectionKind::Attendance;
        requestCorrection(k, QTime(8, 0), QTime(17, 0));
        const LeaveRecord leave = listed(RequestKind::Leave);
        const LeaveRecord shortLeave = listed(RequestKind::ShortLeave);
        const CorrectionRequest correction = listed(k);
        const QList<QVariantList> before = everything();
        // With the connection closed, the decision cannot begin its transaction.
        if (trigger.isEmpty())
            data->connection().close();
        else
            QVERIFY(f.exec(
                QStringLiteral("create trigger refuse %1 begin select raise(abort, 'refused'); end").arg(trigger)));

        const DecisionOutcome outcome =
            which == 0   ? decide(leave, d1, d2, kApproved)
            : which == 1 ? decideShortLeave(data->connection(), f.administrator(),
                                            {shortLeave, d1, d1, QStringLiteral(" 1 hr"), kApproved, kBoss})
                         : decide(correction, k, kAccepted);
        // Every failure is reported as Failed, whatever step failed.
        QCOMPARE(outcome, DecisionOutcome::Failed);
        QCOMPARE(everything(), before);
        if (trigger.isEmpty())
            return;
        // The transaction was ended: the connection writes again.
        QVERIFY(f.exec(QStringLiteral("drop trigger refuse")));
        // Reuses the leave copy taken before the failure; it still matches because the failed
        // decision wrote nothing.
        QCOMPARE(decide(leave, d1, d2, kDiscuss), DecisionOutcome::Saved);
    }
};

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(RequestDecisionsTest)
#include "request_decisions_test.moc"
