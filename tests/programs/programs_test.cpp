// Where the programs meet: the main client, the sign-in module and the reception desk on one database. A record left
// running from an earlier day ends the same whichever program or path closes it; a sign-out closes the day and its
// running task together or not at all; what an act records is the moment it was asked for, also while another
// program holds the database.
#include "tests/support/Fixture.h"
#include "tests/client/TestSupport.h"
#include "tests/support/BusyRecorder.h"

#include "reception/FrmLogin.h"
#include "reception/FrmMain.h"
#include "tapon/FrmLogin.h"

#include "client/shell/Class1.h"
#include "client/shell/Form1.h"
#include "client/shell/Forms.h"
#include "client/shell/MDIForm1.h"

#include "core/Database.h"
#include "core/widgets/EndProgram.h"
#include "core/widgets/ListView.h"
#include "core/widgets/MessageBox.h"
#include "core/ServerClock.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QSemaphore>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>
#include <QtTest>

using namespace trevo;
using namespace trevo::client;

namespace {

const QDate kDay(2026, 12, 9);
const QDate kNextDay = kDay.addDays(1);
const QString kProject = QStringLiteral("Apollo");
const QString kTask = QStringLiteral("Design");

const QString kMainCannotSignOut = QStringLiteral(
    "Varnel Trevo could not record your sign out: nothing has been changed.\nYour day is still open, and so is a "
    "task you are clocked in on. Please try again.");
const QString kCannotSignOut = QStringLiteral("You cannot sign out of Trevo at this time. Please try later ");

// The server's clock as these tests set it, safe to read from any thread; a test can wait until it is read.
class TestClock : public ServerClockSource
{
public:
    std::optional<QDateTime> read() override
    {
        QMutexLocker lock(&m_mutex);
        ++m_reads;
        m_wasRead.wakeAll();
        if (!m_now.isValid())
            return std::nullopt; // the clock cannot be read
        return m_now;
    }
    void set(const QDateTime& now)
    {
        QMutexLocker lock(&m_mutex);
        m_now = now;
    }
    int reads()
    {
        QMutexLocker lock(&m_mutex);
        return m_reads;
    }
    // Waits until the clock has been read more than `reads` times, at most `ms` milliseconds.
    void waitForReadAfter(int reads, int ms)
    {
        QMutexLocker lock(&m_mutex);
        QDeadlineTimer deadline(ms);
        while (m_reads <= reads && m_wasRead.wait(&m_mutex, deadline)) {
        }
    }

private:
    QMutex m_mutex;
    QWaitCondition m_wasRead;
    QDateTime m_now;
    int m_reads = 0;
};

// Another program holding the database: its own connection takes the exclusive lock (readers and writers wait),
// keeps it until the program under test has read the server's clock and a little longer, moves the clock on by
// `drift` and lets go. A program that reads the clock only after its wait records the later time. Before it lets
// go it looks (a few seconds at most) whether the program shows that it waits.
class LockHolder : public QThread
{
public:
    LockHolder(TestClock& clock, QString path, QDateTime later, const BusyRecorder& busy)
        : m_clock(clock), m_path(std::move(path)), m_later(std::move(later)), m_busy(busy)
    {
    }
    void waitUntilLocked() { m_locked.acquire(); }
    bool sawBusy() const { return m_sawBusy; }

protected:
    void run() override
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock-holder"));
            db.setDatabaseName(m_path);
            db.open();
            QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
            const int reads = m_clock.reads();
            m_locked.release();
            m_clock.waitForReadAfter(reads, 3000);
            msleep(300); // the program goes on to the database and waits there
            const QDeadlineTimer patience(5000);
            while (!m_busy.showing() && !patience.hasExpired())
                msleep(10);
            m_sawBusy = m_busy.showing();
            m_clock.set(m_later);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("lock-holder"));
    }

private:
    TestClock& m_clock;
    QString m_path;
    QDateTime m_later;
    const BusyRecorder& m_busy;
    std::atomic<bool> m_sawBusy = false;
    QSemaphore m_locked;
};

// The paths that close a running record.
enum class Path {
    MainSignOut,       // the main client's Sign Out
    MainClockOut,      // its Clock Out
    MainMarkComplete,  // its Mark Complete
    MainCheck,         // its running-record check (Refresh)
    MainMissedSignOut, // its open-day check, through the missed-sign-out dialog
    TaponSignOut,      // the sign-in module's Logout
    TaponClockOut,     // its Clock Out
    TaponExit,         // its Exit, which signs out
    TaponCheck,        // its refresh
    TaponMissedSignOut,
    DeskLogoutUser, // the reception desk's Logout User
    DeskLoginUser,  // its Login User, through the missed-sign-out dialog
    DeskOwnSignOut, // the receptionist's own Sign Out
    DeskLogin,      // the receptionist's login, through the missed-sign-out dialog for her own day
};

enum class Program { Main, Tapon, Desk };

Program programOf(Path path)
{
    if (path <= Path::MainMissedSignOut)
        return Program::Main;
    if (path <= Path::TaponMissedSignOut)
        return Program::Tapon;
    return Program::Desk;
}

} // namespace

Q_DECLARE_METATYPE(Path)

class ProgramsTest : public QObject
{
    Q_OBJECT

private:
    Fixture& f = Fixture::instance();
    TestClock clock;
    std::unique_ptr<MessageRecorder> boxes;
    std::unique_ptr<EndProgramRecorder> ending;
    std::unique_ptr<HelpRecorder> help;
    std::unique_ptr<Forms> forms;
    std::unique_ptr<tapon::FrmLogin> tray;
    std::unique_ptr<reception::FrmLogin> desk;
    int bob = 0;
    int rita = 0;

    QString record(int id)
    {
        return f.rowText(QStringLiteral("Tasks"), QStringLiteral("EndTime, Hours, Minutes, Status"), id);
    }

    // Logs the user in to the program, with its timers left to the test.
    void logIn(Program program, const QString& login)
    {
        switch (program) {
        case Program::Main:
            forms = std::make_unique<Forms>(&clock);
            logInAs(*forms, login);
            QVERIFY(forms->loadedMain() && forms->loadedMain()->isVisible());
            break;
        case Program::Tapon:
            tray = std::make_unique<tapon::FrmLogin>(tapon::FrmLogin::Tray::Absent, &clock);
            control<QTimer>(tray.get(), "Timer1")->setInterval(3600 * 1000);
            control<QLineEdit>(tray.get(), "TxtLogin")->setText(login);
            control<QLineEdit>(tray.get(), "TxtPassword")->setText(QStringLiteral("secret"));
            control<QPushButton>(tray.get(), "CmdLog")->click();
            QCOMPARE(control<QPushButton>(tray.get(), "CmdLog")->text(), QStringLiteral("&Logout"));
            break;
        case Program::Desk:
            desk = std::make_unique<reception::FrmLogin>(&clock);
            desk->show();
            logInWith(desk.get(), login, QStringLiteral("secret"));
            QVERIFY(desk->desk().isVisible());
            control<QTimer>(&desk->desk(), "Timer1")->setInterval(3600 * 1000);
            break;
        }
    }

    // The receptionist picks the employee's row and presses the command button.
    void commandFor(int empId)
    {
        reception::FrmMain& main = desk->desk();
        auto* list = control<ListView>(&main, "ListView1");
        for (int i = 1; i <= list->ListItems().Count(); ++i) {
            if (list->ListItems().Item(i)->Text() == QString::number(empId))
                list->ListItems().Item(i)->setSelected(true);
        }
        emit list->Click();
        control<QPushButton>(&main, "Cmdlogin")->click();
    }

    // Answers the missed-sign-out dialog of whichever program with 5:30 PM once it shows.
    void answerMissedSignOut()
    {
        QTimer::singleShot(0, this, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            chooseSignOutTime(dialog, QStringLiteral("5"), QStringLiteral("30"), QStringLiteral("PM"));
        });
    }

    void act(Path path)
    {
        switch (path) {
        case Path::MainSignOut:
            control<QAction>(forms->loadedMain(), "mnuSignOut")->trigger();
            break;
        case Path::MainClockOut:
            control<QPushButton>(forms->dashboard(), "CmdChecked")->click();
            break;
        case Path::MainMarkComplete:
            boxes->script(MsgAnswer::Yes);
            control<QPushButton>(forms->dashboard(), "CmdComplettask")->click();
            break;
        case Path::MainCheck:
        case Path::MainMissedSignOut:
            control<QAction>(forms->loadedMain(), "MnuRefresh")->trigger();
            break;
        case Path::TaponSignOut:
            control<QPushButton>(tray.get(), "CmdLog")->click();
            break;
        case Path::TaponClockOut:
            control<QPushButton>(tray.get(), "CmdChecked")->click();
            break;
        case Path::TaponExit:
            control<QAction>(tray.get(), "MnuExit")->trigger();
            break;
        case Path::TaponCheck:
        case Path::TaponMissedSignOut:
            tray->Timer1_Timer();
            break;
        case Path::DeskLogoutUser:
        case Path::DeskLoginUser:
            commandFor(bob);
            break;
        case Path::DeskOwnSignOut:
            desk->desk().findChild<QAction*>(QStringLiteral("mnuSign"))->trigger();
            break;
        case Path::DeskLogin:
            logIn(Program::Desk, QStringLiteral("rita"));
            break;
        }
    }

private slots:
    void init()
    {
        forms.reset();
        tray.reset();
        desk.reset();
        f.reset();
        boxes = std::make_unique<MessageRecorder>();
        ending = std::make_unique<EndProgramRecorder>();
        help = std::make_unique<HelpRecorder>();
        Fixture::User user;
        user.login = QStringLiteral("bob");
        user.first = QStringLiteral("Bob");
        user.last = QStringLiteral("Brown");
        bob = f.addUser(user);
        user.login = QStringLiteral("rita");
        user.first = QStringLiteral("Rita");
        user.last = QStringLiteral("Reyes");
        user.permission = QStringLiteral("Receptionist");
        rita = f.addUser(user);
        f.addProject(kProject);
        f.addMember(bob, kProject);
        f.addMember(rita, kProject);
        f.addTask(kProject, kTask);
    }

    void cleanup()
    {
        forms.reset();
        tray.reset();
        desk.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A record of Bob's begun at 4:00 PM yesterday and still running, his day of yesterday either signed out at
    // 5:30 PM (and a day of today open) or still open (closed now through the missed-sign-out dialog at 5:30 PM):
    // every path ends the record at 5:30 PM yesterday, 1 hour 30 minutes.
    void recordOfAnEarlierDayEndsTheSameOnEveryPath_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<bool>("dayLeftOpen");
        QTest::addColumn<QString>("owner"); // of the record and the day
        QTest::newRow("main client sign-out") << Path::MainSignOut << false << "bob";
        QTest::newRow("main client sign-out of yesterday's day") << Path::MainSignOut << true << "bob";
        QTest::newRow("main client clock-out") << Path::MainClockOut << false << "bob";
        QTest::newRow("main client Mark Complete") << Path::MainMarkComplete << false << "bob";
        QTest::newRow("main client running-record check") << Path::MainCheck << false << "bob";
        QTest::newRow("main client missed sign-out") << Path::MainMissedSignOut << true << "bob";
        QTest::newRow("sign-in module sign-out") << Path::TaponSignOut << false << "bob";
        QTest::newRow("sign-in module sign-out of yesterday's day") << Path::TaponSignOut << true << "bob";
        QTest::newRow("sign-in module clock-out") << Path::TaponClockOut << false << "bob";
        QTest::newRow("sign-in module Exit") << Path::TaponExit << false << "bob";
        QTest::newRow("sign-in module running-record check") << Path::TaponCheck << false << "bob";
        QTest::newRow("sign-in module missed sign-out") << Path::TaponMissedSignOut << true << "bob";
        QTest::newRow("desk Logout User") << Path::DeskLogoutUser << false << "bob";
        QTest::newRow("desk Login User after the missed sign-out") << Path::DeskLoginUser << true << "bob";
        QTest::newRow("desk's own sign-out") << Path::DeskOwnSignOut << false << "rita";
        QTest::newRow("desk login's missed sign-out") << Path::DeskLogin << true << "rita";
    }
    void recordOfAnEarlierDayEndsTheSameOnEveryPath()
    {
        QFETCH(Path, path);
        QFETCH(bool, dayLeftOpen);
        QFETCH(QString, owner);
        const int ownerId = owner == QLatin1String("bob") ? bob : rita;
        const Program program = programOf(path);
        // Yesterday afternoon the program was in use, the record running.
        const int day = f.addDay(ownerId, kDay, QTime(8, 0), kOpenDay, QTime(8, 0));
        const int running =
            f.addRecord(ownerId, kProject, kTask, kDay, QTime(16, 0), QTime(16, 0), QStringLiteral("Check In"));
        if (program == Program::Desk) {
            // The desk is opened today; Rita's own day of today is open.
            if (ownerId == bob)
                f.addDay(rita, kNextDay, QTime(0, 45), kOpenDay, QTime(0, 45));
        } else {
            clock.set(QDateTime(kDay, QTime(16, 5)));
            logIn(program, owner);
        }
        if (!dayLeftOpen) {
            QVERIFY(f.exec(QStringLiteral("update Empattendance set SignOutdate = ?, SignOuttime = ?, DailyHours = 9, "
                                          "DailyMinutes = 30 where RecordId = ?"),
                           {kDay, QTime(17, 30), day}));
            f.addDay(ownerId, kNextDay, QTime(0, 50), kOpenDay, QTime(0, 50));
        }
        clock.set(QDateTime(kNextDay, QTime(0, 53)));
        if (program == Program::Desk && path != Path::DeskLogin)
            logIn(program, QStringLiteral("rita"));
        if (dayLeftOpen)
            answerMissedSignOut();
        boxes->clear();

        act(path);
        QCOMPARE(record(running), QStringLiteral("17:30:00|1|30|Check Out"));
        QCOMPARE(f.rowText(QStringLiteral("Empattendance"), QStringLiteral("SignOutdate, SignOuttime"), day),
                 QStringLiteral("2026-12-09|17:30:00"));
        // Only the questions the paths ask, and Mark Complete's answer.
        for (const MessageRecord& box : boxes->records())
            QVERIFY2(box.icon == MsgIcon::Question || box.icon == MsgIcon::Information, qPrintable(box.text));
    }

    // A sign-out whose stop of the running task fails leaves the day open and the task running, and says so; the
    // program shows the day as still open.
    void signOutIsWholeOrNothing_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("main client") << Path::MainSignOut << kMainCannotSignOut;
        QTest::newRow("sign-in module") << Path::TaponSignOut << kCannotSignOut;
        QTest::newRow("sign-in module Exit") << Path::TaponExit << kCannotSignOut;
        QTest::newRow("desk Logout User") << Path::DeskLogoutUser << kCannotSignOut;
    }
    void signOutIsWholeOrNothing()
    {
        QFETCH(Path, path);
        QFETCH(QString, message);
        const Program program = programOf(path);
        const int day = f.addDay(bob, kNextDay, QTime(8, 0), kOpenDay, QTime(8, 0));
        const int running =
            f.addRecord(bob, kProject, kTask, kNextDay, QTime(9, 0), QTime(9, 0), QStringLiteral("Check In"));
        clock.set(QDateTime(kNextDay, QTime(10, 0)));
        logIn(program, program == Program::Desk ? QStringLiteral("rita") : QStringLiteral("bob"));
        QVERIFY(f.exec(QStringLiteral("create trigger broken before update on Tasks begin "
                                      "select raise(abort, 'broken'); end")));
        clock.set(QDateTime(kNextDay, QTime(12, 0)));
        boxes->clear();

        act(path);
        QVERIFY(!boxes->texts().isEmpty());
        // The message, and on its own line what the database said.
        QCOMPARE(boxes->texts().last(), message + QStringLiteral("\nThe database reported: broken"));
        QCOMPARE(f.rowText(QStringLiteral("Empattendance"), QStringLiteral("SignOutdate, DailyHours"), day),
                 QStringLiteral("9999-12-12|0"));
        QCOMPARE(record(running), QStringLiteral("09:00:00|0|0|Check In"));
        switch (program) {
        case Program::Main:
            QVERIFY(forms->loadedMain()->isVisible());
            break;
        case Program::Tapon:
            QCOMPARE(ending->calls, 0);
            QCOMPARE(control<QPushButton>(tray.get(), "CmdLog")->text(), QStringLiteral("&Logout"));
            break;
        case Program::Desk:
            QCOMPARE(control<QPushButton>(&desk->desk(), "Cmdlogin")->text(), QStringLiteral("Logout User"));
            break;
        }

        // Once the database takes it, both are closed together.
        QVERIFY(f.exec(QStringLiteral("drop trigger broken")));
        boxes->clear();
        act(path);
        QCOMPARE(f.rowText(QStringLiteral("Empattendance"), QStringLiteral("SignOutdate, SignOuttime"), day),
                 QStringLiteral("2026-12-10|12:00:00"));
        QCOMPARE(record(running), QStringLiteral("12:00:00|3|0|Check Out"));
    }

    // A sign-out that cannot be made says why on a line of its own: another program held the database longer than
    // the wait allows (and the wait showed busy), or the server's clock could not be read, its folder gone. Nothing
    // is written.
    void signOutFailureKeepsItsCause_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<bool>("lockHeld"); // else the database's folder is gone
        QTest::addColumn<QString>("message");
        const QString busy =
            QStringLiteral("\nThe database is busy: another program is writing to it. Please try again in a moment.");
        const QString clockGone =
            QStringLiteral("\nThe server's clock cannot be read: the folder \"%1\" cannot be found.");
        QTest::newRow("desk Logout User, the database held") << Path::DeskLogoutUser << true << kCannotSignOut + busy;
        QTest::newRow("sign-in module sign-out, the database held")
            << Path::TaponSignOut << true << kCannotSignOut + busy;
        QTest::newRow("main client sign-out, the database held")
            << Path::MainSignOut << true << kMainCannotSignOut + busy;
        QTest::newRow("desk Logout User, the folder gone")
            << Path::DeskLogoutUser << false << kCannotSignOut + clockGone;
        // The sign-in module's Logout opens its connection anew first, and names the file it cannot open.
        QTest::newRow("sign-in module sign-out, the folder gone")
            << Path::TaponSignOut << false
            << QStringLiteral("You are not connected to the database (attendance.mdb). Please set the database path "
                              "through main Varnel Trevo Application.\nThe file \"%1/Attendance.mdb\" cannot be "
                              "opened.");
    }
    void signOutFailureKeepsItsCause()
    {
        QFETCH(Path, path);
        QFETCH(bool, lockHeld);
        QFETCH(QString, message);
        const Program program = programOf(path);
        const int day = f.addDay(bob, kNextDay, QTime(8, 0), kOpenDay, QTime(8, 0));
        clock.set(QDateTime(kNextDay, QTime(10, 0)));
        f.setDataSourceTimeout(300); // the programs' connections give up soon
        logIn(program, program == Program::Desk ? QStringLiteral("rita") : QStringLiteral("bob"));
        boxes->clear();

        const QString folder = QFileInfo(f.databasePath()).absolutePath();
        const QString moved = folder + QStringLiteral("-moved");
        QSqlDatabase holder = openDatabaseFile(f.databasePath(), false);
        const BusyRecorder busy;
        if (lockHeld) {
            QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        } else {
            clock.set(QDateTime());
            QVERIFY(QDir().rename(folder, moved));
        }
        act(path);
        if (lockHeld)
            QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
        else
            QVERIFY(QDir().rename(moved, folder));
        closeConnection(holder);

        QCOMPARE(boxes->texts(), QStringList{message.contains(QLatin1String("%1")) ? message.arg(folder) : message});
        if (lockHeld)
            QVERIFY(busy.shown().contains(true));
        QCOMPARE(f.rowText(QStringLiteral("Empattendance"), QStringLiteral("SignOutdate, DailyHours"), day),
                 QStringLiteral("9999-12-12|0"));
    }

    // While another program holds the database for a while, a clock-out and a sign-out record the moment they were
    // clicked, not the moment the database let them write; the wait shows busy.
    void actsRecordTheMomentOfTheClick_data()
    {
        QTest::addColumn<Path>("path");
        QTest::newRow("main client clock-out") << Path::MainClockOut;
        QTest::newRow("main client sign-out") << Path::MainSignOut;
        QTest::newRow("sign-in module clock-out") << Path::TaponClockOut;
        QTest::newRow("sign-in module sign-out") << Path::TaponSignOut;
        QTest::newRow("desk Logout User") << Path::DeskLogoutUser;
    }
    void actsRecordTheMomentOfTheClick()
    {
        QFETCH(Path, path);
        const Program program = programOf(path);
        const int day = f.addDay(bob, kNextDay, QTime(0, 10), kOpenDay, QTime(0, 10));
        const int running =
            f.addRecord(bob, kProject, kTask, kNextDay, QTime(0, 20), QTime(0, 20), QStringLiteral("Check In"));
        clock.set(QDateTime(kNextDay, QTime(0, 59, 30)));
        logIn(program, program == Program::Desk ? QStringLiteral("rita") : QStringLiteral("bob"));
        const QDateTime click(kNextDay, QTime(1, 0, 4));
        clock.set(click);
        boxes->clear();

        const BusyRecorder busy;
        LockHolder holder(clock, f.databasePath(), click.addSecs(44), busy);
        holder.start();
        holder.waitUntilLocked();
        act(path);
        QVERIFY(holder.wait(60000));
        QVERIFY2(boxes->texts().isEmpty(), qPrintable(boxes->texts().join('|')));
        QVERIFY(holder.sawBusy()); // the wait shows busy, also where it reads before its write
        QCOMPARE(record(running), QStringLiteral("01:00:04|0|40|Check Out"));
        if (path != Path::MainClockOut && path != Path::TaponClockOut)
            QCOMPARE(f.rowText(QStringLiteral("Empattendance"), QStringLiteral("SignOutdate, SignOuttime"), day),
                     QStringLiteral("2026-12-10|01:00:04"));
    }
};

QTEST_MAIN(ProgramsTest)
#include "programs_test.moc"
