#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// Sample data for trying the programs and for the benchmark: accounts, projects with tasks and members, attendance
// days and project-time records of the working days before the generation moment, and that day itself when it is a
// working day. The data keep what the programs keep: every mark of a leave, a short leave or a correction has its
// request behind it, every record lies within a day of its user, nothing lies after the generation moment, and a
// database that holds projects, days or records already is refused (a second run would double them).
namespace trevo {

struct SeedPlan
{
    int employees = 0;       // new accounts, added after the existing ones ("user001" ...)
    QString passwordHash;    // of the new accounts
    int projects = 5;        // the last of them a department run as a project
    int tasksPerProject = 5; // a few of them marked for completion or completed
    int projectsPerEmployee = 2;
    int days = 31;     // the history: the working days of the last `days` days before `now`
    bool today = true; // `now`'s day: an open day signed in before it, a closed record and one running
    QDateTime now;     // the generation moment, the server's time
    unsigned randomSeed = 1;
};

struct SeedCounts
{
    int employees = 0;
    int projects = 0;
    int tasks = 0;
    int days = 0;
    int records = 0;
};

// Writes everything in one transaction; nothing on failure (the error says why).
bool seedDatabase(QSqlDatabase db, const SeedPlan& plan, SeedCounts& counts, QString& error);

// What in the database contradicts what the programs keep, one line each: a mark with no request behind it, a day
// or record after `now`, a record outside its user's attendance day or running without an open day, two projects in
// progress of one name, two open days or running records of one user. Empty when all is consistent; nullopt when it
// could not be read.
std::optional<QStringList> checkSampleData(QSqlDatabase db, const QDateTime& now);

} // namespace trevo
