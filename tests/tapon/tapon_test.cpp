// The sign-in module through its tray window: states, login, attendance, task clock, the refresh and its pause,
// and where it meets the main client. The server's clock is fixed where a rule depends on it.
#include "tests/support/Fixture.h"
#include "tests/support/SecondStart.h"
#include "tests/client/TestSupport.h"
#include "tests/support/WindowTitles.h"

#include "tapon/FrmAttendMessage.h"
#include "tapon/FrmLogin.h"
#include "tapon/TaponStart.h"

#include "client/shell/Class1.h"
#include "client/shell/Forms.h"
#include "client/shell/FrmLogin.h"
#include "client/shell/MDIForm1.h"

#include "core/widgets/CommonRoutines.h"
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/widgets/EndProgram.h"
#include "core/widgets/MessageBox.h"
#include "core/platform/ProgramLaunch.h"
#include "core/platform/SingleInstance.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

using namespace trevo;
using namespace trevo::client;
using Tray = tapon::FrmLogin::Tray;
using tapon::TaponPicture;

namespace {
// The one day the tests run on. Its previous day (kToday.addDays(-1)) is the earlier day whose
// open attendance row the missed-sign-out dialog closes.
const QDate kToday(2026, 12, 10);
// init sets the server clock to this, so a plain login signs in at 09:00:00. That is why most
// expected rows begin with that time.
const QDateTime kNine(kToday, QTime(9, 0, 0));

// The texts below are compared whole against what MessageRecorder captured, trailing spaces
// included, so any change to a box's wording has to be made here character for character.
const QString kUnknownName = QStringLiteral("Your login name is incorrect. Please retype your login name. ");
const QString kDeactivated = QStringLiteral("Your account is deactivated. Please contact your administrator");
// Shown when the user's SignStatus is false. The "gate closed, wrong password" row shows that this
// text comes before the password is judged.
const QString kGateClosed = QStringLiteral("Varnel Trevo server seems to be busy or offline.\nPlease wait for up to 15 "
                                           "seconds to login again if you have just logged off or if the server has "
                                           "just been started.");
const QString kWrongPassword = QStringLiteral("The password is incorrect. Please retype your password. Letters in "
                                              "password must be typed using the correct case. Make sure that Caps "
                                              "Lock is not accidentally on. ");
// brokenFiles expects this text followed by a line break and the cause that Fixture::breakFile
// gives for the broken shared database.
const QString kCannotSignIn = QStringLiteral("You cannot login to Trevo at this time. Please try later ");
// loginAndLogoutWhileNotConnected expects this text with one more line naming the file that could
// not be opened.
const QString kNotConnected = QStringLiteral("You are not connected to the database (attendance.mdb). Please set the "
                                             "database path through main Varnel Trevo Application.");
const QString kCannotSignOut = QStringLiteral("You cannot sign out of Trevo at this time. Please try later ");
// The question MnuExit asks only while someone is logged on. exitWhileSignedOutAsksNothing shows
// that nothing is asked when signed out.
const QString kExitQuestion = QStringLiteral("If you exit from Sign-In module you will be logged off. Any tasks you "
                                             "are signed in will be marked signed out and the Main Application will "
                                             "also be closed (if running).");
// helpTopics expects the login topic while the login panel is up and the interface topic after a
// login. Both are looked up in "Help/Trevo.chm" under the program folder.
const QString kLoginTopic = QStringLiteral("4-0-1LoggingOnfor the firsttime.htm");
const QString kInterfaceTopic = QStringLiteral("4-1Alookattheinterface.htm#sign-in-module");

// The tray menu's items and the two timers, found as the window names them.
QAction* menuItem(tapon::FrmLogin* w, const char* name)
{
    return control<QAction>(w, name);
}

// Timer1 runs the refresh. Timer2 counts the ticks of a typing pause, as typingPausesTheRefresh
// traces.
QTimer* timer(tapon::FrmLogin* w, const char* name)
{
    return control<QTimer>(w, name);
}

// The window's state in one line: the visible panels, CmdLog and CmdChecked ("*" marks the default button), the
// tray menu's first item and Sign Out, the icon (1, 2 or 3, as ImgIcon1..3), and the two state words.
QString state(tapon::FrmLogin* w)
{
    // Panels are checked in a fixed order, so the joined text is stable, e.g. "framMain" before a
    // login and "FramProject" after one.
    QStringList panels;
    for (const char* name : {"framMain", "FramProject", "Frunningtime"}) {
        // isHidden reads only the widget's own hidden flag. The state therefore reads the same
        // whether or not the window itself has been shown, and most tests never show it.
        if (!control<QWidget>(w, name)->isHidden())
            panels << QLatin1String(name);
    }
    // Gives "hidden" for a hidden button, else its text with "*" when it is the default button,
    // e.g. "&Login*" or "C&lock In*".
    const auto button = [w](const char* name) {
        auto* b = control<QPushButton>(w, name);
        return b->isHidden() ? QStringLiteral("hidden") : b->text() + (b->isDefault() ? QStringLiteral("*") : "");
    };
    // Matches by cacheKey against the three state icons: 1 for SignedOut, 2 for LoggedOn, 3 for
    // Running, "?" for none of them. A QIcon and its copies share one key, so the window must hand
    // out copies of these same icons.
    const auto iconNumber = [w](const QIcon& icon) {
        const QList<QIcon> icons{w->stateIcon(TaponPicture::SignedOut), w->stateIcon(TaponPicture::LoggedOn),
                                 w->stateIcon(TaponPicture::Running)};
        for (int i = 0; i < icons.size(); ++i) {
            if (icons.at(i).cacheKey() == icon.cacheKey())
                return QString::number(i + 1);
        }
        return QStringLiteral("?");
    };
    // The tray icon leads. The window icon is added only when it differs, e.g. "1/window ?" right
    // after the start.
    QString icon = iconNumber(w->trayIcon()->icon());
    if (iconNumber(w->windowIcon()) != icon)
        icon += QStringLiteral("/window ") + iconNumber(w->windowIcon());
    // Example: after a login the line reads "panel=FramProject log=&Logout clock=C&lock In*
    // show=Clock In signout=on icon=2 check=Tapon iconcheck=Clockout".
    return QStringLiteral("panel=%1 log=%2 clock=%3 show=%4 signout=%5 icon=%6 check=%7 iconcheck=%8")
        .arg(panels.join(QLatin1Char('+')), button("CmdLog"), button("CmdChecked"), menuItem(w, "MnuShow")->text(),
             menuItem(w, "MnuSignOut")->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"), icon,
             control<QLabel>(w, "lblCheck")->text(), control<QLabel>(w, "LblIconCheck")->text());
}

// Before any login: the menu item reads "Sign In...", the window icon is none of the three, and
// both check labels are still empty.
const QString kSignedOutAtStart = QStringLiteral(
    "panel=framMain log=&Login* clock=hidden show=Sign In... signout=off icon=1/window ? check= iconcheck=");
// After a logout, by contrast: the item reads "Sign In" without dots, both icons are 1, and the
// labels read "SignOut" and "Clockout".
const QString kSignedOut = QStringLiteral(
    "panel=framMain log=&Login* clock=hidden show=Sign In signout=off icon=1 check=SignOut iconcheck=Clockout");
} // namespace

// Every slot starts from init's fresh database, holding the one user ann with password "Secret1",
// and the server clock at nine on kToday.
class TaponTest : public QObject
{
    Q_OBJECT

private:
    // The process-wide fixture, reset by init. Its clock is the server time that the window under
    // test and ShellUnderTest read.
    Fixture& f = Fixture::instance();
    // The recorders capture message boxes (and answer them from their script), program endings and
    // help calls. They are made anew in init and dropped in cleanup after the window.
    std::unique_ptr<MessageRecorder> boxes;
    std::unique_ptr<EndProgramRecorder> ending;
    std::unique_ptr<HelpRecorder> help;
    // Held here so that cleanup destroys the window before the recorders it reports into.
    std::unique_ptr<tapon::FrmLogin> window;
    // The Emp_Id that addUser returned in init; the row filters and the expected TxtId text use
    // it.
    int ann = 0;

    // Tray::Absent is the default, so most tests get the window that keeps a task-bar entry and a
    // "File" menu. The window reads the server time from f.clock.
    tapon::FrmLogin* start(Tray tray = Tray::Absent)
    {
        // Assigning a new window destroys the one made earlier in the same test.
        window = std::make_unique<tapon::FrmLogin>(tray, &f.clock);
        return window.get();
    }

    // std::nullopt leaves the clock unreadable. The tests use it to bring up the fraMessage notice
    // and the clockUnread texts.
    void setClock(std::optional<QDateTime> now) { f.clock.now = now; }

    // Fills both boxes and clicks CmdLog. From the login panel this logs in; while logged on the
    // same click logs out, and the filled boxes are not read.
    void typeAndLogin(const QString& name, const QString& password)
    {
        control<QLineEdit>(window.get(), "TxtLogin")->setText(name);
        control<QLineEdit>(window.get(), "TxtPassword")->setText(password);
        control<QPushButton>(window.get(), "CmdLog")->click();
    }

    // Uses the name and password init gave ann.
    void login() { typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1")); }

    // The console's tick: the gate opens again for everyone.
    void openGate() { QVERIFY(f.exec(QStringLiteral("update Employees set SignStatus = 1, RunStatus = 1"))); }

    // The user's days as stored, each "Tapondate Tapontime SignOutdate SignOuttime hours:minutes".
    QStringList days(int id) { return f.dayTexts(id); }

    // Ann, a member of Apollo with its task Design, logged on.
    tapon::FrmLogin* loginOnApollo()
    {
        // The project, ann's membership and one task all have the status "In progress" by default,
        // so Apollo is listed after the login with the task "Design".
        f.addProject(QStringLiteral("Apollo"));
        f.addMember(ann, QStringLiteral("Apollo"));
        f.addTask(QStringLiteral("Apollo"), QStringLiteral("Design"));
        // A window without a tray. The login happens at the clock's current time, nine unless the
        // test changed it.
        tapon::FrmLogin* w = start();
        login();
        return w;
    }

    // The user picks a project from the list.
    void pickProject(tapon::FrmLogin* w, int index)
    {
        // setCurrentIndex alone does not emit activated, which only a user's choice emits. It is
        // emitted by hand so the window fills the task list as it would after a real pick.
        auto* projects = control<QComboBox>(w, "CmbProject");
        projects->setCurrentIndex(index);
        emit projects->activated(index);
    }

    // Answers the missed-sign-out dialog once it is open; what it showed goes to `shown`.
    void answerMissedSignOut(const QString& hours, const QString& minutes, const QString& half,
                             QStringList* shown = nullptr)
    {
        // The dialog is modal and opens inside the call that follows (login or Timer1_Timer). A
        // zero timer runs in the dialog's own event loop, so this must be queued before that call.
        QTimer::singleShot(0, this, [=, this] {
            tapon::FrmAttendMessage* dialog = window->missedSignOut();
            QVERIFY(dialog->isVisible());
            // Captured before answering, since the answer closes the dialog: its title, then the
            // name, date and time labels.
            if (shown)
                *shown << dialog->windowTitle() << control<QLabel>(dialog, "lblName")->text()
                       << control<QLabel>(dialog, "lbldate")->text() << control<QLabel>(dialog, "lbltime")->text();
            // E.g. "5", "30", "PM" closes the open day at 17:30. From a nine o'clock sign-in that
            // stores 8:30.
            chooseSignOutTime(dialog, hours, minutes, half);
        });
    }

private slots:
    // Order matters: reset gives fresh files before the user is added, and the clock is set last
    // so each test starts at nine whatever the previous test left.
    void init()
    {
        f.reset();
        Fixture::User user;
        user.login = QStringLiteral("ann");
        user.password = QStringLiteral("Secret1");
        // A password differing only in case ("secret1") is refused in loginRefusals. That is why
        // this account's password is set apart from the fixture default.
        ann = f.addUser(user);
        boxes = std::make_unique<MessageRecorder>();
        ending = std::make_unique<EndProgramRecorder>();
        help = std::make_unique<HelpRecorder>();
        setClock(kNine);
    }

    void cleanup()
    {
        // The window goes first. Posting the DeferredDelete events then removes whatever it left
        // to deleteLater before the recorders those objects may still call are dropped.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        help.reset();
        ending.reset();
        boxes.reset();
    }

    // ---- states

    void statesAfterEachTransition()
    {
        // start fills TxtLogin from LastUser and, since that names an active user, puts that
        // user's id in TxtId.
        QSqlQuery(f.settingsDb()).exec(QStringLiteral("update server set LastUser = 'ann'"));
        tapon::FrmLogin* w = start();
        QCOMPARE(state(w), kSignedOutAtStart);
        QCOMPARE(control<QLineEdit>(w, "TxtLogin")->text(), QStringLiteral("ann"));
        // The last login name names an active user: he is served before anyone logs in.
        QCOMPARE(control<QLineEdit>(w, "TxtId")->text(), QString::number(ann));

        // QVERIFY2 below prints any box texts, so an unexpected message shows in the failure.
        login();
        QVERIFY2(boxes->records().isEmpty(), qPrintable(boxes->texts().join('|')));
        QCOMPARE(state(w), QStringLiteral("panel=FramProject log=&Logout clock=C&lock In* show=Clock In signout=on "
                                          "icon=2 check=Tapon iconcheck=Clockout"));
        QCOMPARE(control<QLabel>(w, "lblName")->text(), QStringLiteral("Ann Lee"));
        // The date and time labels show the sign-in moment as the server clock gave it.
        QCOMPARE(control<QLabel>(w, "lbldate3")->text(), QStringLiteral("12/10/2026"));
        QCOMPARE(control<QLabel>(w, "lbltime1")->text(), QStringLiteral("9:00:00 AM"));
        QVERIFY(timer(w, "Timer1")->isActive());

        // Logout: the Signed out state; the user stays served.
        setClock(QDateTime(kToday, QTime(17, 0, 0)));
        control<QPushButton>(w, "CmdLog")->click();
        QCOMPARE(state(w), kSignedOut);
        QCOMPARE(control<QLineEdit>(w, "TxtId")->text(), QString::number(ann));

        // His day opened elsewhere shows at the next refresh, without a password.
        f.addDay(ann, kToday, QTime(17, 5, 0), kOpenDay, QTime(17, 5, 0));
        w->Timer1_Timer();
        const QString loggedOn = QStringLiteral("panel=FramProject log=&Logout clock=C&lock In* show=Clock In "
                                                "signout=on icon=2 check=Tapon iconcheck=Clockout");
        QCOMPARE(state(w), loggedOn);
        QCOMPARE(control<QLabel>(w, "lbltime1")->text(), QStringLiteral("5:05:00 PM"));

        // Sign Out from the tray menu.
        setClock(QDateTime(kToday, QTime(17, 30, 0)));
        menuItem(w, "MnuSignOut")->trigger();
        QCOMPARE(state(w), kSignedOut);
        QCOMPARE(days(ann), QStringList({QStringLiteral("2026-12-10 09:00:00 2026-12-10 17:00:00 8:0"),
                                         QStringLiteral("2026-12-10 17:05:00 2026-12-10 17:30:00 0:25")}));

        // The server's clock unreadable: the notice covers the panel area, in any state.
        setClock(std::nullopt);
        w->Timer1_Timer();
        QVERIFY(!control<QWidget>(w, "fraMessage")->isHidden());
        QCOMPARE(state(w), kSignedOut);
        // Once the clock is readable again, the next refresh hides the notice.
        setClock(QDateTime(kToday, QTime(17, 31, 0)));
        w->Timer1_Timer();
        QVERIFY(control<QWidget>(w, "fraMessage")->isHidden());
    }

    // ---- login

    void loginRefusals_data()
    {
        // Each row sets ann's Status and SignStatus (the gate), types a name and password, and
        // names the widget that should get the focus, or none.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("gate");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");

        const QString active = QStringLiteral("Active");
        // The only row with a name no account has; the focus goes back to the name box.
        QTest::newRow("unknown name") << "anne"
                                      << "Secret1" << active << true << kUnknownName << "TxtLogin";
        // "active" in lower case is treated as not active, so the status comparison is
        // case-sensitive.
        QTest::newRow("active in other case") << "ann"
                                              << "Secret1"
                                              << "active" << true << kDeactivated << "";
        QTest::newRow("inactive") << "ann"
                                  << "Secret1"
                                  << "Inactive" << true << kDeactivated << "";
        // A closed gate (SignStatus false) is reported even when the password is wrong, as the
        // next row shows.
        QTest::newRow("gate closed") << "ann"
                                     << "Secret1" << active << false << kGateClosed << "";
        QTest::newRow("gate closed, wrong password") << "ann"
                                                     << "x" << active << false << kGateClosed << "";
        QTest::newRow("password in other case") << "ann"
                                                << "secret1" << active << true << kWrongPassword << "TxtPassword";
    }

    void loginRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, status);
        QFETCH(bool, gate);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        // Employees holds only ann here, so the update needs no Emp_Id filter.
        QVERIFY(f.exec(QStringLiteral("update Employees set Status = ?, SignStatus = ?"), {status, gate}));
        tapon::FrmLogin* w = start();
        // The focus starts on CmdHelp, so the check below shows the refusal moved it. Rows with an
        // empty focus leave it unchecked.
        control<QPushButton>(w, "CmdHelp")->setFocus();
        typeAndLogin(name, password);

        QCOMPARE(boxes->texts(), QStringList{text});
        QCOMPARE(boxes->records().first().icon, MsgIcon::Critical);
        QCOMPARE(boxes->records().first().title, QStringLiteral("Varnel Trevo"));
        if (!focus.isEmpty())
            QCOMPARE(w->focusWidget()->objectName(), focus);
        // Nothing written, nothing changed; the password box keeps its text.
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from Empattendance")).toInt(), 0);
        QCOMPARE(state(w), kSignedOutAtStart);
        QCOMPARE(control<QLineEdit>(w, "TxtPassword")->text(), password);
        QCOMPARE(f.scalar(QStringLiteral("select SignStatus from Employees")).toBool(), gate);
    }

    void loginAndLogoutWhileNotConnected()
    {
        // The window starts while the data source still reaches the fixture's database. Rewriting
        // it to a path in a missing folder makes the Login click's own connection step fail.
        tapon::FrmLogin* w = start();
        f.writeDataSource(QDir(f.folder()).filePath(QStringLiteral("gone/Attendance.mdb")));
        typeAndLogin(QStringLiteral("ann"), QStringLiteral("Secret1"));
        // The box adds a second line naming the path that could not be opened.
        const QString notConnected =
            kNotConnected + QStringLiteral("\nThe file \"%1\" cannot be opened.")
                                .arg(QDir(f.folder()).filePath(QStringLiteral("gone/Attendance.mdb")));
        QCOMPARE(boxes->texts(), QStringList{notConnected});
        QCOMPARE(boxes->records().first().icon, MsgIcon::Information);
        QCOMPARE(state(w), kSignedOutAtStart);
        // After the failure the window counts as not connected and its pause timer is stopped.
        QVERIFY(!w->connected());
        QVERIFY(!timer(w, "Timer2")->isActive());

        // Restoring the data source lets the next click connect and sign ann in at nine.
        f.writeDataSource();
        boxes->clear();
        login();
        const QString loggedOn = state(w);
        QVERIFY(loggedOn.startsWith(QStringLiteral("panel=FramProject log=&Logout")));
        // Broken again while logged on: the logout cannot write, so the window stays logged on and
        // the day stays open.
        f.writeDataSource(QDir(f.folder()).filePath(QStringLiteral("gone/Attendance.mdb")));
        control<QPushButton>(w, "CmdLog")->click();
        QCOMPARE(boxes->texts(), QStringList{notConnected});
        QCOMPARE(state(w), loggedOn);
        // An open day keeps kOpenDay as its sign-out date and the sign-in time as its sign-out
        // time, with no hours counted.
        QCOMPARE(days(ann), QStringList{QStringLiteral("2026-12-10 09:00:00 9999-12-12 09:00:00 0:0")});
    }

    // A sign-out that wrote nothing keeps the logged-on state and says so.
    void signOutThatWroteNothing()
    {
        tapon::FrmLogin* w = start();
        login();
        const QString loggedOn = state(w);
        // An unreadable clock makes the logout fail before it writes anything. The box joins
        // kCannotSignOut and the clockUnread line, with an exclamation icon.
        setClock(std::nullopt);
        control<QPushButton>(w, "CmdLog")->click();
        QCOMPARE(boxes->texts(), QStringList{kCannotSignOut + QLatin1Char('\n') + f.clockUnread()});
        QCOMPARE(boxes->records().first().icon, MsgIcon::Exclamation);
        QCOMPARE(state(w), loggedOn);
        // The tray's Sign Out fails the same way. Only the unchanged state is checked here.
        menuItem(w, "MnuSignOut")->trigger();
        QCOMPARE(state(w), loggedOn);
        QCOMPARE(days(ann), QStringList{QStringLiteral("2026-12-10 09:00:00 9999-12-12 09:00:00 0:0")});

        // A day already closed elsewhere: nothing to write, and the window follows the database.
        setClock(QDateTime(kToday, QTime(12, 0, 0)));
        // The day is closed directly in the database. The next sign-out finds nothing open, says
        // nothing, and switches the window to the signed-out state.
        QVERIFY(f.exec(QStringLiteral("update Empattendance set SignOutdate = ?"), {kToday}));
        boxes->clear();
        menuItem(w, "MnuSignOut")->trigger();
        QVERIFY(boxes->records().isEmpty());
        QCOMPARE(state(w), kSignedOut);
    }

    // Broken files: a missing or damaged "Settings.mdb" is told at the start, naming the file (the Login button's
    // own connection step still reaches the shared database); a shared database that is no database is told at
    // the login. Nothing is written into the broken file.
    void brokenFiles_data()
    {
        // Each row breaks one file before the window starts and says whether a login still signs
        // ann in.
        QTest::addColumn<QString>("file"); // "settings" or "database"
        QTest::addColumn<Fixture::Breakage>("how");
        QTest::addColumn<bool>("signedIn"); // the login still signs Ann in
        // Only "Settings.mdb" can be missing. A broken shared database is always there, as bytes
        // that are no database or as an empty file.
        QTest::newRow("Settings.mdb missing") << "settings" << Fixture::Breakage::Missing << true;
        QTest::newRow("Settings.mdb of random bytes") << "settings" << Fixture::Breakage::Spoiled << true;
        QTest::newRow("the database is no database") << "database" << Fixture::Breakage::Spoiled << false;
        QTest::newRow("the database is an empty file") << "database" << Fixture::Breakage::Emptied << false;
    }
    void brokenFiles()
    {
        QFETCH(QString, file);
        QFETCH(Fixture::Breakage, how);
        QFETCH(bool, signedIn);
        const bool settings = file == QLatin1String("settings");
        const bool missing = how == Fixture::Breakage::Missing;
        // Broken before start, so the start itself meets the broken file.
        const Fixture::BrokenFile broken = f.breakFile(settings, how);

        tapon::FrmLogin* w = start();
        // A broken "Settings.mdb" is reported at the start with the fixture's settingsText. A
        // broken shared database is not reported until the login.
        QCOMPARE(boxes->texts(), settings ? QStringList{broken.settingsText} : QStringList());
        // Only a missing "Settings.mdb" leaves the window unconnected at the start. In the other
        // rows the start connects, and the login then meets the broken database.
        QCOMPARE(w->connected(), !missing);
        boxes->clear();
        login();
        // Both "Settings.mdb" rows: the Login click's own connection reaches the shared database
        // and opens today's day at nine.
        if (signedIn) {
            QVERIFY(boxes->records().isEmpty());
            QVERIFY(w->connected());
            QCOMPARE(days(ann), QStringList{QStringLiteral("2026-12-10 09:00:00 9999-12-12 09:00:00 0:0")});
        } else {
            // The login fails with the cause the fixture gives for that breakage, and the window
            // stays on its login panel.
            QCOMPARE(boxes->texts(), QStringList{kCannotSignIn + QLatin1Char('\n') + broken.cause});
            QCOMPARE(boxes->records().first().icon, MsgIcon::Critical);
            QCOMPARE(control<QPushButton>(w, "CmdLog")->text(), QStringLiteral("&Login"));
        }
        // The bytes are compared with those breakFile left, so nothing may have been written into
        // the broken file.
        QCOMPARE(Fixture::fileBytes(broken.path), broken.bytes);
    }

    // A login while the server's clock cannot be read signs nobody in: the login panel stays, with the notice.
    void loginWithoutTheServerClock()
    {
        tapon::FrmLogin* w = start();
        // The clock is emptied after the start, so only the login meets the missing time.
        setClock(std::nullopt);
        login();
        QVERIFY(!control<QWidget>(w, "fraMessage")->isHidden());
        QVERIFY(!control<QWidget>(w, "framMain")->isHidden());
        QCOMPARE(control<QPushButton>(w, "CmdLog")->text(), QStringLiteral("&Login"));
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from Empattendance")).toInt(), 0);
    }

    // ---- the refresh and its pause

    void typingPausesTheRefresh()
    {
        tapon::FrmLogin* w = start();
        auto* name = control<QLineEdit>(w, "TxtLogin");
        // Both timers run from the start, before anyone logs in.
        QVERIFY(timer(w, "Timer1")->isActive());
        QVERIFY(timer(w, "Timer2")->isActive());

        // A refused key does not pause; the password box does not pause.
        QTest::keyClick(control<QLineEdit>(w, "TxtPassword"), Qt::Key_A);
        QTest::keyClick(name, Qt::Key_Exclam);
        QVERIFY(timer(w, "Timer1")->isActive());

        // An accepted key in the name box stops Timer1 and starts the count at zero.
        QTest::keyClick(name, Qt::Key_B);
        QVERIFY(!timer(w, "Timer1")->isActive());
        QCOMPARE(w->pauseCount(), 0);
        // Fourteen ticks of Timer2 count to 14 and the refresh stays paused.
        for (int tick = 1; tick <= 14; ++tick)
            w->Timer2_Timer();
        QVERIFY(!timer(w, "Timer1")->isActive());
        QCOMPARE(w->pauseCount(), 14);
        // Another key starts the count again.
        QTest::keyClick(name, Qt::Key_C);
        QCOMPARE(w->pauseCount(), 0);
        for (int tick = 1; tick <= 14; ++tick)
            w->Timer2_Timer();
        QVERIFY(!timer(w, "Timer1")->isActive());
        // The fifteenth tick restarts Timer1 and clears the count, so the refresh resumes fifteen
        // Timer2 ticks after the last key.
        w->Timer2_Timer();
        QVERIFY(timer(w, "Timer1")->isActive());
        QCOMPARE(w->pauseCount(), 0);
        // While the refresh runs, the second timer counts nothing.
        w->Timer2_Timer();
        QCOMPARE(w->pauseCount(), 0);

        // A failed connection stops the second timer, so a pause lasts until a Login click connects again.
        QTest::keyClick(name, Qt::Key_D);
        f.writeDataSource(QDir(f.folder()).filePath(QStringLiteral("gone/Attendance.mdb")));
        control<QPushButton>(w, "CmdLog")->click();
        QVERIFY(!timer(w, "Timer2")->isActive());
        f.writeDataSource();
        // The wrong password still needs a connection first. That connection restarts Timer2,
        // while Timer1 stays paused until fifteen more ticks.
        control<QLineEdit>(w, "TxtPassword")->setText(QStringLiteral("wrong"));
        control<QPushButton>(w, "CmdLog")->click();
        QVERIFY(timer(w, "Timer2")->isActive());
        QVERIFY(!timer(w, "Timer1")->isActive());
    }

    // A tick that comes while a check or its dialog is running does nothing.
    void refreshDoesNotReEnter()
    {
        // LastUser makes the start serve ann, and the day before kToday is left open, so the first
        // refresh opens the missed-sign-out dialog.
        QSqlQuery(f.settingsDb()).exec(QStringLiteral("update server set LastUser = 'ann'"));
        f.addDay(ann, kToday.addDays(-1), QTime(9, 0, 0), kOpenDay, QTime(9, 0, 0));
        tapon::FrmLogin* w = start();
        bool noticeDuringDialog = true;
        // Queued before answerMissedSignOut's lambda, so it runs first inside the dialog's loop.
        // It calls the refresh again with no clock; that refresh must return at once, leaving the
        // notice hidden. The clock is restored before the dialog is answered.
        QTimer::singleShot(0, this, [&] {
            setClock(std::nullopt);
            w->Timer1_Timer(); // would read the clock and show the notice, and open the dialog again
            noticeDuringDialog = !control<QWidget>(w, "fraMessage")->isHidden();
            setClock(kNine);
        });
        answerMissedSignOut(QStringLiteral("5"), QStringLiteral("30"), QStringLiteral("PM"));
        // This outer refresh opens the dialog, and both queued lambdas run while it is shown.
        w->Timer1_Timer();
        QVERIFY(!noticeDuringDialog);
        // One row only: the earlier day closed at 17:30 from nine, 8:30. No second dialog added
        // anything.
        QCOMPARE(days(ann), QStringList{QStringLiteral("2026-12-09 09:00:00 2026-12-09 17:30:00 8:30")});
    }

    // "Settings.mdb" unreadable during a refresh: the name shown stays, the rest of the refresh runs.
    void refreshWithoutTheLastLoginName()
    {
        QSqlQuery(f.settingsDb()).exec(QStringLiteral("update server set LastUser = 'ann'"));
        tapon::FrmLogin* w = start();
        // The settings table goes after the start, so only this refresh meets the unreadable
        // "Settings.mdb".
        QSqlQuery(f.settingsDb()).exec(QStringLiteral("drop table server"));
        // A day opened at eight for ann. The refresh still finds it, as lblCheck's "Tapon" shows.
        f.addDay(ann, kToday, QTime(8, 0, 0), kOpenDay, QTime(8, 0, 0));
        w->Timer1_Timer();
        QCOMPARE(control<QLineEdit>(w, "TxtLogin")->text(), QStringLiteral("ann"));
        QCOMPARE(control<QLabel>(w, "lblCheck")->text(), QStringLiteral("Tapon"));
        // SignStatus left false shows that the refresh went past the unreadable settings to its
        // write on Employees.
        QVERIFY(!f.scalar(QStringLiteral("select SignStatus from Employees")).toBool()); // the heartbeat
    }

    // ---- attendance

    void signInTakesOverOrInserts_data()
    {
        // The days of rows pre-filled as requests (sign-out date kRequestDay), each with short
        // leave, leave, comment and approver.
        QTest::addColumn<QList<QDate>>("requestDays");
        QTest::addColumn<QStringList>("rows");
        // Each expected line ends with its four request columns quoted, so single-space blanks
        // stay visible.
        const QString open = QStringLiteral("2026-12-10 09:00:00 9999-12-12 09:00:00 0:0 ");
        const QString later = QStringLiteral("2026-12-20 00:00:00 9999-10-10 00:00:00 0:0 ");
        // With no request row the login inserts a new day whose four request columns are single
        // spaces.
        QTest::newRow("no request row") << QList<QDate>{} << QStringList{open + "' '/' '/' '/' '"};
        // A request for today is taken over: its short leave, comment and approver stay, and its
        // Leave column becomes a blank.
        QTest::newRow("short leave today") << QList<QDate>{kToday} << QStringList{open + "' 1 hr'/' '/'ask'/'Bob Boss'"};
        // A request for a later day is left as it was, and today gets a row of its own.
        QTest::newRow("later days only") << QList<QDate>{QDate(2026, 12, 20)}
                                         << QStringList{open + "' '/' '/' '/' '",
                                                        later + "' 1 hr'/'Leave'/'ask'/'Bob Boss'"};
        QTest::newRow("today and later") << QList<QDate>{QDate(2026, 12, 20), kToday}
                                         << QStringList{open + "' 1 hr'/' '/'ask'/'Bob Boss'",
                                                        later + "' 1 hr'/'Leave'/'ask'/'Bob Boss'"};
    }

    void signInTakesOverOrInserts()
    {
        QFETCH(QList<QDate>, requestDays);
        QFETCH(QStringList, rows);
        for (const QDate& day : requestDays)
            f.addDay(ann, day, QTime(0, 0), kRequestDay, QTime(0, 0), QStringLiteral(" 1 hr"), QStringLiteral("Leave"),
                     QStringLiteral("ask"), QStringLiteral("Bob Boss"));
        start();
        login();
        QStringList stored;
        // Ordered by Tapondate, so today's row comes before the later request.
        for (const QVariantList& row : f.rows(QStringLiteral("select Tapondate, Tapontime, SignOutdate, SignOuttime, "
                                                             "DailyHours, DailyMinutes, ShortLeave, Leave, Comments, "
                                                             "ApprovedBy from Empattendance order by Tapondate")))
            stored << QStringLiteral("%1 %2 %3 %4 %5:%6 '%7'/'%8'/'%9'/'%10'")
                          .arg(row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(),
                               row[4].toString(), row[5].toString(), row[6].toString(), row[7].toString(),
                               row[8].toString(), row[9].toString());
        QCOMPARE(stored, rows);
        QVERIFY(boxes->records().isEmpty());
    }

    // The day opens at nine and closes at 9:40, forty minutes, "0:40".
    void signInAgainAfterSignOutAddsARow()
    {
        tapon::FrmLogin* w = start();
        login();
        setClock(QDateTime(kToday, QTime(9, 40, 0)));
        control<QPushButton>(w, "CmdLog")->click();
        // openGate stands for the console's tick between the clicks, so the next click is not met
        // by kGateClosed.
        openGate();
        setClock(QDateTime(kToday, QTime(10, 0, 0)));
        // At ten a second row is opened beside the closed one.
        login();
        // Logging in while the day is open adds nothing.
        openGate();
        // This click comes while logged on, so it closes the ten o'clock row at ten: "0:0".
        control<QPushButton>(w, "CmdLog")->click();
        QCOMPARE(days(ann), QStringList({QStringLiteral("2026-12-10 09:00:00 2026-12-10 09:40:00 0:40"),
                                         QStringLiteral("2026-12-10 10:00:00 2026-12-10 10:00:00 0:0")}));
    }

    // A day left open yesterday is closed through the dialog at the time given, on its own date; the login then
    // signs in for today.
    void earlierDayClosedAtLogin()
    {
        // The earlier day is open from nine, so the login first asks for its sign-out time through
        // the dialog.
        f.addDay(ann, kToday.addDays(-1), QTime(9, 0, 0), kOpenDay, QTime(9, 0, 0));
        tapon::FrmLogin* w = start();
        QStringList shown;
        answerMissedSignOut(QStringLiteral("5"), QStringLiteral("30"), QStringLiteral("PM"), &shown);
        login();
        // The dialog shows its caption, the user's name, and the date and sign-in time of the open
        // day, not today's.
        QCOMPARE(shown, QStringList({QStringLiteral("Varnel Trevo   "), QStringLiteral("Ann Lee"),
                                     QStringLiteral("12/09/2026"), QStringLiteral("9:00:00 AM")}));
        // The earlier day closes at 17:30 on its own date, 8:30. Today's day then opens at nine.
        QCOMPARE(days(ann), QStringList({QStringLiteral("2026-12-09 09:00:00 2026-12-09 17:30:00 8:30"),
                                         QStringLiteral("2026-12-10 09:00:00 9999-12-12 09:00:00 0:0")}));
        QVERIFY(state(w).startsWith(QStringLiteral("panel=FramProject log=&Logout clock=C&lock In* show=Clock In")));
        // The dialog is left hidden after the login finishes.
        QVERIFY(!w->missedSignOut()->isVisible());
    }

    // Every window of the module shows exactly its caption as its title: the window, and the missed-sign-out dialog
    // over it.
    void windowTitlesAreTheirCaptions()
    {
        // The open earlier day makes the login bring up the missed-sign-out dialog, so its title
        // can be checked too.
        f.addDay(ann, kToday.addDays(-1), QTime(9, 0, 0), kOpenDay, QTime(9, 0, 0));
        // Shown first, because wrongWindowTitles walks only visible windows.
        start()->show();
        QCOMPARE(wrongWindowTitles(), QStringList());
        // A marker that stays if the queued lambda never ran, so the comparison then fails.
        QStringList wrong = {QStringLiteral("(not walked)")};
        // Runs inside the dialog's loop: the titles are walked while both windows are shown, then
        // the dialog is answered so the login can finish.
        QTimer::singleShot(0, this, [&] {
            wrong = wrongWindowTitles();
            chooseSignOutTime(window->missedSignOut(), QStringLiteral("5"), QStringLiteral("30"), QStringLiteral("PM"));
        });
        login();
        QCOMPARE(wrong, QStringList());
    }

    // Found by the refresh while the window was hidden: the window comes back under the dialog and is left signed
    // out.
    void earlierDayClosedByTheRefresh()
    {
        // LastUser lets the refresh serve ann before any login. The hidden window has a tray, so
        // it can be found hidden.
        QSqlQuery(f.settingsDb()).exec(QStringLiteral("update server set LastUser = 'ann'"));
        tapon::FrmLogin* w = start(Tray::Present);
        w->hide();
        f.addDay(ann, kToday.addDays(-1), QTime(9, 0, 0), kOpenDay, QTime(9, 0, 0));
        bool shownUnder = false;
        // Queued before the answer, so it looks at the window while the dialog is up: shown and
        // not minimised.
        QTimer::singleShot(0, this, [&] { shownUnder = w->isVisible() && !w->isMinimized(); });
        // Closes the earlier day at 18:00, nine hours from nine.
        answerMissedSignOut(QStringLiteral("6"), QStringLiteral("00"), QStringLiteral("PM"));
        w->Timer1_Timer();
        QVERIFY(shownUnder);
        // A refresh only closes the earlier day. It opens no day for today, so the window stays
        // signed out.
        QCOMPARE(state(w), kSignedOut);
        QCOMPARE(days(ann), QStringList{QStringLiteral("2026-12-09 09:00:00 2026-12-09 18:00:00 9:0")});
    }

    void missedSignOutDialogEndsTheProgram_data()
    {
        // Ends the dialog either with Cancel twice or by closing it.
        QTest::addColumn<bool>("viaClose");
        QTest::newRow("Cancel, then Cancel") << false;
        QTest::newRow("Close command") << true;
    }

    void missedSignOutDialogEndsTheProgram()
    {
        QFETCH(bool, viaClose);
        f.addDay(ann, kToday.addDays(-1), QTime(9, 0, 0), kOpenDay, QTime(9, 0, 0));
        // With a tray, so the test can see the tray icon go when the program ends.
        tapon::FrmLogin* w = start(Tray::Present);
        QVERIFY(w->trayIcon()->isVisible());
        // The first scripted answer, Ok, takes the first Cancel back to the dialog. The second,
        // Cancel, lets the program end.
        boxes->script(MsgAnswer::Ok); // first Cancel: back to the dialog
        boxes->script(MsgAnswer::Cancel);
        QTimer::singleShot(0, this, [&] {
            tapon::FrmAttendMessage* dialog = w->missedSignOut();
            if (viaClose) {
                dialog->close();
                return;
            }
            control<QPushButton>(dialog, "Cmdcancel")->click();
            QVERIFY(dialog->isVisible());
            control<QPushButton>(dialog, "Cmdcancel")->click();
        });
        login();
        // The program ends once, with its tray icon gone and the earlier day still open.
        QCOMPARE(ending->calls, 1);
        QVERIFY(!w->trayIcon()->isVisible());
        // Closing the dialog asks nothing, while the Cancel path asks twice.
        QCOMPARE(boxes->texts().size(), viaClose ? 0 : 2);
        QCOMPARE(days(ann), QStringList{QStringLiteral("2026-12-09 09:00:00 9999-12-12 09:00:00 0:0")});
    }

    // ---- task clock

    void taskClockStates()
    {
        tapon::FrmLogin* w = loginOnApollo();
        auto* projects = control<QComboBox>(w, "CmbProject");
        auto* tasks = control<QComboBox>(w, "CmbTask");
        // Apollo is listed but not chosen, so Clock In has nothing to clock on yet.
        QCOMPARE(projects->count(), 1);
        QCOMPARE(projects->currentIndex(), -1);

        // Clock In without a choice; Enter presses Clock In whichever button has the focus.
        w->show();
        control<QPushButton>(w, "CmdLog")->setFocus();
        QTest::keyClick(control<QPushButton>(w, "CmdLog"), Qt::Key_Return);
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Please select a project")});
        // Picking the project fills the task list, each task shown with its assignee in brackets.
        pickProject(w, 0);
        QCOMPARE(tasks->count(), 1);
        QCOMPARE(tasks->itemText(0), QStringLiteral("Design (Ann Lee)"));
        boxes->clear();
        control<QPushButton>(w, "CmdChecked")->click();
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Please select a task")});
        tasks->setCurrentIndex(0);

        // Clocking in at 9:15 opens Frunningtime with the running project, task and start time.
        // The icon becomes 3 and Clock Out becomes the default.
        setClock(QDateTime(kToday, QTime(9, 15, 0)));
        boxes->clear();
        control<QPushButton>(w, "CmdChecked")->click();
        QVERIFY(boxes->records().isEmpty());
        QCOMPARE(state(w), QStringLiteral("panel=Frunningtime log=&Logout clock=C&lock Out* show=Clock Out signout=on "
                                          "icon=3 check=Tapon iconcheck=Clockin"));
        QCOMPARE(control<QLabel>(w, "LblProject")->text(), QStringLiteral("Apollo"));
        QCOMPARE(control<QLabel>(w, "LblTask")->text(), QStringLiteral("Design"));
        QCOMPARE(control<QLabel>(w, "lblTime")->text(), QStringLiteral("9:15:00 AM"));

        // The refresh keeps showing it, and keeps the choice of project and task.
        setClock(QDateTime(kToday, QTime(9, 30, 0)));
        w->Timer1_Timer();
        QCOMPARE(state(w), QStringLiteral("panel=Frunningtime log=&Logout clock=C&lock Out show=Clock Out signout=on "
                                          "icon=3 check=Tapon iconcheck=Clockin"));
        QCOMPARE(projects->currentText(), QStringLiteral("Apollo"));
        QCOMPARE(tasks->currentText(), QStringLiteral("Design (Ann Lee)"));

        // Clock Out from the tray menu.
        setClock(QDateTime(kToday, QTime(11, 45, 30)));
        menuItem(w, "MnuShow")->trigger();
        QCOMPARE(state(w), QStringLiteral("panel=FramProject log=&Logout clock=C&lock In* show=Clock In signout=on "
                                          "icon=2 check=Tapon iconcheck=Clockout"));
        QCOMPARE(f.rows(QStringLiteral("select StartTime, EndTime, Hours, Minutes, Status from Tasks")),
                 (QList<QVariantList>{
                     {QStringLiteral("09:15:00"), QStringLiteral("11:45:30"), 2, 30, QStringLiteral("Check Out")}}));

        // A record started elsewhere shows at the next refresh: the panel at once, the icon one tick later.
        f.addRecord(ann, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday, QTime(12, 0, 0), QTime(12, 0, 0),
                    QStringLiteral("Check In"));
        setClock(QDateTime(kToday, QTime(12, 1, 0)));
        w->Timer1_Timer();
        QCOMPARE(state(w), QStringLiteral("panel=Frunningtime log=&Logout clock=C&lock Out show=Clock Out signout=on "
                                          "icon=2 check=Tapon iconcheck=Clockin"));
        w->Timer1_Timer();
        QCOMPARE(state(w), QStringLiteral("panel=Frunningtime log=&Logout clock=C&lock Out show=Clock Out signout=on "
                                          "icon=3 check=Tapon iconcheck=Clockin"));

        // The project no longer listed: the choice goes.
        QVERIFY(f.exec(QStringLiteral("update UserProject set Status = 'Completed'")));
        w->Timer1_Timer();
        QCOMPARE(projects->count(), 0);
        QCOMPARE(tasks->count(), 0);

        // Logout stops the running task too.
        setClock(QDateTime(kToday, QTime(13, 0, 0)));
        control<QPushButton>(w, "CmdLog")->click();
        QCOMPARE(state(w), kSignedOut);
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from Tasks where Status = 'Check In'")).toInt(), 0);
    }

    // The refresh that comes while the user has a list open leaves it open, with the item he is about to click,
    // and leaves his choice alone: the click lands on the list, not on what lies under it.
    void refreshKeepsAnOpenList()
    {
        // A second task, so each list has a last row other than the first.
        f.addTask(QStringLiteral("Apollo"), QStringLiteral("Build"));
        tapon::FrmLogin* w = loginOnApollo();
        w->show();
        // Exposed, so the popups can actually be shown.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        pickProject(w, 0);
        auto* tasks = control<QComboBox>(w, "CmbTask");
        QCOMPARE(tasks->count(), 2);
        // For each list in turn: open it, move the highlight to its last row, refresh, then check
        // that the popup, the highlight and the window state are unchanged.
        for (auto* list : {control<QComboBox>(w, "CmbProject"), tasks}) {
            list->showPopup();
            QVERIFY(list->view()->isVisible());
            list->view()->setCurrentIndex(list->model()->index(list->count() - 1, 0));
            const QString panels = state(w);
            w->Timer1_Timer();
            QVERIFY2(list->view()->isVisible(), list->objectName().toLatin1());
            QCOMPARE(list->view()->currentIndex().row(), list->count() - 1);
            QCOMPARE(state(w), panels);
            list->hidePopup();
        }
        QCOMPARE(control<QComboBox>(w, "CmbProject")->currentText(), QStringLiteral("Apollo"));
        // The highlight moved in the task popup chose nothing, so no task is current.
        QCOMPARE(tasks->currentIndex(), -1);
        // A task chosen for real also survives a refresh.
        tasks->setCurrentIndex(1);
        const QString chosen = tasks->currentText();
        w->Timer1_Timer();
        QCOMPARE(tasks->currentText(), chosen);
    }

    // An account deactivated while logged on: a clock-in is refused and writes nothing; the next refresh finds it
    // so too. Either way the user is told and the window goes back to its login panel and serves him no more.
    void deactivatedWhileLoggedOn_data()
    {
        QTest::addColumn<bool>("clockIn");
        QTest::newRow("clock-in attempted") << true;
        QTest::newRow("next refresh") << false;
    }
    void deactivatedWhileLoggedOn()
    {
        QFETCH(bool, clockIn);
        tapon::FrmLogin* w = loginOnApollo();
        // A project and task are chosen first, so the clock-in row is refused only for the
        // deactivation.
        pickProject(w, 0);
        control<QComboBox>(w, "CmbTask")->setCurrentIndex(0);
        QVERIFY(boxes->records().isEmpty());
        QVERIFY(f.exec(QStringLiteral("update Employees set Status = 'Inactive' where Emp_Id = ?"), {ann}));
        // A snapshot of both tables, so the check below shows nothing was written.
        const QList<QVariantList> before =
            f.rows(QStringLiteral("select * from Empattendance")) + f.rows(QStringLiteral("select * from Tasks"));
        if (clockIn)
            control<QPushButton>(w, "CmdChecked")->click();
        else
            w->Timer1_Timer();
        QCOMPARE(boxes->texts(), QStringList{kDeactivated});
        QCOMPARE(f.rows(QStringLiteral("select * from Empattendance")) + f.rows(QStringLiteral("select * from Tasks")),
                 before);
        // Only the first three fields are compared: the login panel with Login as the default.
        QCOMPARE(state(w).section(QLatin1Char(' '), 0, 2), QStringLiteral("panel=framMain log=&Login* clock=hidden"));
        // No user is served after this, so the next refresh has no one to check and raises no box.
        QVERIFY(w->servedId().isEmpty());
        boxes->clear();
        w->Timer1_Timer(); // nobody is served: the refresh waits for a login
        QVERIFY(boxes->records().isEmpty());
    }

    void projectListsByRole()
    {
        // Four projects: two in progress, one run as a department, one completed.
        f.addProject(QStringLiteral("Zeta"));
        f.addProject(QStringLiteral("Alpha"));
        f.addProject(QStringLiteral("Front desk"), QStringLiteral("Department"));
        f.addProject(QStringLiteral("Old"), QStringLiteral("Project"), {}, QStringLiteral("Completed"));
        // ann's only active membership is Zeta. Her Old membership is completed.
        f.addMember(ann, QStringLiteral("Zeta"));
        f.addMember(ann, QStringLiteral("Old"), QStringLiteral("Completed"));
        f.addTask(QStringLiteral("Zeta"), QStringLiteral("Done"), QStringLiteral("Ann Lee"),
                  QStringLiteral("Completed"));
        // An administrator with the default password "secret".
        Fixture::User boss;
        boss.login = QStringLiteral("boss");
        boss.permission = QStringLiteral("Administrator");
        f.addUser(boss);

        tapon::FrmLogin* w = start();
        login();
        auto* projects = control<QComboBox>(w, "CmbProject");
        QStringList listed;
        for (int i = 0; i < projects->count(); ++i)
            listed << projects->itemText(i);
        // A user sees only projects with an active membership, so ann gets Zeta alone.
        QCOMPARE(listed, QStringList{QStringLiteral("Zeta")});

        // A project without a task to clock on.
        pickProject(w, 0);
        // Zeta lists no task to clock on, so picking it gives this text and an empty task list.
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("This project has no task associated with it. You may "
                                                            "create a new task from the main application.")});
        QCOMPARE(control<QComboBox>(w, "CmbTask")->count(), 0);

        // The old window goes before the new start. openGate clears the closed gate, since this
        // second login would otherwise meet kGateClosed.
        window.reset();
        openGate();
        w = start();
        typeAndLogin(QStringLiteral("boss"), QStringLiteral("secret"));
        listed.clear();
        for (int i = 0; i < control<QComboBox>(w, "CmbProject")->count(); ++i)
            listed << control<QComboBox>(w, "CmbProject")->itemText(i);
        // The administrator gets every project not completed, department included, in name order.
        QCOMPARE(listed, QStringList({QStringLiteral("Alpha"), QStringLiteral("Front desk"), QStringLiteral("Zeta")}));
    }

    // Clock In while a record runs, wherever it was started: refused, and the button then stops that record.
    void clockInRefusedWhileARecordRuns()
    {
        tapon::FrmLogin* w = loginOnApollo();
        pickProject(w, 0);
        control<QComboBox>(w, "CmbTask")->setCurrentIndex(0);
        // A record started outside the window at 9:05, after the choices were made.
        f.addRecord(ann, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday, QTime(9, 5, 0), QTime(9, 5, 0),
                    QStringLiteral("Check In"));

        // At 9:10 the click is refused with an exclamation and adds no record. The button turns
        // into Clock Out, while the icon stays 2.
        setClock(QDateTime(kToday, QTime(9, 10, 0)));
        control<QPushButton>(w, "CmdChecked")->click();
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Please check out the previous task first.")});
        QCOMPARE(boxes->records().first().icon, MsgIcon::Exclamation);
        QCOMPARE(state(w), QStringLiteral("panel=FramProject log=&Logout clock=C&lock Out show=Clock Out signout=on "
                                          "icon=2 check=Tapon iconcheck=Clockout"));
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from Tasks")).toInt(), 1);

        // The same button now stops the 9:05 record at 9:40, 35 minutes.
        setClock(QDateTime(kToday, QTime(9, 40, 0)));
        control<QPushButton>(w, "CmdChecked")->click();
        QCOMPARE(f.rows(QStringLiteral("select EndTime, Hours, Minutes, Status from Tasks")),
                 (QList<QVariantList>{{QStringLiteral("09:40:00"), 0, 35, QStringLiteral("Check Out")}}));
    }

    // The task clock's failures, told by the window in an exclamation box; nothing is written and the window
    // stays on the project choice.
    void taskClockFailuresAreTold_data()
    {
        // Each row runs one SQL statement that breaks the task clock after the login, names the
        // act that meets it, the text expected, and whether the clock button stays shown.
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("act");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clockShown");
        // A trigger that aborts every insert into Tasks, so the clock-in's write fails.
        QTest::newRow("clock in refused")
            << "create trigger refuse before insert on Tasks begin select raise(abort, 'locked'); end"
            << "clock in"
            << "You cannot clock in at this time (the database may be locked by another user or overloaded). "
               "Please try later"
            << true;
        // The task table renamed away: picking the project finds no tasks.
        QTest::newRow("tasks unreadable")
            << "alter table UserTasks rename to UserTasksGone"
            << "pick project"
            << "This project has no task associated with it. Please create a new task." << true;
        // The record table renamed away: the refresh cannot read the running record and hides the
        // clock button.
        QTest::newRow("running record unreadable")
            << "alter table Tasks rename to TasksGone"
            << "refresh"
            << "Your last clock out time seems to be incorrect. Please clock in again" << false;
    }

    void taskClockFailuresAreTold()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, act);
        QFETCH(QString, text);
        QFETCH(bool, clockShown);
        tapon::FrmLogin* w = loginOnApollo();
        // The choices come before the breakage, which would otherwise stop the task list from
        // filling.
        if (act == QLatin1String("clock in")) {
            pickProject(w, 0);
            control<QComboBox>(w, "CmbTask")->setCurrentIndex(0);
        }
        boxes->clear();
        // Broken after the login, so the login itself ran on intact tables.
        QVERIFY(f.exec(breakage));
        setClock(QDateTime(kToday, QTime(9, 10, 0)));
        if (act == QLatin1String("clock in"))
            control<QPushButton>(w, "CmdChecked")->click();
        else if (act == QLatin1String("pick project"))
            pickProject(w, 0);
        else
            w->Timer1_Timer();
        QCOMPARE(boxes->texts(), QStringList{text});
        QCOMPARE(boxes->records().first().icon, MsgIcon::Exclamation);
        QCOMPARE(control<QPushButton>(w, "CmdChecked")->isHidden(), !clockShown);
        QCOMPARE(state(w).section(QLatin1Char(' '), 0, 1), QStringLiteral("panel=FramProject log=&Logout"));
        // The failed clock-in keeps the task listed and adds no record. The other acts leave the
        // task list empty.
        if (act == QLatin1String("clock in")) {
            QCOMPARE(control<QComboBox>(w, "CmbTask")->count(), 1);
            QCOMPARE(f.scalar(QStringLiteral("select count(*) from Tasks")).toInt(), 0);
        } else {
            QCOMPARE(control<QComboBox>(w, "CmbTask")->count(), 0);
        }
    }

    // A task left running on an earlier day is closed at the time given for that day, never at a time of another
    // day or of another user.
    void earlierDayTaskClosedAtTheTimeGiven()
    {
        // Apollo only. The record refers to the task "Design" by name, and no task row is added.
        f.addProject(QStringLiteral("Apollo"));
        const QDate yesterday = kToday.addDays(-1);
        f.addDay(ann, yesterday, QTime(9, 0, 0), kOpenDay, QTime(9, 0, 0));
        // A record left running since 16:00 on the earlier day.
        f.addRecord(ann, QStringLiteral("Apollo"), QStringLiteral("Design"), yesterday, QTime(16, 0, 0),
                    QTime(16, 0, 0), QStringLiteral("Check In"));
        // Bob closed a day of his own at 8:00 PM through this program earlier: it does not count for Ann.
        const int bob = f.addUser(QStringLiteral("bob"));
        f.addDay(bob, yesterday, QTime(9, 0, 0), yesterday, QTime(20, 0, 0));

        tapon::FrmLogin* w = start();
        // 18:30 closes the day at 9:30 and ends the record at 18:30: 2:30 from 16:00.
        answerMissedSignOut(QStringLiteral("6"), QStringLiteral("30"), QStringLiteral("PM"));
        login();
        QCOMPARE(days(ann), QStringList({QStringLiteral("2026-12-09 09:00:00 2026-12-09 18:30:00 9:30"),
                                         QStringLiteral("2026-12-10 09:00:00 9999-12-12 09:00:00 0:0")}));
        QCOMPARE(f.rows(QStringLiteral("select EndTime, Hours, Minutes, Status from Tasks")),
                 (QList<QVariantList>{{QStringLiteral("18:30:00"), 2, 30, QStringLiteral("Check Out")}}));
        QVERIFY(state(w).startsWith(QStringLiteral("panel=FramProject log=&Logout")));

        // A record of an earlier day with no sign-out that day after its start ends at 11:59 PM of its day.
        f.addRecord(ann, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday.addDays(-3), QTime(22, 0, 0),
                    QTime(22, 0, 0), QStringLiteral("Check In"));
        w->Timer1_Timer();
        QCOMPARE(f.rows(QStringLiteral("select EndTime, Hours, Minutes from Tasks where StartDate = ?"),
                        {kToday.addDays(-3)}),
                 (QList<QVariantList>{{QStringLiteral("23:59:00"), 1, 59}}));
    }

    // ---- the main client beside it

    void mainClientAndTaponFollowEachOther()
    {
        // The module signs ann in at nine before the main client starts.
        tapon::FrmLogin* w = start();
        login();

        // The main client's open-day check sees the day opened through the module.
        {
            // The main client lives in this block only and is gone before the module's next
            // refresh.
            ShellUnderTest shell;
            // Reopened so the main client's login is not refused with kGateClosed.
            openGate();
            logInWith(shell.forms->login(), QStringLiteral("ann"), QStringLiteral("Secret1"));
            QVERIFY(shell.forms->loadedMain());
            // The main client saw the open day, so it offers no sign-in of its own.
            QVERIFY(!shell.forms->main()->taponEnabled());
            QCOMPARE(days(ann).size(), 1); // no second sign-in

            // A sign-out in the main client shows in the module at its next refresh.
            setClock(QDateTime(kToday, QTime(12, 0, 0)));
            Class1& data = shell.forms->login()->data();
            data.Signout(ann);
        }
        QCOMPARE(days(ann), QStringList{QStringLiteral("2026-12-10 09:00:00 2026-12-10 12:00:00 3:0")});
        // The module still shows the user logged on until it refreshes, and then shows kSignedOut.
        QVERIFY(state(w).contains(QStringLiteral("log=&Logout")));
        w->Timer1_Timer();
        QCOMPARE(state(w), kSignedOut);
    }

    // ---- program

    void secondStartBringsTheFirstToTheFront()
    {
        // The first instance claims the name "Tapon". The second start of the real program must
        // ask it to come forward and then exit with code 0.
        SingleInstance instance(QStringLiteral("Tapon"));
        std::unique_ptr<tapon::FrmLogin> first = tapon::startTapon(instance, Tray::Present);
        QVERIFY(first);
        // Hidden first, so that becoming visible proves the activation.
        first->hide();
        QVERIFY(secondStartActivates(instance, QStringLiteral(TAPON_PROGRAM)));
        QVERIFY(first->isVisible());
        QVERIFY(!first->isMinimized());
    }

    void exitWhileSignedOutAsksNothing()
    {
        // Signed out, nothing is asked, and the program ends at once with its tray icon hidden.
        tapon::FrmLogin* w = start(Tray::Present);
        menuItem(w, "MnuExit")->trigger();
        QVERIFY(boxes->records().isEmpty());
        QCOMPARE(ending->calls, 1);
        QVERIFY(!w->trayIcon()->isVisible());
    }

    void exitWhileLoggedOn()
    {
        // Logged on. A Cancel to the question keeps everything as it was.
        tapon::FrmLogin* w = start(Tray::Present);
        login();
        const QString loggedOn = state(w);
        boxes->script(MsgAnswer::Cancel);
        menuItem(w, "MnuExit")->trigger();
        QCOMPARE(boxes->texts(), QStringList{kExitQuestion});
        QCOMPARE(boxes->records().first().buttons, MsgButtons::OkCancel);
        QCOMPARE(boxes->records().first().icon, MsgIcon::Information);
        QCOMPARE(ending->calls, 0);
        QCOMPARE(state(w), loggedOn);

        // OK: signed out, and a running main client is asked to close.
        QProcess mainClient;
        mainClient.start(QStringLiteral(TREVO_CORE_CHILD), {QStringLiteral("claim"), QStringLiteral("Attendance")});
        QVERIFY(mainClient.waitForReadyRead(10000));
        QCOMPARE(mainClient.readLine().trimmed(), QByteArray("claimed"));
        // OK at 16:00 signs ann out, seven hours from nine, stops the refresh and ends the
        // program.
        setClock(QDateTime(kToday, QTime(16, 0, 0)));
        boxes->clear();
        menuItem(w, "MnuExit")->trigger();
        QCOMPARE(boxes->texts(), QStringList{kExitQuestion});
        QCOMPARE(ending->calls, 1);
        QVERIFY(!w->trayIcon()->isVisible());
        QVERIFY(!timer(w, "Timer1")->isActive());
        QCOMPARE(days(ann), QStringList{QStringLiteral("2026-12-10 09:00:00 2026-12-10 16:00:00 7:0")});
        QVERIFY(mainClient.waitForFinished(10000));
        QCOMPARE(mainClient.readAllStandardOutput().trimmed(), QByteArray("asked to close"));
    }

    void exitStaysWhenTheSignOutFails()
    {
        // An unreadable clock makes the sign-out fail after OK is answered. The program keeps
        // running with its tray and the day stays open.
        tapon::FrmLogin* w = start(Tray::Present);
        login();
        setClock(std::nullopt);
        menuItem(w, "MnuExit")->trigger();
        QCOMPARE(boxes->texts(), QStringList({kExitQuestion, kCannotSignOut + QLatin1Char('\n') + f.clockUnread()}));
        QCOMPARE(ending->calls, 0);
        QVERIFY(w->trayIcon()->isVisible());
        QCOMPARE(days(ann).size(), 1);
        QVERIFY(days(ann).first().contains(QStringLiteral("9999-12-12")));
    }

    void runVarnelTrevo()
    {
        // Without a LaunchRecorder, the launch fails because the program folder holds no
        // "Attendance" program, and the box names that folder.
        tapon::FrmLogin* w = start();
        menuItem(w, "mnuRunTrevo")->trigger();
        QCOMPARE(boxes->texts(),
                 QStringList{QStringLiteral("Varnel Trevo cannot be started: the program \"Attendance\" is not in the "
                                            "folder of the Sign-In Module (%1).")
                                 .arg(f.programFolder())});
        boxes->clear();
        // While this recorder exists, the launch is recorded rather than run: the program
        // "Attendance", in a minimised window.
        LaunchRecorder launches;
        menuItem(w, "mnuRunTrevo")->trigger();
        QCOMPARE(launches.started, QStringList{QStringLiteral("Attendance")});
        QCOMPARE(launches.windows, QList<LaunchWindow>{LaunchWindow::Minimised});
        QVERIFY(boxes->records().isEmpty());
    }

    void helpTopics()
    {
        // Shown so the key events reach the window. Each F1 and menu press adds one help call, in
        // this order.
        tapon::FrmLogin* w = start();
        w->show();
        QTest::keyRelease(control<QLineEdit>(w, "TxtLogin"), Qt::Key_F1);
        menuItem(w, "mnuHelp")->trigger();
        login();
        // After the login, F1 and the menu give the interface topic. The CmdHelp click then asks
        // for the login topic again.
        QTest::keyRelease(control<QWidget>(w, "CmbProject"), Qt::Key_F1);
        menuItem(w, "mnuHelp")->trigger();
        control<QPushButton>(w, "CmdHelp")->click();
        // The help file sits in the Help folder of the program folder.
        const QString file = QDir(f.programFolder()).filePath(QStringLiteral("Help/Trevo.chm"));
        QCOMPARE(help->calls, (QList<QPair<QString, QString>>{{file, kLoginTopic},
                                                              {file, kLoginTopic},
                                                              {file, kInterfaceTopic},
                                                              {file, kInterfaceTopic},
                                                              {file, kLoginTopic}}));
    }

    // With a notification area, Close and minimising hide the window; without one the window keeps a task-bar
    // entry and carries the tray menu as its "File" menu, from which every command works.
    void windowWithAndWithoutTray()
    {
        {
            // With a tray the window is a Tool window without a menu bar. Cancel hides it and the
            // tray's Open brings it back.
            tapon::FrmLogin* w = start(Tray::Present);
            w->show();
            QVERIFY(!w->findChild<QMenuBar*>());
            QVERIFY(w->windowFlags().testFlag(Qt::Tool));
            control<QPushButton>(w, "CmdCancel")->click();
            QVERIFY(!w->isVisible());
            menuItem(w, "MnuOpen")->trigger();
            QVERIFY(w->isVisible());
        }
        tapon::FrmLogin* w = start(Tray::Absent);
        w->show();
        // Without a tray, a menu bar carries one "File" menu, which is the tray menu itself.
        auto* bar = w->findChild<QMenuBar*>();
        QVERIFY(bar && !bar->isHidden());
        QCOMPARE(bar->actions().size(), 1);
        QCOMPARE(bar->actions().first()->text(), QStringLiteral("File"));
        QCOMPARE(bar->actions().first()->menu(), control<QMenu>(w, "mnuShowMenu"));
        QStringList items;
        for (QAction* action : control<QMenu>(w, "mnuShowMenu")->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // The menu's items in order, separators shown as "-".
        QCOMPARE(items, QStringList({"Sign In...", "Sign Out", "-", "&Help", "Run Varnel Trevo", "Open Sign-In Module",
                                     "-", "Exit"}));
        QVERIFY(!w->windowFlags().testFlag(Qt::Tool));
        control<QPushButton>(w, "CmdCancel")->click();
        // Cancel does not hide this window: it stays shown or is minimised, keeping its task-bar
        // entry.
        QVERIFY(w->isVisible() || w->isMinimized());
        // A command from the File menu still works here: signing out after a login reaches the
        // signed-out state.
        login();
        menuItem(w, "MnuSignOut")->trigger();
        QCOMPARE(state(w), kSignedOut);
    }
};

// QTEST_MAIN builds the application the widgets need and runs every private slot of TaponTest,
// with init and cleanup around each.
QTEST_MAIN(TaponTest)
#include "tapon_test.moc"
