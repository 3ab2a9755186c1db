// Every statement that the other tests ran (each test process leaves them in the statements folder) is explained
// on the schema: none may walk a table that grows with time. Plans do not depend on the rows here, since nothing
// gathers statistics, so the empty schema plans as a database of many years does.
#include "core/Database.h"
#include "core/DatabaseFailure.h"
#include "tools/BenchPlans.h"

#include <QDir>
#include <QtTest>

using namespace trevo;

class StatementPlansTest : public QObject
{
    Q_OBJECT

private slots:
    void noStatementWalksAGrowingTable()
    {
        const QList<StatementLog::Statement> statements = readStatementFolder(QStringLiteral(TREVO_STATEMENTS_DIR));
        if (statements.isEmpty())
            QSKIP("no statements noted: run the other tests first");
        QTemporaryDir dir;
        QSqlDatabase db = openDatabaseFile(dir.filePath(QStringLiteral("plans.mdb")), true);
        const FailureWatch watch;
        QVERIFY2(runScript(db, QStringLiteral(":/trevo/schema.sql")), qPrintable(watch.failure().detail));
        QStringList small;
        QStringList growing;
        for (const TableScan& scan : tableScans(db, statements))
            (scan.growing ? growing : small) << scan.line;
        for (const QString& line : small)
            qInfo("walks a small table: %s", qPrintable(line));
        closeConnection(db);
        QVERIFY2(growing.isEmpty(), qPrintable(growing.join(QLatin1Char('\n'))));
        qInfo("%d statements explained", int(statements.size()));
    }

    // The dashboard's cycle runs every six seconds for every user: each of its look-ups reads through an index that
    // answers its whole condition, so that what it reads does not grow with the user's years of history.
    void theCycleReadsNoHistory()
    {
        QTemporaryDir dir;
        QSqlDatabase db = openDatabaseFile(dir.filePath(QStringLiteral("plans.mdb")), true);
        QVERIFY(runScript(db, QStringLiteral(":/trevo/schema.sql")));
        QList<StatementLog::Statement> cycle;
        {
            StatementLog log;
            runCycle(db, QStringLiteral("ann"), 1, QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
            cycle = log.statements;
        }
        QVERIFY(cycle.size() >= 4);
        QStringList found = historyReads(db, cycle);
        for (const TableScan& scan : tableScans(db, cycle))
            found << scan.line;
        closeConnection(db);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(StatementPlansTest)
#include "statement_plans_test.moc"
