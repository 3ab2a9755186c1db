#pragma once

#include <QString>
#include <functional>

namespace trevo {

// Marks a span in which the program may wait for another program's lock on the database (taking the write lock,
// committing, a statement meeting another's write), so that the user sees a busy program rather than a frozen one.
// Core only marks the span; the windows' library says how it shows (a busy cursor). Spans may nest.
class BusyWhileWaiting
{
public:
    // A span that always shows: a write transaction's steps, whose wait cannot be told beforehand.
    BusyWhileWaiting();
    // A statement on the database file at `databaseFile`: shown only while another connection holds a lock the
    // statement has to wait for (a writer's; for a statement that writes, also one that is about to write).
    BusyWhileWaiting(const QString& databaseFile, bool writes);
    ~BusyWhileWaiting();
    BusyWhileWaiting(const BusyWhileWaiting&) = delete;
    BusyWhileWaiting& operator=(const BusyWhileWaiting&) = delete;

    // `show(true)` when the outermost shown span begins, `show(false)` when it ends. Returns the one it replaces.
    static std::function<void(bool)> setShow(std::function<void(bool)> show);

    // Whether another connection, of this program or another, holds the lock of the SQLite database at
    // `databaseFile` that a reader (`writes` false: an exclusive lock) or a writer (also a reserved or pending
    // one) has to wait for.
    static bool lockHeld(const QString& databaseFile, bool writes);

private:
    bool m_shown;
};

} // namespace trevo
