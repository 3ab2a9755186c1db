#include "core/platform/WriteTransaction.h"

#include "core/DatabaseFailure.h"
#include "core/platform/BusyWhileWaiting.h"
#include "core/platform/OdbcIni.h"
#include "core/platform/SqliteLocks.h"

#include <QHash>
#include <QSqlQuery>

#include <chrono>
#include <mutex>
#include <thread>

namespace trevo {

namespace {

using Clock = std::chrono::steady_clock;

// The write transaction open on this thread.
thread_local const WriteTransaction* t_open = nullptr;

// Waits while another program holds or takes SQLite's write lock on the file, until `deadline` at most; false
// when it still does then. It takes no lock itself, and when it cannot look it lets SQLite's own wait decide.
bool lockFreeBy(const QString& path, Clock::time_point deadline)
{
    const int fd = sqliteLockDescriptor(path);
    if (fd < 0)
        return true;
    // A program that holds or is taking the write lock holds the pending or the reserved byte.
    while (sqliteRangeHeldByOthers(fd, kSqlitePendingByte, 2)) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace

WriteTransaction::WriteTransaction(QSqlDatabase db) : m_db(std::move(db)) {}

WriteTransaction::~WriteTransaction()
{
    rollback();
}

namespace {
struct DataSource
{
    QString path;
    int timeoutMs = kBusyTimeoutMs;
};

// A connection keeps its data source's path and Timeout while it is open (the driver reads them when it opens);
// the ini file is read once for it.
DataSource dataSourceOf(const QSqlDatabase& db)
{
    static std::mutex mutex;
    static QHash<QString, DataSource> sources;
    const QString key = db.connectionName() + QLatin1Char('\n') + db.databaseName();
    std::lock_guard guard(mutex);
    auto found = sources.constFind(key);
    if (found == sources.constEnd())
        found = sources.insert(key, {dataSourcePath(db.databaseName()), dataSourceTimeoutMs(db.databaseName())});
    return *found;
}
} // namespace

bool WriteTransaction::openOnThisThread()
{
    return t_open != nullptr;
}

QString WriteTransaction::databaseFileOf(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QODBC") ? dataSourceOf(db).path : db.databaseName();
}

int WriteTransaction::waitAllowedMs(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QODBC") ? dataSourceOf(db).timeoutMs : kBusyTimeoutMs;
}

bool WriteTransaction::run(const char* statement)
{
    const BusyWhileWaiting busy; // taking the lock and committing wait while another program writes
    QSqlQuery query(m_db);
    if (!query.exec(QString::fromLatin1(statement))) {
        m_error = query.lastError();
        noteFailure(m_error, m_db);
        return false;
    }
    return true;
}

bool WriteTransaction::refuse(const QString& text, const QString& cause, bool busy)
{
    m_gaveUpWaiting = busy;
    m_error = QSqlError(text, cause, QSqlError::TransactionError, busy ? QStringLiteral("5") : QString());
    noteFailure(m_error, m_db);
    return false;
}

bool WriteTransaction::begin()
{
    if (m_active)
        return true;
    m_gaveUpWaiting = false;
    if (t_open) {
        qCritical("A write transaction began inside another on the same thread (on %s); it is refused.",
                  qPrintable(databaseFileOf(m_db)));
        return refuse(QStringLiteral("A write transaction is open on this thread already."), QString(), false);
    }
    if (!m_db.isOpen()) {
        m_error = QSqlError(QStringLiteral("The database is not open."), QString(), QSqlError::ConnectionError);
        noteFailure(m_error, m_db);
        return false;
    }
    const BusyWhileWaiting busy; // waiting for the turn shows too
    // One wait for the turn and the lock together.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitAllowedMs(m_db));
    const QString file = databaseFileOf(m_db);
    const auto left = [&deadline] {
        return static_cast<int>(std::max<qint64>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
    };
    const WriterTurn::Outcome turn = m_turn.take(file, left());
    // The turn gives order only; SQLite's lock is waited for within what is left of the wait.
    if (turn == WriterTurn::Outcome::TimedOut || !lockFreeBy(file, deadline)) {
        m_turn.give();
        return refuse(QStringLiteral("database is locked"),
                      QStringLiteral("Another program kept the database busy for too long."), true);
    }
    m_active = run("BEGIN IMMEDIATE");
    if (!m_active) {
        m_gaveUpWaiting = isBusy(m_error);
        m_turn.give();
        return false;
    }
    t_open = this;
    return true;
}

void WriteTransaction::ended()
{
    m_active = false;
    if (t_open == this)
        t_open = nullptr;
    m_turn.give();
}

bool WriteTransaction::commit()
{
    if (!m_active)
        return false;
    if (!run("COMMIT")) {
        rollback();
        return false;
    }
    ended();
    return true;
}

bool WriteTransaction::rollback()
{
    if (!m_active)
        return true;
    QSqlQuery query(m_db);
    const bool done = query.exec(QStringLiteral("ROLLBACK"));
    ended();
    // Mostly the engine has rolled back by itself after the failure that brought us here; the user is told of
    // that failure, not of this one.
    if (!done)
        qWarning("ROLLBACK refused on %s: %s", qPrintable(databaseFileOf(m_db)), qPrintable(query.lastError().text()));
    return done;
}

} // namespace trevo
