/*
 * Runs the sign-in module's data operations and passes what it learns to the FrmLogin window it
 * holds: connection changes, a missing database and whether the server clock could be read. Most
 * operations first call ServerTime(), which refreshes GotTime and ServerTimeDate and shows or
 * hides the window's notice. They then call core routines with cn, the served user's id and the
 * actor {empId, Right::Session}. Core outcomes for sign-in, sign-out and the open-day check are
 * mapped onto this class's own enums. signOut and closeMissedDay are only called after reopen()
 * succeeds.
 */
#include "tapon/SignClass.h"

#include "tapon/FrmLogin.h"

#include "core/AttendanceDay.h"
#include "core/LoginCheck.h"
#include "core/Permission.h"
#include "core/ProjectClock.h"

namespace trevo::tapon {

// The clock goes to SignDeskData. The window is held by reference, so it must outlive this object.
SignClass::SignClass(FrmLogin& window, trevo::ServerClockSource* clock) : SignDeskData(clock), m_window(window) {}

// The base calls this from Class_Initialize and conection with cn.isOpen(), so the window's
// connected state follows each rebuild of the connection.
void SignClass::connectionChanged(bool open)
{
    m_window.setConnected(open);
}

void SignClass::askForDatabase()
{
    m_window.askForDatabase();
}

// The notice is updated on every read, shown on a failure and hidden on a success, so it clears at
// the first good read after an outage.
bool SignClass::ServerTime()
{
    const bool read = SignDeskData::ServerTime();
    m_window.showServerNotice(!read);
    return read;
}

trevo::LoginResult SignClass::login1(const QString& loginName, const QString& password)
{
    // The clock is read before the check so the window's notice is current while the login runs.
    // The result of the read is not used here.
    ServerTime();
    // The check runs against the SignStatus gate flag on cn.
    const trevo::LoginResult result = trevo::checkLogin(cn, loginName, password, {trevo::GateFlag::SignStatus, {}, {}});
    H = trevo::kAdministrator;
    return result;
}

std::optional<trevo::LoggedInUser> SignClass::Loadlogin(const QString& loginName)
{
    // value_or(std::nullopt) folds an unreadable account and an unknown name into the same
    // nullopt, so a failed read serves nobody.
    const std::optional<trevo::StoredAccount> account =
        trevo::readAccount(cn, loginName).value_or(std::nullopt);
    H = trevo::kAdministrator;
    // An account that exists but is not active is treated like no account.
    if (!account || !account->isActive())
        return std::nullopt;
    return account->user;
}

SignClass::SignInOutcome SignClass::tapon(int empId)
{
    ServerTime();
    // GotTime reflects the read just made, so a failed read writes nothing.
    if (!GotTime)
        return SignInOutcome::NoServerTime;
    // The served user is both actor and subject, and the time is the server's, not the
    // workstation's.
    const trevo::SignInOutcome outcome = trevo::signIn(cn, {empId, trevo::Right::Session}, empId, ServerTimeDate);
    if (outcome == trevo::SignInOutcome::NotAllowed)
        return SignInOutcome::NotAllowed;
    if (outcome == trevo::SignInOutcome::Failed)
        return SignInOutcome::Failed;
    return SignInOutcome::SignedIn;
}

SignClass::SignOutDone SignClass::Signout(int empId)
{
    ServerTime();
    if (!GotTime)
        return {SignOutOutcome::NoServerTime};
    trevo::SignOutResult result;
    // signOut runs only when reopen() succeeds; otherwise result keeps its default value.
    if (reopen())
        result = trevo::signOut(cn, {empId, trevo::Right::Session}, empId, ServerTimeDate);
    switch (result.outcome) {
    case trevo::SignOutOutcome::NotAllowed:
        return {SignOutOutcome::NotAllowed};
    case trevo::SignOutOutcome::Failed:
        // Nothing was written: the day stays open and a running task runs on.
        return {SignOutOutcome::Failed};
    case trevo::SignOutOutcome::EarlierDay:
        return {SignOutOutcome::EarlierDay};
    case trevo::SignOutOutcome::NoOpenDay:
        return {SignOutOutcome::NothingOpen};
    case trevo::SignOutOutcome::Closed:
        break;
    }
    // taskStopped is true when the sign-out stopped at least one running record, e.g.
    // recordsStopped 1 gives true and 0 gives false.
    return {SignOutOutcome::SignedOut, result.recordsStopped > 0};
}

SignClass::CheckResult SignClass::AttendanceCheck(int empId, const AskSignOut& ask)
{
    ServerTime();
    if (!GotTime)
        return {CheckOutcome::NoServerTime};
    // An empty Lookup means the read failed; a Lookup holding an empty optional means the user has
    // no open day.
    const trevo::Lookup<trevo::OpenDay> open = trevo::findOpenDay(cn, empId);
    if (!open)
        return {CheckOutcome::Failed};
    if (!*open)
        return {CheckOutcome::NoOpenDay};
    const trevo::OpenDay day = **open;
    // For example, a day opened on the 9th with the server date on the 10th does not match, so the
    // dialog is asked for a time.
    if (day.taponDate == ServerTimeDate.date())
        return {CheckOutcome::OpenToday, day};

    // A day left open on an earlier date, closed at the time the user gives for it.
    const std::optional<TypedSignOut> signOut = ask(day);
    // The user left the dialog without a time: nothing is written and the day stays open.
    if (!signOut)
        return {CheckOutcome::Left, day};
    // The text the user typed is kept in inputtime before the write is attempted.
    inputtime = signOut->typed;
    if (!reopen())
        return {CheckOutcome::Failed, day};
    const trevo::SignOutResult closed =
        trevo::closeMissedDay(cn, {empId, trevo::Right::Session}, empId, day, signOut->time);
    if (closed.outcome == trevo::SignOutOutcome::NotAllowed)
        return {CheckOutcome::NotAllowed, day};
    if (closed.outcome == trevo::SignOutOutcome::Failed)
        return {CheckOutcome::Failed, day};
    return {CheckOutcome::ClosedEarlierDay, day};
}

std::optional<QStringList> SignClass::GetAdminProject()
{
    // nullopt as the member selects every project in progress; GetUserProject passes an id
    // instead.
    return trevo::projectNamesInProgress(cn, std::nullopt);
}

std::optional<QStringList> SignClass::GetUserProject(int empId)
{
    return trevo::projectNamesInProgress(cn, empId);
}

std::optional<QStringList> SignClass::GetUserTasks(const QString& project)
{
    return trevo::openTaskItems(cn, project);
}

trevo::ClockInResult SignClass::CheckIn(int empId, const QString& project, const QString& task)
{
    H = trevo::kAdministrator;
    ServerTime();
    // A task whose trim yields nothing becomes an empty string. Without a server time, an invalid
    // QDateTime is passed to clockIn.
    return trevo::clockIn(cn, empId, project, trevo::TrimString(task).value_or(QString()),
                          GotTime ? ServerTimeDate : QDateTime());
}

trevo::RunningCheck SignClass::Checked(int empId)
{
    // No new read is made: this uses the result of the last ServerTime() call.
    if (!GotTime)
        return {trevo::RunningCheckOutcome::NoServerTime, std::nullopt, {}};
    return trevo::checkRunningRecord(cn, empId, ServerTimeDate);
}

trevo::ClockOutOutcome SignClass::CheckOut(int empId)
{
    H = trevo::kAdministrator;
    // stopRunningTask reads the server clock itself before it looks up the running record.
    return stopRunningTask({empId, trevo::Right::Session}, empId);
}

bool SignClass::accountStillActive(int empId)
{
    const trevo::Lookup<trevo::StoredAccount> account = trevo::readAccount(cn, empId);
    // The result is false only when the account was read and is either missing or inactive. A
    // failed read returns true.
    return !account || (*account && (*account)->isActive());
}

} // namespace trevo::tapon
