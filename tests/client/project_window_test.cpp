// The project window through its controls, on a small month of one project, with the server's clock fixed.
#include "tests/support/Fixture.h"
#include "tests/client/TestSupport.h"

#include "client/shell/Form1.h"
#include "client/projectview/Form19.h"
#include "client/shell/FrmLogin.h"
#include "client/shell/MDIForm1.h"

#include "client/projectview/ExpandLabel.h"
#include "core/widgets/ListView.h"
#include "core/widgets/MonthView.h"
#include "core/widgets/SSTab.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

using namespace trevo;
using namespace trevo::client;

namespace {
const QString kWebsite = QStringLiteral("Website");
// The fixed server time. The calendars open on its day, and the own lists show its month.
const QDateTime kNow(QDate(2026, 11, 17), QTime(10, 0));
const QString kUnreadable =
    QStringLiteral("The project's records cannot be shown at this time (database may be locked by another user or "
                   "overloaded). Please try later");
} // namespace

class ProjectWindowTest : public QObject
{
    Q_OBJECT

private:
    Fixture& f = Fixture::instance();
    std::unique_ptr<ShellUnderTest> shell;
    std::unique_ptr<Form19> window;
    int ann = 0;
    int bob = 0;

    template <class T> T* ctl(const char* name) { return control<T>(window.get(), name); }
    // The lists are named ListView1 to ListView8, and n picks one of them.
    ListView* list(int n) { return ctl<ListView>(QStringLiteral("ListView%1").arg(n).toLatin1().constData()); }

    void open(const QString& project = kWebsite)
    {
        // Opened for ann's employee id, so My View shows only ann's records.
        window = std::make_unique<Form19>(*shell->forms, project, ann);
        window->show();
    }

    // A list's rows as "text|sub 1|…", in the order it shows them.
    QStringList rows(ListView* view)
    {
        QStringList shown;
        // Each row gives its first column's text and then sub-items 1 to columns-1, joined by '|'.
        // Blank cells stay as they are, so a running row keeps " " for its end.
        const int columns = view->ColumnHeaders().Count();
        for (int n = 1; n <= view->ListItems().Count(); ++n) {
            const ListItem* item = view->ListItems().Item(n);
            QStringList cells{item->Text()};
            for (int i = 1; i < columns; ++i)
                cells << item->SubItems(i);
            shown << cells.join(QLatin1Char('|'));
        }
        return shown;
    }
    QStringList firstColumn(ListView* view)
    {
        QStringList texts;
        for (int n = 1; n <= view->ListItems().Count(); ++n)
            texts << view->ListItems().Item(n)->Text();
        return texts;
    }

    // The lists in view, by number.
    QList<int> visibleLists()
    {
        QList<int> shown;
        for (int n = 1; n <= 8; ++n) {
            // isVisibleTo is judged against the window, so a list counts as shown when its page is
            // in front, whatever the screen state.
            if (list(n)->isVisibleTo(window.get()))
                shown << n;
        }
        return shown;
    }

    // page is a zero-based index into the strip's tabs.
    void choosePage(const char* strip, int page) { ctl<SSTab>(strip)->setCurrentIndex(page); }
    void expand() { emit ctl<ExpandLabel>("Expand")->Click(); }
    void clickHeader(ListView* view, int column)
    {
        QHeaderView* header = view->reportView()->header();
        // The click lands five pixels into the section, at half the header's height, so it hits
        // that section rather than its border. column is zero-based.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }

    void record(int empId, const QString& task, const QDate& day, const QTime& start, const QTime& end, int hours,
                int minutes)
    {
        // A record whose start equals its end is stored as Check In, the running state. Any other
        // record is stored as Check Out with the given hours and minutes.
        f.addRecord(empId, kWebsite, task, day, start, end,
                    start == end ? QStringLiteral("Check In") : QStringLiteral("Check Out"), hours, minutes);
    }

private slots:
    void init()
    {
        // Window and shell are destroyed before f.reset, so nothing built on the previous fixture
        // remains when its data is cleared.
        window.reset();
        shell.reset();
        f.reset();
        f.clock.now = kNow;
        ann = f.addUser(QStringLiteral("ann"));
        Fixture::User admin;
        admin.login = QStringLiteral("bob");
        admin.first = QStringLiteral("Bob");
        admin.last = QStringLiteral("Stone");
        bob = f.addUser(admin);
        f.addProject(kWebsite);
        // The project's one task, in progress, with an assignee and a marker matching the members'
        // full names.
        f.addTask(kWebsite, QStringLiteral("Design"), QStringLiteral("In progress"), QStringLiteral("Ann Lee"),
                  QStringLiteral("Bob Stone"));
        f.addMember(ann, kWebsite);
        f.addMember(bob, kWebsite);
        // Five records: ann has 0:45 and 0:30 on the day before now and a running one today. bob
        // has 10:05 earlier this month, and ann has 9:30 in the previous month.
        record(ann, QStringLiteral("Design"), QDate(2026, 11, 16), QTime(9, 0), QTime(9, 45), 0, 45);
        record(ann, QStringLiteral("Build"), QDate(2026, 11, 16), QTime(10, 0), QTime(10, 30), 0, 30);
        record(ann, QStringLiteral("Design"), QDate(2026, 11, 17), QTime(9, 30), QTime(9, 30), 0, 0); // running
        record(bob, QStringLiteral("Design"), QDate(2026, 11, 3), QTime(8, 0), QTime(18, 5), 10, 5);
        record(ann, QStringLiteral("Design"), QDate(2026, 10, 30), QTime(8, 0), QTime(17, 30), 9, 30);
        shell = std::make_unique<ShellUnderTest>();
    }

    void cleanup()
    {
        window.reset();
        shell.reset();
    }

    void opensOnTheServersMonthWithOwnRecordsAndMembers()
    {
        open();
        QCOMPARE(window->windowTitle(), QStringLiteral("Project Name:   Website"));
        for (const char* name : {"MonthView1", "MonthView2", "MonthView3"})
            QCOMPARE(ctl<MonthView>(name)->Value().date(), kNow.date());
        QCOMPARE(ctl<SSTab>("SSTab1")->Caption(), QStringLiteral("&My View"));
        // Only list 1 shows at opening. The inner strip and Expand appear only on the first
        // strip's third page.
        QCOMPARE(visibleLists(), QList<int>{1});
        QVERIFY(ctl<SSTab>("SSTab2")->isHidden());
        QVERIFY(ctl<ExpandLabel>("Expand")->isHidden());
        QCOMPARE(ctl<ExpandLabel>("Expand")->Caption(), QStringLiteral("4"));
        // Newest first. The running row has a start but a blank end and duration. The Build row
        // has empty last columns, since the project's tasks hold only Design.
        QCOMPARE(rows(list(1)), (QStringList{
                                    "Design|11/17/2026|9:30:00 AM| | |Bob Stone|Ann Lee",
                                    "Build|11/16/2026|10:00:00 AM|10:30:00 AM|0:30||",
                                    "Design|11/16/2026|9:00:00 AM|9:45:00 AM|0:45|Bob Stone|Ann Lee",
                                }));
        // The running row is bold in its text and its start cell, but not in its end cell.
        QVERIFY(list(1)->ListItems().Item(1)->Bold());
        QVERIFY(list(1)->ListItems().Item(1)->ListSubItems(3).Bold());
        QVERIFY(!list(1)->ListItems().Item(1)->ListSubItems(4).Bold());
        QCOMPARE(rows(list(7)), (QStringList{"Ann Lee", "Bob Stone"}));
        QCOMPARE(list(7)->ListItems().Item(1)->SmallIcon(), 45);
        QCOMPARE(shell->boxes.texts(), QStringList());
        // Column captions and the headers that sort.
        QCOMPARE(list(1)->ColumnHeaders().Item(7).Text(), QStringLiteral("Assigned to "));
        QCOMPARE(list(8)->ColumnHeaders().Item(8).Text(), QStringLiteral("Marked for Completetion by"));
        // A header click sorts every list except the members list, 7.
        for (int n = 1; n <= 8; ++n)
            QCOMPARE(list(n)->headerSort(), n != 7);
    }

    void pagesShowAndRefillTheirLists()
    {
        open();
        // This member joins after opening, so the members list, read once, does not show it.
        f.addMember(9, kWebsite); // joins after the opening: the members are listed once
        // A record added after opening appears once its page is chosen, because choosing a page
        // refills that list.
        record(ann, QStringLiteral("Design"), QDate(2026, 11, 2), QTime(8, 0), QTime(8, 10), 0, 10);

        choosePage("SSTab1", 1);
        QCOMPARE(visibleLists(), QList<int>{3});
        // The day column sums each day: 0:30 + 0:45 = 1:15 on both rows of that day, and the
        // running record counts 0:00. The total is 0:00 + 1:15 + 0:10 = 1:25.
        QCOMPARE(rows(list(3)),
                 (QStringList{"11/17/2026|Design|0:00|0:00", "11/16/2026|Build|0:30|1:15",
                              "11/16/2026|Design|0:45|1:15", "11/2/2026|Design|0:10|0:10", " |  |  |1:25  (Total)"}));
        ListItem* total = list(3)->ListItems().Item(5);
        QVERIFY(total->Bold() && total->ListSubItems(3).Bold());
        // The total row is bold, and its sum cell is drawn in its own colour.
        QCOMPARE(total->ListSubItems(3).ForeColor(), QColor(64, 0, 0));

        choosePage("SSTab1", 2);
        QCOMPARE(visibleLists(), QList<int>{2});
        QVERIFY(ctl<ExpandLabel>("Expand")->isVisibleTo(window.get()));
        // Everybody's records of the month, including bob's: the four in place before plus the one
        // added after opening make five.
        QCOMPARE(firstColumn(list(2)), (QStringList{"Ann Lee", "Ann Lee", "Ann Lee", "Bob Stone", "Ann Lee"}));
        QCOMPARE(list(2)->ListItems().Item(1)->SubItems(4), QStringLiteral(" "));

        // Expanding shows the inner strip and turns the caption from 4 to 6, while list 2 stays in
        // front.
        expand();
        QCOMPARE(ctl<ExpandLabel>("Expand")->Caption(), QStringLiteral("6"));
        QVERIFY(ctl<SSTab>("SSTab2")->isVisibleTo(window.get()));
        QCOMPARE(visibleLists(), QList<int>{2});
        choosePage("SSTab2", 1);
        QCOMPARE(visibleLists(), QList<int>{4});
        // Everybody's month: 0:00 + 1:15 + 10:05 + 0:10 = 11:30.
        QCOMPARE(rows(list(4)).last(), QStringLiteral("  | | |11:30  (Total)"));
        choosePage("SSTab2", 2);
        QCOMPARE(rows(list(5)), (QStringList{"11/17/2026|0:00", "11/16/2026|1:15", "11/3/2026|10:05", "11/2/2026|0:10",
                                             "|11:30  (Total)"}));
        choosePage("SSTab2", 3);
        QCOMPARE(rows(list(6)).first(), QStringLiteral("Ann Lee|11/17/2026|0:00"));
        choosePage("SSTab2", 4);
        QCOMPARE(visibleLists(), QList<int>{7});
        QCOMPARE(rows(list(7)), (QStringList{"Ann Lee", "Bob Stone"}));
        choosePage("SSTab2", 0);
        QCOMPARE(visibleLists(), QList<int>{2});
        QCOMPARE(list(2)->ListItems().Count(), 5);

        // Another page folds the inner strip away; coming back finds it folded.
        choosePage("SSTab1", 3);
        QCOMPARE(visibleLists(), QList<int>{8});
        QCOMPARE(rows(list(8)), QStringList{"Design|1/5/2026|1/5/2027|Normal|Ann Lee|Bob Stone|In progress||"});
        QCOMPARE(list(8)->ListItems().Item(1)->SmallIcon(), 64);
        QCOMPARE(list(8)->ListItems().Item(1)->Icon(), 65);
        choosePage("SSTab1", 2);
        QVERIFY(ctl<SSTab>("SSTab2")->isHidden());
        QCOMPARE(ctl<ExpandLabel>("Expand")->Caption(), QStringLiteral("4"));
        QCOMPARE(shell->boxes.texts(), QStringList());
    }

    void aDateMovesEveryCalendarAndRefillsTheListInView()
    {
        open();
        choosePage("SSTab1", 2);
        expand();
        choosePage("SSTab2", 2); // the date totals
        // Four records this month: three of ann's and one of bob's. The date totals give three
        // dates plus the total row.
        QCOMPARE(list(5)->ListItems().Count(), 4);
        QCOMPARE(list(2)->ListItems().Count(), 4);

        // Moving one calendar sets all three to the same day of the previous month.
        ctl<MonthView>("MonthView3")->showPreviousMonth(); // October
        for (const char* name : {"MonthView1", "MonthView2", "MonthView3"})
            QCOMPARE(ctl<MonthView>(name)->Value().date(), QDate(2026, 10, 17));
        // Only the one previous-month record remains, 9:30, with a total of 9:30.
        QCOMPARE(rows(list(5)), (QStringList{"10/30/2026|9:30", "|9:30  (Total)"}));
        QCOMPARE(list(2)->ListItems().Count(), 4); // not in view: filled when its page is chosen

        // Folded again: everybody's records of the month they were last filled for.
        expand();
        QCOMPARE(visibleLists(), QList<int>{2});
        QCOMPARE(list(2)->ListItems().Count(), 4);
        // Opened again on the date totals: the records lie in front of them, and a date change refills the totals.
        expand();
        QCOMPARE(ctl<SSTab>("SSTab2")->Caption(), QStringLiteral("&Date Summary"));
        QCOMPARE(visibleLists(), (QList<int>{2, 5}));
        // Back in November, list 5 again has three dates plus its total.
        ctl<MonthView>("MonthView3")->showNextMonth();
        QCOMPARE(list(5)->ListItems().Count(), 4);
        QCOMPARE(list(2)->ListItems().Count(), 4);

        // On the members nothing is refilled; the own lists take the new month when their page is chosen.
        choosePage("SSTab2", 4);
        // With the members page in front, moving the month refills neither list 5 nor list 1. List
        // 1 still holds its three November rows until its page is chosen.
        ctl<MonthView>("MonthView3")->showPreviousMonth();
        QCOMPARE(list(5)->ListItems().Count(), 4);
        QCOMPARE(rows(list(7)), (QStringList{"Ann Lee", "Bob Stone"}));
        QCOMPARE(list(1)->ListItems().Count(), 3);
        choosePage("SSTab1", 0);
        // In October, ann has one finished record, of 9:30.
        QCOMPARE(rows(list(1)), QStringList{"Design|10/30/2026|8:00:00 AM|5:30:00 PM|9:30|Bob Stone|Ann Lee"});
        // A day clicked on My View.
        auto* own = ctl<MonthView>("MonthView1");
        own->setSelectedDate(QDate(2026, 11, 20));
        // setSelectedDate alone does not reach the window, so the clicked signal is emitted by
        // hand. The day stays in the same month, so list 1 keeps its three rows.
        emit own->clicked(QDate(2026, 11, 20));
        QCOMPARE(ctl<MonthView>("MonthView2")->Value().date(), QDate(2026, 11, 20));
        QCOMPARE(list(1)->ListItems().Count(), 3);
    }

    // A header click sorts by that column's value, a second click reverses it; the total row takes its place
    // among the others, and later fills keep the order and the header marks.
    void headersSortTheLists()
    {
        // Two more finished records for ann this month make five records plus the total row.
        record(ann, QStringLiteral("Build"), QDate(2026, 11, 5), QTime(8, 0), QTime(17, 30), 9, 30);
        record(ann, QStringLiteral("Design"), QDate(2026, 11, 6), QTime(8, 0), QTime(18, 5), 10, 5);
        open();
        choosePage("SSTab1", 1);
        ListView* totals = list(3);
        // Column index 2 is the third header. After one click, its header takes icon 1 and the
        // first header shows icon 0.
        clickHeader(totals, 2); // Task Hours
        QCOMPARE(totals->ColumnHeaders().Item(3).Icon(), 1);
        QCOMPARE(totals->ColumnHeaders().Item(1).Icon(), 0);
        // The order is by time value, not by text, or 10:05 would sort before 9:30. The total
        // row's blank cell sorts first.
        const QStringList ascending{"  ", "0:00", "0:30", "0:45", "9:30", "10:05"};
        QStringList shown;
        for (int n = 1; n <= totals->ListItems().Count(); ++n)
            shown << totals->ListItems().Item(n)->SubItems(2);
        QCOMPARE(shown, ascending);
        // The day column's total is 0:30 + 0:45 + 9:30 + 10:05 + 0:00 = 20:50. Ascending order
        // puts the total's text after the sums, so it comes last.
        clickHeader(totals, 3); // Day Hours: the total's text after the sums
        QCOMPARE(totals->ListItems().Item(totals->ListItems().Count())->SubItems(3), QStringLiteral("20:50  (Total)"));
        // A second click reverses the order: the header takes icon 2, and the bold total row comes
        // first.
        clickHeader(totals, 3);
        QCOMPARE(totals->ColumnHeaders().Item(4).Icon(), 2);
        QCOMPARE(totals->ListItems().Item(1)->SubItems(3), QStringLiteral("20:50  (Total)"));
        QVERIFY(totals->ListItems().Item(1)->Bold());

        // December has no records, so the list empties. Going back refills it in the kept
        // descending order.
        ctl<MonthView>("MonthView2")->showNextMonth(); // December: nothing
        QCOMPARE(totals->ListItems().Count(), 0);
        ctl<MonthView>("MonthView2")->showPreviousMonth();
        QCOMPARE(totals->ListItems().Item(1)->SubItems(3), QStringLiteral("20:50  (Total)"));
        QCOMPARE(totals->ColumnHeaders().Item(4).Icon(), 2);

        // The members do not sort.
        clickHeader(list(7), 0);
        QVERIFY(!list(7)->Sorted());
    }

    void helpFromTheButtonAndF1()
    {
        open();
        ctl<QPushButton>("cmdHelp")->click();
        // Shift+F1 on the own list asks for the same topic as the help button.
        QTest::keyClick(list(1)->reportView(), Qt::Key_F1, Qt::ShiftModifier);
        const QPair<QString, QString> topic{helpFilePath(), QStringLiteral("6-3ViewingProjectDetails.htm")};
        QCOMPARE(shell->help.calls, (QList<QPair<QString, QString>>{topic, topic}));
        QCOMPARE(applicationHelpFile(), helpFilePath() + QStringLiteral("::Text3.txt"));
    }

    // A list that cannot be read is told once for the step that found it; the others still fill.
    void unreadableListsAreToldOnce()
    {
        // With both tables renamed, the opening shows one box although list 1 and list 7 both stay
        // empty.
        QVERIFY(f.exec(QStringLiteral("alter table Tasks rename to TasksAway")));
        QVERIFY(f.exec(QStringLiteral("alter table UserProject rename to UserProjectAway")));
        open();
        QCOMPARE(shell->boxes.texts(), QStringList{kUnreadable});
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Critical);
        QCOMPARE(list(1)->ListItems().Count(), 0);

        // Choosing the tasks page fills list 8 with one row and shows no box. Choosing page 1 then
        // shows a second box.
        choosePage("SSTab1", 3);
        QCOMPARE(list(8)->ListItems().Count(), 1);
        QCOMPARE(shell->boxes.texts().size(), 1);
        choosePage("SSTab1", 1);
        QCOMPARE(shell->boxes.texts(), (QStringList{kUnreadable, kUnreadable}));

        // Once Tasks is back, list 1 fills again without another box.
        QVERIFY(f.exec(QStringLiteral("alter table TasksAway rename to Tasks")));
        choosePage("SSTab1", 0);
        QCOMPARE(list(1)->ListItems().Count(), 3);
        QCOMPARE(shell->boxes.texts().size(), 2);
    }

    // The database cannot be opened: the user is told so once, and the window still opens, empty.
    void unopenedDatabaseIsToldOnce()
    {
        // The data source points into a folder that does not exist. It is restored right after
        // opening, so later steps and tests read the fixture database again.
        f.writeDataSource(QDir(f.folder()).filePath(QStringLiteral("gone/Attendance.mdb")));
        open();
        f.writeDataSource();
        QCOMPARE(shell->boxes.texts(), QStringList{"Please select the 'Attendance.mdb' database."});
        QCOMPARE(list(1)->ListItems().Count(), 0);
        QCOMPARE(list(7)->ListItems().Count(), 0);
    }

    void unreadableClockLeavesTheZeroDate()
    {
        // With no readable server time, the calendars keep the zero date and list 1 stays empty.
        // The members list, which does not depend on a date, still fills.
        f.clock.now.reset();
        open();
        QCOMPARE(ctl<MonthView>("MonthView1")->Value().date(), QDate(1899, 12, 30));
        QCOMPARE(list(1)->ListItems().Count(), 0);
        QCOMPARE(rows(list(7)), (QStringList{"Ann Lee", "Bob Stone"}));
    }

    // Columns are sized once; the window survives any size, a tiny one included.
    void layoutKeepsColumnWidthsAndSurvivesTinySizes()
    {
        open();
        ListView* tasks = list(8);
        // An eighth of the list each at least; a caption that needs more ("Marked for Completetion by") gets it.
        for (int n = 1; n <= 9; ++n)
            QVERIFY(tasks->ColumnHeaders().Item(n).Width() >= tasks->Width() / 8 - 15);
        QVERIFY(tasks->ColumnHeaders().Item(8).Width() > tasks->Width() / 8 + 15);
        const int first = tasks->ColumnHeaders().Item(1).Width();
        const int membersColumn = list(7)->ColumnHeaders().Item(1).Width();
        // A resize does not recompute column widths that were already set.
        window->resize(1200, 900);
        QCOMPARE(tasks->ColumnHeaders().Item(1).Width(), first);
        QCOMPARE(list(7)->ColumnHeaders().Item(1).Width(), membersColumn);
        choosePage("SSTab1", 3);
        // QTRY waits until the layout hands the larger size to list 8 after its page is shown.
        QTRY_VERIFY(tasks->width() > 1000);
        // Shrinking to 5x5 and then to 0x0 must not crash or leave the layout unusable.
        window->resize(5, 5);
        window->resize(0, 0);
        choosePage("SSTab1", 2);
        expand();
        window->resize(700, 500);
        QVERIFY(list(2)->isVisibleTo(window.get()));
        // In front of the inner strip's pages, below its tabs.
        auto* strip = ctl<SSTab>("SSTab2");
        // List 2 lies within the inner strip's rectangle, with its top below the strip's top.
        QTRY_VERIFY(list(2)->mapTo(window.get(), QPoint(0, 0)).y() > strip->mapTo(window.get(), QPoint(0, 0)).y());
        QVERIFY(QRect(strip->mapTo(window.get(), QPoint(0, 0)), strip->size())
                    .contains(QRect(list(2)->mapTo(window.get(), QPoint(0, 0)), list(2)->size())));
    }

    // A click on the dashboard's projects list opens the window inside the frame and waits for it to close; the row of a user
    // without projects opens nothing.
    void opensFromTheDashboardInsideTheFrame_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a member") << "ann" << true;
        QTest::newRow("no project") << "cy" << false;
    }
    void opensFromTheDashboardInsideTheFrame()
    {
        QFETCH(QString, login);
        QFETCH(bool, opens);
        // cy joins no project.
        f.addUser(QStringLiteral("cy"));
        logInWith(shell->forms->login(), login, QStringLiteral("secret"));
        Form1* dashboard = shell->forms->dashboard();
        dashboard->stopTimer();
        MDIForm1* main = shell->forms->main();
        QVERIFY(main->isVisible());

        auto* projects = control<ListView>(dashboard, "ListView1");
        // One row either way: the project for a member, or a single row for the user without
        // projects.
        QCOMPARE(projects->ListItems().Count(), 1);
        QTreeView* rows = projects->reportView();
        // The list is given a size, so the first row has a visible rectangle to click.
        projects->resize(400, 200);
        const QPoint first = rows->visualRect(rows->model()->index(0, 0)).center();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, first);
        // The opened window is found as a child of the main frame named Form19. The dashboard
        // stays disabled while the window is open.
        auto* opened = qobject_cast<Form19*>(main->childWindow(QStringLiteral("Form19")));
        QCOMPARE(opened != nullptr, opens);
        QCOMPARE(dashboard->isEnabled(), !opens);
        if (!opens)
            return;
        QCOMPARE(opened->windowTitle(), QStringLiteral("Project Name:   Website"));
        // ann's three records and the project's two members.
        QCOMPARE(control<ListView>(opened, "ListView1")->ListItems().Count(), 3);
        QCOMPARE(control<ListView>(opened, "ListView7")->ListItems().Count(), 2);
        // The frame's close command ends it too.
        opened->parentWidget()->close();
        QVERIFY(dashboard->isEnabled());
        QCOMPARE(shell->boxes.texts(), QStringList());
    }

    void closeButtonClosesTheWindow()
    {
        open();
        // cmdClose hides the window.
        ctl<QPushButton>("cmdClose")->click();
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(ProjectWindowTest)
#include "project_window_test.moc"
