/*
 * Keeps the main client's windows, each created on first request and held through a QPointer, so a
 * window deleted elsewhere reads as unloaded. The unload methods hide and later delete windows,
 * and several take others with them: the login and main windows unload each other. After each
 * unload, endIfNothingLoaded ends the program once all five pointers are empty. The clock passed
 * in is only stored and handed back by serverClock.
 */
#include "client/shell/Forms.h"

#include "client/shell/Form1.h"
#include "core/widgets/Form21.h"
#include "core/widgets/FrmDSN.h"
#include "client/shell/FrmLogin.h"
#include "client/shell/MDIForm1.h"
#include "client/shell/frmSplash.h"

#include "core/widgets/EndProgram.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/ProgramName.h"

namespace trevo::client {

namespace {
// Hides the window at once and deletes it once control is back in the event loop: the unload may come from one
// of the window's own handlers.
template <class T> bool unload(QPointer<T>& window)
{
    // The pointer is cleared before hide(), so any unload reached again from the window's hide
    // handling finds it already gone and returns false; this is what ends the login/main cascade.
    T* w = window;
    if (!w)
        return false;
    window = nullptr;
    w->hide();
    w->deleteLater();
    return true;
}
} // namespace

void nameMainClient()
{
    trevo::nameProgram(QStringLiteral("Attendance"), trevo::kTitle);
}

Forms::Forms(trevo::ServerClockSource* clock) : m_clock(clock) {}

Forms::~Forms()
{
    // Deletes outright, not later: data() is null for an unloaded window, and deleting null does
    // nothing.
    delete m_splash.data();
    delete m_login.data();
    delete m_main.data();
    delete m_missedSignOut.data();
    delete m_dsn.data();
}

frmSplash* Forms::splash()
{
    if (!m_splash)
        m_splash = new frmSplash(*this);
    return m_splash;
}

FrmLogin* Forms::login()
{
    if (!m_login)
        m_login = new FrmLogin(*this);
    return m_login;
}

MDIForm1* Forms::main()
{
    if (!m_main)
        m_main = new MDIForm1(*this);
    return m_main;
}

Form1* Forms::dashboard()
{
    return main()->form1();
}

Form21* Forms::missedSignOut()
{
    if (!m_missedSignOut)
        m_missedSignOut = new Form21;
    return m_missedSignOut;
}

FrmDSN* Forms::dsn()
{
    if (!m_dsn)
        m_dsn = new FrmDSN;
    return m_dsn;
}

frmSplash* Forms::loadedSplash() const
{
    return m_splash;
}

FrmLogin* Forms::loadedLogin() const
{
    return m_login;
}

MDIForm1* Forms::loadedMain() const
{
    return m_main;
}

Form21* Forms::loadedMissedSignOut() const
{
    return m_missedSignOut;
}

FrmDSN* Forms::loadedDsn() const
{
    return m_dsn;
}

void Forms::closeSplash()
{
    if (m_splash)
        m_splash->hide();
}

void Forms::showDSN()
{
    FrmDSN* window = dsn();
    window->show();
    window->raise();
    window->activateWindow();
}

void Forms::unloadSplash()
{
    if (unload(m_splash))
        endIfNothingLoaded();
}

void Forms::unloadLogin()
{
    // Trace from the login window: login cleared, splash unloaded, then unloadMain clears the main
    // window and calls unloadLogin, which returns at once because its pointer is already null.
    if (!unload(m_login))
        return;
    unload(m_splash);
    unloadMain();
    unload(m_missedSignOut);
    endIfNothingLoaded();
}

void Forms::unloadMain()
{
    if (!unloadFrame())
        return;
    unloadLogin();
    endIfNothingLoaded();
}

void Forms::exitProgram()
{
    unload(m_dsn);
    unload(m_login);
    unloadFrame();
    unload(m_missedSignOut);
    endIfNothingLoaded();
}

void Forms::UnloadAll()
{
    unload(m_splash);
    unload(m_login);
    unloadFrame();
    unload(m_missedSignOut);
    unload(m_dsn);
    endIfNothingLoaded();
}

void Forms::bringToFront()
{
    // Checked in this order; the first visible window is restored from minimised and brought
    // forward, and the rest are left as they are.
    for (QWidget* window : {static_cast<QWidget*>(m_main.data()), static_cast<QWidget*>(m_login.data()),
                            static_cast<QWidget*>(m_dsn.data()), static_cast<QWidget*>(m_splash.data())}) {
        if (window && window->isVisible()) {
            if (window->isMinimized())
                window->showNormal();
            window->raise();
            window->activateWindow();
            return;
        }
    }
}

bool Forms::unloadFrame()
{
    // leaveProgram runs while the window is still loaded, before unload clears m_main.
    if (m_main)
        m_main->leaveProgram();
    return unload(m_main);
}

void Forms::endIfNothingLoaded()
{
    // programEnding keeps endProgram from running a second time when an unload happens while the
    // program is already ending.
    if (!m_splash && !m_login && !m_main && !m_missedSignOut && !m_dsn && !trevo::programEnding())
        trevo::endProgram();
}

} // namespace trevo::client
