// Adds sample data to a database that trevo-initdb created: accounts, projects with tasks and members, and the
// attendance days and project-time records of the past working days, for trying the programs and for the
// benchmark. The generation moment is the file server's time, read beside the database. --check instead looks
// whether a database keeps what the programs keep, and writes nothing.
#include "core/Database.h"
#include "core/ServerClock.h"
#include "core/platform/PasswordHash.h"
#include "tools/Seed.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <cstdio>

namespace {
// Prints the message after the program's name on standard error and gives back 1, so each caller
// can end main with `return fail(...)` as its exit status.
int fail(const QString& message)
{
    std::fprintf(stderr, "trevo-seed: %s\n", qPrintable(message));
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trevo-seed"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Adds sample projects, tasks, attendance days and project-time "
                                                    "records (and, if asked, accounts) to a Varnel Trevo database."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The database file (it must exist)."));
    const QCommandLineOption employees(QStringLiteral("employees"), QStringLiteral("New accounts to add."),
                                       QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption passwordFile(
        QStringLiteral("password-file"),
        QStringLiteral("The new accounts' password, from the first line of this file."), QStringLiteral("file"));
    const QCommandLineOption fastHashes(QStringLiteral("fast-hashes"),
                                        QStringLiteral("Hash the new accounts' password with the least work "
                                                       "(benchmarks only: such hashes are easy to attack)."));
    const QCommandLineOption projects(QStringLiteral("projects"), QStringLiteral("Projects, the last a department."),
                                      QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption tasks(QStringLiteral("tasks"), QStringLiteral("Tasks of each project."),
                                   QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption perEmployee(QStringLiteral("projects-per-employee"),
                                         QStringLiteral("Projects each account is a member of."), QStringLiteral("n"),
                                         QStringLiteral("2"));
    const QCommandLineOption days(QStringLiteral("days"),
                                  QStringLiteral("Days of history before today (working days get records)."),
                                  QStringLiteral("n"), QStringLiteral("31"));
    const QCommandLineOption noToday(
        QStringLiteral("no-today"),
        QStringLiteral("Nothing on the generation moment's own day (else a working day gets an open attendance day "
                       "with project time before the moment, one record still running)."));
    const QCommandLineOption at(QStringLiteral("at"),
                                QStringLiteral("The generation moment instead of the server's time, as "
                                               "yyyy-MM-ddTHH:mm:ss (for data that do not depend on the clock)."),
                                QStringLiteral("moment"));
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Add nothing: list what in the database contradicts what the "
                                                  "programs keep (marks without requests, times after now, project "
                                                  "time outside its attendance day, doubled projects); exit status 1 "
                                                  "when anything does."));
    parser.addOptions({employees, passwordFile, fastHashes, projects, tasks, perEmployee, days, noToday, at, check});
    parser.process(app);
    // Exactly one database path is taken; anything else prints the help and exits with status 2.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    // One absolute path serves both the server-clock read and every open below.
    const QString path = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("%1 is not a database file").arg(path));

    // Each branch below either fills this or returns, so every later `*now` sees a valid moment.
    std::optional<QDateTime> now;
    if (parser.isSet(at)) {
        // A string Qt cannot parse gives an invalid QDateTime, not an empty optional, so validity
        // is tested on the value inside.
        now = QDateTime::fromString(parser.value(at), Qt::ISODate);
        if (!now->isValid())
            return fail(QStringLiteral("%1 is not a moment of the form 2026-12-10T14:30:00").arg(parser.value(at)));
    } else {
        now = trevo::readServerClock(path, 250);
        if (!now)
            return fail(QStringLiteral("the server's clock beside %1 cannot be read").arg(path));
    }

    // The check runs before the numeric options are read, so a bad --tasks or --days never blocks
    // it. An empty result from checkSampleData means the database could not be read (exit 1).
    // Otherwise each problem goes to standard output and the status is 1 if there was any.
    if (parser.isSet(check)) {
        QSqlDatabase db = trevo::openDatabaseFile(path, false);
        if (!db.isOpen())
            return fail(QStringLiteral("cannot open %1").arg(path));
        const std::optional<QStringList> problems = trevo::checkSampleData(db, *now);
        trevo::closeConnection(db);
        if (!problems)
            return fail(QStringLiteral("%1 cannot be read").arg(path));
        for (const QString& problem : *problems)
            std::fprintf(stdout, "%s\n", qPrintable(problem));
        if (!problems->isEmpty())
            return 1;
        std::fprintf(stdout, "The data are consistent.\n");
        return 0;
    }

    trevo::SeedPlan plan;
    bool ok = true;
    // Returns the parsed value even when it is bad and folds each failure into `ok`, so all
    // options are read before one message covers them. For example, "--tasks 0" parses (good is
    // true) but 0 < 1 clears ok, and "--days abc" gives 0 with good false.
    auto number = [&](const QCommandLineOption& option, int least) {
        bool good = false;
        const int value = parser.value(option).toInt(&good);
        ok = ok && good && value >= least;
        return value;
    };
    plan.employees = number(employees, 0);
    plan.projects = number(projects, 1);
    plan.tasksPerProject = number(tasks, 1);
    plan.projectsPerEmployee = number(perEmployee, 1);
    plan.days = number(days, 0);
    // Records on the moment's own day are made unless --no-today is given.
    plan.today = !parser.isSet(noToday);
    if (!ok)
        return fail(QStringLiteral("the numbers must be whole numbers (at least 1, days and employees at least 0)"));
    // A password is asked for only when accounts are added; with --employees 0 any --password-file
    // is ignored and the plan's hash stays empty.
    if (plan.employees > 0) {
        if (!parser.isSet(passwordFile))
            return fail(QStringLiteral("new accounts need --password-file"));
        QFile file(parser.value(passwordFile));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return fail(QStringLiteral("cannot read %1").arg(file.fileName()));
        // Only the first line counts, and trimming drops its line ending and surrounding blanks,
        // so a file holding only spaces is refused as empty.
        const QString password = QString::fromUtf8(file.readLine()).trimmed();
        if (password.isEmpty())
            return fail(QStringLiteral("the password must not be empty"));
        // The cost choice comes before the single hash that the plan holds for every new account.
        trevo::useMinimumHashCost(parser.isSet(fastHashes));
        plan.passwordHash = trevo::hashPassword(password);
        // An empty hash is taken as failure, so no account is seeded without one.
        if (plan.passwordHash.isEmpty())
            return fail(QStringLiteral("the password could not be hashed"));
    }
    plan.now = *now;

    QString error;
    trevo::SeedCounts counts;
    {
        QSqlDatabase db = trevo::openDatabaseFile(path, false);
        if (!db.isOpen())
            return fail(QStringLiteral("cannot open %1").arg(path));
        // Millions of rows go into indexes in date order and employee order at once: keep their pages in memory.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size = -1048576"));
        // `ok` is reused here for the seeding's outcome. On failure `error` carries the message
        // that is printed after the connection is closed.
        ok = trevo::seedDatabase(db, plan, counts, error);
        trevo::closeConnection(db);
    }
    if (!ok)
        return fail(error);
    // The figures are the counts seedDatabase filled in for what it added.
    std::fprintf(stdout, "Added %d accounts, %d projects, %d tasks, %d attendance days, %d project-time records.\n",
                 counts.employees, counts.projects, counts.tasks, counts.days, counts.records);
    return 0;
}
