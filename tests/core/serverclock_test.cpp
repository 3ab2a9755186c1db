// The server clock: the modification time of a file created beside the shared database.
#include "core/DataAccess.h"
#include "tests/core/CoreChild.h"
#include "tests/support/Fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <odbcinst.h>

using namespace trevo;

namespace {

QDateTime nowToTheSecond()
{
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

void leaveFile(const QString& path, const QDateTime& stamp)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(QFileInfo(path).lastModified(), stamp);
}

void leaveOldFile(const QString& path)
{
    leaveFile(path, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The file system may stamp a file up to a clock tick behind the process's clock.
bool isNow(const QDateTime& time, const QDateTime& before, const QDateTime& after)
{
    return time >= before.addSecs(-1) && time <= after && time.time().msec() == 0;
}

} // namespace

class ServerClockTest : public QObject
{
    Q_OBJECT

private:
    QString dataFolder() const { return QFileInfo(Fixture::instance().databasePath()).path(); }
    QString inDataFolder(const QString& name) const { return QDir(dataFolder()).filePath(name); }

private slots:
    void init()
    {
        Fixture::instance().reset();
        // Files an earlier test left beside the database.
        for (const QString& name : filesIn(dataFolder())) {
            if (name != QLatin1String("Attendance.mdb"))
                QVERIFY(QFile::remove(inDataFolder(name)));
        }
    }

    void readsTheTimeOfTheClockFile()
    {
        DataAccess access;
        const QDateTime before = nowToTheSecond();
        const bool read = access.ServerTime();
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(read);
        QVERIFY2(isNow(access.ServerTimeDate, before, after),
                 qPrintable(access.ServerTimeDate.toString(Qt::ISODateWithMs)));
        QCOMPARE(filesIn(dataFolder()), QStringList{QStringLiteral("Attendance.mdb")}); // no clock file left

        // The same through ServerDateTime with the path.
        const std::optional<QDateTime> direct = access.ServerDateTime(Fixture::instance().databasePath());
        QVERIFY(direct);
        QVERIFY(isNow(*direct, before, QDateTime::currentDateTime()));
    }

    // Files of earlier reads (the one name all readers once shared, and one of a reader that crashed) never give a
    // time, and they go; a file another reader holds right now, files of other names and links stay as they are.
    void leftoverFilesDoNotGiveTheirOldTime()
    {
        const QDateTime now = nowToTheSecond();
        const QStringList leftovers = {QStringLiteral("Attendance.mdbtest.txt"),
                                       QStringLiteral("Attendance.mdbtestQmZkTa.txt")};
        for (const QString& name : leftovers)
            leaveOldFile(inDataFolder(name));
        QStringList kept = {
            QStringLiteral("Attendance.mdbtestHwXbRe.txt"),  // another reader's, stamped a moment ago
            QStringLiteral("Attendance.mdbtest-notes.txt"),  // not a clock file
            QStringLiteral("Attendance.mdbtestQmZkTa.txt~"), // not a clock file
            QStringLiteral("Other.mdbtestQmZkTa.txt"),       // the clock of another database
        };
        leaveFile(inDataFolder(kept.at(0)), now.addSecs(-60));
        for (const QString& name : kept.mid(1))
            leaveOldFile(inDataFolder(name));
        // A link of a clock file's name is no reader's file, however old what it leads to.
        const QString elsewhere = QDir(Fixture::instance().folder()).filePath(QStringLiteral("elsewhere.txt"));
        leaveOldFile(elsewhere);
        QVERIFY(QFile::link(elsewhere, inDataFolder(QStringLiteral("Attendance.mdbtestLnKsOm.txt"))));
        kept << QStringLiteral("Attendance.mdbtestLnKsOm.txt");

        DataAccess access;
        QVERIFY(access.ServerTime());
        QVERIFY2(isNow(access.ServerTimeDate, now, QDateTime::currentDateTime()),
                 qPrintable(access.ServerTimeDate.toString(Qt::ISODate)));
        QStringList expected = kept;
        expected << QStringLiteral("Attendance.mdb");
        expected.sort();
        QCOMPARE(filesIn(dataFolder()), expected);
        QCOMPARE(QFileInfo(inDataFolder(kept.at(0))).lastModified(), now.addSecs(-60));
    }

    // Readers of many programs at the same moment never disturb each other: every read gives a time, and no
    // clock file stays behind.
    void manyReadersAtOnce()
    {
        constexpr int kReaders = 16;
        constexpr int kReads = 300;
        QList<QProcess*> readers;
        for (int i = 0; i < kReaders; ++i) {
            auto* reader = new QProcess(this);
            reader->start(QStringLiteral(TREVO_CORE_CHILD), {QStringLiteral("clock"), QString::number(kReads)});
            readers << reader;
        }
        for (QProcess* reader : readers)
            QVERIFY(reader->waitForStarted());
        for (QProcess* reader : readers)
            QVERIFY(reader->waitForReadyRead(30000)); // "ready": each waits for the go
        for (QProcess* reader : readers) {
            reader->readAll();
            reader->write("go\n");
        }
        for (QProcess* reader : readers)
            QVERIFY(reader->waitForBytesWritten()); // a written line waits for the event loop otherwise
        QStringList results;
        for (QProcess* reader : readers) {
            QVERIFY(reader->waitForFinished(120000));
            results << QString::fromLocal8Bit(reader->readAllStandardOutput()).trimmed();
            delete reader;
        }
        QCOMPARE(results, QStringList(kReaders, QStringLiteral("reads=%1 failed=0").arg(kReads)));
        QCOMPARE(filesIn(dataFolder()), QStringList{QStringLiteral("Attendance.mdb")});
    }

    void failedReadKeepsTheEarlierTime_data()
    {
        QTest::addColumn<QString>("databasePath");
        QTest::newRow("folder is a file") << QStringLiteral("plain/Attendance.mdb");
        QTest::newRow("folder missing") << QStringLiteral("missing/Attendance.mdb");
    }

    void failedReadKeepsTheEarlierTime()
    {
        QFETCH(QString, databasePath);
        Fixture& f = Fixture::instance();
        QFile plain(QDir(f.folder()).filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly | QIODevice::Truncate));
        plain.close();

        DataAccess access;
        QVERIFY(access.ServerTime());
        const QDateTime earlier = access.ServerTimeDate.addDays(-3);
        access.ServerTimeDate = earlier;

        f.writeDataSource(QDir(f.folder()).filePath(databasePath));
        QVERIFY(!access.ServerTime());
        QCOMPARE(access.ServerTimeDate, earlier);

        // A new object whose first read fails keeps the zero time.
        DataAccess fresh;
        QVERIFY(!fresh.ServerTime());
        QCOMPARE(fresh.ServerTimeDate, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));

        // The next read that works sets both again.
        f.writeDataSource();
        QVERIFY(access.ServerTime());
        QVERIFY(access.ServerTimeDate > earlier);
    }

    // One retry, after the object's delay: 1 ms in the main client, 250 ms at the desk and in the sign-in module.
    void retryWaitsTheObjectsDelay()
    {
        Fixture& f = Fixture::instance();
        f.writeDataSource(QDir(f.folder()).filePath(QStringLiteral("missing/Attendance.mdb")));
        QElapsedTimer timer;
        DataAccess desk(250);
        timer.start();
        QVERIFY(!desk.ServerTime());
        QVERIFY2(timer.elapsed() >= 250, qPrintable(QString::number(timer.elapsed())));
        DataAccess client;
        timer.restart();
        QVERIFY(!client.ServerTime());
        QVERIFY2(timer.elapsed() < 200, qPrintable(QString::number(timer.elapsed())));
    }

    // Without a "DBQ" the clock file is "test" and its unique part in the current folder. Nothing else there is
    // touched: with no database name to go by, no file of that folder counts as a clock file left behind.
    void noDatabasePathUsesTheCurrentFolder()
    {
        SQLSetConfigMode(ODBC_SYSTEM_DSN);
        QVERIFY(SQLWritePrivateProfileString("Vrq", "DBQ", nullptr, "odbc.ini"));
        SQLSetConfigMode(ODBC_BOTH_DSN);

        QTemporaryDir current;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(current.path()));
        leaveOldFile(QStringLiteral("test.txt"));
        leaveOldFile(QStringLiteral("testQmZkTa.txt"));
        DataAccess access;
        const QDateTime before = nowToTheSecond();
        const bool read = access.ServerTime();
        QDir::setCurrent(previous);
        QVERIFY(read);
        QVERIFY(isNow(access.ServerTimeDate, before, QDateTime::currentDateTime()));
        QCOMPARE(filesIn(current.path()), QStringList({QStringLiteral("test.txt"), QStringLiteral("testQmZkTa.txt")}));
    }

    void readsASecondApart()
    {
        DataAccess access;
        access.ServerTime();
        const QDateTime first = access.ServerTimeDate;
        QTest::qSleep(1100);
        access.ServerTime();
        const qint64 apart = first.secsTo(access.ServerTimeDate);
        QVERIFY2(apart == 1 || apart == 2, qPrintable(QString::number(apart)));
    }
};

QTEST_GUILESS_MAIN(ServerClockTest)
#include "serverclock_test.moc"
