// The data-access object: its two connections, the fall-back when the shared database cannot be opened, the
// reopening and the release.
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/DatabaseFailure.h"
#include "core/Gate.h"
#include "core/LocalSettings.h"
#include "core/ServerClock.h"
#include "core/SignDeskData.h"
#include "core/platform/BusyWhileWaiting.h"
#include "core/platform/WriteTransaction.h"
#include "tests/core/CoreChild.h"
#include "tests/support/BusyRecorder.h"
#include "tests/support/FixedServerClock.h"
#include "tests/support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace trevo;

namespace {

class CountingAccess : public DataAccess
{
public:
    int errorHands = 0;
    int openings = 0;
    void ErrorHand() override
    {
        ++errorHands;
        DataAccess::ErrorHand();
    }
    bool Class_Initialize() override
    {
        ++openings;
        return DataAccess::Class_Initialize();
    }
};

int companyRows(QSqlDatabase db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select count(*) from Company")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace

class DataAccessTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Fixture::instance().reset(); }

    void newObjectStartsEmpty()
    {
        DataAccess access;
        QVERIFY(!access.errorHandled());
        QCOMPARE(access.ServerTimeDate, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        QVERIFY(!access.connection().isOpen());
        QVERIFY(!access.settingsConnection().isOpen());
    }

    void openingOpensBothConnections()
    {
        CountingAccess access;
        const bool opened = access.Class_Initialize();
        QVERIFY2(access.connection().isOpen(), qPrintable(access.connection().lastError().text()));
        QVERIFY(access.settingsConnection().isOpen());
        QVERIFY(opened);
        QCOMPARE(access.errorHands, 0);
        QVERIFY(!access.errorHandled());
        QCOMPARE(access.connection().driverName(), QStringLiteral("QODBC"));
        QCOMPARE(access.connection().databaseName(), QStringLiteral("Vrq"));
        QCOMPARE(access.settingsConnection().databaseName(), Fixture::instance().settingsPath());
        QCOMPARE(companyRows(access.connection()), 1);
        QSqlQuery settings(access.settingsConnection());
        QVERIFY(settings.exec(QStringLiteral("select count(*) from Settings")) && settings.next());
        QCOMPARE(settings.value(0).toInt(), 2);
    }

    void sharedDatabaseMissing_data()
    {
        QTest::addColumn<bool>("removeFile");
        QTest::newRow("database file removed") << true;
        QTest::newRow("data source points at a missing folder") << false;
    }

    // The opening falls back to `conection` once; when that fails too, ErrorHand runs once.
    void sharedDatabaseMissing()
    {
        QFETCH(bool, removeFile);
        Fixture& f = Fixture::instance();
        if (removeFile)
            QVERIFY(QFile::remove(f.databasePath()));
        else
            f.writeDataSource(QDir(f.folder()).filePath(QStringLiteral("gone/Attendance.mdb")));

        CountingAccess access;
        QVERIFY(!access.Class_Initialize());
        QCOMPARE(access.errorHands, 1);
        QVERIFY(access.errorHandled());
        QVERIFY(!access.connection().isOpen());
        QVERIFY(access.settingsConnection().isOpen()); // left as the first step opened it
        // The data source does not create an empty database in its place.
        QVERIFY(!QFileInfo::exists(f.databasePath()) || !removeFile);

        // A reopening before a write fails the same way, once more.
        QVERIFY(!access.reopen());
        QCOMPARE(access.errorHands, 2);
        QVERIFY(!access.conection());
        QCOMPARE(access.errorHands, 3);
    }

    // The driver manager remembers a data source per process, so "no data source" is shown in a process whose
    // ODBCSYSINI has none.
    void dataSourceMissingInAnotherProcess()
    {
        Fixture& f = Fixture::instance();
        const QString withoutVrq = QDir(f.folder()).filePath(QStringLiteral("no-vrq"));
        QVERIFY(QDir().mkpath(withoutVrq));
        QFile::remove(withoutVrq + QStringLiteral("/odbcinst.ini"));
        QVERIFY(QFile::copy(QDir(f.folder()).filePath(QStringLiteral("odbcinst.ini")),
                            withoutVrq + QStringLiteral("/odbcinst.ini")));
        QFile empty(withoutVrq + QStringLiteral("/odbc.ini"));
        QVERIFY(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
        empty.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QCOMPARE(runCoreChild({QStringLiteral("open"), f.programFolder()}, env),
                 QStringLiteral("errorhand=0 status= got=1 cn=1 cn1=1"));
        env.insert(QStringLiteral("ODBCSYSINI"), withoutVrq);
        QCOMPARE(runCoreChild({QStringLiteral("open"), f.programFolder()}, env),
                 QStringLiteral("errorhand=1 status=Hide got=0 cn=0 cn1=1"));
    }

    // "Settings.mdb" missing: the shared connection opens silently, and the opening reports its failure.
    void settingsFileMissing()
    {
        Fixture& f = Fixture::instance();
        f.removeSettings();
        CountingAccess access;
        QVERIFY(!access.Class_Initialize());
        QVERIFY(access.connection().isOpen());
        QVERIFY(!access.settingsConnection().isOpen());
        QCOMPARE(access.errorHands, 0);
        QVERIFY(!access.errorHandled());
        QVERIFY(!QFileInfo::exists(f.settingsPath())); // never created in its place
        QCOMPARE(companyRows(access.connection()), 1);
    }

    // A later opening that fails half-way does not claim a success, though the shared connection is open again.
    void reopeningFailingHalfWayIsNoSuccess()
    {
        CountingAccess access;
        QVERIFY(access.Class_Initialize());
        Fixture::instance().removeSettings();
        QVERIFY(access.reopen());
        QVERIFY(!access.AfterDSN());
        QCOMPARE(access.connectionFailure().kind, FailureKind::Missing);
    }

    void reopeningGivesFreshConnections()
    {
        Fixture& f = Fixture::instance();
        CountingAccess access;
        access.Class_Initialize();
        const QString sharedName = access.connection().connectionName();
        const QString settingsName = access.settingsConnection().connectionName();
        QVERIFY(access.reopen());
        QVERIFY(access.connection().isOpen() && access.settingsConnection().isOpen());
        QVERIFY(access.connection().connectionName() != sharedName);
        QVERIFY(access.settingsConnection().connectionName() != settingsName);
        QVERIFY(!QSqlDatabase::contains(sharedName));
        QVERIFY(!QSqlDatabase::contains(settingsName));

        // `conection` replaces only the shared one.
        const QString settingsNow = access.settingsConnection().connectionName();
        QVERIFY(access.conection());
        QCOMPARE(access.settingsConnection().connectionName(), settingsNow);

        // AfterDSN follows the data source to another database.
        const QString other = QDir(f.folder()).filePath(QStringLiteral("data/Other.mdb"));
        QFile::remove(other);
        QVERIFY(QFile::copy(f.databasePath(), other));
        {
            QSqlDatabase direct = openDatabaseFile(other, false);
            QVERIFY(QSqlQuery(direct).exec(QStringLiteral("insert into Company (CompanyName) values ('Other')")));
            closeConnection(direct);
        }
        f.writeDataSource(other);
        access.AfterDSN();
        QCOMPARE(companyRows(access.connection()), 2);
        QCOMPARE(access.openings, 3);
    }

    // A window's object: opened at first use, once; released with its connections; a new one afterwards.
    void windowObjectLifecycle()
    {
        const QStringList before = QSqlDatabase::connectionNames();
        DataObject<CountingAccess> object;
        QVERIFY(!object.exists());
        CountingAccess& first = object.get();
        QCOMPARE(first.openings, 1);
        QCOMPARE(&object.get(), &first);
        QCOMPARE(object.get().openings, 1);
        const QString firstShared = first.connection().connectionName();
        QVERIFY(first.connection().isOpen());
        object.release();
        QVERIFY(!object.exists());
        QCOMPARE(QSqlDatabase::connectionNames(), before);

        CountingAccess& second = object.get();
        QCOMPARE(second.openings, 1);
        QVERIFY(second.connection().isOpen());
        QVERIFY(second.connection().connectionName() != firstShared);
        object.release();
        QCOMPARE(QSqlDatabase::connectionNames(), before);
    }

    // The sign-in module and the desk test the clock's last outcome before they write: every read sets it, also one
    // through the base (readServerTime, the start of an act), and an opening leaves it as it is.
    void clockOutcomeOfEveryRead()
    {
        FixedServerClock clock;
        SignDeskData desk(&clock);
        QVERIFY(!desk.gotTime());
        clock.now = QDateTime(QDate(2026, 12, 13), QTime(9, 0));
        QVERIFY(desk.readServerTime());
        QVERIFY(desk.gotTime());
        clock.now.reset();
        {
            const DataAccess::Act act(desk);
            QVERIFY(!desk.gotTime());
        }
        QVERIFY(desk.Class_Initialize());
        QVERIFY(!desk.gotTime());
        clock.now = QDateTime(QDate(2026, 12, 13), QTime(9, 5));
        QVERIFY(desk.ServerTime());
        QVERIFY(desk.gotTime());
        QCOMPARE(desk.ServerTimeDate, *clock.now);
    }

    // A failure names its cause and its file: another program's lock is "busy" (and the wait for it is marked
    // busy), a file of other bytes is damaged, a missing one missing.
    void failuresNameTheirCause()
    {
        Fixture& f = Fixture::instance();
        const QString path = f.settingsPath();

        // Another connection holds the write lock; this one does not wait for it.
        QSqlDatabase holder = openDatabaseFile(path, false);
        QSqlDatabase waiter = openDatabaseFile(path, false);
        QVERIFY(QSqlQuery(waiter).exec(QStringLiteral("PRAGMA busy_timeout = 0")));
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE")));
        {
            const BusyRecorder busy;
            const FailureWatch watch;
            WriteTransaction write(waiter);
            QVERIFY(!write.begin());
            QCOMPARE(watch.failure().kind, FailureKind::Busy);
            QCOMPARE(watch.failure().file, path);
            QVERIFY(failureText(watch.failure()).startsWith(QStringLiteral("The database is busy")));
            QCOMPARE(busy.shown(), (QList<bool>{true, false}));
        }
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("ROLLBACK")));
        closeConnection(holder);
        closeConnection(waiter);

        // Random bytes: the file opens, and the first read says what it is.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray bytes(4096, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919 + 13) % 251);
        file.write(bytes);
        file.close();
        QSqlDatabase damaged = openSettingsDatabase();
        QVERIFY(damaged.isOpen());
        {
            const FailureWatch watch;
            QVERIFY(!lastLoginName(damaged));
            QCOMPARE(watch.failure().kind, FailureKind::Damaged);
        }
        const DatabaseFailure settings = settingsFileFailure(damaged);
        QCOMPARE(settings.kind, FailureKind::Damaged);
        QCOMPARE(failureText(settings), QStringLiteral("The file \"%1\" is damaged or is not a database.").arg(path));
        closeConnection(damaged);

        f.removeSettings();
        QSqlDatabase missing = openSettingsDatabase();
        QCOMPARE(settingsFileFailure(missing).kind, FailureKind::Missing);
        QCOMPARE(failureText(settingsFileFailure(missing)), QStringLiteral("The file \"%1\" is missing.").arg(path));
        closeConnection(missing);
        QVERIFY(!FailureWatch().failed()); // a new watch has seen nothing
    }

    // A file of no bytes opens as a database without tables: it is named as a file that holds no database of ours,
    // through the data source as through a path, and nothing is written into it. A file that cannot be written is
    // named read-only.
    void emptyAndReadOnlyFilesAreNamed()
    {
        Fixture& f = Fixture::instance();
        f.spoil(f.databasePath(), true);
        DataAccess shared;
        QVERIFY(shared.Class_Initialize());
        {
            const FailureWatch watch;
            QVERIFY(!countSignedIn(shared.connection()));
            QCOMPARE(failureText(shared.failureSince(watch)),
                     QStringLiteral("The file \"%1\" holds no Varnel Trevo database.").arg(f.databasePath()));
        }
        QCOMPARE(Fixture::fileBytes(f.databasePath()), QByteArray());

        f.spoil(f.settingsPath(), true);
        QSqlDatabase settings = openSettingsDatabase();
        QCOMPARE(failureText(settingsFileFailure(settings)),
                 QStringLiteral("The file \"%1\" holds no Varnel Trevo database.").arg(f.settingsPath()));
        closeConnection(settings);
        QCOMPARE(Fixture::fileBytes(f.settingsPath()), QByteArray());

        f.reset();
        QSqlDatabase readOnly = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("read-only"));
        readOnly.setDatabaseName(f.settingsPath());
        readOnly.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(readOnly.open());
        {
            const FailureWatch watch;
            QVERIFY(!storeLastLoginName(readOnly, QStringLiteral("ann")));
            QCOMPARE(watch.failure().kind, FailureKind::ReadOnly);
            QCOMPARE(
                failureText(watch.failure()),
                QStringLiteral("The file \"%1\" is read-only: nothing can be written to it.").arg(f.settingsPath()));
        }
        closeConnection(readOnly);
    }

    // The server's clock beside the database: why it cannot be read.
    void clockFailureNamesTheFolder()
    {
        Fixture& f = Fixture::instance();
        const QString gone = QDir(f.folder()).filePath(QStringLiteral("gone"));
        QCOMPARE(failureText(clockFailure(gone + QStringLiteral("/Attendance.mdb"))),
                 QStringLiteral("The server's clock cannot be read: the folder \"%1\" cannot be found.").arg(gone));
        const QString data = QFileInfo(f.databasePath()).absolutePath();
        QCOMPARE(
            failureText(clockFailure(f.databasePath())),
            QStringLiteral("The server's clock cannot be read: the folder \"%1\" did not give the time.").arg(data));
        QCOMPARE(failureText(clockFailure(QString())),
                 QStringLiteral("The server's clock cannot be read: the data source Vrq names no database file."));
    }

    // A statement that meets another connection's write lock waits for it, and the wait shows busy; one given up is
    // a busy database. A reader goes on beside another's reserved lock (a write begun), a writer waits for it too;
    // a statement with nothing in its way shows nothing, nor does one of the program's own write, which holds the
    // lock itself.
    void statementsWaitingForALockShowBusy()
    {
        Fixture& f = Fixture::instance();
        const QString path = f.databasePath();
        QSqlDatabase holder = openDatabaseFile(path, false);
        QSqlDatabase reader = openDatabaseFile(path, false);
        QVERIFY(QSqlQuery(reader).exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        BusyRecorder busy;
        QVERIFY(readCount(reader, QStringLiteral("select count(*) from Employees")));
        QVERIFY(busy.shown().isEmpty());

        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(BusyWhileWaiting::lockHeld(path, false));
        {
            const FailureWatch watch;
            QVERIFY(!readCount(reader, QStringLiteral("select count(*) from Employees")));
            QCOMPARE(watch.failure().kind, FailureKind::Busy);
        }
        QCOMPARE(busy.shown(), (QList<bool>{true, false}));
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("ROLLBACK")));

        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(!BusyWhileWaiting::lockHeld(path, false));
        QVERIFY(BusyWhileWaiting::lockHeld(path, true));
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("ROLLBACK")));
        QVERIFY(!BusyWhileWaiting::lockHeld(path, true));

        {
            WriteTransaction write(holder);
            QVERIFY(write.begin());
            busy.clear();
            QSqlQuery insert(holder);
            QVERIFY(execBound(insert, QStringLiteral("insert into CompanyDepartments values (?)"),
                              {QStringLiteral("Sales")}));
            QVERIFY(readCount(holder, QStringLiteral("select count(*) from CompanyDepartments")));
            QCOMPARE(busy.shown(), QList<bool>());
            QVERIFY(write.commit());
        }
        closeConnection(holder);
        closeConnection(reader);
    }
};

QTEST_GUILESS_MAIN(DataAccessTest)
#include "dataaccess_test.moc"
