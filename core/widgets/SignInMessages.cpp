/*
 * Shows the sign-in and login messages in message boxes: a login refused for a known outcome, and
 * sign-in, sign-out or login failures with the database failure's cause added by withCause.
 */
#include "core/widgets/SignInMessages.h"

#include "core/widgets/MessageBox.h"

namespace trevo {

QString accountDeactivatedText()
{
    return QStringLiteral("Your account is deactivated.\nPlease contact your local administrator.");
}

bool showDeskLoginRefusal(LoginOutcome outcome, const QString& title)
{
    // Every refusal box has only an OK button and the critical icon.
    const auto critical = [](const QString& text, const QString& boxTitle) {
        messageBox(text, MsgButtons::Ok, MsgIcon::Critical, boxTitle);
    };
    switch (outcome) {
    case LoginOutcome::UnknownName:
        // This box takes kTitle instead of the caller's title.
        critical(QStringLiteral("Your login name is incorrect. Please retype your login name. "), kTitle);
        return true;
    case LoginOutcome::Deactivated:
        critical(QStringLiteral("Your account is deactivated. Please contact your administrator"), title);
        return true;
    case LoginOutcome::GateClosed:
        critical(QStringLiteral("Varnel Trevo server seems to be busy or offline.\n"
                                "Please wait for up to 15 seconds to login again if you have just logged off or if "
                                "the server has just been started."),
                 title);
        return true;
    case LoginOutcome::WrongPassword:
        critical(QStringLiteral("The password is incorrect. Please retype your password. Letters in password must be "
                                "typed using the correct case. Make sure that Caps Lock is not accidentally on. "),
                 title);
        return true;
    // Nothing is shown for these; the false return leaves them to the caller.
    case LoginOutcome::Accepted:
    case LoginOutcome::NotPermitted:
    case LoginOutcome::Failed:
        break;
    }
    return false;
}

namespace {
// Sign-in and login failures share this text and differ only in icon and title.
const QString kCannotLogin = QStringLiteral("You cannot login to Trevo at this time. Please try later ");
} // namespace

void showSignInFailure(const DatabaseFailure& failure)
{
    // An exclamation box with the default title; showLoginFailure shows the same text as critical
    // under the caller's title.
    messageBox(withCause(kCannotLogin, failure), MsgButtons::Ok, MsgIcon::Exclamation);
}

void showSignOutFailure(const DatabaseFailure& failure)
{
    messageBox(
        withCause(QStringLiteral("You cannot sign out of Trevo at this time. Please try later "), failure),
        MsgButtons::Ok, MsgIcon::Exclamation);
}

void tellSelectDatabase()
{
    messageBox(QStringLiteral(" Select the Attendance.mdb database"), MsgButtons::Ok, MsgIcon::Information);
}

void showLoginFailure(const DatabaseFailure& failure, const QString& title)
{
    messageBox(withCause(kCannotLogin, failure), MsgButtons::Ok, MsgIcon::Critical, title);
}

} // namespace trevo
