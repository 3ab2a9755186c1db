/*
 * Implements Class1's session steps: the database error path, the last login name on cn1, and the
 * heartbeat, signed-in count, login check, sign-in, sign-out and open-day check on cn. The
 * attendance writers read the server clock first and return NoServerTime without writing when it
 * fails. Only after that do they call reopen() and the core routine, whose outcome they map onto
 * the client's own enums.
 */
#include "client/shell/Class1.h"

#include "client/shell/Forms.h"

#include "core/AttendanceDay.h"
#include "core/Gate.h"
#include "core/LocalSettings.h"
#include "core/LoginCheck.h"
#include "core/widgets/MessageBox.h"
#include "core/Permission.h"

namespace trevo::client {

Class1::Class1(Forms& forms) : trevo::DataAccess(1, forms.serverClock()), m_forms(forms) {}

void Class1::ErrorHand()
{
    // The base handling runs first; only then is the user asked for the database, the splash
    // closed and the data-source window shown.
    trevo::DataAccess::ErrorHand();
    trevo::messageBox(QStringLiteral("Please select the 'Attendance.mdb' database."), trevo::MsgButtons::Ok,
                      trevo::MsgIcon::Exclamation);
    m_forms.closeSplash();
    m_forms.showDSN();
}

std::optional<QString> Class1::LastEnteredUser()
{
    // lastLoginName's result is optional twice over, once for the read and once for the name;
    // value_or(nullopt) folds a failed read and a missing name into the same nullopt.
    return trevo::lastLoginName(cn1).value_or(std::nullopt);
}

void Class1::UpdatelastUser(const QString& loginName)
{
    trevo::storeLastLoginName(cn1, loginName);
}

void Class1::UpdateStatus(const QString& loginName)
{
    trevo::sendHeartbeat(cn, loginName, trevo::GateFlag::RunStatus, clockNow());
}

std::optional<int> Class1::OnlineUsers()
{
    return trevo::countSignedIn(cn);
}

trevo::LoginResult Class1::login1(const QString& loginName, const QString& password)
{
    h = trevo::kAdministrator;
    // Read apart from ServerTimeDate: the login's own gates keep following the steps before it.
    return trevo::checkLogin(cn, loginName, password,
                             {trevo::GateFlag::RunStatus, {}, clockNow().value_or(QDateTime())});
}

void Class1::endHeartbeat(const QString& loginName)
{
    trevo::endHeartbeat(cn, loginName);
}

bool Class1::accountStillActive(int empId)
{
    // Every ActorCheck other than Inactive gives true.
    return trevo::checkActor(cn, {empId, trevo::Right::Session}) != trevo::ActorCheck::Inactive;
}

TaponOutcome Class1::tapon(int empId)
{
    // A day stamped with a stale time would be wrong for good: nothing is written.
    if (!readServerTime())
        return TaponOutcome::NoServerTime;
    // reopen() comes after the clock check, so a NoServerTime return leaves the connection
    // untouched.
    reopen();
    // The actor and the employee signed in are the same empId.
    switch (trevo::signIn(cn, {empId, trevo::Right::Session}, empId, ServerTimeDate)) {
    case trevo::SignInOutcome::NotAllowed:
        return TaponOutcome::NotAllowed;
    case trevo::SignInOutcome::Failed:
        return TaponOutcome::Failed;
    case trevo::SignInOutcome::Inserted:
    // These three results all reach the caller as SignedIn.
    case trevo::SignInOutcome::TookOverRequestRow:
    case trevo::SignInOutcome::AlreadyOpen:
        break;
    }
    return TaponOutcome::SignedIn;
}

SignoutResult Class1::Signout(int empId)
{
    if (!readServerTime())
        return {SignoutOutcome::NoServerTime};
    reopen();
    const trevo::SignOutResult result = trevo::signOut(cn, {empId, trevo::Right::Session}, empId, ServerTimeDate);
    switch (result.outcome) {
    case trevo::SignOutOutcome::Closed:
        // Only Closed carries recordsStopped; every other result keeps the default 0.
        return {SignoutOutcome::Closed, result.recordsStopped};
    case trevo::SignOutOutcome::EarlierDay:
        return {SignoutOutcome::EarlierDay};
    case trevo::SignOutOutcome::NoOpenDay:
        return {SignoutOutcome::NoOpenDay};
    case trevo::SignOutOutcome::NotAllowed:
        return {SignoutOutcome::NotAllowed};
    case trevo::SignOutOutcome::Failed:
        // Failed falls through to the final return, as would any value not listed.
        break;
    }
    return {SignoutOutcome::Failed};
}

DayCheckOutcome Class1::AttendanceCheck(int empId, const AskMissedSignOut& ask)
{
    // A failed clock read does not stop the lookup; it only changes which outcome is chosen below.
    const bool clockRead = readServerTime().has_value();
    // A day closed elsewhere is found without the clock; only an open day needs the server's date.
    const trevo::Lookup<trevo::OpenDay> open = trevo::findOpenDay(cn, empId);
    if (!open)
        return DayCheckOutcome::Failed;
    const std::optional<trevo::OpenDay>& day = *open;
    // For example, no open day and an unread clock give NoOpenDayNoServerTime.
    if (!day)
        return clockRead ? DayCheckOutcome::NoOpenDay : DayCheckOutcome::NoOpenDayNoServerTime;
    if (!clockRead)
        return DayCheckOutcome::NoServerTime; // whether the open day began today cannot be judged
    // For example, a day opened and checked on the same date gives OpenToday. A day opened on an
    // earlier date than the server's date goes on to ask the user for the missed sign-out time.
    if (day->taponDate == ServerTimeDate.date())
        return DayCheckOutcome::OpenToday;
    const std::optional<MissedSignOut> answer = ask(day->taponDate, day->taponTime);
    if (!answer)
        return DayCheckOutcome::LeftProgram;
    // inputtime keeps the text the user typed for the sign-out time.
    inputtime = answer->typed;
    reopen();
    const trevo::SignOutResult closed =
        trevo::closeMissedDay(cn, {empId, trevo::Right::Session}, empId, *day, answer->time);
    switch (closed.outcome) {
    case trevo::SignOutOutcome::NotAllowed:
        return DayCheckOutcome::NotAllowed;
    case trevo::SignOutOutcome::Failed:
        return DayCheckOutcome::Failed;
    // Closed, EarlierDay and NoOpenDay all reach the caller as EarlierDayClosed.
    default:
        return DayCheckOutcome::EarlierDayClosed;
    }
}

} // namespace trevo::client
