// The attendance gate and the signed-in count, through `Vrq`; the last login name in "Settings.mdb".
#include "Database.h"
#include "Fixture.h"
#include "Gate.h"
#include "LocalSettings.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace trevo;

class GateTest : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase m_cn;

    QList<QVariantList> flags()
    {
        return Fixture::instance().rows(
            QStringLiteral("select login_name, RunStatus, SignStatus from Employees order by Emp_Id"));
    }

private slots:
    void init()
    {
        Fixture::instance().reset();
        m_cn = openSharedDatabase();
        QVERIFY2(m_cn.isOpen(), qPrintable(m_cn.lastError().text()));
    }

    void cleanup() { closeConnection(m_cn); }

    void openAndCloseEveryFlag()
    {
        Fixture& f = Fixture::instance();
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
        Fixture& f = Fixture::instance();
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
        Fixture& f = Fixture::instance();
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

    // The last login name: stored as text whatever it holds, in every row of `server`.
    void lastLoginName()
    {
        Fixture& f = Fixture::instance();
        QSqlDatabase settings = f.settingsDb();
        QCOMPARE(trevo::lastLoginName(settings), std::nullopt);
        QVERIFY(storeLastLoginName(settings, QStringLiteral("o'neil")));
        QCOMPARE(trevo::lastLoginName(settings), std::optional<QString>(QStringLiteral("o'neil")));
        QVERIFY(f.exec(QStringLiteral("select 1"))); // the shared fixture connection is untouched
        QSqlQuery(settings).exec(QStringLiteral("insert into server (LastUser) values ('x')"));
        QVERIFY(storeLastLoginName(settings, QStringLiteral("ann")));
        QCOMPARE(Fixture::rows(settings, QStringLiteral("select LastUser from server")),
                 (QList<QVariantList>{{"ann"}, {"ann"}}));

        QSqlDatabase closed;
        QVERIFY(!storeLastLoginName(closed, QStringLiteral("ann")));
        QCOMPARE(trevo::lastLoginName(closed), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(GateTest)
#include "gate_test.moc"
