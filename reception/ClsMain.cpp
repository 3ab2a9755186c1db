/*
 * The desk's data-access operations on top of SignDeskData. Each one calls a shared core routine
 * on the connection cn and maps that routine's outcome onto the desk's own enums. AttendanceCheck,
 * tapon and Signout first refresh the server time through ServerTime() and stop with NoServerTime
 * when GotTime is false. OnlineUsers and UsersStatus use the ServerTimeDate already held and do
 * not refresh it.
 */
#include "reception/ClsMain.h"

#include "reception/FrmLogin.h"

#include "core/AttendanceDay.h"
#include "core/DayStatus.h"
#include "core/Gate.h"
#include "core/LoginCheck.h"
#include "core/Permission.h"

namespace trevo::reception {

ClsMain::ClsMain(FrmLogin& login, ServerClockSource* clock) : SignDeskData(clock), m_login(login) {}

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
    // The day counted is the server date from the last ServerTime() call on this object, not one
    // read now.
    return countSignedIn(cn, ServerTimeDate.date());
}

ClsMain::CheckOutcome ClsMain::AttendanceCheck(const Actor& receptionist, int empId, const AskSignOut& ask)
{
    ServerTime();
    if (!GotTime)
        return CheckOutcome::NoServerTime;
    // The lookup is two-layered: an empty outer value means the read failed (Failed), an empty
    // inner value means he has no open day (NoOpenDay).
    const Lookup<OpenDay> open = findOpenDay(cn, empId);
    if (!open)
        return CheckOutcome::Failed;
    if (!*open)
        return CheckOutcome::NoOpenDay;
    const OpenDay day = **open;
    // A day opened on the current server date is left alone; only a day from an earlier date goes
    // on to the dialog.
    if (day.taponDate == ServerTimeDate.date())
        return CheckOutcome::OpenToday;

    // A day left open on an earlier date, closed at the time the receptionist gives for it.
    const std::optional<TypedSignOut> signOut = ask(day);
    if (!signOut)
        return CheckOutcome::Cancelled;
    inputtime = signOut->typed;
    // The typed text is stored before reopen(); when reopen() returns false nothing is closed and
    // the outcome is Failed.
    if (!reopen())
        return CheckOutcome::Failed;
    switch (closeMissedDay(cn, receptionist, empId, day, signOut->time).outcome) {
    case trevo::SignOutOutcome::Closed:
    // NoOpenDay from the close is taken like Closed: either way no earlier day is left open, so
    // the caller may go on to sign him in.
    case trevo::SignOutOutcome::NoOpenDay:
        break;
    case trevo::SignOutOutcome::NotAllowed:
        return CheckOutcome::NotAllowed;
    case trevo::SignOutOutcome::EarlierDay: // not an outcome of closing a missed day
    case trevo::SignOutOutcome::Failed:
        return CheckOutcome::Failed;
    }
    return CheckOutcome::ClosedEarlierDay;
}

ClsMain::SignInOutcome ClsMain::tapon(const Actor& receptionist, int empId)
{
    ServerTime();
    if (!GotTime)
        return SignInOutcome::NoServerTime;
    switch (signIn(cn, receptionist, empId, ServerTimeDate)) {
    case trevo::SignInOutcome::NotAllowed:
        return SignInOutcome::NotAllowed;
    case trevo::SignInOutcome::Failed:
        return SignInOutcome::Failed;
    case trevo::SignInOutcome::AlreadyOpen:
        return SignInOutcome::AlreadyOpen;
    case trevo::SignInOutcome::Inserted:
    // Both a fresh row and a taken-over request row count as a sign-in.
    case trevo::SignInOutcome::TookOverRequestRow:
        break;
    }
    return SignInOutcome::SignedIn;
}

ClsMain::SignOutOutcome ClsMain::Signout(const Actor& receptionist, int empId)
{
    ServerTime();
    if (!GotTime)
        return SignOutOutcome::NoServerTime;
    SignOutResult result;
    // When reopen() fails, signOut is not called and the switch sees the default-constructed
    // SignOutResult.
    if (reopen())
        result = signOut(cn, receptionist, empId, ServerTimeDate);
    switch (result.outcome) {
    case trevo::SignOutOutcome::Failed:
        // Nothing was written: his day stays open and a running task runs on.
        return SignOutOutcome::Failed;
    case trevo::SignOutOutcome::NotAllowed:
        return SignOutOutcome::NotAllowed;
    case trevo::SignOutOutcome::EarlierDay:
        return SignOutOutcome::EarlierDay;
    case trevo::SignOutOutcome::NoOpenDay:
        return SignOutOutcome::NothingOpen;
    case trevo::SignOutOutcome::Closed:
        break;
    }
    return SignOutOutcome::SignedOut;
}

ActorCheck ClsMain::receptionistMayAct(int receptionistId)
{
    return checkActor(cn, {receptionistId, Right::Desk});
}

bool ClsMain::receptionistActive(int receptionistId)
{
    // Only Allowed gives true; a failed read therefore reads as an inactive account.
    return checkActor(cn, {receptionistId, Right::Session}) == ActorCheck::Allowed;
}

DayListing ClsMain::Users(const QDate& dat)
{
    return activeEmployeesOnDay(cn, dat);
}

Lookup<DayStatus> ClsMain::UsersStatus(int eid)
{
    return employeeStatusOnDay(cn, eid, ServerTimeDate.date());
}

} // namespace trevo::reception
