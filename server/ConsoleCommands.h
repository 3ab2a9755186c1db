#pragma once

class ClsServer;
class ConsoleState;

// The console's commands, the same from the window's buttons and from the tray menu; each runs on the caller's
// own data-access object.

// A new connection (the operator is asked for the database when it fails); the gate opens at once when it was
// made. The gate cycle runs again in either case.
void connectConsole(ClsServer& server, ConsoleState& state);
// Closes the gate and stops both clocks. When the gate cannot be closed the operator is told so and the console
// goes on as it was (gate cycle and clock running), showing the state it is really in. True when closed.
bool disconnectConsole(ClsServer& server, ConsoleState& state);
// Closes the gate before the console ends. When it cannot be closed the operator is told so and chooses whether
// to end anyway. True when the console may end.
bool exitConsole(ClsServer& server);
// Every 10 seconds: a new connection, the gate opened again, the users counted.
void gateCycle(ClsServer& server);
