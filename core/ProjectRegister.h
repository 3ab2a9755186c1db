#pragma once

#include "core/Permission.h"
#include "core/Reads.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace trevo {

// Every write here is an administrator's: it takes the acting account and checks it inside its own transaction.
//
// The register of projects: one CompanyProjects row per project, its members in UserProject and its replaced
// deadlines in DelayProjects. A "Department" is a department run as a project: its employees are its members, it
// has no deadline and is never completed. In-progress names are unique; a completed project's name may be given
// to a new project, so a project is always found again by its RecordId, never by its name.
//
// Memberships are kept by project name: the rows "In progress" belong to the project of that name in progress,
// the rows "Completed" to completed ones. A user has at most one row per name.

inline const QString kProjectType = QStringLiteral("Project");
inline const QString kDepartmentType = QStringLiteral("Department");

struct ProjectEntry
{
    qint64 recordId = 0;
    QString name;
};

enum class ProjectList {
    InProgress, // projects and departments in progress
    Completed,  // completed projects (departments are never completed)
    Delayed,    // projects in progress past their deadline, or whose deadline was reset
};
// The projects of one list by name. `today` is the server date (Delayed only): a project due today is not late.
// nullopt when the database could not be read.
std::optional<QList<ProjectEntry>> listProjects(QSqlDatabase db, ProjectList which, const QDate& today = QDate());

struct ProjectDetails
{
    QString name;
    QString description;
    QString status;
    QString type;
    std::optional<QDate> deadline; // a "Project" only
};
// None when no project has the id.
Lookup<ProjectDetails> readProject(QSqlDatabase db, qint64 recordId);

// The deadlines that resets of the project replaced, in the order they were replaced.
std::optional<QList<QDate>> previousProjectDeadlines(QSqlDatabase db, qint64 recordId);

struct NewProjectRequest
{
    bool department = false; // a department run as a project: `name` is the department
    QString name;
    QString description;
    QDate deadline; // a project's only
};

enum class NewProjectOutcome {
    Added,
    NoName,       // an empty or blank name, or no department
    NoServerTime, // the start date could not be read
    Duplicate,    // a project of that name is in progress
    NotAllowed,   // the acting account is no longer an active administrator
    Failed,
};
struct NewProjectResult
{
    NewProjectOutcome outcome = NewProjectOutcome::Failed;
    QList<int> members; // the department's employees made members (Emp_Id order)
};
// Adds a project in progress starting on the server date. A department also gets every employee of that
// department (active or not) as a member; a user who is a member already is not added twice, and one whose
// membership of that name was completed becomes a member in progress again. The duplicate test and every write
// run in one write transaction.
NewProjectResult addProject(QSqlDatabase db, const Actor& actor, const NewProjectRequest& request,
                            const QDateTime& serverNow);

enum class ProjectChange {
    Done,
    NameInProgress, // re-initiation: another project of the same name is in progress
    NotAllowed,     // the acting account is no longer an active administrator
    Failed,         // also when the project is not (any more) in the state the change starts from
};
// Completes a project in progress and every membership in progress of its name.
ProjectChange completeProject(QSqlDatabase db, const Actor& actor, qint64 recordId);
// Puts a completed project back in progress with the completed memberships of its name; the delay mark stays.
ProjectChange reinitiateProject(QSqlDatabase db, const Actor& actor, qint64 recordId);
// Gives a project in progress a new deadline (any date), marks it delayed and keeps the replaced deadline in its
// history, all in one write transaction.
ProjectChange resetProjectDeadline(QSqlDatabase db, const Actor& actor, qint64 recordId, const QDate& newDeadline);

// Memberships.

struct LoginEntry
{
    int empId = 0;
    QString loginName;
};
// The login names of the active accounts in Emp_Id order.
std::optional<QList<LoginEntry>> activeLoginNames(QSqlDatabase db);
// The projects in progress by name, every one or a member's: projectNamesInProgress in ProjectClock.h.

enum class AssignOutcome {
    Assigned,
    AlreadyMember,        // the user is a member of that project in progress
    ProjectNotInProgress, // no project of that name is in progress (any more)
    NotAllowed,           // the acting account is no longer an active administrator
    Failed,
};
// Makes the user a member of the project in progress of that name: a new membership, or his completed one of
// that name in progress again. The test and the write run in one write transaction.
AssignOutcome assignProject(QSqlDatabase db, const Actor& actor, int empId, const QString& project);

} // namespace trevo
