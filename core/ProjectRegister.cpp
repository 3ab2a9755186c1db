/*
 * Keeps the register of projects and of who belongs to them: it lists and reads CompanyProjects
 * rows, adds projects, completes, reinitiates and re-dates them, and assigns users. Each write
 * opens a WriteTransaction through beginAs with the acting account, so a refused actor gets
 * NotAllowed with nothing written, and every return before tx.commit() leaves nothing committed.
 * UserProject memberships point at a project by its name, not its RecordId, so a project's status
 * change is copied to every membership of that name. The in-progress name count keeps more than
 * one project of a name from being in progress at once, and joinProject, shared by addProject and
 * assignProject, never doubles a membership.
 */
#include "core/ProjectRegister.h"

#include "core/Database.h"
#include "core/LoginCheck.h"
#include "core/ProjectClock.h"
#include "core/platform/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace trevo {

namespace {

// Delay value written when a deadline is reset; listProjects counts such a project as delayed even
// while its new deadline still lies ahead.
const QString kDelayed = QStringLiteral("Delayed");

// One UserProject row of a user for a project name; a user may hold several for the same name.
struct Membership
{
    qint64 recordId = 0;
    QString status;
};

// Reads the rows oldest RecordId first, so joinProject revives the earliest one; nullopt when the
// read fails.
std::optional<QList<Membership>> memberships(QSqlDatabase db, int empId, const QString& project)
{
    QList<Membership> rows;
    if (!readRows(db,
                  QStringLiteral("select RecordId, Status from UserProject where Emp_Id = ? and UserProject = ? "
                                 "order by RecordId"),
                  {empId, project}, [&rows](const QSqlQuery& row) {
                      rows << Membership{row.value(0).toLongLong(), row.value(1).toString()};
                  }))
        return std::nullopt;
    return rows;
}

// Added means a row was inserted or brought back in progress, Already that nothing needed writing.
enum class Joined { Added, Already, Failed };
// Whether a membership that exists in another status comes back in progress.
enum class Existing { Revive, Keep };
// Makes the user a member in progress of the project name, inside the caller's transaction. A membership that
// exists is never doubled; with Keep it is left as it is, whatever its status.
Joined joinProject(QSqlDatabase db, int empId, const QString& project, Existing existing)
{
    const std::optional<QList<Membership>> rows = memberships(db, empId, project);
    if (!rows)
        return Joined::Failed;
    for (const Membership& row : *rows) {
        // With Keep any row counts, whatever its status; with Revive only an in-progress one does.
        // Example: one Completed row under Revive passes the loop, and that row is then set in
        // progress.
        if (row.status == kInProgress || existing == Existing::Keep)
            return Joined::Already;
    }
    // A membership of a completed project of that name comes back rather than standing twice.
    if (!rows->isEmpty())
        return changeOne(db, QStringLiteral("update UserProject set Status = ? where RecordId = ?"),
                         {kInProgress, rows->first().recordId})
                   ? Joined::Added
                   : Joined::Failed;
    // No membership of that name exists yet, so a new row is written in progress.
    return runBound(db, QStringLiteral("insert into UserProject (Emp_Id, UserProject, Status) values (?, ?, ?)"),
                    {empId, project, kInProgress})
               ? Joined::Added
               : Joined::Failed;
}

// Number of in-progress CompanyProjects rows with the name; nullopt on a failed read.
std::optional<int> projectsInProgressNamed(QSqlDatabase db, const QString& name)
{
    return readCount(db, QStringLiteral("select count(*) from CompanyProjects where ProjectName = ? and Status = ?"),
                     {name, kInProgress});
}

// The project's name when its row is in `status`, inside the caller's transaction.
std::optional<QString> nameInStatus(QSqlDatabase db, qint64 recordId, const QString& status)
{
    // value_or folds a failed read into the same nullopt as a missing row, so both count as not
    // being in that status.
    const std::optional<ProjectDetails> project = readProject(db, recordId).value_or(std::nullopt);
    if (!project || project->status != status)
        return std::nullopt;
    return project->name;
}

} // namespace

// Completed and Delayed take only rows of kProjectType, so departments show only in the InProgress
// list. Rows sort by name and then RecordId, giving same-named rows a steady order.
std::optional<QList<ProjectEntry>> listProjects(QSqlDatabase db, ProjectList which, const QDate& today)
{
    QString where;
    QVariantList values;
    switch (which) {
    case ProjectList::InProgress:
        where = QStringLiteral("Status = ?");
        values = {kInProgress};
        break;
    case ProjectList::Completed:
        where = QStringLiteral("Status = ? and ProjectType = ?");
        values = {kCompleted, kProjectType};
        break;
    case ProjectList::Delayed:
        // Without a valid date the deadline test cannot be made, so the list is refused like a
        // failed read.
        if (!today.isValid())
            return std::nullopt;
        where = QStringLiteral("Status = ? and ProjectType = ? and (Deadline < ? or Delay = ?)");
        // Example: a deadline of yesterday lists the project, as does a Delay of "Delayed" with a
        // later deadline.
        values = {kInProgress, kProjectType, today, kDelayed};
        break;
    }
    QList<ProjectEntry> entries;
    if (!readRows(db,
                  QStringLiteral("select RecordId, ProjectName from CompanyProjects where ") + where +
                      QStringLiteral(" order by ProjectName, RecordId"),
                  values, [&entries](const QSqlQuery& row) {
                      entries << ProjectEntry{row.value(0).toLongLong(), row.value(1).toString()};
                  }))
        return std::nullopt;
    return entries;
}

// The outer nullopt is a failed read, an inner nullopt no row with that RecordId.
Lookup<ProjectDetails> readProject(QSqlDatabase db, qint64 recordId)
{
    std::optional<ProjectDetails> found;
    if (!readRows(db,
                  QStringLiteral("select ProjectName, Description, Status, ProjectType, Deadline from CompanyProjects "
                                 "where RecordId = ?"),
                  {recordId}, [&found](const QSqlQuery& row) {
                      ProjectDetails details;
                      details.name = row.value(0).toString();
                      details.description = row.value(1).toString();
                      details.status = row.value(2).toString();
                      details.type = row.value(3).toString();
                      // Only a "Project" gets a deadline; a department's stays empty whatever the
                      // column holds.
                      if (details.type == kProjectType)
                          details.deadline = storedDate(row.value(4));
                      found = details;
                  }))
        return std::nullopt;
    return found;
}

// The deadlines replaced by resetProjectDeadline, in no order the query sets; a stored null comes
// back as an invalid QDate.
std::optional<QList<QDate>> previousProjectDeadlines(QSqlDatabase db, qint64 recordId)
{
    QList<QDate> dates;
    if (!readRows(db, QStringLiteral("select LastDueDate from DelayProjects where ProjectId = ?"), {recordId},
                  [&dates](const QSqlQuery& row) { dates << row.value(0).toDate(); }))
        return std::nullopt;
    return dates;
}

NewProjectResult addProject(QSqlDatabase db, const Actor& actor, const NewProjectRequest& request,
                            const QDateTime& serverNow)
{
    NewProjectResult result;
    // Stores the outcome reached and returns the result; a plain `return result` keeps the default
    // Failed.
    const auto outcome = [&result](NewProjectOutcome reached) {
        result.outcome = reached;
        return result;
    };
    // A name of blanks only is NoName; "  Alpha " is checked and stored as "Alpha".
    const QString name = request.name.trimmed();
    if (name.isEmpty())
        return outcome(NewProjectOutcome::NoName);
    if (!serverNow.isValid())
        return outcome(NewProjectOutcome::NoServerTime);

    WriteTransaction tx(db);
    // The actor is checked inside the transaction; any other failure to begin reports Failed.
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? outcome(NewProjectOutcome::NotAllowed) : result;
    const std::optional<int> duplicates = projectsInProgressNamed(db, name);
    if (!duplicates)
        return result;
    // Only a project in progress blocks the name; a completed one may share it, and
    // reinitiateProject guards that case.
    if (*duplicates > 0)
        return outcome(NewProjectOutcome::Duplicate);

    // A "Project" keeps the requested deadline; a department is stored without one, and the
    // employees whose Depart equals its name become members.
    if (!request.department) {
        if (!runBound(db,
                      QStringLiteral("insert into CompanyProjects (ProjectName, Description, Status, ProjectType, "
                                     "StartDate, Deadline) values (?, ?, ?, ?, ?, ?)"),
                      {name, request.description, kInProgress, kProjectType, serverNow.date(), request.deadline}))
            return result;
    } else {
        if (!runBound(db,
                      QStringLiteral("insert into CompanyProjects (ProjectName, Description, Status, ProjectType, "
                                     "StartDate) values (?, ?, ?, ?, ?)"),
                      {name, request.description, kInProgress, kDepartmentType, serverNow.date()}))
            return result;
        QList<int> employees;
        if (!readRows(db, QStringLiteral("select Emp_Id from Employees where Depart = ? order by Emp_Id"), {name},
                      [&employees](const QSqlQuery& row) { employees << row.value(0).toInt(); }))
            return result;
        for (int empId : employees) {
            // Every employee of the department joins; the memberships that exist stay as they are.
            switch (joinProject(db, empId, name, Existing::Keep)) {
            case Joined::Added:
                // Only users given a new row are reported; with Keep, existing memberships are
                // left out.
                result.members << empId;
                break;
            case Joined::Already:
                break;
            case Joined::Failed:
                // An empty result is Failed with no members listed, and nothing is committed.
                return {};
            }
        }
    }
    // A failed commit also yields an empty, Failed result.
    if (!tx.commit())
        return {};
    return outcome(NewProjectOutcome::Added);
}

// The update matches only an in-progress row of kProjectType, so a department is not completed
// this way. Delay is set to Completed as well, and every in-progress membership of the name is
// completed with it.
ProjectChange completeProject(QSqlDatabase db, const Actor& actor, qint64 recordId)
{
    WriteTransaction tx(db);
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? ProjectChange::NotAllowed : ProjectChange::Failed;
    const std::optional<QString> name = nameInStatus(db, recordId, kInProgress);
    if (!name ||
        !changeOne(db,
                   QStringLiteral("update CompanyProjects set Status = ?, Delay = ? where RecordId = ? and Status = ? "
                                  "and ProjectType = ?"),
                   {kCompleted, kCompleted, recordId, kInProgress, kProjectType}) ||
        !runBound(db, QStringLiteral("update UserProject set Status = ? where UserProject = ? and Status = ?"),
                  {kCompleted, *name, kInProgress}) ||
        !tx.commit())
        return ProjectChange::Failed;
    return ProjectChange::Done;
}

// Brings the project back in progress together with every completed membership of its name.
ProjectChange reinitiateProject(QSqlDatabase db, const Actor& actor, qint64 recordId)
{
    WriteTransaction tx(db);
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? ProjectChange::NotAllowed : ProjectChange::Failed;
    // Only a completed row can be reinitiated; a missing or other-status row is Failed.
    const std::optional<QString> name = nameInStatus(db, recordId, kCompleted);
    if (!name)
        return ProjectChange::Failed;
    const std::optional<int> running = projectsInProgressNamed(db, *name);
    if (!running)
        return ProjectChange::Failed;
    // Two projects of one name in progress would share their members and could no longer be told apart.
    if (*running > 0)
        return ProjectChange::NameInProgress;
    if (!changeOne(db, QStringLiteral("update CompanyProjects set Status = ? where RecordId = ? and Status = ?"),
                   {kInProgress, recordId, kCompleted}) ||
        !runBound(db, QStringLiteral("update UserProject set Status = ? where UserProject = ? and Status = ?"),
                  {kInProgress, *name, kCompleted}) ||
        !tx.commit())
        return ProjectChange::Failed;
    return ProjectChange::Done;
}

// Only an in-progress "Project" can be re-dated: its Delay becomes "Delayed" and the deadline it
// replaces goes into DelayProjects with the project's name and RecordId.
ProjectChange resetProjectDeadline(QSqlDatabase db, const Actor& actor, qint64 recordId, const QDate& newDeadline)
{
    // An invalid date is refused before any transaction begins.
    if (!newDeadline.isValid())
        return ProjectChange::Failed;
    WriteTransaction tx(db);
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? ProjectChange::NotAllowed : ProjectChange::Failed;
    const std::optional<ProjectDetails> project = readProject(db, recordId).value_or(std::nullopt);
    if (!project || project->status != kInProgress || project->type != kProjectType)
        return ProjectChange::Failed;
    // The replaced deadline is the one stored now, as a date.
    const QVariant replaced = project->deadline ? QVariant(*project->deadline) : QVariant(QMetaType(QMetaType::QDate));
    if (!changeOne(db,
                   QStringLiteral("update CompanyProjects set Delay = ?, Deadline = ? where RecordId = ? and "
                                  "Status = ?"),
                   {kDelayed, newDeadline, recordId, kInProgress}) ||
        !runBound(db,
                  QStringLiteral("insert into DelayProjects (ProjectName, LastDueDate, ProjectId) values (?, ?, ?)"),
                  {project->name, replaced, recordId}) ||
        !tx.commit())
        return ProjectChange::Failed;
    return ProjectChange::Done;
}

// Accounts whose Status is kActive, in Emp_Id order; nullopt when the read fails.
std::optional<QList<LoginEntry>> activeLoginNames(QSqlDatabase db)
{
    QList<LoginEntry> entries;
    if (!readRows(db, QStringLiteral("select Emp_Id, login_name from Employees where Status = ? order by Emp_Id"),
                  {kActive}, [&entries](const QSqlQuery& row) {
                      entries << LoginEntry{row.value(0).toInt(), row.value(1).toString()};
                  }))
        return std::nullopt;
    return entries;
}

// The project name must have a row in progress; a completed membership of that name is revived
// rather than doubled.
AssignOutcome assignProject(QSqlDatabase db, const Actor& actor, int empId, const QString& project)
{
    WriteTransaction tx(db);
    if (const WriteStart start = beginAs(tx, db, actor); start != WriteStart::Begun)
        return start == WriteStart::NotAllowed ? AssignOutcome::NotAllowed : AssignOutcome::Failed;
    const std::optional<int> running = projectsInProgressNamed(db, project);
    if (!running)
        return AssignOutcome::Failed;
    // Example: a name held only by completed projects gives ProjectNotInProgress, with nothing
    // written.
    if (*running == 0)
        return AssignOutcome::ProjectNotInProgress;
    switch (joinProject(db, empId, project, Existing::Revive)) {
    case Joined::Already:
        // A membership already in progress leaves nothing to commit.
        return AssignOutcome::AlreadyMember;
    case Joined::Failed:
        return AssignOutcome::Failed;
    case Joined::Added:
        break;
    }
    return tx.commit() ? AssignOutcome::Assigned : AssignOutcome::Failed;
}

} // namespace trevo
