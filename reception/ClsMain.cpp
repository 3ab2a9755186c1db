#include "reception/ClsMain.h"

#include "reception/DeskTexts.h"
#include "reception/FrmLogin.h"
#include "reception/FrmMain.h"
#include "reception/frmMessage.h"

#include "core/AttendanceDay.h"
#include "core/DayStatus.h"
#include "core/Gate.h"
#include "core/LoginCheck.h"
#include "core/Permission.h"

namespace trevo::reception {

ClsMain::ClsMain(FrmLogin& login, ServerClockSource* clock) : SignDeskData(clock), m_login(login) {}

FrmMain& ClsMain::desk()
{
    return m_login.desk();
}

void ClsMain::askForDatabase()
{
    m_login.askForDatabase();
}

LoginResult ClsMain::login1(const QString& loginName, const QString& password)
{
    const LoginResult result = checkLogin(cn, loginName, password, {GateFlag::SignStatus, deskPermissions(), {}});
    H = kReceptionist;
    return result;
}

std::optional<int> ClsMain::OnlineUsers()
{
    const std::optional<int> count = countSignedIn(cn, ServerTimeDate.date());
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
    const Lookup<OpenDay> open = findOpenDay(cn, empId);
    if (!open)
        return CheckOutcome::Failed;
    if (!*open) {
        if (own)
            main.setOwnDayOpen(false);
        dialog->login = true;
        return CheckOutcome::NoOpenDay;
    }
    const OpenDay day = **open;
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
    switch (closeMissedDay(cn, receptionist(), empId, day, *signOut).outcome) {
    case trevo::SignOutOutcome::Closed:
    case trevo::SignOutOutcome::NoOpenDay:
        break;
    case trevo::SignOutOutcome::NotAllowed:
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
    ServerTime();
    if (!GotTime)
        return SignInOutcome::NoServerTime;
    const trevo::SignInOutcome outcome = signIn(cn, receptionist(), empId, ServerTimeDate);
    switch (outcome) {
    case trevo::SignInOutcome::NotAllowed:
        return SignInOutcome::NotAllowed;
    case trevo::SignInOutcome::Failed:
        return SignInOutcome::Failed;
    case trevo::SignInOutcome::Inserted:
    case trevo::SignInOutcome::TookOverRequestRow:
    case trevo::SignInOutcome::AlreadyOpen:
        break;
    }
    if (desk().isReceptionist(empId))
        desk().setOwnDayOpen(true);
    return outcome == trevo::SignInOutcome::AlreadyOpen ? SignInOutcome::AlreadyOpen : SignInOutcome::SignedIn;
}

ClsMain::SignOutOutcome ClsMain::Signout(int empId)
{
    ServerTime();
    if (!GotTime)
        return SignOutOutcome::NoServerTime;
    SignOutResult result;
    if (reopen())
        result = signOut(cn, receptionist(), empId, ServerTimeDate);
    switch (result.outcome) {
    case trevo::SignOutOutcome::Failed:
        // Nothing was written: his day stays open and a running task runs on.
        return SignOutOutcome::Failed;
    case trevo::SignOutOutcome::NotAllowed:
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
            return SignOutOutcome::Cancelled;
        case CheckOutcome::NotAllowed:
            return SignOutOutcome::NotAllowed;
        case CheckOutcome::NoServerTime:
        case CheckOutcome::Failed:
            return SignOutOutcome::CheckFailed;
        }
        return SignOutOutcome::CheckFailed;
    case trevo::SignOutOutcome::NoOpenDay:
    case trevo::SignOutOutcome::Closed:
        break;
    }
    if (desk().isReceptionist(empId))
        desk().setOwnDayOpen(false);
    return result.outcome == trevo::SignOutOutcome::Closed ? SignOutOutcome::SignedOut : SignOutOutcome::NothingOpen;
}

Actor ClsMain::receptionist()
{
    return {desk().receptionId().toInt(), Right::Desk};
}

ActorCheck ClsMain::receptionistMayAct()
{
    return checkActor(cn, receptionist());
}

bool ClsMain::receptionistActive()
{
    return checkActor(cn, {receptionist().empId, Right::Session}) == ActorCheck::Allowed;
}

void ClsMain::Users(const QDate& dat)
{
    desk().showEmployees(activeEmployeesOnDay(cn, dat).rows);
}

bool ClsMain::UsersStatus(int eid)
{
    const Lookup<DayStatus> lookup = employeeStatusOnDay(cn, eid, ServerTimeDate.date());
    if (!lookup)
        return false;
    const DayStatus day = lookup->value_or(DayStatus::Logout);
    FrmMain& main = desk();
    if (main.isReceptionist(eid)) {
        // Her day closed elsewhere (or never opened on the server day): the session is over.
        if (day == DayStatus::Logout)
            main.endSession(false);
        return true;
    }
    switch (day) {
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
