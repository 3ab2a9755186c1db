// Class1's operations for the project window.
#include "client/shell/Class1.h"

namespace trevo::client {

// Each of these methods hands its arguments unchanged to the trevo project-sheet query of the same
// name, over this object's connection cn, and returns that query's sheet as it is.
trevo::ProjectSheet Class1::ProjectSheetMonth(const QString& project, int empId, const QDate& month)
{
    return trevo::projectSheetMonth(cn, project, empId, month);
}

trevo::ProjectSheet Class1::ProjectSheetTeam(const QString& project, const QDate& month)
{
    return trevo::projectSheetTeam(cn, project, month);
}

// Team members and the task view take neither an employee nor a month, so they are not narrowed by
// the calendars.
trevo::ProjectSheet Class1::ProjectTeamMembers(const QString& project)
{
    return trevo::projectTeamMembers(cn, project);
}

trevo::ProjectSheet Class1::ProjectTaskView(const QString& project)
{
    return trevo::projectTaskView(cn, project);
}

// The Sum variants take the same arguments as the listing they total: only the month totals are
// narrowed to one employee.
trevo::ProjectSheet Class1::ProjectSheetMonthSum(const QString& project, int empId, const QDate& month)
{
    return trevo::projectSheetMonthSum(cn, project, empId, month);
}

trevo::ProjectSheet Class1::ProjectSheetTeamSum(const QString& project, const QDate& month)
{
    return trevo::projectSheetTeamSum(cn, project, month);
}

trevo::ProjectSheet Class1::ProjectSheetDateSum(const QString& project, const QDate& month)
{
    return trevo::projectSheetDateSum(cn, project, month);
}

trevo::ProjectSheet Class1::ProjectSheetEmpsSum(const QString& project, const QDate& month)
{
    return trevo::projectSheetEmpsSum(cn, project, month);
}

} // namespace trevo::client
