#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "core/platform/BusyWhileWaiting.h"
#include <functional>
#include <optional>

class QSqlQuery;

namespace trevo {

// SignOutdate of a day still open, and of a row entered by a leave request for a day that had none.
inline const QDate kOpenDay{9999, 12, 12};
inline const QDate kRequestDay{9999, 10, 10};

// The password the data source is opened with; a setting whose default is the value every installation shares.
QString dataSourcePassword();

// Opens a new connection to the shared database through the data source `Vrq` (or the one named). The connection
// has a name of its own; give it back with closeConnection. An invalid (not open) connection on failure.
QSqlDatabase openSharedDatabase(const QString& dataSource = QStringLiteral("Vrq"));
// The connection's text as a report is handed it: "DSN=<data source>;UID=<user>". The password is not part of it.
QString connectionString(const QSqlDatabase& db);
// The data source a connection text names; empty when it names none.
QString dataSourceOf(const QString& connectionString);
// Opens "Settings.mdb" in the program's folder; fails when the file is missing (it is never created here).
QSqlDatabase openSettingsDatabase();
// Opens an SQLite file directly by path (tools and tests).
QSqlDatabase openDatabaseFile(const QString& path, bool mayCreate);
void closeConnection(QSqlDatabase& db);

// A text column as a statement reads it: cast to a declared length, which the ODBC driver reads much faster than a
// text of any length (for which it sets aside 64K for every value); a longer value still comes whole.
QString textColumn(const QString& column);
// A whole number computed by the statement (a sum, a flag), declared so for the same reason.
QString numberColumn(const QString& expression);

// A statement's run (prepare and execution, where SQLite takes its locks) is marked as a wait for the database
// while another connection holds the lock the statement needs (BusyWhileWaiting).
class StatementWait
{
public:
    StatementWait(const QSqlQuery& query, const QString& sql);

private:
    BusyWhileWaiting m_busy;
};

// Prepares the statement, binds the values in their order and runs it. A failure is noted (DatabaseFailure.h).
bool execBound(QSqlQuery& query, const QString& sql, const QVariantList& values = {});
// After the last row of a query: false (and noted) when the rows could not be read to the end.
bool readToEnd(const QSqlQuery& query);
// Runs a statement forward only and hands every row to `add`; true when it ran and was read to its end.
bool readRows(QSqlDatabase db, const QString& sql, const QVariantList& values,
              const std::function<void(const QSqlQuery&)>& add);

// While one lives, execBound also notes every statement it runs with its values (the benchmark and the tests
// explain their query plans). Logs nest: a statement is noted in every log alive.
class StatementLog
{
public:
    struct Statement
    {
        QString sql;
        QVariantList values;
    };
    QList<Statement> statements;

    StatementLog();
    ~StatementLog();
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    // Notes a statement in every log alive.
    static void note(const QString& sql, const QVariantList& values);

private:
    StatementLog* m_outer = nullptr;
};

// Runs one of the bundled scripts (":/trevo/schema.sql", ":/trevo/settings.sql") statement by statement; the first
// failure stops it and is noted (FailureWatch).
bool runScript(QSqlDatabase db, const QString& resource);

// Statements whose results are read at once (no cursor stays open across a later write).
// The first column of every row as text.
std::optional<QStringList> readTexts(QSqlDatabase db, const QString& sql, const QVariantList& values = {});
// Whether the statement finds a row; nullopt when it fails.
std::optional<bool> findsRow(QSqlDatabase db, const QString& sql, const QVariantList& values = {});
// The first column of the first row as a number (a count).
std::optional<int> readCount(QSqlDatabase db, const QString& sql, const QVariantList& values = {});
// A write that must change exactly one row: false when it failed or changed none or several.
bool changeOne(QSqlDatabase db, const QString& sql, const QVariantList& values);
// A write of any number of rows: how many it changed; nullopt when it failed.
std::optional<int> rowsChanged(QSqlDatabase db, const QString& sql, const QVariantList& values = {});
// A stored date; nullopt for none.
std::optional<QDate> storedDate(const QVariant& value);
// A write of any number of rows.
bool runBound(QSqlDatabase db, const QString& sql, const QVariantList& values = {});

} // namespace trevo
