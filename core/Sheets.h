#pragma once

#include "core/Reads.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <optional>

namespace trevo {

// The lists of the dashboard: what each row shows, worked out from the shared database in as few statements as
// the rows allow. They only read; a list whose statement fails comes back empty with ok false.

// The join that gives a project-time record `t` the first task row `u` of its project and name (its owner and
// assignee).
inline const QString kTaskOfRecord =
    QStringLiteral("left join UserTasks u on u.RecordId = (select min(RecordId) from UserTasks "
                   "where UserProject = t.Projectname and UserTask = t.Projecttasks) ");

// A project-time record's End Time and Hours, as every list of records shows them: while it runs (its Status says
// so, whatever its times) `runningEnd` and a blank; once closed its end time and its own hours, "0:00" included,
// nothing when either part is missing.
struct RecordEnd
{
    QString endTime;
    QString hours;
};
RecordEnd recordEnd(bool running, const QString& runningEnd, const QTime& end, const QVariant& hours,
                    const QVariant& minutes);

struct SheetCell
{
    QString text;
    bool bold = false;
};

struct SheetRow
{
    QList<SheetCell> cells;
};

struct Sheet : Rows<SheetRow>
{
};

// The user's attendance rows of the month of `month`, newest day first: Date, Time In, Time Out, Hours,
// Short Leaves, Leaves, Status, Marked by. A row whose day has not begun at `serverNow` (entered ahead by a leave
// request) shows five blanks for its times; a row signed in at midnight shows one blank each; an open day shows
// its Time In and a blank Time Out, and its Date and Time In are bold.
Sheet attendanceSheet(QSqlDatabase db, int empId, const QDate& month, const QDateTime& serverNow);

// The user's own project-time records of `day`: Project, Task, Date, Start Time, End Time, Hours, Added by,
// Assigned to, Corrections. The running record has a blank End Time and its first four cells bold.
Sheet ownDaySheet(QSqlDatabase db, int empId, const QDate& day);

// Small icons of the projects list: a project with a deadline, a department run as a project.
inline constexpr int kProjectIcon = 28;
inline constexpr int kDepartmentIcon = 47;

struct ProjectRow
{
    QString name;
    int smallIcon = kDepartmentIcon;
    SheetRow row; // Name, In Progress Tasks, Completed Tasks, and Deadline for a project
};

struct ProjectsInProgress
{
    bool noProjectAssigned = false; // a user with no membership in progress: the list's single row says so
    QList<ProjectRow> projects;     // in name order; also the items of the project combo
    Sheet membersLog;               // every member's records of the day on the listed projects
};

inline const QString kNoProjectAssigned = QStringLiteral("No project assigned");

// The projects a user works on (`memberId`), or every project in progress (an administrator, no id), with their
// task counts and deadlines, and the members' log of `day` on them: Name, Project, Task, Date, Start Time,
// End Time ("Working" while running, bold with the Name), Hours, Added by, Assigned to, Corrections, grouped by
// project in the list's order and latest start first.
// nullopt when the projects could not be read.
std::optional<ProjectsInProgress> projectsInProgress(QSqlDatabase db, std::optional<int> memberId, const QDate& day);

} // namespace trevo
