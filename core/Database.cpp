/*
 * Opens the program's databases and sends every bound statement through one path. The shared
 * database is reached over ODBC and local files through SQLite. Each opened connection's file is
 * remembered by its driver pointer, so a later statement can be tied back to its file for failure
 * notes and wait display. execBound logs the statement to every active StatementLog, shows a wait
 * while it runs, binds positional values and notes any failure. The read and write helpers below
 * build on it and return nullopt or false on failure.
 */
#include "core/Database.h"

#include "core/DatabaseFailure.h"
#include "core/LocalSettings.h"
#include "core/platform/BusyWhileWaiting.h"
#include "core/platform/WriteTransaction.h"

#include "core/platform/MemoryReuse.h"
#include "core/platform/OdbcIni.h"
#include "core/platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <mutex>

namespace trevo {

namespace {
QString newConnectionName(const char* kind)
{
    // A counter shared by all kinds makes every connection name unique: a shared connection and
    // then a file connection get trevo-shared-1 and trevo-file-2. Qt needs distinct names for
    // added connections.
    static std::atomic<int> counter{0};
    return QStringLiteral("trevo-%1-%2").arg(QLatin1String(kind)).arg(++counter);
}

// The database file of each open connection, by its driver (what a statement knows of its connection).
std::mutex s_filesMutex;
// Every access takes s_filesMutex.
QHash<const QSqlDriver*, QString> s_files;

void rememberFile(const QSqlDatabase& db, const QString& path)
{
    const std::lock_guard guard(s_filesMutex);
    s_files.insert(db.driver(), path);
}

QString fileOf(const QSqlDriver* driver)
{
    const std::lock_guard guard(s_filesMutex);
    return s_files.value(driver);
}

// A failed statement is noted with the connection it ran on, which names the file.
bool noteFailed(const QSqlQuery& query)
{
    // Returns whether there was an error. The connection is found by matching driver pointers
    // among all registered names; if none matches, the failure is noted without a connection.
    const QSqlError error = query.lastError();
    if (!error.isValid())
        return false;
    for (const QString& name : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.driver() == query.driver()) {
            noteFailure(error, db);
            return true;
        }
    }
    noteFailure(error, QSqlDatabase());
    return true;
}
} // namespace

QString dataSourcePassword()
{
    // The password comes from the user's settings under database/password, with a built-in
    // fallback when none is stored.
    QSettings settings(QStringLiteral("Varnel Trevo"), QStringLiteral("Trevo"));
    return settings.value(QStringLiteral("database/password"), QStringLiteral("TorvenKlipMarsh52109")).toString();
}

QSqlDatabase openSharedDatabase(const QString& dataSource)
{
    keepFreedMemoryForReuse();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), newConnectionName("shared"));
    db.setDatabaseName(dataSource);
    db.setUserName(QStringLiteral("Admin"));
    db.setPassword(dataSourcePassword());
    const QString path = dataSourcePath(dataSource);
    bool opened = false;
    {
        const BusyWhileWaiting busy(path, false); // the driver reads the database as it connects
        opened = db.open();
    }
    // Only an opened connection is remembered. A failed one is returned closed with its error
    // noted, so callers must check isOpen.
    if (opened)
        rememberFile(db, path);
    else
        noteFailure(db.lastError(), db);
    return db;
}

QString connectionString(const QSqlDatabase& db)
{
    // A data source X with user U gives DSN=X;UID=U.
    return QStringLiteral("DSN=%1;UID=%2").arg(db.databaseName(), db.userName());
}

QString dataSourceOf(const QString& connectionString)
{
    // The string is split on semicolons and each key is trimmed and matched without regard to
    // case, so "UID=a; dsn = Vrq " gives "Vrq". Parts without '=' or starting with it are skipped,
    // and no DSN gives an empty string.
    for (const QString& part : connectionString.split(QLatin1Char(';'))) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals > 0 && part.left(equals).trimmed().compare(QLatin1String("DSN"), Qt::CaseInsensitive) == 0)
            return part.mid(equals + 1).trimmed();
    }
    return QString();
}

QSqlDatabase openDatabaseFile(const QString& path, bool mayCreate)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), newConnectionName("file"));
    db.setDatabaseName(path);
    if (!mayCreate && !QFileInfo(path).isFile()) {
        noteFailure({FailureKind::Missing, path, QString()});
        return db; // left closed: opening would create an empty file
    }
    if (db.open()) {
        rememberFile(db, path);
        // Without it a write meeting another program's lock fails at once rather than waiting: worth a note, but
        // the file is open and usable.
        QSqlQuery pragma(db);
        // busy_timeout 30000 makes SQLite retry a locked database for up to 30 seconds before
        // failing.
        if (!pragma.exec(QStringLiteral("PRAGMA busy_timeout = 30000")))
            qWarning("busy timeout not set on %s: %s", qPrintable(path), qPrintable(pragma.lastError().text()));
    } else {
        noteFailure(db.lastError(), db);
    }
    return db;
}

QSqlDatabase openSettingsDatabase()
{
    return openDatabaseFile(settingsFilePath(), false);
}

namespace {
StatementLog* innermostLog = nullptr;
} // namespace

// Logs form a stack through m_outer, and the newest becomes the innermost.
StatementLog::StatementLog() : m_outer(innermostLog)
{
    innermostLog = this;
}

StatementLog::~StatementLog()
{
    // Logs end in the reverse order of their start.
    if (innermostLog == this)
        innermostLog = m_outer;
}

void StatementLog::note(const QString& sql, const QVariantList& values)
{
    // Every active log records the statement, not only the innermost, so an outer log also sees
    // its nested logs' statements.
    for (StatementLog* log = innermostLog; log; log = log->m_outer)
        log->statements.append({sql, values});
}

QString textColumn(const QString& column)
{
    // Wraps the column in a cast so it is read as text, for example cast(Name as varchar(255)).
    return QStringLiteral("cast(%1 as varchar(255))").arg(column);
}

QString numberColumn(const QString& expression)
{
    return QStringLiteral("cast(%1 as integer)").arg(expression);
}

// A statement of the thread's own write transaction looks at nothing: the write lock it would find is its own, and
// the transaction's begin and commit show their waits themselves.
StatementWait::StatementWait(const QSqlQuery& query, const QString& sql)
    : m_busy(WriteTransaction::openOnThisThread() ? QString() : fileOf(query.driver()),
             !QStringView(sql).trimmed().startsWith(u"select", Qt::CaseInsensitive))
{
}

// The steps run in order: log, start the wait, prepare, bind, exec. Values bind positionally to
// the ? marks, so their count and order must match. A prepare or exec error is noted before false
// is returned.
bool execBound(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    StatementLog::note(sql, values);
    const StatementWait wait(query, sql);
    if (!query.prepare(sql)) {
        noteFailed(query);
        return false;
    }
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (query.exec())
        return true;
    noteFailed(query);
    return false;
}

bool readToEnd(const QSqlQuery& query)
{
    // True when the query carries no error after stepping through its rows; an error found is
    // noted as a failure.
    return !noteFailed(query);
}

bool readRows(QSqlDatabase db, const QString& sql, const QVariantList& values,
              const std::function<void(const QSqlQuery&)>& add)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query, sql, values))
        return false;
    while (query.next())
        add(query);
    return readToEnd(query);
}

void closeConnection(QSqlDatabase& db)
{
    // The file entry is dropped while the driver pointer still belongs to this connection. The
    // handle is reset before removeDatabase because Qt warns when a connection still in use is
    // removed.
    if (db.driver()) {
        const std::lock_guard guard(s_filesMutex);
        s_files.remove(db.driver());
    }
    const QString name = db.connectionName();
    if (db.isOpen())
        db.close();
    db = QSqlDatabase();
    if (!name.isEmpty())
        QSqlDatabase::removeDatabase(name);
}

bool runScript(QSqlDatabase db, const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        noteFailure({FailureKind::Missing, resource, QStringLiteral("cannot read %1").arg(resource)});
        return false;
    }
    QString script;
    // Lines starting with "--" after leading spaces are dropped before the script is split on
    // semicolons.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            script += line + QLatin1Char('\n');
    }
    for (const QString& statement : script.split(QLatin1Char(';'))) {
        if (statement.trimmed().isEmpty())
            continue;
        QSqlQuery query(db);
        // Execution stops at the first failing statement; the earlier ones stay executed, since no
        // transaction is opened here.
        if (!query.exec(statement)) {
            noteFailure(query.lastError(), db);
            return false;
        }
    }
    return true;
}

std::optional<QStringList> readTexts(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QStringList texts;
    if (!readRows(db, sql, values, [&texts](const QSqlQuery& row) { texts << row.value(0).toString(); }))
        return std::nullopt;
    return texts;
}

std::optional<bool> findsRow(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query, sql, values))
        return std::nullopt;
    const bool found = query.next();
    if (!readToEnd(query))
        return std::nullopt;
    return found;
}

std::optional<int> readCount(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query, sql, values))
        return std::nullopt;
    // A count query that returns no row counts as a failure, with any fetch error noted first.
    if (!query.next()) {
        readToEnd(query);
        return std::nullopt;
    }
    return query.value(0).toInt();
}

bool changeOne(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    // Only exactly one changed row counts as success; zero, several or a failed statement give
    // false.
    return rowsChanged(db, sql, values) == 1;
}

std::optional<int> rowsChanged(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    if (!execBound(query, sql, values))
        return std::nullopt;
    // Qt's numRowsAffected gives -1 when the driver cannot tell the count.
    return query.numRowsAffected();
}

std::optional<QDate> storedDate(const QVariant& value)
{
    // Null values and values that do not convert to a valid date give nullopt.
    if (value.isNull() || !value.toDate().isValid())
        return std::nullopt;
    return value.toDate();
}

bool runBound(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    // Runs a statement for its effect only; no row count is checked.
    QSqlQuery query(db);
    return execBound(query, sql, values);
}

} // namespace trevo
