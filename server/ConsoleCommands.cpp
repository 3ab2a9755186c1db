#include "ConsoleCommands.h"

#include "ClsServer.h"
#include "ConsoleState.h"
#include "MessageBox.h"

namespace {
const QString kConsoleTitle = QStringLiteral("Varnel Trevo Server");
const QString kGateStillOpen =
    QStringLiteral("The attendance gate could not be closed. It may still be open: users may still be able to log in.");
} // namespace

void connectConsole(ClsServer& server, ConsoleState& state)
{
    if (server.conection()) {
        server.UnCheck();
        server.OnlineUsers();
    }
    state.setGateCycle(true);
}

bool disconnectConsole(ClsServer& server, ConsoleState& state)
{
    const bool closed = server.Checked();
    // The gate cycle stops in any case: a tick must not open again what the operator asked to close.
    state.showDuration(QString());
    state.setGateCycle(false);
    state.stopClock();
    if (!closed)
        trevo::messageBox(kGateStillOpen + QStringLiteral("\nPlease try again."), trevo::MsgButtons::Ok,
                          trevo::MsgIcon::Critical, kConsoleTitle);
    return closed;
}

bool exitConsole(ClsServer& server)
{
    if (server.Checked())
        return true;
    return trevo::messageBox(kGateStillOpen + QStringLiteral("\nExit Varnel Trevo Server anyway?"),
                             trevo::MsgButtons::YesNo, trevo::MsgIcon::Critical,
                             kConsoleTitle) == trevo::MsgAnswer::Yes;
}

void gateCycle(ClsServer& server)
{
    server.DataConnection();
    server.UnCheck();
    server.OnlineUsers();
}
