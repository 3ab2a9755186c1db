// The dashboard's lists: the month's attendance sheet, the own day sheet, the projects in progress with the
// members' log of the day. The dashboard asks for them and shows the rows.
#include "client/shell/Class1.h"

namespace trevo::client {

MonthSheet Class1::DailyAttend(int empId, const QDate& month)
{
    const bool clockRead = ServerTime();
    MonthSheet read{trevo::attendanceSheet(cn, empId, month, ServerTimeDate), clockRead};
    if (!read.sheet.ok)
        markListUnread();
    return read;
}

trevo::Sheet Class1::ProjectSheet(int empId, const QDate& day)
{
    trevo::Sheet sheet = trevo::ownDaySheet(cn, empId, day);
    if (!sheet.ok)
        markListUnread();
    return sheet;
}

std::optional<trevo::ProjectsInProgress> Class1::GetUserProject(int empId, const QDate& day)
{
    return projectsInProgress(empId, day);
}

std::optional<trevo::ProjectsInProgress> Class1::GetUserProject1(const QDate& day)
{
    return projectsInProgress(std::nullopt, day);
}

std::optional<trevo::ProjectsInProgress> Class1::projectsInProgress(std::optional<int> memberId, const QDate& day)
{
    std::optional<trevo::ProjectsInProgress> projects = trevo::projectsInProgress(cn, memberId, day);
    if (!projects || !projects->membersLog.ok)
        markListUnread();
    return projects;
}

// A list that could not be read: the login does not go on as if it were empty.
void Class1::markListUnread()
{
    m_listUnread = true;
}

} // namespace trevo::client
