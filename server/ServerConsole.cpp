/*
 * Joins the window and the tray menu under one ConsoleStates, routes the menu's Open and Exit to
 * the window, and runs the start-up connection.
 */
#include "server/ServerConsole.h"

#include <QCoreApplication>

namespace trevo::server {

// Members are built in declared order, so m_states exists before the menu and the window bind to
// it.
ServerConsole::ServerConsole() : m_menu(m_states), m_window(m_states, m_menu)
{
    m_states.add(&m_window);
    m_states.add(&m_menu);
    QObject::connect(&m_menu, &FrmMenu::openRequested, &m_window, &FrmServer::showWhereItStood);
    QObject::connect(&m_menu, &FrmMenu::exitRequested, &m_window, [this] {
        m_window.UnloadAllForms();
        QCoreApplication::quit();
    });
}

void ServerConsole::Main()
{
    ClsServer& server = m_server.get(m_states);
    server.DataConnection();
    server.OnlineUsers();
    if (!m_window.hasTray())
        m_window.showCentred();
}

void ServerConsole::activate()
{
    m_window.showWhereItStood();
}

} // namespace trevo::server
