#include "BenchPlans.h"

#include "Database.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace trevo {

double medianMs(int runs, const std::function<void()>& step)
{
    step();
    QList<double> times;
    for (int run = 0; run < std::max(1, runs); ++run) {
        QElapsedTimer timer;
        timer.start();
        step();
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

QStringList wholeTableScans(QSqlDatabase db, const std::function<void()>& step)
{
    QList<StatementLog::Statement> statements;
    {
        StatementLog log;
        step();
        statements = log.statements;
    }
    QStringList scans;
    QStringList seen;
    for (const StatementLog::Statement& statement : statements) {
        if (seen.contains(statement.sql))
            continue;
        seen << statement.sql;
        QSqlQuery plan(db);
        plan.setForwardOnly(true);
        if (!execBound(plan, QStringLiteral("EXPLAIN QUERY PLAN ") + statement.sql, statement.values)) {
            scans << QStringLiteral("(not explained: %1) %2").arg(plan.lastError().text(), statement.sql);
            continue;
        }
        int lines = 0;
        while (plan.next()) {
            ++lines;
            const QString detail = plan.value(3).toString();
            if (detail.startsWith(QLatin1String("SCAN ")) && !detail.contains(QLatin1String("CONSTANT ROW")))
                scans << QStringLiteral("%1 in: %2").arg(detail, statement.sql);
        }
        if (lines == 0)
            scans << QStringLiteral("(no plan) %1").arg(statement.sql);
    }
    return scans;
}

} // namespace trevo
