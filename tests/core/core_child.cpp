// A second process for the core tests. unixODBC looks a data source up once per process, and some behaviour only
// shows between two processes (the write lock, the single instance), so the tests run these steps here.
// It inherits ODBCSYSINI and prints one line of results.
#include "core/AttendanceDay.h"
#include "core/DataAccess.h"
#include "core/Database.h"
#include "core/ProjectClock.h"
#include "core/ServerClock.h"
#include "core/UserAccounts.h"
#include "core/platform/OdbcIni.h"
#include "core/platform/PasswordHash.h"
#include "core/platform/ProgramFolder.h"
#include "core/platform/SingleInstance.h"
#include "core/platform/WriteTransaction.h"
#include "core/platform/WriterTurn.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <chrono>
#include <cstdio>

namespace {

class CountingAccess : public trevo::DataAccess
{
public:
    int errorHands = 0;
    void ErrorHand() override
    {
        ++errorHands;
        trevo::DataAccess::ErrorHand();
    }
};

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The opening of a data-access object, "Settings.mdb" taken from the given folder.
int open(const QString& programFolder)
{
    trevo::setProgramFolder(programFolder);
    CountingAccess access;
    const bool opened = access.Class_Initialize();
    say(QStringLiteral("errorhand=%1 status=%2 got=%3 cn=%4 cn1=%5")
            .arg(access.errorHands)
            .arg(access.errorHandled() ? QStringLiteral("Hide") : QString())
            .arg(opened)
            .arg(access.connection().isOpen())
            .arg(access.settingsConnection().isOpen()));
    return 0;
}

int writeDsn(const QString& path)
{
    trevo::DataSourceEntry entry;
    entry.path = path;
    entry.driver = QStringLiteral("SQLite3");
    const trevo::EntryWriteResult result = trevo::writeDataSource(entry);
    say(QStringLiteral("ok=%1 failed=%2")
            .arg(result.outcome == trevo::EntryWriteOutcome::Written)
            .arg(result.failedValue));
    return 0;
}

// Read-then-write transactions through `Vrq`: each reads the counter (Tasks.Hours of Emp_Id 0), writes it back
// plus one and adds a row of its own.
int writer(int worker, int count)
{
    QSqlDatabase db = trevo::openSharedDatabase();
    if (!db.isOpen()) {
        say(QStringLiteral("open failed: %1").arg(db.lastError().text()));
        return 1;
    }
    int done = 0;
    int locked = 0;
    QStringList errors;
    auto failed = [&](const QSqlError& error) {
        if (error.text().contains(QLatin1String("locked"), Qt::CaseInsensitive))
            ++locked;
        if (errors.size() < 3)
            errors << error.text();
    };
    for (int i = 0; i < count; ++i) {
        trevo::WriteTransaction tx(db);
        if (!tx.begin()) {
            failed(tx.lastError());
            continue;
        }
        QSqlQuery read(db);
        read.setForwardOnly(true);
        read.prepare(QStringLiteral("select Hours from Tasks where Emp_Id = ?"));
        read.addBindValue(0);
        if (!read.exec() || !read.next()) {
            failed(read.lastError());
            continue;
        }
        const int counter = read.value(0).toInt();
        read.finish();
        QSqlQuery update(db);
        update.prepare(QStringLiteral("update Tasks set Hours = ? where Emp_Id = ?"));
        update.addBindValue(counter + 1);
        update.addBindValue(0);
        if (!update.exec()) {
            failed(update.lastError());
            continue;
        }
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("insert into Empattendance (Emp_Id, DailyHours) values (?, ?)"));
        insert.addBindValue(worker);
        insert.addBindValue(i);
        if (!insert.exec()) {
            failed(insert.lastError());
            continue;
        }
        if (!tx.commit()) {
            failed(tx.lastError());
            continue;
        }
        ++done;
    }
    trevo::closeConnection(db);
    say(QStringLiteral("done=%1 locked=%2 errors=%3").arg(done).arg(locked).arg(errors.join(QLatin1String(" | "))));
    return 0;
}

// Creates `count` users named <prefix>1, <prefix>2 ... and adds the departments D1 ... D<count>, one after the
// other, through `Vrq`, while another process may do the same; as the administrator with Emp_Id 1.
int creator(const QString& prefix, int count)
{
    const trevo::Actor administrator{1, trevo::Right::Administration};
    trevo::useMinimumHashCost(true);
    QSqlDatabase db = trevo::openSharedDatabase();
    if (!db.isOpen()) {
        say(QStringLiteral("open failed: %1").arg(db.lastError().text()));
        return 1;
    }
    int users = 0;
    int departments = 0;
    int failed = 0;
    for (int i = 1; i <= count; ++i) {
        trevo::NewUser user;
        user.loginName = prefix + QString::number(i);
        user.firstName = user.loginName;
        user.password = QStringLiteral("pw");
        user.department = QStringLiteral("Staff");
        user.jobTitle = QStringLiteral("Clerk");
        user.permission = QStringLiteral("User");
        const trevo::CreateUserResult result = trevo::createUser(db, administrator, user);
        result.outcome == trevo::CreateUserOutcome::Created ? ++users : ++failed;
        switch (trevo::createDepartment(db, administrator, QStringLiteral("D%1").arg(i))) {
        case trevo::DepartmentOutcome::Created:
            ++departments;
            break;
        case trevo::DepartmentOutcome::Exists:
            break;
        case trevo::DepartmentOutcome::NotAllowed:
        case trevo::DepartmentOutcome::Failed:
            ++failed;
            break;
        }
    }
    trevo::closeConnection(db);
    say(QStringLiteral("users=%1 departments=%2 failed=%3").arg(users).arg(departments).arg(failed));
    return 0;
}

// Reads the server clock `count` times back to back, with the main client's 1 ms before its one retry, once the
// test says "go" on the input, so that every reader starts at the same moment.
int clock(int count)
{
    say(QStringLiteral("ready"));
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 1;
    const QString database = trevo::dataSourcePath();
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        if (!trevo::readServerClock(database, 1))
            ++failed;
    }
    say(QStringLiteral("reads=%1 failed=%2").arg(count).arg(failed));
    return 0;
}

// Claims the single instance; the first one stays until it is ended or another program asks it to close.
int claim(const QString& program)
{
    trevo::SingleInstance instance(program);
    if (!instance.claim()) {
        say(instance.refusal().isEmpty() ? QStringLiteral("refused")
                                         : QStringLiteral("refused: ") + instance.refusal());
        return 0;
    }
    QObject::connect(&instance, &trevo::SingleInstance::closeRequested, [] {
        say(QStringLiteral("asked to close"));
        QCoreApplication::quit();
    });
    say(QStringLiteral("claimed"));
    return QCoreApplication::exec();
}

// A moment on the machine's steady clock, in milliseconds: the same clock in every process, so that the test can
// lay the children's moments side by side.
QString now()
{
    using namespace std::chrono;
    return QString::number(duration<double, std::milli>(steady_clock::now().time_since_epoch()).count(), 'f', 3);
}

// Waits up to `waitMs` for the writers' turn on the data source's database and says how it went ("taken <moment>");
// a turn taken is held until a line arrives on the input, and its end is said too ("released <moment>").
int turn(int waitMs)
{
    using Outcome = trevo::WriterTurn::Outcome;
    static const QHash<Outcome, QString> said{{Outcome::TimedOut, QStringLiteral("timed out")},
                                              {Outcome::NoTurns, QStringLiteral("no turns")},
                                              {Outcome::Stalled, QStringLiteral("stalled")},
                                              {Outcome::Nested, QStringLiteral("nested")}};
    trevo::WriterTurn turn;
    const Outcome outcome = turn.take(trevo::dataSourcePath(), waitMs);
    if (outcome != Outcome::Taken) {
        say(said.value(outcome));
        return 0;
    }
    say(QStringLiteral("taken ") + now());
    char line[16];
    std::fgets(line, sizeof line, stdin);
    const QString released = now();
    turn.give();
    say(QStringLiteral("released ") + released);
    return 0;
}

// `count` write transactions through `Vrq`, each adding a row of `worker` and keeping the transaction open for
// `holdMs` before it commits. Before each it says "asking", once it holds the database "holding", and at its end
// "write <done|busy|failed> turn=<1 when it held the writers' turn> asked=<moment> answered=<moment of begin's
// answer> released=<moment>".
int writeHolding(int worker, int holdMs, int count)
{
    QSqlDatabase db = trevo::openSharedDatabase();
    if (!db.isOpen()) {
        say(QStringLiteral("open failed: %1").arg(db.lastError().text()));
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        say(QStringLiteral("asking"));
        const QString asked = now();
        trevo::WriteTransaction tx(db);
        const bool begun = tx.begin();
        const QString answered = now();
        const bool turn = tx.tookTurn();
        QString outcome = tx.gaveUpWaiting() ? QStringLiteral("busy") : QStringLiteral("failed");
        if (begun) {
            say(QStringLiteral("holding"));
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("insert into Empattendance (Emp_Id, DailyHours) values (?, ?)"));
            insert.addBindValue(worker);
            insert.addBindValue(i);
            const bool inserted = insert.exec();
            QThread::msleep(static_cast<unsigned long>(holdMs));
            outcome = inserted ? QStringLiteral("done") : QStringLiteral("failed");
            const QString released = now();
            if (!tx.commit())
                outcome = QStringLiteral("failed");
            say(QStringLiteral("write %1 turn=%2 asked=%3 answered=%4 released=%5")
                    .arg(outcome)
                    .arg(turn)
                    .arg(asked, answered, released));
            continue;
        }
        say(QStringLiteral("write %1 turn=0 asked=%2 answered=%3 released=%3").arg(outcome, asked, answered));
    }
    trevo::closeConnection(db);
    return 0;
}

// Another kind of program on the database file (no writers' turn): takes SQLite's write lock, says "locked",
// keeps it `holdMs` and lets it go.
int lockDatabase(int holdMs)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
        db.setDatabaseName(trevo::dataSourcePath());
        QSqlQuery query(db);
        if (!db.open() || !query.exec(QStringLiteral("BEGIN IMMEDIATE")) ||
            !query.exec(QStringLiteral("insert into Empattendance (Emp_Id) values (-1)"))) {
            say(QStringLiteral("lock failed"));
            return 1;
        }
        say(QStringLiteral("locked"));
        QThread::msleep(static_cast<unsigned long>(holdMs));
        query.exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other program"));
    return 0;
}

// Days of user `empId` through `Vrq`, one after the other until the input closes: sign-in, clock-in and sign-out
// (which closes the day and stops the record in one transaction), each day ten seconds of the same date after
// those of day number `first` - 1. A day left open by an earlier run is closed first.
int days(int empId, int first)
{
    QSqlDatabase db = trevo::openSharedDatabase();
    if (!db.isOpen())
        return 1;
    const trevo::Actor self{empId, trevo::Right::Session};
    say(QStringLiteral("started"));
    for (int day = first; day < 8000; ++day) {
        const QDateTime in(QDate(2026, 3, 2), QTime(0, 0).addSecs(10 * day));
        if (trevo::signIn(db, self, empId, in) == trevo::SignInOutcome::AlreadyOpen) {
            trevo::signOut(db, self, empId, in);
            continue;
        }
        trevo::clockIn(db, empId, QStringLiteral("Burst"), QStringLiteral("Task"), in.addSecs(2));
        trevo::signOut(db, self, empId, in.addSecs(5));
    }
    trevo::closeConnection(db);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("open") && args.size() == 3)
        return open(args.at(2));
    if (mode == QLatin1String("write-dsn") && args.size() == 3)
        return writeDsn(args.at(2));
    if (mode == QLatin1String("writer") && args.size() == 4)
        return writer(args.at(2).toInt(), args.at(3).toInt());
    if (mode == QLatin1String("create") && args.size() == 4)
        return creator(args.at(2), args.at(3).toInt());
    if (mode == QLatin1String("claim") && args.size() == 3)
        return claim(args.at(2));
    if (mode == QLatin1String("clock") && args.size() == 3)
        return clock(args.at(2).toInt());
    if (mode == QLatin1String("turn") && args.size() == 3)
        return turn(args.at(2).toInt());
    if (mode == QLatin1String("write-holding") && args.size() == 5)
        return writeHolding(args.at(2).toInt(), args.at(3).toInt(), args.at(4).toInt());
    if (mode == QLatin1String("days") && args.size() == 4)
        return days(args.at(2).toInt(), args.at(3).toInt());
    if (mode == QLatin1String("lock") && args.size() == 3)
        return lockDatabase(args.at(2).toInt());
    std::fprintf(stderr,
                 "usage: core_child open PROGRAM_FOLDER | write-dsn PATH | writer ID COUNT | create PREFIX COUNT | "
                 "claim PROGRAM | clock COUNT | turn WAIT_MS | write-holding ID HOLD_MS COUNT | lock HOLD_MS | days "
                 "EMP_ID FIRST\n");
    return 2;
}
