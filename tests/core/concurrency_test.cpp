// Two programs writing the shared database at once through `Vrq`: read-then-write transactions lose nothing and
// never meet "database is locked"; writers take turns, across processes and within one.
#include "tests/core/CoreChild.h"
#include "tests/support/Fixture.h"
#include "core/platform/OdbcIni.h"
#include "core/platform/WriteTransaction.h"
#include "core/platform/WriterTurn.h"

#include <QProcess>
#include <QtTest>

#include <thread>

namespace {
// A core_child holding (or asking for) the writers' turn; its first line says how the asking went.
struct TurnChild
{
    QProcess process;
    QString start(int waitMs)
    {
        process.start(QStringLiteral(TREVO_CORE_CHILD), {QStringLiteral("turn"), QString::number(waitMs)});
        if (!process.waitForStarted() || !process.waitForReadyRead(30000))
            return QStringLiteral("no answer");
        const QString answer = QString::fromLocal8Bit(process.readLine()).trimmed();
        if (answer != QLatin1String("taken"))
            process.waitForFinished(30000);
        return answer;
    }
    void release()
    {
        process.write("release\n");
        process.closeWriteChannel();
        process.waitForFinished(30000);
    }
};
} // namespace

class ConcurrencyTest : public QObject
{
    Q_OBJECT

private slots:
    void twoWritersLoseNothing()
    {
        Fixture& f = Fixture::instance();
        f.reset();
        QVERIFY(f.exec(QStringLiteral("insert into Tasks (Emp_Id, Hours) values (0, 0)")));
        f.db().close(); // no connection of this process takes part

        constexpr int kEach = 500;
        QProcess writers[2];
        for (int i = 0; i < 2; ++i) {
            writers[i].start(QStringLiteral(TREVO_CORE_CHILD),
                             {QStringLiteral("writer"), QString::number(i + 1), QString::number(kEach)});
            QVERIFY(writers[i].waitForStarted());
        }
        for (QProcess& writer : writers) {
            QVERIFY(writer.waitForFinished(120000));
            QCOMPARE(writer.exitCode(), 0);
            QCOMPARE(QString::fromLocal8Bit(writer.readAllStandardOutput()).trimmed(),
                     QStringLiteral("done=%1 locked=0 errors=").arg(kEach));
        }
        QCOMPARE(f.scalar(QStringLiteral("select Hours from Tasks where Emp_Id = 0")).toInt(), 2 * kEach);
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from Empattendance where Emp_Id = 1")).toInt(), kEach);
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from Empattendance where Emp_Id = 2")).toInt(), kEach);
    }

    // A writer of another program holds the turn: this one waits, gives up when its time is over, and gets the
    // turn once the other lets it go, although its earlier wait was still queued for it.
    void theTurnPassesBetweenPrograms()
    {
        Fixture& f = Fixture::instance();
        f.reset();
        const QString database = trevo::dataSourcePath();
        TurnChild holder;
        QCOMPARE(holder.start(1000), QStringLiteral("taken"));
        QVERIFY(QFileInfo::exists(trevo::WriterTurn::lockFileOf(database)));
        trevo::WriterTurn turn;
        QCOMPARE(turn.take(database, 100), trevo::WriterTurn::Outcome::TimedOut);
        QVERIFY(!turn.held());
        holder.release();
        QCOMPARE(turn.take(database, 20000), trevo::WriterTurn::Outcome::Taken);
        TurnChild waiter;
        QCOMPARE(waiter.start(100), QStringLiteral("timed out"));
        turn.give();
        TurnChild next;
        QCOMPARE(next.start(20000), QStringLiteral("taken"));
        next.release();
    }

    // A write transaction holds the turn from its start to its end; the connections of one program queue too.
    void aWriteTransactionHoldsTheTurn()
    {
        Fixture& f = Fixture::instance();
        f.reset();
        QSqlDatabase db = trevo::openSharedDatabase();
        QVERIFY(db.isOpen());
        const QString database = trevo::dataSourcePath();
        {
            trevo::WriteTransaction tx(db);
            QVERIFY(tx.begin());
            TurnChild other;
            QCOMPARE(other.start(100), QStringLiteral("timed out"));
            trevo::WriterTurn::Outcome sameProgram = trevo::WriterTurn::Outcome::Taken;
            std::thread([&] {
                trevo::WriterTurn turn;
                sameProgram = turn.take(database, 100);
            }).join();
            QCOMPARE(sameProgram, trevo::WriterTurn::Outcome::TimedOut);
            QVERIFY(tx.commit());
        }
        TurnChild after;
        QCOMPARE(after.start(20000), QStringLiteral("taken"));
        after.release();
        trevo::closeConnection(db);
    }

    // Without a database file there is nothing to take turns on; the write relies on SQLite's lock alone.
    void noTurnsWithoutAFile()
    {
        trevo::WriterTurn turn;
        QCOMPARE(turn.take(QString(), 100), trevo::WriterTurn::Outcome::NoTurns);
        QCOMPARE(turn.take(QStringLiteral("/nonexistent/Attendance.mdb"), 100), trevo::WriterTurn::Outcome::NoTurns);
    }
};

QTEST_GUILESS_MAIN(ConcurrencyTest)
#include "concurrency_test.moc"
