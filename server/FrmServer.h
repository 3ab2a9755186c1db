#pragma once

#include "server/ClsServer.h"
#include "server/ConnectedTime.h"
#include "server/ConsoleState.h"
#include "core/DataAccess.h"

#include <QIcon>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <functional>
#include <memory>

class QTimer;

namespace Ui {
class FrmServer;
}

namespace trevo::server {

class FrmMenu;
class frmServerDSN;

// The console window: connection state, connected time and user count, with Connect, Disconnect, Set Database,
// Help and Close. It carries the tray icon, the gate cycle (Timer1, every 10 seconds, running from the start) and
// the connected-time clock (Timer2, every second). Close only hides it. Where the desktop has no notification area
// the window carries the tray menu instead (File: Connect, Disconnect, Exit, Open), and Close minimizes it.
class FrmServer : public QWidget, public ConsoleState
{
    Q_OBJECT
public:
    // `console` is where this window's data-access object shows its outcomes (this window and the tray menu).
    FrmServer(ConsoleState& console, FrmMenu& menu, QWidget* parent = nullptr);
    ~FrmServer() override;

    QIcon ImgIcon1;        // the tray while disconnected
    QIcon ImgIcon3;        // the tray while connected
    QIcon gateFailingIcon; // the tray while the gate cycle fails
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    const ConnectedTime& connectedTime() const { return m_connectedTime; }
    // The steady clock the connected time is measured on, in milliseconds; tests move it on by hand.
    void setSteadyClock(std::function<qint64()> msecs) { m_steadyClockMs = std::move(msecs); }
    QSystemTrayIcon* trayIcon() const { return m_tray; }
    // False where the desktop has no notification area: the window then stands in for the tray icon.
    bool hasTray() const { return m_trayAvailable; }

    void showConnected(bool connected) override;
    void showUsersNo(const QString& text) override;
    void showDuration(const QString& text) override;
    void startClock() override;
    void stopClock() override;
    void setGateCycle(bool on) override;
    void askForDataSource() override;
    void showGateCycle(const QString& failure) override;
    void clearGateFailure() override;
    // Why the gate cycle fails; empty while it works.
    QString gateFailure() const { return m_gateFailure; }

    void Timer1_Timer();
    void Timer2_Timer();
    void CenterForm();
    // A double click on the tray icon: the window, centred.
    void showCentred();
    // Open in the tray menu, and a second start of the program: the window where it last stood.
    void showWhereItStood();
    // The end of the program: the tray icon goes, the clocks stop, every window closes.
    void UnloadAllForms();

private slots:
    void on_CmdConnect_clicked();
    void on_CmdDisconnect_clicked();
    void on_cmdSetDatabase_clicked();
    void on_CmdHelp_clicked();
    void on_CmdCancel_clicked();

private:
    void trayActivated(QSystemTrayIcon::ActivationReason reason);
    void showGateState();
    ClsServer& server();

    std::unique_ptr<Ui::FrmServer> m_ui;
    ConsoleState& m_console;
    FrmMenu& m_menu;
    trevo::DataObject<ClsServer> m_server;
    QSystemTrayIcon* m_tray = nullptr;
    bool m_trayAvailable = false;
    ConnectedTime m_connectedTime;
    std::function<qint64()> m_steadyClockMs;
    qint64 m_connectedSinceMs = 0;
    QPointer<frmServerDSN> m_dsn;
    bool m_connected = false;
    QString m_gateFailure;
};

} // namespace trevo::server
