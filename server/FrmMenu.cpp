/*
 * Builds the tray's pop-up menu and sends Connect, Disconnect and Exit to the shared console
 * commands. These run on the menu's own data-access object, and their outcomes go to the console
 * state it was given. Open and a granted Exit leave as signals for the owner to act on. As a
 * console part, the menu only keeps Connect and Disconnect matched to the connection.
 */
#include "server/FrmMenu.h"

#include "server/ConsoleCommands.h"

#include <QAction>
#include <QMenu>

namespace trevo::server {

FrmMenu::FrmMenu(ConsoleState& console, QObject* parent) : QObject(parent), m_console(console)
{
    // Created without a parent and deleted in the destructor, because a tray icon or menu bar that
    // shows the menu does not take ownership of it.
    mnuShow = new QMenu(QStringLiteral("File"));
    mnuShow->setObjectName(QStringLiteral("mnuShow"));
    const auto item = [this](const char* name, const QString& caption) {
        QAction* action = mnuShow->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    mnuConnect = item("mnuConnect", QStringLiteral("Connect"));
    mnuDisconnect = item("mnuDisconnect", QStringLiteral("Disconnect"));
    mnuExit = item("mnuExit", QStringLiteral("E&xit"));
    MnuSeprator = mnuShow->addSeparator();
    MnuSeprator->setObjectName(QStringLiteral("MnuSeprator"));
    MnuOpen = item("MnuOpen", QStringLiteral("Open Varnel Trevo Server"));

    connect(mnuConnect, &QAction::triggered, this, &FrmMenu::mnuConnect_Click);
    connect(mnuDisconnect, &QAction::triggered, this, &FrmMenu::mnuDisconnect_Click);
    connect(mnuExit, &QAction::triggered, this, &FrmMenu::mnuExit_Click);
    connect(MnuOpen, &QAction::triggered, this, &FrmMenu::openRequested);
}

FrmMenu::~FrmMenu()
{
    delete mnuShow;
}

void FrmMenu::showConnected(bool connected)
{
    mnuConnect->setEnabled(!connected);
    mnuDisconnect->setEnabled(connected);
}

void FrmMenu::mnuConnect_Click()
{
    connectConsole(m_server.get(m_console), m_console);
}

void FrmMenu::mnuDisconnect_Click()
{
    disconnectConsole(m_server.get(m_console), m_console);
}

void FrmMenu::mnuExit_Click()
{
    if (exitConsole(m_server.get(m_console)))
        emit exitRequested();
}

} // namespace trevo::server
