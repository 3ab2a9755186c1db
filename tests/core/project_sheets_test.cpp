// The project window's lists and totals, through the data source, on a small month of one project.
#include "core/DataAccess.h"
#include "core/ProjectSheets.h"
#include "core/TimeText.h"
#include "tests/core/CoreFixture.h"

#include <QtTest>

using namespace trevo;

namespace {
const QString kWebsite = QStringLiteral("Website");
// Any date in November selects the whole month, so the records of October 31 and December 1 stay
// out.
const QDate kNovember(2026, 11, 17);

// Joins a row's cell texts with '|', so a whole row compares as one string.
QStringList texts(const ProjectSheet& sheet)
{
    QStringList rows;
    for (const ProjectSheetRow& row : sheet.rows) {
        QStringList cells;
        for (const ProjectSheetCell& cell : row.cells)
            cells << cell.text;
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// One letter a cell: "." plain, "b" bold, "r" red end of day, "T" a bold dark-red total.
QStringList marks(const ProjectSheet& sheet)
{
    // Any other colour and bold combination shows as '?', so an unexpected style fails the
    // comparison instead of passing as plain.
    QStringList rows;
    for (const ProjectSheetRow& row : sheet.rows) {
        QString letters;
        for (const ProjectSheetCell& cell : row.cells) {
            if (cell.colour == CellColour::Total && cell.bold)
                letters += QLatin1Char('T');
            else if (cell.colour == CellColour::EndOfDay && !cell.bold)
                letters += QLatin1Char('r');
            else if (cell.colour == CellColour::Normal)
                letters += cell.bold ? QLatin1Char('b') : QLatin1Char('.');
            else
                letters += QLatin1Char('?');
        }
        rows << letters;
    }
    return rows;
}
} // namespace

class ProjectSheetsTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    // Set once in initTestCase, which runs a single time for the class, so every test reads the
    // same data.
    int ann = 0;
    int bob = 0;
    // gone has memberships and records but no account. initTestCase checks ann < bob < gone, and
    // the lists sorted by id depend on that order.
    const int gone = 99; // a member whose account no longer exists

    // A record whose end equals its start is written as Check In, which marks it as still running;
    // any other record is a Check Out.
    void record(int empId, const QString& task, const QDate& day, const QTime& start, const QTime& end, int hours,
                int minutes, const QString& project = kWebsite)
    {
        f.addRecord(empId, project, task, day, start, end,
                    start == end ? QStringLiteral("Check In") : QStringLiteral("Check Out"), hours, minutes);
    }

private slots:
    void initTestCase()
    {
        reset();
        ann = f.addUser(QStringLiteral("ann"));
        bob = f.addPerson(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Stone"),
                          QStringLiteral("Administrator"));
        QVERIFY(ann < bob && bob < gone);
        f.addProject(kWebsite);
        f.addTask(kWebsite, QStringLiteral("Design"), QStringLiteral("In progress"), QStringLiteral("Ann Lee"),
                  QStringLiteral("Bob Stone"));
        f.addTask(kWebsite, QStringLiteral("Build"), QStringLiteral("Completed"), QStringLiteral("Bob Stone"),
                  QStringLiteral("Bob Stone"));
        f.addTask(QStringLiteral("Intranet"), QStringLiteral("Design"), QStringLiteral("In progress"),
                  QStringLiteral("Nobody"), QStringLiteral("Nobody"));
        // Build also gets its completion fields, so the task view's last two cells are filled only
        // on its row.
        QVERIFY(f.exec(QStringLiteral("update UserTasks set CompleteMarkedBy = 'Ann Lee', CompletedBy = 'Bob Stone' "
                                      "where UserTask = 'Build'")));
        // bob's membership is Completed, yet he still shows among the team members and in the
        // team's records.
        f.addMember(bob, kWebsite, QStringLiteral("Completed"));
        f.addMember(gone, kWebsite);
        f.addMember(ann, kWebsite);
        f.addMember(ann, QStringLiteral("Intranet"));

        const QDate last(2026, 11, 30);
        const QDate first(2026, 11, 1);
        record(ann, QStringLiteral("Design"), last, QTime(9, 0), QTime(9, 45), 0, 45);
        record(ann, QStringLiteral("Build"), last, QTime(10, 0), QTime(10, 30), 0, 30);
        // Still running at 13:00, so its end and duration show blank in the lists.
        record(ann, QStringLiteral("Design"), last, QTime(13, 0), QTime(13, 0), 0, 0); // running
        // Closed where it began (Mark Complete at or before its start): closed all the same, not running.
        f.addRecord(ann, kWebsite, QStringLiteral("Ghost"), QDate(2026, 11, 20), QTime(11, 0), QTime(11, 0),
                    QStringLiteral("Check Out"));
        // 8:00 to 10:05 on the first of the month, worth 2:05, the oldest row and last in ann's
        // list.
        record(ann, QStringLiteral("Design"), first, QTime(8, 0), QTime(10, 5), 2, 5);
        // Ends at 23:59, which the team list marks as the end of the day.
        record(bob, QStringLiteral("Design"), QDate(2026, 11, 15), QTime(22, 0), QTime(23, 59), 1, 59);
        record(gone, QStringLiteral("Build"), QDate(2026, 11, 15), QTime(9, 0), QTime(10, 10), 1, 10);
        // Outside the month or the project.
        record(ann, QStringLiteral("Design"), QDate(2026, 10, 31), QTime(9, 0), QTime(10, 0), 1, 0);
        record(ann, QStringLiteral("Design"), QDate(2026, 12, 1), QTime(9, 0), QTime(10, 0), 1, 0);
        record(ann, QStringLiteral("Design"), QDate(2025, 11, 10), QTime(9, 0), QTime(10, 0), 1, 0);
        // Inside the month but for Intranet, so no Website sheet counts it.
        record(ann, QStringLiteral("Design"), QDate(2026, 11, 10), QTime(9, 0), QTime(10, 0), 1, 0,
               QStringLiteral("Intranet"));

        // The data source is opened only after every row is written.
        QVERIFY(openData());
    }

    void ownRecords()
    {
        // ann's rows run newest first, by date and then start time. The running row is bold in its
        // first four cells. Ghost has blank task people because no Website task is named Ghost.
        const ProjectSheet sheet = projectSheetMonth(data->connection(), kWebsite, ann, kNovember);
        QVERIFY(sheet.ok);
        QCOMPARE(texts(sheet), (QStringList{
                                   "Design|11/30/2026|1:00:00 PM| | |Bob Stone|Ann Lee",
                                   "Build|11/30/2026|10:00:00 AM|10:30:00 AM|0:30|Bob Stone|Bob Stone",
                                   "Design|11/30/2026|9:00:00 AM|9:45:00 AM|0:45|Bob Stone|Ann Lee",
                                   "Ghost|11/20/2026|11:00:00 AM|11:00:00 AM|0:00||",
                                   "Design|11/1/2026|8:00:00 AM|10:05:00 AM|2:05|Bob Stone|Ann Lee",
                               }));
        QCOMPARE(marks(sheet), (QStringList{"bbbb...", ".......", ".......", ".......", "......."}));
        // Bob's own records of the month: the one closed at the end of its day, in the list's own colour.
        const ProjectSheet bobs = projectSheetMonth(data->connection(), kWebsite, bob, kNovember);
        // The 23:59 end has no red mark in bob's own list; it keeps the list's plain colour.
        QCOMPARE(texts(bobs), QStringList{"Design|11/15/2026|10:00:00 PM|11:59:00 PM|1:59|Bob Stone|Ann Lee"});
        QCOMPARE(marks(bobs), QStringList{"......."});
    }

    void teamRecords()
    {
        // gone's rows show a blank name. The 23:59 end time, the fifth cell of bob's row, is red,
        // and the running row is bold across its first five cells, name included.
        const ProjectSheet sheet = projectSheetTeam(data->connection(), kWebsite, kNovember);
        QVERIFY(sheet.ok);
        QCOMPARE(texts(sheet), (QStringList{
                                   "Ann Lee|Design|11/30/2026|1:00:00 PM| | |Bob Stone|Ann Lee",
                                   "Ann Lee|Build|11/30/2026|10:00:00 AM|10:30:00 AM|0:30|Bob Stone|Bob Stone",
                                   "Ann Lee|Design|11/30/2026|9:00:00 AM|9:45:00 AM|0:45|Bob Stone|Ann Lee",
                                   "Ann Lee|Ghost|11/20/2026|11:00:00 AM|11:00:00 AM|0:00||",
                                   "Bob Stone|Design|11/15/2026|10:00:00 PM|11:59:00 PM|1:59|Bob Stone|Ann Lee",
                                   "|Build|11/15/2026|9:00:00 AM|10:10:00 AM|1:10|Bob Stone|Bob Stone",
                                   "Ann Lee|Design|11/1/2026|8:00:00 AM|10:05:00 AM|2:05|Bob Stone|Ann Lee",
                               }));
        QCOMPARE(marks(sheet),
                 (QStringList{"bbbbb...", "........", "........", "........", "....r...", "........", "........"}));
    }

    void membersAndTasks()
    {
        // Members are listed in id order, so gone comes last with a blank name. bob is listed
        // although his membership is Completed.
        const ProjectSheet members = projectTeamMembers(data->connection(), kWebsite);
        QVERIFY(members.ok);
        QCOMPARE(texts(members), (QStringList{"Ann Lee", "Bob Stone", ""}));
        // Only Website's tasks are listed, so Intranet's Design is left out.
        const ProjectSheet tasks = projectTaskView(data->connection(), kWebsite);
        QVERIFY(tasks.ok);
        QCOMPARE(texts(tasks),
                 (QStringList{"Design|1/5/2026|1/5/2027|Normal|Ann Lee|Bob Stone|In progress||",
                              "Build|1/5/2026|1/5/2027|Normal|Bob Stone|Bob Stone|Completed|Ann Lee|Bob Stone"}));
        QCOMPARE(marks(tasks), (QStringList{".........", "........."}));
    }

    void totals_data()
    {
        // Picks one of the four sum functions in totals.
        QTest::addColumn<int>("list");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("marked");
        // 0:45 + 0:30 on one day give 1:15; the month's minutes are carried after they are added up.
        QTest::newRow("own by date and task")
            << 0
            << QStringList{"11/30/2026|Build|0:30|1:15", "11/30/2026|Design|0:45|1:15", "11/20/2026|Ghost|0:00|0:00",
                           "11/1/2026|Design|2:05|2:05", " |  |  |3:20  (Total)"}
            << QStringList{"....", "....", "....", "....", "TTTT"};
        // Total: 0:30 + 0:45 + 0:00 + 1:59 + 1:10 + 2:05 gives 6:29. gone's 1:10 has its own row
        // with a blank name.
        QTest::newRow("everybody's by date, user and task")
            << 1 << QStringList{"11/30/2026|Ann Lee|Build|0:30", "11/30/2026|Ann Lee|Design|0:45",
                                "11/20/2026|Ann Lee|Ghost|0:00", "11/15/2026|Bob Stone|Design|1:59",
                                "11/15/2026||Build|1:10",        "11/1/2026|Ann Lee|Design|2:05",
                                "  | | |6:29  (Total)"}
            << QStringList{"....", "....", "....", "....", "....", "....", "TTTT"};
        // 11/15 adds bob's 1:59 and gone's 1:10, which gives 3:09.
        QTest::newRow("everybody's by date")
            << 2
            << QStringList{"11/30/2026|1:15", "11/20/2026|0:00", "11/15/2026|3:09", "11/1/2026|2:05", "|6:29  (Total)"}
            << QStringList{"..", "..", "..", "..", "TT"};
        QTest::newRow("everybody's by user and date")
            << 3 << QStringList{"Ann Lee|11/30/2026|1:15", "Ann Lee|11/20/2026|0:00", "Bob Stone|11/15/2026|1:59",
                                "|11/15/2026|1:10",        "Ann Lee|11/1/2026|2:05",  "||6:29  (Total)"}
            << QStringList{"...", "...", "...", "...", "...", "TTT"};
    }
    void totals()
    {
        QFETCH(int, list);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, marked);
        const auto fill = [&](const QDate& month) {
            switch (list) {
            case 0:
                return projectSheetMonthSum(data->connection(), kWebsite, ann, month);
            case 1:
                return projectSheetTeamSum(data->connection(), kWebsite, month);
            case 2:
                return projectSheetDateSum(data->connection(), kWebsite, month);
            default:
                return projectSheetEmpsSum(data->connection(), kWebsite, month);
            }
        };
        // Each sheet ends with a bold dark-red total row, checked through marks.
        const ProjectSheet sheet = fill(kNovember);
        QVERIFY(sheet.ok);
        QCOMPARE(texts(sheet), rows);
        QCOMPARE(marks(sheet), marked);
        // A month without records: no rows, not even the total.
        const ProjectSheet empty = fill(QDate(2026, 9, 1));
        // A month without records still reports ok.
        QVERIFY(empty.ok);
        QCOMPARE(texts(empty), QStringList());
    }

    void sumTexts_data()
    {
        QTest::addColumn<qint64>("hours");
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        // Minutes carry into hours: 3 hours and 65 minutes are 4:05, and 40000 minutes are 666
        // hours and 40 minutes, so 40000 hours give 40666:40.
        QTest::newRow("nothing") << qint64(0) << qint64(0) << "0:00";
        QTest::newRow("an hour of minutes") << qint64(0) << qint64(60) << "1:00";
        QTest::newRow("carried") << qint64(3) << qint64(65) << "4:05";
        QTest::newRow("two carried") << qint64(12) << qint64(130) << "14:10";
        QTest::newRow("past 16 bits") << qint64(40000) << qint64(40000) << "40666:40";
    }
    void sumTexts()
    {
        QFETCH(qint64, hours);
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        QCOMPARE(sumText(hours, minutes), text);
    }

    // A busy month: far more minutes than 16 bits hold, in one group and in the total.
    void busyMonthDoesNotOverflow()
    {
        // 700 records of 59 minutes make 41300 minutes, more than 32767. Carried, that is 688
        // hours and 20 minutes, the expected 688:20.
        QVERIFY(f.exec(
            QStringLiteral(
                "with recursive n(i) as (select 1 union all select i + 1 from n where i < 700) "
                "insert into Tasks (Emp_Id, Projectname, Projecttasks, StartDate, StartTime, EndTime, Status, Hours, "
                "Minutes) select ?, 'Busy', 'Design', '2026-11-02', '08:00:00', '08:59:00', 'Check Out', 0, 59 from n"),
            {ann}));
        const ProjectSheet own = projectSheetMonthSum(data->connection(), QStringLiteral("Busy"), ann, kNovember);
        QCOMPARE(texts(own), (QStringList{"11/2/2026|Design|688:20|688:20", " |  |  |688:20  (Total)"}));
        const ProjectSheet byDate = projectSheetDateSum(data->connection(), QStringLiteral("Busy"), kNovember);
        QCOMPARE(texts(byDate), (QStringList{"11/2/2026|688:20", "|688:20  (Total)"}));
    }

    void unreadableListsComeBackEmpty()
    {
        // A default-constructed QSqlDatabase is not open, so every list must report failure and no
        // rows.
        QSqlDatabase closed;
        for (const ProjectSheet& sheet :
             {projectSheetMonth(closed, kWebsite, ann, kNovember), projectSheetTeam(closed, kWebsite, kNovember),
              projectTeamMembers(closed, kWebsite), projectTaskView(closed, kWebsite),
              projectSheetMonthSum(closed, kWebsite, ann, kNovember), projectSheetTeamSum(closed, kWebsite, kNovember),
              projectSheetDateSum(closed, kWebsite, kNovember), projectSheetEmpsSum(closed, kWebsite, kNovember)}) {
            QVERIFY(!sheet.ok);
            QVERIFY(sheet.rows.isEmpty());
        }
        // No project: nothing to list, and no failure.
        const ProjectSheet none = projectSheetTeamSum(data->connection(), QString(), kNovember);
        QVERIFY(none.ok);
        QVERIFY(none.rows.isEmpty());
    }
};

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication, since no widget is involved.
QTEST_GUILESS_MAIN(ProjectSheetsTest)
#include "project_sheets_test.moc"
