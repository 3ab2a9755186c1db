// The login window, the login sequence and the attendance day through the main client's windows and Class1,
// with the server's clock fixed where a rule depends on it.
#include "tests/support/Fixture.h"
#include "tests/client/TestSupport.h"

#include "client/shell/Class1.h"
#include "client/shell/Form1.h"
#include "core/widgets/Form21.h"
#include "client/shell/Forms.h"
#include "core/widgets/FrmDSN.h"
#include "client/shell/FrmLogin.h"
#include "client/shell/MDIForm1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/Database.h"
#include "core/widgets/EndProgram.h"
#include "core/widgets/ListView.h"
#include "core/widgets/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

using namespace trevo;
using namespace trevo::client;

namespace {
// Message texts the login and sign-out paths show. Each is compared whole against what the
// recorded message boxes received, so any change in wording, line breaks or the trailing blank in
// the password and cannot-sign-in texts fails the tests.
const QString kUnknownName = QStringLiteral("Your login name is incorrect. Please type it again.");
const QString kDeactivated = QStringLiteral("Your account is deactivated.\nPlease contact your local administrator.");
const QString kGateClosed = QStringLiteral(
    "Varnel Trevo server seems to be busy or offline.\nPlease wait for up to 15 seconds to login again if you have "
    "just logged off or if the server has just been started.\nFor more information press Help button on the login "
    "form.");
const QString kWrongPassword = QStringLiteral("The password is incorrect. Please type it again.\nLetters in password "
                                              "must be typed using the correct case.\nMake sure that Caps Lock is not "
                                              "accidentally on. ");
const QString kCannotSignIn = QStringLiteral("You cannot login to Varnel Trevo at this time. Please try later ");
const QString kLostConnection = QStringLiteral("Varnel Trevo has lost its connection with the server.\nPlease check "
                                               "if your system is connected to the server/network.");

// The server day the tests set f.clock.now on; the rows days() returns and the labels pane() reads
// are checked against it and the days around it.
const QDate kToday(2026, 12, 10);
} // namespace

// Drives the login window and the main client through a ShellUnderTest that records message boxes,
// help calls and the program ending instead of acting on them, then reads the shared database
// through the Fixture singleton to check what each step wrote.
class LoginTest : public QObject
{
    Q_OBJECT

private:
    // Process-wide singleton; init() resets it before each test, so no data from one test reaches
    // the next.
    Fixture& f = Fixture::instance();
    // Created in init() and destroyed in cleanup(); a test may also reset and recreate it to play
    // a new program start against the same database.
    std::unique_ptr<ShellUnderTest> shell;
    // Employee id of the user init() adds; every test logs in under this user.
    int ann = 0;

    // login() goes through forms->login(), while main() uses loadedMain() and may give null, which
    // tests check with !main() before relying on a main window.
    FrmLogin* login() { return shell->forms->login(); }
    MDIForm1* main() { return shell->forms->loadedMain(); }

    // Types both fields and presses the login button through the shared helper; any dialog the
    // login opens must already be answered by a queued timer, as answerMissedSignOut sets up.
    void typeAndLogin(const QString& name, const QString& password) { logInWith(login(), name, password); }

    // The console's tick: the gate opens again for everyone.
    void openGate() { QVERIFY(f.exec(QStringLiteral("update Employees set RunStatus = 1"))); }

    // The user's days as stored, every value as text ("2026-12-10", "09:00:10", "8").
    QList<QStringList> days(int id)
    {
        QList<QStringList> text;
        for (const QVariantList& row :
             f.rows(QStringLiteral("select Tapondate, Tapontime, SignOutdate, SignOuttime, ShortLeave, Leave, "
                                   "Comments, ApprovedBy, DailyHours, DailyMinutes from Empattendance "
                                   "where Emp_Id = ? order by Tapondate, Tapontime"),
                    {id})) {
            QStringList values;
            for (const QVariant& value : row)
                values << value.toString().remove(QRegularExpression(QStringLiteral("\\.\\d+$"))); // "09:00:00.000"
            text << values;
        }
        return text;
    }

    QString lastUser()
    {
        QSqlQuery query(f.settingsDb());
        // A failed query or an empty server table yields a marker distinct from the empty string,
        // so a check that expects no last user cannot pass on an unreadable settings file.
        if (!query.exec(QStringLiteral("select LastUser from server")) || !query.next())
            return QStringLiteral("(unreadable)");
        return query.value(0).toString();
    }

    // Looks the action up by object name among the main window's children and triggers it, running
    // the menu handler before returning.
    void triggerMenu(const char* name) { control<QAction>(main(), name)->trigger(); }

    // A project-time record of Ann's, running since `start` (clocked in here or on another workstation).
    int runningSince(const QDateTime& start)
    {
        // Start and end time are both the start, with status "Check In", the form the sign-out and
        // login paths treat as a running record to clock out; returns the new record's id.
        return f.addRecord(ann, QStringLiteral("Apollo"), QStringLiteral("Design"), start.date(), start.time(),
                           start.time(), QStringLiteral("Check In"));
    }
    QString record(int id)
    {
        // Fields joined with '|', e.g. "17:45:30|8|15|Check Out" for a record from 9:30:00 clocked
        // out at 17:45:30.
        return f.rowText(QStringLiteral("Tasks"), QStringLiteral("EndTime, Hours, Minutes, Status"), id);
    }
    // The Timer pane's clock button and the running record's labels.
    QString pane()
    {
        Form1* dashboard = shell->forms->dashboard();
        // Button text first, then project, task, start date and start time, joined with '|' so one
        // comparison covers the whole pane.
        QStringList shown{control<QPushButton>(dashboard, "CmdChecked")->text()};
        for (const char* label : {"Label2", "Label3", "Label5", "Label6"})
            shown << control<QLabel>(dashboard, label)->text();
        return shown.join(QLatin1Char('|'));
    }

    // Answers the missed-sign-out dialog once the login has opened it.
    void answerMissedSignOut(const QString& hours, const QString& minutes, const QString& half,
                             QStringList* shown = nullptr)
    {
        // Queued with a zero timer before the login starts, because the login returns only after
        // the dialog is answered; the lambda runs from the event loop while the dialog is open.
        // hours, minutes, half and the shown pointer are copied in, so the list shown points at
        // must outlive the login call.
        QTimer::singleShot(0, this, [=, this] {
            Form21* dialog = shell->forms->loadedMissedSignOut();
            // A failing QVERIFY here only returns from the lambda, but the failure is still
            // recorded against the running test.
            QVERIFY(dialog && dialog->isVisible());
            if (shown)
                *shown << control<QLabel>(dialog, "lbldate")->text() << control<QLabel>(dialog, "lbltime")->text();
            chooseSignOutTime(dialog, hours, minutes, half);
        });
    }

private slots:
    void init()
    {
        // Reset first so the user added next is the only employee; refusedLogins relies on that
        // when it updates every Employees row.
        f.reset();
        Fixture::User user;
        user.login = QStringLiteral("ann");
        user.password = QStringLiteral("Secret1");
        ann = f.addUser(user);
        // A fresh shell per test, so no window or recorded box carries over from the previous
        // test.
        shell = std::make_unique<ShellUnderTest>();
    }

    // Destroying the shell closes its windows before the next init() resets the database.
    void cleanup() { shell.reset(); }

    // Each row sets the account status and the gate flag, types a name and a password, and gives
    // the single expected message and the field that must then hold focus; an empty focus means
    // focus is not checked.
    void refusedLogins_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("gateOpen");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("typedPassword");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString active = QStringLiteral("Active");
        QTest::newRow("unknown name") << active << true << "nobody"
                                      << "Secret1" << kUnknownName << "txtLogin";
        QTest::newRow("empty name") << active << true << ""
                                    << "" << kUnknownName << "txtLogin";
        // Text that would change a query built by concatenation must be refused like any unknown
        // name, so the typed name must not alter the lookup.
        QTest::newRow("SQL in the name") << active << true << "ann' or '1'='1"
                                         << "Secret1" << kUnknownName << "txtLogin";
        QTest::newRow("deactivated") << "Inactive" << true << "ann"
                                     << "Secret1" << kDeactivated << "";
        // Status is compared exactly: "active" in lower case counts as deactivated.
        QTest::newRow("status in another case") << "active" << true << "ann"
                                                << "Secret1" << kDeactivated << "";
        // Deactivated, gate closed and password wrong all at once give only the deactivation
        // message, so status is checked before the gate and before the password.
        QTest::newRow("deactivated before gate and password") << "Inactive" << false << "ann"
                                                              << "wrong" << kDeactivated << "";
        QTest::newRow("gate closed") << active << false << "ann"
                                     << "Secret1" << kGateClosed << "";
        // Gate closed with a wrong password gives the gate message, so the gate is checked before
        // the password.
        QTest::newRow("gate closed before password") << active << false << "ann"
                                                     << "wrong" << kGateClosed << "";
        // The password comparison is case-sensitive, unlike the name, which firstLoginOfTheDay
        // types as "ANN".
        QTest::newRow("password in another case") << active << true << "ann"
                                                  << "secret1" << kWrongPassword << "txtpassword";
        QTest::newRow("SQL in the password") << active << true << "ann"
                                             << "' or '1'='1" << kWrongPassword << "txtpassword";
    }
    void refusedLogins()
    {
        QFETCH(QString, status);
        QFETCH(bool, gateOpen);
        QFETCH(QString, typedName);
        QFETCH(QString, typedPassword);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Updates every row, which is the one employee init() added; RunStatus is the gate flag
        // openGate() sets back to 1.
        QVERIFY(f.exec(QStringLiteral("update Employees set Status = ?, RunStatus = ?"), {status, gateOpen}));
        f.clock.now = QDateTime(kToday, QTime(9, 0));

        typeAndLogin(typedName, typedPassword);

        // Exactly one box: no refusal shows a second message or carries on after the first.
        QCOMPARE(shell->boxes.texts(), QStringList{message});
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Critical);
        QCOMPARE(shell->boxes.records().first().title, QStringLiteral("Varnel Trevo"));
        if (!focus.isEmpty())
            QCOMPARE(login()->focusWidget()->objectName(), focus);
        // Nothing written, nothing else shown; the boxes keep what was typed.
        QVERIFY(days(ann).isEmpty());
        // A refusal leaves the gate flag as it was and adds no employee row.
        QCOMPARE(f.scalar(QStringLiteral("select RunStatus from Employees")).toBool(), gateOpen);
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from Employees")).toInt(), 1);
        // An empty LastUser rather than the unreadable marker: the settings file is read, and a
        // refused name is not stored.
        QCOMPARE(lastUser(), QString());
        QVERIFY(!main());
        // The password box keeps what was typed after a refusal; only a successful login clears
        // it.
        QCOMPARE(control<QLineEdit>(login(), "txtpassword")->text(), typedPassword);
        QCOMPARE(shell->ending.calls, 0);
    }

    void firstLoginOfTheDay()
    {
        // bob's day, left open three days before, must neither open the missed-sign-out dialog for
        // the user logging in nor lose bob's own gate flag.
        const int bob = f.addUser(QStringLiteral("bob"));
        f.addDay(bob, kToday.addDays(-3), QTime(8, 0), kOpenDay, QTime(8, 0)); // left open by someone else
        // Started five minutes before the login; the pane must show it as the running record.
        runningSince(QDateTime(kToday, QTime(8, 55))); // clocked in on the sign-in module before the sign-in
        f.clock.now = QDateTime(kToday, QTime(9, 0, 10));
        login()->show();

        // The name typed in upper case still finds the user, and that typed form is what the
        // dashboard's login label and LastUser keep.
        typeAndLogin(QStringLiteral("ANN"), QStringLiteral("Secret1")); // the name in another case

        QVERIFY(shell->boxes.records().isEmpty());
        const auto rows = days(ann);
        QCOMPARE(rows.size(), 1);
        // The new day row holds the sign-in date and time from the server clock, the open-day
        // sign-out date with the sign-in time, blank text fields, and zero daily hours and minutes
        // until sign-out.
        QCOMPARE(rows.first(),
                 QStringList({"2026-12-10", "09:00:10", "9999-12-12", "09:00:10", " ", " ", " ", " ", "0", "0"}));
        // The user as the login found him, in the dashboard and its fields.
        Form1* dashboard = shell->forms->dashboard();
        QCOMPARE(dashboard->user().empId, ann);
        QCOMPARE(control<QLabel>(dashboard, "Labname1")->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(control<QLabel>(dashboard, "fmtlblMain")->text(), QStringLiteral("Attendance Sheet: Ann Lee"));
        QCOMPARE(control<QLineEdit>(dashboard, "txtId")->text(), QString::number(ann));
        QCOMPARE(control<QLabel>(dashboard, "LabId")->text(), QString::number(ann));
        QCOMPARE(control<QLineEdit>(dashboard, "Text1")->text(), QStringLiteral("User"));
        QCOMPARE(control<QLabel>(dashboard, "LblLogin")->text(), QStringLiteral("ANN"));
        // Windows, day state, heartbeat, count, last name, timer.
        QVERIFY(main()->isVisible());
        QVERIFY(!login()->isVisible());
        QCOMPARE(control<QLineEdit>(login(), "txtpassword")->text(), QString());
        QCOMPARE(control<QLineEdit>(login(), "txtLogin")->text(), QStringLiteral("ANN"));
        QVERIFY(!main()->taponEnabled());
        QVERIFY(main()->signOutEnabled());
        // Signing in clears the user's own gate flag, so another login under this name is refused
        // until the flag is set again; bob's flag stays set.
        QCOMPARE(f.scalar(QStringLiteral("select RunStatus from Employees where Emp_Id = ?"), {ann}).toBool(), false);
        QCOMPARE(f.scalar(QStringLiteral("select RunStatus from Employees where Emp_Id = ?"), {bob}).toBool(), true);
        // The count includes bob, whose only tie to this session is his still-open day.
        QCOMPARE(control<QLabel>(main(), "StatusBar1Panel3")->text(), QStringLiteral("Signed in Users: 2"));
        QCOMPARE(control<QLabel>(main(), "StatusBar1Panel1")->text(), QStringLiteral("Ready"));
        QCOMPARE(lastUser(), QStringLiteral("ANN"));
        QVERIFY(dashboard->timerActive());
        // The record started before the sign-in keeps running: the button offers Clock Out, and
        // the labels give its project, task, start date and start time in 12-hour form.
        QCOMPARE(pane(), QStringLiteral("Clock Out|Apollo|Design|12/10/2026|8:55:00 AM"));
        QVERIFY(control<QMenu>(main(), "mnuReqest")->menuAction()->isVisible()); // signed in: the employee's menus
        QVERIFY(!control<QMenu>(main(), "MnuUserS")->menuAction()->isVisible());
        // The sign-in set the month calendar to the server's date and refilled the month's sheet with the day.
        QCOMPARE(dashboard->monthViewDate(), kToday);
        auto* sheet = control<ListView>(dashboard, "ListView2");
        QCOMPARE(sheet->ListItems().Count(), 1);
        QCOMPARE(sheet->ListItems().Item(1)->SubItems(1), QStringLiteral("9:00:10 AM"));
    }

    void loginWithTheDayOpenSinceMorning()
    {
        // Today's day is already open from 8:00, so the login must reuse it instead of inserting a
        // row.
        f.addDay(ann, kToday, QTime(8, 0), kOpenDay, QTime(8, 0));
        // Left running on a day without an attendance row: it ends at 11:59 PM of its day.
        const int yesterday = runningSince(QDateTime(kToday.addDays(-1), QTime(22, 0)));
        f.clock.now = QDateTime(kToday, QTime(13, 0));
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        QVERIFY(shell->boxes.records().isEmpty());
        QCOMPARE(days(ann).size(), 1);
        QVERIFY(main()->signOutEnabled());
        QVERIFY(shell->forms->dashboard()->timerActive());
        // Ended at 23:59:00 of its own day: 22:00 to 23:59 gives 1 hour 59 minutes.
        QCOMPARE(record(yesterday), QStringLiteral("23:59:00|1|59|Check Out"));
        // With that record closed, the button offers Clock In while the labels still show the
        // record.
        QCOMPARE(pane(), QStringLiteral("Clock In|Apollo|Design|12/09/2026|10:00:00 PM"));
    }

    void loginTakesOverTodaysRequestRow()
    {
        // Today's request row carries a short leave, a leave type, an approval comment and an
        // approver; a second request row lies five days ahead.
        f.addDay(ann, kToday, QTime(0, 0), kRequestDay, QTime(0, 0), QStringLiteral(" 2 hrs"), QStringLiteral("Sick"),
                 QStringLiteral("Approved"), QStringLiteral("Boss Man"));
        f.addDay(ann, kToday.addDays(5), QTime(0, 0), kRequestDay, QTime(0, 0), QStringLiteral(" "),
                 QStringLiteral("Annual"), QStringLiteral(" "), QStringLiteral(" "));
        f.clock.now = QDateTime(kToday, QTime(8, 55, 2));
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));

        QVERIFY(shell->boxes.records().isEmpty());
        const auto rows = days(ann);
        QCOMPARE(rows.size(), 2); // no row inserted
        // The row is taken over: date and times become the sign-in's, the sign-out becomes the
        // open-day value, short leave, comments and approver stay, and the Leave column is
        // blanked.
        QCOMPARE(rows.at(0), QStringList({"2026-12-10", "08:55:02", "9999-12-12", "08:55:02", " 2 hrs", " ",
                                          "Approved", "Boss Man", "0", "0"}));
        // The request row ahead keeps its own sign-out date and leave type.
        QCOMPARE(rows.at(1).at(2), QStringLiteral("9999-10-10"));
        QCOMPARE(rows.at(1).at(5), QStringLiteral("Annual"));
        QVERIFY(main()->signOutEnabled());
    }

    void signOutAndLoginAgain()
    {
        f.clock.now = QDateTime(kToday, QTime(9, 0, 10));
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        // Started half an hour after sign-in and still running at sign-out.
        const int task = runningSince(QDateTime(kToday, QTime(9, 30)));
        f.clock.now = QDateTime(kToday, QTime(17, 45, 30));
        triggerMenu("mnuSignOut");

        QVERIFY(shell->boxes.records().isEmpty());
        QCOMPARE(days(ann).first(),
                 QStringList({"2026-12-10", "09:00:10", "2026-12-10", "17:45:30", " ", " ", " ", " ", "8", "45"}));
        QVERIFY(login()->isVisible());
        QVERIFY(!main()->isVisible());
        QVERIFY(main()->taponEnabled());
        QVERIFY(!main()->signOutEnabled());
        // Clocked out at the sign-out time: 9:30:00 to 17:45:30 is 8 h 15 min.
        QCOMPARE(record(task), QStringLiteral("17:45:30|8|15|Check Out")); // the sign-out clocks out
        // The name box keeps the name after sign-out, ready for the next login.
        QCOMPARE(control<QLineEdit>(login(), "txtLogin")->text(), QStringLiteral("ann"));

        // The heartbeat closed the gate for this name until the console's next tick.
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        // The only box so far: the sign-out itself showed none.
        QCOMPARE(shell->boxes.texts(), QStringList{kGateClosed});
        openGate();
        f.clock.now = QDateTime(kToday, QTime(18, 2));
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        // Still one box: the login after openGate() succeeded without a message.
        QCOMPARE(shell->boxes.texts().size(), 1);
        const auto rows = days(ann);
        QCOMPARE(rows.size(), 2);
        // A second day row for the same date, opened at the new sign-in time.
        QCOMPARE(rows.at(1).at(1), QStringLiteral("18:02:00"));
        QCOMPARE(rows.at(1).at(2), QStringLiteral("9999-12-12"));
        QVERIFY(main()->isVisible());
    }

    // Exit (and the frame's close box) while signed in frees the name at once: a new start logs him in at the
    // console's next tick, as after a sign-out; his day stays open. Only a program that ended without them (a
    // crash) holds the name until its last heartbeat has aged.
    void newStartAfterTheProgramEnded_data()
    {
        QTest::addColumn<QString>("end"); // "Exit", "close box" or "crash"
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("Exit") << "Exit" << true;
        QTest::newRow("the frame's close box") << "close box" << true;
        QTest::newRow("a crash") << "crash" << false;
    }
    void newStartAfterTheProgramEnded()
    {
        QFETCH(QString, end);
        QFETCH(bool, loggedIn);
        f.clock.now = QDateTime(kToday, QTime(9, 0));
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        QVERIFY(main()->isVisible()); // its heartbeat sent at 9:00:00
        if (end == QLatin1String("Exit"))
            triggerMenu("mnuExit");
        else if (end == QLatin1String("close box"))
            main()->close();
        // A crash is played by destroying the shell with neither Exit nor close, so only the other
        // two rows reach the program ending.
        if (end != QLatin1String("crash"))
            QCOMPARE(shell->ending.calls, 1);
        shell.reset(); // the program is gone

        shell = std::make_unique<ShellUnderTest>();
        // The gate flag is set again, yet after a crash the login at 9:00:08 is still refused,
        // eight seconds after the last heartbeat.
        openGate(); // the console's next tick
        f.clock.now = QDateTime(kToday, QTime(9, 0, 8));
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        QCOMPARE(shell->boxes.texts(), loggedIn ? QStringList() : QStringList{kGateClosed});
        QCOMPARE(main() && main()->isVisible(), loggedIn);
        // None of the three ends writes a sign-out; the row from 9:00 stays the only one.
        QCOMPARE(days(ann).size(), 1); // the day went on
    }

    void signOutWritesNothingWithoutTheClock()
    {
        f.clock.now = QDateTime(kToday, QTime(9, 0));
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        // An empty clock makes every server-time read fail from here on.
        f.clock.now.reset();
        triggerMenu("mnuSignOut");
        QCOMPARE(shell->boxes.texts(), QStringList{"Varnel Trevo could not read the server's clock.\nYour sign out "
                                                   "has not been recorded. Please try again."});
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Critical);
        QCOMPARE(shell->boxes.records().first().title, QStringLiteral("Varnel Trevo"));
        // The day keeps the open-day sign-out date, and the window and its sign-out item stay so
        // the user can retry.
        QCOMPARE(days(ann).first().at(2), QStringLiteral("9999-12-12"));
        QVERIFY(main()->isVisible());
        QVERIFY(main()->signOutEnabled());
    }

    void signOutOfADayClosedElsewhere()
    {
        f.clock.now = QDateTime(kToday, QTime(9, 0));
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        // Closes the day outside the session, as another workstation would, with a 10:00 sign-out
        // and one daily hour.
        QVERIFY(f.exec(QStringLiteral("update Empattendance set SignOutdate = ?, SignOuttime = ?, DailyHours = 1"),
                       {kToday, QTime(10, 0)}));
        const int task = runningSince(QDateTime(kToday, QTime(9, 30)));
        f.clock.now = QDateTime(kToday, QTime(17, 0));
        triggerMenu("mnuSignOut");
        // The later sign-out at 17:00 overwrites none of it.
        QCOMPARE(days(ann).first(),
                 QStringList({"2026-12-10", "09:00:00", "2026-12-10", "10:00:00", " ", " ", " ", " ", "1", "0"}));
        QVERIFY(login()->isVisible());
        QVERIFY(!main()->isVisible());
        QCOMPARE(record(task), QStringLiteral("09:30:00|0|0|Check In")); // no task clocked out
        QVERIFY(main()->signOutEnabled());                               // the next open-day check sets the items
    }

    void dayLeftOpenYesterdayIsClosedAtTheTypedTime()
    {
        // Yesterday's day left open from 9:00, with a record running from 10:00, makes today's
        // login open the missed-sign-out dialog.
        f.addDay(ann, kToday.addDays(-1), QTime(9, 0), kOpenDay, QTime(9, 0));
        const int task = runningSince(QDateTime(kToday.addDays(-1), QTime(10, 0)));
        f.clock.now = QDateTime(kToday, QTime(8, 30));
        QStringList shown;
        // Answered 5, 30, PM; the login keeps this as "5:30:00 PM" and writes it as 17:30:00.
        answerMissedSignOut(QStringLiteral("5"), QStringLiteral("30"), QStringLiteral("PM"), &shown);
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));

        QVERIFY(shell->boxes.records().isEmpty());
        QCOMPARE(shown, QStringList({"12/09/2026", "9:00:00 AM"}));
        const auto rows = days(ann);
        QCOMPARE(rows.size(), 2);
        // 9:00 to 17:30 gives 8 hours 30 minutes for the closed day.
        QCOMPARE(rows.at(0),
                 QStringList({"2026-12-09", "09:00:00", "2026-12-09", "17:30:00", " ", " ", " ", " ", "8", "30"}));
        QCOMPARE(rows.at(1).at(0), QStringLiteral("2026-12-10")); // then signed in for today
        QCOMPARE(rows.at(1).at(2), QStringLiteral("9999-12-12"));
        QCOMPARE(login()->data().typedSignOutTime(), QStringLiteral("5:30:00 PM"));
        QVERIFY(main()->isVisible());
        QVERIFY(!shell->forms->loadedMissedSignOut()->isVisible());
        // The task left running that day ends at the sign-out time given for it.
        QCOMPARE(record(task), QStringLiteral("17:30:00|7|30|Check Out"));
    }

    void leavingTheMissedSignOutDialogWritesNothing()
    {
        f.addDay(ann, kToday.addDays(-1), QTime(9, 0), kOpenDay, QTime(9, 0));
        const int task = runningSince(QDateTime(kToday.addDays(-1), QTime(10, 0)));
        f.clock.now = QDateTime(kToday, QTime(8, 30));
        // The scripted Cancel answers the box the dialog's cancel button raises; the program then
        // ends without closing the old day or the record.
        shell->boxes.script(MsgAnswer::Cancel);
        QTimer::singleShot(0, this,
                           [this] { control<QPushButton>(shell->forms->loadedMissedSignOut(), "Cmdcancel")->click(); });
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));

        QCOMPARE(shell->ending.calls, 1);
        const auto rows = days(ann);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().at(2), QStringLiteral("9999-12-12"));
        QVERIFY(!main()->isVisible());
        QCOMPARE(record(task), QStringLiteral("10:00:00|0|0|Check In"));
    }

    // The first gate: without "Settings.mdb" the start and the login say so, naming the file; the login stays and
    // nothing is written.
    void loginWithoutTheSettingsFile()
    {
        f.removeSettings();
        const int task = runningSince(QDateTime(kToday.addDays(-1), QTime(10, 0)));
        f.clock.now = QDateTime(kToday, QTime(9, 0));
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        // The fixture's settings path, so the expected texts follow wherever the fixture keeps its
        // files.
        const QString missing = QStringLiteral("The file \"%1\" is missing.").arg(f.settingsPath());
        // The first box comes from the shell's start, the second from the login itself.
        QCOMPARE(shell->boxes.texts(),
                 QStringList({"The workstation's settings file cannot be used: the last login name and the toolbar "
                              "settings are not kept.\n" +
                                  missing,
                              "Varnel Trevo could not open its settings file \"Settings.mdb\".\n"
                              "Please contact your local administrator.\n" +
                                  missing}));
        QVERIFY(login()->isVisible());
        QVERIFY(!main()->isVisible());
        QVERIFY(days(ann).isEmpty());
        // Refused before any write: the gate flag and yesterday's running record are untouched.
        QCOMPARE(f.scalar(QStringLiteral("select RunStatus from Employees")).toBool(), true);
        QCOMPARE(record(task), QStringLiteral("10:00:00|0|0|Check In"));
    }

    // Broken files at login: the user is told which file and why; nothing is written into the file.
    void brokenFilesAtLogin_data()
    {
        QTest::addColumn<bool>("sharedDatabase"); // else "Settings.mdb"
        QTest::addColumn<Fixture::Breakage>("how");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("the database is no database") << true << Fixture::Breakage::Spoiled << false;
        QTest::newRow("the database is an empty file") << true << Fixture::Breakage::Emptied << false;
        QTest::newRow("Settings.mdb of random bytes") << false << Fixture::Breakage::Spoiled << true;
    }
    void brokenFilesAtLogin()
    {
        QFETCH(bool, sharedDatabase);
        QFETCH(Fixture::Breakage, how);
        QFETCH(bool, loggedIn);
        // The first argument selects the settings file, hence the negation of sharedDatabase.
        const Fixture::BrokenFile broken = f.breakFile(!sharedDatabase, how);
        f.clock.now = QDateTime(kToday, QTime(9, 0));
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        if (sharedDatabase) {
            QCOMPARE(shell->boxes.texts(),
                     QStringList{"You cannot login to Varnel Trevo at this time.\n" + broken.cause});
            QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Critical);
        } else {
            // A broken settings file only warns; whether the login goes on is given by the
            // loggedIn column.
            QCOMPARE(shell->boxes.texts(), QStringList{broken.settingsText});
        }
        QCOMPARE(main() && main()->isVisible(), loggedIn);
        // Bytes compared with those the fixture wrote: nothing went into the broken file.
        QCOMPARE(Fixture::fileBytes(broken.path), broken.bytes);
    }

    void signInWritesNothingWithoutTheClock()
    {
        // Built on the shell's forms; Class_Initialize must run before signIn or checkDay use it.
        Class1 data(*shell->forms);
        data.Class_Initialize();
        f.clock.now.reset();
        // False means no sign-in took place; here the clock read fails before any row is inserted.
        QVERIFY(!shell->forms->main()->signIn(data, ann));
        QCOMPARE(shell->boxes.texts(), QStringList{kCannotSignIn});
        // Unlike the login refusals, this message carries the Exclamation icon, and the program
        // then ends.
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Exclamation);
        QCOMPARE(shell->ending.calls, 1);
        QVERIFY(days(ann).isEmpty());
    }

    void signInFailsWhenTheDatabaseIsGone()
    {
        // Taken while the data source still works; signIn is then called on it after the data
        // source moves.
        MDIForm1* main = shell->forms->main(); // the session's window, opened while the database was there
        Class1 data(*shell->forms);
        data.Class_Initialize();
        f.clock.now = QDateTime(kToday, QTime(9, 0));
        // Points the data source at a file in a folder that does not exist, so opening it fails.
        f.writeDataSource(QDir(f.folder()).filePath(QStringLiteral("gone/Attendance.mdb")));
        QVERIFY(!main->signIn(data, ann));
        // Restores the fixture's own data source at once, so the checks below and cleanup use the
        // real database.
        f.writeDataSource();
        QCOMPARE(
            shell->boxes.texts(),
            QStringList({"Please select the 'Attendance.mdb' database.",
                         kCannotSignIn + QStringLiteral("\nThe file \"%1\" cannot be opened.")
                                             .arg(QDir(f.folder()).filePath(QStringLiteral("gone/Attendance.mdb")))}));
        // The data source window is left open for the user to choose another file.
        QVERIFY(shell->forms->loadedDsn() && shell->forms->loadedDsn()->isVisible());
        QCOMPARE(shell->ending.calls, 1);
        QVERIFY(days(ann).isEmpty());
    }

    void openDayCheckWithoutTheClockAsksNothing()
    {
        f.addDay(ann, kToday.addDays(-1), QTime(9, 0), kOpenDay, QTime(9, 0));
        Class1 data(*shell->forms);
        data.Class_Initialize();
        f.clock.now.reset();
        // Without a readable clock, checkDay returns false with no box and no missed-sign-out
        // dialog, and the old day stays open.
        QVERIFY(!shell->forms->main()->checkDay(data, ann));
        QVERIFY(shell->boxes.records().isEmpty());
        QVERIFY(!shell->forms->loadedMissedSignOut());
        QCOMPARE(days(ann).first().at(2), QStringLiteral("9999-12-12"));
    }

    // The clock fails while the login checks a day left open earlier: the login says so and stays; nothing is
    // asked or written, and no half-built main window is left.
    void loginWhoseOpenDayCannotBeCheckedStops()
    {
        f.addDay(ann, kToday.addDays(-1), QTime(9, 0), kOpenDay, QTime(9, 0));
        const int task = runningSince(QDateTime(kToday.addDays(-1), QTime(10, 0)));
        f.clock.now.reset();
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        // This message differs from signIn's: it asks the user to log in again instead of ending
        // the program.
        QCOMPARE(shell->boxes.texts(),
                 QStringList{"Varnel Trevo could not read the server's clock.\nPlease try to login again."});
        QVERIFY(login()->isVisible());
        // Either no main window was built or it is hidden.
        QVERIFY(!main() || !main()->isVisible());
        QVERIFY(!shell->forms->loadedMissedSignOut());
        QCOMPARE(days(ann).size(), 1);
        QCOMPARE(days(ann).first().at(2), QStringLiteral("9999-12-12"));
        QCOMPARE(record(task), QStringLiteral("10:00:00|0|0|Check In"));

        // Once the clock reads again, the same login closes the old day and signs in for today.
        f.clock.now = QDateTime(kToday, QTime(8, 30));
        // Clearing the recorded boxes makes the empty check below cover only the retry.
        shell->boxes.clear();
        answerMissedSignOut(QStringLiteral("5"), QStringLiteral("30"), QStringLiteral("PM"));
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        QVERIFY(shell->boxes.texts().isEmpty());
        QCOMPARE(days(ann).size(), 2);
        // The old day is now closed on its own date.
        QCOMPARE(days(ann).first().at(2), kToday.addDays(-1).toString(Qt::ISODate));
        QCOMPARE(record(task), QStringLiteral("17:30:00|7|30|Check Out"));
        QVERIFY(main()->isVisible());
    }

    void openDayCheckThatCannotReadEndsTheProgram()
    {
        Class1 data(*shell->forms);
        data.Class_Initialize();
        // Dropped after Class_Initialize, so only checkDay's read meets the missing table.
        QVERIFY(f.exec(QStringLiteral("drop table Empattendance")));
        f.clock.now = QDateTime(kToday, QTime(9, 0));
        QVERIFY(!shell->forms->main()->checkDay(data, ann));
        // A database without the table is none of ours.
        QCOMPARE(shell->boxes.texts(),
                 QStringList{QStringLiteral("Varnel Trevo cannot use its database.\nThe file \"%1\" holds no Varnel "
                                            "Trevo database.")
                                 .arg(f.databasePath())});
        QCOMPARE(shell->boxes.records().first().icon, MsgIcon::Critical);
        QCOMPARE(shell->ending.calls, 1);
    }

    void loginNameKeys_data()
    {
        // Each row types text key by key into the name box and expects what the box's key filter
        // lets through.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // Leading blanks are dropped, while a blank between words is kept.
        QTest::newRow("leading blank refused") << "  ann"
                                               << "ann";
        QTest::newRow("blank between words") << "ann lee"
                                             << "ann lee";
        QTest::newRow("letters and digits") << "AnnLee42"
                                            << "AnnLee42";
        QTest::newRow("apostrophe refused") << "o'neil"
                                            << "oneil";
        QTest::newRow("punctuation refused") << "a-b.c_d;e"
                                             << "abcde";
    }
    void loginNameKeys()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        auto* box = control<QLineEdit>(login(), "txtLogin");
        box->clear();
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), expected);
    }

    void loginNameControlKeysAndPasswords()
    {
        auto* box = control<QLineEdit>(login(), "txtLogin");
        box->clear();
        QTest::keyClicks(box, QStringLiteral("abc"));
        // Backspace passes the filter.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("ab"));
        QApplication::clipboard()->setText(QStringLiteral("zz'z"));
        // A paste holding an apostrophe is refused whole rather than filtered: the box stays "ab".
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("ab"));
        // A key event carrying a non-ASCII letter with no key code is refused as well.
        QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u00eb"));
        QApplication::sendEvent(box, &accented);
        QCOMPARE(box->text(), QStringLiteral("ab"));
        // The name is limited to 20 characters.
        QCOMPARE(box->maxLength(), 20);

        auto* password = control<QLineEdit>(login(), "txtpassword");
        // The password box has no filter: blanks, apostrophe, hyphen and semicolon are all kept.
        QTest::keyClicks(password, QStringLiteral(" a'-; b"));
        QCOMPARE(password->text(), QStringLiteral(" a'-; b"));
    }

    void cancelHelpAndTheLastName()
    {
        QSqlDatabase settings = f.settingsDb();
        // Written before login() first builds the window, which loads it into the name box.
        QVERIFY(QSqlQuery(settings).exec(QStringLiteral("update server set LastUser = 'ann'")));
        FrmLogin* window = login();
        QCOMPARE(control<QLineEdit>(window, "txtLogin")->text(), QStringLiteral("ann"));
        // The default button, so Enter in either box logs in.
        QCOMPARE(control<QPushButton>(window, "Cmdlogin")->isDefault(), true);

        control<QPushButton>(window, "CmdHelp")->click();
        // F1 acts on key release in the password box; the button and the key each call help once.
        QTest::keyRelease(control<QLineEdit>(window, "txtpassword"), Qt::Key_F1);
        QCOMPARE(shell->help.calls.size(), 2);
        // The second call's topic, and the help file under the Help folder.
        QCOMPARE(shell->help.calls.at(1).second, QStringLiteral("4-0-1LoggingOnfor the firsttime.htm"));
        QVERIFY(shell->help.calls.at(1).first.endsWith(QLatin1String("/Help/Trevo.chm")));

        // Escape closes the login window and ends the program.
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!shell->forms->loadedLogin());
        QCOMPARE(shell->ending.calls, 1);
    }

    void changedPasswordIsTheOneThatLogsIn()
    {
        f.clock.now = QDateTime(kToday, QTime(9, 0));
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        triggerMenu("mnuchange");
        // Found among the main window's children by the object name Form4.
        auto* window = main()->findChild<QDialog*>(QStringLiteral("Form4"));
        QVERIFY(window && window->isVisible());
        // The dashboard is disabled while the dialog is open and enabled again once the dialog is
        // gone.
        QVERIFY(!shell->forms->dashboard()->isEnabled());
        QCOMPARE(control<QLineEdit>(window, "Text1")->text(), QString::number(ann));
        QCOMPARE(control<QLineEdit>(window, "Text2")->text(), QStringLiteral("Ann Lee"));
        triggerMenu("mnuchange"); // already open: nothing more
        QCOMPARE(main()->findChildren<QDialog*>(QStringLiteral("Form4")).size(), 1);

        control<QLineEdit>(window, "Text3")->setText(QStringLiteral("Secret1"));
        // A new password with an apostrophe, typed twice so the two boxes match.
        control<QLineEdit>(window, "Text4")->setText(QStringLiteral("Newer'1"));
        control<QLineEdit>(window, "Text5")->setText(QStringLiteral("Newer'1"));
        control<QPushButton>(window, "Command1")->click();
        QCOMPARE(shell->boxes.texts(), QStringList{"The password has been changed."});
        control<QPushButton>(window, "Command2")->click();
        // Command2 closes the dialog with a deferred delete; the dashboard is checked only after
        // posted deletes have run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shell->forms->dashboard()->isEnabled());

        triggerMenu("mnuSignOut");
        // The sign-out closed the gate for this name; reopening it leaves only the password to
        // decide.
        openGate();
        shell->boxes.clear();
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        // The old password is refused.
        QCOMPARE(shell->boxes.texts(), QStringList{kWrongPassword});
        // The new password with its first letter in lower case is refused too, since passwords are
        // case-sensitive.
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("newer'1"));
        QCOMPARE(shell->boxes.texts().size(), 2);
        QCOMPARE(shell->boxes.texts().last(), kWrongPassword);
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Newer'1"));
        // Still two boxes: the exact new password logs in.
        QCOMPARE(shell->boxes.texts().size(), 2);
        QVERIFY(main()->isVisible());
    }

    void exitLeavesTheDayOpen_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Exit") << false;
        QTest::newRow("the frame's close box") << true;
    }
    void exitLeavesTheDayOpen()
    {
        QFETCH(bool, closeBox);
        f.clock.now = QDateTime(kToday, QTime(9, 0));
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        if (closeBox)
            main()->close();
        else
            triggerMenu("mnuExit");
        // Both ways end the program once and unload both windows.
        QCOMPARE(shell->ending.calls, 1);
        QVERIFY(!shell->forms->loadedMain());
        QVERIFY(!shell->forms->loadedLogin());
        // The day stays open: neither way writes a sign-out.
        QCOMPARE(days(ann).first().at(2), QStringLiteral("9999-12-12"));
    }
};

// Builds a QApplication-based main that runs each private slot of LoginTest, with init and cleanup
// around every test function and every data row.
QTEST_MAIN(LoginTest)
#include "login_test.moc"
