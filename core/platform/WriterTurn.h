#pragma once

#include <QString>

namespace trevo {

// Programs that write to one database take turns, first come first served: each write transaction first waits for
// its turn in a queue kept with record locks (fcntl) in a small file beside the database, "<database>-writers", and
// only then asks for SQLite's own lock. SQLite's driver retries every few milliseconds, so that writers awake at the
// right moment overtake one that slept, for seconds; in the queue the kernel, or the file server for a database on
// a network share, wakes the next writer as soon as the one before him is done. NFS and SMB shares honour fcntl
// locks as they honour SQLite's own (SQLite locks with them too). The turn never stands in for SQLite's lock: the
// transaction still takes that, and without a lock file (a share that refuses locks, a folder the user may not
// write) the write runs on SQLite's lock alone.
//
// The locks are the process's, kept on one descriptor that stays open until the process ends: closing any
// descriptor of a file drops the process's fcntl locks on it, so no other part of the program opens this file.
// Threads and connections of one process queue in front of it.
class WriterTurn
{
public:
    enum class Outcome {
        Taken,    // this transaction's turn: the lock is held until the object goes
        NoTurns,  // no lock file here; the write relies on SQLite's lock alone
        TimedOut, // another writer held the turn all the time allowed
    };

    WriterTurn() = default;
    ~WriterTurn();
    WriterTurn(const WriterTurn&) = delete;
    WriterTurn& operator=(const WriterTurn&) = delete;

    // Waits at most `waitMs` for the turn on the database file at `databasePath`.
    Outcome take(const QString& databasePath, int waitMs);
    void give();
    bool held() const { return m_queue != nullptr; }

    // "<database>-writers".
    static QString lockFileOf(const QString& databasePath);

private:
    struct Queue;
    Queue* m_queue = nullptr;
};

} // namespace trevo
