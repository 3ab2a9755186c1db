/*
 * Measures and inspects the database work of benchmark steps. It times a step by the median of
 * repeated runs, captures the statements a step issues, and asks SQLite for the query plan of each
 * distinct statement. tableScans and historyReads both go through explainEach and then read the
 * detail text of each plan line: tableScans keeps walks of whole tables, and historyReads keeps
 * index searches on tables that grow with time that leave part of the WHERE condition unmatched by
 * the key. Statement lists can be saved to a file and read back, so one process can record what it
 * ran and another can explain it.
 */
#include "tools/BenchPlans.h"

#include "core/AttendanceDay.h"
#include "core/Gate.h"
#include "core/ProjectClock.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace trevo {

double medianMs(int runs, const std::function<void()>& step)
{
    // A run count of zero or less still times one run through std::max, so median never receives
    // an empty list.
    step();
    QList<double> times;
    for (int run = 0; run < std::max(1, runs); ++run) {
        QElapsedTimer timer;
        timer.start();
        step();
        // nsecsElapsed divided by 1e6 gives fractional milliseconds, e.g. 2,500,000 ns becomes
        // 2.5.
        times << static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    return median(times);
}

double median(QList<double> values)
{
    // values is taken by value, so sorting changes only this copy. The list must not be empty. For
    // an even count the upper middle value is returned, e.g. sorted {1, 2, 3, 4} gives index 2,
    // value 3.
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QList<StatementLog::Statement> statementsOf(const std::function<void()>& step)
{
    // The log is created just before the step and read just after it, so the list it returns holds
    // that run's statements.
    StatementLog log;
    step();
    return log.statements;
}

bool growsWithTime(const QString& table)
{
    static const QStringList growing{
        "Empattendance",           "Tasks",         "AppendLeave", "AppendShortLeave", "AppendCorrection",
        "AppendProjectCorrection", "DelayProjects", "DelayTasks"};
    // Compared without regard to case, so "tasks" and "TASKS" both match. Any name not in the
    // list, including an empty one, counts as not growing.
    return growing.contains(table, Qt::CaseInsensitive);
}

namespace {

QStringList tablesOf(QSqlDatabase db)
{
    QStringList tables;
    QSqlQuery query(db);
    // If this query fails, the list stays empty, tableNamed can resolve nothing, and neither scans
    // nor searches get reported.
    if (query.exec(QStringLiteral("select name from sqlite_master where type = 'table'"))) {
        while (query.next())
            tables << query.value(0).toString();
    }
    return tables;
}

// The table a plan line's name stands for: the table itself, or the table the statement gives that alias;
// empty for a subquery's rows.
QString tableNamed(const QString& name, const QString& sql, const QStringList& tables)
{
    // A direct name match wins before any alias lookup.
    for (const QString& table : tables) {
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    // Matches a word followed by the name, with an optional AS in between. For example, name "t"
    // in "from Tasks t where" captures "Tasks". The name is escaped so that it is matched
    // literally.
    const QRegularExpression alias(
        QStringLiteral("\\b(\\w+)\\s+(?:as\\s+)?%1\\b").arg(QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption);
    // Every match is tried, because a keyword or column can also stand before the name. Only a
    // word that is a known table is accepted.
    for (auto it = alias.globalMatch(sql); it.hasNext();) {
        const QString candidate = it.next().captured(1);
        for (const QString& table : tables) {
            if (table.compare(candidate, Qt::CaseInsensitive) == 0)
                return table;
        }
    }
    return QString();
}

// Explains each statement once (an explanation itself is left out): every line of its plan goes to `line`, the
// failure of one that cannot be explained to `unexplained`.
void explainEach(QSqlDatabase db, const QList<StatementLog::Statement>& statements,
                 const std::function<void(const StatementLog::Statement&, const QString& detail)>& line,
                 const std::function<void(const StatementLog::Statement&, const QString& error)>& unexplained)
{
    // seen holds statement texts, so a text logged many times with different values is explained
    // only with the values of its first occurrence.
    QSet<QString> seen;
    for (const StatementLog::Statement& statement : statements) {
        if (seen.contains(statement.sql) || statement.sql.startsWith(QLatin1String("EXPLAIN"), Qt::CaseInsensitive))
            continue;
        seen.insert(statement.sql);
        QSqlQuery plan(db);
        plan.setForwardOnly(true);
        // The prefix leaves the statement's placeholders unchanged, so its logged values bind in
        // the same order.
        if (!execBound(plan, QStringLiteral("EXPLAIN QUERY PLAN ") + statement.sql, statement.values)) {
            unexplained(statement, plan.lastError().text());
            continue;
        }
        // Column 3 of an EXPLAIN QUERY PLAN row is its detail text, such as "SCAN Tasks" or
        // "SEARCH Tasks USING INDEX ...".
        while (plan.next())
            line(statement, plan.value(3).toString());
    }
}

QString unexplainedLine(const StatementLog::Statement& statement, const QString& error)
{
    // Produces "(not explained: <error>) <sql>", so the failure reason comes before the statement
    // text.
    return QStringLiteral("(not explained: %1) %2").arg(error, statement.sql);
}

} // namespace

QList<TableScan> tableScans(QSqlDatabase db, const QList<StatementLog::Statement>& statements)
{
    const QStringList tables = tablesOf(db);
    QList<TableScan> scans;
    explainEach(
        db, statements,
        [&](const StatementLog::Statement& statement, const QString& detail) {
            static const QRegularExpression scan(QStringLiteral("^SCAN (\\S+)"));
            const QRegularExpressionMatch match = scan.match(detail);
            // Only lines beginning with SCAN count. "SCAN CONSTANT ROW" reads no table, so it is
            // dropped.
            if (!match.hasMatch() || detail.contains(QLatin1String("CONSTANT ROW")))
                return;
            // The word after SCAN may be an alias, so it is resolved against this statement's
            // text.
            const QString table = tableNamed(match.captured(1), statement.sql, tables);
            if (table.isEmpty())
                return; // the rows of a subquery, whose own lines say how they are read
            scans << TableScan{table, QStringLiteral("%1 in: %2").arg(detail, statement.sql), growsWithTime(table)};
        },
        [&](const StatementLog::Statement& statement, const QString& error) {
            // A statement that could not be explained has no table. Marking it growing makes
            // growingTableScans and wholeTableScans both report it.
            scans << TableScan{QString(), unexplainedLine(statement, error), true};
        });
    return scans;
}

QStringList growingTableScans(QSqlDatabase db, const QList<StatementLog::Statement>& statements)
{
    QStringList lines;
    for (const TableScan& scan : tableScans(db, statements)) {
        // Only the growing flag decides, so unexplained statements appear here as well.
        if (scan.growing)
            lines << scan.line;
    }
    return lines;
}

namespace {

// The columns that a statement's condition compares in a way an index can serve (=, <, >, <=, >=, between, in, is),
// of the table a plan line names (its own name or its alias; unqualified columns count for every table).
QSet<QString> searchedColumns(const QString& sql, const QString& planName)
{
    // Takes the text after the first "where", lazily, up to the nearest "order by", "group by",
    // "limit" or the end. For example, "where a = ? and b > ? order by c" yields " a = ? and b > ?
    // ".
    static const QRegularExpression where(QStringLiteral("\\bwhere\\b(.*?)(\\border\\s+by\\b|\\bgroup\\s+by\\b|"
                                                         "\\blimit\\b|$)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    // A term is an optional qualifier and a column, followed by a comparison an index can serve.
    // The lookaheads skip "not", "<>" and "is not". For example, "t.Status = ?" gives qualifier
    // "t" and column "Status".
    static const QRegularExpression term(
        QStringLiteral(
            "(?:(\\w+)\\.)?(?!not\\b)(\\w+)\\s*(?:<=|>=|=|<(?!>)|>|\\bbetween\\b|\\bin\\b|\\bis\\b(?!\\s+not))"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> columns;
    const QRegularExpressionMatch condition = where.match(sql);
    if (!condition.hasMatch())
        return columns;
    for (auto it = term.globalMatch(condition.captured(1)); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        // Unqualified columns count for any plan name. Qualified ones count only when their
        // qualifier equals the plan line's name. Columns are lowercased to match the lowercased
        // key set.
        if (found.captured(1).isEmpty() || found.captured(1).compare(planName, Qt::CaseInsensitive) == 0)
            columns.insert(found.captured(2).toLower());
    }
    return columns;
}

} // namespace

QStringList historyReads(QSqlDatabase db, const QList<StatementLog::Statement>& statements)
{
    const QStringList tables = tablesOf(db);
    QStringList lines;
    // "SEARCH Tasks USING INDEX Tasks_day (Emp_Id=?)": the index key's columns stand in the parentheses.
    static const QRegularExpression search(QStringLiteral("^SEARCH (\\S+) USING .*\\((.*)\\)$"));
    // The key column is the first word of each part, e.g. "Emp_Id=?" gives "Emp_Id".
    static const QRegularExpression keyColumn(QStringLiteral("^(\\w+)"));
    explainEach(
        db, statements,
        [&](const StatementLog::Statement& statement, const QString& detail) {
            const QRegularExpressionMatch match = search.match(detail);
            // A plan name that resolves to no table yields an empty name, which growsWithTime
            // rejects, so only searches of growing tables are judged.
            if (!match.hasMatch() || !growsWithTime(tableNamed(match.captured(1), statement.sql, tables)))
                return;
            QSet<QString> key;
            // Key parts are joined by " AND ", e.g. "(Emp_Id=? AND StartDate=?)" becomes {emp_id,
            // startdate}.
            for (const QString& part : match.captured(2).split(QStringLiteral(" AND ")))
                key.insert(keyColumn.match(part.trimmed()).captured(1).toLower());
            // A line is reported when any searched column is missing from the key. For example, a
            // condition on Emp_Id and Status with key (Emp_Id=?) leaves status to be checked row
            // by row.
            if (!searchedColumns(statement.sql, match.captured(1)).subtract(key).isEmpty())
                lines << QStringLiteral("%1 in: %2").arg(detail, statement.sql);
        },
        [&](const StatementLog::Statement& statement, const QString& error) {
            lines << unexplainedLine(statement, error);
        });
    return lines;
}

void runCycle(QSqlDatabase db, const QString& login, int empId, const QDateTime& serverNow)
{
    // The heartbeat and the running-record check both use the same serverNow.
    sendHeartbeat(db, login, GateFlag::RunStatus, serverNow);
    findOpenDay(db, empId);
    checkRunningRecord(db, empId, serverNow);
    countSignedIn(db);
}

QStringList wholeTableScans(QSqlDatabase db, const std::function<void()>& step)
{
    QStringList lines;
    // Unlike growingTableScans, this keeps every scan, growing or not, together with every
    // unexplained statement.
    for (const TableScan& scan : tableScans(db, statementsOf(step)))
        lines << scan.line;
    return lines;
}

bool writeStatements(const QString& path, const QList<StatementLog::Statement>& statements)
{
    // QSaveFile writes to a temporary file and replaces the path only on commit, so a failed write
    // leaves an earlier file at the path untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // Only the first occurrence of each statement text is written, with its values. Later
    // occurrences with other values are dropped.
    QSet<QString> seen;
    for (const StatementLog::Statement& statement : statements) {
        if (seen.contains(statement.sql))
            continue;
        seen.insert(statement.sql);
        // Each entry is the text followed by its value list, which is the order readStatements
        // reads them back in.
        out << statement.sql << statement.values;
    }
    // If the stream failed, commit is never called, so QSaveFile discards the temporary file.
    return out.status() == QDataStream::Ok && file.commit();
}

QList<StatementLog::Statement> readStatements(const QString& path)
{
    QList<StatementLog::Statement> statements;
    QFile file(path);
    // A missing or unreadable file gives an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return statements;
    QDataStream in(&file);
    // A truncated or unreadable pair sets the stream status and ends the loop. The statements read
    // before it are kept.
    while (!in.atEnd()) {
        StatementLog::Statement statement;
        in >> statement.sql >> statement.values;
        if (in.status() != QDataStream::Ok)
            break;
        statements << statement;
    }
    return statements;
}

QList<StatementLog::Statement> readStatementFolder(const QString& folder)
{
    QList<StatementLog::Statement> all;
    QSet<QString> seen;
    const QDir dir(folder);
    // Files are read in name order, so when two files hold the same text, the values from the
    // earlier-named file win.
    for (const QString& name : dir.entryList({QStringLiteral("*.statements")}, QDir::Files, QDir::Name)) {
        for (const StatementLog::Statement& statement : readStatements(dir.filePath(name))) {
            if (!seen.contains(statement.sql)) {
                seen.insert(statement.sql);
                all << statement;
            }
        }
    }
    return all;
}

} // namespace trevo
