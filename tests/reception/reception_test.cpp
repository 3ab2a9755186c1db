// The reception desk through its windows: the login, the list of employees with their status and hours, signing
// an employee in and out on his behalf, the receptionist's own day, and the refresh. The server's clock is fixed.
#include "tests/support/Controls.h"
#include "tests/support/Fixture.h"
#include "tests/support/SecondStart.h"
#include "tests/support/WindowTitles.h"

#include "reception/FrmLogin.h"
#include "reception/FrmMain.h"
#include "reception/ReceptionStart.h"
#include "reception/frmMessage.h"

#include "core/widgets/CommonRoutines.h"
#include "core/Database.h"
#include "core/widgets/DateText.h"
#include "core/widgets/EndProgram.h"
#include "core/widgets/IndexedToolBar.h"
#include "core/widgets/ListView.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/Splitter.h"
#include "core/widgets/Twips.h"
#include "core/widgets/ccrpDtp.h"
#include "core/platform/PasswordHash.h"
#include "core/platform/SingleInstance.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

using namespace trevo;
using reception::FrmMain;

namespace {
// The date every test works on. init sets the fixture's clock to nine o'clock on it, so a login
// with no other clock change opens the receptionist's day at 09:00:00, which is why
// open("09:00:00") recurs below.
const QDate kToday(2026, 12, 10);
const QDateTime kNine(kToday, QTime(9, 0, 0));

// The title the desk's own boxes carry. loginRefusals_data shows that an unknown login name is
// told under a plain "Varnel Trevo" title instead.
const QString kDeskTitle = QStringLiteral("Varnel Trevo-Reception Desk");
// Each message below is compared whole, trailing spaces included, so changing a word or dropping
// the final blank in the program fails the comparisons.
const QString kUnknownName = QStringLiteral("Your login name is incorrect. Please retype your login name. ");
const QString kDeactivated = QStringLiteral("Your account is deactivated. Please contact your administrator");
// Shown when the employee's SignStatus column is false. loginAccepted shows a good login setting
// it to false, so a test that logs in a second time first sets it back to 1.
const QString kGateClosed = QStringLiteral("Varnel Trevo server seems to be busy or offline.\nPlease wait for up to 15 "
                                           "seconds to login again if you have just logged off or if the server has "
                                           "just been started.");
const QString kNotPermitted = QStringLiteral("You have no permissions to enter in Receptionist Desk.");
const QString kWrongPassword = QStringLiteral("The password is incorrect. Please retype your password. Letters in "
                                              "password must be typed using the correct case. Make sure that Caps "
                                              "Lock is not accidentally on. ");
// The sign-in and sign-out refusals are followed by "\n" and the cause, either the database's own
// report or the fixture's clock-unread text.
const QString kCannotSignIn = QStringLiteral("You cannot login to Trevo at this time. Please try later ");
const QString kCannotSignOut = QStringLiteral("You cannot sign out of Trevo at this time. Please try later ");
const QString kWrongId = QStringLiteral("Enter the correct user id or select form dropdown list.");
// Shown after Cancel in the missed-sign-out dialog. Scripting the box's answer as Cancel is what
// lets the tests check that ending->calls changes only for her own day.
const QString kMissedCancel = QStringLiteral("You cannot sign in to Varnel Trevo unless you choose your last sign out "
                                             "time. Click OK to return to your previous screen or Cancel to exit from "
                                             "Varnel Trevo. ");
} // namespace

// Drives the reception login window and, through it, the desk window against the fixture's
// database and clock. Message boxes, program endings and help calls go to recorders rather than
// the screen, so each test reads them back as text.
class ReceptionTest : public QObject
{
    Q_OBJECT

private:
    // One fixture shared by every test. init resets its database, so ids restart and each test
    // begins with only the users it adds.
    Fixture& f = Fixture::instance();
    // These three are created in init and released in cleanup only after the login window is
    // destroyed and deferred deletions are flushed.
    std::unique_ptr<MessageRecorder> boxes;
    std::unique_ptr<EndProgramRecorder> ending;
    std::unique_ptr<HelpRecorder> help;
    // Owns the login window. desk() reaches the main window through it, so every helper that uses
    // desk() needs start() or loginRita() to have run first.
    std::unique_ptr<reception::FrmLogin> login;
    // Added first in init, so the id is 1. receptionistCheckedAtEveryAct checks this, because its
    // SQL names Emp_Id = 1.
    int rita = 0; // the receptionist
    int bob = 0;

    // Every user gets the password Desk1, so loginRita works for any test. Fixture ids follow the
    // order of the calls, which wrongId and receptionistCheckedAtEveryAct count on.
    int addUser(const QString& name, const QString& first, const QString& last,
                const QString& permission = QStringLiteral("User"))
    {
        Fixture::User user;
        user.login = name;
        user.password = QStringLiteral("Desk1");
        user.first = first;
        user.last = last;
        user.permission = permission;
        return f.addUser(user);
    }

    // Replacing the pointer destroys any earlier login window, so a test calling start() twice
    // works on a fresh window that still reads the shared fixture clock.
    reception::FrmLogin* start()
    {
        login = std::make_unique<reception::FrmLogin>(&f.clock);
        login->show();
        return login.get();
    }
    FrmMain* desk() { return &login->desk(); }
    // Finds a named child of the desk window; control<T> decides what happens when the name is
    // absent.
    template <class T> T* in(const char* name) { return control<T>(desk(), name); }
    // findChild returns null for an unknown name, and callers use the result without checking it.
    QAction* item(const char* name) { return desk()->findChild<QAction*>(QLatin1String(name)); }
    // Whether this timer is active is how the tests tell a running session from an ended one.
    QTimer* refreshTimer() { return in<QTimer>("Timer1"); }
    ListView* list() { return in<ListView>("ListView1"); }

    void typeAndLogin(const QString& name, const QString& password) { logInWith(login.get(), name, password); }
    // Starts a window only when none exists. After a session ends back at the login window, the
    // same window is reused and the login runs again in it.
    void loginRita()
    {
        if (!login)
            start();
        typeAndLogin(QStringLiteral("rita"), QStringLiteral("Desk1"));
    }

    // The desk in one line: which window shows, the id acted on, the command button and the pop-up item ("off"
    // when disabled), her own File menu item, and the refresh.
    QString state()
    {
        // An empty suffix when enabled, " (off)" when not. For example, a disabled Login User
        // button reads "cmd=Login User (off)".
        const auto onOff = [](bool on) { return on ? QString() : QStringLiteral(" (off)"); };
        auto* command = in<QPushButton>("Cmdlogin");
        // For example, a fresh login reads "desk id=1 cmd=Logout User menu=Logout User own=Sign
        // Out timer=on"; after her own sign-out it starts with "login" and ends with "own=Sign In
        // timer=off".
        return QStringLiteral("%1 id=%2 cmd=%3%4 menu=%5%6 own=%7 timer=%8")
            .arg(desk()->isVisible() ? QStringLiteral("desk") : QStringLiteral("login"),
                 in<QComboBox>("CombUserId")->currentText(), command->text(), onOff(command->isEnabled()),
                 item("mnuLogin")->text(), onOff(item("mnuLogin")->isEnabled()), item("mnuSign")->text(),
                 refreshTimer()->isActive() ? QStringLiteral("on") : QStringLiteral("off"));
    }

    // The employee's row as the list shows it, from the name to the status; "(not listed)" when absent.
    QString listRow(int empId)
    {
        // List items are counted from 1. The item's text is the employee id, and sub-items 1 to 8
        // are the name, permission, sign-in date and time, sign-out date and time, hours and
        // status.
        for (int i = 1; i <= list()->ListItems().Count(); ++i) {
            ListItem* row = list()->ListItems().Item(i);
            if (row->Text() != QString::number(empId))
                continue;
            QStringList cells;
            for (int c = 1; c <= 8; ++c)
                cells << row->SubItems(c);
            return cells.join(QLatin1Char('|'));
        }
        return QStringLiteral("(not listed)");
    }

    // The receptionist picks the employee's row in the list.
    void pickRow(int empId)
    {
        // Selects each row whose id matches, then emits Click by hand, so the desk takes the
        // selection as a user's click and sets the id box and the captions.
        for (int i = 1; i <= list()->ListItems().Count(); ++i) {
            if (list()->ListItems().Item(i)->Text() == QString::number(empId))
                list()->ListItems().Item(i)->setSelected(true);
        }
        emit list()->Click();
    }

    // The receptionist types an id into the combo and leaves it.
    void typeId(const QString& id)
    {
        // The desk reads a typed id only when the box loses focus, so setting the text is followed
        // by a FocusOut event. wrongId sets the text without this event.
        auto* combo = in<QComboBox>("CombUserId");
        combo->setEditText(id);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(combo, &out);
    }

    // The employee's days, each "Tapondate Tapontime SignOutdate SignOuttime hours:minutes".
    QStringList days(int id) { return f.dayTexts(id); }
    // An open day of today as days() shows it.
    static QString open(const QString& time) { return QStringLiteral("2026-12-10 %1 9999-12-12 %1 0:0").arg(time); }

    // Answers the missed-sign-out dialog once it shows; what it showed goes to `shown`.
    void answerMissedSignOut(std::function<void(reception::frmMessage*)> answer, QStringList* shown = nullptr)
    {
        // The single shot runs once events are processed, which happens inside the modal loop the
        // clicked command enters, so the dialog is already up when the lambda asks for it.
        // Captures are by copy, with this for the fixture.
        QTimer::singleShot(0, this, [=, this] {
            reception::frmMessage* dialog = desk()->missedSignOut();
            // A dialog that is not visible fails the test inside the lambda; QVERIFY only returns
            // from the lambda, not from the test.
            QVERIFY(dialog->isVisible());
            if (shown)
                *shown << dialog->windowTitle() << control<QLabel>(dialog, "lbldate")->text()
                       << control<QLabel>(dialog, "lbltime")->text();
            answer(dialog);
        });
    }

    // Calls the timer's slot directly, so the tests never wait on its interval.
    void tick() { desk()->Timer1_Timer(); }

private slots:
    // Resets the database before adding users, so rita gets id 1 and bob id 2 in every test.
    void init()
    {
        f.reset();
        // Receptionist permission is what lets her into the desk; loginRefusals shows that "User"
        // is refused.
        rita = addUser(QStringLiteral("rita"), QStringLiteral("Rita"), QStringLiteral("Reyes"),
                       QStringLiteral("Receptionist"));
        bob = addUser(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Brown"));
        boxes = std::make_unique<MessageRecorder>();
        ending = std::make_unique<EndProgramRecorder>();
        help = std::make_unique<HelpRecorder>();
        // The clock is set after the users, so each test begins at 9:00 on kToday unless it moves
        // the clock.
        f.clock.now = kNine;
    }

    // The window goes first, then queued deletions are delivered, and only then the recorders.
    // loginWithHerDayOpen and leavingAndSecondStart call cleanup and init in the middle of a test
    // to start over.
    void cleanup()
    {
        login.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        help.reset();
        ending.reset();
        boxes.reset();
    }

    // ---- login

    void loginRefusals_data()
    {
        // The typed name and password, then rita's Status, SignStatus (the gate) and Permission,
        // then the expected text, the box title, and the object name that should hold focus (""
        // means focus is not checked).
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("gate");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");

        const QString active = QStringLiteral("Active");
        const QString desk = QStringLiteral("Receptionist");
        // A name no user has is told under the plain title and puts focus back on the name field.
        QTest::newRow("unknown name") << "ritaa"
                                      << "Desk1" << active << true << desk << kUnknownName << "Varnel Trevo"
                                      << "txtLogin";
        QTest::newRow("inactive") << "rita"
                                  << "Desk1"
                                  << "Inactive" << true << desk << kDeactivated << kDeskTitle << "";
        // Status "active" is refused as deactivated, so the status is compared case by case, not
        // case-blind.
        QTest::newRow("active in other case") << "rita"
                                              << "Desk1"
                                              << "active" << true << desk << kDeactivated << kDeskTitle << "";
        QTest::newRow("gate closed") << "rita"
                                     << "Desk1" << active << false << desk << kGateClosed << kDeskTitle << "";
        // A user-level account with a wrong password is told about the permission, not the
        // password: the permission refusal comes first.
        QTest::newRow("neither receptionist nor administrator, wrong password")
            << "rita"
            << "nonsense" << active << true << "User" << kNotPermitted << kDeskTitle << "";
        // The password "desk1" against Desk1 is refused and focus goes to the password field, so
        // the password comparison is case-sensitive.
        QTest::newRow("password in other case")
            << "rita"
            << "desk1" << active << true << desk << kWrongPassword << kDeskTitle << "txtpassword";
    }

    // A refused login writes nothing, opens no desk, and leaves the signed-in count the desk showed.
    void loginRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, status);
        QFETCH(bool, gate);
        QFETCH(QString, permission);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        start();
        // Seeds the shown count with 7, so the final checks can prove a refused login did not
        // refill the list or recount open days.
        desk()->takeSignedInCount(7);
        // An open day of bob's makes the real count differ from 7 if anything did count.
        f.addDay(bob, kToday, QTime(8, 0), kOpenDay, QTime(8, 0));
        QVERIFY(
            f.exec(QStringLiteral("update Employees set Status = ?, SignStatus = ?, Permission = ? where Emp_Id = ?"),
                   {status, gate, permission, rita}));
        // Focus starts on the help button, so a match on the expected field proves the refusal
        // moved it there.
        control<QPushButton>(login.get(), "CmdHelp")->setFocus();
        typeAndLogin(name, password);

        QCOMPARE(boxes->texts(), QStringList{text});
        QCOMPARE(boxes->records().first().icon, MsgIcon::Critical);
        QCOMPARE(boxes->records().first().title, title);
        if (!focus.isEmpty())
            QCOMPARE(login->focusWidget()->objectName(), focus);
        QCOMPARE(days(rita), QStringList());
        // The gate is left as the row set it; only a successful login closes it.
        QCOMPARE(f.scalar(QStringLiteral("select SignStatus from Employees where Emp_Id = ?"), {rita}).toBool(), gate);
        QVERIFY(login->isVisible());
        QVERIFY(!desk()->isVisible());
        QVERIFY(!refreshTimer()->isActive());
        QCOMPARE(desk()->lastSignedInCount(), 7);
        QCOMPARE(control<QLabel>(desk(), "StatusBar1Panel3")->text(), QStringLiteral("Signed in Users: 7"));
    }

    // Broken files: a missing or damaged "Settings.mdb" is told at the start, naming the file; a missing one (the
    // desk then opens no connection) and a shared database that is no database are told at the login, with the
    // cause. Nothing is written into the broken file.
    void brokenFiles_data()
    {
        // The file to break: "settings" or anything else, which means the shared database.
        QTest::addColumn<QString>("file"); // "settings" or "database"
        QTest::addColumn<Fixture::Breakage>("how");
        QTest::addColumn<bool>("loggedIn");
        // Without Settings.mdb the desk opens no connection, so her login also fails, with the
        // cause after kCannotSignIn.
        QTest::newRow("Settings.mdb missing") << "settings" << Fixture::Breakage::Missing << false;
        // A spoiled Settings.mdb is told at the start, yet the login still succeeds.
        QTest::newRow("Settings.mdb of random bytes") << "settings" << Fixture::Breakage::Spoiled << true;
        QTest::newRow("the database is no database") << "database" << Fixture::Breakage::Spoiled << false;
        QTest::newRow("the database is an empty file") << "database" << Fixture::Breakage::Emptied << false;
    }
    void brokenFiles()
    {
        QFETCH(QString, file);
        QFETCH(Fixture::Breakage, how);
        QFETCH(bool, loggedIn);
        const bool settings = file == QLatin1String("settings");
        // Gives the file's path, the bytes it holds after breaking, the start-up text and the
        // cause the login shows.
        const Fixture::BrokenFile broken = f.breakFile(settings, how);
        start();
        QCOMPARE(boxes->texts(), settings ? QStringList{broken.settingsText} : QStringList());
        if (settings)
            QCOMPARE(boxes->records().first().title, kDeskTitle);
        boxes->clear();
        loginRita();
        QCOMPARE(desk()->isVisible(), loggedIn);
        if (!loggedIn) {
            QCOMPARE(boxes->texts(), QStringList{kCannotSignIn + QLatin1Char('\n') + broken.cause});
            QCOMPARE(boxes->records().first().icon, MsgIcon::Critical);
            QCOMPARE(boxes->records().first().title, kDeskTitle);
        }
        // The broken file's bytes are the same after the start and the login attempt, so nothing
        // was written into it.
        QCOMPARE(Fixture::fileBytes(broken.path), broken.bytes);
    }

    void loginAccepted_data()
    {
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("typed");
        QTest::newRow("receptionist") << "Receptionist"
                                      << "rita";
        // Typed as "RITA", the login name matches regardless of case, and LastUser in Settings.mdb
        // keeps it as typed.
        QTest::newRow("administrator, name in other case") << "Administrator"
                                                           << "RITA";
    }

    // A good login signs her in, lists the picker's day (the server's), shows the desk and closes her gate.
    void loginAccepted()
    {
        QFETCH(QString, permission);
        QFETCH(QString, typed);
        QVERIFY(f.exec(QStringLiteral("update Employees set Permission = ? where Emp_Id = ?"), {permission, rita}));
        f.addDay(bob, kToday, QTime(8, 0), kOpenDay, QTime(8, 0));
        start();
        // Before any login the day picker already shows the server's date, read from the fixture
        // clock.
        QCOMPARE(in<ccrpDtp>("DTPicker1")->Value().date(), kToday);
        typeAndLogin(typed, QStringLiteral("Desk1"));

        QVERIFY(boxes->records().isEmpty());
        // Her login opens one day at the fixture's 9:00, shown by days() as open("09:00:00").
        QCOMPARE(days(rita), QStringList{open(QStringLiteral("09:00:00"))});
        // The id box shows 1, hers, and the command reads Logout User because she is now signed
        // in.
        QCOMPARE(state(), QStringLiteral("desk id=1 cmd=Logout User menu=Logout User own=Sign Out timer=on"));
        QVERIFY(!login->isVisible());
        QCOMPARE(control<QLineEdit>(login.get(), "txtpassword")->text(), QString());
        // Permission is the column value, so the row reads "Receptionist" or "Administrator" as
        // the data row set it.
        QCOMPARE(listRow(rita), QStringLiteral("Rita Reyes|") + permission +
                                    QStringLiteral("|12/10/2026|9:00:00 AM|********|********|0:00:00|Login"));
        QCOMPARE(in<QLabel>("lblName")->text(), QStringLiteral("Rita Reyes"));
        QCOMPARE(f.scalar(QStringLiteral("select SignStatus from Employees where Emp_Id = ?"), {rita}).toBool(), false);
        QCOMPARE(Fixture::scalar(f.settingsDb(), QStringLiteral("select LastUser from server")).toString(), typed);
        // Two open days: bob's, added before the start, and the one her login just opened.
        QCOMPARE(desk()->lastSignedInCount(), 2);
        QCOMPARE(control<QLabel>(desk(), "StatusBar1Panel3")->text(), QStringLiteral("Signed in Users: 2"));
        // Checks the titles of the windows now open; the helper decides which titles count as
        // wrong.
        QCOMPARE(wrongWindowTitles(), QStringList());
    }

    // Her day of today already open (signed in elsewhere) gets no second row; one left open on an earlier date is
    // closed through the dialog, on its own date, before she is signed in; Cancel there ends the program.
    void loginWithHerDayOpen()
    {
        // Her day of today is already open at 8:30, so the login finds it and adds no row at 9:00.
        f.addDay(rita, kToday, QTime(8, 30), kOpenDay, QTime(8, 30));
        loginRita();
        QCOMPARE(days(rita), QStringList{open(QStringLiteral("08:30:00"))});
        QCOMPARE(item("mnuSign")->text(), QStringLiteral("Sign Out"));

        // Starts over within the test: windows and recorders go, and init rebuilds the users and
        // the 9:00 clock.
        cleanup();
        init();
        // An open day three days back, that is 2026-12-07 at 8:15, which the login must close
        // before opening today's.
        f.addDay(rita, kToday.addDays(-3), QTime(8, 15), kOpenDay, QTime(8, 15));
        QStringList shown;
        answerMissedSignOut([](reception::frmMessage* d) { chooseSignOutTime(d, "5", "30", "PM"); }, &shown);
        loginRita();
        QCOMPARE(shown, (QStringList{"Varnel Trevo", "12/07/2026", "8:15:00 AM"}));
        // Closed on its own date at 17:30, 17:30 less 8:15 is 9:15, and today's day opens at 9:00.
        QCOMPARE(days(rita),
                 (QStringList{"2026-12-07 08:15:00 2026-12-07 17:30:00 9:15", open(QStringLiteral("09:00:00"))}));
        QVERIFY(desk()->isVisible());

        cleanup();
        init();
        f.addDay(rita, kToday.addDays(-3), QTime(8, 15), kOpenDay, QTime(8, 15));
        // Answers the box that follows Cancel, confirming it; the program then ends, once.
        boxes->script(MsgAnswer::Cancel);
        answerMissedSignOut([](reception::frmMessage* d) { control<QPushButton>(d, "Cmdcancel")->click(); });
        loginRita();
        QCOMPARE(boxes->texts(), QStringList{kMissedCancel});
        QCOMPARE(ending->calls, 1);
        // After Cancel the earlier day is still open, with its sign-out time equal to its sign-in
        // time, and no day of today was added.
        QCOMPARE(days(rita), QStringList{"2026-12-07 08:15:00 9999-12-12 08:15:00 0:0"});
        QVERIFY(!desk()->isVisible());
    }

    // Without the server's clock her day cannot be judged nor signed in: the login stops and says so.
    void loginWithoutTheServerClock()
    {
        // The clock is removed only after start(), so the window was built with a readable clock
        // and only the login meets the missing one.
        start();
        f.clock.now.reset();
        typeAndLogin(QStringLiteral("rita"), QStringLiteral("Desk1"));
        QCOMPARE(boxes->texts(), QStringList{kCannotSignIn + QLatin1Char('\n') + f.clockUnread()});
        QCOMPARE(days(rita), QStringList());
        QVERIFY(login->isVisible());
        QVERIFY(!desk()->isVisible());
        QVERIFY(!refreshTimer()->isActive());
    }

    // ---- the list

    void statusAndHours_data()
    {
        // Rows of the day: "C in out h:m" closed that day, "N in out h:m" closed the next day, "O in" open,
        // "L" a leave request's row.
        QTest::addColumn<QString>("rows");
        // The eight list cells from the sign-in date on, as listRow shows them after the name and
        // permission.
        QTest::addColumn<QString>("shown");
        QTest::newRow("no row") << ""
                                << "********|********|********|********|0:00:00|Logout";
        QTest::newRow("open") << "O 08:52:10"
                              << "12/10/2026|8:52:10 AM|********|********|0:00:00|Login";
        // The hours add up, 3:40 + 2:35 = 6:15, while the dates and times shown are those of the
        // later row.
        QTest::newRow("closed twice") << "C 08:00 11:40 3:40; C 12:30 15:05 2:35"
                                      << "12/10/2026|12:30:00 PM|12/10/2026|3:05:00 PM|6:15:00|Logout";
        // The minutes carry into hours: 0:30 + 0:30 shows as 1:00:00.
        QTest::newRow("minutes carried") << "C 08:00 08:30 0:30; C 09:00 09:30 0:30"
                                         << "12/10/2026|9:00:00 AM|12/10/2026|9:30:00 AM|1:00:00|Logout";
        // Minutes below ten, stored as 7, show padded as 4:07:00 PM and 8:07:00.
        QTest::newRow("minutes below ten") << "C 08:00 16:07 8:7"
                                           << "12/10/2026|8:00:00 AM|12/10/2026|4:07:00 PM|8:07:00|Logout";
        // An open row after a closed one shows the open row's sign-in, no sign-out, the closed
        // row's 4 hours and Login.
        QTest::newRow("out and in again") << "C 08:00 12:00 4:0; O 13:02"
                                          << "12/10/2026|1:02:00 PM|********|********|4:00:00|Login";
        QTest::newRow("on leave") << "L"
                                  << "********|********|********|********|0:00:00|On Leave";
        // A leave row after a closed row keeps the closed row's 2:45 in the hours but shows no
        // times and the status On Leave.
        QTest::newRow("on leave after a closed row") << "C 08:00 10:45 2:45; L"
                                                     << "********|********|********|********|2:45:00|On Leave";
        // An open row after a leave row shows Login with the open row's time.
        QTest::newRow("on leave and open") << "L; O 10:00"
                                           << "12/10/2026|10:00:00 AM|********|********|0:00:00|Login";
        // A row whose sign-out falls on the next date gives neither times nor hours for the day.
        QTest::newRow("closed on a later date, not taken") << "N 22:00 06:00 8:0"
                                                           << "********|********|********|********|0:00:00|Logout";
    }

    void statusAndHours()
    {
        QFETCH(QString, rows);
        QFETCH(QString, shown);
        // Each row spec is split on ';' and then on spaces: the kind letter, the sign-in, the
        // sign-out and "h:m".
        for (const QString& row : rows.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList p = row.trimmed().split(QLatin1Char(' '));
            // Times given as HH:mm get ":00" added; the open row "08:52:10" keeps its seconds.
            const QTime in = QTime::fromString(p.value(1).size() == 5 ? p.value(1) + ":00" : p.value(1), "HH:mm:ss");
            const QTime out = QTime::fromString(p.value(2) + ":00", "HH:mm:ss");
            const QStringList worked = p.value(3).split(QLatin1Char(':'));
            // "O" adds an open day and "L" a leave row; any other letter inserts a closed row
            // directly with the given hours and minutes, dated the next day for "N".
            if (p[0] == "O")
                f.addDay(bob, kToday, in, kOpenDay, in);
            else if (p[0] == "L")
                f.addDay(bob, kToday, QTime(0, 0), kRequestDay, QTime(0, 0), " ", "Annual");
            else
                QVERIFY(f.exec(QStringLiteral("insert into Empattendance (Emp_Id, Tapondate, Tapontime, SignOutdate, "
                                              "SignOuttime, DailyHours, DailyMinutes) values (?, ?, ?, ?, ?, ?, ?)"),
                               {bob, kToday, in, p[0] == "N" ? kToday.addDays(1) : kToday, out, worked.value(0).toInt(),
                                worked.value(1).toInt()}));
        }
        // Days around it, and an inactive employee with a day of his own, stay out of the list.
        f.addDay(bob, kToday.addDays(-1), QTime(8, 0), kToday.addDays(-1), QTime(9, 0));
        // An inactive user with an open day of today, to show that inactive employees stay out of
        // both the list and the id box.
        Fixture::User gone;
        gone.login = QStringLiteral("gone");
        gone.status = QStringLiteral("Inactive");
        const int inactive = f.addUser(gone);
        f.addDay(inactive, kToday, QTime(8, 0), kOpenDay, QTime(8, 0));

        start();
        // Fills the list for kToday without a login, from the desk's own data.
        desk()->showDay(desk()->data(), kToday);
        QCOMPARE(listRow(bob), QStringLiteral("Bob Brown|User|") + shown);
        QCOMPARE(listRow(inactive), QStringLiteral("(not listed)"));
        auto* ids = in<QComboBox>("CombUserId");
        // Only rita and bob are in the id box; the inactive user is left out.
        QCOMPARE(ids->count(), 2);
        QCOMPARE((QStringList{ids->itemText(0), ids->itemText(1)}),
                 (QStringList{QString::number(rita), QString::number(bob)}));
        QCOMPARE(desk()->idsListed(), 2);
    }

    // ---- on behalf of an employee

    // Login User and Logout User for another employee, whose id is wider than 16 bits: his rows, his running task
    // stopped, the list refilled, both captions switched, and her own File menu item left alone.
    void loginAndLogoutUser()
    {
        // Moves bob's id above 65535, so an id kept in 16 bits would show as a different number in
        // the rows and captions.
        QVERIFY(f.exec(QStringLiteral("update Employees set Emp_Id = 70000 where Emp_Id = ?"), {bob}));
        bob = 70000;
        // A day closed today, 7:00 to 8:00, with DailyHours set to 1 by the next line, so the
        // list's hours start at 1:00:00.
        const int earlier = f.addDay(bob, kToday, QTime(7, 0), kToday, QTime(8, 0)); // signed out once today
        QVERIFY(f.exec(QStringLiteral("update Empattendance set DailyHours = 1 where RecordId = ?"), {earlier}));
        loginRita();
        pickRow(bob);
        QCOMPARE(state(), QStringLiteral("desk id=70000 cmd=Login User menu=Login User own=Sign Out timer=on"));

        // The clock the sign-in records: 8:52:10, seconds included.
        f.clock.now = QDateTime(kToday, QTime(8, 52, 10));
        in<QPushButton>("Cmdlogin")->click();
        QVERIFY(boxes->records().isEmpty());
        // The newest RecordId of his is the row the Login User click just added.
        const int newRow =
            f.scalar(QStringLiteral("select max(RecordId) from Empattendance where Emp_Id = ?"), {bob}).toInt();
        // The new row's unused text columns each hold a single space.
        QCOMPARE(f.rowText(QStringLiteral("Empattendance"),
                           QStringLiteral("Emp_Id, Tapondate, Tapontime, SignOutdate, SignOuttime, ShortLeave, Leave, "
                                          "Comments, ApprovedBy"),
                           newRow),
                 QStringLiteral("70000|2026-12-10|08:52:10|9999-12-12|08:52:10| | | | "));
        QCOMPARE(days(bob).size(), 2);
        // The list shows the open day's time, Login, and the 1:00:00 of the day closed earlier.
        QCOMPARE(listRow(bob), QStringLiteral("Bob Brown|User|12/10/2026|8:52:10 AM|********|********|1:00:00|Login"));
        QCOMPARE(state(), QStringLiteral("desk id=70000 cmd=Logout User menu=Logout User own=Sign Out timer=on"));

        // Sets up a running task for bob to show that his sign-out stops it.
        f.addProject(QStringLiteral("Apollo"));
        const int task = f.addRecord(bob, QStringLiteral("Apollo"), QStringLiteral("Design"), kToday, QTime(16, 40),
                                     QTime(16, 40), QStringLiteral("Check In"));
        f.clock.now = QDateTime(kToday, QTime(17, 7, 33));
        item("mnuLogin")->trigger();
        // From 8:52:10 to 17:07:33 is 8 h 15 min 23 s, recorded as 8:15.
        QCOMPARE(days(bob).last(), QStringLiteral("2026-12-10 08:52:10 2026-12-10 17:07:33 8:15"));
        // The task started at 16:40 and ends at the sign-out moment: 27 minutes, and its status
        // becomes Check Out.
        QCOMPARE(f.rowText(QStringLiteral("Tasks"), QStringLiteral("EndTime, Hours, Minutes, Status"), task),
                 QStringLiteral("17:07:33|0|27|Check Out"));
        // His hours in the list: 1:00 from the earlier row + 8:15 = 9:15:00.
        QCOMPARE(listRow(bob),
                 QStringLiteral("Bob Brown|User|12/10/2026|8:52:10 AM|12/10/2026|5:07:33 PM|9:15:00|Logout"));
        QCOMPARE(state(), QStringLiteral("desk id=70000 cmd=Login User menu=Login User own=Sign Out timer=on"));
        // Her own day stays open; acting on bob does not touch it.
        QCOMPARE(days(rita), QStringList{open(QStringLiteral("09:00:00"))});
    }

    // Logout User ends the session only when the employee signed out is the receptionist herself: the typed id
    // decides, not the list's selected row.
    void logoutUserEndsOnlyHerSession()
    {
        f.addDay(bob, kToday, QTime(8, 0), kOpenDay, QTime(8, 0));
        loginRita();
        // Her own row is picked, but the typed id that follows is bob's, and the click acts on
        // that id.
        pickRow(rita);
        typeId(QString::number(bob));
        QCOMPARE(in<QPushButton>("Cmdlogin")->text(), QStringLiteral("Logout User"));
        f.clock.now = QDateTime(kToday, QTime(12, 0));
        in<QPushButton>("Cmdlogin")->click();
        // Bob's day closes at 12:00: 8:00 to 12:00 is 4:0, and her session goes on.
        QCOMPARE(days(bob), QStringList{"2026-12-10 08:00:00 2026-12-10 12:00:00 4:0"});
        QCOMPARE(days(rita), QStringList{open(QStringLiteral("09:00:00"))});
        QCOMPARE(state(), QString("desk id=%1 cmd=Login User menu=Login User own=Sign Out timer=on").arg(bob));

        pickRow(rita);
        in<QPushButton>("Cmdlogin")->click();
        // Her day closes: 9:00 to 12:00 is 3:0. The session ends, with the login window showing
        // and the timer stopped.
        QCOMPARE(days(rita), QStringList{"2026-12-10 09:00:00 2026-12-10 12:00:00 3:0"});
        QCOMPARE(state(), QString("login id=%1 cmd=Logout User menu=Logout User own=Sign In timer=off").arg(rita));
        QVERIFY(login->isVisible());
    }

    // A right click on an employee's row opens the pop-up for him: its Login User / Logout User is his, never the
    // command of the row picked before.
    void popUpActsOnTheClickedRow()
    {
        loginRita();
        pickRow(rita);
        QCOMPARE(state(), QString("desk id=%1 cmd=Logout User menu=Logout User own=Sign Out timer=on").arg(rita));
        QTreeView* rows = list()->reportView();
        // ListItems counts from 1 and the model's rows from 0, so bobRow, the index into ListItems
        // minus one, is the model row for visualRect.
        int bobRow = 0;
        while (list()->ListItems().Item(bobRow + 1)->Text() != QString::number(bob))
            ++bobRow;
        // The right press opens the pop-up and sets the id, the captions and the menu to the
        // clicked row, away from her row picked before.
        QTest::mousePress(rows->viewport(), Qt::RightButton, {},
                          rows->visualRect(rows->model()->index(bobRow, 0)).center());
        // Delivers the queued events of the press before the state is read.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(state(), QString("desk id=%1 cmd=Login User menu=Login User own=Sign Out timer=on").arg(bob));
        // The menu is hidden by hand so no pop-up stays open when its item is triggered.
        in<QMenu>("mnuLog")->hide();

        item("mnuLogin")->trigger();
        // Bob's day opens at the unchanged 9:00 clock; hers, opened at login, is untouched.
        QCOMPARE(days(bob), QStringList{open(QStringLiteral("09:00:00"))});
        QCOMPARE(days(rita), QStringList{open(QStringLiteral("09:00:00"))});
        QVERIFY(desk()->isVisible());
    }

    void wrongId_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("not listed (inactive)") << "3";
        QTest::newRow("not a number") << "bob";
    }

    void wrongId()
    {
        QFETCH(QString, typed);
        Fixture::User gone;
        gone.login = QStringLiteral("gone");
        gone.status = QStringLiteral("Inactive");
        // The third user, inactive, gets id 3, which is why "3" is typed as an id that is not
        // listed.
        QCOMPARE(f.addUser(gone), 3);
        loginRita();
        pickRow(bob);
        // The text is set without a focus-out, so the button keeps the caption and enabled state
        // from picking bob, and the click has to judge the typed text itself.
        in<QComboBox>("CombUserId")->setEditText(typed);
        in<QPushButton>("Cmdlogin")->click();
        QCOMPARE(boxes->texts(), QStringList{kWrongId});
        QCOMPARE(boxes->records().first().title, kDeskTitle);
        // The only row is her own day from the login; the wrong id wrote nothing.
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from Empattendance")).toInt(), 1);
    }

    void failedSignInChangesNothing_data()
    {
        // true installs a trigger that makes the database refuse the insert; false removes the
        // server's clock.
        QTest::addColumn<bool>("clock");
        QTest::newRow("no server clock") << false;
        QTest::newRow("the database refuses") << true;
    }

    // A sign-in on someone's behalf that could not be written is told, and neither the rows nor the list nor the
    // captions change.
    void failedSignInChangesNothing()
    {
        QFETCH(bool, clock);
        loginRita();
        pickRow(bob);
        // Taken before the failure so the checks can compare the whole desk and bob's row
        // afterwards.
        const QString before = state();
        const QString row = listRow(bob);
        if (clock)
            QVERIFY(f.exec(QStringLiteral("create trigger broken before insert on Empattendance begin "
                                          "select raise(abort, 'broken'); end")));
        else
            f.clock.now.reset();
        in<QPushButton>("Cmdlogin")->click();
        QCOMPARE(boxes->texts(),
                 QStringList{kCannotSignIn + QLatin1Char('\n') +
                             (clock ? QStringLiteral("The database reported: broken") : f.clockUnread())});
        // These refusals use the exclamation icon, where refused logins use the critical icon.
        QCOMPARE(boxes->records().first().icon, MsgIcon::Exclamation);
        QCOMPARE(days(bob), QStringList());
        QCOMPARE(listRow(bob), row);
        QCOMPARE(state(), before);
    }

    // So does a sign-out: for another employee the desk stays as it was; for herself the session goes on.
    void failedSignOutChangesNothing()
    {
        f.addDay(bob, kToday, QTime(8, 0), kOpenDay, QTime(8, 0));
        loginRita();
        pickRow(bob);
        const QString before = state();
        // With the clock gone, bob's sign-out and then her own toolbar sign-out both fail, giving
        // two identical messages.
        f.clock.now.reset();
        in<QPushButton>("Cmdlogin")->click();
        QCOMPARE(state(), before);
        // Toolbar button 2 is her own sign-out (see ownSignInAndOut); here it fails, so her
        // session goes on.
        in<IndexedToolBar>("Toolbar1")->clickButton(2);
        const QString cannotSignOut = kCannotSignOut + QLatin1Char('\n') + f.clockUnread();
        QCOMPARE(boxes->texts(), (QStringList{cannotSignOut, cannotSignOut}));
        QCOMPARE(state(), QString("desk id=%1 cmd=Logout User menu=Logout User own=Sign Out timer=on").arg(rita));
        QCOMPARE(days(bob), QStringList{open(QStringLiteral("08:00:00"))});
        QCOMPARE(days(rita), QStringList{open(QStringLiteral("09:00:00"))});
    }

    // A day left open on an earlier date is closed through the dialog, on its own date, at the time chosen; the
    // refresh does nothing meanwhile, and no transaction waits with the dialog. Cancel, confirmed, writes nothing
    // and changes nothing for another employee.
    void earlierDayThroughTheDialog()
    {
        // An open day of bob's from three days back makes his command read Login User: the open
        // day is not today's.
        f.addDay(bob, kToday.addDays(-3), QTime(8, 0), kOpenDay, QTime(8, 0));
        loginRita();
        pickRow(bob);
        QCOMPARE(in<QPushButton>("Cmdlogin")->text(), QStringLiteral("Login User"));
        const QString before = state();
        const QString row = listRow(bob);

        // Opens every gate, so the 1174 check can show that the tick inside the dialog did not
        // run; timerRefresh shows a tick setting her SignStatus back to false.
        QVERIFY(f.exec(QStringLiteral("update Employees set SignStatus = 1")));
        boxes->script(MsgAnswer::Cancel);
        answerMissedSignOut([this](reception::frmMessage* d) {
            // Run while the dialog waits: the tick must do nothing, and the update must succeed,
            // which it could not if the command held a write open with the dialog.
            tick();
            QVERIFY(f.exec(QStringLiteral("update Employees set Depart = Depart")));
            QCOMPARE(wrongWindowTitles(), QStringList());
            control<QPushButton>(d, "Cmdcancel")->click();
        });
        in<QPushButton>("Cmdlogin")->click();
        QCOMPARE(boxes->texts(), QStringList{kMissedCancel});
        // Cancel for another employee does not end the program; for her own day it does
        // (loginWithHerDayOpen).
        QCOMPARE(ending->calls, 0);
        QCOMPARE(f.scalar(QStringLiteral("select SignStatus from Employees where Emp_Id = ?"), {rita}).toBool(), true);
        QCOMPARE(days(bob), QStringList{"2026-12-07 08:00:00 9999-12-12 08:00:00 0:0"});
        QCOMPARE(listRow(bob), row);
        QCOMPARE(state(), before);

        QStringList shown;
        answerMissedSignOut([](reception::frmMessage* d) { chooseSignOutTime(d, "5", "30", "PM"); }, &shown);
        in<QPushButton>("Cmdlogin")->click();
        // Bob's open day, 2026-12-07 at 8:00, in the dialog's forms.
        QCOMPARE(shown, (QStringList{"Varnel Trevo", "12/07/2026", "8:00:00 AM"}));
        // Closed at 17:30 on its own date: 17:30 less 8:00 is 9:30. His day of today opens at
        // 9:00.
        QCOMPARE(days(bob),
                 (QStringList{"2026-12-07 08:00:00 2026-12-07 17:30:00 9:30", open(QStringLiteral("09:00:00"))}));
        QCOMPARE(state(), QString("desk id=%1 cmd=Logout User menu=Logout User own=Sign Out timer=on").arg(bob));
    }

    void receptionistCheckedAtEveryAct_data()
    {
        // The act to perform, the SQL that takes away her right to the desk, and the text
        // expected.
        QTest::addColumn<QString>("act");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("text");
        const QStringList acts{"sign in someone",
                               "sign out someone",
                               "close someone's earlier day",
                               "own sign in",
                               "own sign out",
                               "own sign out from the toolbar",
                               "refresh",
                               "timer"};
        // Each of the eight acts is paired with both changes, giving sixteen rows.
        for (const QString& act : acts) {
            QTest::addRow("%s, deactivated", qPrintable(act))
                << act << "update Employees set Status = 'Inactive' where Emp_Id = 1" << kDeactivated;
            QTest::addRow("%s, no longer a receptionist", qPrintable(act))
                << act << "update Employees set Permission = 'User' where Emp_Id = 1" << kNotPermitted;
        }
    }

    // Her own account is read at every act of the desk, her own day and the refresh included: one that may no longer
    // use the desk writes nothing, is told why, and the session ends. While the missed-sign-out dialog waits, the
    // change is found by the write itself.
    void receptionistCheckedAtEveryAct()
    {
        QFETCH(QString, act);
        QFETCH(QString, change);
        QFETCH(QString, text);
        QCOMPARE(rita, 1);
        // The third user, whose day left open three days back leads the "close someone's earlier
        // day" act through the dialog.
        const int cy = addUser(QStringLiteral("cy"), QStringLiteral("Cy"), QStringLiteral("Cole"));
        // Bob's open day and running task give "sign out someone" rows in both tables to leave
        // alone.
        f.addDay(bob, kToday, QTime(8, 0), kOpenDay, QTime(8, 0));
        f.addRecord(bob, QStringLiteral("Apollo"), QStringLiteral("Build"), kToday, QTime(8, 0), QTime(8, 0),
                    QStringLiteral("Check In"));
        f.addDay(cy, kToday.addDays(-3), QTime(8, 0), kOpenDay, QTime(8, 0));
        loginRita();
        QVERIFY(desk()->isVisible());
        // For "own sign in" she first signs out and logs in again (the gate reopened between), and
        // then setOwnDayOpen(false) leaves her menu item offering Sign In.
        if (act == QLatin1String("own sign in")) {
            in<IndexedToolBar>("Toolbar1")->clickButton(2);
            QVERIFY(f.exec(QStringLiteral("update Employees set SignStatus = 1")));
            loginRita();
            desk()->setOwnDayOpen(false);
        }
        boxes->clear();
        // Every row of both tables, so the check after the act can prove nothing at all was
        // written.
        const QList<QVariantList> before =
            f.rows(QStringLiteral("select * from Empattendance")) + f.rows(QStringLiteral("select * from Tasks"));

        if (act == QLatin1String("close someone's earlier day")) {
            pickRow(cy);
            // The change is made while the dialog waits, after its opening checks passed, so only
            // the write itself can find it.
            answerMissedSignOut([&](reception::frmMessage* d) {
                QVERIFY(f.exec(change));
                chooseSignOutTime(d, "5", "30", "PM");
            });
            in<QPushButton>("Cmdlogin")->click();
        } else {
            QVERIFY(f.exec(change));
            if (act == QLatin1String("sign in someone")) {
                pickRow(cy);
                in<QPushButton>("Cmdlogin")->click();
            } else if (act == QLatin1String("sign out someone")) {
                pickRow(bob);
                in<QPushButton>("Cmdlogin")->click();
            } else if (act.startsWith(QLatin1String("own sign"))) {
                if (act.endsWith(QLatin1String("toolbar")))
                    in<IndexedToolBar>("Toolbar1")->clickButton(2);
                else
                    item("mnuSign")->trigger();
            } else if (act == QLatin1String("refresh")) {
                item("mnuRefresh")->trigger();
            } else {
                tick();
            }
        }
        // The last box only: the acts may show others before it.
        QCOMPARE(boxes->texts().last(), text);
        QCOMPARE(boxes->records().last().title, kDeskTitle);
        QCOMPARE(f.rows(QStringLiteral("select * from Empattendance")) + f.rows(QStringLiteral("select * from Tasks")),
                 before);
        // The session ended: the desk is hidden, the login window shows, the timer is stopped.
        QVERIFY(!desk()->isVisible());
        QVERIFY(login->isVisible());
        QVERIFY(!refreshTimer()->isActive());
    }

    // ---- her own day

    // Her own Sign In and Sign Out follow her own day and switch after each use: signing in twice keeps one open
    // row. Toolbar button 2 signs her out whatever the menu reads.
    void ownSignInAndOut()
    {
        loginRita();
        // Checking another employee with no open day leaves her own item alone.
        pickRow(bob);
        // Bob has no open day, so this click runs Login User for him; her own menu item still
        // reads Sign Out.
        in<QPushButton>("Cmdlogin")->click();
        QCOMPARE(item("mnuSign")->text(), QStringLiteral("Sign Out"));

        // A caption left behind (her day opened elsewhere meanwhile): the sign-in opens no second day.
        desk()->setOwnDayOpen(false);
        // With the caption reset to Sign In while her day is open, the item finds that day, opens
        // no second row, and switches back to Sign Out.
        item("mnuSign")->trigger();
        QCOMPARE(item("mnuSign")->text(), QStringLiteral("Sign Out"));
        QCOMPARE(days(rita), QStringList{open(QStringLiteral("09:00:00"))});

        // With the menu reset to read Sign In, toolbar button 2 still signs her out.
        desk()->setOwnDayOpen(false);
        f.clock.now = QDateTime(kToday, QTime(11, 0));
        in<IndexedToolBar>("Toolbar1")->clickButton(2);
        // 9:00 to 11:00 gives 2:0; the session then ends and the timer stops.
        QCOMPARE(days(rita), QStringList{"2026-12-10 09:00:00 2026-12-10 11:00:00 2:0"});
        QVERIFY(!desk()->isVisible());
        QVERIFY(login->isVisible());
        QVERIFY(!refreshTimer()->isActive());

        // The next login opens a second day of today; File, Sign Out ends it.
        f.clock.now = QDateTime(kToday, QTime(13, 0));
        // Her login closed the gate, so it is opened again for the next login to pass.
        QVERIFY(f.exec(QStringLiteral("update Employees set SignStatus = 1")));
        typeAndLogin(QStringLiteral("rita"), QStringLiteral("Desk1"));
        // A second day of today, opened at 13:00.
        QCOMPARE(days(rita).size(), 2);
        QCOMPARE(item("mnuSign")->text(), QStringLiteral("Sign Out"));
        f.clock.now = QDateTime(kToday, QTime(14, 0));
        item("mnuSign")->trigger();
        // 13:00 to 14:00 gives 1:0, and File, Sign Out ends the session as the toolbar did.
        QCOMPARE(days(rita).last(), QStringLiteral("2026-12-10 13:00:00 2026-12-10 14:00:00 1:0"));
        QVERIFY(!desk()->isVisible());
    }

    // ---- the refresh

    // The timer refills the list only when the count of open days changes, sends the heartbeat on every tick, and
    // ends the session within one tick once her day is closed elsewhere; it goes on ticking.
    void timerRefresh()
    {
        loginRita();
        // Only her own day is open after the login.
        QCOMPARE(desk()->lastSignedInCount(), 1);
        // Moves the picker to yesterday, to show that a tick without a refill leaves it there and
        // a tick with one moves it back.
        in<ccrpDtp>("DTPicker1")->setValue(kToday.addDays(-1));
        // A closed day does not change the count of open days, so the next tick does not refill
        // the list.
        const int closed = f.addDay(bob, kToday, QTime(7, 0), kToday, QTime(8, 0));
        QVERIFY(f.exec(QStringLiteral("update Empattendance set DailyHours = 1 where RecordId = ?"), {closed}));
        QVERIFY(f.exec(QStringLiteral("update Employees set SignStatus = 1")));
        // This tick leaves the list as the login filled it, without the 1:00:00 just added, and
        // sends the heartbeat that sets her SignStatus to false.
        tick();
        QCOMPARE(listRow(bob), QStringLiteral("Bob Brown|User|********|********|********|********|0:00:00|Logout"));
        QCOMPARE(in<ccrpDtp>("DTPicker1")->Value().date(), kToday.addDays(-1));
        QCOMPARE(f.scalar(QStringLiteral("select SignStatus from Employees where Emp_Id = ?"), {rita}).toBool(), false);

        // A second open day raises the count to 2, so this tick refills the list with the closed
        // row's 1:00:00 and returns the picker to today.
        f.addDay(bob, kToday, QTime(9, 30), kOpenDay, QTime(9, 30));
        tick();
        QCOMPARE(listRow(bob), QStringLiteral("Bob Brown|User|12/10/2026|9:30:00 AM|********|********|1:00:00|Login"));
        QCOMPARE(in<ccrpDtp>("DTPicker1")->Value().date(), kToday);
        QCOMPARE(desk()->lastSignedInCount(), 2);
        QCOMPARE(control<QLabel>(desk(), "StatusBar1Panel3")->text(), QStringLiteral("Signed in Users: 2"));
        QVERIFY(desk()->isVisible());

        // Closes her day from outside the desk; the next tick ends the session while the timer
        // keeps running.
        QVERIFY(f.exec(QStringLiteral("update Empattendance set SignOutdate = ? where Emp_Id = ?"), {kToday, rita}));
        tick();
        QVERIFY(!desk()->isVisible());
        QVERIFY(login->isVisible());
        QVERIFY(refreshTimer()->isActive());
    }

    // Picking another day lists it and offers no command; the refresh does nothing then; an id that is no number
    // disables the button.
    void pickerRefreshAndIdBox()
    {
        // A day of yesterday, closed the same day, whose text columns hold single spaces; its
        // hours stay 0 in the list.
        f.addDay(bob, kToday.addDays(-1), QTime(8, 0), kToday.addDays(-1), QTime(16, 0), " ", " ", " ", " ");
        loginRita();
        auto* picker = in<ccrpDtp>("DTPicker1");
        // setDate, unlike setValue in timerRefresh, is the path a user's pick takes, so the list
        // is refilled for that date.
        picker->setDate(kToday.addDays(-1)); // as the user picks it
        // Dates in the list have no leading zeros: 12/9/2026.
        QCOMPARE(listRow(bob),
                 QStringLiteral("Bob Brown|User|12/9/2026|8:00:00 AM|12/9/2026|4:00:00 PM|0:00:00|Logout"));
        pickRow(bob);
        // On a day other than today, both the command button and the pop-up item are off.
        QVERIFY(!in<QPushButton>("Cmdlogin")->isEnabled());
        QVERIFY(!item("mnuLogin")->isEnabled());
        f.addDay(bob, kToday, QTime(9, 30), kOpenDay, QTime(9, 30));
        // With yesterday picked the refresh does nothing, so bob's new open day of today does not
        // show.
        item("mnuRefresh1")->trigger();
        QVERIFY(listRow(bob).endsWith(QLatin1String("|Logout")));

        picker->setDate(kToday);
        // With today picked again, toolbar button 4 refreshes, and bob's row shows Login.
        in<IndexedToolBar>("Toolbar1")->clickButton(4);
        QVERIFY(listRow(bob).endsWith(QLatin1String("|Login")));
        // "7x" is not a number, so after the focus-out the button is off.
        typeId(QStringLiteral("7x"));
        QVERIFY(!in<QPushButton>("Cmdlogin")->isEnabled());
        typeId(QString::number(bob));
        QCOMPARE(in<QPushButton>("Cmdlogin")->text(), QStringLiteral("Logout User"));
        QVERIFY(in<QPushButton>("Cmdlogin")->isEnabled());
        // On leave today, with a day closed before: the leave decides.
        const int carl = addUser(QStringLiteral("carl"), QStringLiteral("Carl"), QStringLiteral("Cole"));
        f.addDay(carl, kToday, QTime(7, 0), kToday, QTime(8, 0));
        f.addDay(carl, kToday, QTime(0, 0), kRequestDay, QTime(0, 0), " ", "Annual");
        typeId(QString::number(carl));
        // On Leave is shown on the button, and the button is off.
        QCOMPARE(in<QPushButton>("Cmdlogin")->text(), QStringLiteral("On Leave"));
        QVERIFY(!in<QPushButton>("Cmdlogin")->isEnabled());
    }

    // ---- the window

    // Tab goes through the title band's controls, the id box, the command and the day, then down to the list.
    void tabOrder()
    {
        f.addDay(bob, kToday, QTime(8, 0), kOpenDay, QTime(8, 0));
        loginRita();
        QVERIFY(QTest::qWaitForWindowExposed(desk()));
        // Six Tab presses at most from the id box; the order must come back to the id box after
        // the list.
        QCOMPARE(tabRound(desk(), QStringLiteral("CombUserId"), 6).join(QStringLiteral(" > ")),
                 QStringLiteral("Cmdlogin > DTPicker1 > ListView1 > CombUserId"));
    }

    // The bar on the title band stops at 2000 twips and at the window's inner width less 1000, or where the band's
    // controls on either side need the room; the list below stays where it is.
    void splitterClamp()
    {
        loginRita();
        // A normal 800 by 600 window, so the limits below are measured on a known inner width.
        desk()->showNormal();
        desk()->resize(800, 600);
        QApplication::processEvents();
        auto* splitter = in<Splitter>("VSplitter1");
        QWidget* bar = splitter->bar();
        const QRect listPlace = list()->geometry();
        // Presses on the bar, sends a move to x given in the splitter's coordinates (hence less
        // bar->x()), and releases.
        const auto dragTo = [bar](int x) {
            QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(1, 5));
            QMouseEvent move(QEvent::MouseMove, QPointF(x - bar->x(), 5), bar->mapToGlobal(QPointF(x - bar->x(), 5)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
            QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(0, 5));
        };
        // 500 twips is below the 2000-twip floor, so the left pane stops at 2000 twips, or wider
        // if its controls need more.
        dragTo(twipsToPixels(500));
        QCOMPARE(splitter->widget(0)->width(), std::max(twipsToPixels(2000), splitter->widget(0)->minimumSizeHint().width()));
        // Past the right edge the bar stops at the inner width less 1000 twips, or sooner if the
        // right pane's controls need the room.
        dragTo(splitter->width() + 50);
        const int inner = splitter->width();
        QCOMPARE(splitter->widget(0)->width(),
                 std::min(twipsToPixels(pixelsToTwips(inner) - 1000),
                          inner - splitter->handleWidth() - splitter->widget(1)->minimumSizeHint().width()));
        // No title-band control is squeezed below its minimum size hint by either drag.
        for (const char* name : {"lblId", "CombUserId", "Cmdlogin", "DTPicker1"}) {
            auto* control = in<QWidget>(name);
            QVERIFY2(control->width() >= control->minimumSizeHint().width(), name);
        }
        // The list keeps the geometry it had before the drags.
        QCOMPARE(list()->geometry(), listPlace);
    }

    // Exit and the login window's Cancel end the program, signing nobody out; a second start brings the running
    // desk's window to the front.
    void leavingAndSecondStart()
    {
        loginRita();
        item("mnuExit")->trigger();
        // Exit ends the program once, and her day stays open.
        QCOMPARE(ending->calls, 1);
        QCOMPARE(days(rita), QStringList{open(QStringLiteral("09:00:00"))});
        cleanup();
        init();
        start();
        // Cancel in the login window ends the program too; ending was created afresh by init, so
        // the count is 1 again.
        control<QPushButton>(login.get(), "CmdCancel")->click();
        QCOMPARE(ending->calls, 1);
        QVERIFY(!login->isVisible());
        cleanup();
        init();

        // The named instance lets the second start find the running desk.
        SingleInstance instance(QStringLiteral("Reception"));
        login = reception::startReception(instance, &f.clock);
        QVERIFY(login);
        // Minimized first, so the check can see the second start bring the window back.
        login->showMinimized();
        QVERIFY(secondStartActivates(instance, QStringLiteral(RECEPTION_PROGRAM)));
        QVERIFY(login->isVisible());
        QVERIFY(!login->isMinimized());
    }

    void helpAndPassword()
    {
        start();
        QCOMPARE(wrongWindowTitles(), QStringList());
        // The help button and an F1 release in the name field open the same topic in the same
        // file.
        control<QPushButton>(login.get(), "CmdHelp")->click();
        QTest::keyRelease(control<QLineEdit>(login.get(), "txtLogin"), Qt::Key_F1);
        const QPair<QString, QString> topic{helpFilePath(), QStringLiteral("4-0-1LoggingOnfor the firsttime.htm")};
        QCOMPARE(help->calls, (QList<QPair<QString, QString>>{topic, topic}));

        loginRita();
        QStringList shown;
        QStringList wrongTitles = {QStringLiteral("(not walked)")};
        // Runs inside the change-password dialog's modal loop and records its object name, title
        // and the two prefilled fields before filling in the rest.
        QTimer::singleShot(0, this, [&shown, &wrongTitles] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            shown << dialog->objectName() << dialog->windowTitle() << control<QLineEdit>(dialog, "Text1")->text()
                  << control<QLineEdit>(dialog, "Text2")->text();
            wrongTitles = wrongWindowTitles();
            // The dialog's help button is off.
            QVERIFY(!control<QPushButton>(dialog, "CmdHelp")->isEnabled());
            // Text3 takes the old password and Text4 and Text5 the new one twice; Command1 and
            // then Command2 are clicked in turn.
            control<QLineEdit>(dialog, "Text3")->setText(QStringLiteral("Desk1"));
            control<QLineEdit>(dialog, "Text4")->setText(QStringLiteral("Desk2"));
            control<QLineEdit>(dialog, "Text5")->setText(QStringLiteral("Desk2"));
            control<QPushButton>(dialog, "Command1")->click();
            control<QPushButton>(dialog, "Command2")->click();
        });
        item("mnuChangePassword")->trigger();
        // Text1 holds her id and Text2 her full name.
        QCOMPARE(shown, (QStringList{"frmchangePassword", "Change Password", QString::number(rita), "Rita Reyes"}));
        QCOMPARE(wrongTitles, QStringList());
        QCOMPARE(boxes->texts(), QStringList{"The password has been changed."});
        // The stored value is checked with verifyPassword against "Desk2", not compared as plain
        // text.
        QVERIFY(verifyPassword(
            QStringLiteral("Desk2"),
            f.scalar(QStringLiteral("select pasword from Employees where Emp_Id = ?"), {rita}).toString()));
    }
};

QTEST_MAIN(ReceptionTest)
#include "reception_test.moc"
