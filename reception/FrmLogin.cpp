#include "reception/FrmLogin.h"

#include "reception/DeskTexts.h"
#include "reception/FrmMain.h"

#include "core/widgets/EndProgram.h"
#include "core/LocalSettings.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/SignInMessages.h"

#include <QCloseEvent>

namespace trevo::reception {

FrmLogin::FrmLogin(trevo::ServerClockSource* clock, QWidget* parent)
    : LoginWindow(QStringLiteral("Reception Desk"), parent), m_clock(clock)
{
    // Load
    trevo::tellSettingsFailure(trevo::settingsFileFailure(data().settingsConnection()), kDeskTitle);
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

void FrmLogin::askForDatabase()
{
    trevo::tellSelectDatabase();
}

void FrmLogin::login()
{
    FrmMain& main = desk();
    if (main.busy())
        return;
    const auto busy = main.busyScope();
    // A refused login leaves the signed-in count the desk last showed.
    if (logIn()) {
        if (const std::optional<int> count = data().OnlineUsers())
            main.takeSignedInCount(*count);
    }
}

bool FrmLogin::logIn()
{
    using trevo::LoginOutcome;
    ClsMain& clsMain = data();
    FrmMain& main = desk();
    const QString name = loginName();
    main.clearList();
    const trevo::FailureWatch watch;
    const trevo::LoginResult result = clsMain.login1(name, password());
    switch (result.outcome) {
    case LoginOutcome::Accepted:
        break;
    case LoginOutcome::UnknownName:
        focusLoginName();
        trevo::showDeskLoginRefusal(result.outcome, kDeskTitle);
        return false;
    case LoginOutcome::WrongPassword:
        focusPassword();
        trevo::showDeskLoginRefusal(result.outcome, kDeskTitle);
        return false;
    case LoginOutcome::NotPermitted:
        showNotPermitted();
        return false;
    case LoginOutcome::Deactivated:
    case LoginOutcome::GateClosed:
        trevo::showDeskLoginRefusal(result.outcome, kDeskTitle);
        return false;
    case LoginOutcome::Failed:
        trevo::showLoginFailure(clsMain.failureSince(watch), kDeskTitle);
        return false;
    }

    const trevo::LoggedInUser& user = result.user;
    main.setReceptionist(user.empId, user.fullName());
    // Her own day first: without the server's clock, or with the database refusing, neither it nor the desk can be
    // trusted, and the login stops with nothing written.
    switch (main.checkDay(clsMain, user.empId)) {
    case ClsMain::CheckOutcome::NoOpenDay:
    case ClsMain::CheckOutcome::ClosedEarlierDay:
    case ClsMain::CheckOutcome::OpenToday:
        break;
    case ClsMain::CheckOutcome::Cancelled:
        return false; // she chose to leave the program
    case ClsMain::CheckOutcome::NotAllowed:
        main.receptionistRefused(clsMain);
        return false;
    case ClsMain::CheckOutcome::NoServerTime:
    case ClsMain::CheckOutcome::Failed:
        trevo::showSignInFailure(clsMain.causeOf(watch));
        return false;
    }
    clearPassword();
    if (!main.ownDayOpen()) {
        const trevo::FailureWatch signIn;
        if (!main.signInDone(clsMain, main.signIn(clsMain, user.empId), signIn))
            return false;
    }

    main.pickServerDayOnce();
    main.showDay(clsMain, main.pickedDate());
    main.startSession(name);
    clsMain.UpdatelastUser(name);
    clsMain.UpdateStatus(name);
    main.ListViewuser();
    return true;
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
