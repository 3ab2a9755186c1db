// The record editors' core: the searches over a date range and the save of one picked record in one transaction.
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/RecordEditing.h"
#include "core/widgets/DateText.h"
#include "tests/core/CoreFixture.h"

#include <QtTest>

using namespace trevo;

namespace {
// The fixed day every test builds around. The lookups in listedDay and listedRecord search 30 days
// either side of it, so each record added here, from kDay-8 to kDay+1, can be found again.
const QDate kDay(2026, 12, 10);
} // namespace

// Before each test function and data row, init() rebuilds the fixture's state. The private helpers
// then read rows back, so a test can compare them before and after a search or save.
class RecordEditingTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    // Account ids set by init() and used as Emp_Id of the added rows.
    int ann = 0;
    int bob = 0;

    // Stores Hours and Minutes that agree with the times. For example, 9:00 to 10:00 is 3600 s,
    // which is 60 minutes, so 1 h 0 m; 10:00 to 10:00 gives 0 h 0 m. Callers pass an end at or
    // after the start, so the minutes are never negative.
    int addRecord(int empId, const QString& project, const QDate& day, const QTime& start, const QTime& end,
                  const QString& status = QStringLiteral("Check Out"))
    {
        const int minutes = static_cast<int>(start.secsTo(end) / 60);
        return f.addRecord(empId, project, QStringLiteral("Design"), day, start, end, status, minutes / 60,
                           minutes % 60);
    }

    // Keeps the listing's row order, so comparing against a list checks the order of the search as
    // well as which records it found.
    template <class Record> static QList<int> ids(const Listing<Record>& listing)
    {
        QList<int> result;
        for (const auto& row : listing.rows)
            result << row.record.recordId;
        return result;
    }

    // Every column of the day, to see that nothing else changed.
    QString dayRow(int recordId)
    {
        // RecordId is left out, so the text changes only when a stored value of the day changes.
        return f.rowText(QStringLiteral("Empattendance"),
                         QStringLiteral("Emp_Id, Tapondate, Tapontime, SignOuttime, SignOutdate, ShortLeave, Leave, "
                                        "Comments, ApprovedBy, DailyHours, DailyMinutes"),
                         recordId);
    }

    QString taskRow(int recordId)
    {
        // The expected texts in the project time tests follow this column order, for example
        // "08:15:00|10:40:50|2|25|Check Out|Alpha|Design|2026-12-10".
        return f.rowText(QStringLiteral("Tasks"),
                         QStringLiteral("StartTime, EndTime, Hours, Minutes, Status, Projectname, Projecttasks, "
                                        "StartDate"),
                         recordId);
    }

    // Takes the day as the search returns it, so the save gets the same record an editor would
    // hold after searching, and not one built by hand.
    AttendanceRecord listedDay(int recordId)
    {
        for (const auto& row : listAttendance(data->connection(), {kDay.addDays(-30), kDay.addDays(30)}).rows) {
            if (row.record.recordId == recordId)
                return row.record;
        }
        // Stops the whole run if the id is not in the listing, instead of returning an empty
        // record that a save would then act on.
        qFatal("day not listed");
    }

    ProjectTimeRecord listedRecord(int recordId)
    {
        // The empty user and project mean no filter beyond the date range.
        for (const auto& row :
             listProjectTime(data->connection(), {{kDay.addDays(-30), kDay.addDays(30)}, {}, {}}).rows) {
            if (row.record.recordId == recordId)
                return row.record;
        }
        qFatal("record not listed");
    }

private slots:
    void init()
    {
        // reset() comes first, then the two users are added, and openData() comes last; its
        // failure fails every test.
        reset();
        ann = f.addUser(QStringLiteral("ann"));
        // Bob's last name holds an apostrophe, which the attendance search must return whole.
        bob = f.addPerson(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("O'Hara"));
        QVERIFY(openData());
    }

    // Both ends of the range count, whole days; one user's search leaves the others out.
    void attendanceSearch()
    {
        // The records `before` and `after` lie one day outside the range kDay-7 to kDay. The range
        // still includes `first` and `last`, which sit on its two ends, so both ends count as
        // whole days.
        const int before = f.addDay(ann, kDay.addDays(-8), QTime(9, 0), kDay.addDays(-8), QTime(17, 0));
        // The list reads texts as declared of a length; a longer one still comes whole.
        const QString longComment = QStringLiteral("Approved after the review of the week. ").repeated(10);
        const int first = f.addDay(ann, kDay.addDays(-7), QTime(9, 0), kDay.addDays(-7), QTime(17, 0),
                                   QStringLiteral(" "), QStringLiteral(" "), longComment);
        const int bobs = f.addDay(bob, kDay.addDays(-3), QTime(8, 0), kDay.addDays(-3), QTime(16, 0));
        // This day is not yet signed out (kOpenDay) and still appears in the range search.
        const int last = f.addDay(ann, kDay, QTime(9, 0), kOpenDay, QTime(9, 0));
        const int after = f.addDay(ann, kDay.addDays(1), QTime(9, 0), kDay.addDays(1), QTime(17, 0));
        // User 99 has no account. The row still appears in the list, last, with an empty first
        // name.
        const int stranger = f.addDay(99, kDay.addDays(-1), QTime(9, 0), kDay.addDays(-1), QTime(17, 0));
        Q_UNUSED(before);
        Q_UNUSED(after);

        const Listing<AttendanceRecord> all = listAttendance(data->connection(), {kDay.addDays(-7), kDay});
        QVERIFY(all.ok);
        // The expected order is the order the records were added: `stranger` (kDay-1) comes after
        // `last` (kDay), so the rows are not sorted by day.
        QCOMPARE(ids(all), (QList<int>{first, bobs, last, stranger}));
        QCOMPARE(all.rows.at(1).employee.lastName, QStringLiteral("O'Hara"));
        QCOMPARE(all.rows.at(1).employee.depart, QStringLiteral("Staff"));
        QCOMPARE(all.rows.at(3).employee.firstName, QString()); // no such user: listed, without a name

        // The third argument narrows the list to one user. User 42 has no days, which gives an
        // empty list.
        const Listing<AttendanceRecord> one = listAttendance(data->connection(), {kDay.addDays(-7), kDay}, ann);
        QCOMPARE(ids(one), (QList<int>{first, last}));
        QCOMPARE(one.rows.first().record.taponTime, QTime(9, 0));
        QCOMPARE(one.rows.first().record.comments, longComment);
        QVERIFY(listAttendance(data->connection(), {kDay.addDays(-7), kDay}, 42).rows.isEmpty());
    }

    // The three texts of a day come as they are stored, whatever the others hold: nothing, empty, one blank, more.
    void textsComeAsStored_data()
    {
        QTest::addColumn<QVariant>("shortLeave");
        QTest::addColumn<QVariant>("leave");
        QTest::addColumn<QVariant>("comments");
        // A null string QVariant, which stores SQL NULL. `empty` is a non-null "", `blank` is one
        // space and `two` is two spaces.
        const QVariant none(QMetaType(QMetaType::QString));
        const QVariant empty(QStringLiteral("")), blank(QStringLiteral(" ")), two(QStringLiteral("  "));
        QTest::newRow("all blank") << blank << blank << blank;
        QTest::newRow("nothing, empty, blank") << none << empty << blank;
        QTest::newRow("blank, nothing, empty") << blank << none << empty;
        QTest::newRow("a request") << QVariant(QStringLiteral(" 2 hrs")) << blank << QVariant(QStringLiteral("Pending"));
        QTest::newRow("only the last") << empty << none << QVariant(QStringLiteral("Approved"));
        QTest::newRow("only the middle") << none << QVariant(QStringLiteral("Sick leave")) << blank;
        QTest::newRow("two blanks") << two << blank << two;
    }
    void textsComeAsStored()
    {
        QFETCH(QVariant, shortLeave);
        QFETCH(QVariant, leave);
        QFETCH(QVariant, comments);
        // A direct insert, so that NULL and "" can be stored in the three text columns.
        QVERIFY(f.exec(QStringLiteral("insert into Empattendance (Emp_Id, Tapondate, Tapontime, SignOuttime, "
                                      "SignOutdate, ShortLeave, Leave, Comments) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {ann, kDay, QTime(9, 0), QTime(17, 0), kDay, shortLeave, leave, comments}));
        const Listing<AttendanceRecord> listing = listAttendance(data->connection(), {kDay, kDay});
        QVERIFY(listing.ok);
        QCOMPARE(listing.rows.size(), 1);
        const AttendanceRecord& day = listing.rows.first().record;
        const QList<QPair<QString, QVariant>> texts{
            {day.shortLeave, shortLeave}, {day.leave, leave}, {day.comments, comments}};
        for (const auto& [listed, stored] : texts) {
            // Qt treats a null QString and an empty one as equal, so the next compare alone could
            // not tell NULL from "". This line checks the null state separately.
            QCOMPARE(listed.isNull(), stored.isNull());
            QCOMPARE(listed, stored.toString());
        }
    }

    // A list of many users reads the accounts at once; every row still names its own user, or none.
    void aLongListNamesEveryUser()
    {
        QList<int> users;
        // 45 accounts with ids 100 to 144, each with one day on kDay, and one more day for user
        // 99, give 46 rows.
        for (int n = 0; n < 45; ++n) {
            const int id = 100 + n;
            QVERIFY(f.exec(QStringLiteral("insert into Employees (Emp_Id, login_name, first_name, last_name, Depart, "
                                          "jobtitle) values (?, ?, ?, ?, ?, ?)"),
                           {id, QStringLiteral("u%1").arg(n), QStringLiteral("First%1").arg(n),
                            QStringLiteral("Last%1").arg(n), QStringLiteral("Dept%1").arg(n % 3),
                            QStringLiteral("Clerk")}));
            f.addDay(id, kDay, QTime(9, 0), kDay, QTime(17, 0));
            users << id;
        }
        f.addDay(99, kDay, QTime(9, 0), kDay, QTime(17, 0));
        const Listing<AttendanceRecord> all = listAttendance(data->connection(), {kDay, kDay});
        QVERIFY(all.ok);
        QCOMPARE(all.rows.size(), 46);
        for (const auto& row : all.rows) {
            // The number is taken back from the id: id 107 gives n = 7, so First7, Last7 and Dept1
            // (7 % 3).
            const int n = row.record.empId - 100;
            if (row.record.empId == 99) {
                QCOMPARE(row.employee.firstName, QString());
                continue;
            }
            QCOMPARE(row.employee.firstName, QStringLiteral("First%1").arg(n));
            QCOMPARE(row.employee.lastName, QStringLiteral("Last%1").arg(n));
            QCOMPARE(row.employee.depart, QStringLiteral("Dept%1").arg(n % 3));
        }
    }

    void projectTimeSearch()
    {
        const int bobFirst = addRecord(bob, QStringLiteral("Alpha"), kDay.addDays(-7), QTime(9, 0), QTime(10, 0));
        const int annAlpha = addRecord(ann, QStringLiteral("Alpha"), kDay, QTime(9, 0), QTime(10, 0));
        const int annBeta = addRecord(ann, QStringLiteral("Beta"), kDay.addDays(-2), QTime(11, 0), QTime(12, 0));
        addRecord(ann, QStringLiteral("Alpha"), kDay.addDays(-8), QTime(9, 0), QTime(10, 0));
        // The Alpha record of ann on kDay-8 falls outside this range. annAlpha (kDay) is listed
        // before annBeta (kDay-2) because it was recorded first.
        const DateRange range{kDay.addDays(-7), kDay};

        // By user, then in the order recorded.
        QCOMPARE(ids(listProjectTime(data->connection(), {range, {}, {}})), (QList<int>{annAlpha, annBeta, bobFirst}));
        QCOMPARE(ids(listProjectTime(data->connection(), {range, bob, {}})), (QList<int>{bobFirst}));
        QCOMPARE(ids(listProjectTime(data->connection(), {range, {}, QStringLiteral("Alpha")})),
                 (QList<int>{annAlpha, bobFirst}));
        // A project name with a quote and SQL text is matched as plain text: it finds nothing, and
        // the next search on Tasks still succeeds.
        QVERIFY(listProjectTime(data->connection(), {range, {}, QStringLiteral("Gamma'; drop table Tasks; --")})
                    .rows.isEmpty());
        QVERIFY(listProjectTime(data->connection(), {range, {}, {}}).ok);
    }

    void aFailedSearchSaysSo()
    {
        f.addDay(ann, kDay, QTime(9, 0), kDay, QTime(17, 0));
        // With the table gone, the search must report ok false and not an empty success.
        QVERIFY(f.exec(QStringLiteral("drop table Empattendance")));
        QVERIFY(!listAttendance(data->connection(), {kDay, kDay}).ok);
    }

    void attendanceSave_data()
    {
        QTest::addColumn<QDate>("signOutDate");
        QTest::addColumn<QTime>("in");
        QTest::addColumn<QTime>("out");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        // The QTest columns hold int, so each outcome is cast.
        const int saved = int(EditOutcome::Saved);
        // 9:00 to 17:45:30 is 8 h 45 m; the 30 seconds do not count.
        QTest::newRow("seconds dropped") << kDay << QTime(9, 0) << QTime(17, 45, 30) << saved << 8 << 45;
        QTest::newRow("equal times") << kDay << QTime(9, 0) << QTime(9, 0) << saved << 0 << 0;
        // The sign-out date is the next day, so 22:00 to 2:10 counts 4 h 10 m and not a negative
        // span.
        QTest::newRow("signed out after midnight")
            << kDay.addDays(1) << QTime(22, 0) << QTime(2, 10) << saved << 4 << 10;
        // Not signed out yet: its sign-in alone changes, and it stays open with no hours.
        QTest::newRow("open day") << kOpenDay << QTime(8, 30) << QTime(8, 30) << saved << 0 << 0;
        // A day not signed out cannot take an end. The outcome is StartOnly, and because it is not
        // Saved, the row must stay unchanged.
        QTest::newRow("open day given an end")
            << kOpenDay << QTime(8, 30) << QTime(12, 0) << int(EditOutcome::StartOnly) << 0 << 0;
        QTest::newRow("request row") << kRequestDay << QTime(0, 0) << QTime(0, 0) << saved << 0 << 0;
        // Same day, 10:00 to 9:59, ends one minute before it starts; nothing is written.
        QTest::newRow("out before in") << kDay << QTime(10, 0) << QTime(9, 59) << int(EditOutcome::EndsBeforeStart) << 0
                                       << 0;
    }
    // The picked day alone takes the new times, hours and minutes and leave texts; its SignOutdate and ApprovedBy
    // stay, and another day of that user with the same times is not touched.
    void attendanceSave()
    {
        QFETCH(QDate, signOutDate);
        QFETCH(QTime, in);
        QFETCH(QTime, out);
        QFETCH(int, outcome);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        // `picked` and `twin` match in every stored value. A save that found its row by values
        // rather than by RecordId would also change `twin`.
        const int picked = f.addDay(ann, kDay, QTime(9, 0), signOutDate, QTime(9, 0));
        const int twin = f.addDay(ann, kDay, QTime(9, 0), signOutDate, QTime(9, 0));
        const QString twinBefore = dayRow(twin);
        // Taken before the save, because any outcome other than Saved must leave the picked day
        // exactly as it was.
        const QString pickedBefore = dayRow(picked);

        const EditResult result = saveAttendance(
            data->connection(), f.administrator(), listedDay(picked),
            {in, out, QStringLiteral(" 2 hrs"), QStringLiteral("Doctor's visit"), QStringLiteral("O'Neil's call")});
        // `twin` is checked for every outcome, the refused ones as well.
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(dayRow(twin), twinBefore);
        if (result.outcome != EditOutcome::Saved) {
            QCOMPARE(dayRow(picked), pickedBefore);
            return;
        }
        QCOMPARE(result.duration, (Duration{hours, minutes}));
        const QVariantList row =
            f.rows(QStringLiteral("select Tapontime, SignOuttime, DailyHours, DailyMinutes, ShortLeave, Leave, "
                                  "Comments, SignOutdate, ApprovedBy, Tapondate from Empattendance where RecordId = ?"),
                   {picked})
                .first();
        QCOMPARE(row.at(0).toTime(), in);
        QCOMPARE(row.at(1).toTime(), out);
        QCOMPARE(row.at(2).toInt(), hours);
        QCOMPARE(row.at(3).toInt(), minutes);
        QCOMPARE(row.at(4).toString(), QStringLiteral(" 2 hrs"));
        QCOMPARE(row.at(5).toString(), QStringLiteral("Doctor's visit"));
        QCOMPARE(row.at(6).toString(), QStringLiteral("O'Neil's call"));
        // SignOutdate is not among the values passed to the save, so it stays as added.
        QCOMPARE(row.at(7).toDate(), signOutDate);
        // ApprovedBy still holds the " " it had before, even though the save was made by the
        // administrator.
        QCOMPARE(row.at(8).toString(), QStringLiteral(" "));
        QCOMPARE(row.at(9).toDate(), kDay);
    }

    // A record ending 10:00:00 AM and a running record started 10:00:00 AM the same day: only the first changes,
    // and the running one keeps running.
    void projectTimeSaveTouchesThePickedRecordAlone()
    {
        // `morning` ends at 10:00 on kDay, and `running` is a Check In record that starts at that
        // same 10:00 with equal start and end times.
        const int morning = addRecord(ann, QStringLiteral("Alpha"), kDay, QTime(9, 0), QTime(10, 0));
        const int running =
            addRecord(ann, QStringLiteral("Alpha"), kDay, QTime(10, 0), QTime(10, 0), QStringLiteral("Check In"));
        const QString runningBefore = taskRow(running);

        const EditResult result = saveProjectTime(data->connection(), f.administrator(), listedRecord(morning),
                                                  QTime(8, 15), QTime(10, 40, 50));
        QCOMPARE(result.outcome, EditOutcome::Saved);
        // 8:15:00 to 10:40:50 is 145 minutes and 50 seconds, stored as 2 h 25 m. The seconds stay
        // in EndTime but are dropped from Hours and Minutes.
        QCOMPARE(taskRow(morning), QStringLiteral("08:15:00|10:40:50|2|25|Check Out|Alpha|Design|2026-12-10"));
        QCOMPARE(taskRow(running), runningBefore);

        // The running record edited keeps running.
        QCOMPARE(
            saveProjectTime(data->connection(), f.administrator(), listedRecord(running), QTime(10, 5), QTime(10, 5))
                .outcome,
            EditOutcome::Saved);
        // Equal start and end keep it Check In with 0 h 0 m, so it still runs.
        QCOMPARE(taskRow(running), QStringLiteral("10:05:00|10:05:00|0|0|Check In|Alpha|Design|2026-12-10"));
        // It has no end to edit until it is clocked out.
        QCOMPARE(
            saveProjectTime(data->connection(), f.administrator(), listedRecord(running), QTime(10, 5), QTime(11, 0))
                .outcome,
            EditOutcome::StartOnly);
        // The refused save left the row as the previous save did.
        QCOMPARE(taskRow(running), QStringLiteral("10:05:00|10:05:00|0|0|Check In|Alpha|Design|2026-12-10"));
        QCOMPARE(
            saveProjectTime(data->connection(), f.administrator(), listedRecord(morning), QTime(11, 0), QTime(10, 0))
                .outcome,
            EditOutcome::EndsBeforeStart);
    }

    void changedElsewhere_data()
    {
        QTest::addColumn<QString>("change");
        // These statements have no where clause, which is fine because the test holds one day
        // only.
        QTest::newRow("signed out meanwhile")
            << QStringLiteral("update Empattendance set SignOuttime = '17:00:00', SignOutdate = '2026-12-10'");
        QTest::newRow("leave decided meanwhile") << QStringLiteral("update Empattendance set Comments = 'Approved'");
        QTest::newRow("times corrected meanwhile") << QStringLiteral("update Empattendance set Tapontime = '08:00:00'");
        QTest::newRow("removed meanwhile") << QStringLiteral("delete from Empattendance");
    }
    // A day changed or removed after the search is not saved: nothing of the save is committed.
    void changedElsewhere()
    {
        QFETCH(QString, change);
        // An open day, so the sign-out change in the data rows is a real change to it.
        const int day = f.addDay(ann, kDay, QTime(9, 0), kOpenDay, QTime(9, 0));
        // Listed before the change, so the editor holds the old values.
        const AttendanceRecord listed = listedDay(day);
        QVERIFY(f.exec(change));
        // Read after the change, so the final compare proves the refused save wrote nothing on top
        // of it.
        const QString before = dayRow(day);
        const EditResult result = saveAttendance(
            data->connection(), f.administrator(), listed,
            {QTime(7, 0), QTime(15, 0), QStringLiteral(" "), QStringLiteral("Sick"), QStringLiteral(" ")});
        QCOMPARE(result.outcome, EditOutcome::ChangedElsewhere);
        QCOMPARE(dayRow(day), before);
    }

    void projectRecordChangedElsewhere()
    {
        const int running =
            addRecord(ann, QStringLiteral("Alpha"), kDay, QTime(10, 0), QTime(10, 0), QStringLiteral("Check In"));
        // Listed while still running; the update below makes this copy stale.
        const ProjectTimeRecord listed = listedRecord(running);
        // Clocked out on the dashboard after the search.
        QVERIFY(f.exec(QStringLiteral("update Tasks set EndTime = '11:30:00', Hours = 1, Minutes = 30, "
                                      "Status = 'Check Out' where RecordId = ?"),
                       {running}));
        QCOMPARE(saveProjectTime(data->connection(), f.administrator(), listed, QTime(9, 0), QTime(9, 30)).outcome,
                 EditOutcome::ChangedElsewhere);
        // The clock-out made elsewhere stays as it is, untouched by the refused save.
        QCOMPARE(taskRow(running), QStringLiteral("10:00:00|11:30:00|1|30|Check Out|Alpha|Design|2026-12-10"));
    }

    void timeOfDayTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time"); // invalid: refused
        QTest::newRow("long time") << "5:45:30 PM" << QTime(17, 45, 30);
        QTest::newRow("no seconds") << "9:30" << QTime(9, 30);
        // All zeros read as midnight and are not refused.
        QTest::newRow("midnight placeholder") << "00:00:00" << QTime(0, 0);
        QTest::newRow("noon") << "12:00:00 PM" << QTime(12, 0);
        // 24:00 is refused, and so is a text holding a date, with or without a time.
        QTest::newRow("24 hours") << "24:00" << QTime();
        QTest::newRow("with a date") << "12/11/2026 9:30:00 AM" << QTime();
        QTest::newRow("date alone") << "2026-12-11" << QTime();
        QTest::newRow("words") << "nine" << QTime();
        QTest::newRow("empty") << "" << QTime();
        // An hour over 12 with PM is refused.
        QTest::newRow("13 PM") << "13:00 PM" << QTime();
    }
    void timeOfDayTexts()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        const std::optional<QTime> read = timeOfDayFromText(text);
        // value_or turns a refusal into an invalid QTime, so one column covers both the accepted
        // and the refused texts.
        QCOMPARE(read.value_or(QTime()), time);
        if (read)
            QCOMPARE(timeOfDayFromText(timeText(*read)), read); // the grid's text reads back
    }
};

QTEST_MAIN(RecordEditingTest)
#include "record_editing_test.moc"
