// Leave, short-leave and correction requests: the rows they store and the marks they leave, through the data source.
#include "core/AttendanceDay.h"
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/Requests.h"
#include "tests/core/CoreFixture.h"

#include <QtTest>

using namespace trevo;

// Registering LeaveCheck and ShortLeaveCheck as metatypes lets QTest::addColumn and QFETCH carry
// them as data columns. Without this, the _data tables of the two check tests cannot hold the
// expected outcome.
Q_DECLARE_METATYPE(trevo::LeaveCheck)
Q_DECLARE_METATYPE(trevo::ShortLeaveCheck)

class RequestsTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    // Emp_Id of the user "ann". It is set afresh by init() before every test function, and every
    // request under test is made for this user.
    int ann = 0;
    // Emp_Id of a second user. Rows belonging to this user must stay untouched by ann's requests,
    // as the last check of leaveMarksEveryDayOfItsRange shows.
    int bob = 0;
    // The single space that unmarked text columns hold in these tests (ShortLeave, Leave,
    // ApprovedBy, Markedby, Corrections). Comparisons use it rather than an empty string.
    const QString blank = QStringLiteral(" ");

    // Tapondate, Tapontime, SignOutdate, SignOuttime, ShortLeave, Leave, Comments, ApprovedBy, DailyHours
    QList<QVariantList> daysOf(int empId, const QDate& day)
    {
        // Rows come back in RecordId order, so index 0 is the earliest inserted row of the day.
        // Positions follow the column list above: at(5) is Leave, and mid(4, 4) runs from
        // ShortLeave to ApprovedBy.
        return f.rows(QStringLiteral("select Tapondate, Tapontime, SignOutdate, SignOuttime, ShortLeave, Leave, "
                                     "Comments, ApprovedBy, DailyHours from Empattendance "
                                     "where Emp_Id = ? and Tapondate = ? order by RecordId"),
                      {empId, day});
    }
    // The argument is pasted right after "from", so callers may append a where clause, as ann's
    // row count in leaveMarksEveryDayOfItsRange does.
    int count(const QString& table) { return f.scalar(QStringLiteral("select count(*) from ") + table).toInt(); }

    // Builds an attendance correction for ann from a listed row, carrying the row's RecordId and
    // old times with an empty comment. A row changed since it was listed then no longer matches
    // and yields NoRecord, as correctionOfAChangedRecordIsNotSent shows.
    CorrectionOutcome correct(const AttendanceRow& row, const QDate& day, const QTime& newIn, const QTime& newOut)
    {
        return sendAttendanceCorrection(data->connection(),
                                        {ann, day, row.recordId, row.taponTime, row.signOutTime, newIn, newOut, {}});
    }
    // Project-record counterpart of the overload above: project, task, old start and old end come
    // from the listed TaskRecord. The comment is left empty, which is why the stored Comments
    // column reads an empty string in the project correction check.
    CorrectionOutcome correct(const TaskRecord& record, const QDate& day, const QTime& newStart, const QTime& newEnd)
    {
        return sendProjectCorrection(data->connection(), {ann,
                                                day,
                                                record.recordId,
                                                record.project,
                                                record.task,
                                                record.startTime,
                                                record.endTime,
                                                newStart,
                                                newEnd,
                                                {}});
    }

private slots:
    // Runs once, before all test functions, so the German default locale stays set for every test
    // below, including the ISO date checks.
    void initTestCase()
    {
        // A workstation that writes the day first: the stored dates must not follow it.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // QtTest calls init() before each test function. Every test therefore begins from reset(),
    // with two new users and an opened data source.
    void init()
    {
        reset();
        ann = f.addUser(QStringLiteral("ann"));
        bob = f.addUser(QStringLiteral("bob"));
        QVERIFY(openData());
    }

    // A leave request's checks, in their order, on the pickers' full values against the server's moment.
    void leaveChecks_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<LeaveCheck>("check");
        // The fixed moment given to checkLeave as the server's time. Every row's limits are
        // measured from it: the start may lie up to 7 days before it and the end up to 90 days
        // after.
        const QDateTime now(QDate(2026, 12, 10), QTime(10, 0));
        const QString sick = QStringLiteral("Sick");
        QTest::newRow("today") << now << now << sick << LeaveCheck::Passed;
        QTest::newRow("start 7 days back") << now.addDays(-7) << now << sick << LeaveCheck::Passed;
        // One second beyond the limit already fails, so the limit holds to the second.
        // now.addDays(-7) passes, while now.addDays(-7).addSecs(-1) gives StartTooEarly; the end
        // limit at 90 days behaves the same way.
        QTest::newRow("start a second before") << now.addDays(-7).addSecs(-1) << now << sick
                                               << LeaveCheck::StartTooEarly;
        QTest::newRow("end 90 days on") << now << now.addDays(90) << sick << LeaveCheck::Passed;
        QTest::newRow("end a second after") << now << now.addDays(90).addSecs(1) << sick << LeaveCheck::EndTooLate;
        QTest::newRow("no reason") << now << now.addDays(1) << QString() << LeaveCheck::NoReason;
        QTest::newRow("end before start") << now.addDays(2) << now.addDays(1) << sick << LeaveCheck::EndBeforeStart;
        // These two rows fix the order of the checks. A start 8 days back with no reason reports
        // StartTooEarly, so the start limit comes before the reason. An end before the start with
        // no reason reports NoReason, so the reason comes before the date order.
        QTest::newRow("too early before no reason") << now.addDays(-8) << now << QString() << LeaveCheck::StartTooEarly;
        QTest::newRow("no reason before the order") << now.addDays(2) << now << QString() << LeaveCheck::NoReason;
    }
    void leaveChecks()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QString, reason);
        QFETCH(LeaveCheck, check);
        // The same moment as now in the data function is passed here; the rows' dates only mean
        // something relative to it.
        QCOMPARE(checkLeave(start, end, reason, QDateTime(QDate(2026, 12, 10), QTime(10, 0))), check);
    }

    void shortLeaveChecks_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<ShortLeaveCheck>("check");
        // The duration text carries a leading space, the same form that appears stored in
        // ShortLeave in the tests below.
        QTest::newRow("both") << " 2 hrs" << "Dentist" << ShortLeaveCheck::Passed;
        QTest::newRow("no duration") << "" << "Dentist" << ShortLeaveCheck::NoDuration;
        QTest::newRow("no reason") << " 2 hrs" << "" << ShortLeaveCheck::NoReason;
        // With both fields empty, the duration is the one reported, so checkShortLeave looks at
        // the duration before the reason.
        QTest::newRow("neither: the duration first") << "" << "" << ShortLeaveCheck::NoDuration;
    }
    void shortLeaveChecks()
    {
        QFETCH(QString, duration);
        QFETCH(QString, reason);
        QFETCH(ShortLeaveCheck, check);
        QCOMPARE(checkShortLeave(duration, reason), check);
    }

    void leaveMarksEveryDayOfItsRange_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("storedStart");
        // Each range spans three days across a calendar boundary, so stepping from day to day must
        // roll over correctly. storedStart is the ISO text the start must be written as, whatever
        // the German default locale would print.
        QTest::newRow("month end") << QDate(2026, 1, 30) << QDate(2026, 2, 1) << "2026-01-30";
        QTest::newRow("year end") << QDate(2026, 12, 31) << QDate(2027, 1, 2) << "2026-12-31";
        QTest::newRow("leap day") << QDate(2028, 2, 28) << QDate(2028, 3, 1) << "2028-02-28";
    }
    // Three days: the first has a closed day, the second two sign-ins, the third nothing yet.
    void leaveMarksEveryDayOfItsRange()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, storedStart);
        // The day after start: for the leap-day row this is 2028-02-29. start, middle and end are
        // thus three consecutive days.
        const QDate middle = start.addDays(1);
        // The first day already has a closed row with Comments "Accepted" and ApprovedBy "Boss
        // Man". The leave replaces Comments with "Pending" but keeps the approver.
        f.addDay(ann, start, QTime(9, 0), start, QTime(17, 0), blank, blank, QStringLiteral("Accepted"),
                 QStringLiteral("Boss Man"));
        f.addDay(ann, middle, QTime(8, 0), middle, QTime(12, 0));
        // The second sign-in of the middle day already carries a short leave of " 2 hrs". Both
        // middle rows are later expected with ShortLeave blank, so a leave mark clears an earlier
        // short-leave mark.
        f.addDay(ann, middle, QTime(13, 0), middle, QTime(16, 0), QStringLiteral(" 2 hrs"));
        // bob also has a row on the last day; that row must not receive ann's mark.
        f.addDay(bob, end, QTime(9, 0), end, QTime(17, 0));

        // The comment is passed as an empty string, and the application row stores it that way
        // rather than as the blank space.
        QCOMPARE(sendLeave(data->connection(), {ann, start, end, QStringLiteral("Exam & study"), QStringLiteral("")}),
                 WriteOutcome::Done);

        const auto application = f.rows(QStringLiteral("select Emp_Id, Startdate, Enddate, Reason, Comments, Status, "
                                                       "Markedby from AppendLeave"));
        // One AppendLeave row per request, however many days it covers. Its Status starts as
        // "Pending" and its Markedby as blank.
        QCOMPARE(application.size(), 1);
        QCOMPARE(application.first(),
                 (QVariantList{ann, storedStart, end.toString(Qt::ISODate), QStringLiteral("Exam & study"),
                               QStringLiteral(""), QStringLiteral("Pending"), blank}));

        const auto first = daysOf(ann, start);
        QCOMPARE(first.size(), 1);
        QCOMPARE(first.first().at(1).toTime(), QTime(9, 0)); // times, SignOutdate and ApprovedBy stay
        QCOMPARE(first.first().at(2).toDate(), start);
        QCOMPARE(first.first().mid(4, 4), (QVariantList{blank, QStringLiteral("Exam & study"),
                                                        QStringLiteral("Pending"), QStringLiteral("Boss Man")}));
        const auto second = daysOf(ann, middle);
        // Both sign-ins of the middle day receive the mark, not only the first.
        QCOMPARE(second.size(), 2);
        for (const QVariantList& row : second)
            QCOMPARE(row.mid(4, 3), (QVariantList{blank, QStringLiteral("Exam & study"), QStringLiteral("Pending")}));
        const auto third = daysOf(ann, end);
        QCOMPARE(third.size(), 1); // the pre-entered row
        // A day without any row gets a new one. Tapondate holds the day in ISO form and both times
        // read as midnight. SignOutdate holds '9999-10-10', the stored form of kRequestDay, and
        // DailyHours is 0.
        QCOMPARE(third.first(), (QVariantList{end.toString(Qt::ISODate), QStringLiteral("00:00:00"),
                                              QStringLiteral("9999-10-10"), QStringLiteral("00:00:00"), blank,
                                              QStringLiteral("Exam & study"), QStringLiteral("Pending"), blank, 0}));
        // Four rows for ann: one on the first day, two on the middle day and the one created on
        // the last day. Existing rows were marked, not duplicated.
        QCOMPARE(count(QStringLiteral("Empattendance where Emp_Id = ") + QString::number(ann)), 4);
        // bob's row on the same last day keeps Leave blank.
        QCOMPARE(daysOf(bob, end).first().at(5).toString(), blank);
    }

    // A later request of the other kind replaces the earlier mark; the day keeps its one row.
    void shortLeaveOnARequestedDay()
    {
        const QDate day(2026, 3, 12);
        // ann has no row on this day, so the one-day leave creates its pre-entered row.
        QCOMPARE(sendLeave(data->connection(), {ann, day, day, QStringLiteral("Sick"), QStringLiteral("flu")}),
                 WriteOutcome::Done);
        // The short leave on the same day marks that existing row rather than adding a second one.
        QCOMPARE(sendShortLeave(data->connection(), {ann, day, QStringLiteral(" 3 hrs"), QStringLiteral(" Urgent work"),
                                           QStringLiteral("bank")}),
                 WriteOutcome::Done);
        const auto rows = daysOf(ann, day);
        QCOMPARE(rows.size(), 1);
        // The row is still a request row: SignOutdate keeps reading as kRequestDay.
        QCOMPARE(rows.first().at(2).toDate(), kRequestDay);
        // The later short leave writes its hours into ShortLeave and clears the Leave text set by
        // the leave request, while Comments stays "Pending".
        QCOMPARE(rows.first().mid(4, 3), (QVariantList{QStringLiteral(" 3 hrs"), blank, QStringLiteral("Pending")}));
        // The short-leave application stores Currentdate as ISO text. Unlike AppendLeave, whose
        // Markedby starts blank, it holds "Pending" in both Status and Markedby.
        QCOMPARE(f.rows(QStringLiteral("select Emp_Id, Currentdate, Duration, Reason, Comments, Status, Markedby "
                                       "from AppendShortLeave")),
                 (QList<QVariantList>{{ann, QStringLiteral("2026-03-12"), QStringLiteral(" 3 hrs"),
                                       QStringLiteral(" Urgent work"), QStringLiteral("bank"),
                                       QStringLiteral("Pending"), QStringLiteral("Pending")}}));
    }

    void shortLeaveOnTheOpenDayLeavesItOpen()
    {
        const QDate today(2026, 3, 12);
        // ann is signed in today and not yet out: the row's SignOutdate is kOpenDay.
        f.addDay(ann, today, QTime(9, 0), kOpenDay, QTime(9, 0));
        QCOMPARE(sendShortLeave(data->connection(), {ann, today, QStringLiteral(" 1 hr"), QStringLiteral(" Sick "), {}}),
                 WriteOutcome::Done);
        const auto rows = daysOf(ann, today);
        QCOMPARE(rows.size(), 1);
        // Marking the short leave keeps SignOutdate at kOpenDay. findOpenDay below therefore still
        // returns this row with its 09:00 sign-in.
        QCOMPARE(rows.first().at(2).toDate(), kOpenDay);
        QCOMPARE(findOpenDay(data->connection(), ann).value()->taponTime, QTime(9, 0));
    }

    void signInTakesOverThePreEnteredRow_data()
    {
        QTest::addColumn<bool>("shortLeave");
        QTest::addColumn<QString>("keptShortLeave");
        QTest::addColumn<QString>("keptWord");
        // For a leave, the taken-over row ends with ShortLeave and Comments both blank. For a
        // short leave, its hours and its "Pending" word survive the sign-in.
        QTest::newRow("leave") << false << " "
                               << " ";
        QTest::newRow("short leave") << true << " 2 hrs"
                                     << "Pending"; // the short leave's word stays with its hours
    }
    void signInTakesOverThePreEnteredRow()
    {
        QFETCH(bool, shortLeave);
        QFETCH(QString, keptShortLeave);
        QFETCH(QString, keptWord);
        // Today is 2026-03-31, so the two-day leave below also covers 2026-04-01. Only today's
        // pre-entered row is taken over.
        const QDate today(2026, 3, 31);
        if (shortLeave)
            QCOMPARE(sendShortLeave(data->connection(), {ann, today, QStringLiteral(" 2 hrs"), QStringLiteral(" Other "), {}}),
                     WriteOutcome::Done);
        else
            QCOMPARE(sendLeave(data->connection(), {ann, today, today.addDays(1), QStringLiteral("Casual"), {}}),
                     WriteOutcome::Done);

        // Signing in at 08:45:03 on a day that holds a pre-entered request row reuses that row.
        // This is reported as TookOverRequestRow, and no second row is inserted.
        QCOMPARE(signIn(data->connection(), {ann, Right::Session}, ann, QDateTime(today, QTime(8, 45, 3))),
                 SignInOutcome::TookOverRequestRow);
        const auto rows = daysOf(ann, today);
        QCOMPARE(rows.size(), 1);
        // mid(1, 7) runs from Tapontime to ApprovedBy. The sign-in time fills both Tapontime and
        // SignOuttime, and SignOutdate becomes '9999-12-12'. The Leave text is cleared in both
        // cases.
        QCOMPARE(rows.first().mid(1, 7),
                 (QVariantList{QStringLiteral("08:45:03"), QStringLiteral("9999-12-12"), QStringLiteral("08:45:03"),
                               keptShortLeave, blank, keptWord, blank}));
        if (!shortLeave)
            QCOMPARE(daysOf(ann, today.addDays(1)).first().at(2).toDate(), kRequestDay); // the next day is left alone
    }

    void correctionsStoreTheRequestAndMarkTheListedRecord()
    {
        const QDate day(2026, 3, 10);
        // Two closed rows on one day, both with Comments "Approved"; the second also carries a
        // Sick leave.
        f.addDay(ann, day, QTime(8, 0), day, QTime(12, 0), blank, blank, QStringLiteral("Approved"));
        f.addDay(ann, day, QTime(13, 0), day, QTime(17, 0), blank, QStringLiteral("Sick"), QStringLiteral("Approved"));
        // The day's rows are listed in insertion order, so at(1) is the 13:00 row. The correction
        // is built from its RecordId and old times.
        const std::optional<QList<AttendanceRow>> listed = attendanceRowsOf(data->connection(), ann, day);
        QVERIFY(listed);
        QCOMPARE(listed->size(), 2);
        const AttendanceRow second = listed->at(1);
        QCOMPARE(second.taponTime, QTime(13, 0));
        // Asks to change 13:00–17:00 into 12:30–17:45:10, with a comment.
        QCOMPARE(sendAttendanceCorrection(data->connection(), {ann, day, second.recordId, second.taponTime, second.signOutTime,
                                                     QTime(12, 30), QTime(17, 45, 10), QStringLiteral("late lunch")}),
                 CorrectionOutcome::Sent);
        // The old times come from the listed row and the new ones as requested, each stored as
        // HH:MM:SS text; Status starts as "Pending".
        QCOMPARE(
            f.rows(QStringLiteral("select Emp_Id, CDate, TimeIn, TimeOut, NewTimeIn, NewTimeOut, Comments, "
                                  "Status from AppendCorrection")),
            (QList<QVariantList>{{ann, QStringLiteral("2026-03-10"), QStringLiteral("13:00:00"),
                                  QStringLiteral("17:00:00"), QStringLiteral("12:30:00"), QStringLiteral("17:45:10"),
                                  QStringLiteral("late lunch"), QStringLiteral("Pending")}}));
        const auto marks = daysOf(ann, day);
        // After the attendance correction, the Comments of both rows still read "Approved".
        QCOMPARE(marks.at(0).at(6).toString(), QStringLiteral("Approved"));
        QCOMPARE(marks.at(1).at(6).toString(), QStringLiteral("Approved")); // the leave's word stays

        // Three records of one project that day; the second is corrected.
        f.addRecord(ann, QStringLiteral("Atlas"), QStringLiteral("Design"), day, QTime(9, 0), QTime(10, 0));
        // A zero-length record, 10:30 to 10:30, is still listed and can be corrected.
        f.addRecord(ann, QStringLiteral("Atlas"), QStringLiteral("Design"), day, QTime(10, 30), QTime(10, 30));
        f.addRecord(ann, QStringLiteral("Atlas"), QStringLiteral("Build"), day, QTime(11, 0), QTime(12, 0));
        // Filtering by project and task returns only the two Design records, in insertion order,
        // so at(1) is the 10:30 one. Without the filters, all three records of the day are listed.
        const QList<TaskRecord> design =
            taskRecordsOf(data->connection(), ann, day, QStringLiteral("Atlas"), QStringLiteral("Design")).value();
        QCOMPARE(design.size(), 2);
        QCOMPARE(taskRecordsOf(data->connection(), ann, day)->size(), 3);
        // Corrects 10:30–10:30 into 10:30–11:00 through the TaskRecord overload.
        QCOMPARE(correct(design.at(1), day, QTime(10, 30), QTime(11, 0)), CorrectionOutcome::Sent);
        QCOMPARE(
            f.rows(QStringLiteral("select Emp_Id, ProjectName, Projecttask, CDate, TimeIn, TimeOut, NewTimeIn, "
                                  "NewTimeOut, Comments, Status from AppendProjectCorrection")),
            (QList<QVariantList>{{ann, QStringLiteral("Atlas"), QStringLiteral("Design"), QStringLiteral("2026-03-10"),
                                  QStringLiteral("10:30:00"), QStringLiteral("10:30:00"), QStringLiteral("10:30:00"),
                                  QStringLiteral("11:00:00"), QStringLiteral(""), QStringLiteral("Pending")}}));
        // Only the corrected record's Corrections turns to "Pending". The other Design record and
        // the Build record stay blank, so the mark follows the RecordId, not the project and task.
        QCOMPARE(f.rows(QStringLiteral("select Corrections from Tasks order by RecordId")),
                 (QList<QVariantList>{{blank}, {QStringLiteral("Pending")}, {blank}}));
    }

    // The record changed after it was listed: nothing of the request is stored.
    void correctionOfAChangedRecordIsNotSent()
    {
        const QDate day(2026, 3, 10);
        f.addDay(ann, day, QTime(9, 0), day, QTime(17, 0));
        f.addRecord(ann, QStringLiteral("Atlas"), QStringLiteral("Design"), day, QTime(9, 0), QTime(10, 0));
        // Both the attendance row and the task record are listed first, then changed underneath.
        const AttendanceRow row = attendanceRowsOf(data->connection(), ann, day).value().first();
        const TaskRecord record = taskRecordsOf(data->connection(), ann, day).value().first();
        // After this change, the old SignOuttime carried by the attendance request no longer
        // matches the stored row.
        QVERIFY(f.exec(QStringLiteral("update Empattendance set SignOuttime = '18:00:00'")));
        // Likewise, the old StartTime carried by the project request no longer matches the stored
        // record.
        QVERIFY(f.exec(QStringLiteral("update Tasks set StartTime = '09:05:00'")));

        // The mismatch gives NoRecord for both kinds of correction.
        QCOMPARE(correct(row, day, QTime(9, 0), QTime(17, 30)), CorrectionOutcome::NoRecord);
        QCOMPARE(correct(record, day, QTime(9, 0), QTime(9, 30)), CorrectionOutcome::NoRecord);
        QCOMPARE(count(QStringLiteral("AppendCorrection")), 0);
        QCOMPARE(count(QStringLiteral("AppendProjectCorrection")), 0);
        // No mark is left either: Comments and Corrections keep their blank.
        QCOMPARE(f.scalar(QStringLiteral("select Comments from Empattendance")).toString(), blank);
        QCOMPARE(f.scalar(QStringLiteral("select Corrections from Tasks")).toString(), blank);
    }

    void failingStatementLeavesNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<int>("kind"); // 0 leave, 1 short leave, 2 attendance correction, 3 project correction
        // The third day of the leave cannot be marked.
        QTest::newRow("leave, last day") << "before insert on Empattendance when new.Tapondate = '2026-03-03'" << 0;
        // The day already has a row, so the short leave is written as an update; refusing updates
        // on Empattendance makes it fail.
        QTest::newRow("short leave, mark") << "before update on Empattendance" << 1;
        QTest::newRow("attendance correction, mark") << "before update on Empattendance" << 2;
        QTest::newRow("project correction, mark") << "before update on Tasks" << 3;
        // Here the Tasks mark is allowed but the request row's insert fails. Whichever of the two
        // writes runs first, neither may remain.
        QTest::newRow("project correction, request") << "before insert on AppendProjectCorrection" << 3;
    }
    void failingStatementLeavesNothing()
    {
        QFETCH(QString, trigger);
        QFETCH(int, kind);
        // Starting on 2026-03-01 makes a three-day leave end on 2026-03-03, the date the first
        // trigger refuses, after two days could already have been marked.
        const QDate day(2026, 3, 1);
        f.addDay(ann, day, QTime(9, 0), day, QTime(17, 0));
        f.addRecord(ann, QStringLiteral("Atlas"), QStringLiteral("Design"), day, QTime(9, 0), QTime(10, 0));
        // raise(abort) makes the chosen statement fail with the message "refused", which the
        // request function sees as a failed write.
        QVERIFY(
            f.exec(QStringLiteral("create trigger refuse %1 begin select raise(abort, 'refused'); end").arg(trigger)));
        // Full snapshots of both marked tables are taken, to be compared with the tables after the
        // failed request.
        const QList<QVariantList> before = f.rows(QStringLiteral("select * from Empattendance"));
        const QList<QVariantList> tasksBefore = f.rows(QStringLiteral("select * from Tasks"));

        bool stored = true;
        switch (kind) {
        case 0:
            stored =
                sendLeave(data->connection(), {ann, day, day.addDays(2), QStringLiteral("Annual"), {}}) == WriteOutcome::Done;
            break;
        case 1:
            stored = sendShortLeave(data->connection(), {ann, day, QStringLiteral(" 1 hr"), QStringLiteral(" Sick "), {}}) ==
                     WriteOutcome::Done;
            break;
        case 2: {
            const AttendanceRow row = attendanceRowsOf(data->connection(), ann, day).value().first();
            stored = correct(row, day, QTime(9, 0), QTime(18, 0)) == CorrectionOutcome::Sent;
            break;
        }
        default: {
            const TaskRecord record = taskRecordsOf(data->connection(), ann, day).value().first();
            stored = correct(record, day, QTime(9, 0), QTime(11, 0)) == CorrectionOutcome::Sent;
            break;
        }
        }
        // Each kind reports failure instead of Done or Sent.
        QVERIFY(!stored);
        // No request table gains a row, whichever kind failed.
        for (const char* table : {"AppendLeave", "AppendShortLeave", "AppendCorrection", "AppendProjectCorrection"})
            QCOMPARE(count(QLatin1String(table)), 0);
        QCOMPARE(f.rows(QStringLiteral("select * from Empattendance")), before);
        QCOMPARE(f.rows(QStringLiteral("select * from Tasks")), tasksBefore);
        // The connection is usable again: the transaction was ended.
        QVERIFY(f.exec(QStringLiteral("drop trigger refuse")));
        // The same short leave as kind 1, now without the trigger, must succeed on this
        // connection.
        QCOMPARE(sendShortLeave(data->connection(), {ann, day, QStringLiteral(" 1 hr"), QStringLiteral(" Sick "), {}}),
                 WriteOutcome::Done);
    }

    void openRequests_data()
    {
        QTest::addColumn<QStringList>("rows"); // "<table> <status>"
        QTest::addColumn<bool>("leave");
        QTest::addColumn<bool>("shortLeave");
        QTest::addColumn<bool>("correction");
        QTest::newRow("none") << QStringList{} << false << false << false;
        // Approved, Declined and Accepted count as decided. The other rows show that both Pending
        // and Discuss count as open.
        QTest::newRow("decided ones do not count")
            << QStringList{"AppendLeave Approved", "AppendLeave Declined", "AppendShortLeave Approved",
                           "AppendCorrection Accepted", "AppendProjectCorrection Declined"}
            << false << false << false;
        QTest::newRow("leave under discussion") << QStringList{"AppendLeave Discuss"} << true << false << false;
        QTest::newRow("short leave pending") << QStringList{"AppendShortLeave Pending"} << false << true << false;
        QTest::newRow("attendance and project corrections")
            << QStringList{"AppendCorrection Pending", "AppendProjectCorrection Pending"} << false << false << true;
        // A decided attendance correction next to an open project correction still sets
        // correction, so that one flag covers both correction tables.
        QTest::newRow("project correction alone")
            << QStringList{"AppendCorrection Declined", "AppendProjectCorrection Discuss"} << false << false << true;
        QTest::newRow("every kind") << QStringList{"AppendLeave Pending", "AppendShortLeave Discuss",
                                                   "AppendCorrection Discuss"}
                                    << true << true << true;
    }
    void openRequests()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, leave);
        QFETCH(bool, shortLeave);
        QFETCH(bool, correction);
        for (const QString& row : rows) {
            const QStringList parts = row.split(QLatin1Char(' '));
            // Only Emp_Id and Status are filled; the flags are shown to follow Status alone.
            QVERIFY(f.exec(QStringLiteral("insert into %1 (Emp_Id, Status) values (?, ?)").arg(parts.at(0)),
                           {ann, parts.at(1)}));
        }
        // One flag per request kind, with open rows of both correction tables folded into the
        // correction flag.
        const std::optional<OpenRequests> open = findOpenRequests(data->connection());
        QVERIFY(open);
        QCOMPARE(open->leave, leave);
        QCOMPARE(open->shortLeave, shortLeave);
        QCOMPARE(open->correction, correction);
    }

    void openRequestsUnreadable()
    {
        QVERIFY(f.exec(QStringLiteral("drop table AppendShortLeave")));
        // With a request table missing, the look-up fails and an empty optional is returned, never
        // a set of false flags.
        QVERIFY(!findOpenRequests(data->connection()));
    }
};

QTEST_GUILESS_MAIN(RequestsTest)
#include "requests_test.moc"
