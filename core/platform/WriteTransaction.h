#pragma once

#include "core/platform/WriterTurn.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace trevo {

// A write transaction that takes the database's write lock at once (BEGIN IMMEDIATE): a deferred transaction
// that reads before it writes fails with "database is locked" when two programs write at the same moment.
// Before that it waits for the writers' turn (WriterTurn), so that writers waiting at once are served in turn, and
// then for SQLite's lock: both within one wait, the data source's Timeout, after which begin() says the database
// is busy. Rolls back unless commit() succeeded.
//
// One at a time on a thread: a second one begun while another is open on the same thread (on any connection) is
// a programming error; it fails at once and says so on the log, rather than wait for the first.
class WriteTransaction
{
public:
    explicit WriteTransaction(QSqlDatabase db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    bool begin();
    bool commit();
    // False when the engine refused the rollback (logged; the error of the statement that failed before stays the
    // one lastError() gives).
    bool rollback();
    bool active() const { return m_active; }
    QSqlError lastError() const { return m_error; }
    // begin() failed because another program kept the database busy for the whole wait allowed, not because the
    // database is gone or broken: trying again later may work.
    bool gaveUpWaiting() const { return m_gaveUpWaiting; }
    // The transaction holds the writers' turn (it may also run without one: WriterTurn).
    bool tookTurn() const { return m_turn.held(); }

    // Whether a write transaction is open on this thread. It holds the database's write lock: its statements wait
    // for no other program, but for its commit.
    static bool openOnThisThread();

    // The database file of a connection (through its data source for ODBC); empty when unknown.
    static QString databaseFileOf(const QSqlDatabase& db);
    // How long a write may wait for the turn and the lock together: the data source's Timeout for ODBC, the busy
    // timeout the file connections are opened with otherwise.
    static int waitAllowedMs(const QSqlDatabase& db);

private:
    bool run(const char* statement);
    bool refuse(const QString& text, const QString& cause, bool busy);
    void ended();

    QSqlDatabase m_db;
    WriterTurn m_turn;
    bool m_gaveUpWaiting = false;
    bool m_active = false;
    QSqlError m_error;
};

} // namespace trevo
