#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Sample data for trying the programs and for the benchmark: accounts, projects with tasks and members, attendance
// days and project-time records of the working days before `today`, and a few records of `today` itself.
namespace trevo {

struct SeedPlan
{
    int employees = 0;       // new accounts, added after the existing ones ("user001" ...)
    QString passwordHash;    // of the new accounts
    int projects = 5;        // the last of them a department run as a project
    int tasksPerProject = 5; // a few of them marked for completion or completed
    int projectsPerEmployee = 2;
    int days = 31;     // the history: the working days of the last `days` days before `today`
    bool today = true; // records of today's morning (one of them running); no attendance row of today
    QDate todayDate;   // the server's date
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

} // namespace trevo
