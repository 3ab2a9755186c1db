#include "core/platform/SqliteLocks.h"

#include <QFile>
#include <QHash>

#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace trevo {

int sqliteLockDescriptor(const QString& path)
{
    static std::mutex mutex;
    static QHash<QString, int> descriptors;
    const QByteArray name = QFile::encodeName(path);
    struct stat named = {};
    if (path.isEmpty() || stat(name.constData(), &named) != 0)
        return -1;
    const std::lock_guard guard(mutex);
    int fd = descriptors.value(path, -1);
    struct stat own = {};
    if (fd >= 0 && fstat(fd, &own) == 0 && own.st_dev == named.st_dev && own.st_ino == named.st_ino)
        return fd;
    // The old descriptor stays open: connections may still hold locks on the file it names.
    fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        descriptors.insert(path, fd);
    return fd;
}

namespace {
bool rangeLocked(int fd, off_t start, off_t length, int command, short askingAs)
{
    struct flock lock = {};
    lock.l_type = askingAs;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return fcntl(fd, command, &lock) == 0 && lock.l_type != F_UNLCK;
}
} // namespace

// Asking as a writer finds every lock that would keep a writer out, shared ones included.
bool sqliteRangeHeldByOthers(int fd, off_t start, off_t length)
{
    return rangeLocked(fd, start, length, F_GETLK, F_WRLCK);
}

// Asking as a reader finds the write locks only.
bool sqliteRangeWriteLocked(int fd, off_t start, off_t length)
{
    return rangeLocked(fd, start, length, F_OFD_GETLK, F_RDLCK);
}

} // namespace trevo
