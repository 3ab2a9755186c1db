// The README's backup and restore: sqlite3's ".backup" of the live database, taken while a program writes, is a
// whole database holding every row committed before it; ".restore" puts it back in place.
#include "tests/support/Fixture.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>

namespace {
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The recipe's own command line: sqlite3 with a busy timeout, one dot-command on the database.
Run sqlite3(const QString& database, const QString& command)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (program.isEmpty())
        return {-1, QString(), QStringLiteral("sqlite3 is not installed (scripts/install-deps installs it)")};
    QProcess process;
    process.start(program, {QStringLiteral("-cmd"), QStringLiteral(".timeout 30000"), database, command});
    if (!process.waitForFinished(120000))
        return {-1, QString(), QStringLiteral("sqlite3 did not finish")};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed(),
            QString::fromLocal8Bit(process.readAllStandardError()).trimmed()};
}

// What a copy holds: the writer's counter, the rows it added, and whether the file is whole.
struct Contents
{
    int counter = -1;
    int rows = -1;
    QString integrity;
};

Contents contents(const QString& path)
{
    Contents found;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                found.integrity = query.value(0).toString();
            if (query.exec(QStringLiteral("select Hours from Tasks where Emp_Id = 0")) && query.next())
                found.counter = query.value(0).toInt();
            if (query.exec(QStringLiteral("select count(*) from Empattendance where Emp_Id = 1")) && query.next())
                found.rows = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy"));
    return found;
}
} // namespace

class BackupTest : public QObject
{
    Q_OBJECT

private:
    Fixture& f = Fixture::instance();

    int committed() { return f.scalar(QStringLiteral("select Hours from Tasks where Emp_Id = 0")).toInt(); }

private slots:
    void copyTakenWhileAProgramWritesAndPutBack()
    {
        f.reset();
        QVERIFY(f.exec(QStringLiteral("insert into Tasks (Emp_Id, Hours) values (0, 0)")));
        // Through the data source, as the programs write: each transaction adds one row and counts it.
        QProcess writer;
        writer.start(QStringLiteral(TREVO_CORE_CHILD),
                     {QStringLiteral("writer"), QStringLiteral("1"), QStringLiteral("100000000")});
        QVERIFY(writer.waitForStarted());
        const auto stop = qScopeGuard([&writer] {
            writer.kill();
            writer.waitForFinished();
        });

        QTRY_VERIFY_WITH_TIMEOUT(committed() >= 5, 60000);
        const int before = committed();
        const QString copy = QDir(f.folder()).filePath(QStringLiteral("Attendance-backup.mdb"));
        QFile::remove(copy);
        const Run backup = sqlite3(f.databasePath(), QStringLiteral(".backup '%1'").arg(copy));
        QVERIFY2(backup.exitCode == 0, qPrintable(backup.err));
        const Contents copied = contents(copy);
        // The writer went on after the copy, so it was writing while the copy was taken.
        QTRY_VERIFY_WITH_TIMEOUT(committed() > copied.counter, 60000);

        QCOMPARE(copied.integrity, QStringLiteral("ok"));
        QVERIFY2(copied.counter >= before, qPrintable(QStringLiteral("%1 < %2").arg(copied.counter).arg(before)));
        QCOMPARE(copied.rows, copied.counter); // no transaction half in the copy

        // Restore: with the programs ended (this one ends in the middle of a write), the copy goes back in place.
        writer.kill();
        QVERIFY(writer.waitForFinished());
        const Run restore = sqlite3(f.databasePath(), QStringLiteral(".restore '%1'").arg(copy));
        QVERIFY2(restore.exitCode == 0, qPrintable(restore.err));
        const Contents restored = contents(f.databasePath());
        QCOMPARE(restored.integrity, QStringLiteral("ok"));
        QCOMPARE(restored.counter, copied.counter);
        QCOMPARE(restored.rows, copied.counter);
    }
};

QTEST_MAIN(BackupTest)
#include "backup_test.moc"
