/*
 * Runs the console's gate commands on a caller's data-access object and reports each outcome
 * through a ConsoleState. Connecting and the 10-second gate cycle both end in openGateAndCount.
 * That helper opens the gate only over a live connection, counts users either way, and passes
 * showGateCycle an empty text on success or a cause otherwise. Disconnecting and exiting both
 * close the gate with Checked. Only disconnecting stops the cycle and the clock, and exiting lets
 * the operator end anyway.
 */
#include "server/ConsoleCommands.h"

#include "server/ClsServer.h"
#include "server/ConsoleState.h"
#include "core/DatabaseFailure.h"
#include "core/widgets/MessageBox.h"
#include "core/platform/OdbcIni.h"

namespace trevo::server {

namespace {
const QString kGateStillOpen =
    QStringLiteral("The attendance gate could not be closed. It may still be open: users may still be able to log in.");

// The gate opened and the users counted on the connection just made; what failed is shown on the console.
void openGateAndCount(ClsServer& server, ConsoleState& state, bool connected, const trevo::FailureWatch& watch)
{
    // Short-circuits: without a connection UnCheck is not called, and the gate counts as not
    // opened.
    const bool opened = connected && server.UnCheck();
    const bool counted = server.OnlineUsers();
    if (opened && counted) {
        state.showGateCycle(QString());
        return;
    }
    trevo::DatabaseFailure failure = watch.failure();
    // A missing connection is reported as unreachable, whatever the watch saw. A failure the watch
    // did not record still gets a cause, because showGateCycle takes an empty text as success.
    if (!connected)
        failure = {trevo::FailureKind::Unreachable, trevo::dataSourcePath(), QString()};
    else if (failure.kind == trevo::FailureKind::None)
        failure = {trevo::FailureKind::Other, trevo::dataSourcePath(), QStringLiteral("the change was not stored")};
    state.showGateCycle(trevo::failureText(failure));
}
} // namespace

void connectConsole(ClsServer& server, ConsoleState& state)
{
    const trevo::FailureWatch watch;
    if (server.conection())
        openGateAndCount(server, state, true, watch);
    state.setGateCycle(true);
}

bool disconnectConsole(ClsServer& server, ConsoleState& state)
{
    const bool closed = server.Checked();
    // The gate cycle stops in any case: a tick must not open again what the operator asked to close.
    state.showDuration(QString());
    state.setGateCycle(false);
    state.stopClock();
    // A standing gate failure is cleared only when the gate really closed; otherwise it stays
    // shown.
    if (closed)
        state.clearGateFailure();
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

void gateCycle(ClsServer& server, ConsoleState& state)
{
    const trevo::FailureWatch watch;
    openGateAndCount(server, state, server.DataConnection(), watch);
}

} // namespace trevo::server
