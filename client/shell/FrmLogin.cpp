/*
 * Drives the login window. At load it reports any settings-file failure and fills in the last user
 * entered. A login asks Class1 to check the name and password: an accepted user starts a session
 * in the main window, and a refusal is shown according to its outcome. Cancelling or closing drops
 * the data object and unloads the login window, which takes the other windows with it.
 */
#include "client/shell/FrmLogin.h"

#include "client/shell/Class1.h"
#include "client/shell/Forms.h"
#include "client/shell/MDIForm1.h"

#include "core/LocalSettings.h"
#include "core/LoginCheck.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/SignInMessages.h"

#include <QCloseEvent>

namespace trevo::client {

FrmLogin::FrmLogin(Forms& forms) : m_forms(forms)
{
    // Load
    trevo::tellSettingsFailure(trevo::settingsFileFailure(data().settingsConnection()));
    if (const std::optional<QString> last = data().LastEnteredUser())
        setLoginName(*last);
    focusLoginName();
}

FrmLogin::~FrmLogin() = default;

Class1& FrmLogin::data()
{
    // The data object is made on first use from the shared Forms; releaseData drops it, and the
    // next call makes a new one.
    return m_data.get(m_forms);
}

void FrmLogin::releaseData()
{
    m_data.release();
}

void FrmLogin::UnloadAllForms()
{
    m_forms.UnloadAll();
}

void FrmLogin::login()
{
    Class1& object = data();
    // Taken before the check, so failureSince reports only what failed during this login.
    const trevo::FailureWatch watch;
    const trevo::LoginResult result = object.login1(loginName(), password());
    if (result.outcome != trevo::LoginOutcome::Accepted) {
        tellRefusal(result.outcome, object.failureSince(watch));
        return;
    }
    trevo::LoggedInUser user = result.user;
    // The session gets the login name exactly as typed, whatever the check returned for it.
    user.loginName = loginName(); // as typed
    m_forms.main()->startSession(object, user);
}

void FrmLogin::tellRefusal(trevo::LoginOutcome outcome, const trevo::DatabaseFailure& failure)
{
    const auto critical = [](const QString& text) {
        trevo::messageBox(text, trevo::MsgButtons::Ok, trevo::MsgIcon::Critical);
    };
    switch (outcome) {
    case trevo::LoginOutcome::Accepted:
    case trevo::LoginOutcome::NotPermitted: // the main client admits every permission word
        return;
    case trevo::LoginOutcome::UnknownName:
        // Focus moves first, so the field is ready when the box closes.
        focusLoginName();
        critical(QStringLiteral("Your login name is incorrect. Please type it again."));
        return;
    case trevo::LoginOutcome::Deactivated:
        critical(trevo::accountDeactivatedText());
        return;
    case trevo::LoginOutcome::GateClosed:
        critical(QStringLiteral("Varnel Trevo server seems to be busy or offline.\n"
                                "Please wait for up to 15 seconds to login again if you have just logged off or if "
                                "the server has just been started.\n"
                                "For more information press Help button on the login form."));
        return;
    case trevo::LoginOutcome::WrongPassword:
        focusPassword();
        critical(QStringLiteral("The password is incorrect. Please type it again.\n"
                                "Letters in password must be typed using the correct case.\n"
                                "Make sure that Caps Lock is not accidentally on. "));
        return;
    case trevo::LoginOutcome::Failed:
        // The window stays; the user learns why (a damaged or busy database, a missing settings file).
        critical(trevo::withCause(QStringLiteral("You cannot login to Varnel Trevo at this time."), failure));
        return;
    }
}

void FrmLogin::cancel()
{
    // Dropped before the unload, since the unload may end the program.
    releaseData();
    m_forms.unloadLogin();
}

void FrmLogin::closeEvent(QCloseEvent* event)
{
    event->ignore(); // the unload hides the window
    cancel();
}

} // namespace trevo::client
