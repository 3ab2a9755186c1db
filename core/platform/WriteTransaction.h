#pragma once

#include <QSqlDatabase>
#include <QSqlError>

namespace trevo {

// A write transaction that takes the database's write lock at once (BEGIN IMMEDIATE): a deferred transaction
// that reads before it writes fails with "database is locked" when two programs write at the same moment.
// Rolls back unless commit() succeeded.
class WriteTransaction
{
public:
    explicit WriteTransaction(QSqlDatabase db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    bool begin();
    bool commit();
    void rollback();
    bool active() const { return m_active; }
    QSqlError lastError() const { return m_error; }

private:
    bool run(const char* statement);

    QSqlDatabase m_db;
    bool m_active = false;
    QSqlError m_error;
};

} // namespace trevo
