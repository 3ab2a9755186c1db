// The windows of the requests and their decisions, opened for the logged-in user the dashboard holds.
#include "client/Features.h"

#include "client/requests/Form2.h"
#include "client/requests/Form3.h"
#include "client/requests/Form5.h"
#include "client/requests/Form6.h"
#include "client/requests/Form7.h"
#include "client/requests/Form9.h"
#include "client/shell/Form1.h"
#include "client/shell/MDIForm1.h"

namespace trevo::client {

void registerRequestCommands(MDIForm1& frame)
{
    // "Request for Leave", "Request for Correction", "Request for Short Leave"
    frame.addWindow(QStringLiteral("Form2"), [&frame] { return new Form2(frame.forms(), frame.user()); });
    frame.addWindow(QStringLiteral("Form3"), [&frame] { return new Form3(frame.forms(), frame.user()); });
    frame.addWindow(QStringLiteral("Form5"), [&frame] { return new Form5(frame.forms(), frame.user()); });
    // The decision windows open only for an account that is still an active administrator: "Pending Leave
    // Applications", "Pending  Corrections", "Pending Short Leave Applications".
    frame.addWindow(QStringLiteral("Form6"),
                    [&frame] { return ChildDialog::opened(new Form6(frame.forms(), frame.user())); });
    frame.addWindow(QStringLiteral("Form9"),
                    [&frame] { return ChildDialog::opened(new Form9(frame.forms(), frame.user())); });
    frame.addWindow(QStringLiteral("Form7"),
                    [&frame] { return ChildDialog::opened(new Form7(frame.forms(), frame.user())); });

    frame.addWindowCommand("mnurequestLeave", "Leave", QStringLiteral("Form2"));
    frame.addWindowCommand("mnurequestCorrection", "Correction", QStringLiteral("Form3"));
    frame.addWindowCommand("mnuShortBreak", "ShortLeave", QStringLiteral("Form5"));
    frame.addWindowCommand("mnuPendingsLeave", "PendingLeave", QStringLiteral("Form6"));
    frame.addWindowCommand("mnuPendingsCorrection", "PendingCorrection", QStringLiteral("Form9"));
    frame.addWindowCommand("mnuPendingsShort", "PendingShortLeave", QStringLiteral("Form7"));

    // The label "3." of the dashboard's Timer pane opens the leave-request window, as its menu item does.
    QObject::connect(frame.form1(), &Form1::leaveRequestWindowRequested, &frame,
                     [&frame] { frame.openWindow(QStringLiteral("Form2")); });
}

} // namespace trevo::client
