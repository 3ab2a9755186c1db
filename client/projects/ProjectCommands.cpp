// The windows of projects and tasks. Each checks, as it opens, that the logged-in user is still an active
// administrator; when he is not, nothing opens.
#include "client/Features.h"

#include "client/projects/Form13.h"
#include "client/projects/Form16.h"
#include "client/projects/TaskForm.h"
#include "client/shell/MDIForm1.h"

namespace trevo::client {

void registerProjectCommands(MDIForm1& frame)
{
    // "Manage Projects", "Assign Projects", "Tasks"
    frame.addWindow(QStringLiteral("Form13"), [&frame]() -> QWidget* {
        return ChildDialog::opened(new Form13(frame.forms(), frame.user().empId));
    });
    frame.addWindow(QStringLiteral("Form16"), [&frame]() -> QWidget* {
        return ChildDialog::opened(new Form16(frame.forms(), frame.user().empId));
    });
    frame.addWindow(QStringLiteral("TaskForm"), [&frame]() -> QWidget* {
        return ChildDialog::opened(new TaskForm(frame.forms(), frame.user()));
    });

    frame.addWindowCommand("mnuProjects", "ManageProjects", QStringLiteral("Form13"));
    frame.addWindowCommand("mnuUserProject", "AssignProjects", QStringLiteral("Form16"));
    frame.addWindowCommand("mnuTasks", "ManageTasks", QStringLiteral("TaskForm"));
}

} // namespace trevo::client
