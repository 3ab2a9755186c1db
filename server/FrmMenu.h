#pragma once

#include "server/ClsServer.h"
#include "server/ConsoleState.h"
#include "core/DataAccess.h"

#include <QObject>

class QAction;
class QMenu;

namespace trevo::server {

// The tray menu: Connect, Disconnect, Exit, Open. The actions belong to the program, so they work where no
// notification area exists too (the console window then offers the same menu). Its commands run on its own
// data-access object.
class FrmMenu : public QObject, public ConsoleState
{
    Q_OBJECT
public:
    explicit FrmMenu(ConsoleState& console, QObject* parent = nullptr);
    ~FrmMenu() override;

    QMenu* mnuShow = nullptr; // "File": the items of the pop-up menu
    QAction* mnuConnect = nullptr;
    QAction* mnuDisconnect = nullptr;
    QAction* mnuExit = nullptr;
    QAction* MnuSeprator = nullptr;
    QAction* MnuOpen = nullptr;

    void showConnected(bool connected) override;

signals:
    // Exit: the gate is closed (or the operator chose to end anyway); every window goes and the program ends.
    void exitRequested();
    // Open: the console window is shown where it stood.
    void openRequested();

private:
    void mnuConnect_Click();
    void mnuDisconnect_Click();
    void mnuExit_Click();

    ConsoleState& m_console;
    trevo::DataObject<ClsServer> m_server;
};

} // namespace trevo::server
