// The windows of user and company administration.
#include "client/Features.h"

#include "client/admin/Form10.h"
#include "client/admin/Form12.h"
#include "client/admin/Form15.h"
#include "client/shell/Form1.h"
#include "client/shell/MDIForm1.h"

namespace trevo::client {

// Registers three window factories by name, then binds menu items to those names. Each factory
// builds a fresh window on the logged-in user's id, so a window opened later sees the current
// user.
void registerAdminCommands(MDIForm1& frame)
{
    // "User Management"
    frame.addWindow(QStringLiteral("Form10"), [&frame]() -> QWidget* {
        auto* window = new Form10(frame.forms(), frame.user().empId);
        // The window's status hints go to the main window's showHint, which puts them in its
        // status bar.
        QObject::connect(window, &Form10::hint, &frame, &MDIForm1::showHint);
        return ChildDialog::opened(window);
    });
    // "Edit User Information"
    frame.addWindow(QStringLiteral("Form15"), [&frame]() -> QWidget* {
        // Form15 gets no hint or other connection, only the window itself.
        return ChildDialog::opened(new Form15(frame.forms(), frame.user().empId));
    });
    // The company name (its Setup item is never shown).
    frame.addWindow(QStringLiteral("Form12"), [&frame]() -> QWidget* {
        auto* window = new Form12(frame.forms(), frame.user().empId);
        QObject::connect(window, &Form12::hint, &frame, &MDIForm1::showHint);
        // A saved company name reaches the shell's Form1 through setCompanyName, so its display
        // follows the change.
        QObject::connect(window, &Form12::companyNameSaved, frame.form1(), &Form1::setCompanyName);
        return ChildDialog::opened(window);
    });

    // Each command names the window registered above. Only the user-management command carries a
    // second text; the other two pass an empty one.
    frame.addWindowCommand("mnuUserManage", "UserManagement", QStringLiteral("Form10"));
    frame.addWindowCommand("MnuUserSearchEdit", "", QStringLiteral("Form15"));
    frame.addWindowCommand("mnuCompany", "", QStringLiteral("Form12"));
}

} // namespace trevo::client
