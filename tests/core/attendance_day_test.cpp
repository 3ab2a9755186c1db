// The attendance day: sign-in, sign-out and the close of a day left open, through the data source.
#include "core/AttendanceDay.h"
#include "core/DataAccess.h"
#include "core/Database.h"
#include "tests/core/CoreFixture.h"

#include <QtTest>

using namespace trevo;

// Each test function, and each data row of one, starts from init: a fresh shared database, a user
// named ann and a data-access object opened on it. Tests drive signIn, signOut and closeMissedDay
// on data->connection() and then read the rows back through the fixture f, which reaches the same
// files outside that connection.
class AttendanceDayTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    // Emp_Id of the user added in init, and zero until init runs. Tests pass it both as the acting
    // user, in {ann, Right::Session}, and as the user whose day is written.
    int ann = 0;

    // The row indices used below follow this select list: 0 Tapondate, 1 Tapontime, 2 SignOutdate,
    // 3 SignOuttime, 4 ShortLeave, 5 Leave, 6 Comments, 7 ApprovedBy, 8 DailyHours, 9
    // DailyMinutes. Ordering by date, then time, puts the earliest sign-in first.
    QList<QVariantList> days()
    {
        return f.rows(QStringLiteral("select Tapondate, Tapontime, SignOutdate, SignOuttime, ShortLeave, Leave, "
                                     "Comments, ApprovedBy, DailyHours, DailyMinutes from Empattendance "
                                     "where Emp_Id = ? order by Tapondate, Tapontime"),
                      {ann});
    }

private slots:
    // QtTest calls this before every test function and every data row. reset must come first, so
    // that the connections to the old files are let go before the files are replaced; openData
    // must come last, so that it opens on the new files with ann already in them.
    void init()
    {
        reset();
        ann = f.addUser(QStringLiteral("ann"));
        QVERIFY(openData());
    }

    // Worked rows: 9:00:10 to 17:45:30 is 8 h 45 min, with the 20 leftover seconds dropped rather
    // than rounded. 23:30 to 00:10 the next day is 40 min. Two days and 1:05 is 49 h 5 min. An end
    // before the start gives 0:0, never a negative duration.
    void durations_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        const QDate d(2026, 12, 10);
        QTest::newRow("seconds dropped") << QDateTime(d, QTime(9, 0, 10)) << QDateTime(d, QTime(17, 45, 30)) << 8 << 45;
        QTest::newRow("equal") << QDateTime(d, QTime(9, 0)) << QDateTime(d, QTime(9, 0)) << 0 << 0;
        QTest::newRow("across midnight") << QDateTime(d, QTime(23, 30)) << QDateTime(d.addDays(1), QTime(0, 10)) << 0
                                         << 40;
        QTest::newRow("several days") << QDateTime(d, QTime(9, 0)) << QDateTime(d.addDays(2), QTime(10, 5)) << 49 << 5;
        QTest::newRow("end before start") << QDateTime(d, QTime(10, 0)) << QDateTime(d, QTime(9, 0)) << 0 << 0;
    }
    void durations()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        // The Duration braces are wrapped in parentheses so that the comma inside them is not
        // taken as a second macro argument by QCOMPARE.
        QCOMPARE(durationBetween(from, to), (Duration{hours, minutes}));
    }

    // The open row marks itself with kOpenDay in SignOutdate and repeats the sign-in time as its
    // sign-out time. The four text columns hold a single space, not an empty string or null.
    void firstSignInOfTheDayInsertsOneOpenRow()
    {
        const QDateTime now(QDate(2026, 12, 10), QTime(9, 0, 10));
        QCOMPARE(signIn(data->connection(), {ann, Right::Session}, ann, now), SignInOutcome::Inserted);
        const auto rows = days();
        QCOMPARE(rows.size(), 1);
        const QVariantList row = rows.first();
        QCOMPARE(row.at(0).toDate(), now.date());
        QCOMPARE(row.at(1).toTime(), now.time());
        QCOMPARE(row.at(2).toDate(), kOpenDay);
        QCOMPARE(row.at(3).toTime(), now.time());
        for (int i = 4; i <= 7; ++i)
            QCOMPARE(row.at(i).toString(), QStringLiteral(" "));
        // The lookup succeeds, and the open day it finds carries the sign-in date.
        QCOMPARE(findOpenDay(data->connection(), ann).value()->taponDate, now.date());
    }

    // A request row already dated today (SignOutdate kRequestDay) is turned into the open day in
    // place, rather than a row being inserted. A request five days later must not be touched.
    void signInTakesOverTodaysRequestRow()
    {
        const QDate today(2026, 12, 10);
        f.addDay(ann, today, QTime(0, 0), kRequestDay, QTime(0, 0), QStringLiteral(" 2 hrs"), QStringLiteral("Sick"),
                 QStringLiteral("Approved"), QStringLiteral("Boss Man"));
        f.addDay(ann, today.addDays(5), QTime(0, 0), kRequestDay, QTime(0, 0), QStringLiteral(" "),
                 QStringLiteral("Annual"), QStringLiteral("Pending"), QStringLiteral(" "));

        QCOMPARE(signIn(data->connection(), {ann, Right::Session}, ann, QDateTime(today, QTime(8, 55, 2))),
                 SignInOutcome::TookOverRequestRow);
        const auto rows = days();
        QCOMPARE(rows.size(), 2); // no row inserted
        const QVariantList taken = rows.at(0);
        QCOMPARE(taken.at(1).toTime(), QTime(8, 55, 2));
        QCOMPARE(taken.at(2).toDate(), kOpenDay);
        QCOMPARE(taken.at(3).toTime(), QTime(8, 55, 2));
        QCOMPARE(taken.at(4).toString(), QStringLiteral(" 2 hrs"));
        // The leave word "Sick" is blanked to a space, while the short leave " 2 hrs" and its
        // approver stay on the row.
        QCOMPARE(taken.at(5).toString(), QStringLiteral(" "));
        QCOMPARE(taken.at(6).toString(), QStringLiteral("Approved")); // the short leave keeps its word
        QCOMPARE(taken.at(7).toString(), QStringLiteral("Boss Man"));
        // The request of a later day stays as it was.
        QCOMPARE(rows.at(1).at(2).toDate(), kRequestDay);
        QCOMPARE(rows.at(1).at(5).toString(), QStringLiteral("Annual"));
    }

    // Requests three days before and after today do not match today. The sign-in inserts, so
    // afterwards exactly two request rows and one open row remain.
    void requestRowOfAnotherDayDoesNotStopAnInsert()
    {
        const QDate today(2026, 12, 10);
        f.addDay(ann, today.addDays(3), QTime(0, 0), kRequestDay, QTime(0, 0));
        f.addDay(ann, today.addDays(-3), QTime(0, 0), kRequestDay, QTime(0, 0));
        QCOMPARE(signIn(data->connection(), {ann, Right::Session}, ann, QDateTime(today, QTime(9, 0))), SignInOutcome::Inserted);
        QCOMPARE(
            f.scalar(QStringLiteral("select count(*) from Empattendance where SignOutdate = ?"), {kRequestDay}).toInt(),
            2);
        QCOMPARE(
            f.scalar(QStringLiteral("select count(*) from Empattendance where SignOutdate = ?"), {kOpenDay}).toInt(),
            1);
    }

    // Sign-in at 9:00:10 and sign-out at 17:45:30 give 8 h 45 min, the same as the first durations
    // row. SignOutdate changes from kOpenDay to today.
    void signOutWritesTheTimeWorked()
    {
        const QDate today(2026, 12, 10);
        QCOMPARE(signIn(data->connection(), {ann, Right::Session}, ann, QDateTime(today, QTime(9, 0, 10))),
                 SignInOutcome::Inserted);
        const SignOutResult result = signOut(data->connection(), {ann, Right::Session}, ann, QDateTime(today, QTime(17, 45, 30)));
        QCOMPARE(result.outcome, SignOutOutcome::Closed);
        const QVariantList row = days().first();
        QCOMPARE(row.at(2).toDate(), today);
        QCOMPARE(row.at(3).toTime(), QTime(17, 45, 30));
        QCOMPARE(row.at(8).toInt(), 8);
        QCOMPARE(row.at(9).toInt(), 45);
        const Lookup<OpenDay> open = findOpenDay(data->connection(), ann);
        // open is true because the lookup itself succeeded, and *open is false because no open day
        // is left; this tells an empty result apart from a failed lookup.
        QVERIFY(open && !*open);
    }

    // A day open since an earlier date is closed on its own date, at the time the user gives for it: a sign-out
    // writes nothing and says so.
    void signOutLeavesADayOfAnEarlierDateToTheMissedSignOut()
    {
        const QDate day(2026, 12, 10);
        f.addDay(ann, day, QTime(22, 0), kOpenDay, QTime(22, 0));
        f.addRecord(ann, QStringLiteral("Web"), QStringLiteral("Build"), day, QTime(22, 30), QTime(22, 30),
                    QStringLiteral("Check In"));
        // The sign-out comes at 01:30:59 on the day after the open day's date. The outcome is
        // EarlierDay, and result.day carries the open day so that its date can be checked.
        const SignOutResult result =
            signOut(data->connection(), {ann, Right::Session}, ann, QDateTime(day.addDays(1), QTime(1, 30, 59)));
        QCOMPARE(result.outcome, SignOutOutcome::EarlierDay);
        QCOMPARE(result.day.taponDate, day);
        QCOMPARE(days().first().at(2).toDate(), kOpenDay);
        QCOMPARE(f.scalar(QStringLiteral("select Status from Tasks")).toString(), QStringLiteral("Check In"));
    }

    // The day's close and the stop of its running records are one transaction: both, or neither when a write of
    // the records fails.
    void signOutStopsTheRunningRecordsWithTheDay_data()
    {
        // The failing row installs a SQLite trigger that aborts every update on Tasks. This makes
        // the records' write fail inside the same transaction as the day's close.
        QTest::addColumn<bool>("tasksBroken");
        QTest::newRow("both written") << false;
        QTest::newRow("the records' write fails") << true;
    }
    void signOutStopsTheRunningRecordsWithTheDay()
    {
        QFETCH(bool, tasksBroken);
        const QDate today(2026, 12, 10);
        const QDate yesterday = today.addDays(-1);
        // Yesterday's closed day ends at 17:30, and that time becomes the end of the record still
        // running since 16:00 yesterday. Today's day is open from 8:00.
        f.addDay(ann, yesterday, QTime(8, 0), yesterday, QTime(17, 30));
        f.addDay(ann, today, QTime(8, 0), kOpenDay, QTime(8, 0));
        const int earlier = f.addRecord(ann, QStringLiteral("Web"), QStringLiteral("Build"), yesterday, QTime(16, 0),
                                        QTime(16, 0), QStringLiteral("Check In"));
        const int current = f.addRecord(ann, QStringLiteral("Web"), QStringLiteral("Test"), today, QTime(9, 0),
                                        QTime(9, 0), QStringLiteral("Check In"));
        if (tasksBroken)
            QVERIFY(f.exec(QStringLiteral("create trigger broken before update on Tasks begin "
                                          "select raise(abort, 'broken'); end")));

        const SignOutResult result = signOut(data->connection(), {ann, Right::Session}, ann, QDateTime(today, QTime(12, 15, 40)));
        const QString record = QStringLiteral("EndTime, Status, Hours, Minutes");
        if (tasksBroken) {
            QCOMPARE(result.outcome, SignOutOutcome::Failed);
            QCOMPARE(days().last().at(2).toDate(), kOpenDay);
            // After the failure, both records and the day read exactly as they were before, so
            // nothing of the transaction was kept.
            QCOMPARE(f.rowText(QStringLiteral("Tasks"), record, earlier), QStringLiteral("16:00:00|Check In|0|0"));
            QCOMPARE(f.rowText(QStringLiteral("Tasks"), record, current), QStringLiteral("09:00:00|Check In|0|0"));
            return;
        }
        QCOMPARE(result.outcome, SignOutOutcome::Closed);
        QCOMPARE(result.recordsStopped, 2);
        // The dayTexts line is sign-in date and time, sign-out date and time, then hours:minutes.
        // 8:00 to 12:15:40 gives 4:15.
        QCOMPARE(f.dayTexts(ann).last(), QStringLiteral("2026-12-10 08:00:00 2026-12-10 12:15:40 4:15"));
        // Yesterday's at that day's sign-out, today's at the moment of the sign-out.
        QCOMPARE(f.rowText(QStringLiteral("Tasks"), record, earlier), QStringLiteral("17:30:00|Check Out|1|30"));
        // 9:00 to 12:15:40 gives 3 h 15 min, and yesterday's record, 16:00 to 17:30, gives the 1 h
        // 30 min above.
        QCOMPARE(f.rowText(QStringLiteral("Tasks"), record, current), QStringLiteral("12:15:40|Check Out|3|15"));
    }

    // A sign-in that lies after the moment of the sign-out (the clocks disagreed, or a correction moved it) gives
    // a day that ends where it starts, never one that ends before it.
    void signOutNeverEndsBeforeTheSignIn()
    {
        const QDate today(2026, 12, 10);
        // The day is signed in at 9:00 and the sign-out comes at 8:40. The day is closed at 9:00
        // with 0:0, matching the "end before start" row of durations.
        f.addDay(ann, today, QTime(9, 0), kOpenDay, QTime(9, 0));
        QCOMPARE(signOut(data->connection(), {ann, Right::Session}, ann, QDateTime(today, QTime(8, 40))).outcome,
                 SignOutOutcome::Closed);
        QCOMPARE(f.dayTexts(ann), QStringList{"2026-12-10 09:00:00 2026-12-10 09:00:00 0:0"});
    }

    void secondSignInOfTheDayOpensANewRow()
    {
        const QDate today(2026, 12, 10);
        QCOMPARE(signIn(data->connection(), {ann, Right::Session}, ann, QDateTime(today, QTime(9, 0))), SignInOutcome::Inserted);
        QCOMPARE(signOut(data->connection(), {ann, Right::Session}, ann, QDateTime(today, QTime(12, 0))).outcome,
                 SignOutOutcome::Closed);
        // The first day is already closed, so no open day blocks this sign-in and it inserts a
        // second row for the same date.
        QCOMPARE(signIn(data->connection(), {ann, Right::Session}, ann, QDateTime(today, QTime(13, 0))), SignInOutcome::Inserted);
        const auto rows = days();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).at(2).toDate(), today);
        QCOMPARE(rows.at(1).at(2).toDate(), kOpenDay);
    }

    void signInWhileADayIsOpenWritesNothing_data()
    {
        // 0 puts the open day on today's date; 2 puts it two days earlier. Both block the sign-in
        // in the same way.
        QTest::addColumn<int>("daysAgo");
        QTest::newRow("open today") << 0;
        QTest::newRow("open since an earlier day") << 2;
    }
    // A user has at most one open day, also when two workstations sign him in at once.
    void signInWhileADayIsOpenWritesNothing()
    {
        QFETCH(int, daysAgo);
        const QDate today(2026, 12, 10);
        f.addDay(ann, today.addDays(-daysAgo), QTime(8, 0), kOpenDay, QTime(8, 0));
        f.addDay(ann, today, QTime(0, 0), kRequestDay, QTime(0, 0), QStringLiteral(" "), QStringLiteral("Sick"));
        // AlreadyOpen writes nothing, and the check for an open day wins over taking over today's
        // request row.
        QCOMPARE(signIn(data->connection(), {ann, Right::Session}, ann, QDateTime(today, QTime(9, 0))),
                 SignInOutcome::AlreadyOpen);
        // Today's request row is not taken over either.
        QCOMPARE(days().size(), 2);
        QCOMPARE(
            f.scalar(QStringLiteral("select Leave from Empattendance where SignOutdate = ?"), {kRequestDay}).toString(),
            QStringLiteral("Sick"));
        QCOMPARE(
            f.scalar(QStringLiteral("select Tapondate from Empattendance where SignOutdate = ?"), {kOpenDay}).toDate(),
            today.addDays(-daysAgo));
    }

    // The day was already closed at 12:00 by another sign-out. NoOpenDay is returned, and its
    // SignOuttime stays 12:00 instead of becoming 17:00.
    void signOutOfADayClosedElsewhereWritesNothing()
    {
        const QDate today(2026, 12, 10);
        f.addDay(ann, today, QTime(9, 0), today, QTime(12, 0));
        const SignOutResult result = signOut(data->connection(), {ann, Right::Session}, ann, QDateTime(today, QTime(17, 0)));
        QCOMPARE(result.outcome, SignOutOutcome::NoOpenDay);
        QCOMPARE(days().first().at(3).toTime(), QTime(12, 0));
    }

    // A null QDateTime stands for a server time that could not be read. The failed sign-in inserts
    // nothing, so the one row counted afterwards is the one addDay wrote.
    void noServerTimeWritesNothing()
    {
        QCOMPARE(signIn(data->connection(), {ann, Right::Session}, ann, QDateTime()), SignInOutcome::Failed);
        f.addDay(ann, QDate(2026, 12, 10), QTime(9, 0), kOpenDay, QTime(9, 0));
        QCOMPARE(signOut(data->connection(), {ann, Right::Session}, ann, QDateTime()).outcome, SignOutOutcome::Failed);
        QCOMPARE(days().size(), 1);
        QCOMPARE(days().first().at(2).toDate(), kOpenDay);
    }

    // The missed-sign-out dialog closes the day and, in the same transaction, the records it left running; one of
    // today runs on.
    void missedDayIsClosedOnItsOwnDate()
    {
        // Signed in at 9:00 yesterday and closed at 17:30 gives 8 h 30 min. Yesterday's record,
        // 16:00 to 17:30, gives 1:30. The record started at 00:05 today belongs to another date
        // and keeps running, so recordsStopped is 1.
        const QDate yesterday(2026, 12, 9);
        f.addDay(ann, yesterday, QTime(9, 0), kOpenDay, QTime(9, 0));
        const int earlier = f.addRecord(ann, QStringLiteral("Web"), QStringLiteral("Build"), yesterday, QTime(16, 0),
                                        QTime(16, 0), QStringLiteral("Check In"));
        const int current = f.addRecord(ann, QStringLiteral("Web"), QStringLiteral("Test"), yesterday.addDays(1),
                                        QTime(0, 5), QTime(0, 5), QStringLiteral("Check In"));
        const Lookup<OpenDay> open = findOpenDay(data->connection(), ann);
        QVERIFY(open && *open);
        // The first * tests and opens the successful lookup, and the second reaches the OpenDay
        // inside it.
        const SignOutResult result = closeMissedDay(data->connection(), {ann, Right::Session}, ann, **open, QTime(17, 30));
        QCOMPARE(result.outcome, SignOutOutcome::Closed);
        QCOMPARE(result.recordsStopped, 1);
        const QVariantList row = days().first();
        QCOMPARE(row.at(2).toDate(), yesterday);
        QCOMPARE(row.at(3).toTime(), QTime(17, 30));
        QCOMPARE(row.at(8).toInt(), 8);
        QCOMPARE(row.at(9).toInt(), 30);
        const QString record = QStringLiteral("EndTime, Status, Hours, Minutes");
        QCOMPARE(f.rowText(QStringLiteral("Tasks"), record, earlier), QStringLiteral("17:30:00|Check Out|1|30"));
        QCOMPARE(f.rowText(QStringLiteral("Tasks"), record, current), QStringLiteral("00:05:00|Check In|0|0"));
    }

    void missedDayRefusesATimeBeforeTheSignIn()
    {
        const QDate yesterday(2026, 12, 9);
        f.addDay(ann, yesterday, QTime(9, 0), kOpenDay, QTime(9, 0));
        // The OpenDay is built directly with the row's date and sign-in time, instead of being
        // looked up.
        const OpenDay day{yesterday, QTime(9, 0)};
        // A close time of 8:59 is before the 9:00 sign-in, so it is refused and the day stays
        // open. A close time equal to the sign-in is accepted with a 0:0 duration.
        QCOMPARE(closeMissedDay(data->connection(), {ann, Right::Session}, ann, day, QTime(8, 59)).outcome,
                 SignOutOutcome::Failed);
        QCOMPARE(days().first().at(2).toDate(), kOpenDay);
        QCOMPARE(closeMissedDay(data->connection(), {ann, Right::Session}, ann, day, QTime(9, 0)).duration, (Duration{0, 0}));
    }

    // bob's open day neither blocks ann's sign-in nor is closed by ann's sign-out, so open days
    // are kept apart by user.
    void otherUsersDaysAreLeftAlone()
    {
        const int bob = f.addUser(QStringLiteral("bob"));
        const QDate today(2026, 12, 10);
        f.addDay(bob, today, QTime(8, 0), kOpenDay, QTime(8, 0));
        QCOMPARE(signIn(data->connection(), {ann, Right::Session}, ann, QDateTime(today, QTime(9, 0))), SignInOutcome::Inserted);
        QCOMPARE(signOut(data->connection(), {ann, Right::Session}, ann, QDateTime(today, QTime(10, 0))).outcome,
                 SignOutOutcome::Closed);
        QCOMPARE(f.scalar(QStringLiteral("select SignOutdate from Empattendance where Emp_Id = ?"), {bob}).toDate(),
                 kOpenDay);
    }
};

// This gives the tests a QCoreApplication only, with no GUI application object.
QTEST_GUILESS_MAIN(AttendanceDayTest)
#include "attendance_day_test.moc"
