// The dashboard's lists: the month's attendance sheet, the own day sheet, the projects in progress with the
// members' log of the day. Each reads its inputs from the dashboard and hands it the rows.
#include "client/shell/Class1.h"

#include "client/shell/Form1.h"
#include "client/shell/Forms.h"

#include "core/Sheets.h"

namespace trevo::client {

bool Class1::DailyAttend()
{
    const bool clockRead = ServerTime();
    Form1* dashboard = m_forms.dashboard();
    const trevo::Sheet sheet =
        trevo::attendanceSheet(cn, dashboard->user().empId, dashboard->monthViewDate(), ServerTimeDate);
    dashboard->showAttendanceSheet(sheet);
    if (!sheet.ok)
        markListUnread();
    return clockRead && sheet.ok;
}

bool Class1::ProjectSheet()
{
    Form1* dashboard = m_forms.dashboard();
    const trevo::Sheet sheet = trevo::ownDaySheet(cn, dashboard->user().empId, dashboard->dayPickerDate());
    dashboard->showOwnDaySheet(sheet);
    if (!sheet.ok)
        markListUnread();
    return sheet.ok;
}

bool Class1::GetUserProject()
{
    return projectsInProgress(m_forms.dashboard()->user().empId);
}

bool Class1::GetUserProject1()
{
    return projectsInProgress(std::nullopt);
}

bool Class1::projectsInProgress(std::optional<int> memberId)
{
    Form1* dashboard = m_forms.dashboard();
    const std::optional<trevo::ProjectsInProgress> projects =
        trevo::projectsInProgress(cn, memberId, dashboard->dayPickerDate());
    dashboard->showProjects(projects.value_or(trevo::ProjectsInProgress()));
    const bool read = projects && projects->membersLog.ok;
    if (!read)
        markListUnread();
    return read;
}

// A list that could not be read: the login does not go on as if it were empty.
void Class1::markListUnread()
{
    m_listUnread = true;
}

} // namespace trevo::client
