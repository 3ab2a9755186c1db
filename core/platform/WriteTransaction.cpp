#include "core/platform/WriteTransaction.h"

#include "core/platform/BusyWhileWaiting.h"
#include "core/DatabaseFailure.h"
#include "core/platform/OdbcIni.h"

#include <QHash>
#include <QSqlQuery>

#include <mutex>

namespace trevo {

WriteTransaction::WriteTransaction(QSqlDatabase db) : m_db(std::move(db)) {}

WriteTransaction::~WriteTransaction()
{
    rollback();
}

QString WriteTransaction::databaseFileOf(const QSqlDatabase& db)
{
    if (db.driverName() != QLatin1String("QODBC"))
        return db.databaseName();
    // A connection keeps its data source's path while it is open; the ini file is read once for it.
    static std::mutex mutex;
    static QHash<QString, QString> paths;
    const QString key = db.connectionName() + QLatin1Char('\n') + db.databaseName();
    std::lock_guard guard(mutex);
    auto found = paths.constFind(key);
    if (found == paths.constEnd())
        found = paths.insert(key, dataSourcePath(db.databaseName()));
    return *found;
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

bool WriteTransaction::begin()
{
    if (m_active)
        return true;
    m_gaveUpWaiting = false;
    if (!m_db.isOpen()) {
        m_error = QSqlError(QStringLiteral("The database is not open."), QString(), QSqlError::ConnectionError);
        noteFailure(m_error, m_db);
        return false;
    }
    const BusyWhileWaiting busy; // waiting for the turn shows too
    if (m_turn.take(databaseFileOf(m_db), kBusyTimeoutMs) == WriterTurn::Outcome::TimedOut) {
        m_gaveUpWaiting = true;
        m_error = QSqlError(QStringLiteral("database is locked"),
                            QStringLiteral("Another program kept the database "
                                           "busy for too long."),
                            QSqlError::TransactionError, QStringLiteral("5"));
        noteFailure(m_error, m_db);
        return false;
    }
    m_active = run("BEGIN IMMEDIATE");
    if (!m_active) {
        m_gaveUpWaiting = isBusy(m_error);
        m_turn.give();
    }
    return m_active;
}

bool WriteTransaction::commit()
{
    if (!m_active)
        return false;
    if (!run("COMMIT")) {
        rollback();
        return false;
    }
    m_active = false;
    m_turn.give();
    return true;
}

bool WriteTransaction::rollback()
{
    if (!m_active)
        return true;
    m_active = false;
    QSqlQuery query(m_db);
    const bool done = query.exec(QStringLiteral("ROLLBACK"));
    // Mostly the engine has rolled back by itself after the failure that brought us here; the user is told of
    // that failure, not of this one.
    if (!done)
        qWarning("ROLLBACK refused on %s: %s", qPrintable(databaseFileOf(m_db)), qPrintable(query.lastError().text()));
    m_turn.give();
    return done;
}

} // namespace trevo
