#include "core/platform/BusyWhileWaiting.h"

#include <QFile>
#include <QHash>

#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// SQLite's locks on a database file (its unix file system layer): a byte each for the pending and the reserved
// lock (the one after it), then the range that readers share and an exclusive lock takes whole.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

// A descriptor to look at the file's locks with, one per file, kept open: closing a descriptor drops every lock
// the process holds on that file, its connections' included. Only when another file has taken the path's place
// (a restored copy) does the old one go, whose locks no longer guard the database.
int descriptorOf(const QString& path)
{
    struct Probe
    {
        dev_t device;
        ino_t inode;
        int fd;
    };
    static std::mutex mutex;
    static QHash<QString, Probe> probes;
    const QByteArray name = QFile::encodeName(path);
    struct stat now = {};
    if (stat(name.constData(), &now) != 0)
        return -1;
    const std::lock_guard guard(mutex);
    const auto found = probes.constFind(path);
    if (found != probes.constEnd()) {
        if (found->device == now.st_dev && found->inode == now.st_ino)
            return found->fd;
        ::close(found->fd);
        probes.remove(path);
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    probes.insert(path, {now.st_dev, now.st_ino, fd});
    return fd;
}

// Whether a write lock lies on the range. Open-file-description locks see every other holder, the connections
// of this process included.
bool writeLocked(int fd, off_t start, off_t length)
{
    struct flock lock = {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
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
    const int fd = descriptorOf(databaseFile);
    if (fd < 0)
        return false;
    // A reader waits for an exclusive lock (and, briefly, for a pending one); a writer also for another's
    // reserved or pending lock. One look each: on a network share every look asks the file server.
    return writes ? writeLocked(fd, kPendingByte, kSharedFirst + kSharedSize - kPendingByte)
                  : writeLocked(fd, kSharedFirst, kSharedSize);
}

} // namespace trevo
