#pragma once

#include "server/ClsServer.h"
#include "server/ConsoleState.h"
#include "core/DataAccess.h"
#include "server/FrmMenu.h"
#include "server/FrmServer.h"

namespace trevo::server {

// The running console: its window, its tray menu and the start-up's own data-access object.
class ServerConsole
{
public:
    ServerConsole();

    // The start-up: connect and count, the window loaded but left hidden behind the tray icon. No flag changes
    // here; the gate first opens at the first tick of the gate cycle or when the operator connects. Where there is
    // no notification area the window is shown instead.
    void Main();
    // A later start of the program asked this one to come to the front.
    void activate();

    FrmServer& window() { return m_window; }
    FrmMenu& menu() { return m_menu; }
    // Where every data-access object of the console shows its outcomes.
    ConsoleState& state() { return m_states; }

private:
    ConsoleStates m_states;
    FrmMenu m_menu;
    FrmServer m_window;
    trevo::DataObject<ClsServer> m_server;
};

} // namespace trevo::server
