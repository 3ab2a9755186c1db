// The frame opens the project window from the dashboard's projects list.
#include "client/shell/MDIForm1.h"

#include "client/shell/Form1.h"
#include "client/projectview/Form19.h"
#include "core/Sheets.h"

namespace trevo::client {

void MDIForm1::openProjectWindow(const QString& project)
{
    // The single row a user without projects sees names no project.
    if (project.isEmpty() || project == trevo::kNoProjectAssigned)
        return;
    loadChild(QStringLiteral("Form19"),
              [this, project] { return new Form19(m_forms, project, m_form1->user().empId); });
}

} // namespace trevo::client
