#include "FrmLogin.h"

#include "DeskTexts.h"
#include "FrmMain.h"

#include "EndProgram.h"
#include "LocalSettings.h"
#include "MessageBox.h"

#include <QCloseEvent>

namespace trevo::reception {

FrmLogin::FrmLogin(trevo::ServerClockSource* clock, QWidget* parent)
    : LoginWindow(QStringLiteral("Reception Desk"), parent), m_clock(clock)
{
    // Load
    trevo::tellSettingsFailure(trevo::settingsFileFailure(data().cn1), kDeskTitle);
    if (const std::optional<QString> last = data().LastEnteredUser())
        setLoginName(*last);
    focusLoginName();
}

FrmLogin::~FrmLogin()
{
    // The desk's objects reach back to this window while they go.
    m_desk.reset();
}

ClsMain& FrmLogin::data()
{
    return m_data.get(*this, m_clock);
}

FrmMain& FrmLogin::desk()
{
    if (!m_desk)
        m_desk = std::make_unique<FrmMain>(*this, m_clock);
    return *m_desk;
}

void FrmLogin::UnloadAllForms()
{
    if (m_desk)
        m_desk->unload();
    hide();
    trevo::endProgram();
}

void FrmLogin::login()
{
    FrmMain& main = desk();
    if (main.busy())
        return;
    const auto busy = main.busyScope();
    // A refused login leaves the signed-in count the desk last showed.
    if (data().login1(loginName(), password())) {
        if (const std::optional<int> count = data().OnlineUsers())
            main.onlineuser = *count;
    }
}

void FrmLogin::cancel()
{
    close();
}

// Unload: the window's data-access object goes, and with every other window the program. Nobody is signed out.
void FrmLogin::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_data.release();
    UnloadAllForms();
}

} // namespace trevo::reception
