// The server clock: the modification time of a file created beside the shared database.
#include "DataAccess.h"
#include "Fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

void leaveOldFile(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(QFileInfo(path).lastModified().date(), QDate(2001, 2, 3));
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
    QString clockFile() const { return Fixture::instance().databasePath() + QStringLiteral("test.txt"); }

private slots:
    void init() { Fixture::instance().reset(); }

    void readsTheTimeOfTheClockFile()
    {
        DataAccess access;
        const QDateTime before = nowToTheSecond();
        access.ServerTime();
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(access.Got, true);
        QVERIFY2(isNow(access.ServerTimeDate, before, after),
                 qPrintable(access.ServerTimeDate.toString(Qt::ISODateWithMs)));
        QVERIFY(!QFileInfo::exists(clockFile()));
        QVERIFY(QDir(QFileInfo(clockFile()).path()).entryList(QDir::Files) ==
                QStringList{QStringLiteral("Attendance.mdb")});

        // The same through ServerDateTime with the path.
        access.Got = false;
        const std::optional<QDateTime> direct = access.ServerDateTime(Fixture::instance().databasePath());
        QVERIFY(direct);
        QVERIFY(isNow(*direct, before, QDateTime::currentDateTime()));
        QCOMPARE(access.Got, true);
    }

    // A file left behind by an earlier read is created anew; its old stamp never comes back.
    void leftoverFileDoesNotGiveItsOldTime()
    {
        leaveOldFile(clockFile());
        DataAccess access;
        const QDateTime before = nowToTheSecond();
        access.ServerTime();
        QCOMPARE(access.Got, true);
        QVERIFY2(isNow(access.ServerTimeDate, before, QDateTime::currentDateTime()),
                 qPrintable(access.ServerTimeDate.toString(Qt::ISODate)));
        QVERIFY(!QFileInfo::exists(clockFile()));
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
        access.ServerTime();
        QVERIFY(access.Got);
        const QDateTime earlier = access.ServerTimeDate.addDays(-3);
        access.ServerTimeDate = earlier;

        f.writeDataSource(QDir(f.folder()).filePath(databasePath));
        access.ServerTime();
        QCOMPARE(access.Got, false);
        QCOMPARE(access.ServerTimeDate, earlier);

        // A new object whose first read fails keeps the zero time.
        DataAccess fresh;
        fresh.ServerTime();
        QCOMPARE(fresh.Got, false);
        QCOMPARE(fresh.ServerTimeDate, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));

        // The next read that works sets both again.
        f.writeDataSource();
        access.ServerTime();
        QCOMPARE(access.Got, true);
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
        desk.ServerTime();
        QVERIFY(!desk.Got);
        QVERIFY2(timer.elapsed() >= 250, qPrintable(QString::number(timer.elapsed())));
        DataAccess client;
        timer.restart();
        client.ServerTime();
        QVERIFY(!client.Got);
        QVERIFY2(timer.elapsed() < 200, qPrintable(QString::number(timer.elapsed())));
    }

    // Without a "DBQ" the clock file is "test.txt" in the current folder.
    void noDatabasePathUsesTheCurrentFolder()
    {
        SQLSetConfigMode(ODBC_SYSTEM_DSN);
        QVERIFY(SQLWritePrivateProfileString("Vrq", "DBQ", nullptr, "odbc.ini"));
        SQLSetConfigMode(ODBC_BOTH_DSN);

        QTemporaryDir current;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(current.path()));
        leaveOldFile(QStringLiteral("test.txt"));
        DataAccess access;
        const QDateTime before = nowToTheSecond();
        access.ServerTime();
        const bool gone = !QFileInfo::exists(QStringLiteral("test.txt"));
        QDir::setCurrent(previous);
        QCOMPARE(access.Got, true);
        QVERIFY(isNow(access.ServerTimeDate, before, QDateTime::currentDateTime()));
        QVERIFY(gone);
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
