#include "core/platform/BusyWhileWaiting.h"

#include "core/platform/SqliteLocks.h"

#include <utility>

namespace trevo {

namespace {
std::function<void(bool)>& shower()
{
    static std::function<void(bool)> show;
    return show;
}
thread_local int s_depth = 0; // spans of this thread

void begin()
{
    if (s_depth++ == 0 && shower())
        shower()(true);
}

void end()
{
    if (--s_depth == 0 && shower())
        shower()(false);
}
} // namespace

BusyWhileWaiting::BusyWhileWaiting() : m_shown(true)
{
    begin();
}

BusyWhileWaiting::BusyWhileWaiting(const QString& databaseFile, bool writes)
    // Within a span that shows already (a write transaction's) nothing needs to be looked at.
    : m_shown(s_depth > 0 || (shower() && !databaseFile.isEmpty() && lockHeld(databaseFile, writes)))
{
    if (m_shown)
        begin();
}

BusyWhileWaiting::~BusyWhileWaiting()
{
    if (m_shown)
        end();
}

std::function<void(bool)> BusyWhileWaiting::setShow(std::function<void(bool)> show)
{
    return std::exchange(shower(), std::move(show));
}

bool BusyWhileWaiting::lockHeld(const QString& databaseFile, bool writes)
{
    const int fd = sqliteLockDescriptor(databaseFile);
    if (fd < 0)
        return false;
    // A reader waits for an exclusive lock (and, briefly, for a pending one); a writer also for another's
    // reserved or pending lock. One look each: on a network share every look asks the file server.
    return writes ? sqliteRangeWriteLocked(fd, kSqlitePendingByte,
                                           kSqliteSharedFirst + kSqliteSharedSize - kSqlitePendingByte)
                  : sqliteRangeWriteLocked(fd, kSqliteSharedFirst, kSqliteSharedSize);
}

} // namespace trevo
