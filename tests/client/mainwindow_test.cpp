// The main window: its menus and toolbar by role and by the role's row of "Settings.mdb", the View switches, the
// commands and their guard, and the child-window protocol the later windows use.
#include "tests/support/Fixture.h"
#include "core/widgets/ListView.h"
#include "tests/client/TestSupport.h"

#include "client/shell/Class1.h"
#include "client/shell/Form1.h"
#include "client/shell/Forms.h"
#include "client/shell/FrmAboutMe.h"
#include "core/widgets/FrmDSN.h"
#include "client/shell/FrmLogin.h"
#include "client/shell/MDIForm1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/Database.h"
#include "core/widgets/EndProgram.h"
#include "core/widgets/IndexedToolBar.h"
#include "core/widgets/MessageBox.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

using namespace trevo;
using namespace trevo::client;

namespace {
// The fixed day for every test. init sets the fixture clock to 9:00 on it, and the sign-out checks
// compare stored dates with its ISO form.
const QDate kToday(2026, 12, 10);
// The object names of the twelve top-level menus. visibleMenus reports the shown ones in this
// order, so each expected menu string in roleAndSettings_data must keep the same order.
const QStringList kTopMenus = {"mnufile",        "mnuEdit",  "Mnuview",  "mnuReqest",  "mnuAppRecord", "mnuPendings",
                               "mnuprojectTask", "MnuUserS", "mnusetup", "mnuReports", "mnuWindows",   "mnuHelp"};
// The Settings columns that setSwitches writes and row() reads. Their order fixes the order of the
// "name=value" pairs in row(), and so the order of every expected row in viewSwitchPersists_data.
const QStringList kSwitches = {"Show", "Statusbar", "Application", "Pending", "ProjectTool", "UserTool", "ReportTool"};

// "1-3,5" for the buttons 1, 2, 3 and 5.
QString ranges(const QList<int>& numbers)
{
    QStringList parts;
    // Each pass takes one maximal run. j advances while the next number is exactly one more, so
    // [1,2,3,5] gives the run 1..3 and then the lone 5. This relies on ascending input, which
    // visibleButtons supplies; an empty list joins to an empty string.
    for (int i = 0; i < numbers.size();) {
        int j = i;
        while (j + 1 < numbers.size() && numbers.at(j + 1) == numbers.at(j) + 1)
            ++j;
        // A run of one number prints alone; a longer run prints as "first-last".
        parts << (i == j ? QString::number(numbers.at(i))
                         : QStringLiteral("%1-%2").arg(numbers.at(i)).arg(numbers.at(j)));
        // The next run starts just after the end of this one, so each number is read once.
        i = j + 1;
    }
    return parts.join(QLatin1Char(','));
}

// A child window of the tests: a plain widget with a title.
QWidget* plainWindow(const QString& title)
{
    // The widget is created without a parent. After loadChild, the tests find a QMdiSubWindow as
    // its parent widget and close that frame to get rid of it.
    auto* window = new QWidget;
    window->setWindowTitle(title);
    window->resize(200, 120);
    return window;
}
} // namespace

// QtTest runs each private slot as a test, with init before it and cleanup after it. So every test
// starts from a reset fixture and a new shell, and every expected value is written against that
// fresh state.
class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    // The shared fixture singleton. It holds the databases, users, clock and folders that both the
    // shell and the checks use.
    Fixture& f = Fixture::instance();
    // Made in init and destroyed in cleanup. Windows and recorded message boxes therefore never
    // carry over from one test to the next.
    std::unique_ptr<ShellUnderTest> shell;

    // The main window is looked up again on each call rather than cached. After the data-source
    // command is answered Yes, loadedMain() is null, and setDatabasePath checks exactly that.
    MDIForm1* main() { return shell->forms->loadedMain(); }
    FrmLogin* login() { return shell->forms->login(); }
    IndexedToolBar* bar() { return main()->toolbar(); }
    QAction* item(const char* name) { return control<QAction>(main(), name); }
    QMenu* menu(const char* name) { return control<QMenu>(main(), name); }

    // Only the login and the permission word are set. The id returned by the fixture is what
    // rowsOf and signOutDate take.
    int addUser(const QString& login, const QString& permission)
    {
        Fixture::User user;
        user.login = login;
        user.permission = permission;
        return f.addUser(user);
    }

    // A failed QVERIFY here returns from this helper only. QtTest still marks the test failed, but
    // the calling test goes on with its next line.
    void logIn(const QString& name)
    {
        QVERIFY(f.exec(QStringLiteral("update Employees set RunStatus = 1"))); // the console's tick
        logInWith(login(), name, QStringLiteral("secret"));
        // If the main window does not appear, the failure message carries every message-box text
        // recorded so far.
        QVERIFY2(main() && main()->isVisible(), qPrintable(shell->boxes.texts().join(QLatin1Char('|'))));
    }

    // One update runs per key. The column name is spliced into the SQL text because a placeholder
    // cannot name a column, so each key must be a real Settings column. Values may be bools or
    // ints; the ReportTool rows use both.
    void setSwitches(const QString& role, const QVariantMap& values)
    {
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            QSqlQuery query(f.settingsDb());
            // The Users column selects the role's row. A role with no row updates nothing, yet the
            // query still succeeds.
            query.prepare(QStringLiteral("update Settings set %1 = ? where Users = ?").arg(it.key()));
            query.addBindValue(it.value());
            query.addBindValue(role);
            QVERIFY(query.exec());
        }
    }

    // The role's row as "Show=1 Statusbar=0 ..."; a missing value reads "-".
    QString row(const QString& role)
    {
        QSqlQuery query(f.settingsDb());
        query.prepare(QStringLiteral("select ") + kSwitches.join(QLatin1String(", ")) +
                      QStringLiteral(" from Settings where Users = ?"));
        query.addBindValue(role);
        // "(no row)" makes a comparison fail visibly rather than compare empty text.
        if (!query.exec() || !query.next())
            return QStringLiteral("(no row)");
        QStringList values;
        // A null column prints "-". Any other value goes through toInt, so a stored true reads
        // "1".
        for (int i = 0; i < kSwitches.size(); ++i)
            values << kSwitches.at(i) + QLatin1Char('=') +
                          (query.value(i).isNull() ? QStringLiteral("-") : QString::number(query.value(i).toInt()));
        return values.join(QLatin1Char(' '));
    }

    QString visibleMenus()
    {
        QStringList shown;
        for (const QString& name : kTopMenus) {
            // A menu counts as shown when its menu action is visible. This is the action's own
            // flag, independent of whether the window is on screen.
            if (control<QMenu>(main(), name.toLatin1().constData())->menuAction()->isVisible())
                shown << name;
        }
        return shown.join(QLatin1Char(' '));
    }

    QString visibleButtons()
    {
        QList<int> shown;
        // Toolbar buttons are numbered from 1 through buttonCount inclusive, which is the same
        // numbering the expected "1-7,18-20" strings use.
        for (int i = 1; i <= bar()->buttonCount(); ++i) {
            if (bar()->isButtonVisible(i))
                shown << i;
        }
        return ranges(shown);
    }

    // The View items by their state: "+" checked, "-" unchecked, "x" disabled, "h" hidden.
    QString viewItems()
    {
        QStringList states;
        for (const char* name : {"mnuToolBar", "mnuStatusBar", "MnuAppToolbar", "MnuPendingToolbar",
                                 "mnuProjectToolbar", "MnuUserToolbar", "mnuReportToolbar"}) {
            QAction* a = item(name);
            // Hidden wins over disabled, and disabled wins over checked. So with the toolbar off,
            // an unchecked group item still reads "x", and an employee's administrator-only item
            // reads "h" whatever its check state. The seven characters follow the kSwitches order.
            states << (!a->isVisible()   ? QStringLiteral("h")
                       : !a->isEnabled() ? QStringLiteral("x")
                       : a->isChecked()  ? QStringLiteral("+")
                                         : QStringLiteral("-"));
        }
        return states.join(QString());
    }

    // The number of attendance rows for one employee, so a test can see that a login or sign-out
    // added no extra row.
    int rowsOf(int id)
    {
        return f.scalar(QStringLiteral("select count(*) from Empattendance where Emp_Id = ?"), {id}).toInt();
    }
    QString signOutDate(int id)
    {
        // The ordering by Tapontime puts the earliest tap-on row first among the employee's rows.
        return f
            .scalar(QStringLiteral("select SignOutdate from Empattendance where Emp_Id = ? order by Tapontime"), {id})
            .toString();
    }

private slots:
    void init()
    {
        // The fixture is reset before the shell is made, so the new shell loads against clean
        // data.
        f.reset();
        shell = std::make_unique<ShellUnderTest>();
        // Every test starts at 9:00; signOutWithNoOpenDay moves the clock later so that any write
        // would show a different time.
        f.clock.now = QDateTime(kToday, QTime(9, 0));
    }

    void cleanup() { shell.reset(); }

    // What a user sees after login, by his permission word and his role's row.
    void roleAndSettings_data()
    {
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QVariantMap>("switches"); // changes to the role's row before the login
        QTest::addColumn<QString>("menus");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<bool>("statusBar");
        QTest::addColumn<QString>("view");

        // The administrator sees every top menu, in kTopMenus order.
        const QString allMenus = kTopMenus.join(QLatin1Char(' '));
        // The six top menus an employee sees.
        const QString employeeMenus = QStringLiteral("mnufile Mnuview mnuReqest mnuReports mnuWindows mnuHelp");
        // An empty map leaves the role's row as the fixture created it. For an administrator that
        // shows all twenty buttons and checks all seven View items.
        QTest::newRow("administrator, everything on")
            << "Administrator" << QVariantMap() << allMenus << "1-20" << true << true << "+++++++";
        // With Show off the toolbar hides and its five group items turn disabled ("x"). Pending
        // off still drops buttons 8-11, so the visible set is "1-7,12-20", even though the bar
        // itself is hidden.
        QTest::newRow("administrator, toolbar off: the other switches still apply")
            << "Administrator" << QVariantMap{{"Show", false}, {"Pending", false}, {"Statusbar", false}} << allMenus
            << "1-7,12-20" << false << false << "--xxxxx";
        // ReportTool is given as 0 rather than false, and setSwitches binds either. Turning off
        // users, projects and reports leaves buttons "1-11".
        QTest::newRow("administrator, groups off")
            << "Administrator" << QVariantMap{{"UserTool", false}, {"ProjectTool", false}, {"ReportTool", 0}}
            << allMenus << "1-11" << true << true << "++++---";
        // Employees get buttons 1-7 and 18-20, and the three administrator-only View items are
        // hidden ("h").
        QTest::newRow("employee, everything on")
            << "User" << QVariantMap() << employeeMenus << "1-7,18-20" << true << true << "+++hhh+";
        // With Application off, buttons 4-7 go and leave "1-3,18-20". The Requests menu itself
        // stays in the menu list.
        QTest::newRow("employee, requests group off: the Requests menu stays")
            << "User" << QVariantMap{{"Application", false}} << employeeMenus << "1-3,18-20" << true << true
            << "++-hhh+";
        // With Show off an employee's Application item turns disabled, while the Report item keeps
        // its "+".
        QTest::newRow("employee, toolbar off: Application disabled, Report not")
            << "User" << QVariantMap{{"Show", false}} << employeeMenus << "1-7,18-20" << false << true << "-+xhhh+";
        // Switches that only administrators' groups use change nothing on an employee's screen.
        QTest::newRow("employee, the administrators' switches do not count")
            << "User" << QVariantMap{{"Pending", false}, {"UserTool", false}, {"ProjectTool", false}} << employeeMenus
            << "1-7,18-20" << true << true << "+++hhh+";
        // A word with no Settings row gets the employee menus, yet its buttons read "1-4,19-20"
        // rather than the User row's "1-7,18-20".
        QTest::newRow("a word without a row: employee's menus, nothing applied")
            << "Receptionist" << QVariantMap() << employeeMenus << "1-4,19-20" << true << true << "+++hhh+";
        // The permission word is compared case-sensitively. The lower-case spelling behaves like
        // the row-less word above.
        QTest::newRow("the administrators' word in other letters is no administrator")
            << "administrator" << QVariantMap() << employeeMenus << "1-4,19-20" << true << true << "+++hhh+";
    }
    void roleAndSettings()
    {
        QFETCH(QString, permission);
        QFETCH(QVariantMap, switches);
        // Only the exact word "Administrator" edits its own row; every other word edits the User
        // row. For the row-less words the map is empty, so the User row stays untouched.
        const QString role = permission == QLatin1String("Administrator") ? permission : QStringLiteral("User");
        setSwitches(role, switches);
        addUser(QStringLiteral("pat"), permission);
        logIn(QStringLiteral("pat"));

        QTEST(visibleMenus(), "menus");
        QTEST(visibleButtons(), "buttons");
        // isHidden reads the widget's own hide flag, which is set by the View switch.
        QTEST(!bar()->isHidden(), "toolbar");
        QTEST(!control<QStatusBar>(main(), "StatusBar1")->isHidden(), "statusBar");
        QTEST(viewItems(), "view");
        const bool administrator = permission == QLatin1String("Administrator");
        // The all-users report item is visible exactly for an administrator.
        QCOMPARE(item("mnualluserReport")->isVisible(), administrator);
        QVERIFY(item("mnuAttendanceReport")->isVisible() && item("mnuProjectReport")->isVisible());
        QVERIFY(item("mnuchange")->isVisible());
        QVERIFY(!item("mnuTapon")->isVisible());
        QVERIFY(!item("mnuCompany")->isVisible());
        // No request is known to wait: the pending commands are off.
        QVERIFY(!menu("mnuPendings")->menuAction()->isEnabled());
        // Sign Out and Refresh are there for everyone; a button is on exactly while its command is.
        QVERIFY(bar()->isButtonEnabled(2) && bar()->isButtonEnabled(3));
        // Toolbar button number mapped to the menu command it mirrors. Buttons 1, 4, 8, 12, 14 and
        // 18 have no entry, and 18 is the separator.
        const QHash<int, const char*> commands = {{2, "mnuSignOut"},
                                                  {3, "MnuRefresh"},
                                                  {5, "mnurequestLeave"},
                                                  {6, "mnurequestCorrection"},
                                                  {7, "mnuShortBreak"},
                                                  {9, "mnuPendingsLeave"},
                                                  {10, "mnuPendingsCorrection"},
                                                  {11, "mnuPendingsShort"},
                                                  {13, "mnuUserManage"},
                                                  {15, "mnuProjects"},
                                                  {16, "mnuUserProject"},
                                                  {17, "mnuTasks"},
                                                  {19, "mnuAttendanceReport"},
                                                  {20, "mnuProjectReport"}};
        // Only visible buttons are compared, because an employee's hidden administrator buttons
        // have no shown command to match.
        for (auto it = commands.constBegin(); it != commands.constEnd(); ++it) {
            if (bar()->isButtonVisible(it.key()))
                QCOMPARE(bar()->isButtonEnabled(it.key()), item(it.value())->isEnabled());
        }
        // Button 19's tooltip is checked by text.
        QCOMPARE(bar()->toolTipOf(19), QStringLiteral("Attendance Report"));
        QVERIFY(bar()->isSeparatorButton(18));
    }

    // A View item changes the screen at once and the role's row, and the next login of the role finds it.
    void viewSwitchPersists_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("rowAfter");
        QTest::addColumn<QString>("buttonsAfter");
        QTest::addColumn<bool>("toolbarAfter");
        QTest::addColumn<bool>("statusBarAfter");
        const QString on = QStringLiteral("=1");
        // Each row turns off one item as an administrator. The groups map to buttons as follows:
        // Application 4-7, Pending 8-11, User 12-13, Project 14-17 and Report 18-20. For example,
        // Project off gives "1-13,18-20".
        QTest::newRow("Show Toolbar")
            << "mnuToolBar"
            << "Show=0 Statusbar=1 Application=1 Pending=1 ProjectTool=1 UserTool=1 ReportTool=1"
            << "1-20" << false << true;
        QTest::newRow("Status Bar")
            << "mnuStatusBar"
            << "Show=1 Statusbar=0 Application=1 Pending=1 ProjectTool=1 UserTool=1 ReportTool=1"
            << "1-20" << true << false;
        QTest::newRow("Application")
            << "MnuAppToolbar"
            << "Show=1 Statusbar=1 Application=0 Pending=1 ProjectTool=1 UserTool=1 ReportTool=1"
            << "1-3,8-20" << true << true;
        QTest::newRow("Pending") << "MnuPendingToolbar"
                                 << "Show=1 Statusbar=1 Application=1 Pending=0 ProjectTool=1 UserTool=1 ReportTool=1"
                                 << "1-7,12-20" << true << true;
        QTest::newRow("Project") << "mnuProjectToolbar"
                                 << "Show=1 Statusbar=1 Application=1 Pending=1 ProjectTool=0 UserTool=1 ReportTool=1"
                                 << "1-13,18-20" << true << true;
        QTest::newRow("User Management")
            << "MnuUserToolbar"
            << "Show=1 Statusbar=1 Application=1 Pending=1 ProjectTool=1 UserTool=0 ReportTool=1"
            << "1-11,14-20" << true << true;
        QTest::newRow("Report") << "mnuReportToolbar"
                                << "Show=1 Statusbar=1 Application=1 Pending=1 ProjectTool=1 UserTool=1 ReportTool=0"
                                << "1-17" << true << true;
    }
    void viewSwitchPersists()
    {
        QFETCH(QString, itemName);
        // boss's id is kept so rowsOf can check his attendance rows after he signs out.
        const int boss = addUser(QStringLiteral("boss"), QStringLiteral("Administrator"));
        addUser(QStringLiteral("ann"), QStringLiteral("User"));
        addUser(QStringLiteral("eve"), QStringLiteral("Administrator"));
        // The User row is captured before any toggle, to prove that an administrator's switch
        // leaves it alone.
        const QString userRow = row(QStringLiteral("User"));
        logIn(QStringLiteral("boss"));
        // The same QAction pointer is used across three logins. This works because the same main
        // window object is shown again after each sign-out.
        QAction* toggle = item(itemName.toLatin1().constData());
        QVERIFY(toggle->isChecked());

        // One trigger flips the check state, changes the screen and writes the Administrator row.
        toggle->trigger();
        // A failing QTEST inside this lambda returns only from the lambda. The test is still
        // marked failed.
        auto screen = [&] {
            QTEST(visibleButtons(), "buttonsAfter");
            QTEST(!bar()->isHidden(), "toolbarAfter");
            QTEST(!control<QStatusBar>(main(), "StatusBar1")->isHidden(), "statusBarAfter");
            QVERIFY(!toggle->isChecked());
        };
        screen();
        QTEST(row(QStringLiteral("Administrator")), "rowAfter");
        // The employee row is unchanged by an administrator's switch.
        QCOMPARE(row(QStringLiteral("User")), userRow);

        // Another role on the same workstation is not affected; the next administrator finds the choice.
        item("mnuSignOut")->trigger();
        // The employee logging in on the same shell sees the full employee button set.
        logIn(QStringLiteral("ann"));
        QCOMPARE(visibleButtons(), QStringLiteral("1-7,18-20"));
        QVERIFY(!bar()->isHidden());
        item("mnuSignOut")->trigger();
        // Another administrator logs in and finds boss's choice, because the screen is built from
        // the role's row at each login.
        logIn(QStringLiteral("eve"));
        screen();
        // boss's login and sign-out left exactly one attendance row.
        QVERIFY(rowsOf(boss) == 1);

        // Chosen again, it comes back and is stored as shown.
        toggle->trigger();
        QVERIFY(toggle->isChecked());
        QVERIFY(!row(QStringLiteral("Administrator")).contains(QLatin1String("=0")));
    }

    // With the toolbar hidden the group items cannot be chosen; shown again, exactly the row's groups show.
    void groupItemsFollowTheToolbar()
    {
        // The bar is hidden and Report is off before login.
        setSwitches(QStringLiteral("Administrator"), {{"Show", false}, {"ReportTool", false}});
        addUser(QStringLiteral("boss"), QStringLiteral("Administrator"));
        logIn(QStringLiteral("boss"));
        QAction* report = item("mnuReportToolbar");
        QVERIFY(!report->isEnabled());
        // QAction::trigger does nothing on a disabled action, so the row below still shows
        // ReportTool=0.
        report->trigger(); // a disabled item does nothing
        QCOMPARE(row(QStringLiteral("Administrator")),
                 QStringLiteral("Show=0 Statusbar=1 Application=1 Pending=1 ProjectTool=1 UserTool=1 ReportTool=0"));
        // Showing the toolbar again enables the group items. Report keeps its stored 0, which
        // leaves "1-17" and the final "-".
        item("mnuToolBar")->trigger();
        QVERIFY(!bar()->isHidden());
        QCOMPARE(visibleButtons(), QStringLiteral("1-17"));
        QCOMPARE(viewItems(), QStringLiteral("++++++-"));
    }

    // A word without a row of its own: the items change the screen and no row.
    void switchOfAWordWithoutARow()
    {
        addUser(QStringLiteral("rita"), QStringLiteral("Receptionist"));
        addUser(QStringLiteral("adam"), QStringLiteral("administrator"));
        // Snapshots of both rows. A row-less word must change neither of them.
        const QString admins = row(QStringLiteral("Administrator"));
        const QString users = row(QStringLiteral("User"));
        // "rita" has a word with no row. "adam" has the administrators' word in other letters,
        // which the roleAndSettings case shows is treated the same way.
        for (const QString& name : {QStringLiteral("rita"), QStringLiteral("adam")}) {
            logIn(name);
            item("mnuToolBar")->trigger();
            item("mnuStatusBar")->trigger();
            QVERIFY(bar()->isHidden());
            QVERIFY(control<QStatusBar>(main(), "StatusBar1")->isHidden());
            QCOMPARE(row(QStringLiteral("Administrator")), admins);
            QCOMPARE(row(QStringLiteral("User")), users);
            // Both bars are turned back on before signing out, so the second pass starts from the
            // same shown bars as the first.
            item("mnuToolBar")->trigger();
            item("mnuStatusBar")->trigger();
            item("mnuSignOut")->trigger();
        }
    }

    // A disabled or hidden command does nothing through its shortcut, its toolbar button or a trigger.
    void unavailableCommandsDoNothing()
    {
        const int ann = addUser(QStringLiteral("ann"), QStringLiteral("User"));
        logIn(QStringLiteral("ann"));
        // The key click below reaches the shortcut only while the main window is active.
        main()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main()));

        // Sign Out while the day reads as not open: Ctrl+O and button 2 do nothing.
        main()->setDayOpen(false);
        // Once the day reads as not open, button 2 is disabled along with the Sign Out command.
        QVERIFY(!bar()->isButtonEnabled(2));
        QTest::keyClick(main(), Qt::Key_O, Qt::ControlModifier);
        bar()->clickButton(2);
        QVERIFY(main()->isVisible());
        QCOMPARE(signOutDate(ann), QStringLiteral("9999-12-12"));

        // The administrators' commands of a hidden menu.
        item("mnudatabase")->trigger();
        // The data-source command and button 13 are administrator commands. For an employee,
        // neither shows a box nor opens the data-source window.
        bar()->clickButton(13);
        QVERIFY(shell->boxes.records().isEmpty());
        QVERIFY(!shell->forms->loadedDsn());

        // Enabled again, the shortcut signs out.
        main()->setDayOpen(true);
        // Marking the day open enables button 2 again, and the shortcut now signs out.
        QVERIFY(bar()->isButtonEnabled(2));
        QTest::keyClick(main(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(!main()->isVisible());
        QVERIFY(login()->isVisible());
        // A successful sign-out writes today's date into the attendance row.
        QCOMPARE(signOutDate(ann), kToday.toString(Qt::ISODate));
    }

    // Sign Out from the toolbar when the day was closed elsewhere: nothing is written, the login window returns.
    void signOutWithNoOpenDay()
    {
        const int ann = addUser(QStringLiteral("ann"), QStringLiteral("User"));
        logIn(QStringLiteral("ann"));
        // This closes the day as another workstation would, writing a sign-out date, a time and
        // the hours into every attendance row.
        QVERIFY(f.exec(QStringLiteral("update Empattendance set SignOutdate = ?, SignOuttime = ?, DailyHours = 1"),
                       {kToday, QTime(10, 0)}));
        // A checked-in task whose status must survive the sign-out.
        const int task = f.addRecord(ann, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday, QTime(9, 30),
                                     QTime(9, 30), QStringLiteral("Check In"));
        // Snapshot of the whole attendance table, compared after the click.
        const QList<QVariantList> before = f.rows(QStringLiteral("select * from Empattendance"));
        // Moving the clock to 17:00 means any write would store a different time than the one
        // already there.
        f.clock.now = QDateTime(kToday, QTime(17, 0));
        bar()->clickButton(2);
        // Nothing in the table changed, and no row was added.
        QCOMPARE(f.rows(QStringLiteral("select * from Empattendance")), before);
        QCOMPARE(rowsOf(ann), 1);
        // The task keeps its "Check In" status.
        QCOMPARE(f.rowText(QStringLiteral("Tasks"), QStringLiteral("Status"), task), QStringLiteral("Check In"));
        QVERIFY(login()->isVisible());
        QVERIFY(!main()->isVisible());
        QVERIFY(shell->boxes.records().isEmpty());
    }

    // Refresh (F5, button 3) after a sign-out made elsewhere: back to the login window, and every step still runs.
    void refreshAfterSignOutElsewhere_data()
    {
        // false triggers the Refresh command; true clicks toolbar button 3.
        QTest::addColumn<bool>("button");
        QTest::newRow("Refresh") << false;
        QTest::newRow("toolbar button 3") << true;
    }
    void refreshAfterSignOutElsewhere()
    {
        QFETCH(bool, button);
        const int ann = addUser(QStringLiteral("ann"), QStringLiteral("User"));
        logIn(QStringLiteral("ann"));
        QVERIFY(f.exec(QStringLiteral("update Empattendance set SignOutdate = ?, SignOuttime = ?"),
                       {kToday, QTime(11, 0)}));
        // A task clocked in on another workstation meanwhile.
        f.addRecord(ann, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday, QTime(10, 0), QTime(10, 0),
                    QStringLiteral("Check In"));
        // Both paths must end in the same state.
        if (button)
            bar()->clickButton(3);
        else
            item("MnuRefresh")->trigger();
        QVERIFY(login()->isVisible());
        QVERIFY(!main()->isVisible());
        // After the refresh the sign-out command is off, the dashboard's timer is stopped, and the
        // dashboard still shows the task clocked in elsewhere.
        QVERIFY(!main()->signOutEnabled());
        QVERIFY(!shell->forms->dashboard()->timerActive());
        QCOMPARE(control<QPushButton>(shell->forms->dashboard(), "CmdChecked")->text(), QStringLiteral("Clock Out"));
        QCOMPARE(control<QLabel>(shell->forms->dashboard(), "Label2")->text(), QStringLiteral("Apollo"));
        // The month's sheet behind it shows the day as closed elsewhere.
        auto* sheet = shell->forms->dashboard()->findChild<ListView*>(QStringLiteral("ListView2"));
        // ListItems is indexed from 1 here. Sub-item 2 of the first row shows the 11:00 sign-out
        // time in 12-hour form.
        QCOMPARE(sheet->ListItems().Item(1)->SubItems(2), QStringLiteral("11:00:00 AM"));
        QVERIFY(shell->boxes.records().isEmpty());
    }

    void setDatabasePath_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void setDatabasePath()
    {
        QFETCH(bool, yes);
        const int boss = addUser(QStringLiteral("boss"), QStringLiteral("Administrator"));
        logIn(QStringLiteral("boss"));
        const QList<QVariantList> before = f.rows(QStringLiteral("select * from Empattendance"));
        // The scripted answer is used by the next message box.
        shell->boxes.script(yes ? MsgAnswer::Yes : MsgAnswer::No);
        item("mnudatabase")->trigger();
        // Exactly one box appears whichever answer is given.
        QCOMPARE(shell->boxes.records().size(), 1);
        const MessageRecord& box = shell->boxes.records().first();
        QCOMPARE(box.text, QStringLiteral("If you proceed the application will end; start it again once the database "
                                          "is chosen. Do you want to proceed? "));
        QCOMPARE(box.buttons, MsgButtons::YesNo);
        QCOMPARE(box.icon, MsgIcon::Exclamation);
        QCOMPARE(box.title, QStringLiteral("Varnel Trevo"));
        // Deferred deletions are flushed so that windows closed with deleteLater are really gone
        // before the loaded* checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The shell's end hook is never called, for either answer.
        QCOMPARE(shell->ending.calls, 0);
        QCOMPARE(f.rows(QStringLiteral("select * from Empattendance")), before);
        // Nothing signs out the user; the stored sign-out value is still the one the login left.
        QCOMPARE(signOutDate(boss), QStringLiteral("9999-12-12"));
        // With No, the main window stays and no data-source window is made.
        if (!yes) {
            QVERIFY(main() && main()->isVisible());
            QVERIFY(!shell->forms->loadedDsn());
            return;
        }
        // Only the data-source window is left.
        QVERIFY(!shell->forms->loadedMain());
        QVERIFY(!shell->forms->loadedLogin());
        QVERIFY(!shell->forms->loadedSplash());
        QVERIFY(!shell->forms->loadedMissedSignOut());
        QVERIFY(shell->forms->loadedDsn() && shell->forms->loadedDsn()->isVisible());
    }

    // The sign-in module is started from the program's folder; without it the user is told.
    void signInModule()
    {
        addUser(QStringLiteral("ann"), QStringLiteral("User"));
        logIn(QStringLiteral("ann"));
        // The sign-in program is looked for in the program's folder.
        const QString program = QDir(f.programFolder()).filePath(QStringLiteral("Tapon"));
        // The program is removed so that the command must report it missing.
        QFile::remove(program);
        item("MnuRunTapon")->trigger();
        // The message names the folder with native separators.
        QCOMPARE(shell->boxes.texts(),
                 QStringList{QStringLiteral("The sign-in module cannot be started: the program \"Tapon\" is not in "
                                            "the folder of Varnel Trevo (%1).")
                                 .arg(QDir::toNativeSeparators(f.programFolder()))});
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Exclamation);
        QVERIFY(main()->isVisible());

        // A marker file in the fixture folder, written by the script below.
        const QString started = QDir(f.folder()).filePath(QStringLiteral("tapon-started"));
        QFile::remove(started);
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script records its working directory and then its argument count, each on its own
        // line.
        script.write(QStringLiteral("#!/bin/sh\npwd > '%1'\necho \"$#\" >> '%1'\n").arg(started).toUtf8());
        script.close();
        // Without the owner-execute bit the script could not be started.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        // Boxes from the first attempt are cleared, so the empty check below concerns only the
        // second attempt.
        shell->boxes.clear();
        item("MnuRunTapon")->trigger();
        QVERIFY(shell->boxes.records().isEmpty());
        auto written = [&] {
            QFile file(started);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // The program runs on its own, so the check polls until both lines are written.
        QTRY_VERIFY(written().endsWith('\n') && written().count('\n') == 2);
        const QList<QByteArray> lines = written().split('\n');
        // Canonical paths are compared so that symlinks in the folder paths cannot cause a false
        // mismatch.
        QCOMPARE(QDir(QString::fromUtf8(lines.at(0))).canonicalPath(), QDir(f.programFolder()).canonicalPath());
        QCOMPARE(lines.at(1), QByteArray("0")); // no arguments
        // The script is removed so the program folder is left as it was found.
        QFile::remove(program);
    }

    void helpAndAbout()
    {
        addUser(QStringLiteral("ann"), QStringLiteral("User"));
        logIn(QStringLiteral("ann"));
        item("mnuTrevoHelp")->trigger();
        // Each help call is recorded as a pair of help file and topic.
        QCOMPARE(shell->help.calls.last(), qMakePair(helpFilePath(), QStringLiteral("1-Getting Started.htm")));
        // F1 opens the interface topic on key release, here sent to the dashboard.
        QTest::keyRelease(shell->forms->dashboard(), Qt::Key_F1);
        QCOMPARE(shell->help.calls.last(), qMakePair(helpFilePath(), QStringLiteral("4-1Alookattheinterface.htm")));

        // The box shows no address that does not exist; troubleshooting opens the help's contents.
        QStringList shown;
        // The about box is modal, so trigger() blocks inside its event loop. This zero-delay timer
        // runs within that loop, reads the box, follows its link and closes it.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<FrmAboutMe*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown << box->windowTitle() << control<QLabel>(box, "lblVersion")->text()
                  << control<QLabel>(box, "Label1")->text() << control<QLabel>(box, "Label11")->text();
            // The box has neither a minimise nor a maximise button.
            QVERIFY(!(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            auto* troubleshooting = control<QLabel>(box, "Label9");
            QVERIFY(troubleshooting->text().contains(QLatin1String("href=\"index.htm\"")) &&
                    troubleshooting->text().contains(QLatin1String(">Varnel Trevo Help<")));
            // Emitting the signal directly stands for a click on the link.
            emit troubleshooting->linkActivated(QStringLiteral("index.htm"));
            box->close();
        });
        item("mnuAboutUs")->trigger();
        // shown is compared only after trigger() returns, once the timer has filled it.
        QCOMPARE(shown, QStringList({"About Varnel Trevo", FrmAboutMe::versionText(QStringLiteral(TREVO_VERSION)),
                                     "None; please contact your local administrator", "None"}));
        QCOMPARE(shell->help.calls.last(), qMakePair(helpFilePath(), QStringLiteral("index.htm")));
        // versionText drops the leading zeros of each part: "1.01.0008" gives "1.1.8".
        QCOMPARE(FrmAboutMe::versionText(QStringLiteral("1.01.0008")), QStringLiteral("1.1.8"));
        // No about box is left among the main window's children.
        QVERIFY(main()->findChildren<FrmAboutMe*>().isEmpty());
    }

    // The Enabled protocol: a child window disables its parent, which comes back when the child goes.
    void childWindows()
    {
        addUser(QStringLiteral("boss"), QStringLiteral("Administrator"));
        logIn(QStringLiteral("boss"));
        // isEnabledTo(main) is true only when the dashboard and every ancestor below the main
        // window are enabled.
        auto dashboardUsable = [this] { return shell->forms->dashboard()->isEnabledTo(main()); };
        QVERIFY(dashboardUsable());

        // loadChild takes a name and a factory, and the name is the key childWindow looks up.
        QPointer<QWidget> first = main()->loadChild(QStringLiteral("First"), [] { return plainWindow("First"); });
        QVERIFY(first && first->isVisible());
        QVERIFY(!dashboardUsable());
        QCOMPARE(main()->childWindow(QStringLiteral("First")), first.data());
        int made = 0;
        // A second load under the same name returns the open window and never calls the factory.
        QCOMPARE(main()->loadChild(QStringLiteral("First"),
                                   [&] {
                                       ++made;
                                       return plainWindow("Again");
                                   }),
                 first.data());
        QCOMPARE(made, 0); // already open: left as it is
        QPointer<QWidget> second = main()->loadChild(QStringLiteral("Second"), [] { return plainWindow("Second"); });

        // The Windows menu lists them.
        QMenu* windows = menu("mnuWindows");
        // The Windows menu rebuilds its entries on aboutToShow, so the signal is emitted by hand.
        emit windows->aboutToShow();
        QStringList titles;
        for (QAction* entry : windows->actions())
            titles << entry->text();
        // Either numbering is accepted, since the dashboard may be listed before or after the
        // first child.
        QVERIFY(titles.contains(QStringLiteral("&2 First")) || titles.contains(QStringLiteral("&1 First")));
        QVERIFY(titles.join(QLatin1Char('|')).contains(QLatin1String("Second")));

        // Minimised and restored, a child window stays open and its parent stays disabled.
        auto* firstFrame = qobject_cast<QMdiSubWindow*>(first->parentWidget());
        // A minimised child must stay open. The deferred-delete flush proves it was not deleted.
        firstFrame->showMinimized();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first && main()->childWindow(QStringLiteral("First")));
        QVERIFY(!dashboardUsable());
        firstFrame->showNormal();
        QVERIFY(first->isVisible());

        // The first one closed enables the dashboard although the second is still open.
        qobject_cast<QMdiSubWindow*>(first->parentWidget())->close();
        // After the flush, first is gone and the dashboard is enabled, even though the second
        // child is still open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(dashboardUsable());
        QVERIFY(second && second->isVisible());

        // A dialog of a child window disables that window; the dialog hiding itself gives it back.
        QPointer<QWidget> dialog = main()->loadChild(
            QStringLiteral("Dialog"), [] { return plainWindow("Dialog"); }, second);
        // The third argument makes second the parent of the new window, so second's frame is
        // disabled.
        QVERIFY(!second->parentWidget()->isEnabled());
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
        QVERIFY(second->parentWidget()->isEnabled());

        // A child deleted by its own code enables its parent too.
        main()->setDashboardEnabled(false);
        // The dashboard was disabled by hand first, so the enable caused by deleting the child
        // directly can be seen.
        delete second.data();
        QVERIFY(dashboardUsable());

        // A window that refuses to open opens nothing and disables nothing.
        QVERIFY(!main()->loadChild(QStringLiteral("Refused"), [] { return nullptr; }));
        // A factory that returns nullptr makes loadChild return null, with no window and no change
        // to the dashboard.
        QVERIFY(dashboardUsable());
        QVERIFY(!main()->childWindow(QStringLiteral("Refused")));
        QVERIFY(item("MnuUserSearchEdit")->isEnabled());

        // Child windows write their hints into panel 1; the frame's empty area says "Ready".
        main()->showHint(QStringLiteral("Select a user"));
        // Hints go into panel 1 of the status bar.
        QCOMPARE(control<QLabel>(main(), "StatusBar1Panel1")->text(), QStringLiteral("Select a user"));
        // A mouse move over the MDI area's empty viewport resets the hint to "Ready".
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control<QMdiArea>(main(), "mdiArea")->viewport(), &move);
        QCOMPARE(main()->hint(), QStringLiteral("Ready"));
    }

    // Each folder's windows open from their menu item and from their toolbar button (0: none).
    void administratorCommandsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("name");
        // Button 0 means the command has no toolbar button.
        QTest::newRow("User Management") << "mnuUserManage" << 13 << "Form10";
        QTest::newRow("User Search/Edit") << "MnuUserSearchEdit" << 0 << "Form15";
        QTest::newRow("Manage Projects") << "mnuProjects" << 15 << "Form13";
        QTest::newRow("Assign Projects") << "mnuUserProject" << 16 << "Form16";
        QTest::newRow("Tasks") << "mnuTasks" << 17 << "TaskForm";
        QTest::newRow("attendance editor") << "mnuUserAttendance" << 0 << "Form17";
        QTest::newRow("project-time editor") << "mnuUserProjectSheet" << 0 << "Form18";
        QTest::newRow("leave records") << "mnuLeaveApplication" << 0 << "frmLeaveRecords";
        QTest::newRow("short-leave records") << "mnuShortLeaveApplications" << 0 << "frmShortLeaveRecords";
    }
    void administratorCommandsOpenTheirWindows()
    {
        QFETCH(QString, item);
        QFETCH(int, button);
        QFETCH(QString, name);
        addUser(QStringLiteral("boss"), QStringLiteral("Administrator"));
        logIn(QStringLiteral("boss"));
        // The QString named item hides the member function inside the lambdas, hence this->item.
        // Both lambdas capture by reference and run within this loop.
        const QList<std::function<void()>> openings = {[&] { this->item(qPrintable(item))->trigger(); },
                                                       [&] { bar()->clickButton(button); }};
        // With button 0 only the menu opening runs; otherwise both run.
        for (const auto& open : openings.mid(0, button > 0 ? 2 : 1)) {
            open();
            QPointer<QWidget> window = main()->childWindow(name);
            QVERIFY2(window && window->isVisible(), qPrintable(shell->boxes.texts().join(QLatin1Char('|'))));
            // Each window is closed through its MDI frame, then checked as deleted, before the
            // next opening.
            qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!window);
        }
    }

    // The frame hidden for the next login takes the user's windows with it: an administrator's editor never waits
    // behind the login window for whoever logs in next.
    void childWindowsGoWithTheUser_data()
    {
        QTest::addColumn<bool>("closedElsewhere");
        QTest::newRow("Sign Out") << false;
        QTest::newRow("Refresh after a sign-out elsewhere") << true;
    }
    void childWindowsGoWithTheUser()
    {
        QFETCH(bool, closedElsewhere);
        addUser(QStringLiteral("boss"), QStringLiteral("Administrator"));
        addUser(QStringLiteral("ann"), QStringLiteral("User"));
        logIn(QStringLiteral("boss"));
        item("mnuUserAttendance")->trigger();
        QPointer<QWidget> editor = main()->childWindow(QStringLiteral("Form17"));
        QVERIFY(editor && editor->isVisible());
        // Closing the day elsewhere and refreshing must send the user to the login window, just as
        // Sign Out does.
        if (closedElsewhere) {
            QVERIFY(f.exec(QStringLiteral("update Empattendance set SignOutdate = ?, SignOuttime = ?"),
                           {kToday, QTime(11, 0)}));
            item("MnuRefresh")->trigger();
        } else {
            item("mnuSignOut")->trigger();
        }
        QVERIFY(login()->isVisible());
        // The editor is deleted, not just hidden with the frame.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor);

        logIn(QStringLiteral("ann"));
        QCOMPARE(control<QMdiArea>(main(), "mdiArea")->subWindowList().size(), 1); // the dashboard alone
        // The next user's dashboard is enabled, because no leftover child is holding it disabled.
        QVERIFY(shell->forms->dashboard()->isEnabledTo(main()));
    }

    // Change Password is a child window of the protocol: the dashboard is disabled until it closes.
    void changePasswordWindow()
    {
        addUser(QStringLiteral("ann"), QStringLiteral("User"));
        logIn(QStringLiteral("ann"));
        item("mnuchange")->trigger();
        QPointer<QWidget> window = main()->childWindow(QStringLiteral("Form4"));
        QVERIFY(window && window->isVisible());
        QVERIFY(!shell->forms->dashboard()->isEnabledTo(main()));
        // Command2 closes the window, and the flush below confirms it was deleted.
        control<QPushButton>(window, "Command2")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        QVERIFY(shell->forms->dashboard()->isEnabledTo(main()));
    }
};

// QTEST_MAIN builds the application object and runs every test slot of the class.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
