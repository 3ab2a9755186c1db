#pragma once

#include "core/Database.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>

namespace trevo {

// The median time of `runs` runs of `step` (at least one), in milliseconds, after one run that warms the caches.
double medianMs(int runs, const std::function<void()>& step);
// The median of values (at least one).
double median(QList<double> values);

// The statements that `step` runs through execBound, with their values.
QList<StatementLog::Statement> statementsOf(const std::function<void()>& step);

// A query plan line that walks a whole table or index.
struct TableScan
{
    QString table; // the table walked
    QString line;  // "<plan line> in: <statement>"
    bool growing = false;
};

// Whether rows of the table pile up day by day (attendance, project time, requests, deadline changes): a walk of
// it costs more with every year of history. Accounts, projects and the small lists grow with the office only.
bool growsWithTime(const QString& table);

// The plan lines of the statements (each explained once, on `db`) that walk a whole table or index; a statement
// that cannot be explained is listed as a walk of a growing table.
QList<TableScan> tableScans(QSqlDatabase db, const QList<StatementLog::Statement>& statements);
// The lines of those that walk a growing table, as the benchmarks list them.
QStringList growingTableScans(QSqlDatabase db, const QList<StatementLog::Statement>& statements);
// The lines of every walk, of any table, by the statements that `step` runs (the timed steps allow none).
QStringList wholeTableScans(QSqlDatabase db, const std::function<void()>& step);

// The lines of the statements (each explained once, on `db`) that search a growing table through an index that
// leaves part of their condition to be checked row by row: the rows they read grow with the history (a user's
// records of every day, to find the few that are running), even though they keep few.
QStringList historyReads(QSqlDatabase db, const QList<StatementLog::Statement>& statements);

// The dashboard's six-second cycle of the user: the heartbeat, the open day, the running record, the signed-in
// count. Its statements must read neither a whole table nor the user's history.
void runCycle(QSqlDatabase db, const QString& login, int empId, const QDateTime& serverNow);

// Statements kept in a file between processes (the tests note what they ran; the benchmark explains it).
bool writeStatements(const QString& path, const QList<StatementLog::Statement>& statements);
QList<StatementLog::Statement> readStatements(const QString& path);
// Every statement of the files in the folder, each text once.
QList<StatementLog::Statement> readStatementFolder(const QString& folder);

} // namespace trevo
