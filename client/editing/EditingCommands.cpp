// The windows of the record editors.
#include "client/Features.h"

#include "client/editing/Form17.h"
#include "client/editing/Form18.h"
#include "client/shell/MDIForm1.h"

namespace trevo::client {

void registerEditingCommands(MDIForm1& frame)
{
    // "Edit User Attendance", "Edit User Project Sheet"
    frame.addWindow(QStringLiteral("Form17"), [&frame]() -> QWidget* {
        return ChildDialog::opened(new Form17(frame.forms(), frame.user().empId));
    });
    frame.addWindow(QStringLiteral("Form18"), [&frame]() -> QWidget* {
        return ChildDialog::opened(new Form18(frame.forms(), frame.user().empId));
    });

    frame.addWindowCommand("mnuUserAttendance", "", QStringLiteral("Form17"));
    frame.addWindowCommand("mnuUserProjectSheet", "", QStringLiteral("Form18"));
}

} // namespace trevo::client
