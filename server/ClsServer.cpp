#include "server/ClsServer.h"

#include "server/ConsoleState.h"
#include "core/Database.h"
#include "core/Gate.h"
#include "core/widgets/MessageBox.h"

namespace trevo::server {

ClsServer::ClsServer(ConsoleState& state) : m_state(state) {}

bool ClsServer::Class_Initialize()
{
    return DataConnection();
}

bool ClsServer::DataConnection()
{
    replaceShared();
    if (cn.isOpen()) {
        m_state.startClock();
        m_state.showConnected(true);
        return true;
    }
    m_state.showConnected(false);
    m_state.showDuration(QStringLiteral(" "));
    m_state.stopClock();
    return false;
}

bool ClsServer::conection()
{
    if (DataConnection())
        return true;
    ErrorHand();
    return false;
}

void ClsServer::ErrorHand()
{
    trevo::DataAccess::ErrorHand();
    trevo::messageBox(QStringLiteral(" Select the Attendance.mdb database"), trevo::MsgButtons::Ok,
                      trevo::MsgIcon::Information);
    m_state.setGateCycle(false);
    m_state.askForDataSource();
}

bool ClsServer::UnCheck()
{
    // A failed opening leaves nothing to run the statements on.
    if (!cn.isOpen())
        return false;
    return trevo::openGate(cn);
}

bool ClsServer::Checked()
{
    // This object's connection may have failed to open earlier while the console has since reconnected on
    // another one: closing the gate must not depend on that.
    if (!cn.isOpen())
        replaceShared();
    if (!cn.isOpen() || !trevo::closeGate(cn))
        return false;
    m_state.showConnected(false);
    m_state.showUsersNo(QString());
    return true;
}

bool ClsServer::OnlineUsers()
{
    const std::optional<int> count = cn.isOpen() ? trevo::countSignedIn(cn) : std::nullopt;
    m_state.showUsersNo(count ? QString::number(*count) : QString());
    return count.has_value();
}

} // namespace trevo::server
