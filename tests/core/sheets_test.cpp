// The dashboard's lists as the shared database gives them, through the data source, with a fixed server time.
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/Sheets.h"
#include "core/TimeText.h"
#include "tests/core/CoreFixture.h"

#include <QtTest>

using namespace trevo;

namespace {
// Every date in these tests is counted from kToday with addDays, and kNow is the server time
// handed to attendanceSheet, so nothing depends on the machine's own clock.
const QDate kToday(2026, 12, 10);
const QDateTime kNow(kToday, QTime(9, 30));

// Gathers each cell's text in order, so a whole row compares as one QStringList and a mismatch
// shows which column differs.
QStringList texts(const SheetRow& row)
{
    QStringList result;
    for (const SheetCell& cell : row.cells)
        result << cell.text;
    return result;
}

// The indexes of the bold cells of a row.
QList<int> bold(const SheetRow& row)
{
    // Cells are checked one by one. A row with no bold cells gives an empty list, which the tests
    // compare against QList<int>() or {}.
    QList<int> result;
    for (int i = 0; i < row.cells.size(); ++i) {
        if (row.cells.at(i).bold)
            result << i;
    }
    return result;
}
} // namespace

// Because class inheritance is private by default, CoreFixture's f, reset(), openData(), data and
// the kOpenDay and kRequestDay markers are used here but stay hidden from outside the class.
class SheetsTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    // These are the ids returned by addUser and addPerson in init. They are set again before every
    // test, so no test relies on a value another test left behind.
    int ann = 0;
    int bob = 0;

private slots:
    // QtTest calls init before each test function. The order matters: reset comes first, then the
    // two people are added, then openData, so each test sees both rows through its connection.
    void init()
    {
        reset();
        ann = f.addUser(QStringLiteral("ann"));
        bob = f.addPerson(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Ray"));
        QVERIFY(openData());
    }

    // Minutes are always two digits and hours are not padded. Zero hours and zero minutes give a
    // single space, not "0:00". Hours are printed as stored: 250 and 9 give "250:09", with no wrap
    // at 24.
    void durations_data()
    {
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("2:05") << 2 << 5 << "2:05";
        QTest::newRow("0:45") << 0 << 45 << "0:45";
        QTest::newRow("3:00") << 3 << 0 << "3:00";
        QTest::newRow("12:30") << 12 << 30 << "12:30";
        QTest::newRow("blank for nothing") << 0 << 0 << " ";
        QTest::newRow("hours as stored") << 250 << 9 << "250:09";
    }
    void durations()
    {
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(durationText(hours, minutes), text);
    }

    // One rule for every list of project-time records: a running one shows no end and no hours, whatever its
    // columns hold; a closed one shows both, 0:00 included.
    void recordEnds_data()
    {
        // The hours and minutes columns are QVariant so that a missing value, an invalid QVariant,
        // can be told apart from a zero.
        QTest::addColumn<bool>("running");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<QVariant>("hours");
        QTest::addColumn<QVariant>("minutes");
        QTest::addColumn<QStringList>("texts");
        // 9:07 is the end time for every row except "no end time", which uses an invalid QTime.
        const QTime nine(9, 7);
        QTest::newRow("closed") << false << nine << QVariant(1) << QVariant(7) << QStringList{"9:07:00 AM", "1:07"};
        QTest::newRow("closed at once") << false << nine << QVariant(0) << QVariant(0)
                                        << QStringList{"9:07:00 AM", "0:00"};
        // A missing hours value gives an empty hours text. This differs from the "0:00" of a
        // record closed at once and from the " " of a running one.
        QTest::newRow("hours missing") << false << nine << QVariant() << QVariant(7) << QStringList{"9:07:00 AM", ""};
        QTest::newRow("no end time") << false << QTime() << QVariant(2) << QVariant(0) << QStringList{"", "2:00"};
        // The columns hold 3:04, yet a running record shows the label passed in place of its end,
        // and a single space for its hours.
        QTest::newRow("running") << true << nine << QVariant(3) << QVariant(4) << QStringList{"Working", " "};
    }
    void recordEnds()
    {
        QFETCH(bool, running);
        QFETCH(QTime, end);
        QFETCH(QVariant, hours);
        QFETCH(QVariant, minutes);
        QFETCH(QStringList, texts);
        // The second argument is the text shown in place of the end time while running is true.
        const RecordEnd shown = recordEnd(running, QStringLiteral("Working"), end, hours, minutes);
        // The end-time text comes first and the hours text second, matching the order of the data
        // rows.
        QCOMPARE((QStringList{shown.endTime, shown.hours}), texts);
    }

    // Dates and times are written by hand; they read exactly as the locale-free patterns would write them.
    void dateAndTimeTexts()
    {
        const QLocale c = QLocale::c();
        // Stepping by 7 seconds checks about 12,343 times across the day. Because 7 shares no
        // factor with 60, the seconds field takes every value from 0 to 59 along the way.
        for (int second = 0; second < 24 * 3600; second += 7) {
            const QTime time = QTime(0, 0).addSecs(second);
            QCOMPARE(timeText(time), c.toString(time, QStringLiteral("h:mm:ss AP")));
            QCOMPARE(shortTimeText(time), c.toString(time, QStringLiteral("h:mm AP")));
        }
        // Midnight reads as 12 AM, not 0, in the 12-hour form.
        QCOMPARE(timeText(QTime(0, 0)), QStringLiteral("12:00:00 AM"));
        QCOMPARE(shortTimeText(QTime(12, 5)), QStringLiteral("12:05 PM"));
        // An invalid QTime gives an empty string.
        QCOMPARE(timeText(QTime()), QString());
        // The dates cover a leap day, years with three, four and five digits, a negative year and
        // an invalid QDate. dateText must match the C locale's "MM/dd/yyyy" output for each one.
        for (const QDate& date : {QDate(2026, 12, 9), QDate(2000, 2, 29), QDate(1999, 1, 1), QDate(9999, 12, 31),
                                  QDate(987, 6, 5), QDate(12345, 1, 1), QDate(-44, 3, 15), QDate()})
            QCOMPARE(dateText(date), c.toString(date, QStringLiteral("MM/dd/yyyy")));
        // dateText pads the month and day with zeros. The sheets below show dates such as
        // "12/9/2026" without padding, so they do not use dateText for that column.
        QCOMPARE(dateText(QDate(2026, 12, 9)), QStringLiteral("12/09/2026"));
    }

    void attendanceRowKinds()
    {
        // Stored in this order; the sheet shows the newest day first, one day's rows as stored.
        f.addDay(ann, QDate(2026, 12, 1), QTime(9, 0), QDate(2026, 12, 1), QTime(17, 5));
        // At this point the Dec 1 day is the only row, so this update touches just that row. Its
        // null leave, comments and approver feed the apostrophe cells checked below.
        f.exec(QStringLiteral("update Empattendance set DailyHours = 8, DailyMinutes = 5, Leave = null, "
                              "Comments = null, ApprovedBy = null"));
        f.addDay(ann, kToday.addDays(-1), QTime(8, 0), kToday.addDays(-1), QTime(12, 0), QStringLiteral(" 1 hrs"),
                 QStringLiteral("Sick"), QStringLiteral("Approved"), QStringLiteral("Boss Man"));
        f.addDay(ann, kToday.addDays(-1), QTime(13, 0), kToday.addDays(-1), QTime(13, 0)); // closed at once
        // An open day shows no hours, whatever a writer may have left in them.
        f.addDay(ann, kToday, QTime(8, 55, 2), kOpenDay, QTime(8, 55, 2));
        // This matches only Ann's open day, because Bob's open day is added after it. The 8:30
        // written here must still show as a blank.
        QVERIFY(f.exec(QStringLiteral("update Empattendance set DailyHours = 8, DailyMinutes = 30 where "
                                      "SignOutdate = ?"),
                       {kOpenDay}));
        // A midnight sign-in with kRequestDay as the sign-out date is a leave request, not a
        // worked day.
        f.addDay(ann, kToday.addDays(-2), QTime(0, 0), kRequestDay, QTime(0, 0), QStringLiteral(" "),
                 QStringLiteral("Annual"), QStringLiteral("Approved"));
        f.addDay(ann, kToday.addDays(5), QTime(0, 0), kRequestDay, QTime(0, 0), QStringLiteral(" "),
                 QStringLiteral("Annual"), QStringLiteral("Pending"));
        // Nov 30 falls outside December, the month of the date passed below, so Ann's seven days
        // give six rows.
        f.addDay(ann, QDate(2026, 11, 30), QTime(9, 0), QDate(2026, 11, 30), QTime(17, 0)); // another month
        f.addDay(bob, kToday, QTime(8, 0), kOpenDay, QTime(8, 0));                          // another user

        // Any date inside the month picks that month. Here Dec 31 selects December.
        const Sheet sheet = attendanceSheet(data->connection(), ann, QDate(2026, 12, 31), kNow);
        QVERIFY(sheet.ok);
        QCOMPARE(sheet.rows.size(), 6);
        // There are eight columns. Null leave, status and approver show "'", while a null comment
        // shows " ". A request dated after kNow shows five spaces in the time columns.
        const QList<QStringList> expected{
            {"12/15/2026", "     ", "     ", " ", " ", "Annual", "Pending", " "}, // ahead: five blanks
            {"12/10/2026", "8:55:02 AM", " ", " ", " ", " ", " ", " "},           // open day
            {"12/9/2026", "8:00:00 AM", "12:00:00 PM", " ", " 1 hrs", "Sick", "Approved", "Boss Man"},
            {"12/9/2026", "1:00:00 PM", "1:00:00 PM", " ", " ", " ", " ", " "},    // closed at its sign-in
            {"12/8/2026", " ", " ", " ", " ", "Annual", "Approved", " "},          // request row, day begun
            {"12/1/2026", "9:00:00 AM", "5:05:00 PM", "8:05", " ", "'", "'", "'"}, // no value: apostrophe
        };
        // Only the open day and the request row whose day has begun are bold, and only in their
        // date and sign-in cells. The future request is not bold.
        const QList<QList<int>> expectedBold{{}, {0, 1}, {}, {}, {0, 1}, {}};
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(texts(sheet.rows.at(i)), expected.at(i));
            QCOMPARE(bold(sheet.rows.at(i)), expectedBold.at(i));
        }
        // A day signed in at midnight looks like a request row; the month after shows nothing.
        f.addDay(bob, kToday.addDays(-3), QTime(0, 0), kToday.addDays(-3), QTime(8, 0));
        // Bob's rows for December come newest first, so the last row is the Dec 7 midnight day.
        // Its sign-in and sign-out show blank, as for a request.
        const Sheet midnight = attendanceSheet(data->connection(), bob, kToday, kNow);
        QCOMPARE(texts(midnight.rows.last()).mid(0, 3), QStringList({"12/7/2026", " ", " "}));
        QCOMPARE(bold(midnight.rows.last()), QList<int>({0, 1}));
        // A month with no rows still reads successfully: ok is true and the list is empty.
        const Sheet empty = attendanceSheet(data->connection(), ann, QDate(2027, 1, 1), kNow);
        QVERIFY(empty.ok);
        QVERIFY(empty.rows.isEmpty());
    }

    void ownDayRecords()
    {
        // The names are passed as "Bob Ray" and then "Ann Lee", but the sheet row shows them in
        // the opposite order.
        f.addTask(QStringLiteral("Apollo"), QStringLiteral("Design"), QStringLiteral("In progress"),
                  QStringLiteral("Bob Ray"), QStringLiteral("Ann Lee"));
        f.addRecord(ann, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday, QTime(8, 0), QTime(9, 7),
                    QStringLiteral("Check Out"), 1, 7, QStringLiteral("Pending"));
        // No task row exists for "Gone", so its two name cells come out empty.
        f.addRecord(ann, QStringLiteral("Apollo"), QStringLiteral("Gone"), kToday, QTime(9, 10), QTime(9, 10, 40),
                    QStringLiteral("Check Out"));
        f.addRecord(ann, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday, QTime(9, 12), QTime(9, 12),
                    QStringLiteral("Check Out")); // closed where it began
        f.addRecord(ann, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday, QTime(9, 15), QTime(9, 15),
                    QStringLiteral("Check In"));
        // Yesterday's record and Bob's record are left out. Only Ann's four records dated kToday
        // remain.
        f.addRecord(ann, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday.addDays(-1), QTime(8, 0),
                    QTime(9, 0));
        f.addRecord(bob, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday, QTime(8, 0), QTime(9, 0));

        const Sheet sheet = ownDaySheet(data->connection(), ann, kToday);
        QVERIFY(sheet.ok);
        QCOMPARE(sheet.rows.size(), 4);
        QCOMPARE(texts(sheet.rows.at(0)), QStringList({"Apollo", "Design", "12/10/2026", "8:00:00 AM", "9:07:00 AM",
                                                       "1:07", "Ann Lee", "Bob Ray", "Pending"}));
        // No task row behind the record: no names; clocked out within its first minute: 0:00, not bold.
        QCOMPARE(texts(sheet.rows.at(1)),
                 QStringList({"Apollo", "Gone", "12/10/2026", "9:10:00 AM", "9:10:40 AM", "0:00", "", "", " "}));
        QCOMPARE(bold(sheet.rows.at(1)), QList<int>());
        // Closed, though it ended where it began: its end and its hours, not bold. Running: neither, bold.
        QCOMPARE(texts(sheet.rows.at(2)).mid(3, 3), QStringList({"9:12:00 AM", "9:12:00 AM", "0:00"}));
        QCOMPARE(bold(sheet.rows.at(2)), QList<int>());
        QCOMPARE(texts(sheet.rows.at(3)).mid(3, 3), QStringList({"9:15:00 AM", " ", " "}));
        QCOMPARE(bold(sheet.rows.at(3)), QList<int>({0, 1, 2, 3}));
        // A day with no records gives no rows.
        QVERIFY(ownDaySheet(data->connection(), ann, kToday.addDays(1)).rows.isEmpty());
    }

    void projectsOfAUser()
    {
        // "apollo" is lower case on purpose. The result lists apollo, Support, Zeta, so the order
        // ignores case.
        f.addProject(QStringLiteral("Zeta"), QStringLiteral("Project"), QDate(2027, 3, 1));
        f.addProject(QStringLiteral("apollo"), QStringLiteral("Project"), QDate(2027, 2, 1));
        f.addProject(QStringLiteral("Support"), QStringLiteral("Department"));
        // Old is completed, and it shows neither in Ann's list nor in the administrator's.
        f.addProject(QStringLiteral("Old"), QStringLiteral("Project"), QDate(2026, 1, 1), QStringLiteral("Completed"));
        f.addMember(ann, QStringLiteral("Zeta"));
        f.addMember(ann, QStringLiteral("Support"));
        f.addMember(ann, QStringLiteral("apollo"));
        f.addMember(ann, QStringLiteral("Old"), QStringLiteral("Completed"));
        f.addMember(bob, QStringLiteral("apollo"));
        // apollo's row reads 2 and 3 for these six tasks: the two "In progress" and the three
        // "Completed". The "Marked for completion" task counts in neither.
        for (const char* status :
             {"In progress", "In progress", "Marked for completion", "Completed", "Completed", "Completed"})
            f.addTask(QStringLiteral("apollo"), QStringLiteral("Task %1").arg(status), QString::fromLatin1(status));
        f.addTask(QStringLiteral("Zeta"), QStringLiteral("Build"), QStringLiteral("In progress"),
                  QStringLiteral("Bob Ray"), QStringLiteral("Ann Lee"));
        // The day's records: Bob still working on apollo, Ann earlier; Zeta later; another day, another project.
        f.addRecord(ann, QStringLiteral("apollo"), QStringLiteral("Task In progress"), kToday, QTime(8, 0),
                    QTime(10, 5), QStringLiteral("Check Out"), 2, 5);
        f.addRecord(bob, QStringLiteral("apollo"), QStringLiteral("Task In progress"), kToday, QTime(9, 0), QTime(9, 0),
                    QStringLiteral("Check In"));
        f.addRecord(bob, QStringLiteral("Zeta"), QStringLiteral("Build"), kToday, QTime(7, 0), QTime(7, 45),
                    QStringLiteral("Check Out"), 0, 45, QStringLiteral("Accepted"));
        f.addRecord(bob, QStringLiteral("Zeta"), QStringLiteral("Build"), kToday.addDays(-1), QTime(7, 0), QTime(8, 0));
        // Bob's record on Old and his Zeta record from yesterday stay out of the log.
        f.addRecord(bob, QStringLiteral("Old"), QStringLiteral("Build"), kToday, QTime(7, 0), QTime(8, 0));

        const std::optional<ProjectsInProgress> result = projectsInProgress(data->connection(), ann, kToday);
        QVERIFY(result);
        QVERIFY(!result->noProjectAssigned);
        QCOMPARE(result->projects.size(), 3);
        QCOMPARE(texts(result->projects.at(0).row), QStringList({"apollo", "2", "3", "2/1/2027"}));
        QCOMPARE(result->projects.at(0).smallIcon, kProjectIcon);
        // A department has no deadline, so its row has three cells instead of four and carries
        // kDepartmentIcon.
        QCOMPARE(texts(result->projects.at(1).row), QStringList({"Support", "0", "0"})); // no deadline cell
        QCOMPARE(result->projects.at(1).smallIcon, kDepartmentIcon);
        QCOMPARE(texts(result->projects.at(2).row), QStringList({"Zeta", "1", "0", "3/1/2027"}));

        // The log holds every member's records for kToday on the listed projects, Bob's included,
        // not just Ann's own.
        const Sheet& log = result->membersLog;
        QVERIFY(log.ok);
        QCOMPARE(log.rows.size(), 3);
        QCOMPARE(texts(log.rows.at(0)), QStringList({"Bob Ray", "apollo", "Task In progress", "12/10/2026",
                                                     "9:00:00 AM", "Working", " ", "Ann Lee", "Ann Lee", " "}));
        // In Bob's running record only the name and the "Working" cells are bold.
        QCOMPARE(bold(log.rows.at(0)), QList<int>({0, 5}));
        QCOMPARE(texts(log.rows.at(1)).mid(0, 7), QStringList({"Ann Lee", "apollo", "Task In progress", "12/10/2026",
                                                               "8:00:00 AM", "10:05:00 AM", "2:05"}));
        QCOMPARE(bold(log.rows.at(1)), QList<int>());
        QCOMPARE(texts(log.rows.at(2)), QStringList({"Bob Ray", "Zeta", "Build", "12/10/2026", "7:00:00 AM",
                                                     "7:45:00 AM", "0:45", "Ann Lee", "Bob Ray", "Accepted"}));

        // The administrator sees every project in progress, with the log of all of them.
        const std::optional<ProjectsInProgress> all = projectsInProgress(data->connection(), std::nullopt, kToday);
        QCOMPARE(all->projects.size(), 3);
        QCOMPARE(all->membersLog.rows.size(), 3);
        // Bob is a member of apollo only.
        const std::optional<ProjectsInProgress> bobs = projectsInProgress(data->connection(), bob, kToday);
        // Bob sees only apollo, so his log keeps just the two apollo records from today.
        QCOMPARE(bobs->projects.size(), 1);
        QCOMPARE(bobs->membersLog.rows.size(), 2);
    }

    void nothingInProgress()
    {
        f.addProject(QStringLiteral("Old"), QStringLiteral("Project"), QDate(2026, 1, 1), QStringLiteral("Completed"));
        f.addMember(ann, QStringLiteral("Old"), QStringLiteral("Completed"));
        // Ann's only project is completed, so noProjectAssigned is set and both lists come back
        // empty.
        const std::optional<ProjectsInProgress> user = projectsInProgress(data->connection(), ann, kToday);
        QVERIFY(user);
        QVERIFY(user->noProjectAssigned);
        QVERIFY(user->projects.isEmpty());
        QVERIFY(user->membersLog.rows.isEmpty());
        // The administrator, passed as std::nullopt, never gets the noProjectAssigned flag, even
        // with no project in progress.
        const std::optional<ProjectsInProgress> admin = projectsInProgress(data->connection(), std::nullopt, kToday);
        QVERIFY(admin);
        QVERIFY(!admin->noProjectAssigned);
        QVERIFY(admin->projects.isEmpty());
    }

    // A list that cannot be read is not shown as an empty success: no "No project assigned" row.
    void unreadableLists()
    {
        f.addProject(QStringLiteral("Apollo"));
        f.addMember(ann, QStringLiteral("Apollo"));
        // Dropping Tasks makes the log unreadable but leaves the project list readable. Failure is
        // reported per list, through ok, rather than as an empty list.
        QVERIFY(f.exec(QStringLiteral("drop table Tasks")));
        const std::optional<ProjectsInProgress> withoutLog = projectsInProgress(data->connection(), ann, kToday);
        QVERIFY(withoutLog);
        QCOMPARE(withoutLog->projects.size(), 1); // the projects still show
        QVERIFY(!withoutLog->membersLog.ok);
        QVERIFY(!ownDaySheet(data->connection(), ann, kToday).ok);

        // Once UserProject is gone the projects cannot be listed at all, and the whole result is
        // std::nullopt.
        QVERIFY(f.exec(QStringLiteral("drop table UserProject")));
        const std::optional<ProjectsInProgress> none = projectsInProgress(data->connection(), ann, kToday);
        QVERIFY(!none);
    }
};

QTEST_GUILESS_MAIN(SheetsTest)
#include "sheets_test.moc"
