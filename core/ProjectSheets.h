#pragma once

#include "core/Reads.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace trevo {

// The lists of the project window: one project's records of a month, its totals by date, user and task, its
// members and its tasks, worked out from the shared database with one statement each. They only read; a list
// whose statement fails comes back empty with ok false.

enum class CellColour {
    Normal,
    EndOfDay, // red: a record closed at 11:59:00 PM because it was left running over the end of its day
    Total,    // dark red: the month's total row
};

struct ProjectSheetCell
{
    QString text;
    bool bold = false;
    CellColour colour = CellColour::Normal;
};

struct ProjectSheetRow
{
    QList<ProjectSheetCell> cells;
};

struct ProjectSheet : Rows<ProjectSheetRow>
{
};

// The End Time of a running record: left blank.
inline const QString kRunningEndTime = QStringLiteral(" ");

// The user's own records of the project in the month of `month`, latest first: Tasks, Date, Start Time, End Time,
// Hours, Owner, Assigned to. A running record shows no end time and no hours, and its first four cells are bold.
ProjectSheet projectSheetMonth(QSqlDatabase db, const QString& project, int empId, const QDate& month);

// Everybody's records of the project in the month, latest first: User Name, Task, Date, Start Time, End Time,
// Hours, Owner, Assigned to. A running record's first five cells are bold; an end time of 11:59:00 PM is red.
ProjectSheet projectSheetTeam(QSqlDatabase db, const QString& project, const QDate& month);

// The project's members in Emp_Id order, one cell: the full name (empty without an account).
ProjectSheet projectTeamMembers(QSqlDatabase db, const QString& project);

// The project's tasks in the order they were added: Tasks, Start Date, End Date, Priority, Assigned to, Owner,
// Status, Marked for completion by, Marked completed by.
ProjectSheet projectTaskView(QSqlDatabase db, const QString& project);

// The totals of the month, latest date first, each closed by a bold dark-red total row that ends "  (Total)";
// no records in the month give no rows at all. Running records count with the hours they hold (none yet).
// The user's own: Date, Tasks, Task Hours, Day Hours (the whole day's hours on every row of that date), by task
// name within a date.
ProjectSheet projectSheetMonthSum(QSqlDatabase db, const QString& project, int empId, const QDate& month);
// Everybody's by date, user and task: Date, User Name, Tasks, Hours; by Emp_Id and task name within a date.
ProjectSheet projectSheetTeamSum(QSqlDatabase db, const QString& project, const QDate& month);
// Everybody's by date: Date, Hours.
ProjectSheet projectSheetDateSum(QSqlDatabase db, const QString& project, const QDate& month);
// Everybody's by user and date: User Name, Date, Hours; by Emp_Id within a date.
ProjectSheet projectSheetEmpsSum(QSqlDatabase db, const QString& project, const QDate& month);

} // namespace trevo
