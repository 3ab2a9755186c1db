// The operations of the project register and of the memberships on the main client's data-access object.
#include "client/shell/Class1.h"

#include "core/UserAccounts.h"

namespace trevo::client {

trevo::NameList Class1::DepartmentForProject()
{
    return trevo::departmentNames(cn);
}

trevo::NewProjectResult Class1::NewProject(const trevo::Actor& actor, const trevo::NewProjectRequest& request)
{
    // When the server time cannot be read, `now` is an invalid QDateTime. reopen is then skipped,
    // and addProject gets the invalid time as it is.
    const QDateTime now = readServerTime().value_or(QDateTime());
    // A failed reopen returns a default-constructed NewProjectResult without touching the
    // register.
    if (now.isValid() && !reopen())
        return {};
    return trevo::addProject(cn, actor, request, now);
}

std::optional<QList<trevo::ProjectEntry>> Class1::InProgressProject()
{
    return trevo::listProjects(cn, trevo::ProjectList::InProgress);
}

std::optional<QList<trevo::ProjectEntry>> Class1::ComletedProject()
{
    return trevo::listProjects(cn, trevo::ProjectList::Completed);
}

std::optional<QList<trevo::ProjectEntry>> Class1::DelayedProject()
{
    // A failed read of the server clock gives nullopt, the same as a failed listing. When the read
    // succeeds, "delayed" is judged against the server's date in ServerTimeDate.
    if (!ServerTime())
        return std::nullopt;
    return trevo::listProjects(cn, trevo::ProjectList::Delayed, ServerTimeDate.date());
}

trevo::ProjectChange Class1::CompleteProject(const trevo::Actor& actor, qint64 recordId)
{
    // Each change reopens the connection first; when that fails, the change is reported as Failed
    // and the register is left untouched.
    if (!reopen())
        return trevo::ProjectChange::Failed;
    return trevo::completeProject(cn, actor, recordId);
}

trevo::ProjectChange Class1::ReInProgressProject(const trevo::Actor& actor, qint64 recordId)
{
    if (!reopen())
        return trevo::ProjectChange::Failed;
    return trevo::reinitiateProject(cn, actor, recordId);
}

trevo::ProjectChange Class1::ResetDeadlineDate(const trevo::Actor& actor, qint64 recordId, const QDate& newDeadline)
{
    if (!reopen())
        return trevo::ProjectChange::Failed;
    return trevo::resetProjectDeadline(cn, actor, recordId, newDeadline);
}

std::optional<QList<trevo::LoginEntry>> Class1::LoadUsers2()
{
    return trevo::activeLoginNames(cn);
}

std::optional<QStringList> Class1::CompanyProjects1()
{
    return trevo::projectNamesInProgress(cn);
}

std::optional<trevo::EmployeeInfo> Class1::UserNameProject(int empId)
{
    // One employee is read through the batch reader, keyed by Emp_Id.
    const std::optional<QHash<int, trevo::EmployeeInfo>> found = trevo::readEmployeeInfos(cn, {empId});
    if (!found)
        return std::nullopt;
    // An id missing from the result gives a default-constructed EmployeeInfo. Form16 takes its
    // empty first and last names as an incorrect login.
    return found->value(empId);
}

std::optional<QStringList> Class1::UserProjects2(int empId)
{
    // Only the projects in progress that this employee belongs to.
    return trevo::projectNamesInProgress(cn, empId);
}

trevo::AssignOutcome Class1::AddUserProject(const trevo::Actor& actor, int empId, const QString& project)
{
    if (!reopen())
        return trevo::AssignOutcome::Failed;
    return trevo::assignProject(cn, actor, empId, project);
}

} // namespace trevo::client
