#include "core/platform/WriterTurn.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace trevo {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The lock file. Its first bytes hold the queue's state, read and written under a lock of byte 0 (held for a moment
// only): the number of the next ticket, the head (tickets before it are passed over) and the number of turns taken
// so far. A writer draws a ticket t and locks the byte of his ticket (kQueue + t) until he leaves the queue; he may
// ask for the turn (a lock of byte kTurn) once no ticket from the head to t - 1 is locked any more, that is once every
// writer before him has left, served, given up or dead: the kernel drops a process's locks with it.
constexpr off_t kGuard = 0;
constexpr off_t kTurn = 8;
constexpr off_t kQueue = 1024;
constexpr qint64 kTickets = qint64(1) << 40; // the tickets start again from 0 after these
// How often a waiter looks whether the queue still moves.
constexpr milliseconds kTick{100};

struct State
{
    qint64 next = 0;
    qint64 head = 0;
    qint64 turns = 0;
};

int setLock(int fd, short type, off_t start, off_t length, bool wait)
{
    struct flock lock
    {
    };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return fcntl(fd, wait ? F_SETLKW : F_SETLK, &lock) == 0 ? 0 : errno;
}

bool busy(int error)
{
    return error == EACCES || error == EAGAIN;
}

void unlock(int fd, off_t start, off_t length = 1)
{
    setLock(fd, F_UNLCK, start, length, false);
}

// A blocking lock wait that ends at a moment: a timer of the waiting thread interrupts it with a signal whose
// handler does nothing. Without such a signal or timer the wait looks every millisecond instead.
void wake(int) {}

int wakeSignal()
{
    static const int chosen = [] {
        for (int signal = SIGRTMIN + 4; signal <= SIGRTMAX - 4; ++signal) {
            struct sigaction current
            {
            };
            if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
                continue; // another part of the program uses it
            struct sigaction action
            {
            };
            action.sa_handler = wake;
            sigemptyset(&action.sa_mask);
            action.sa_flags = 0; // no SA_RESTART: the lock wait returns EINTR
            if (sigaction(signal, &action, nullptr) == 0)
                return signal;
        }
        return 0;
    }();
    return chosen;
}

// Whether the signal still comes to our handler and interrupts the wait. A library that takes it over later (with a
// handler that restarts the wait, ignores the signal, or the default that ends the program) must not be sent it.
bool stillOurs(int signal)
{
    struct sigaction current
    {
    };
    return sigaction(signal, nullptr, &current) == 0 && (current.sa_flags & (SA_SIGINFO | SA_RESTART)) == 0 &&
           current.sa_handler == wake;
}

class WakeTimer
{
public:
    WakeTimer()
    {
        const int signal = wakeSignal();
        if (!signal)
            return;
        struct sigevent event
        {
        };
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = signal;
        event._sigev_un._tid = gettid();
        m_ready = timer_create(CLOCK_MONOTONIC, &event, &m_timer) == 0;
        m_signal = signal;
        sigemptyset(&m_set);
        sigaddset(&m_set, signal);
    }
    ~WakeTimer()
    {
        if (m_ready)
            timer_delete(m_timer);
    }
    WakeTimer(const WakeTimer&) = delete;
    WakeTimer& operator=(const WakeTimer&) = delete;

    // Locks the range for writing, waiting until `until` at most: 0, ETIMEDOUT or the error.
    int lock(int fd, off_t start, off_t length, Clock::time_point until)
    {
        for (;;) {
            const int error = setLock(fd, F_WRLCK, start, length, false);
            if (!busy(error))
                return error;
            const auto left = until - Clock::now();
            if (left <= Clock::duration::zero())
                return ETIMEDOUT;
            if (!m_ready || !stillOurs(m_signal)) {
                std::this_thread::sleep_for(std::min<Clock::duration>(left, milliseconds(1)));
                continue;
            }
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            itimerspec at{};
            at.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
            at.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
            // And again every few milliseconds: with the moment very near, the first signal may come before the
            // wait has begun, which would then wait for the lock alone.
            at.it_interval.tv_nsec = 5000000;
            sigset_t before;
            pthread_sigmask(SIG_UNBLOCK, &m_set, &before);
            timer_settime(m_timer, 0, &at, nullptr);
            const int waited = setLock(fd, F_WRLCK, start, length, true);
            const itimerspec off{};
            timer_settime(m_timer, 0, &off, nullptr);
            pthread_sigmask(SIG_SETMASK, &before, nullptr);
            if (waited != EINTR)
                return waited;
        }
    }

private:
    bool m_ready = false;
    int m_signal = 0;
    timer_t m_timer{};
    sigset_t m_set{};
};

// Holds the guard byte for a moment; false when it could not be had by `until`.
bool guard(int fd, Clock::time_point until)
{
    for (;;) {
        const int error = setLock(fd, F_WRLCK, kGuard, 1, false);
        if (error == 0)
            return true;
        if (!busy(error) || Clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

qint64 word(const uchar* bytes)
{
    return qint64(qFromLittleEndian<quint64>(bytes));
}

// Under the guard.
State readState(int fd)
{
    uchar bytes[24] = {};
    if (pread(fd, bytes, sizeof bytes, 0) < 0)
        return {};
    State state{word(bytes), word(bytes + 8), word(bytes + 16)};
    // Anything else was not written by a writer: start again.
    if (state.next < 0 || state.next >= kTickets)
        state.next = 0;
    if (state.head < 0 || state.head > state.next)
        state.head = 0;
    return state;
}

bool writeState(int fd, const State& state)
{
    uchar bytes[24];
    qToLittleEndian<quint64>(quint64(state.next), bytes);
    qToLittleEndian<quint64>(quint64(state.head), bytes + 8);
    qToLittleEndian<quint64>(quint64(state.turns), bytes + 16);
    return pwrite(fd, bytes, sizeof bytes, 0) == ssize_t(sizeof bytes);
}

// Looks at the queue's state without waiting for the guard; nullopt while another writer has it.
std::optional<State> peekState(int fd)
{
    if (!guard(fd, Clock::now()))
        return std::nullopt;
    const State state = readState(fd);
    unlock(fd, kGuard);
    return state;
}

bool turnIsFree(int fd)
{
    struct flock lock
    {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kTurn;
    lock.l_len = 1;
    return fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type == F_UNLCK;
}

} // namespace

// One per lock file and process, never freed.
struct WriterTurn::Queue
{
    std::timed_mutex inProcess; // the process's writers, one at a time in front of the file's queue
    std::mutex ownerMutex;
    std::thread::id owner; // the thread in front of the file's queue
    // The lock file, while it is the one at its path; used by the thread in front only.
    int fd = -1;
    bool told = false;     // why the file cannot be used has been said
    qint64 heldTicket = 0; // the turn's, while held

    int usableFile(const QString& databasePath);
    void tell(const QString& databasePath, const QString& cause);
    Outcome wait(qint64 ticket, State seen, Clock::time_point deadline);
};

void WriterTurn::Queue::tell(const QString& databasePath, const QString& cause)
{
    if (told)
        return;
    told = true;
    qWarning("Writes to %s take no turns; they rely on the database's own lock.\n%s %s", qPrintable(databasePath),
             qPrintable(lockFileOf(databasePath)), qPrintable(cause));
}

// The lock file's descriptor, opened anew when the file at the path is no longer the one open; -1 (said once)
// when there is no usable file.
int WriterTurn::Queue::usableFile(const QString& databasePath)
{
    const QByteArray path = QFile::encodeName(lockFileOf(databasePath));
    struct stat named
    {
    };
    if (fd >= 0) {
        struct stat own
        {
        };
        if (fstat(fd, &own) == 0 && own.st_nlink == 1 && lstat(path.constData(), &named) == 0 &&
            named.st_dev == own.st_dev && named.st_ino == own.st_ino)
            return fd;
        // Deleted or replaced: this process holds no lock on it now, so closing it drops nothing.
        ::close(fd);
        fd = -1;
    }
    constexpr int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int opened = ::open(path.constData(), flags | O_CREAT | O_EXCL, 0666);
    if (opened >= 0)
        fchmod(opened, 0666); // every user's programs take their turns on it
    else if (errno == EEXIST)
        opened = ::open(path.constData(), flags);
    QString cause;
    if (opened < 0) {
        cause = errno == ELOOP ? QStringLiteral("is a symbolic link.")
                               : QStringLiteral("cannot be opened: %1.").arg(QString::fromLocal8Bit(strerror(errno)));
    } else if (fstat(opened, &named) != 0 || !S_ISREG(named.st_mode)) {
        cause = QStringLiteral("is not a regular file.");
    } else if (named.st_nlink != 1) {
        cause = QStringLiteral("has another name (a hard link).");
    }
    if (!cause.isEmpty()) {
        if (opened >= 0)
            ::close(opened);
        tell(databasePath, cause);
        return -1;
    }
    told = false;
    fd = opened;
    return fd;
}

// Waits for the turn of `ticket` from the state `seen` at the draw.
WriterTurn::Outcome WriterTurn::Queue::wait(qint64 ticket, State seen, Clock::time_point deadline)
{
    thread_local WakeTimer timer;
    Clock::time_point moved = Clock::now();
    bool behindOthers = true;
    // The writer just before this one leaves after all those before him, unless he gave up or died: he alone is
    // waited for first, so that one writer wakes when one leaves; then the whole queue ahead is looked at.
    bool predecessorGone = false;
    for (;;) {
        const Clock::time_point tick = std::min(deadline, Clock::now() + kTick);
        int error;
        if (behindOthers) {
            if (seen.head >= ticket) {
                behindOthers = false;
                continue;
            }
            if (!predecessorGone) {
                error = timer.lock(fd, kQueue + ticket - 1, 1, tick);
                if (error == 0) {
                    unlock(fd, kQueue + ticket - 1);
                    predecessorGone = true;
                    continue;
                }
            } else {
                error = timer.lock(fd, kQueue + seen.head, ticket - seen.head, tick);
                if (error == 0) {
                    unlock(fd, kQueue + seen.head, ticket - seen.head);
                    behindOthers = false;
                    continue;
                }
            }
        } else {
            error = timer.lock(fd, kTurn, 1, tick);
            if (error == 0) {
                // Turns taken move the queue on, for those who watch it.
                if (guard(fd, Clock::now() + milliseconds(50))) {
                    State state = readState(fd);
                    state.head = std::max(state.head, ticket);
                    ++state.turns;
                    writeState(fd, state);
                    unlock(fd, kGuard);
                }
                return Outcome::Taken;
            }
        }
        if (error != ETIMEDOUT)
            return error == EDEADLK ? Outcome::Stalled : Outcome::NoTurns;
        if (Clock::now() >= deadline)
            return Outcome::TimedOut;
        const std::optional<State> state = peekState(fd);
        if (!state)
            continue;
        if (state->head != seen.head || state->turns != seen.turns) {
            seen = *state;
            moved = Clock::now();
            continue;
        }
        if (Clock::now() - moved < milliseconds(kStallMs))
            continue;
        // Writers before this one who do not take a free turn are stopped, frozen or gone: they lose their place.
        if (behindOthers && turnIsFree(fd) && guard(fd, Clock::now() + milliseconds(50))) {
            State now = readState(fd);
            if (now.head == seen.head && now.turns == seen.turns) {
                now.head = ticket;
                writeState(fd, now);
            }
            unlock(fd, kGuard);
            seen = now;
            moved = Clock::now();
            continue;
        }
        return Outcome::Stalled;
    }
}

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
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + milliseconds(std::max(0, waitMs));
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
    {
        std::lock_guard guard(queue->ownerMutex);
        if (queue->owner == std::this_thread::get_id())
            return Outcome::Nested;
    }
    // Another thread of this program writing as long as a stalled queue lets it go on without its turn.
    const Clock::time_point stalled = std::min(deadline, start + milliseconds(kStallMs));
    if (!queue->inProcess.try_lock_until(stalled))
        return Clock::now() >= deadline ? Outcome::TimedOut : Outcome::Stalled;
    {
        std::lock_guard guard(queue->ownerMutex);
        queue->owner = std::this_thread::get_id();
    }
    auto leave = [queue](Outcome outcome) {
        {
            std::lock_guard guard(queue->ownerMutex);
            queue->owner = std::thread::id();
        }
        queue->inProcess.unlock();
        return outcome;
    };

    const int fd = queue->usableFile(path);
    if (fd < 0)
        return leave(Outcome::NoTurns);
    // The draw: a ticket and its byte, under the guard.
    if (!guard(fd, stalled))
        return leave(Clock::now() >= deadline ? Outcome::TimedOut : Outcome::Stalled);
    State seen = readState(fd);
    qint64 ticket = seen.next;
    int error = EAGAIN;
    // A ticket still locked was drawn before the numbers started again: the next one then.
    for (int tries = 0; tries < 64 && busy(error); ++tries) {
        ticket = (seen.next + tries) % kTickets;
        error = setLock(fd, F_WRLCK, kQueue + ticket, 1, false);
    }
    if (error == 0) {
        State next = seen;
        next.next = (ticket + 1) % kTickets;
        if (next.next < seen.next)
            next.head = 0;
        if (!writeState(fd, next)) {
            error = errno ? errno : EIO;
            unlock(fd, kQueue + ticket);
        }
    }
    unlock(fd, kGuard);
    if (error != 0) {
        // A share that refuses record locks, or one that does not let the file be written.
        queue->tell(path,
                    QStringLiteral("cannot be locked or written: %1.").arg(QString::fromLocal8Bit(strerror(error))));
        return leave(Outcome::NoTurns);
    }
    const Outcome outcome = queue->wait(ticket, seen, deadline);
    if (outcome != Outcome::Taken) {
        unlock(fd, kQueue + ticket);
        return leave(outcome);
    }
    queue->heldTicket = ticket;
    m_queue = queue;
    return Outcome::Taken;
}

void WriterTurn::give()
{
    Queue* queue = m_queue;
    if (!queue)
        return;
    m_queue = nullptr;
    // The turn first: the writer after this one asks for it as soon as this ticket is free.
    unlock(queue->fd, kTurn);
    unlock(queue->fd, kQueue + queue->heldTicket);
    {
        std::lock_guard guard(queue->ownerMutex);
        queue->owner = std::thread::id();
    }
    queue->inProcess.unlock();
}

} // namespace trevo
