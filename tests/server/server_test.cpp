/*
 * Tests the attendance server's console: ClsServer alone against a recording ConsoleState, and the
 * whole ServerConsole (window, tray menu, data-source window) started with Main. The Fixture
 * database is reset before each test function and each data row. Tests call the gate-cycle slot
 * Timer1_Timer and the connected-time slot Timer2_Timer directly instead of waiting for them, and
 * SteadyClock hands the window a clock the test moves. Message boxes and help calls are caught by
 * recorders that each test builds just before the step it checks. Failures are made by pointing
 * the data source at a missing file, breaking the database file, or adding SQLite triggers that
 * abort updates of one flag column.
 */
#include "server/ClsServer.h"
#include "core/widgets/CommonRoutines.h"
#include "server/ConnectedTime.h"
#include "server/ConsoleState.h"
#include "core/Database.h"
#include "tests/support/Fixture.h"
#include "server/FrmMenu.h"
#include "server/FrmServer.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ProgramName.h"
#include "server/ServerConsole.h"
#include "tests/support/WindowTitles.h"
#include "server/frmServerDSN.h"
#include "core/platform/OdbcIni.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>

// Lets MsgAnswer be a column type in QTest data tables, as exit_gateNotClosed_data needs.
Q_DECLARE_METATYPE(trevo::MsgAnswer)

using trevo::MessageRecorder;
using trevo::MsgAnswer;
using trevo::MsgIcon;
using namespace trevo::server;

namespace {

// Written as the data source to make connections fail; startUp_withoutDatabase_showsDisconnected
// expects this exact path quoted in the failure message.
const QString kUnreachable = QStringLiteral("/nonexistent/folder/Attendance.mdb");
// First line of the gate-failure message, tooltip and window line; the cause follows it after a
// newline.
const QString kGateFails = QStringLiteral("The attendance gate cannot be opened: users cannot log in.");
// Matched with contains(), so only this fragment of the not-closed warning is pinned down.
const QString kGateMayBeOpen = QStringLiteral("may still be open");

// Remembers only whether the last state shown was the connected one.
class ShownState : public ConsoleState
{
public:
    // Keeps only the last value shown; it stays nullopt until ClsServer calls it, so "never shown"
    // differs from "shown disconnected".
    void showConnected(bool open) override { connected = open; }
    void showUsersNo(const QString& text) override { usersNo = text; }
    std::optional<bool> connected;
    // Starts as a sentinel rather than empty, because an empty string is what a cleared user count
    // looks like.
    QString usersNo = QStringLiteral("untouched");
};

// The data-source window with the file dialog answered by the test.
class ScriptedDSN : public frmServerDSN
{
public:
    using frmServerDSN::frmServerDSN;
    // Returned in place of the file dialog's answer; left empty it acts as a cancelled dialog, as
    // dsn_okOnlyAfterBrowse_andHelp relies on.
    QString chosen;

protected:
    QString chooseDatabaseFile() override { return chosen; }
};

// Looks the label up by object name and returns its text.
QString label(FrmServer& window, const char* name)
{
    return window.findChild<QLabel*>(QLatin1String(name))->text();
}

// Returns null when no push button has that object name.
QPushButton* button(QWidget& window, const char* name)
{
    return window.findChild<QPushButton*>(QLatin1String(name));
}

bool trayConnected(FrmServer& window)
{
    // Compares cache keys, so it asks whether the tray shows that very icon, ImgIcon3, not whether
    // two images look alike.
    return window.trayIcon()->icon().cacheKey() == window.ImgIcon3.cacheKey();
}

// The whole console state agrees: window, tray menu and tray icon.
void verifyShown(ServerConsole& console, bool connected)
{
    // A failing QCOMPARE returns from this helper only; the calling test goes on but is still
    // recorded as failed.
    FrmServer& window = console.window();
    QCOMPARE(label(window, "lblStatus"), connected ? QStringLiteral("Connected") : QStringLiteral("Disconnected"));
    QCOMPARE(button(window, "CmdConnect")->isEnabled(), !connected);
    QCOMPARE(button(window, "CmdDisconnect")->isEnabled(), connected);
    QCOMPARE(console.menu().mnuConnect->isEnabled(), !connected);
    QCOMPARE(console.menu().mnuDisconnect->isEnabled(), connected);
    QCOMPARE(trayConnected(window), connected);
}

// Every user's (RunStatus, SignStatus), in Emp_Id order.
QList<QPair<bool, bool>> flags()
{
    // Rows come in Emp_Id order, and tests compare them with lists written in the order addUser
    // was called, as ids grow with each insert.
    QList<QPair<bool, bool>> result;
    for (const QVariantList& row :
         Fixture::instance().rows(QStringLiteral("select RunStatus, SignStatus from Employees order by Emp_Id")))
        result.append({row.at(0).toBool(), row.at(1).toBool()});
    return result;
}

// Returns the new user's Emp_Id, which tests pass to addDay and to direct updates.
int addUser(const QString& login, bool runStatus, bool signStatus)
{
    Fixture::User user;
    user.login = login;
    user.runStatus = runStatus;
    user.signStatus = signStatus;
    return Fixture::instance().addUser(user);
}

// A refused write to one flag column, as when another program holds the database.
void refuseWritesTo(const QString& column)
{
    // A BEFORE UPDATE OF trigger with RAISE(ABORT) makes SQLite reject any UPDATE naming that
    // column, while updates of the other flag still go through; the column is in the trigger's
    // name, so each column can be refused once.
    QVERIFY(Fixture::instance().exec(QStringLiteral("create trigger refuse_%1 before update of %1 on Employees "
                                                    "begin select raise(abort, 'refused'); end")
                                         .arg(column)));
}

// The steady clock the console measures its connected time on, moved on by the test.
class SteadyClock
{
public:
    // The lambda captures this, so the window reads m_ms live; each test builds the SteadyClock
    // before console.Main(), so the connection's start is read from it too.
    explicit SteadyClock(FrmServer& window) : m_window(window)
    {
        window.setSteadyClock([this] { return m_ms; });
    }
    // `seconds` go by, and the connected-time clock ticks once at their end (the ticks between were held up).
    void pass(int seconds)
    {
        // Advance first, then one tick: the label comes from the clock difference, not from the
        // number of ticks, so pass(20) after 4 seconds shows 00:00:24 with a single tick.
        m_ms += qint64(seconds) * 1000;
        m_window.Timer2_Timer();
    }

private:
    FrmServer& m_window;
    // Any start works, since only differences are shown; the 5 passes of one second in
    // gateCycle_failedTickStopsClock_laterTickRestartsIt give 00:00:05.
    qint64 m_ms = 5'000'000;
};

void triggerAction(QAction* action)
{
    // Triggering a disabled QAction does nothing, so without this check a test could pass with the
    // command never run.
    QVERIFY(action->isEnabled());
    action->trigger();
}

} // namespace

// Qt Test runs these private slots in order, calls init before each, and feeds each test the rows
// of its _data slot.
class ServerTest : public QObject
{
    Q_OBJECT
private slots:
    void init();

    // The gate operations.
    void unCheck_turnsOnlyFalseFlagsTrue();
    void checked_closesEveryFlag();
    void onlineUsers_countsOpenDaysOfAnyDate();

    // Start-up and the two clocks.
    void startUp_changesNoFlagBeforeFirstTick();
    void startUp_withoutDatabase_showsDisconnected();
    void gateCycle_failureShownOnce_thenRecovery_data();
    void gateCycle_failureShownOnce_thenRecovery();
    void gateCycle_failedTickStopsClock_laterTickRestartsIt();
    void gateCycle_keepsClockCounting();
    void durationText_data();
    void durationText();

    // The commands, from the window and from the tray menu.
    void disconnect_data();
    void disconnect();
    void disconnect_gateNotClosed_data();
    void disconnect_gateNotClosed();
    void exit_closesGateAndStopsTimers();
    void exit_gateNotClosed_data();
    void exit_gateNotClosed();
    void connect_opensGateAtOnce_data();
    void connect_opensGateAtOnce();
    void connect_failed_data();
    void connect_failed();
    void close_help_andNoTray();
    void noTray_windowCarriesTheTrayMenu();

    // The data-source window.
    void setDatabase_opensOneModelessWindow();
    void setDatabase_givesWayToTheModalAsk();
    void dsn_okOnlyAfterBrowse_andHelp();
    void dsn_refusesOtherNames_data();
    void dsn_refusesOtherNames();
    void dsn_write_data();
    void dsn_write();

    void windowTitles_areTheirCaptions();
    void secondStart_endsAtOnce();
};

// Runs before every test function and every data row, so no test sees users, triggers or a
// data-source entry left by another.
void ServerTest::init()
{
    Fixture::instance().reset();
}

// Users 1 to 4 have (RunStatus, SignStatus) of (T,T), (F,T), (T,F), (F,F); only false flags may be
// written, so user 1 gets no write, user 2 only RunStatus, user 3 only SignStatus, user 4 both.
void ServerTest::unCheck_turnsOnlyFalseFlagsTrue()
{
    Fixture& f = Fixture::instance();
    addUser(QStringLiteral("both"), true, true);
    addUser(QStringLiteral("run"), false, true);
    addUser(QStringLiteral("sign"), true, false);
    addUser(QStringLiteral("none"), false, false);
    // Which rows each statement wrote.
    QVERIFY(f.exec(QStringLiteral("create table FlagWrites (Emp_Id INTEGER, Col TEXT)")));
    for (const QString& column : {QStringLiteral("RunStatus"), QStringLiteral("SignStatus")})
        QVERIFY(f.exec(QStringLiteral("create trigger written_%1 after update of %1 on Employees "
                                      "begin insert into FlagWrites values (new.Emp_Id, '%1'); end")
                           .arg(column)));

    ShownState state;
    ClsServer server(state);
    server.Class_Initialize();
    QCOMPARE(state.connected, std::optional<bool>(true));
    QVERIFY(server.UnCheck());

    // Sorted by column name, then id, so both RunStatus writes come before the SignStatus ones in
    // the expected list.
    const QList<QVariantList> writes =
        f.rows(QStringLiteral("select Emp_Id, Col from FlagWrites order by Col, Emp_Id"));
    const QList<QVariantList> expected = {{2, QStringLiteral("RunStatus")},
                                          {4, QStringLiteral("RunStatus")},
                                          {3, QStringLiteral("SignStatus")},
                                          {4, QStringLiteral("SignStatus")}};
    QCOMPARE(writes.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(writes.at(i).at(0).toInt(), expected.at(i).at(0).toInt());
        QCOMPARE(writes.at(i).at(1).toString(), expected.at(i).at(1).toString());
    }
    const QList<QPair<bool, bool>> open = {{true, true}, {true, true}, {true, true}, {true, true}};
    QCOMPARE(flags(), open);
    // Compared as a QString so the sentinel, not an empty text, must still be there.
    QVERIFY(state.usersNo == QStringLiteral("untouched")); // opening the gate counts nothing
}

void ServerTest::checked_closesEveryFlag()
{
    addUser(QStringLiteral("both"), true, true);
    addUser(QStringLiteral("run"), false, true);
    addUser(QStringLiteral("sign"), true, false);

    ShownState state;
    ClsServer server(state);
    server.Class_Initialize();
    // Set to a non-empty count so the test can see Checked clear it.
    state.usersNo = QStringLiteral("3");
    QVERIFY(server.Checked());
    const QList<QPair<bool, bool>> closed = {{false, false}, {false, false}, {false, false}};
    QCOMPARE(flags(), closed);
    QCOMPARE(state.connected, std::optional<bool>(false));
    QCOMPARE(state.usersNo, QString());

    // Without a connection nothing is shown as closed.
    Fixture::instance().writeDataSource(kUnreachable);
    ShownState broken;
    ClsServer unreachable(broken);
    unreachable.Class_Initialize();
    broken.usersNo = QStringLiteral("3");
    QVERIFY(!unreachable.Checked());
    QCOMPARE(broken.usersNo, QStringLiteral("3"));
}

void ServerTest::onlineUsers_countsOpenDaysOfAnyDate()
{
    Fixture& f = Fixture::instance();
    ShownState state;
    ClsServer server(state);
    server.Class_Initialize();
    QVERIFY(server.OnlineUsers());
    QCOMPARE(state.usersNo, QStringLiteral("0"));

    const int ann = addUser(QStringLiteral("ann"), true, true);
    const int bob = addUser(QStringLiteral("bob"), true, true);
    const int cid = addUser(QStringLiteral("cid"), true, true);
    const QDate today(2024, 5, 14);
    f.addDay(ann, today, QTime(9, 0), trevo::kOpenDay, QTime(9, 0));
    f.addDay(bob, today.addDays(-40), QTime(8, 30), trevo::kOpenDay, QTime(8, 30)); // never closed
    f.addDay(ann, today.addDays(-1), QTime(9, 0), today.addDays(-1), QTime(17, 0));
    f.addDay(cid, today.addDays(3), QTime(9, 0), trevo::kRequestDay, QTime(9, 0)); // a requested day
    QVERIFY(server.OnlineUsers());
    QCOMPARE(state.usersNo, QStringLiteral("2"));

    // Renaming the attendance table makes the count query fail: OnlineUsers then returns false and
    // clears the count instead of leaving the old "2".
    QVERIFY(f.exec(QStringLiteral("alter table Empattendance rename to Gone")));
    QVERIFY(!server.OnlineUsers());
    QCOMPARE(state.usersNo, QString());
}

void ServerTest::startUp_changesNoFlagBeforeFirstTick()
{
    addUser(QStringLiteral("ann"), false, false);
    addUser(QStringLiteral("bob"), true, false);
    // Taken before Main, so the check after start-up shows that connecting changed no flag.
    const QList<QPair<bool, bool>> before = flags();

    MessageRecorder messages;
    ServerConsole console;
    console.Main();
    FrmServer& window = console.window();
    verifyShown(console, true);
    QCOMPARE(label(window, "lblUsersNo"), QStringLiteral("0"));
    QVERIFY(window.Timer1->isActive());
    // The gate cycle ticks every 10000 ms; the flags stay as they were until that first tick, then
    // both turn true for each user.
    QCOMPARE(window.Timer1->interval(), 10000);
    QVERIFY(window.Timer2->isActive());
    QCOMPARE(flags(), before);

    window.Timer1_Timer();
    const QList<QPair<bool, bool>> open = {{true, true}, {true, true}};
    QCOMPARE(flags(), open);
    // A working start and first tick show no message at all.
    QVERIFY(messages.records().isEmpty());
}

void ServerTest::startUp_withoutDatabase_showsDisconnected()
{
    addUser(QStringLiteral("ann"), false, true);
    Fixture::instance().writeDataSource(kUnreachable);
    MessageRecorder messages;
    ServerConsole console;
    console.Main();
    FrmServer& window = console.window();
    verifyShown(console, false);
    QCOMPARE(label(window, "lblUsersNo"), QString());
    // A failed start leaves a single space in the duration label, unlike Disconnect, which empties
    // it.
    QCOMPARE(label(window, "lblDuration"), QStringLiteral(" "));
    // Timer1 keeps running so a later tick can reconnect; Timer2 is stopped so no connected time
    // counts.
    QVERIFY(window.Timer1->isActive()); // it retries
    QVERIFY(!window.Timer2->isActive());

    QVERIFY(messages.records().isEmpty()); // the start says nothing

    // The gate cycle cannot keep the gate: it says why.
    window.Timer1_Timer();
    verifyShown(console, false);
    QCOMPARE(messages.texts(),
             QStringList{kGateFails + QStringLiteral("\nThe file \"%1\" cannot be opened.").arg(kUnreachable)});
}

void ServerTest::gateCycle_failureShownOnce_thenRecovery_data()
{
    // Each row breaks the database a different way while the console runs.
    QTest::addColumn<Fixture::Breakage>("how");
    QTest::newRow("no database") << Fixture::Breakage::Spoiled;
    QTest::newRow("an empty file") << Fixture::Breakage::Emptied;
}

// A database that turns into something else while the console runs: the console shows the failing cycle (status,
// amber icon, tooltip, the window's line), says why once, and shows when it works again.
void ServerTest::gateCycle_failureShownOnce_thenRecovery()
{
    QFETCH(Fixture::Breakage, how);
    Fixture& f = Fixture::instance();
    addUser(QStringLiteral("ann"), true, true);
    ServerConsole console;
    console.Main();
    FrmServer& window = console.window();
    // A healthy first tick, so the later failure follows a working cycle and the recorder, made
    // after it, holds only what the failure shows.
    window.Timer1_Timer();
    QVERIFY(window.gateFailure().isEmpty());
    MessageRecorder messages;

    const Fixture::BrokenFile broken = f.breakFile(false, how);
    // The file's bytes right after breaking, compared at the end so the failing ticks leave the
    // broken file unwritten.
    const QByteArray bytes = broken.bytes;
    // Two failing ticks, one message: the failure is reported once, not at every tick.
    window.Timer1_Timer();
    window.Timer1_Timer();
    const QString cause = broken.cause;
    QCOMPARE(messages.texts(), QStringList{kGateFails + QLatin1Char('\n') + cause}); // once
    QCOMPARE(label(window, "lblStatus"), QStringLiteral("Failing")); // not "Connected": it serves no one
    QCOMPARE(messages.records().first().icon, MsgIcon::Critical);
    QCOMPARE(messages.records().first().title, QStringLiteral("Varnel Trevo Server"));
    QCOMPARE(window.gateFailure(), cause);
    QCOMPARE(window.trayIcon()->icon().cacheKey(), window.gateFailingIcon.cacheKey());
    QCOMPARE(window.trayIcon()->toolTip(), QStringLiteral("Varnel Trevo Server\n") + kGateFails);
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("lblGateFailure"))->isHidden());
    QCOMPARE(label(window, "lblGateFailure"), kGateFails + QLatin1Char('\n') + cause);
    QCOMPARE(label(window, "lblUsersNo"), QString());
    QCOMPARE(Fixture::fileBytes(f.databasePath()), bytes);

    // The database back: the gate opens, the console says so and looks as before.
    f.reset();
    addUser(QStringLiteral("ann"), false, false);
    messages.clear();
    window.Timer1_Timer();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("The attendance gate is open again: users can log in.")});
    QCOMPARE(messages.records().first().icon, MsgIcon::Information);
    QVERIFY(window.gateFailure().isEmpty());
    verifyShown(console, true);
    QCOMPARE(window.trayIcon()->toolTip(), QStringLiteral("Varnel Trevo Server"));
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("lblGateFailure"))->isHidden());
    const QList<QPair<bool, bool>> open = {{true, true}};
    QCOMPARE(flags(), open);
}

void ServerTest::gateCycle_failedTickStopsClock_laterTickRestartsIt()
{
    const int ann = addUser(QStringLiteral("ann"), true, true);
    ServerConsole console;
    SteadyClock steady(console.window());
    console.Main();
    FrmServer& window = console.window();
    // Five one-second passes give 00:00:05 before the failure.
    for (int i = 0; i < 5; ++i)
        steady.pass(1);
    QCOMPARE(label(window, "lblDuration"), QStringLiteral(" 00:00:05"));

    MessageRecorder messages;
    // The failing tick stops Timer2 and blanks the duration to a single space, while Timer1 goes
    // on to retry.
    Fixture::instance().writeDataSource(kUnreachable);
    window.Timer1_Timer();
    verifyShown(console, false);
    QCOMPARE(label(window, "lblDuration"), QStringLiteral(" "));
    QVERIFY(!window.Timer2->isActive());
    QVERIFY(window.Timer1->isActive());
    QCOMPARE(messages.records().size(), 1); // why the cycle fails

    // Called without a path, the data source is restored; RunStatus is set to 0 so the reopening
    // tick has something to write.
    Fixture::instance().writeDataSource();
    QVERIFY(Fixture::instance().exec(QStringLiteral("update Employees set RunStatus = 0 where Emp_Id = ?"), {ann}));
    window.Timer1_Timer();
    verifyShown(console, true);
    QVERIFY(window.Timer2->isActive());
    steady.pass(1);
    // Reads 00:00:01 rather than 00:00:06: reconnection starts the connected time from zero.
    QCOMPARE(label(window, "lblDuration"), QStringLiteral(" 00:00:01")); // from zero again
    const QList<QPair<bool, bool>> open = {{true, true}};
    QCOMPARE(flags(), open);
}

void ServerTest::gateCycle_keepsClockCounting()
{
    ServerConsole console;
    SteadyClock steady(console.window());
    console.Main();
    FrmServer& window = console.window();
    for (int i = 0; i < 3; ++i)
        steady.pass(1);
    // Two gate-cycle ticks between clock ticks leave the count alone: 3 seconds plus 1 gives
    // 00:00:04.
    window.Timer1_Timer();
    window.Timer1_Timer();
    steady.pass(1);
    QCOMPARE(label(window, "lblDuration"), QStringLiteral(" 00:00:04"));
    // A locked database held the program up for 20 seconds, and their ticks with it: the time is still right.
    steady.pass(20);
    QCOMPARE(label(window, "lblDuration"), QStringLiteral(" 00:00:24"));
    // Secondcount holds whole seconds since the connection: 4 + 20 = 24.
    QCOMPARE(window.connectedTime().Secondcount, 24);
}

void ServerTest::durationText_data()
{
    // Under a day the text is a space then H:MM:SS, with zero hours as "00", one to nine hours as
    // one digit, and ten or more as two; from one day a "1 Day " or "N Days " prefix replaces the
    // space.
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    constexpr qint64 minute = 60;
    constexpr qint64 hour = 60 * minute;
    constexpr qint64 day = 24 * hour;
    QTest::newRow("just connected") << qint64(0) << " 00:00:00";
    QTest::newRow("first second") << qint64(1) << " 00:00:01";
    QTest::newRow("59 seconds") << qint64(59) << " 00:00:59";
    QTest::newRow("a minute") << minute << " 00:01:00";
    QTest::newRow("one hour and more") << hour + 5 * minute + 9 << " 1:05:09";
    QTest::newRow("almost ten hours") << 10 * hour - 1 << " 9:59:59";
    QTest::newRow("ten hours") << 10 * hour << " 10:00:00";
    QTest::newRow("almost a day") << day - 1 << " 23:59:59";
    QTest::newRow("one day") << day << "1 Day 00:00:00";
    QTest::newRow("two days") << 2 * day << "2 Days 00:00:00";
    QTest::newRow("several days") << 3 * day + 12 * hour + 30 * minute + 45 << "3 Days 12:30:45";
    // 40000 is above 32767, the largest signed 16-bit number, so the day count must not be held in
    // 16 bits.
    QTest::newRow("beyond 16 bits") << 40000 * day << "40000 Days 00:00:00";
}

void ServerTest::durationText()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    // Qualified with :: because the durationText slot of this class would hide the free function
    // of the same name.
    QCOMPARE(::durationText(ConnectedTime::after(seconds)), text);
}

// Each row runs the command from the window's button or from the tray menu; the connect tests
// reuse these rows.
void ServerTest::disconnect_data()
{
    QTest::addColumn<bool>("fromTray");
    QTest::newRow("button") << false;
    QTest::newRow("tray") << true;
}

void ServerTest::disconnect()
{
    QFETCH(bool, fromTray);
    addUser(QStringLiteral("ann"), true, true);
    addUser(QStringLiteral("bob"), false, true);
    ServerConsole console;
    SteadyClock steady(console.window());
    console.Main();
    FrmServer& window = console.window();
    // One clock second passes, so connectedTime holds 1 and the check at the end shows Disconnect
    // keeps it.
    steady.pass(1);

    MessageRecorder messages;
    if (fromTray)
        triggerAction(console.menu().mnuDisconnect);
    else
        button(window, "CmdDisconnect")->click();

    const QList<QPair<bool, bool>> closed = {{false, false}, {false, false}};
    QCOMPARE(flags(), closed);
    verifyShown(console, false);
    // Disconnect empties the duration label, where a failed start leaves a single space.
    QCOMPARE(label(window, "lblDuration"), QString());
    QCOMPARE(label(window, "lblUsersNo"), QString());
    // Both timers stop, so no later tick opens the gate Disconnect just closed.
    QVERIFY(!window.Timer1->isActive());
    QVERIFY(!window.Timer2->isActive());
    QVERIFY(messages.records().isEmpty());
    QCOMPARE(window.connectedTime().Secondcount, 1); // kept
}

void ServerTest::disconnect_gateNotClosed_data()
{
    QTest::addColumn<bool>("fromTray");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<bool>("runClosed");
    // With RunStatus refused nothing closes; with SignStatus refused RunStatus is already false,
    // so the two flags are written in that order and the first write is not undone.
    QTest::newRow("button, nothing closed") << false << "RunStatus" << false;
    QTest::newRow("button, half closed") << false << "SignStatus" << true;
    QTest::newRow("tray, half closed") << true << "SignStatus" << true;
}

void ServerTest::disconnect_gateNotClosed()
{
    QFETCH(bool, fromTray);
    QFETCH(QString, refused);
    QFETCH(bool, runClosed);
    addUser(QStringLiteral("ann"), true, true);
    ServerConsole console;
    console.Main();
    FrmServer& window = console.window();
    // One clock tick before Disconnect, so the duration label has the tick's text that Disconnect
    // must empty.
    window.Timer2_Timer();
    refuseWritesTo(refused);

    MessageRecorder messages;
    if (fromTray)
        triggerAction(console.menu().mnuDisconnect);
    else
        button(window, "CmdDisconnect")->click();

    // SignStatus stays true in every row, and RunStatus is false only where its write was not
    // refused.
    QCOMPARE(flags().constFirst(), qMakePair(!runClosed, true));
    QCOMPARE(messages.records().size(), 1);
    QVERIFY(messages.records().constFirst().text.contains(kGateMayBeOpen));
    QCOMPARE(messages.records().constFirst().icon, MsgIcon::Critical);
    QCOMPARE(messages.records().constFirst().title, QStringLiteral("Varnel Trevo Server"));
    // The gate was not closed, so the state is not shown as disconnected and Disconnect can be tried again; but
    // the gate cycle stops as asked, so that no tick opens again what was closed.
    verifyShown(console, true);
    QCOMPARE(label(window, "lblDuration"), QString());
    QVERIFY(!window.Timer1->isActive());
    QVERIFY(!window.Timer2->isActive());
}

void ServerTest::exit_closesGateAndStopsTimers()
{
    addUser(QStringLiteral("ann"), true, true);
    addUser(QStringLiteral("bob"), true, false);
    ServerConsole console;
    console.Main();
    FrmServer& window = console.window();
    // Counts exitRequested emissions, the sign that the console asks to end.
    QSignalSpy exits(&console.menu(), &FrmMenu::exitRequested);

    MessageRecorder messages;
    triggerAction(console.menu().mnuExit);
    const QList<QPair<bool, bool>> closed = {{false, false}, {false, false}};
    QCOMPARE(flags(), closed);
    QCOMPARE(exits.size(), 1);
    QVERIFY(!window.Timer1->isActive());
    QVERIFY(!window.Timer2->isActive());
    // After Exit the tray icon and the window are hidden, both timers stop, and no message is
    // shown when the gate closes.
    QVERIFY(!window.trayIcon()->isVisible());
    QVERIFY(!window.isVisible());
    QVERIFY(messages.records().isEmpty());
}

void ServerTest::exit_gateNotClosed_data()
{
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("exit anyway") << MsgAnswer::Yes;
    QTest::newRow("stay") << MsgAnswer::No;
}

void ServerTest::exit_gateNotClosed()
{
    QFETCH(MsgAnswer, answer);
    addUser(QStringLiteral("ann"), true, true);
    ServerConsole console;
    console.Main();
    FrmServer& window = console.window();
    QSignalSpy exits(&console.menu(), &FrmMenu::exitRequested);
    // With SignStatus refused the gate cannot close fully, so Exit asks a Yes/No question instead
    // of ending at once.
    refuseWritesTo(QStringLiteral("SignStatus"));

    MessageRecorder messages;
    // The recorder answers the next message box with this row's answer.
    messages.script(answer);
    triggerAction(console.menu().mnuExit);
    QCOMPARE(messages.records().size(), 1);
    QVERIFY(messages.records().constFirst().text.contains(kGateMayBeOpen));
    QCOMPARE(messages.records().constFirst().icon, MsgIcon::Critical);
    QCOMPARE(messages.records().constFirst().buttons, trevo::MsgButtons::YesNo);
    const bool ended = answer == MsgAnswer::Yes;
    // Yes ends the console and stops both timers; No keeps it running with its gate cycle going.
    QCOMPARE(exits.size(), ended ? 1 : 0);
    QCOMPARE(window.Timer1->isActive(), !ended);
    QCOMPARE(window.Timer2->isActive(), !ended);
    // In both rows the console stays shown as connected, as the gate was not closed.
    verifyShown(console, true); // never shown as closed
}

void ServerTest::connect_opensGateAtOnce_data()
{
    disconnect_data();
}

void ServerTest::connect_opensGateAtOnce()
{
    QFETCH(bool, fromTray);
    const int ann = addUser(QStringLiteral("ann"), true, true);
    ServerConsole console;
    SteadyClock steady(console.window());
    console.Main();
    FrmServer& window = console.window();
    // Thirty seconds of connected time before Disconnect, so the check at the end can show Connect
    // starts again from zero.
    steady.pass(30);
    button(window, "CmdDisconnect")->click();
    // An open day added while disconnected, so the user count of 1 right after Connect shows
    // Connect counts at once.
    Fixture::instance().addDay(ann, QDate(2024, 5, 14), QTime(9, 0), trevo::kOpenDay, QTime(9, 0));

    if (fromTray)
        triggerAction(console.menu().mnuConnect);
    else
        button(window, "CmdConnect")->click();
    verifyShown(console, true);
    const QList<QPair<bool, bool>> open = {{true, true}};
    // Connect opens the gate itself, without waiting for the first Timer1 tick.
    QCOMPARE(flags(), open);
    QCOMPARE(label(window, "lblUsersNo"), QStringLiteral("1"));
    QVERIFY(window.Timer1->isActive());
    QVERIFY(window.Timer2->isActive());
    steady.pass(1);
    // Reads 00:00:01, not 00:00:31, so the count begins with the new connection.
    QCOMPARE(label(window, "lblDuration"), QStringLiteral(" 00:00:01")); // from the new connection
}

void ServerTest::connect_failed_data()
{
    disconnect_data();
}

void ServerTest::connect_failed()
{
    QFETCH(bool, fromTray);
    addUser(QStringLiteral("ann"), true, true);
    ServerConsole console;
    console.Main();
    FrmServer& window = console.window();
    button(window, "CmdDisconnect")->click();
    Fixture::instance().writeDataSource(kUnreachable);

    MessageRecorder messages;
    bool sawWindow = false;
    // Runs when the notice would show; the label check proves the disconnected state is shown
    // first.
    messages.onShow([&](const trevo::MessageRecord&) {
        // The notice comes after the disconnected state is shown, and before the data-source window.
        QCOMPARE(label(window, "lblStatus"), QStringLiteral("Disconnected"));
        // A zero-time single shot runs once the notice has returned and the data-source window's
        // modal loop processes events, so this is where that window is seen and cancelled.
        QTimer::singleShot(0, &window, [&] {
            auto* modal = qobject_cast<frmServerDSN*>(QApplication::activeModalWidget());
            QVERIFY(modal);
            sawWindow = true;
            QVERIFY(!window.Timer1->isActive());
            QVERIFY(!window.Timer2->isActive());
            button(*modal, "CmdCancel")->click();
        });
    });
    if (fromTray)
        triggerAction(console.menu().mnuConnect);
    else
        button(window, "CmdConnect")->click();

    // The notice text starts with a space, and its title is the short one, unlike the server's
    // failure messages.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral(" Select the Attendance.mdb database")});
    QCOMPARE(messages.records().constFirst().icon, MsgIcon::Information);
    QCOMPARE(messages.records().constFirst().title, QStringLiteral("Varnel Trevo"));
    QVERIFY(sawWindow);
    verifyShown(console, false);
    // After the cancelled ask Timer1 still retries, Timer2 stays stopped and the duration is a
    // single space.
    QVERIFY(window.Timer1->isActive());  // the retries go on
    QVERIFY(!window.Timer2->isActive()); // no connected time while disconnected
    QCOMPARE(label(window, "lblDuration"), QStringLiteral(" "));
    const QList<QPair<bool, bool>> closed = {{false, false}};
    QCOMPARE(flags(), closed);

    // The database comes back and a tick reconnects: the tray's Disconnect closes the gate again, although the
    // tray's own first connection had failed.
    Fixture::instance().writeDataSource();
    window.Timer1_Timer();
    verifyShown(console, true);
    QCOMPARE(flags(), (QList<QPair<bool, bool>>{{true, true}}));
    messages.clear();
    triggerAction(console.menu().mnuDisconnect);
    QVERIFY(messages.records().isEmpty());
    QCOMPARE(flags(), closed);
    verifyShown(console, false);
}

void ServerTest::close_help_andNoTray()
{
    ServerConsole console;
    console.Main();
    FrmServer& window = console.window();
    // No notification area offscreen: the window stands in for the icon, and the tray menu's commands work.
    QVERIFY(!window.hasTray());
    QVERIFY(window.isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&window));

    trevo::HelpRecorder help;
    button(window, "CmdHelp")->click();
    button(window, "CmdConnect")->setFocus();
    // F1 on a button must open the same help topic as the Help button, so help.calls holds that
    // topic twice.
    QTest::keyClick(button(window, "CmdDisconnect"), Qt::Key_F1);
    const QPair<QString, QString> topic(trevo::helpFilePath(),
                                        QStringLiteral("4-1Alookattheinterface.htm#server-console"));
    QCOMPARE(help.calls, (QList<QPair<QString, QString>>{topic, topic}));

    // Cancel only minimizes the window; both timers keep running, and the tray's Open command
    // shows it again.
    button(window, "CmdCancel")->click();
    QVERIFY(window.isMinimized());
    QVERIFY(window.Timer1->isActive());
    QVERIFY(window.Timer2->isActive());
    triggerAction(console.menu().MnuOpen);
    QVERIFY(window.isVisible());
    QVERIFY(!window.isMinimized());
}

// Without a notification area the window carries the tray menu, so the operator can end the console from the
// screen, and the gate is closed when it ends.
void ServerTest::noTray_windowCarriesTheTrayMenu()
{
    addUser(QStringLiteral("ann"), true, true);
    ServerConsole console;
    console.Main();
    FrmServer& window = console.window();
    QVERIFY(!window.hasTray());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* bar = window.findChild<QMenuBar*>(QStringLiteral("menuBar"));
    QVERIFY(bar && bar->isVisible());
    // The window's menu bar holds a single File menu with the tray menu's commands.
    QCOMPARE(bar->actions().size(), 1);
    QAction* fileItem = bar->actions().constFirst();
    QCOMPARE(fileItem->text(), QStringLiteral("File"));
    QMenu* file = fileItem->menu();
    QStringList items;
    for (const QAction* action : file->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Items are read by text, with "-" for each separator, so order and the mnemonic in "E&xit"
    // are both checked.
    QCOMPARE(items, QStringList({"Connect", "Disconnect", "E&xit", "-", "Open Varnel Trevo Server"}));
    QVERIFY(!console.menu().mnuConnect->isEnabled()); // the state shows there as in the tray
    QVERIFY(console.menu().mnuDisconnect->isEnabled());

    // A tick first, so the flags are true and Exit has a gate to close.
    window.Timer1_Timer();
    QSignalSpy exits(&console.menu(), &FrmMenu::exitRequested);
    MessageRecorder messages;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileItem).center());
    // The menu pops up through the event loop, so QTRY_VERIFY keeps processing events until it is
    // visible.
    QTRY_VERIFY(file->isVisible());
    // X is Exit's mnemonic, so this key chooses Exit from the open menu.
    QTest::keyClick(file, Qt::Key_X); // E&xit
    QCOMPARE(exits.size(), 1);
    // Ending from the window's menu closes the gate with no message, as the tray menu does.
    QCOMPARE(flags(), (QList<QPair<bool, bool>>{{false, false}}));
    QVERIFY(!window.isVisible());
    QVERIFY(!window.Timer1->isActive());
    QVERIFY(!window.Timer2->isActive());
    QVERIFY(messages.records().isEmpty());
}

// Only visible data-source windows count, so a hidden or closing one is left out.
static QList<frmServerDSN*> dataSourceWindows(FrmServer& window)
{
    QList<frmServerDSN*> shown;
    for (frmServerDSN* dsn : window.findChildren<frmServerDSN*>())
        if (dsn->isVisible())
            shown << dsn;
    return shown;
}

// Set Database shows the console's data-source window beside the console; a second click brings the same window,
// and Close leaves the console as it was.
void ServerTest::setDatabase_opensOneModelessWindow()
{
    addUser(QStringLiteral("ann"), true, true);
    ServerConsole console;
    console.Main();
    FrmServer& window = console.window();
    window.Timer1_Timer();
    const QList<QPair<bool, bool>> before = flags();
    MessageRecorder messages;

    button(window, "cmdSetDatabase")->click();
    QCOMPARE(dataSourceWindows(window).size(), 1);
    const QPointer<frmServerDSN> first = dataSourceWindows(window).constFirst();
    // The Set Database window is modeless: no modal widget is active while it is open.
    QVERIFY(!first->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    button(window, "cmdSetDatabase")->click();
    // A second click brings up the same window object rather than a new one.
    QCOMPARE(dataSourceWindows(window), QList<frmServerDSN*>{first.data()});

    button(*first, "CmdCancel")->click();
    // A QPointer turns null once its object is destroyed; QTRY_VERIFY runs the event loop until
    // that happens.
    QTRY_VERIFY(first.isNull()); // closed windows are not kept
    QVERIFY(messages.records().isEmpty());
    verifyShown(console, true);
    QVERIFY(window.Timer1->isActive());
    QVERIFY(window.Timer2->isActive());
    QCOMPARE(flags(), before);
    // Closing without OK leaves the data-source entry as the fixture wrote it.
    QCOMPARE(trevo::dataSourcePath(), Fixture::instance().databasePath());

    // After the old window is destroyed, a click opens a new one.
    button(window, "cmdSetDatabase")->click();
    QCOMPARE(dataSourceWindows(window).size(), 1);
}

// A failed Connect asks for the database with the modal window; one opened by Set Database closes first, so that
// only one of them writes the entry.
void ServerTest::setDatabase_givesWayToTheModalAsk()
{
    ServerConsole console;
    console.Main();
    FrmServer& window = console.window();
    button(window, "cmdSetDatabase")->click();
    // Kept in a QPointer so the test can see it destroyed after the modal ask.
    const QPointer<frmServerDSN> modeless = dataSourceWindows(window).constFirst();
    button(window, "CmdDisconnect")->click();
    Fixture::instance().writeDataSource(kUnreachable);

    MessageRecorder messages;
    QList<frmServerDSN*> shownWhileAsking;
    messages.onShow([&](const trevo::MessageRecord&) {
        QTimer::singleShot(0, &window, [&] {
            auto* modal = qobject_cast<frmServerDSN*>(QApplication::activeModalWidget());
            QVERIFY(modal);
            // Taken while the modal window is open: exactly one data-source window is visible, and
            // it is not the modeless one.
            shownWhileAsking = dataSourceWindows(window);
            button(*modal, "CmdCancel")->click();
        });
    });
    button(window, "CmdConnect")->click();

    QCOMPARE(shownWhileAsking.size(), 1);
    QVERIFY(shownWhileAsking.constFirst() != modeless.data());
    QTRY_VERIFY(modeless.isNull());
    QVERIFY(dataSourceWindows(window).isEmpty());
    verifyShown(console, false);
}

void ServerTest::dsn_okOnlyAfterBrowse_andHelp()
{
    ServerConsole console;
    console.Main();
    ScriptedDSN dsn(console.state());
    dsn.show();
    QVERIFY(QTest::qWaitForWindowActive(&dsn));
    // The data-source window hides its Help button; F1 on Browse opens the installing topic
    // instead.
    QVERIFY(!button(dsn, "CmdHelp")->isVisible());
    trevo::HelpRecorder help;
    QTest::keyClick(button(dsn, "cmdBrows"), Qt::Key_F1);
    QCOMPARE(help.calls,
             (QList<QPair<QString, QString>>{{trevo::helpFilePath(), QStringLiteral("3-InstallingVarnelTrevo.htm")}}));

    QPushButton* ok = button(dsn, "cmdDSN");
    QVERIFY(!ok->isEnabled());
    // chosen is still empty here, as when the dialog is cancelled, so OK stays disabled.
    button(dsn, "cmdBrows")->click(); // cancelled
    QVERIFY(!ok->isEnabled());
    dsn.chosen = Fixture::instance().databasePath();
    button(dsn, "cmdBrows")->click();
    // A chosen path enables OK and fills the Text2 field.
    QVERIFY(ok->isEnabled());
    QCOMPARE(dsn.findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), dsn.chosen);
}

void ServerTest::dsn_refusesOtherNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("emptied") << "";
    // Case differs, a suffix follows, or the path ends in a slash: only a file named exactly
    // Attendance.mdb is taken.
    QTest::newRow("letter case") << "/data/attendance.mdb";
    QTest::newRow("longer name") << "/data/Attendance.mdb.bak";
    QTest::newRow("a folder") << "/data/Attendance.mdb/";
}

void ServerTest::dsn_refusesOtherNames()
{
    QFETCH(QString, path);
    ServerConsole console;
    console.Main();
    ScriptedDSN dsn(console.state());
    dsn.show();
    dsn.chosen = QStringLiteral("/data/Attendance.mdb");
    // Browse first enables OK; the text is then changed, so the name check runs on what the field
    // holds when OK is clicked.
    button(dsn, "cmdBrows")->click();
    dsn.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(path);

    MessageRecorder messages;
    button(dsn, "cmdDSN")->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Please choose Attendance.mdb database.")});
    QCOMPARE(messages.records().constFirst().icon, MsgIcon::Critical);
    QCOMPARE(messages.records().constFirst().title, QStringLiteral("Varnel Trevo"));
    // A refused name writes no entry and leaves the window open.
    QCOMPARE(trevo::dataSourcePath(), Fixture::instance().databasePath());
    QVERIFY(dsn.isVisible());
}

void ServerTest::dsn_write_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::newRow("database found") << true;
    QTest::newRow("database missing") << false;
}

void ServerTest::dsn_write()
{
    QFETCH(bool, reachable);
    addUser(QStringLiteral("ann"), false, false);
    const QString path = reachable ? Fixture::instance().databasePath() : kUnreachable;
    // The console starts without a database and its gate cycle stopped, as after a failed Connect.
    Fixture::instance().writeDataSource(QStringLiteral("/elsewhere/Attendance.mdb"));
    ServerConsole console;
    console.Main();
    FrmServer& window = console.window();
    verifyShown(console, false);
    // The gate cycle stopped here stands for a failed Connect; OK must start it again.
    window.setGateCycle(false);

    ScriptedDSN dsn(console.state());
    dsn.show();
    dsn.chosen = path;
    button(dsn, "cmdBrows")->click();
    MessageRecorder messages;
    button(dsn, "cmdDSN")->click();

    // The success message is shown in both rows, whether the chosen database exists or not.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("DSN creation has been successful. Please restart Varnel "
                                                          "Trevo Server to get it stabilized")});
    QCOMPARE(messages.records().constFirst().icon, MsgIcon::Information);
    QCOMPARE(messages.records().constFirst().title, QStringLiteral("Varnel Trevo Server"));
    QCOMPARE(trevo::dataSourcePath(), path);
    // Besides the path, the entry's Driver value is set to the installed driver.
    QCOMPARE(trevo::ReadRegistryValue(trevo::HKEY_LOCAL_MACHINE, QString::fromLatin1(trevo::kDataSourceKey), QStringLiteral("Driver"))
                 .toString(),
             trevo::installedDriver());
    QCOMPARE(dsn.result(), int(QDialog::Accepted));
    QVERIFY(!dsn.isVisible());
    // The console shows what the reconnection gave, everywhere; the gate cycle runs again.
    verifyShown(console, reachable);
    // OK reconnects at once: Timer2 runs only if the database was found, while Timer1 runs in both
    // rows.
    QCOMPARE(window.Timer2->isActive(), reachable);
    QVERIFY(window.Timer1->isActive());
    const QList<QPair<bool, bool>> untouched = {{false, false}};
    // Writing the entry does not open the gate; the flags stay false until a tick.
    QCOMPARE(flags(), untouched); // the gate opens at the next tick
}

// Every window of the console shows exactly its caption as its title.
void ServerTest::windowTitles_areTheirCaptions()
{
    trevo::nameProgram(QStringLiteral("Varnel Trevo Server")); // as the program names itself at its start
    ServerConsole console;
    console.Main();
    frmServerDSN dsn(console.state());
    dsn.show();
    trevo::ShowHelpTopic(trevo::helpFilePath(), QStringLiteral("4-1Alookattheinterface.htm"));
    const std::unique_ptr<QMessageBox> box = trevo::makeMessageBox(
        {QStringLiteral("OK"), trevo::MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Varnel Trevo Server")});
    box->show();
    QVERIFY(console.window().isVisible());
    // All of them, with the data-source window's file dialog open.
    QStringList wrong = {QStringLiteral("(not walked)")};
    // Runs inside the file dialog's modal loop, so the walk sees that dialog too; closing it then
    // lets click() return.
    QTimer::singleShot(0, &dsn, [&wrong] {
        wrong = wrongWindowTitles();
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    dsn.findChild<QPushButton*>(QStringLiteral("cmdBrows"))->click();
    QCOMPARE(wrong, QStringList());
}

void ServerTest::secondStart_endsAtOnce()
{
    // Both starts share a private lock folder, so a console the developer runs does not interfere.
    QTemporaryDir lockFolder;
    QVERIFY(lockFolder.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), lockFolder.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString program = QStringLiteral(TREVO_BIN_DIR "/TrevoServer");

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(program, {});
    QVERIFY(first.waitForStarted());
    // Waits up to 10 s for a lock file, so the second start begins only once the first holds the
    // lock.
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(lockFolder.path()).entryList({QStringLiteral("*.lock")}).isEmpty(), 10000);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(program, {});
    // The second start must end by itself within 10 s with exit code 0, while the first keeps
    // running.
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    // Asks the first process to end, and kills it if it is still running after 5 s.
    first.terminate();
    if (!first.waitForFinished(5000)) {
        first.kill();
        first.waitForFinished(5000);
    }
}

// QTEST_MAIN builds the QApplication and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ServerTest)
#include "server_test.moc"
