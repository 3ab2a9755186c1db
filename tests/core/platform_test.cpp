// The platform layers: the write transaction, the password hashes and the single instance.
#include "core/Database.h"
#include "core/platform/PasswordHash.h"
#include "core/platform/SingleInstance.h"
#include "core/platform/WriteTransaction.h"
#include "tests/core/CoreChild.h"
#include "tests/core/CoreFixture.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace trevo;

namespace {

bool insertDepartment(QSqlDatabase db, const QString& name)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("insert into CompanyDepartments (DepartmentName) values (?)"));
    query.addBindValue(name);
    return query.exec();
}

// A first instance in another process, which stays until it is ended.
class FirstInstance
{
public:
    explicit FirstInstance(const QString& program)
    {
        m_process.start(QStringLiteral(TREVO_CORE_CHILD), {QStringLiteral("claim"), program});
        m_process.waitForReadyRead(10000);
        m_answer = QString::fromLocal8Bit(m_process.readAllStandardOutput()).trimmed();
    }
    ~FirstInstance() { crash(); }
    QString answer() const { return m_answer; }
    void crash()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QString m_answer;
};

QString programName(const char* tag)
{
    return QStringLiteral("TrevoTest-%1-%2").arg(QLatin1String(tag)).arg(QCoreApplication::applicationPid());
}

} // namespace

class PlatformTest : public QObject, CoreFixture
{
    Q_OBJECT

private:
    int departments() { return f.scalar(QStringLiteral("select count(*) from CompanyDepartments")).toInt(); }

private slots:
    void init()
    {
        reset();
        QVERIFY(openShared());
    }

    void uncommittedTransactionLeavesNothing()
    {
        {
            WriteTransaction tx(m_cn);
            QVERIFY(tx.begin());
            QVERIFY(tx.active());
            QVERIFY(insertDepartment(m_cn, QStringLiteral("Sales")));
        }
        QCOMPARE(departments(), 0);
        {
            WriteTransaction tx(m_cn);
            QVERIFY(tx.begin());
            QVERIFY(insertDepartment(m_cn, QStringLiteral("Sales")));
            QVERIFY(tx.rollback());
            QVERIFY(!tx.active());
            QVERIFY(!tx.commit()); // nothing left to commit
        }
        QCOMPARE(departments(), 0);
        {
            // The engine ended the transaction by itself: the rollback is refused and logged, and the next writer
            // still gets its turn.
            WriteTransaction tx(m_cn);
            QVERIFY(tx.begin());
            QVERIFY(QSqlQuery(m_cn).exec(QStringLiteral("ROLLBACK")));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ROLLBACK refused")));
            QVERIFY(!tx.rollback());
            WriteTransaction next(m_cn);
            QVERIFY(next.begin());
            QVERIFY(next.commit());
        }
        {
            WriteTransaction tx(m_cn);
            QVERIFY(tx.begin());
            QVERIFY(insertDepartment(m_cn, QStringLiteral("Sales")));
            QVERIFY(insertDepartment(m_cn, QStringLiteral("Support")));
            QVERIFY(tx.commit());
            QVERIFY(!tx.active());
        }
        QCOMPARE(departments(), 2);
    }

    // The write lock is taken at the start: a second writer cannot begin while the first holds it.
    void beginTakesTheWriteLock()
    {
        QSqlDatabase other = openDatabaseFile(f.databasePath(), false);
        QSqlQuery(other).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        WriteTransaction tx(m_cn);
        QVERIFY(tx.begin());
        QVERIFY(!insertDepartment(other, QStringLiteral("Blocked")));
        QVERIFY(tx.commit());
        QVERIFY(insertDepartment(other, QStringLiteral("Free")));
        closeConnection(other);
    }

    void beginOnAClosedConnectionFails()
    {
        QSqlDatabase closed;
        WriteTransaction tx(closed);
        QVERIFY(!tx.begin());
        QVERIFY(tx.lastError().isValid());
        QVERIFY(!tx.commit());
    }

    void passwordHashes()
    {
        const QString hash = hashPassword(QStringLiteral("Secret 1"));
        QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(verifyPassword(QStringLiteral("Secret 1"), hash));
        QVERIFY(!verifyPassword(QStringLiteral("secret 1"), hash));
        QVERIFY(!verifyPassword(QString(), hash));
        QVERIFY(hashPassword(QStringLiteral("Secret 1")) != hash); // salted
        // A password kept in clear, or anything else that is not a hash, matches nothing.
        QVERIFY(!verifyPassword(QStringLiteral("Secret 1"), QStringLiteral("Secret 1")));
        QVERIFY(!verifyPassword(QString(), QString()));
        QVERIFY(!verifyPassword(QStringLiteral("x"), QString(200, QLatin1Char('x'))));
    }

    // The second start is refused and asks the first to come to the front.
    void secondStartActivatesTheFirst()
    {
        const QString program = programName("second");
        SingleInstance first(program);
        QVERIFY(first.claim());
        QSignalSpy activated(&first, &SingleInstance::activationRequested);
        QProcess second;
        second.start(QStringLiteral(TREVO_CORE_CHILD), {QStringLiteral("claim"), program});
        QVERIFY(activated.wait(10000));
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(QString::fromLocal8Bit(second.readAllStandardOutput()).trimmed(), QStringLiteral("refused"));
    }

    void firstInstanceInAnotherProcess()
    {
        const QString program = programName("other");
        {
            FirstInstance running(program);
            QCOMPARE(running.answer(), QStringLiteral("claimed"));
            SingleInstance late(program);
            QVERIFY(!late.claim());
            // A program that crashed does not keep the next start out.
            running.crash();
            SingleInstance next(program);
            QVERIFY(next.claim());
        }
        // Once the first has ended, another process starts normally.
        FirstInstance again(program);
        QCOMPARE(again.answer(), QStringLiteral("claimed"));
    }
};

QTEST_GUILESS_MAIN(PlatformTest)
#include "platform_test.moc"
