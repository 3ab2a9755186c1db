#include "core/platform/WriterTurn.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace trevo {

namespace {

using Clock = std::chrono::steady_clock;

// The lock file is a queue. Its first bytes hold the number of the next ticket, read and written under a lock of
// byte 0. A writer draws a ticket t and locks the byte of his ticket (kQueue + t) until his turn ends; his turn
// comes when he can lock the byte of ticket t - 1, that is when the writer before him has finished: first come,
// first served, and only the next in line is woken when a turn ends. A writer who dies lets his successor go, as
// the lock dies with him.
constexpr off_t kTicketGuard = 0;
constexpr off_t kQueue = 1024;
constexpr qint64 kTickets = qint64(1) << 30; // the bytes of the queue, used round

int lockByte(int fd, off_t byte, short type, bool wait)
{
    struct flock lock
    {
    };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    int result;
    do
        result = fcntl(fd, wait ? F_SETLKW : F_SETLK, &lock);
    while (result != 0 && errno == EINTR && wait);
    return result == 0 ? 0 : errno;
}

bool busy(int error)
{
    return error == EACCES || error == EAGAIN;
}

off_t ticketByte(qint64 ticket)
{
    return kQueue + off_t(((ticket % kTickets) + kTickets) % kTickets);
}

// Draws the next ticket and locks its byte; 0, ETIMEDOUT or the error. The guard is held for a moment only.
int drawTicket(int fd, qint64& ticket, Clock::time_point deadline)
{
    int error;
    while (busy(error = lockByte(fd, kTicketGuard, F_WRLCK, false))) {
        if (Clock::now() >= deadline)
            return ETIMEDOUT;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (error)
        return error;
    quint64 stored = 0;
    const ssize_t read = pread(fd, &stored, sizeof stored, 0);
    ticket = read == ssize_t(sizeof stored) ? qint64(qFromLittleEndian(stored)) : 0;
    const quint64 next = qToLittleEndian(quint64(ticket + 1));
    error = lockByte(fd, ticketByte(ticket), F_WRLCK, false);
    if (error == 0 && pwrite(fd, &next, sizeof next, 0) != ssize_t(sizeof next)) {
        error = errno ? errno : EIO;
        lockByte(fd, ticketByte(ticket), F_UNLCK, false);
    }
    lockByte(fd, kTicketGuard, F_UNLCK, false);
    return error;
}

// Waits until the writer before `ticket` has finished; 0 or the error.
int waitForPredecessor(int fd, qint64 ticket, bool wait)
{
    const off_t before = ticketByte(ticket - 1);
    const int error = lockByte(fd, before, F_WRLCK, wait);
    if (error == 0)
        lockByte(fd, before, F_UNLCK, false);
    return error;
}

} // namespace

// One per lock file and process, never freed: a waiting thread given up on may still use it at the process's end.
struct WriterTurn::Queue
{
    std::timed_mutex inProcess; // the process's writers, one at a time in front of the file lock
    std::mutex state;
    std::condition_variable changed;
    int fd = -1;
    bool opened = false;
    qint64 ticket = 0; // the turn's, while held
    enum class Lock {
        Free,
        Waiting, // a thread waits for the file lock
        Held,
        Refused,   // the wait failed (no locks on this file system)
        Abandoned, // the wait timed out; the waiting thread lets the lock go as soon as it gets it
    } lock = Lock::Free;
};

QString WriterTurn::lockFileOf(const QString& databasePath)
{
    return databasePath + QStringLiteral("-writers");
}

WriterTurn::~WriterTurn()
{
    give();
}

WriterTurn::Outcome WriterTurn::take(const QString& databasePath, int waitMs)
{
    give();
    const QString path = QFileInfo(databasePath).absoluteFilePath();
    if (databasePath.isEmpty() || !QFileInfo(path).isFile())
        return Outcome::NoTurns;
    static std::mutex queuesMutex;
    static auto* queues = new QHash<QString, Queue*>;
    Queue* queue = nullptr;
    {
        std::lock_guard guard(queuesMutex);
        queue = queues->value(path);
        if (!queue) {
            queue = new Queue;
            queues->insert(path, queue);
        }
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    if (!queue->inProcess.try_lock_until(deadline))
        return Outcome::TimedOut;
    std::unique_lock state(queue->state);
    if (!queue->opened) {
        queue->opened = true;
        const QByteArray file = QFile::encodeName(lockFileOf(path));
        queue->fd = ::open(file.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (queue->fd >= 0)
            fchmod(queue->fd, 0666); // every user's programs take their turns on it
        else if (errno == EEXIST)
            queue->fd = ::open(file.constData(), O_RDWR | O_CLOEXEC);
    }
    // A wait given up on earlier may still be queued for the lock: its thread lets the lock go when it gets it.
    if (!queue->changed.wait_until(state, deadline, [queue] { return queue->lock != Queue::Lock::Abandoned; })) {
        queue->inProcess.unlock();
        return Outcome::TimedOut;
    }
    if (queue->fd < 0) {
        queue->inProcess.unlock();
        return Outcome::NoTurns;
    }
    qint64 ticket = 0;
    if (const int drawn = drawTicket(queue->fd, ticket, deadline)) {
        queue->inProcess.unlock();
        return drawn == ETIMEDOUT ? Outcome::TimedOut : Outcome::NoTurns; // a share that refuses locks
    }
    queue->ticket = ticket;
    const int first = waitForPredecessor(queue->fd, ticket, false);
    if (first == 0) {
        queue->lock = Queue::Lock::Held;
        m_queue = queue;
        return Outcome::Taken;
    }
    if (!busy(first)) {
        lockByte(queue->fd, ticketByte(ticket), F_UNLCK, false);
        queue->inProcess.unlock();
        return Outcome::NoTurns;
    }
    // The blocking wait runs in a thread of its own, so that this one can give up at the deadline.
    queue->lock = Queue::Lock::Waiting;
    std::thread([queue, ticket] {
        const int waited = waitForPredecessor(queue->fd, ticket, true);
        std::lock_guard guard(queue->state);
        if (queue->lock == Queue::Lock::Abandoned || waited != 0) {
            // Given up on, or refused: the writers after this one go on.
            lockByte(queue->fd, ticketByte(ticket), F_UNLCK, false);
            queue->lock = queue->lock == Queue::Lock::Abandoned ? Queue::Lock::Free : Queue::Lock::Refused;
        } else {
            queue->lock = Queue::Lock::Held;
        }
        queue->changed.notify_all();
    }).detach();
    queue->changed.wait_until(state, deadline, [queue] { return queue->lock != Queue::Lock::Waiting; });
    switch (queue->lock) {
    case Queue::Lock::Held:
        m_queue = queue;
        return Outcome::Taken;
    case Queue::Lock::Refused:
        queue->lock = Queue::Lock::Free;
        queue->inProcess.unlock();
        return Outcome::NoTurns;
    default:
        queue->lock = Queue::Lock::Abandoned;
        queue->inProcess.unlock();
        return Outcome::TimedOut;
    }
}

void WriterTurn::give()
{
    Queue* queue = m_queue;
    if (!queue)
        return;
    m_queue = nullptr;
    {
        std::lock_guard guard(queue->state);
        lockByte(queue->fd, ticketByte(queue->ticket), F_UNLCK, false);
        queue->lock = Queue::Lock::Free;
    }
    queue->inProcess.unlock();
}

} // namespace trevo
