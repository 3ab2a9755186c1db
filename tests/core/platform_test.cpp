// The platform layers: the write transaction, the password hashes and the single instance.
#include "core/Database.h"
#include "core/platform/PasswordHash.h"
#include "core/platform/SingleInstance.h"
#include "core/platform/WriteTransaction.h"
#include "tests/core/CoreChild.h"
#include "tests/core/CoreFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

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

// Starts `program` a second time beside `first`: what that start said, once it asked `first` to come to the front
// and ended; empty when it did not.
QString secondStart(SingleInstance& first, const QString& program)
{
    QSignalSpy activated(&first, &SingleInstance::activationRequested);
    QProcess second;
    second.start(QStringLiteral(TREVO_CORE_CHILD), {QStringLiteral("claim"), program});
    if (!activated.wait(10000) || !second.waitForFinished(10000))
        return QString();
    return QString::fromLocal8Bit(second.readAllStandardOutput()).trimmed();
}

QString programName(const char* tag)
{
    return QStringLiteral("TrevoTest-%1-%2").arg(QLatin1String(tag)).arg(QCoreApplication::applicationPid());
}

// Sets an environment variable while it lives (empty: unset), and puts the earlier value back.
class EnvironmentValue
{
public:
    EnvironmentValue(const char* name, const QString& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_before = qgetenv(name);
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    }
    ~EnvironmentValue()
    {
        if (m_had)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_before;
};

// A folder made with the given permissions.
QString folderWithMode(const QString& path, QFile::Permissions mode)
{
    QDir().mkpath(path);
    QFile::setPermissions(path, mode);
    return path;
}

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kEveryone = kOwnerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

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
        QCOMPARE(secondStart(first, program), QStringLiteral("refused"));
    }

    // The lock lives where only its user can write: the session's runtime folder, else a folder of his own in his
    // home (named for the machine, as a home may serve several); a name another account made first in the shared
    // temporary folder keeps nothing from starting. Without such a folder the start is refused, saying why.
    void lockOnlyItsUserCanWrite_data()
    {
        QTest::addColumn<QString>("runtime");  // "private", "shared" (others may write) or "" (none)
        QTest::addColumn<bool>("cacheShared"); // the home's folder is one others may write
        QTest::addColumn<QString>("lockIn");   // "runtime", "home", or "" (refused)
        QTest::newRow("the session's runtime folder") << "private" << false << "runtime";
        QTest::newRow("no runtime folder: the home's") << "" << false << "home";
        QTest::newRow("a runtime folder others may write: the home's") << "shared" << false << "home";
        QTest::newRow("neither is private: refused") << "shared" << true << "";
    }
    void lockOnlyItsUserCanWrite()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, cacheShared);
        QFETCH(QString, lockIn);
        QTemporaryDir scratch(QStringLiteral("/tmp/vt-XXXXXX")); // short: a channel's path has a length limit
        const QString runtimeFolder = scratch.filePath(QStringLiteral("runtime"));
        if (!runtime.isEmpty())
            folderWithMode(runtimeFolder, runtime == QLatin1String("private") ? kOwnerOnly : kEveryone);
        const QString cache = scratch.filePath(QStringLiteral("cache"));
        const QString homeFolder = cache + QStringLiteral("/varnel-trevo");
        if (cacheShared)
            folderWithMode(homeFolder, kEveryone);
        const EnvironmentValue runtimeDir("XDG_RUNTIME_DIR", runtime.isEmpty() ? QString() : runtimeFolder);
        const EnvironmentValue cacheHome("XDG_CACHE_HOME", cache);
        // Another account was first with the name the lock once had in the shared temporary folder.
        const QString program = programName("private");
        QFile squatted(QDir::temp().filePath(QStringLiteral("varnel-trevo-%1-%2.lock").arg(program).arg(getuid())));
        QVERIFY(squatted.open(QIODevice::WriteOnly));
        squatted.write("1\nother\nhost\n");
        squatted.close();

        SingleInstance instance(program);
        if (lockIn.isEmpty()) {
            QVERIFY(!instance.claim());
            QCOMPARE(instance.refusal(),
                     QStringLiteral("There is no folder that only you can write, for the lock that keeps the program "
                                    "from running twice:\nOther accounts can write into the folder \"%1\".\n"
                                    "Other accounts can write into the folder \"%2\".")
                         .arg(runtimeFolder, homeFolder));
            squatted.remove();
            return;
        }
        QVERIFY(instance.claim());
        QVERIFY(instance.refusal().isEmpty());
        const QString expected =
            lockIn == QLatin1String("runtime")
                ? QDir(runtimeFolder).filePath(QStringLiteral("varnel-trevo-%1.lock").arg(program))
                : QDir(homeFolder).filePath(QStringLiteral("%1-%2.lock").arg(program, QSysInfo::machineHostName()));
        QVERIFY2(QFile::exists(expected), qPrintable(expected));
        QCOMPARE(QFileInfo(QFileInfo(expected).path()).permissions() & kEveryone, kOwnerOnly);
        // Later starts find it there, and it comes to the front.
        QCOMPARE(secondStart(instance, program), QStringLiteral("refused"));
        squatted.remove();
    }

    // A lock held by a program that does not answer (hung, or not yet listening): the start says why.
    void startRefusedWhenTheHolderDoesNotAnswer()
    {
        const QString program = programName("mute");
        QLockFile held(QDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
                           .filePath(QStringLiteral("varnel-trevo-%1.lock").arg(program)));
        QVERIFY(held.tryLock());
        QProcess second;
        second.start(QStringLiteral(TREVO_CORE_CHILD), {QStringLiteral("claim"), program});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(QString::fromLocal8Bit(second.readAllStandardOutput()).trimmed(),
                 QStringLiteral("refused: The program is running already (process %1), but it does not answer.\n"
                                "Wait a moment and start it again, or end that process.")
                     .arg(QCoreApplication::applicationPid()));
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
