// Two programs writing the shared database at once through `Vrq`: read-then-write transactions lose nothing and
// never meet "database is locked".
#include "CoreChild.h"
#include "Fixture.h"

#include <QProcess>
#include <QtTest>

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
};

QTEST_GUILESS_MAIN(ConcurrencyTest)
#include "concurrency_test.moc"
