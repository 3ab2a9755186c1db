#include "ClsMain.h"

#include "DeskTexts.h"
#include "FrmLogin.h"
#include "FrmMain.h"
#include "frmMessage.h"
#include "tapon/shared/DeskLogin.h"

#include "AttendanceDay.h"
#include "DayStatus.h"
#include "EndProgram.h"
#include "Gate.h"
#include "LoginCheck.h"
#include "MessageBox.h"
#include "Permission.h"

namespace reception {

ClsMain::ClsMain(FrmLogin& login, trevo::ServerClockSource* clock) : SignDeskData(clock), m_login(login) {}

FrmMain& ClsMain::desk()
{
    return m_login.desk();
}

bool ClsMain::login1(const QString& loginName, const QString& password)
{
    using trevo::LoginOutcome;
    FrmMain& main = desk();
    main.clearList();
    const trevo::FailureWatch watch;
    const trevo::LoginResult result =
        trevo::checkLogin(cn, loginName, password, {trevo::GateFlag::SignStatus, trevo::deskPermissions(), {}});
    H = trevo::kReceptionist;
    switch (result.outcome) {
    case LoginOutcome::Accepted:
        break;
    case LoginOutcome::UnknownName:
        m_login.focusLoginName();
        tapon::showDeskLoginRefusal(result.outcome, kDeskTitle);
        return false;
    case LoginOutcome::WrongPassword:
        m_login.focusPassword();
        tapon::showDeskLoginRefusal(result.outcome, kDeskTitle);
        return false;
    case LoginOutcome::NotPermitted:
        showNotPermitted();
        return false;
    case LoginOutcome::Deactivated:
    case LoginOutcome::GateClosed:
        tapon::showDeskLoginRefusal(result.outcome, kDeskTitle);
        return false;
    case LoginOutcome::Failed:
        tapon::showLoginFailure(failureSince(watch), kDeskTitle);
        return false;
    }

    const trevo::LoggedInUser& user = result.user;
    main.setReceptionist(user.empId, user.fullName());
    // Her own day first: without the server's clock, or with the database refusing, neither it nor the desk can be
    // trusted, and the login stops with nothing written.
    switch (AttendanceCheck(user.empId)) {
    case CheckOutcome::NoOpenDay:
    case CheckOutcome::ClosedEarlierDay:
    case CheckOutcome::OpenToday:
        break;
    case CheckOutcome::Cancelled:
        return false; // she chose to leave the program
    case CheckOutcome::NotAllowed:
        return false;
    case CheckOutcome::NoServerTime:
        tapon::showSignInFailure();
        return false;
    case CheckOutcome::Failed:
        tapon::showSignInFailure(failureSince(watch));
        return false;
    }
    m_login.clearPassword();
    if (!main.ownDayOpen()) {
        const SignInOutcome signedIn = tapon(user.empId);
        if (signedIn == SignInOutcome::Failed || signedIn == SignInOutcome::NotAllowed)
            return false;
    }

    main.pickServerDayOnce();
    Users(main.pickedDate());
    main.startSession(loginName);
    UpdatelastUser(loginName);
    UpdateStatus(loginName);
    main.ListViewuser();
    return true;
}

std::optional<int> ClsMain::OnlineUsers()
{
    const std::optional<int> count = trevo::countSignedIn(cn, ServerTimeDate.date());
    if (count)
        desk().showSignedInCount(*count);
    return count;
}

ClsMain::CheckOutcome ClsMain::AttendanceCheck(int empId)
{
    FrmMain& main = desk();
    frmMessage* dialog = main.missedSignOut();
    ServerTime();
    if (!GotTime)
        return CheckOutcome::NoServerTime;
    const bool own = main.isReceptionist(empId);
    dialog->login = false;
    const trevo::OpenDayLookup open = trevo::findOpenDay(cn, empId);
    if (!open.ok)
        return CheckOutcome::Failed;
    if (!open.day) {
        if (own)
            main.setOwnDayOpen(false);
        dialog->login = true;
        return CheckOutcome::NoOpenDay;
    }
    const trevo::OpenDay day = *open.day;
    if (day.taponDate == ServerTimeDate.date()) {
        if (own)
            main.setOwnDayOpen(true);
        dialog->login = true;
        return CheckOutcome::OpenToday;
    }

    // A day left open on an earlier date, closed at the time the receptionist gives for it.
    dialog->setOwnDay(own);
    const std::optional<QTime> signOut = dialog->ask(day.taponDate, day.taponTime);
    if (!signOut)
        return CheckOutcome::Cancelled;
    inputtime = dialog->Ltime();
    if (!reopen())
        return CheckOutcome::Failed;
    switch (trevo::closeMissedDay(cn, receptionist(), empId, day, *signOut).outcome) {
    case trevo::SignOutOutcome::Closed:
    case trevo::SignOutOutcome::NoOpenDay:
        break;
    case trevo::SignOutOutcome::NotAllowed:
        receptionistRefused();
        return CheckOutcome::NotAllowed;
    case trevo::SignOutOutcome::EarlierDay: // not an outcome of closing a missed day
    case trevo::SignOutOutcome::Failed:
        return CheckOutcome::Failed;
    }
    if (own)
        main.setOwnDayOpen(false);
    dialog->login = true;
    return CheckOutcome::ClosedEarlierDay;
}

ClsMain::SignInOutcome ClsMain::tapon(int empId)
{
    const trevo::FailureWatch watch;
    ServerTime();
    const trevo::SignInResult result =
        GotTime ? trevo::signIn(cn, receptionist(), empId, ServerTimeDate) : trevo::SignInResult{};
    if (result.notAllowed) {
        receptionistRefused();
        return SignInOutcome::NotAllowed;
    }
    if (!result.ok) {
        tapon::showSignInFailure(GotTime ? failureSince(watch) : trevo::DatabaseFailure{});
        return SignInOutcome::Failed;
    }
    if (desk().isReceptionist(empId))
        desk().setOwnDayOpen(true);
    return result.kind == trevo::SignInKind::AlreadyOpen ? SignInOutcome::AlreadyOpen : SignInOutcome::SignedIn;
}

ClsMain::SignOutOutcome ClsMain::Signout(int empId)
{
    const trevo::FailureWatch watch;
    ServerTime();
    trevo::SignOutResult result;
    if (GotTime && reopen())
        result = trevo::signOut(cn, receptionist(), empId, ServerTimeDate);
    switch (result.outcome) {
    case trevo::SignOutOutcome::Failed:
        // Nothing was written: his day stays open and a running task runs on.
        tapon::showSignOutFailure(GotTime ? failureSince(watch) : trevo::DatabaseFailure{});
        return SignOutOutcome::Failed;
    case trevo::SignOutOutcome::NotAllowed:
        receptionistRefused();
        return SignOutOutcome::NotAllowed;
    case trevo::SignOutOutcome::EarlierDay:
        // Closed on its own date at the time the receptionist gives for it, as a sign-in's check does.
        switch (AttendanceCheck(empId)) {
        case CheckOutcome::ClosedEarlierDay:
        case CheckOutcome::NoOpenDay:
            return SignOutOutcome::SignedOut;
        case CheckOutcome::OpenToday:
            return Signout(empId);
        case CheckOutcome::Cancelled:
            return SignOutOutcome::Failed;
        case CheckOutcome::NotAllowed:
            return SignOutOutcome::NotAllowed;
        case CheckOutcome::NoServerTime:
        case CheckOutcome::Failed:
            tapon::showSignOutFailure();
            return SignOutOutcome::Failed;
        }
        return SignOutOutcome::Failed;
    case trevo::SignOutOutcome::NoOpenDay:
        break;
    case trevo::SignOutOutcome::Closed:
        break;
    }
    if (desk().isReceptionist(empId))
        desk().setOwnDayOpen(false);
    return result.outcome == trevo::SignOutOutcome::Closed ? SignOutOutcome::SignedOut : SignOutOutcome::NothingOpen;
}

trevo::Actor ClsMain::receptionist()
{
    return {desk().receptionId().toInt(), trevo::Right::Desk};
}

bool ClsMain::receptionistMayAct(ReadFailure failure)
{
    switch (trevo::checkActor(cn, receptionist())) {
    case trevo::ActorCheck::Allowed:
        return true;
    case trevo::ActorCheck::Failed:
        if (failure == ReadFailure::SignIn)
            tapon::showSignInFailure();
        else if (failure == ReadFailure::SignOut)
            tapon::showSignOutFailure();
        return failure == ReadFailure::Silent;
    case trevo::ActorCheck::Inactive:
    case trevo::ActorCheck::NotEntitled:
        break;
    }
    receptionistRefused();
    return false;
}

void ClsMain::receptionistRefused()
{
    // Told by the account as it stands now; a second read that fails says the account is gone.
    if (trevo::checkActor(cn, {receptionist().empId, trevo::Right::Session}) == trevo::ActorCheck::Allowed)
        showNotPermitted();
    else
        tapon::showDeskLoginRefusal(trevo::LoginOutcome::Deactivated, kDeskTitle);
    desk().endSession(true);
}

void ClsMain::Users(const QDate& dat)
{
    desk().showEmployees(trevo::activeEmployeesOnDay(cn, dat).employees);
}

bool ClsMain::UsersStatus(int eid)
{
    const trevo::DayStatusLookup lookup = trevo::employeeStatusOnDay(cn, eid, ServerTimeDate.date());
    if (!lookup.ok)
        return false;
    FrmMain& main = desk();
    if (main.isReceptionist(eid)) {
        // Her day closed elsewhere (or never opened on the server day): the session is over.
        if (lookup.status == trevo::DayStatus::Logout)
            main.endSession(false);
        return true;
    }
    switch (lookup.status) {
    case trevo::DayStatus::OnLeave:
        main.setCommandButton(FrmMain::DeskCommand::OnLeave, false);
        break;
    case trevo::DayStatus::Logout:
        main.setCommandButton(FrmMain::DeskCommand::LoginUser, true);
        break;
    case trevo::DayStatus::Login:
        main.setCommandButton(FrmMain::DeskCommand::LogoutUser, true);
        break;
    }
    return true;
}

} // namespace reception
