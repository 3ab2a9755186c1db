#pragma once

#include <QString>

namespace trevo {

// Programs that write to one database take turns, first come first served: each write transaction first waits for
// its turn in a queue kept with record locks (fcntl) in a small file beside the database, "<database>-writers", and
// only then asks for SQLite's own lock. SQLite's driver retries every few milliseconds, so that writers awake at the
// right moment overtake one that slept, for seconds; in the queue the kernel, or the file server for a database on
// a network share, wakes the next writer as soon as the one before him is done. NFS and SMB shares honour fcntl
// locks as they honour SQLite's own (SQLite locks with them too).
//
// What the turn promises:
// - Never two holders at once, whoever dies, stops or gives up while waiting: the turn is one lock that the kernel
//   or the file server grants to one process, and a writer leaves the queue only once every writer before him has
//   left it.
// - It only orders writers; SQLite's lock still keeps them apart. A writer whose queue has not moved for
//   kStallMs (a writer before him stopped, frozen or slow, or one holding the turn for long) goes on to SQLite's
//   lock as if there were no turn; a stopped writer who lost his place this way is passed over by the writers who
//   come after him.
// - It never makes a write wait longer than it is given: the caller's whole wait, turn and lock together, is the
//   data source's Timeout (WriteTransaction). A wait given up on leaves nothing in the queue.
// What it does not promise:
// - Order among writers who gave up on a stalled queue, or with programs that do not take turns (the sqlite3 shell,
//   a backup): those meet on SQLite's lock alone.
// - A lock file deleted while a writer holds the turn: writers already queued finish on the old file, a program
//   that starts meanwhile makes a new one and may take its turn beside that writer. SQLite's lock still keeps them
//   apart.
// The file must be a regular file of its own: it is opened without following a link, and anything else (a link, a
// directory, a file with a second name, a folder the user may not write, a share that refuses locks) is said once
// on the log, the cause on its own line, and the writes run on SQLite's lock alone.
//
// The locks are the process's: closing any descriptor of a file drops the process's fcntl locks on it, so no other
// part of the program opens this file. Threads and connections of one process queue in front of it.
class WriterTurn
{
public:
    enum class Outcome {
        Taken,    // this transaction's turn: the lock is held until the object goes
        NoTurns,  // no usable lock file here; the write relies on SQLite's lock alone
        Stalled,  // the queue ahead did not move for kStallMs: the write goes on to SQLite's lock without a turn
        TimedOut, // the whole wait allowed went by
        Nested,   // this thread holds a turn already (a programming error): refused at once
    };

    // How long a queue that does not move holds up the writers behind it.
    static constexpr int kStallMs = 1000;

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
