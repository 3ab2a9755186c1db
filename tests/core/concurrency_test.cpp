// Two programs writing the shared database at once through `Vrq`: read-then-write transactions lose nothing and
// never meet "database is locked"; writers take turns, across processes and within one.
#include "core/platform/OdbcIni.h"
#include "core/platform/WriteTransaction.h"
#include "core/platform/WriterTurn.h"
#include "tests/core/CoreChild.h"
#include "tests/support/Fixture.h"

#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <odbcinst.h>

#include <condition_variable>
#include <csignal>
#include <list>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace {
// A core_child holding (or asking for) the writers' turn; its first line says how the asking went.
struct TurnChild
{
    QProcess process;
    QString start(int waitMs)
    {
        process.start(QStringLiteral(TREVO_CORE_CHILD), {QStringLiteral("turn"), QString::number(waitMs)});
        if (!process.waitForStarted() || !process.waitForReadyRead(30000))
            return QStringLiteral("no answer");
        QString answer = QString::fromLocal8Bit(process.readLine()).trimmed();
        if (answer.startsWith(QLatin1String("taken ")))
            answer = QStringLiteral("taken");
        else
            process.waitForFinished(30000);
        return answer;
    }
    void release()
    {
        process.write("release\n");
        process.closeWriteChannel();
        process.waitForFinished(30000);
    }
};

// The data source's Timeout, the whole wait a write may take: short here, so that a wait that outlasts it shows.
constexpr int kTimeoutMs = 3000;
// What a write may take beyond it: its own statements and a loaded machine's scheduling.
constexpr double kMarginMs = 1000;

void setDataSourceTimeout(int ms)
{
    SQLSetConfigMode(ODBC_SYSTEM_DSN);
    SQLWritePrivateProfileString("Vrq", "Timeout", QByteArray::number(ms).constData(), "odbc.ini");
    SQLSetConfigMode(ODBC_BOTH_DSN);
}

// The lines of /proc/locks that a process holds or waits for on the file with inode `inode`.
bool hasLockOn(qint64 pid, quint64 inode)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        QList<QByteArray> fields = line.simplified().split(' ');
        fields.removeAll("->");
        // "1: POSIX ADVISORY WRITE <pid> <maj:min:inode> <start> <end>"
        if (fields.size() >= 6 && fields.at(4).toLongLong() == pid &&
            fields.at(5).mid(fields.at(5).lastIndexOf(':') + 1).toULongLong() == inode)
            return true;
    }
    return false;
}

// A write of a child process, as it told it (core_child write-holding).
struct Write
{
    QString outcome; // done, busy, failed
    bool turn = false;
    double asked = 0;
    double answered = 0;
    double released = 0;
};

// A child process of the rows below: a writer, the holder of the turn, or another program holding SQLite's lock.
class Child
{
public:
    QProcess process;
    QString name;
    bool stopped = false;

    void start(const QString& who, const QStringList& args)
    {
        name = who;
        process.start(QStringLiteral(TREVO_CORE_CHILD), args);
    }
    // Waits for a line that begins with `word`; the line, or empty.
    QString waitFor(const QString& word, int ms = 20000)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            while (process.canReadLine()) {
                const QString line = QString::fromLocal8Bit(process.readLine()).trimmed();
                m_lines << line;
                if (line.startsWith(word))
                    return line;
            }
            if (!process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))) &&
                process.state() != QProcess::Running)
                break;
        }
        return QString();
    }
    bool finish(int ms = 30000)
    {
        if (!process.waitForFinished(ms))
            return false;
        for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
            m_lines << QString::fromLocal8Bit(line).trimmed();
        m_err = QString::fromLocal8Bit(process.readAllStandardError());
        return true;
    }
    void signal(int number) { ::kill(static_cast<pid_t>(process.processId()), number); }
    QList<Write> writes() const
    {
        QList<Write> found;
        for (const QString& line : m_lines) {
            if (!line.startsWith(QLatin1String("write ")))
                continue;
            Write write;
            for (const QString& field : line.split(QLatin1Char(' '))) {
                const QString value = field.section(QLatin1Char('='), 1);
                if (field.startsWith(QLatin1String("turn=")))
                    write.turn = value == QLatin1String("1");
                else if (field.startsWith(QLatin1String("asked=")))
                    write.asked = value.toDouble();
                else if (field.startsWith(QLatin1String("answered=")))
                    write.answered = value.toDouble();
                else if (field.startsWith(QLatin1String("released=")))
                    write.released = value.toDouble();
                else if (!field.contains(QLatin1Char('=')) && field != QLatin1String("write"))
                    write.outcome = field;
            }
            found << write;
        }
        return found;
    }
    QStringList lines() const { return m_lines; }
    QString lineStarting(const QString& word) const
    {
        for (const QString& line : m_lines) {
            if (line.startsWith(word))
                return line;
        }
        return QString();
    }
    QString errors() const { return m_err; }

private:
    QStringList m_lines;
    QString m_err;
};

double moment(const QString& line)
{
    return line.section(QLatin1Char(' '), 1, 1).toDouble();
}

// Who holds the database while the writers queue, and what happens to whom.
enum class Holder { None, Turn, Writer, OtherProgram };
enum class Event { None, KillHolder, KillFirstWaiter, StopFirstWaiter, DeleteLockFile };
} // namespace
Q_DECLARE_METATYPE(Holder)
Q_DECLARE_METATYPE(Event)
namespace {
} // namespace

class ConcurrencyTest : public QObject
{
    Q_OBJECT

private slots:
    void twoWritersLoseNothing()
    {
        Fixture& f = Fixture::instance();
        f.reset();
        QVERIFY(f.exec(QStringLiteral("insert into Tasks (Emp_Id, Hours) values (0, 0)")));
        f.db().close(); // no connection of this process takes part

        constexpr int kEach = 500;
        QProcess writers[2];
        for (int i = 0; i < 2; ++i) {
            writers[i].start(QStringLiteral(TREVO_CORE_CHILD),
                             {QStringLiteral("writer"), QString::number(i + 1), QString::number(kEach)});
            QVERIFY(writers[i].waitForStarted());
        }
        for (QProcess& writer : writers) {
            QVERIFY(writer.waitForFinished(120000));
            QCOMPARE(writer.exitCode(), 0);
            QCOMPARE(QString::fromLocal8Bit(writer.readAllStandardOutput()).trimmed(),
                     QStringLiteral("done=%1 locked=0 errors=").arg(kEach));
        }
        QCOMPARE(f.scalar(QStringLiteral("select Hours from Tasks where Emp_Id = 0")).toInt(), 2 * kEach);
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from Empattendance where Emp_Id = 1")).toInt(), kEach);
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from Empattendance where Emp_Id = 2")).toInt(), kEach);
    }

    // A writer of another program holds the turn: this one waits, gives up when its time is over, and gets the
    // turn once the other lets it go: the wait given up on left nothing in the queue.
    void theTurnPassesBetweenPrograms()
    {
        Fixture& f = Fixture::instance();
        f.reset();
        const QString database = trevo::dataSourcePath();
        TurnChild holder;
        QCOMPARE(holder.start(1000), QStringLiteral("taken"));
        QVERIFY(QFileInfo::exists(trevo::WriterTurn::lockFileOf(database)));
        trevo::WriterTurn turn;
        QCOMPARE(turn.take(database, 100), trevo::WriterTurn::Outcome::TimedOut);
        QVERIFY(!turn.held());
        holder.release();
        QCOMPARE(turn.take(database, 20000), trevo::WriterTurn::Outcome::Taken);
        TurnChild waiter;
        QCOMPARE(waiter.start(100), QStringLiteral("timed out"));
        turn.give();
        TurnChild next;
        QCOMPARE(next.start(20000), QStringLiteral("taken"));
        next.release();
    }

    // A wait for the turn is cut at its end by a timer's signal. Should another part of the program take that signal
    // over since (a library that restarts the calls it interrupts), the wait still ends on time.
    void aWaitEndsOnTimeWhenItsSignalIsTakenOver()
    {
        Fixture& f = Fixture::instance();
        f.reset();
        const QString database = trevo::dataSourcePath();
        TurnChild holder;
        QCOMPARE(holder.start(1000), QStringLiteral("taken"));
        trevo::WriterTurn turn;
        QCOMPARE(turn.take(database, 100), trevo::WriterTurn::Outcome::TimedOut); // the first wait takes a signal
        int taken = 0;
        for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
            struct sigaction action
            {
            };
            if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_DFL)
                taken = signal;
        }
        QVERIFY(taken > 0);
        struct sigaction other
        {
        };
        other.sa_handler = [](int) {};
        sigemptyset(&other.sa_mask);
        other.sa_flags = SA_RESTART;
        struct sigaction own
        {
        };
        QCOMPARE(sigaction(taken, &other, &own), 0);

        // The holder goes after a while at the latest, so that a wait that does not end still does.
        std::mutex mutex;
        std::condition_variable answered;
        bool done = false;
        const auto holderPid = static_cast<pid_t>(holder.process.processId());
        std::thread ender([&] {
            std::unique_lock lock(mutex);
            if (!answered.wait_for(lock, std::chrono::seconds(5), [&] { return done; }))
                ::kill(holderPid, SIGKILL);
        });
        QElapsedTimer waited;
        waited.start();
        const trevo::WriterTurn::Outcome outcome = turn.take(database, 300);
        const qint64 ms = waited.elapsed();
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        answered.notify_one();
        ender.join();
        sigaction(taken, &own, nullptr);
        turn.give();
        QCOMPARE(outcome, trevo::WriterTurn::Outcome::TimedOut);
        QVERIFY2(ms < 1500, qPrintable(QString::number(ms)));
        if (holder.process.state() == QProcess::Running)
            holder.release();
    }

    // A write transaction holds the turn from its start to its end; the connections of one program queue too.
    void aWriteTransactionHoldsTheTurn()
    {
        Fixture& f = Fixture::instance();
        f.reset();
        QSqlDatabase db = trevo::openSharedDatabase();
        QVERIFY(db.isOpen());
        const QString database = trevo::dataSourcePath();
        {
            trevo::WriteTransaction tx(db);
            QVERIFY(tx.begin());
            TurnChild other;
            QCOMPARE(other.start(100), QStringLiteral("timed out"));
            trevo::WriterTurn::Outcome sameProgram = trevo::WriterTurn::Outcome::Taken;
            std::thread([&] {
                trevo::WriterTurn turn;
                sameProgram = turn.take(database, 100);
            }).join();
            QCOMPARE(sameProgram, trevo::WriterTurn::Outcome::TimedOut);
            QVERIFY(tx.commit());
        }
        TurnChild after;
        QCOMPARE(after.start(20000), QStringLiteral("taken"));
        after.release();
        trevo::closeConnection(db);
    }

    // Writers of several programs queue for the database while one of them or another program misbehaves. Whatever
    // happens, no two hold the turn at once, every write is done or told "busy", none waits longer than the data
    // source's Timeout (and a little for the write itself), and a stopped writer holds up those behind it only
    // briefly.
    void writersQueueWhateverHappens_data()
    {
        QTest::addColumn<Holder>("holder");
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<Event>("event");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("expected"); // what the writers after the first get
        QTest::newRow("a waiter killed while an earlier one holds the turn")
            << Holder::Turn << 2500 << Event::KillFirstWaiter << false << "done";
        QTest::newRow("a waiter stopped") << Holder::Writer << 1500 << Event::StopFirstWaiter << false << "done";
        QTest::newRow("another program holds the database longer than the Timeout")
            << Holder::OtherProgram << kTimeoutMs + 3000 << Event::None << false << "busy";
        QTest::newRow("the holder killed") << Holder::Writer << 20000 << Event::KillHolder << false << "done";
        QTest::newRow("the lock file deleted while writers wait")
            << Holder::Writer << 1500 << Event::DeleteLockFile << false << "done";
        QTest::newRow("the lock file a link to another file") << Holder::None << 0 << Event::None << true << "done";
    }

    void writersQueueWhateverHappens()
    {
        QFETCH(Holder, holder);
        QFETCH(int, holdMs);
        QFETCH(Event, event);
        QFETCH(bool, linked);
        QFETCH(QString, expected);
        Fixture& f = Fixture::instance();
        f.reset();
        f.db().close();
        setDataSourceTimeout(kTimeoutMs);
        const QString lockFile = trevo::WriterTurn::lockFileOf(f.databasePath());
        const QString victim = QDir(f.folder()).filePath(QStringLiteral("notes.txt"));
        const QByteArray notes("IMPORTANT: the notes of someone who shares the folder\n");
        QFile::remove(lockFile);
        QFile::remove(victim);
        if (linked) {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(notes) == notes.size());
            file.close();
            QVERIFY(QFile::link(victim, lockFile));
        } else {
            // The file exists from the first write on.
            QCOMPARE(runCoreChild({QStringLiteral("write-holding"), QStringLiteral("0"), QStringLiteral("0"),
                                   QStringLiteral("1")})
                         .section(QLatin1Char('\n'), -1)
                         .section(QLatin1Char(' '), 0, 1),
                     QStringLiteral("write done"));
        }
        struct stat status
        {
        };
        const quint64 inode =
            !linked && ::stat(QFile::encodeName(lockFile).constData(), &status) == 0 ? status.st_ino : 0;
        std::list<Child> children;
        auto queued = [&](Child& child) {
            QVERIFY(!child.waitFor(QStringLiteral("asking")).isEmpty());
            // In the queue once it holds its ticket; without a lock file in use, after a moment.
            QDeadlineTimer deadline(linked || holder == Holder::OtherProgram || holder == Holder::None ? 300 : 10000);
            while (!deadline.hasExpired() && !(inode && hasLockOn(child.process.processId(), inode)))
                QThread::msleep(5);
        };
        auto writer = [&](const QString& name, int hold = 100, int count = 1) -> Child& {
            children.emplace_back();
            children.back().start(name, {QStringLiteral("write-holding"), QString::number(children.size()),
                                         QString::number(hold), QString::number(count)});
            return children.back();
        };

        Child* first = nullptr;
        double turnTaken = 0;
        Child holding;
        switch (holder) {
        case Holder::None:
            break;
        case Holder::Turn:
            holding.start(QStringLiteral("holder"), {QStringLiteral("turn"), QString::number(kTimeoutMs)});
            turnTaken = moment(holding.waitFor(QStringLiteral("taken")));
            QVERIFY(turnTaken > 0);
            break;
        case Holder::Writer:
            holding.start(QStringLiteral("holder"), {QStringLiteral("write-holding"), QStringLiteral("0"),
                                                     QString::number(holdMs), QStringLiteral("1")});
            QVERIFY(!holding.waitFor(QStringLiteral("holding")).isEmpty());
            break;
        case Holder::OtherProgram:
            holding.start(QStringLiteral("other program"), {QStringLiteral("lock"), QString::number(holdMs)});
            QVERIFY(!holding.waitFor(QStringLiteral("locked")).isEmpty());
            break;
        }
        QElapsedTimer held;
        held.start();
        first = &writer(QStringLiteral("w1"));
        queued(*first);
        if (QTest::currentTestFailed())
            return;
        if (event == Event::KillFirstWaiter)
            first->signal(SIGKILL);
        if (event == Event::StopFirstWaiter) {
            first->signal(SIGSTOP);
            first->stopped = true;
        }
        for (const QString& name : {QStringLiteral("w2"), QStringLiteral("w3"), QStringLiteral("w4")}) {
            queued(writer(name, 100, linked ? 2 : 1));
            if (QTest::currentTestFailed())
                return;
        }
        if (event == Event::KillHolder)
            holding.signal(SIGKILL);
        if (event == Event::DeleteLockFile)
            QVERIFY(QFile::remove(lockFile));
        if (holder == Holder::Turn) {
            QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, holdMs - held.elapsed())));
            holding.process.write("release\n");
        }

        for (Child& child : children) {
            if (&child != first)
                QVERIFY2(child.finish(), qPrintable(child.name));
        }
        if (first->stopped)
            first->signal(SIGCONT);
        QVERIFY(first->finish());
        QVERIFY(holding.process.state() == QProcess::NotRunning || holding.finish());

        // Never two holders of the turn: the moments each held it do not overlap.
        QList<std::pair<double, double>> turns;
        if (holder == Holder::Turn)
            turns << std::pair{turnTaken, moment(holding.lineStarting(QStringLiteral("released")))};
        for (const Child& child : children) {
            for (const Write& write : child.writes()) {
                if (write.turn)
                    turns << std::pair{write.answered, write.released};
            }
        }
        std::sort(turns.begin(), turns.end());
        for (qsizetype i = 1; i < turns.size(); ++i)
            QVERIFY2(turns.at(i).first >= turns.at(i - 1).second,
                     qPrintable(QStringLiteral("the turn held from %1 to %2 and from %3")
                                    .arg(turns.at(i - 1).first, 0, 'f', 1)
                                    .arg(turns.at(i - 1).second, 0, 'f', 1)
                                    .arg(turns.at(i).first, 0, 'f', 1)));
        // Every write done or told "busy", within the Timeout; those behind the first as the row expects.
        for (const Child& child : children) {
            const QList<Write> writes = child.writes();
            if (&child == first && event == Event::KillFirstWaiter)
                continue;
            QVERIFY2(!writes.isEmpty(), qPrintable(child.name + QLatin1Char(' ') + child.lines().join(u'|')));
            for (const Write& write : writes) {
                const QString what = QStringLiteral("%1: %2 after %3 ms")
                                         .arg(child.name, write.outcome)
                                         .arg(write.answered - write.asked, 0, 'f', 0);
                QVERIFY2(write.outcome == QLatin1String("done") || write.outcome == QLatin1String("busy"),
                         qPrintable(what));
                if (!child.stopped)
                    QVERIFY2(write.answered - write.asked <= kTimeoutMs + kMarginMs, qPrintable(what));
                if (&child != first)
                    QVERIFY2(write.outcome == expected, qPrintable(what));
            }
        }
        if (linked) {
            QCOMPARE(Fixture::fileBytes(victim), notes);
            QVERIFY(QFileInfo(lockFile).isSymLink());
            // Each program says once why it writes without the turn.
            for (const Child& child : children)
                QCOMPARE(child.errors().count(QStringLiteral("is a symbolic link")), 1);
        }
        if (event == Event::DeleteLockFile) {
            // The next write makes the file anew and takes its turns on it.
            Child after;
            after.start(QStringLiteral("after"), {QStringLiteral("write-holding"), QStringLiteral("9"),
                                                  QStringLiteral("0"), QStringLiteral("1")});
            QVERIFY(after.finish());
            QCOMPARE(after.writes().value(0).outcome, QStringLiteral("done"));
            QVERIFY(after.writes().value(0).turn);
            QVERIFY(QFileInfo(lockFile).isFile());
        }
        QFile::remove(lockFile);
    }

    // Programs killed in the middle of their writes, at random, again and again: the database stays whole, and no
    // sign-out is found half written (a day closed with its record still running).
    void killedWritersLeaveWholeDays()
    {
        Fixture& f = Fixture::instance();
        f.reset();
        constexpr int kUsers = 6;
        for (int i = 1; i <= kUsers; ++i)
            f.addUser(QStringLiteral("burst%1").arg(i));
        f.db().close();
        std::vector<std::unique_ptr<QProcess>> writers(kUsers);
        int nextDay = 0;
        auto start = [&](int user) {
            writers[size_t(user)] = std::make_unique<QProcess>();
            writers[size_t(user)]->start(QStringLiteral(TREVO_CORE_CHILD),
                                         {QStringLiteral("days"), QString::number(user + 1), QString::number(nextDay)});
            nextDay += 500; // every run's days after those of the runs before
            QVERIFY(writers[size_t(user)]->waitForReadyRead(30000));
        };
        for (int user = 0; user < kUsers; ++user)
            start(user);
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        qInfo("kills chosen by seed %u", seed);
        for (int kill = 0; kill < 12 && !QTest::currentTestFailed(); ++kill) {
            QThread::msleep(100 + random.bounded(300));
            const int user = int(random.bounded(kUsers));
            writers[size_t(user)]->kill();
            writers[size_t(user)]->waitForFinished();
            start(user);
        }
        QThread::msleep(200);
        for (auto& writer : writers) {
            writer->kill();
            writer->waitForFinished();
        }
        QCOMPARE(f.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QVERIFY(
            f.scalar(QStringLiteral("select count(*) from Empattendance where SignOutdate <> ?"), {QDate(9999, 12, 12)})
                .toInt() > 0);
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from Tasks t where t.Status = ? and exists (select 1 from "
                                         "Empattendance e where e.Emp_Id = t.Emp_Id and e.Tapondate = t.StartDate "
                                         "and e.SignOutdate <> ? and e.Tapontime <= t.StartTime "
                                         "and e.SignOuttime >= t.StartTime)"),
                          {QStringLiteral("Check In"), QDate(9999, 12, 12)})
                     .toInt(),
                 0);
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from (select Emp_Id from Tasks where Status = ? "
                                         "group by Emp_Id having count(*) > 1)"),
                          {QStringLiteral("Check In")})
                     .toInt(),
                 0);
    }

    // A write transaction begun inside another on the same thread is a programming error: it fails at once, says
    // so, and leaves the first one and the next ones alone.
    void aNestedWriteFailsAtOnce()
    {
        Fixture& f = Fixture::instance();
        f.reset();
        QSqlDatabase db = trevo::openSharedDatabase();
        QSqlDatabase other = trevo::openSharedDatabase();
        {
            trevo::WriteTransaction outer(db);
            QVERIFY(outer.begin());
            QElapsedTimer waited;
            waited.start();
            QTest::ignoreMessage(QtCriticalMsg,
                                 QRegularExpression(QStringLiteral("^A write transaction began inside another")));
            trevo::WriteTransaction inner(other);
            QVERIFY(!inner.begin());
            QVERIFY2(waited.elapsed() < 1000, qPrintable(QString::number(waited.elapsed())));
            QVERIFY(!inner.gaveUpWaiting());
            QVERIFY(!inner.commit());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("insert into CompanyDepartments values ('Sales')")));
            QVERIFY(outer.commit());
        }
        trevo::WriteTransaction next(other);
        QVERIFY(next.begin());
        QVERIFY(next.commit());
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from CompanyDepartments")).toInt(), 1);
        trevo::closeConnection(db);
        trevo::closeConnection(other);
    }

    // Without a database file there is nothing to take turns on; the write relies on SQLite's lock alone.
    void noTurnsWithoutAFile()
    {
        trevo::WriterTurn turn;
        QCOMPARE(turn.take(QString(), 100), trevo::WriterTurn::Outcome::NoTurns);
        QCOMPARE(turn.take(QStringLiteral("/nonexistent/Attendance.mdb"), 100), trevo::WriterTurn::Outcome::NoTurns);
    }
};

QTEST_GUILESS_MAIN(ConcurrencyTest)
#include "concurrency_test.moc"
