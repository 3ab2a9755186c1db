// The project window opens from the dashboard's projects list.
#include "client/Features.h"

#include "client/projectview/Form19.h"
#include "client/shell/Form1.h"
#include "client/shell/MDIForm1.h"
#include "core/Sheets.h"

namespace trevo::client {

void registerProjectViewCommands(MDIForm1& frame)
{
    QObject::connect(frame.form1(), &Form1::projectWindowRequested, &frame, [&frame](const QString& project) {
        // The single row a user without projects sees names no project.
        if (project.isEmpty() || project == trevo::kNoProjectAssigned)
            return;
        frame.loadChild(QStringLiteral("Form19"),
                        [&frame, project] { return new Form19(frame.forms(), project, frame.user().empId); });
    });
}

} // namespace trevo::client
