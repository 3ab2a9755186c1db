#pragma once

#include "core/DataAccess.h"

namespace trevo::server {

class ConsoleState;

// The server console's data-access object: it keeps the attendance gate. Only the shared connection `cn` is ever
// opened. Every outcome is shown on the console through ConsoleState.
class ClsServer : public trevo::DataAccess
{
public:
    explicit ClsServer(ConsoleState& state);

    // The opening when the object is created: as DataConnection.
    bool Class_Initialize() override;
    // A new connection; on failure the disconnected state, then ErrorHand. True when connected.
    bool conection() override;
    // A new connection; on failure only the disconnected state. True when connected.
    bool DataConnection();
    // The operator is asked for the database: a notice, the gate cycle stops, the data-source window (modal).
    void ErrorHand() override;
    // Opens the gate: every False RunStatus and SignStatus becomes True.
    bool UnCheck();
    // Closes the gate: every RunStatus and SignStatus becomes False; then the disconnected state. False (and
    // nothing shown) when the gate could not be closed.
    bool Checked();
    // The number of open attendance days into the user count; empty and false when it cannot be counted.
    bool OnlineUsers();

private:
    ConsoleState& m_state;
};

} // namespace trevo::server
