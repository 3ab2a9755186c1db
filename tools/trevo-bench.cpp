// The benchmark behind scripts/bench: times the statements of the dashboard through the data source `Vrq` as
// medians of repeated runs, explains their query plans, and runs logins, sign-ins, clock-ins, cycles, clock-outs
// and sign-outs of many users in parallel processes while another runs the gate cycle, then checks the rows they
// wrote.
//
// Each measurement is one entry of the table in main(); later windows add theirs there.
#include "core/AttendanceDay.h"
#include "core/Database.h"
#include "core/Gate.h"
#include "core/LoginCheck.h"
#include "core/ProjectClock.h"
#include "core/RecordEditing.h"
#include "core/ServerClock.h"
#include "core/Sheets.h"
#include "core/platform/OdbcIni.h"
#include "core/platform/ProgramFolder.h"
#include "core/platform/ReportTemplate.h"
#include "core/platform/WriterTurn.h"
#include "tools/BenchPlans.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>

using namespace trevo;

namespace {

// Writes one line to standard output and flushes it at once. runConcurrent parses a worker's
// result line from standard output, and the stalled waiter's "asking" has to reach its parent's
// waitForReadyRead without waiting in a buffer.
void say(const QString& line)
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Standard error carries the diagnostics. Worker and gate processes are started with a forwarded
// error channel, so their complaints show on the bench's own standard error, while standard output
// keeps only the result lines that are parsed.
void complain(const QString& line)
{
    std::fprintf(stderr, "trevo-bench: %s\n", qPrintable(line));
}

// The moment every worker's sequences are stamped with: the bench's day, from a fixed early hour, so that the
// rows can be checked afterwards whatever the clock says meanwhile.
QDateTime sequenceStart(const QDate& day, int sequence)
{
    // Each sequence gets its own 240-second slot from 01:00: sequence 0 starts at 01:00:00 and
    // sequence 5 at 01:20:00. A sequence lasts at most 207 seconds, so a user's sign-out always
    // falls before that user's next slot and the days never overlap. With the default 300
    // sequences, the last one starts at 20:56:00 and ends at 20:59:27.
    return QDateTime(day, QTime(1, 0)).addSecs(sequence * 240);
}

int sequenceLength(int sequence)
{
    // The expression reads as (sequence % 30) * 3, giving 120 to 207 seconds. For example,
    // sequence 31 gives 120 + 1 * 3 = 123 seconds. The lengths vary so that the row check can tell
    // the durations of neighbouring sequences apart.
    return 120 + sequence % 30 * 3; // seconds between the sign-in and the sign-out
}

// The task clocked on lies inside the day: from 5 seconds after the sign-in to 5 seconds before the sign-out.
constexpr int kClockMargin = 5;

// A project of the user and one of its open tasks.
struct Work
{
    QString project;
    QString task;
};

// Finds the first in-progress task of the user's first in-progress project, both ordered by
// RecordId. It returns nullopt when the query fails or the user has no such pair, and the caller
// then substitutes an empty Work.
std::optional<Work> workOf(QSqlDatabase db, int empId)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!execBound(query,
                   QStringLiteral("select p.UserProject, t.UserTask from UserProject p join UserTasks t "
                                  "on t.UserProject = p.UserProject where p.Emp_Id = ? and p.Status = ? "
                                  "and t.Status = ? order by p.RecordId, t.RecordId"),
                   {empId, kInProgress, kInProgress}) ||
        !query.next())
        return std::nullopt;
    return Work{query.value(0).toString(), query.value(1).toString()};
}

struct Account
{
    int id = 0;
    QString login;
};

// Lists the active accounts of one Permission, ordered by Emp_Id. A failed query gives an empty
// list, which the callers' size checks treat like having no accounts. The fixed order is what lets
// the bench process and every worker process, each calling this separately, compute the same
// partition.
QList<Account> accounts(QSqlDatabase db, const QString& permission)
{
    QList<Account> found;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (execBound(query,
                  QStringLiteral("select Emp_Id, login_name from Employees where Permission = ? and Status = ? "
                                 "order by Emp_Id"),
                  {permission, QStringLiteral("Active")})) {
        while (query.next())
            found << Account{query.value(0).toInt(), query.value(1).toString()};
    }
    return found;
}

// The users of worker `index` of `workers`: every workers-th account after the first (whom the timings use).
QList<Account> workerAccounts(const QList<Account>& all, int index, int workers)
{
    QList<Account> mine;
    // Starts at 1 + index, so account 0, the user the timings measure in main, is never given to a
    // worker. For example, with 8 workers and 20 accounts, worker 0 gets positions 1, 9 and 17,
    // and worker 7 gets positions 8 and 16.
    for (int n = 1 + index; n < all.size(); n += workers)
        mine << all.at(n);
    return mine;
}

// One worker process: `sequences` logins of its own users, each signed in, one cycle, signed out.
// With `writesOnly`, each sequence is the four writes alone (sign-in, clock-in, clock-out, sign-out), each timed.
int runWorker(int index, int workers, int sequences, const QDate& day, const QString& password, bool writesOnly)
{
    // Each worker opens its own connection. If it cannot, it still prints a result line that
    // counts every sequence as a failure, and it exits with 1, so the parent's tally includes
    // both.
    QSqlDatabase db = openSharedDatabase();
    if (!db.isOpen()) {
        say(QStringLiteral("done=0 failures=%1 gatewaits=0").arg(sequences));
        return 1;
    }
    // Uses the same query and partition as the row check in runConcurrent, so the two agree on
    // which users belong to worker `index`.
    const QList<Account> mine = workerAccounts(accounts(db, QStringLiteral("User")), index, workers);
    QList<Work> work;
    for (const Account& user : mine)
        work << workOf(db, user.id).value_or(Work{});
    int failures = 0;
    int gateWaits = 0;
    int done = 0;
    QStringList latencies;
    QElapsedTimer writeTimer;
    // Times one write in milliseconds to three decimals and appends the time to `latencies`. It
    // passes the write's boolean result through, so the && chain below stops at the first failed
    // write, and the writes after it are neither run nor timed.
    auto timed = [&](auto write) {
        writeTimer.start();
        const auto result = write();
        latencies << QString::number(static_cast<double>(writeTimer.nsecsElapsed()) / 1e6, 'f', 3);
        return result;
    };
    // Counts every failure but prints only the first five, so that many workers failing together
    // do not flood standard error.
    auto failed = [&](int sequence, const QString& what) {
        ++failures;
        if (failures <= 5)
            complain(QStringLiteral("worker %1, sequence %2: %3").arg(index).arg(sequence).arg(what));
    };
    // Users take turns: user n gets sequences n, n + size, n + 2 * size and so on, which is the
    // same list runConcurrent rebuilds as sequencesOfUser. A worker with no users runs no sequence
    // and reports done=0 failures=0.
    for (int sequence = 0; sequence < sequences && !mine.isEmpty(); ++sequence) {
        const Account& user = mine.at(sequence % mine.size());
        const Work& task = work.at(sequence % work.size());
        const QDateTime in = sequenceStart(day, sequence);
        const QDateTime outAt = in.addSecs(sequenceLength(sequence));
        // The user acts on their own account with the session right, as the program does for a
        // signed-in user.
        const Actor self{user.id, Right::Session};
        // In this mode there is no login, no gate and no check between the writes. A sequence
        // counts as done only when all four writes report their expected outcome, and the failure
        // message does not say which write failed.
        if (writesOnly) {
            const bool ok =
                timed([&] { return signIn(db, self, user.id, in) == SignInOutcome::Inserted; }) && timed([&] {
                    return clockIn(db, user.id, task.project, task.task, in.addSecs(kClockMargin)).outcome ==
                           ClockInOutcome::ClockedIn;
                }) &&
                timed([&] {
                    return clockOut(db, self, user.id, outAt.addSecs(-kClockMargin)).outcome ==
                           ClockOutOutcome::ClockedOut;
                }) &&
                timed([&] { return signOut(db, self, user.id, outAt).outcome == SignOutOutcome::Closed; });
            if (ok)
                ++done;
            else
                failed(sequence, QStringLiteral("a write"));
            continue;
        }
        // The login waits for the gate that this user's last heartbeat closed, as a user waits for the console.
        LoginResult login;
        // Tries up to 4000 times, 5 ms apart, which is about 20 seconds of sleep, for as long as
        // the gate stays closed. If it is still closed after that, the outcome is GateClosed and
        // the check below counts it as a failure, printing its number.
        for (int attempt = 0; attempt < 4000; ++attempt) {
            login = checkLogin(db, user.login, password, {GateFlag::RunStatus, {}, {}});
            if (login.outcome != LoginOutcome::GateClosed)
                break;
            ++gateWaits;
            QThread::msleep(5);
        }
        if (login.outcome != LoginOutcome::Accepted) {
            failed(sequence, QStringLiteral("login outcome %1").arg(static_cast<int>(login.outcome)));
            continue;
        }
        // Before the sign-in the user must have no open day. A failed look-up or a day already
        // found both end the sequence, because a day left open by an earlier sequence would make
        // this sign-in's row wrong.
        const Lookup<OpenDay> before = findOpenDay(db, user.id);
        if (!before || *before) {
            failed(sequence, QStringLiteral("open-day check before the sign-in"));
            continue;
        }
        // A failed sign-in ends the sequence, since every later step needs the open day. A failed
        // clock-in does not end it: the cycle checks and the clock-out still run and may fail on
        // their own.
        if (signIn(db, self, user.id, in) != SignInOutcome::Inserted) {
            failed(sequence, QStringLiteral("sign-in"));
            continue;
        }
        if (clockIn(db, user.id, task.project, task.task, in.addSecs(kClockMargin)).outcome !=
            ClockInOutcome::ClockedIn)
            failed(sequence, QStringLiteral("clock-in"));
        // The six-second cycle.
        if (!sendHeartbeat(db, user.login, GateFlag::RunStatus))
            failed(sequence, QStringLiteral("heartbeat"));
        const Lookup<OpenDay> open = findOpenDay(db, user.id);
        // The open day must carry the bench's `day`, not the real date, because every write of the
        // sequence is stamped with `sequenceStart`.
        if (!open || !*open || (*open)->taponDate != day)
            failed(sequence, QStringLiteral("open-day check of the cycle"));
        // Checks at the sign-in plus 10 seconds, which is 5 seconds after the clock-in, so the
        // record just started must be running.
        if (checkRunningRecord(db, user.id, in.addSecs(2 * kClockMargin)).outcome != RunningCheckOutcome::RunningToday)
            failed(sequence, QStringLiteral("running-task check of the cycle"));
        if (!countSignedIn(db))
            failed(sequence, QStringLiteral("signed-in count"));
        // Exactly one record must be closed, the one clocked in at `in` plus 5 seconds; closing
        // more would mean an earlier sequence left a record running.
        const ClockOutResult clockedOut = clockOut(db, self, user.id, outAt.addSecs(-kClockMargin));
        if (clockedOut.outcome != ClockOutOutcome::ClockedOut || clockedOut.closed.size() != 1)
            failed(sequence, QStringLiteral("clock-out"));
        const SignOutResult out = signOut(db, self, user.id, outAt);
        if (out.outcome != SignOutOutcome::Closed) {
            failed(sequence, QStringLiteral("sign-out"));
            continue;
        }
        ++done;
    }
    closeConnection(db);
    // Prints the result line that runConcurrent splits on single spaces. Outside writesOnly the
    // latencies field is just "latencies=", which the parent skips because it is only 10
    // characters long.
    say(QStringLiteral("done=%1 failures=%2 gatewaits=%3 latencies=%4")
            .arg(done)
            .arg(failures)
            .arg(gateWaits)
            .arg(latencies.join(QLatin1Char(','))));
    return 0;
}

// The server console's gate cycle, as fast as it goes, until the stop file appears.
int runGate(const QString& stopFile)
{
    // Repeats the gate opening and the signed-in count about every 20 ms until the parent creates
    // the stop file. Then it prints "cycles=… failures=…", from which the parent reads the
    // failures.
    QSqlDatabase db = openSharedDatabase();
    int failures = 0;
    int cycles = 0;
    while (!QFileInfo::exists(stopFile)) {
        if (!openGate(db) || !countSignedIn(db))
            ++failures;
        ++cycles;
        QThread::msleep(20);
    }
    closeConnection(db);
    say(QStringLiteral("cycles=%1 failures=%2").arg(cycles).arg(failures));
    return 0;
}

// Returns the first column of the first row, or an invalid QVariant when the query fails or
// returns no rows. For the max() calls below, an invalid or null value reads as 0, so on an empty
// table every row counts as the run's.
QVariant scalarOf(QSqlDatabase db, const QString& sql)
{
    QSqlQuery query(db);
    return execBound(query, sql) && query.next() ? query.value(0) : QVariant();
}

// A named step that main times with medianMs and whose executed statements it then explains.
struct Measurement
{
    QString name;
    std::function<void()> step;
};

// Runs the workers (beside the gate cycle, unless `writesOnly`) and checks the rows they wrote; the failures.
int runConcurrent(QSqlDatabase db, int workers, int sequences, const QDate& day, const QString& passwordFile,
                  bool writesOnly, QList<double>* latencies = nullptr)
{
    const QList<Account> users = accounts(db, QStringLiteral("User"));
    // Account 0 is kept for the timings, so the workers need at least one account more than their
    // number; 8 workers need 9 active users.
    if (users.size() <= workers) {
        complain(QStringLiteral("too few accounts for %1 workers").arg(workers));
        return -1;
    }
    // The rows already there are not the run's.
    QList<qint64> seeded;
    // Keeps each table's highest RecordId from before the run. The row check reads only rows above
    // it, and the table order here, Empattendance then Tasks, must match `tables` below, since
    // seeded.at(t) goes with tables.at(t).
    for (const char* table : {"Empattendance", "Tasks"})
        seeded << scalarOf(db, QStringLiteral("select max(RecordId) from %1").arg(QLatin1String(table))).toLongLong();
    // The stop file is named after this process's id, and any leftover file is removed first so
    // that it cannot stop the new gate cycle at once.
    const QString stopFile =
        QDir::temp().filePath(QStringLiteral("trevo-bench-stop-%1").arg(QCoreApplication::applicationPid()));
    QFile::remove(stopFile);
    const QString program = QCoreApplication::applicationFilePath();
    QProcess gate;
    gate.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Only full sequences log in through the gate, so writes-only runs start no gate process.
    // `gateOut` then stays "not run".
    if (!writesOnly)
        gate.start(program, {QStringLiteral("--gate"), stopFile});
    QList<QProcess*> processes;
    for (int index = 0; index < workers; ++index) {
        auto* worker = new QProcess;
        worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The workers are this same program started with internal options. They get the password
        // file's path, not the password, and read its first line themselves in main.
        QStringList arguments{QStringLiteral("--worker"),        QString::number(index),
                              QStringLiteral("--workers"),       QString::number(workers),
                              QStringLiteral("--sequences"),     QString::number(sequences),
                              QStringLiteral("--date"),          day.toString(Qt::ISODate),
                              QStringLiteral("--password-file"), passwordFile};
        if (writesOnly)
            arguments << QStringLiteral("--writes-only");
        worker->start(program, arguments);
        processes << worker;
    }
    int failures = 0;
    int done = 0;
    for (QProcess* worker : processes) {
        // Workers are awaited in start order, each for up to 15 minutes. A timeout or a non-zero
        // exit adds one failure on top of the failures the worker reports itself.
        if (!worker->waitForFinished(15 * 60 * 1000) || worker->exitCode() != 0)
            ++failures;
        const QString out = QString::fromLocal8Bit(worker->readAllStandardOutput()).trimmed();
        for (const QString& field : out.split(QLatin1Char(' '))) {
            if (field.startsWith(QLatin1String("failures=")))
                failures += field.mid(9).toInt();
            if (field.startsWith(QLatin1String("done=")))
                done += field.mid(5).toInt();
            // The length check skips an empty "latencies=", which would otherwise add one zero
            // latency.
            if (latencies && field.startsWith(QLatin1String("latencies=")) && field.size() > 10) {
                for (const QString& ms : field.mid(10).split(QLatin1Char(',')))
                    *latencies << ms.toDouble();
            }
        }
        delete worker;
    }
    // Creating the stop file ends the gate's loop within about one 20 ms cycle. The temporary
    // QFile closes the new file as soon as the statement ends.
    QFile(stopFile).open(QIODevice::WriteOnly);
    QString gateOut = QStringLiteral("not run");
    if (!writesOnly) {
        gate.waitForFinished(60 * 1000);
        gateOut = QString::fromLocal8Bit(gate.readAllStandardOutput()).trimmed();
        // Takes the text after the marker: "cycles=300 failures=2" gives 2. A gate that printed
        // nothing gives an empty string, which reads as 0.
        failures += gateOut.section(QStringLiteral("failures="), 1).toInt();
    }
    QFile::remove(stopFile);

    // The rows: one closed day and one closed project-time record per sequence, none open, none lost or
    // doubled, each with its own times and duration.
    int expected = 0;
    int rowFaults = 0;
    // The offsets shift the expected times: attendance days run from the sign-in to the sign-out,
    // and project-time records run from 5 seconds after the sign-in to 5 seconds before the
    // sign-out.
    struct Table
    {
        QString sql;
        int startOffset;
        int endOffset;
    };
    const QList<Table> tables{
        {QStringLiteral("select Tapontime, SignOuttime, SignOutdate, DailyHours, DailyMinutes from Empattendance "
                        "where Emp_Id = ? and Tapondate = ? and RecordId > ? order by Tapontime"),
         0, 0},
        {QStringLiteral("select StartTime, EndTime, StartDate, Hours, Minutes, Status from Tasks "
                        "where Emp_Id = ? and StartDate = ? and RecordId > ? order by StartTime"),
         kClockMargin, -kClockMargin},
    };
    for (int index = 0; index < workers; ++index) {
        const QList<Account> mine = workerAccounts(users, index, workers);
        for (int n = 0; n < mine.size(); ++n) {
            QList<int> sequencesOfUser;
            // Rebuilds the sequences the worker gave this user. For example, with 3 users and 300
            // sequences, user 1 has sequences 1, 4, …, 298, which is 100 sequences. Start times
            // grow with the sequence number, so rows ordered by start time line up with this list.
            for (int sequence = n; sequence < sequences; sequence += static_cast<int>(mine.size()))
                sequencesOfUser << sequence;
            expected += static_cast<int>(sequencesOfUser.size());
            for (int t = 0; t < tables.size(); ++t) {
                const Table& table = tables.at(t);
                QSqlQuery rows(db);
                rows.setForwardOnly(true);
                // Binds the user, the run's day and the table's RecordId before the run. A query
                // that fails counts as one fault, and that table is skipped for this user.
                if (!execBound(rows, table.sql, {mine.at(n).id, day, seeded.at(t)})) {
                    ++rowFaults;
                    continue;
                }
                int row = 0;
                for (; rows.next(); ++row) {
                    // Each row beyond the user's sequences counts as one doubled row.
                    if (row >= sequencesOfUser.size()) {
                        ++rowFaults; // a doubled row
                        continue;
                    }
                    const int sequence = sequencesOfUser.at(row);
                    const QDateTime from = sequenceStart(day, sequence).addSecs(table.startOffset);
                    const QDateTime to =
                        sequenceStart(day, sequence).addSecs(sequenceLength(sequence) + table.endOffset);
                    // Computes the expected duration from the same span. For example, sequence 0
                    // has an attendance day from 01:00:00 to 01:02:00, lasting 120 seconds, and
                    // its record runs from 01:00:05 to 01:01:55.
                    const Duration lasted = durationBetween(from, to);
                    // Times, date, hours and minutes are compared for both tables; the Status
                    // column exists only in the Tasks query, so it is checked only when t is 1.
                    if (rows.value(0).toTime() != from.time() || rows.value(1).toTime() != to.time() ||
                        rows.value(2).toDate() != day || rows.value(3).toInt() != lasted.hours ||
                        rows.value(4).toInt() != lasted.minutes || (t == 1 && rows.value(5).toString() != kClosed))
                        ++rowFaults;
                }
                // Each sequence left without a row counts as one lost row.
                if (row < sequencesOfUser.size())
                    rowFaults += static_cast<int>(sequencesOfUser.size()) - row; // lost rows
            }
        }
    }
    say(QStringLiteral("concurrent-sequences %1 of %2, row faults %3, gate %4")
            .arg(done)
            .arg(expected)
            .arg(rowFaults)
            .arg(gateOut));
    // Every worker and gate failure and every row fault adds to the result, which main adds to the
    // bench's failures.
    return failures + rowFaults;
}

// The query of every report template beside the programs, with the values a user would choose: last month, the
// measured user, the busiest project and one of its tasks.
QList<StatementLog::Statement> reportStatements(QSqlDatabase db, const Account& user, const DateRange& month)
{
    // Takes the first UserTasks row by RecordId. If there is none, project and task stay empty
    // strings.
    QString project;
    QString task;
    QSqlQuery busiest(db);
    busiest.setForwardOnly(true);
    if (execBound(busiest, QStringLiteral("select UserProject, UserTask from UserTasks order by RecordId")) &&
        busiest.next()) {
        project = busiest.value(0).toString();
        task = busiest.value(1).toString();
    }
    // Releases this query's result before readRows runs further statements on the same connection.
    busiest.finish();
    const QHash<QString, QVariant> chosen{
        {QStringLiteral("StartDate"), month.first}, {QStringLiteral("EndDate"), month.last},
        {QStringLiteral("ProjectName"), project},   {QStringLiteral("Task"), task},
        {QStringLiteral("name"), user.login},       {QStringLiteral("status"), QStringLiteral("Active")}};
    QList<StatementLog::Statement> found;
    const QDir folder(programFolder());
    // Covers every .rpt file in the program folder, in name order. A template that does not load
    // is reported and skipped but is not counted as a failure.
    for (const QString& name : folder.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name)) {
        const TemplateLoad load = loadReportTemplate(folder.filePath(name));
        if (load.status != TemplateLoad::Loaded) {
            complain(QStringLiteral("%1 cannot be read").arg(name));
            continue;
        }
        // Builds one value per placeholder, in query order. A fixed parameter gives its stored
        // date parsed as yyyy-MM-dd. Any other placeholder takes the chosen value of its
        // parameter's name, or of the placeholder itself when no parameter matches, and a name
        // missing from `chosen` gives an invalid QVariant.
        auto valuesOf = [&](const QString& query) {
            QVariantList values;
            for (const QString& placeholder : queryPlaceholders(query)) {
                const ReportParameter* parameter = load.report.parameter(placeholder);
                if (parameter && parameter->isFixed())
                    values << QDate::fromString(parameter->fixedValue, QStringLiteral("yyyy-MM-dd"));
                else
                    values << chosen.value(parameter ? parameter->name : placeholder);
            }
            return values;
        };
        found << StatementLog::Statement{positionalQuery(load.report.query), valuesOf(load.report.query)};
        // Read by groups: the summary, and the rows of a page's groups (the summary's first group).
        if (load.report.readsByGroups()) {
            const StatementLog::Statement summary{positionalQuery(load.report.summaryQuery),
                                                  valuesOf(load.report.summaryQuery)};
            found << summary;
            // When the summary already gives every line, no query for a group's rows is added.
            if (load.report.summaryGivesEveryLine())
                continue;
            QVariant key;
            // Runs the summary and keeps the first group's key from its first row. If the summary
            // returns no rows, the key stays invalid and is bound as such below.
            readRows(db, summary.sql, summary.values, [&](const QSqlQuery& row) {
                if (!key.isValid())
                    key = row.value(load.report.groups.first().key);
            });
            // The group-rows statement takes the main query's values followed by the key, which is
            // bound twice.
            found << StatementLog::Statement{groupRowsQuery(load.report),
                                             valuesOf(load.report.query) + QVariantList{key, key}};
        }
    }
    return found;
}

} // namespace

// This one program plays several roles, chosen by its internal options: the gate cycle, the
// stalled waiter or a worker. Without any of these it runs the bench itself, which starts those
// roles as its own child processes.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trevo-bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Varnel Trevo benchmark over the data source Vrq."));
    parser.addHelpOption();
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Runs per measurement."), QStringLiteral("n"),
                                  QStringLiteral("50"));
    const QCommandLineOption workers(QStringLiteral("workers"), QStringLiteral("Parallel worker processes."),
                                     QStringLiteral("n"), QStringLiteral("8"));
    const QCommandLineOption sequences(QStringLiteral("sequences"), QStringLiteral("Sequences of each worker."),
                                       QStringLiteral("n"), QStringLiteral("300"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"),
                                          QStringLiteral("The bench accounts' password (first line)."),
                                          QStringLiteral("file"));
    const QCommandLineOption worker(QStringLiteral("worker"), QStringLiteral("(internal) run worker n."),
                                    QStringLiteral("n"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("(internal) the day of the sequences."),
                                  QStringLiteral("date"));
    const QCommandLineOption gate(QStringLiteral("gate"), QStringLiteral("(internal) run the gate cycle."),
                                  QStringLiteral("stop-file"));
    const QCommandLineOption writeWorkers(QStringLiteral("write-workers"),
                                          QStringLiteral("Parallel processes of the timed writes."),
                                          QStringLiteral("n"), QStringLiteral("16"));
    const QCommandLineOption writeSequences(QStringLiteral("write-sequences"),
                                            QStringLiteral("Sequences of four writes of each of them."),
                                            QStringLiteral("n"), QStringLiteral("100"));
    const QCommandLineOption writesOnly(QStringLiteral("writes-only"),
                                        QStringLiteral("(internal) the worker only writes, timing each write."));
    const QCommandLineOption statements(QStringLiteral("statements"),
                                        QStringLiteral("A folder of statements the tests ran, explained too."),
                                        QStringLiteral("folder"));
    const QCommandLineOption stalledWaiter(QStringLiteral("stalled-waiter"),
                                           QStringLiteral("(internal) queue for the turn, to be stopped there."));
    parser.addOptions({runs, workers, sequences, passwordFile, worker, date, gate, writeWorkers, writeSequences,
                       writesOnly, statements, stalledWaiter});
    parser.process(app);

    QString password;
    if (parser.isSet(passwordFile)) {
        QFile file(parser.value(passwordFile));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            complain(QStringLiteral("cannot read %1").arg(file.fileName()));
            return 2;
        }
        // Only the first line is used, trimmed. It is read before the role is chosen, so a worker
        // started with --password-file has the password too.
        password = QString::fromUtf8(file.readLine()).trimmed();
    }
    if (parser.isSet(gate))
        return runGate(parser.value(gate));
    // Prints "asking" first, so the parent's waitForReadyRead returns, and then queues for the
    // turn with a one-hour wait. The parent already holds the turn, so the process blocks there
    // until the parent stops it with SIGSTOP.
    if (parser.isSet(stalledWaiter)) {
        // Queues for the turn until it is stopped, and stays so until it is ended.
        say(QStringLiteral("asking"));
        WriterTurn turn;
        turn.take(dataSourcePath(), 3600 * 1000);
        return 0;
    }
    if (parser.isSet(worker))
        return runWorker(parser.value(worker).toInt(), parser.value(workers).toInt(), parser.value(sequences).toInt(),
                         QDate::fromString(parser.value(date), Qt::ISODate), password, parser.isSet(writesOnly));
    // Only the bench itself insists on the password, since the workers it starts need it for their
    // logins.
    if (password.isEmpty()) {
        complain(QStringLiteral("--password-file is needed"));
        return 2;
    }

    QSqlDatabase db = openSharedDatabase();
    if (!db.isOpen()) {
        complain(QStringLiteral("the data source Vrq cannot be opened"));
        return 1;
    }
    // The measured day and the month come from the server's clock, not from this machine's clock.
    const std::optional<QDateTime> now = readServerClock(dataSourcePath(), 250);
    if (!now) {
        complain(QStringLiteral("the server's clock cannot be read"));
        return 1;
    }
    const QList<Account> admins = accounts(db, QStringLiteral("Administrator"));
    const QList<Account> users = accounts(db, QStringLiteral("User"));
    if (admins.isEmpty() || users.isEmpty()) {
        complain(QStringLiteral("the database has no bench accounts"));
        return 1;
    }
    // The first user is the measured one; workerAccounts leaves it out, so no worker writes for
    // it.
    const Account user = users.first();
    const Account admin = admins.first();
    const QDate today = now->date();
    // Runs from the first day of the previous month to the day before the first day of the current
    // month.
    const DateRange lastMonth{QDate(today.year(), today.month(), 1).addMonths(-1),
                              QDate(today.year(), today.month(), 1).addDays(-1)};
    // The measured user is signed in, as a user of the dashboard is.
    const Actor measured{user.id, Right::Session};
    // Only NotAllowed and Failed stop the bench; any other sign-in outcome lets the measurements
    // go on.
    if (const SignInOutcome in = signIn(db, measured, user.id, *now);
        in == SignInOutcome::NotAllowed || in == SignInOutcome::Failed) {
        complain(QStringLiteral("the measured user cannot be signed in"));
        return 1;
    }

    // The order matters: historyReads below explains the statements of measurements.first(), so
    // "cycle" must stay the first entry.
    const QList<Measurement> measurements{
        {QStringLiteral("cycle"), [&] { runCycle(db, user.login, user.id, *now); }},
        {QStringLiteral("refill-user"),
         [&] {
             attendanceSheet(db, user.id, today, *now);
             ownDaySheet(db, user.id, today);
             projectsInProgress(db, user.id, today);
         }},
        {QStringLiteral("refill-admin"),
         [&] {
             attendanceSheet(db, admin.id, today, *now);
             ownDaySheet(db, admin.id, today);
             projectsInProgress(db, std::nullopt, today);
         }},
        {QStringLiteral("month-sheet"), [&] { attendanceSheet(db, user.id, today, *now); }},
        // The attendance editor on last month, every employee.
        {QStringLiteral("editor-month"), [&] { listAttendance(db, lastMonth); }},
    };
    // Counts the problems found in query plans; any count above 0 makes the exit code 1, as the
    // failures do.
    int scanning = 0;
    for (const Measurement& measurement : measurements) {
        say(QStringLiteral("%1 %2 ms")
                .arg(measurement.name)
                .arg(medianMs(parser.value(runs).toInt(), measurement.step), 0, 'f', 2));
        // A list of many users reads the accounts at once: a small table, which is said but not counted.
        for (const TableScan& scan : tableScans(db, statementsOf(measurement.step))) {
            complain(
                QStringLiteral("%1: %2%3")
                    .arg(measurement.name, scan.growing ? QString() : QStringLiteral("(small table) "), scan.line));
            // A scan of a small table is printed but only a scan of a growing table is counted.
            scanning += scan.growing ? 1 : 0;
        }
    }
    // The cycle's look-ups read through indexes that answer their whole condition, whatever the user's history.
    const QStringList cycleReadsHistory = historyReads(db, statementsOf(measurements.first().step));
    for (const QString& line : cycleReadsHistory)
        complain(QStringLiteral("cycle reads the history: %1").arg(line));
    say(QStringLiteral("plans-reading-history %1").arg(cycleReadsHistory.size()));
    scanning += static_cast<int>(cycleReadsHistory.size());
    // Beside the timed steps: every report template, and every statement the tests ran.
    QList<StatementLog::Statement> others = reportStatements(db, user, lastMonth);
    if (parser.isSet(statements))
        others << readStatementFolder(parser.value(statements));
    for (const QString& scan : growingTableScans(db, others)) {
        complain(scan);
        ++scanning;
    }
    say(QStringLiteral("plans-explained %1").arg(others.size()));
    say(QStringLiteral("plans-scanning-a-table %1").arg(scanning));
    // Ends the measured user's day at the same moment it began, before the concurrent runs, which
    // never use that user.
    signOut(db, measured, user.id, *now);

    QElapsedTimer concurrent;
    concurrent.start();
    // The first run covers full sequences beside the gate, on today's date.
    int failures = runConcurrent(db, parser.value(workers).toInt(), parser.value(sequences).toInt(), today,
                                 parser.value(passwordFile), false);
    // The writes alone, timed, on the next day.
    QList<double> latencies;
    QElapsedTimer writing;
    writing.start();
    // The writes-only run uses the next day, and the stalled run below uses the day after that, so
    // no run shares a date with another. The row check still filters by date and by RecordId.
    failures += runConcurrent(db, parser.value(writeWorkers).toInt(), parser.value(writeSequences).toInt(),
                              today.addDays(1), parser.value(passwordFile), true, &latencies);
    // Measures only this second run, including the time to start its processes.
    const double writeSeconds = static_cast<double>(writing.elapsed()) / 1000.0;
    std::sort(latencies.begin(), latencies.end());
    // Picks the element at floor(share × size), capped at the last element. With 1000 latencies,
    // p99 is element 990; with 10 latencies, p99 is element 9, which is the largest.
    auto percentile = [&latencies](double share) {
        return latencies.isEmpty()
                   ? 0.0
                   : latencies.at(std::min<qsizetype>(latencies.size() - 1,
                                                      qsizetype(share * static_cast<double>(latencies.size()))));
    };
    say(QStringLiteral("write-p50 %1 ms").arg(percentile(0.5), 0, 'f', 2));
    say(QStringLiteral("write-p99 %1 ms").arg(percentile(0.99), 0, 'f', 2));
    say(QStringLiteral("write-max %1 ms").arg(latencies.isEmpty() ? 0.0 : latencies.last(), 0, 'f', 2));
    // The same writes while one more writer is stopped in the queue for the whole run (a frozen workstation): the
    // bench holds the turn, that writer queues behind it and is stopped, and the turn is let go.
    QList<double> stalledLatencies;
    {
        WriterTurn turn;
        // The bench takes the turn itself, waiting up to 10 seconds, so that the stalled waiter
        // started next can only queue behind it.
        const bool taken = turn.take(dataSourcePath(), 10000) == WriterTurn::Outcome::Taken;
        QProcess stalled;
        stalled.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--stalled-waiter")});
        if (!taken || !stalled.waitForReadyRead(30000)) {
            complain(QStringLiteral("no writer stopped in the queue"));
            ++failures;
        }
        QThread::msleep(500); // it draws its ticket
        ::kill(static_cast<pid_t>(stalled.processId()), SIGSTOP);
        turn.give();
        failures += runConcurrent(db, parser.value(writeWorkers).toInt(), parser.value(writeSequences).toInt(),
                                  today.addDays(2), parser.value(passwordFile), true, &stalledLatencies);
        // Ends the frozen waiter and waits for it to finish before the turn object goes out of
        // scope.
        stalled.kill();
        ::kill(static_cast<pid_t>(stalled.processId()), SIGCONT);
        stalled.waitForFinished();
    }
    // Reports the largest single write time of the third run, not a percentile.
    say(QStringLiteral("write-max-stalled-waiter %1 ms")
            .arg(stalledLatencies.isEmpty() ? 0.0
                                            : *std::max_element(stalledLatencies.cbegin(), stalledLatencies.cend()),
                 0, 'f', 2));
    // Writes per second of the second run only, with writeSeconds floored at 1 ms so the division
    // never divides by zero.
    say(QStringLiteral("writes-per-second %1 (%2 writes, %3 processes)")
            .arg(static_cast<double>(latencies.size()) / std::max(0.001, writeSeconds), 0, 'f', 0)
            .arg(latencies.size())
            .arg(parser.value(writeWorkers)));
    say(QStringLiteral("concurrent-failures %1").arg(failures));
    say(QStringLiteral("concurrent-seconds %1").arg(static_cast<double>(concurrent.elapsed()) / 1000.0, 0, 'f', 1));
    closeConnection(db);
    // Exits with 0 only when no failure and no table scan was counted.
    return failures == 0 && scanning == 0 ? 0 : 1;
}
