// The role rules: which menus and toolbar buttons a user sees once his day is signed in, and before.
#include "client/shell/Class1.h"

#include "client/shell/Form1.h"
#include "client/shell/Forms.h"
#include "client/shell/MDIForm1.h"

namespace trevo::client {

// ServerTimeDate is used as last read: this method does not read the clock itself.
bool Class1::menuesTapon()
{
    h = trevo::kAdministrator;
    Form1* dashboard = m_forms.dashboard();
    MDIForm1* main = m_forms.main();
    dashboard->setServerDate(ServerTimeDate);
    const bool administrator = dashboard->user().permission == h;
    // The role menus are switched before either branch loads its project list.
    main->showRoleMenus(administrator);
    bool listed = false;
    if (administrator) {
        main->setDashboardEnabled(true);
        listed = GetUserProject1();
        Appendings();
        // Administrators get every project in progress plus the pending requests. The else branch
        // lists only the user's own projects.
        dashboard->setProjectListToolTip(
            QStringLiteral("View of the projects in progress. Double click to see details"));
    } else {
        listed = GetUserProject();
        main->setDashboardEnabled(true);
        dashboard->setProjectListToolTip(
            QStringLiteral("View of the projects in progress that are assigned to you. Double click to see details"));
    }
    return ProjectSheet() && listed;
}

void Class1::menuesSignout()
{
    m_forms.main()->hideSignedOutMenus();
}

} // namespace trevo::client
