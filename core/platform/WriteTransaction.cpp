#include "WriteTransaction.h"

#include "BusyWhileWaiting.h"
#include "DatabaseFailure.h"

#include <QSqlQuery>

namespace trevo {

WriteTransaction::WriteTransaction(QSqlDatabase db) : m_db(std::move(db)) {}

WriteTransaction::~WriteTransaction()
{
    rollback();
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
    if (!m_db.isOpen()) {
        m_error = QSqlError(QStringLiteral("The database is not open."), QString(), QSqlError::ConnectionError);
        noteFailure(m_error, m_db);
        return false;
    }
    m_active = run("BEGIN IMMEDIATE");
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
    return true;
}

void WriteTransaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    QSqlQuery query(m_db);
    query.exec(QStringLiteral("ROLLBACK"));
}

} // namespace trevo
