// The attendance gate and the signed-in count, through `Vrq`; the last login name and the roles' switches in
// "Settings.mdb".
#include "core/Database.h"
#include "core/Gate.h"
#include "core/LocalSettings.h"
#include "core/LoginCheck.h"
#include "tests/core/CoreFixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace trevo;

class GateTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    QList<QVariantList> flags()
    {
        return f.rows(QStringLiteral("select login_name, RunStatus, SignStatus from Employees order by Emp_Id"));
    }

private slots:
    void init()
    {
        reset();
        QVERIFY(openShared());
    }

    void openAndCloseEveryFlag()
    {
        Fixture::User ann;
        ann.login = QStringLiteral("ann");
        ann.runStatus = false;
        ann.signStatus = true;
        f.addUser(ann);
        Fixture::User bob;
        bob.login = QStringLiteral("bob");
        bob.runStatus = true;
        bob.signStatus = false;
        f.addUser(bob);

        QVERIFY(openGate(m_cn));
        QCOMPARE(flags(), (QList<QVariantList>{{"ann", 1, 1}, {"bob", 1, 1}}));
        QVERIFY(closeGate(m_cn));
        QCOMPARE(flags(), (QList<QVariantList>{{"ann", 0, 0}, {"bob", 0, 0}}));
        QVERIFY(openGate(m_cn));
        QCOMPARE(flags(), (QList<QVariantList>{{"ann", 1, 1}, {"bob", 1, 1}}));
    }

    // The heartbeat lowers one flag of one user, found by login name without regard to case.
    void heartbeatLowersOneFlag()
    {
        f.addUser(QStringLiteral("ann"));
        f.addUser(QStringLiteral("bob"));
        QVERIFY(sendHeartbeat(m_cn, QStringLiteral("ANN"), GateFlag::RunStatus));
        QCOMPARE(flags(), (QList<QVariantList>{{"ann", 0, 1}, {"bob", 1, 1}}));
        QVERIFY(sendHeartbeat(m_cn, QStringLiteral("bob"), GateFlag::SignStatus));
        QCOMPARE(flags(), (QList<QVariantList>{{"ann", 0, 1}, {"bob", 1, 0}}));
        // A login name with an apostrophe is a value like any other.
        QVERIFY(sendHeartbeat(m_cn, QStringLiteral("o'neil"), GateFlag::RunStatus));
        QCOMPARE(flags(), (QList<QVariantList>{{"ann", 0, 1}, {"bob", 1, 0}}));
    }

    // The main client's heartbeat keeps its time beside the flag; the end of its session empties it.
    void heartbeatTimeKept()
    {
        f.addUser(QStringLiteral("ann"));
        const QDateTime at(QDate(2026, 12, 10), QTime(9, 0, 6));
        QVERIFY(sendHeartbeat(m_cn, QStringLiteral("ANN"), GateFlag::RunStatus, at));
        QCOMPARE(f.scalar(QStringLiteral("select RunBeat from Employees")).toDateTime(), at);
        QVERIFY(sendHeartbeat(m_cn, QStringLiteral("ann"), GateFlag::RunStatus)); // the clock unread: kept
        QCOMPARE(f.scalar(QStringLiteral("select RunBeat from Employees")).toDateTime(), at);
        QVERIFY(sendHeartbeat(m_cn, QStringLiteral("ann"), GateFlag::SignStatus, at.addSecs(6))); // not the main one
        QCOMPARE(f.scalar(QStringLiteral("select RunBeat from Employees")).toDateTime(), at);
        QVERIFY(endHeartbeat(m_cn, QStringLiteral("Ann")));
        QVERIFY(f.scalar(QStringLiteral("select RunBeat from Employees")).isNull());
    }

    // Workstation 1's main client sends its heartbeat every 6 seconds and the console opens the gate every 10; a
    // login under the same name on workstation 2 is tried at every second, for every phase of the two timers. It is
    // refused with the busy refusal while the first client lives, whatever the flag reads at that moment; once the
    // first has been silent for three heartbeats (it crashed at second 30), the first console tick after its last
    // heartbeat lets the login in.
    void secondMainClientAtEveryPhase()
    {
        f.addUser(QStringLiteral("ann"));
        const QDateTime start(QDate(2026, 12, 10), QTime(9, 0));
        const auto at = [&start](int tenths) { return start.addMSecs(tenths * 100); };
        constexpr int kCrash = 300; // tenths of a second
        for (int consolePhase = 0; consolePhase < 100; consolePhase += 10) {
            for (int beatPhase = 0; beatPhase < 60; beatPhase += 10) {
                const QString phases =
                    QStringLiteral("console +%1 s, heartbeat +%2 s").arg(consolePhase / 10).arg(beatPhase / 10);
                QVERIFY(f.exec(QStringLiteral("update Employees set RunStatus = 1, RunBeat = null")));
                QCOMPARE(
                    checkLogin(m_cn, QStringLiteral("ann"), QStringLiteral("secret"), {GateFlag::RunStatus, {}, at(0)})
                        .outcome,
                    LoginOutcome::Accepted);
                QVERIFY(sendHeartbeat(m_cn, QStringLiteral("ann"), GateFlag::RunStatus, at(0))); // the login's own
                int lastBeat = 0;
                std::optional<int> accepted;
                int tickAfterLastBeat = 0; // none yet since the last heartbeat (t starts at 1)
                // Tenths of a second: the timers fire on whole seconds of their phase, the login tries in between.
                for (int t = 1; t <= 700 && !accepted; ++t) {
                    if (t % 100 == consolePhase) {
                        QVERIFY(openGate(m_cn));
                        if (!tickAfterLastBeat)
                            tickAfterLastBeat = t;
                    }
                    if (t <= kCrash && t % 60 == (beatPhase + 50) % 60) {
                        QVERIFY(sendHeartbeat(m_cn, QStringLiteral("ann"), GateFlag::RunStatus, at(t)));
                        lastBeat = t;
                        tickAfterLastBeat = 0;
                    }
                    if (t % 10 != 5)
                        continue;
                    const LoginOutcome outcome = checkLogin(m_cn, QStringLiteral("ann"), QStringLiteral("secret"),
                                                            {GateFlag::RunStatus, {}, at(t)})
                                                     .outcome;
                    QVERIFY2(outcome == LoginOutcome::Accepted || outcome == LoginOutcome::GateClosed,
                             qPrintable(phases));
                    if (outcome == LoginOutcome::Accepted)
                        accepted = t;
                }
                QVERIFY2(accepted, qPrintable(phases));
                QVERIFY2(*accepted > kCrash, qPrintable(phases));
                QVERIFY2(tickAfterLastBeat > 0, qPrintable(phases));
                // The first try once three heartbeats went missing and the console has ticked since the last one.
                int expected = std::max(lastBeat + kHeartbeatSeconds * kSilentHeartbeats * 10, tickAfterLastBeat);
                expected += (15 - expected % 10) % 10;
                QCOMPARE(*accepted, expected);
            }
        }
    }

    // Open days of everyone, whatever day they began; closed days and rows entered by a request do not count.
    void countsOpenDays_data()
    {
        QTest::addColumn<int>("open");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("many") << 60;
    }
    void countsOpenDays()
    {
        QFETCH(int, open);
        const QDate today(2024, 6, 12);
        // Around them, days that are not open: closed ones and rows entered by a request.
        f.addDay(1, today, QTime(9, 0), today, QTime(17, 0));
        f.addDay(2, today.addDays(3), QTime(0, 0), kRequestDay, QTime(0, 0));
        for (int i = 0; i < open; ++i)
            f.addDay(10 + i, today.addDays(-i * 3), QTime(8, i % 60), kOpenDay, QTime(8, i % 60)); // any date
        QCOMPARE(countSignedIn(m_cn), std::optional<int>(open));
        // Those begun on one day only: every third day holds one of them.
        QCOMPARE(countSignedIn(m_cn, today), std::optional<int>(open > 0 ? 1 : 0));
        QCOMPARE(countSignedIn(m_cn, today.addDays(1)), std::optional<int>(0));
    }

    void failureIsReported()
    {
        QSqlDatabase closed;
        QVERIFY(!openGate(closed));
        QVERIFY(!closeGate(closed));
        QVERIFY(!sendHeartbeat(closed, QStringLiteral("ann"), GateFlag::RunStatus));
        QCOMPARE(countSignedIn(closed), std::nullopt);
    }

    // The last login name: stored as text whatever it holds, in every row of `server`; none while the row holds
    // no name or there is no row, which is not a failed read.
    void lastLoginName()
    {
        const Lookup<QString> none = std::optional<QString>();
        QSqlDatabase settings = f.settingsDb();
        QCOMPARE(trevo::lastLoginName(settings), none);
        QVERIFY(storeLastLoginName(settings, QStringLiteral("o'neil")));
        QCOMPARE(trevo::lastLoginName(settings), Lookup<QString>(QStringLiteral("o'neil")));
        QVERIFY(f.exec(QStringLiteral("select 1"))); // the shared fixture connection is untouched
        QSqlQuery(settings).exec(QStringLiteral("insert into server (LastUser) values ('x')"));
        QVERIFY(storeLastLoginName(settings, QStringLiteral("ann")));
        QCOMPARE(Fixture::rows(settings, QStringLiteral("select LastUser from server")),
                 (QList<QVariantList>{{"ann"}, {"ann"}}));
        QVERIFY(QSqlQuery(settings).exec(QStringLiteral("delete from server")));
        QCOMPARE(trevo::lastLoginName(settings), none);

        QSqlDatabase closed;
        QVERIFY(!storeLastLoginName(closed, QStringLiteral("ann")));
        QCOMPARE(trevo::lastLoginName(closed), std::nullopt);
    }

    // A role's switches: its own row, matched letter for letter; a word without a row is none, not a failure, and
    // stores nothing.
    void roleSettings()
    {
        QSqlDatabase settings = f.settingsDb();
        QVERIFY(QSqlQuery(settings).exec(QStringLiteral("update Settings set Pending = 0 where Users = 'User'")));
        const Lookup<RoleSettings> user = trevo::roleSettings(settings, QStringLiteral("User"));
        QVERIFY(user && *user);
        QCOMPARE((*user)->users, QStringLiteral("User"));
        QCOMPARE((*user)->operator[](ToolbarSwitch::Pending), false);
        QCOMPARE((*user)->operator[](ToolbarSwitch::ReportTool), true);
        for (const char* word : {"user", "Receptionist"}) {
            const Lookup<RoleSettings> none = trevo::roleSettings(settings, QLatin1String(word));
            QVERIFY2(none && !*none, word);
            QVERIFY2(!storeRoleSwitch(settings, QLatin1String(word), ToolbarSwitch::Show, false), word);
        }
        QSqlDatabase closed;
        QVERIFY(!trevo::roleSettings(closed, QStringLiteral("User")));
    }
};

QTEST_GUILESS_MAIN(GateTest)
#include "gate_test.moc"
