#pragma once

#include <QString>

namespace trevo::server {

// The console's name: its window, its tray icon's tip and its message boxes carry it.
inline const QString kConsoleTitle = QStringLiteral("Varnel Trevo Server");

class ClsServer;
class ConsoleState;

// The console's commands, the same from the window's buttons and from the tray menu; each runs on the caller's
// own data-access object.

// A new connection (the operator is asked for the database when it fails); the gate opens at once when it was
// made. The gate cycle runs again in either case.
void connectConsole(ClsServer& server, ConsoleState& state);
// Closes the gate and stops the gate cycle and the connected-time clock. When the gate cannot be closed the
// operator is told so; the gate cycle and the clock stop all the same (no tick may open again what the operator
// asked to close), and the console keeps showing the connected state it is really in, so that Disconnect can be
// tried again. True when closed.
bool disconnectConsole(ClsServer& server, ConsoleState& state);
// Closes the gate before the console ends. When it cannot be closed the operator is told so and chooses whether
// to end anyway. True when the console may end.
bool exitConsole(ClsServer& server);
// Every 10 seconds: a new connection, the gate opened again, the users counted. The console shows whether it
// worked and, when not, why.
void gateCycle(ClsServer& server, ConsoleState& state);

} // namespace trevo::server
