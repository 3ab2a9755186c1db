#include "client/shell/Class1.h"

#include "client/shell/Form1.h"
#include "core/widgets/Form21.h"
#include "client/shell/Forms.h"
#include "client/shell/FrmLogin.h"
#include "client/shell/MDIForm1.h"

#include "core/AttendanceDay.h"
#include "core/widgets/EndProgram.h"
#include "core/Gate.h"
#include "core/LocalSettings.h"
#include "core/LoginCheck.h"
#include "core/widgets/MessageBox.h"
#include "core/Permission.h"

namespace trevo::client {

namespace {
void critical(const QString& text)
{
    trevo::messageBox(text, trevo::MsgButtons::Ok, trevo::MsgIcon::Critical);
}
} // namespace

Class1::Class1(Forms& forms) : trevo::DataAccess(1, forms.serverClock()), m_forms(forms) {}

void Class1::ErrorHand()
{
    trevo::DataAccess::ErrorHand();
    trevo::messageBox(QStringLiteral("Please select the 'Attendance.mdb' database."), trevo::MsgButtons::Ok,
                      trevo::MsgIcon::Exclamation);
    m_forms.closeSplash();
    m_forms.showDSN();
}

void Class1::lostConnection(QWidget* parent, const trevo::DatabaseFailure& failure)
{
    trevo::messageBox(trevo::failureMessage(QStringLiteral("Varnel Trevo has lost its connection with the server.\n"
                                                           "Please check if your system is connected to the "
                                                           "server/network."),
                                            failure),
                      trevo::MsgButtons::Ok, trevo::MsgIcon::Critical, trevo::kTitle, parent);
}

void Class1::signInFailed(const trevo::DatabaseFailure& failure)
{
    trevo::messageBox(
        trevo::withCause(QStringLiteral("You cannot login to Varnel Trevo at this time. Please try later "), failure),
        trevo::MsgButtons::Ok, trevo::MsgIcon::Exclamation);
    trevo::endProgram();
}

std::optional<QString> Class1::LastEnteredUser()
{
    return trevo::lastLoginName(cn1);
}

void Class1::UpdatelastUser(const QString& loginName)
{
    trevo::storeLastLoginName(cn1, loginName);
}

void Class1::UpdateStatus(const QString& loginName)
{
    trevo::sendHeartbeat(cn, loginName, trevo::GateFlag::RunStatus, clockNow());
}

bool Class1::OnlineUsers()
{
    const trevo::FailureWatch watch;
    const std::optional<int> count = trevo::countSignedIn(cn);
    if (!count) {
        lostConnection(nullptr, failureSince(watch));
        return false;
    }
    m_forms.main()->showSignedInCount(*count);
    return true;
}

bool Class1::login1(const QString& loginName, const QString& password)
{
    using trevo::LoginOutcome;
    const trevo::FailureWatch watch;
    const trevo::LoginResult result =
        trevo::checkLogin(cn, loginName, password, {trevo::GateFlag::RunStatus, {}, clockNow().value_or(QDateTime())});
    h = trevo::kAdministrator;
    FrmLogin* login = m_forms.login();
    switch (result.outcome) {
    case LoginOutcome::Accepted:
        break;
    case LoginOutcome::UnknownName:
        login->focusLoginName();
        critical(QStringLiteral("Your login name is incorrect. Please type it again."));
        return false;
    case LoginOutcome::Deactivated:
        critical(QStringLiteral("Your account is deactivated.\nPlease contact your local administrator."));
        return false;
    case LoginOutcome::GateClosed:
        critical(QStringLiteral("Varnel Trevo server seems to be busy or offline.\n"
                                "Please wait for up to 15 seconds to login again if you have just logged off or if "
                                "the server has just been started.\n"
                                "For more information press Help button on the login form."));
        return false;
    case LoginOutcome::WrongPassword:
        login->focusPassword();
        critical(QStringLiteral("The password is incorrect. Please type it again.\n"
                                "Letters in password must be typed using the correct case.\n"
                                "Make sure that Caps Lock is not accidentally on. "));
        return false;
    case LoginOutcome::NotPermitted: // the main client admits every permission word
        return false;
    case LoginOutcome::Failed:
        // The window stays; the user learns why (a damaged or busy database, a missing settings file).
        critical(
            trevo::withCause(QStringLiteral("You cannot login to Varnel Trevo at this time."), failureSince(watch)));
        return false;
    }

    m_listUnread = false;
    m_refused = false;
    trevo::LoggedInUser user = result.user;
    user.loginName = loginName; // as typed
    Form1* dashboard = m_forms.dashboard();
    dashboard->setUser(user);
    login->hide();

    if (connectionFailure().kind != trevo::FailureKind::None) {
        loginStopped(failureSince(watch));
        return false;
    }
    const bool dayChecked = AttendanceCheck(user.empId);
    if (trevo::programEnding())
        return false;
    if (!dayChecked) {
        loginStopped(failureSince(watch)); // the day could not be checked without the server's clock
        return false;
    }
    MDIForm1* main = m_forms.main();
    bool ready = true;
    if (main->taponEnabled())
        menuesSignout();
    else
        ready = menuesTapon();
    main->showMaximized();
    dashboard->show();
    login->hide();
    m_forms.unloadSplash();
    login->clearPassword();

    if (!ready) {
        loginStopped(failureSince(watch)); // the menus could not read the clock or the projects
        return false;
    }
    Checked();
    ready = DailyAttend();
    if (main->taponEnabled()) {
        ready = tapon(user.empId);
        if (trevo::programEnding() || m_refused)
            return false;
    }
    main->ToolBars();

    if (!ready) {
        loginStopped(failureSince(watch)); // the sheets could not read the clock or the database
        return false;
    }
    OnlineUsers();
    UpdateStatus(loginName);
    UpdatelastUser(loginName);
    dashboard->startTimer();
    return true;
}

// Nothing can be checked or written without "Settings.mdb", the server's clock or the user's lists: say so, go
// back to the login window (never a main window without its cycle), and let the next try open the connections
// anew.
void Class1::loginStopped(const trevo::DatabaseFailure& failure)
{
    if (m_refused) {
        // A deactivated account has been told already.
    } else if (!cn1.isOpen()) {
        critical(trevo::withCause(QStringLiteral("Varnel Trevo could not open its settings file \"Settings.mdb\".\n"
                                                 "Please contact your local administrator."),
                                  connectionFailure()));
    } else if (m_listUnread) {
        lostConnection(nullptr, failure);
    } else {
        critical(QStringLiteral("Varnel Trevo could not read the server's clock.\nPlease try to login again."));
    }
    backToLogin();
    reopen();
}

void Class1::backToLogin()
{
    if (MDIForm1* main = m_forms.loadedMain()) {
        main->form1()->stopTimer();
        main->hide();
        // This main client no longer holds the name: a login elsewhere need not wait for its beats to go silent.
        trevo::endHeartbeat(cn, main->form1()->user().loginName);
    }
    m_forms.login()->show();
}

bool Class1::accountStillActive(int empId)
{
    switch (trevo::checkActor(cn, {empId, trevo::Right::Session})) {
    case trevo::ActorCheck::Inactive:
        accountDeactivated();
        return false;
    case trevo::ActorCheck::Allowed:
    case trevo::ActorCheck::NotEntitled:
    case trevo::ActorCheck::Failed:
        break;
    }
    return true;
}

void Class1::accountDeactivated()
{
    m_refused = true;
    critical(QStringLiteral("Your account is deactivated.\nPlease contact your local administrator."));
    backToLogin();
}

bool Class1::tapon(int empId)
{
    const trevo::FailureWatch watch;
    if (!ServerTime()) {
        // A day stamped with a stale time would be wrong for good: nothing is written.
        signInFailed();
        return false;
    }
    reopen();
    const trevo::SignInOutcome outcome = trevo::signIn(cn, {empId, trevo::Right::Session}, empId, ServerTimeDate);
    if (outcome == trevo::SignInOutcome::NotAllowed) {
        accountDeactivated();
        return false;
    }
    if (outcome == trevo::SignInOutcome::Failed) {
        signInFailed(failureSince(watch));
        return false;
    }
    m_forms.main()->setDayOpen(true);
    menuesTapon();
    m_forms.dashboard()->setCalendarMonth(ServerTimeDate);
    DailyAttend();
    return true;
}

void Class1::Signout(int empId)
{
    const trevo::FailureWatch watch;
    if (!ServerTime()) {
        // Nothing is written with a stale time; the main window stays, and the user knows the day is still open.
        critical(QStringLiteral("Varnel Trevo could not read the server's clock.\n"
                                "Your sign out has not been recorded. Please try again."));
        return;
    }
    reopen();
    const trevo::SignOutResult result = trevo::signOut(cn, {empId, trevo::Right::Session}, empId, ServerTimeDate);
    switch (result.outcome) {
    case trevo::SignOutOutcome::Failed:
        // Neither the day nor its running task was closed: the main window stays as it was.
        critical(trevo::withCause(
            QStringLiteral("Varnel Trevo could not record your sign out: nothing has been changed.\n"
                           "Your day is still open, and so is a task you are clocked in on. Please try again."),
            failureSince(watch)));
        return;
    case trevo::SignOutOutcome::EarlierDay:
        // Closed on its own date at the time the user gives for it; the login window follows.
        AttendanceCheck(empId);
        return;
    case trevo::SignOutOutcome::NotAllowed:
        accountDeactivated();
        return;
    case trevo::SignOutOutcome::NoOpenDay:
        break;
    case trevo::SignOutOutcome::Closed:
        m_forms.main()->setDayOpen(false);
        if (result.recordsStopped > 0)
            clockStopped();
        break;
    }
    backToLogin();
}

bool Class1::AttendanceCheck(int empId)
{
    const trevo::FailureWatch watch;
    const bool clockRead = ServerTime();
    // A day closed elsewhere is found without the clock; only an open day needs the server's date.
    const trevo::Lookup<trevo::OpenDay> open = trevo::findOpenDay(cn, empId);
    if (!open) {
        lostConnection(nullptr, failureSince(watch));
        trevo::endProgram();
        return false;
    }
    MDIForm1* main = m_forms.main();
    const std::optional<trevo::OpenDay>& day = *open;
    if (!day) {
        main->setDayOpen(false);
        backToLogin();
        return clockRead;
    }
    if (!clockRead)
        return false; // whether the open day began today cannot be judged: nothing is changed
    if (day->taponDate == ServerTimeDate.date()) {
        main->setDayOpen(true);
    } else {
        Form21* dialog = m_forms.missedSignOut();
        const std::optional<QTime> signOutTime = dialog->ask(day->taponDate, day->taponTime);
        if (!signOutTime)
            return false; // the user chose to leave the program
        inputtime = dialog->Ltime();
        reopen();
        const trevo::SignOutResult closed =
            trevo::closeMissedDay(cn, {empId, trevo::Right::Session}, empId, *day, *signOutTime);
        if (closed.outcome == trevo::SignOutOutcome::NotAllowed) {
            accountDeactivated();
            return false;
        }
        if (closed.outcome == trevo::SignOutOutcome::Failed) {
            lostConnection(nullptr, failureSince(watch));
            trevo::endProgram();
            return false;
        }
        main->setDayOpen(false);
        backToLogin();
    }
    return true;
}

} // namespace trevo::client
