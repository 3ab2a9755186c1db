#include "server/FrmServer.h"
#include "ui_FrmServer.h"

#include "core/widgets/CommonRoutines.h"
#include "server/ConsoleCommands.h"
#include "server/ConsoleIcons.h"
#include "server/FrmMenu.h"
#include "server/frmServerDSN.h"

#include "core/widgets/HelpKey.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/WindowPlacement.h"
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace trevo::server {

namespace {
const QString kHelpTopic = QStringLiteral("4-1Alookattheinterface.htm#server-console");
const QString kGateFails = QStringLiteral("The attendance gate cannot be opened: users cannot log in.");
} // namespace

FrmServer::FrmServer(ConsoleState& console, FrmMenu& menu, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::FrmServer>()), m_console(console), m_menu(menu),
      m_trayAvailable(QSystemTrayIcon::isSystemTrayAvailable()),
      m_steadyClockMs([] { return QDeadlineTimer::current().deadline(); })
{
    m_ui->setupUi(this);
    ImgIcon1 = consoleIcon(false);
    ImgIcon3 = consoleIcon(true);
    gateFailingIcon = consoleIcon(true, true);
    setWindowIcon(ImgIcon3);
    // Without a notification area the window is the only way to the console, so it keeps its task bar entry.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags | (m_trayAvailable ? Qt::Tool : Qt::Window));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &FrmServer::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    Timer2->setTimerType(Qt::PreciseTimer); // a coarse tick may come early and show one second twice
    connect(Timer2, &QTimer::timeout, this, &FrmServer::Timer2_Timer);

    trevo::onHelpKey(this, [this] { on_CmdHelp_clicked(); });

    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::Text3.txt"));
    m_tray = new QSystemTrayIcon(ImgIcon1, this);
    m_tray->setObjectName(QStringLiteral("trayIcon"));
    m_tray->setToolTip(kConsoleTitle);
    m_tray->setContextMenu(m_menu.mnuShow);
    connect(m_tray, &QSystemTrayIcon::activated, this, &FrmServer::trayActivated);
    if (m_trayAvailable) {
        m_tray->show();
    } else {
        // Without a notification area the tray menu's commands, Exit among them, are on the window itself.
        auto* menuBar = new QMenuBar(this);
        menuBar->setObjectName(QStringLiteral("menuBar"));
        menuBar->addMenu(m_menu.mnuShow);
        layout()->setMenuBar(menuBar);
    }
    CenterForm();
    DisableCloseButton(this);
    Timer1->start();
}

FrmServer::~FrmServer() = default;

ClsServer& FrmServer::server()
{
    return m_server.get(m_console);
}

void FrmServer::showConnected(bool connected)
{
    m_ui->CmdConnect->setEnabled(!connected);
    m_ui->CmdDisconnect->setEnabled(connected);
    m_connected = connected;
    showGateState();
}

void FrmServer::showGateState()
{
    const bool failing = !m_gateFailure.isEmpty();
    // A connection whose gate cycle fails serves no one: the status does not claim it is connected.
    m_ui->lblStatus->setText(failing && m_connected
                                 ? QStringLiteral("Failing")
                                 : (m_connected ? QStringLiteral("Connected") : QStringLiteral("Disconnected")));
    m_tray->setIcon(failing ? gateFailingIcon : (m_connected ? ImgIcon3 : ImgIcon1));
    m_tray->setToolTip(failing ? kConsoleTitle + QLatin1Char('\n') + kGateFails : kConsoleTitle);
    m_ui->lblGateFailure->setText(failing ? kGateFails + QLatin1Char('\n') + m_gateFailure : QString());
    m_ui->lblGateFailure->setVisible(failing);
    adjustSize();
}

void FrmServer::showGateCycle(const QString& failure)
{
    if (failure == m_gateFailure)
        return;
    const bool wasFailing = !m_gateFailure.isEmpty();
    m_gateFailure = failure;
    showGateState();
    // Told once when the cycle starts failing and once when it works again; the box does not stop the cycle.
    if (!wasFailing)
        trevo::showNotice(kGateFails + QLatin1Char('\n') + failure, trevo::MsgIcon::Critical, kConsoleTitle);
    else if (failure.isEmpty())
        trevo::showNotice(QStringLiteral("The attendance gate is open again: users can log in."),
                          trevo::MsgIcon::Information, kConsoleTitle);
}

void FrmServer::clearGateFailure()
{
    m_gateFailure.clear();
    showGateState();
}

void FrmServer::showUsersNo(const QString& text)
{
    m_ui->lblUsersNo->setText(text);
}

void FrmServer::showDuration(const QString& text)
{
    m_ui->lblDuration->setText(text);
}

void FrmServer::startClock()
{
    if (Timer2->isActive())
        return;
    m_connectedTime = ConnectedTime();
    m_connectedSinceMs = m_steadyClockMs();
    Timer2->start();
}

void FrmServer::stopClock()
{
    Timer2->stop();
}

void FrmServer::setGateCycle(bool on)
{
    if (!on)
        Timer1->stop();
    else if (!Timer1->isActive())
        Timer1->start();
}

void FrmServer::askForDataSource()
{
    // A data-source window opened by Set Database gives way to the modal one.
    if (m_dsn)
        m_dsn->close();
    frmServerDSN dsn(m_console, this);
    dsn.exec();
}

void FrmServer::Timer1_Timer()
{
    gateCycle(server(), m_console);
}

void FrmServer::Timer2_Timer()
{
    // Measured from the connection, not counted in ticks: ticks are lost while a statement waits for a lock.
    m_connectedTime = ConnectedTime::after((m_steadyClockMs() - m_connectedSinceMs) / 1000);
    m_ui->lblDuration->setText(durationText(m_connectedTime));
}

void FrmServer::CenterForm()
{
    adjustSize();
    trevo::centreOnScreen(this);
}

void FrmServer::showCentred()
{
    showNormal();
    CenterForm();
    raise();
    activateWindow();
}

void FrmServer::showWhereItStood()
{
    trevo::bringToFront(this);
}

void FrmServer::UnloadAllForms()
{
    m_tray->hide();
    Timer1->stop();
    Timer2->stop();
    if (m_dsn)
        m_dsn->close();
    close();
}

void FrmServer::trayActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick)
        showCentred();
}

void FrmServer::on_CmdConnect_clicked()
{
    connectConsole(server(), m_console);
}

void FrmServer::on_CmdDisconnect_clicked()
{
    disconnectConsole(server(), m_console);
}

void FrmServer::on_cmdSetDatabase_clicked()
{
    if (!m_dsn) {
        m_dsn = new frmServerDSN(m_console, this);
        m_dsn->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_dsn->show();
    m_dsn->raise();
    m_dsn->activateWindow();
}

void FrmServer::on_CmdHelp_clicked()
{
    ShowHelpTopic(trevo::helpFilePath(), kHelpTopic);
}

void FrmServer::on_CmdCancel_clicked()
{
    // Without a notification area a hidden window could not be found again.
    if (m_trayAvailable)
        hide();
    else
        showMinimized();
}

} // namespace trevo::server
