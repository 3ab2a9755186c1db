#include "tapon/SignClass.h"

#include "tapon/FrmAttendMessage.h"
#include "tapon/FrmLogin.h"
#include "core/widgets/SignInMessages.h"

#include "core/AttendanceDay.h"
#include "core/widgets/EndProgram.h"
#include "core/LoginCheck.h"
#include "core/widgets/MessageBox.h"
#include "core/Permission.h"
#include "core/ProjectClock.h"

namespace trevo::tapon {

namespace {
const QString kSignOut = QStringLiteral("SignOut");
} // namespace

SignClass::SignClass(FrmLogin& window, trevo::ServerClockSource* clock) : SignDeskData(clock), m_window(window) {}

void SignClass::connectionChanged(bool open)
{
    m_window.setConnected(open);
}

void SignClass::askForDatabase()
{
    m_window.askForDatabase();
}

bool SignClass::ServerTime()
{
    const bool read = SignDeskData::ServerTime();
    m_window.showServerNotice(!read);
    return read;
}

void SignClass::login1()
{
    using trevo::LoginOutcome;
    const trevo::FailureWatch watch;
    ServerTime();
    const trevo::LoginResult result =
        trevo::checkLogin(cn, m_window.loginName(), m_window.password(), {trevo::GateFlag::SignStatus, {}, {}});
    H = trevo::kAdministrator;
    if (result.outcome == LoginOutcome::UnknownName)
        m_window.focusLoginName();
    else if (result.outcome == LoginOutcome::WrongPassword)
        m_window.focusPassword();
    if (result.outcome == LoginOutcome::Failed) {
        showLoginFailure(failureSince(watch), trevo::kTitle);
        return;
    }
    if (result.outcome != LoginOutcome::Accepted) {
        showDeskLoginRefusal(result.outcome, trevo::kTitle);
        return;
    }
    const trevo::LoggedInUser& user = result.user;
    m_window.setServedUser(user.empId, user.fullName(), user.permission);

    AttendanceCheck();
    if (trevo::programEnding())
        return;
    // Without the server's clock the day cannot be judged or signed in: the login panel stays with the notice.
    if (!AttendanceOK || !GotTime) {
        m_window.hideWorkPanels();
        return;
    }
    fillProjects();
    m_window.showProjectPanel();
    m_window.clearPassword();
    Checked();
    if (!m_window.serverNoticeShown() && m_window.attendanceWord() == kSignOut) {
        if (!tapon()) {
            // Nothing was signed in: the window says so rather than showing a day that is not open.
            m_window.showSignedOut();
            return;
        }
    }
    UpdatelastUser(m_window.loginName());
    UpdateStatus(m_window.loginName());
    m_window.showLoggedOn();
}

void SignClass::Loadlogin()
{
    const std::optional<trevo::StoredAccount> account =
        trevo::readAccount(cn, m_window.loginName()).value_or(std::nullopt);
    H = trevo::kAdministrator;
    if (!account || !account->isActive())
        return;
    const trevo::LoggedInUser& user = account->user;
    m_window.setServedUser(user.empId, user.fullName(), user.permission);
    if (m_window.loggedOn())
        fillProjects();
    // The panels stay as they are: the refresh's checks show the right one. Hiding the one on screen first would
    // close a drop-down list the user has open, and his next click would land on what lies under it.
}

bool SignClass::tapon()
{
    const trevo::FailureWatch watch;
    ServerTime();
    if (!GotTime)
        return false;
    const int empId = m_window.servedId().toInt();
    const trevo::SignInOutcome outcome = trevo::signIn(cn, {empId, trevo::Right::Session}, empId, ServerTimeDate);
    if (outcome == trevo::SignInOutcome::NotAllowed) {
        accountDeactivated();
        return false;
    }
    if (outcome == trevo::SignInOutcome::Failed) {
        showSignInFailure(failureSince(watch));
        return false;
    }
    m_window.setAttendanceWord(QStringLiteral("Tapon"));
    m_window.setSignedInOn(ServerTimeDate.date(), ServerTimeDate.time());
    if (m_window.clockWord() != QLatin1String("Clockin"))
        m_window.showProjectPanel();
    return true;
}

SignClass::SignOutOutcome SignClass::Signout()
{
    const trevo::FailureWatch watch;
    ServerTime();
    trevo::SignOutResult result;
    const int empId = m_window.servedId().toInt();
    if (GotTime && reopen())
        result = trevo::signOut(cn, {empId, trevo::Right::Session}, empId, ServerTimeDate);
    switch (result.outcome) {
    case trevo::SignOutOutcome::NotAllowed:
        accountDeactivated();
        return SignOutOutcome::Failed;
    case trevo::SignOutOutcome::Failed:
        // Nothing was written: the day stays open, a running task runs on, and the window keeps showing both.
        showSignOutFailure(GotTime ? failureSince(watch) : trevo::DatabaseFailure{});
        return SignOutOutcome::Failed;
    case trevo::SignOutOutcome::EarlierDay:
        // Closed on its own date, at the time the user gives for it.
        AttendanceOK = false;
        AttendanceCheck();
        if (AttendanceOK)
            return SignOutOutcome::SignedOut;
        if (!trevo::programEnding())
            showSignOutFailure();
        return SignOutOutcome::Failed;
    case trevo::SignOutOutcome::NoOpenDay:
        return SignOutOutcome::NothingOpen;
    case trevo::SignOutOutcome::Closed:
        break;
    }
    m_window.setAttendanceWord(kSignOut);
    if (result.recordsStopped > 0)
        showClockedOut();
    m_window.setMnuShowCommand(FrmLogin::ShowCommand::SignIn);
    return SignOutOutcome::SignedOut;
}

void SignClass::AttendanceCheck()
{
    ServerTime();
    if (!GotTime)
        return;
    const auto failed = [this] {
        m_window.showLoginPanel();
        m_window.setRefresh(false);
        AttendanceOK = false;
    };
    const int empId = m_window.servedId().toInt();
    const trevo::Lookup<trevo::OpenDay> open = trevo::findOpenDay(cn, empId);
    if (!open) {
        failed();
        return;
    }
    if (!*open) {
        m_window.showSignedOut();
        AttendanceOK = true;
        return;
    }
    const trevo::OpenDay day = **open;
    m_window.showClockButton(true);
    m_window.setSignedInOn(day.taponDate, day.taponTime);
    if (day.taponDate == ServerTimeDate.date()) {
        m_window.showDayOpen();
        AttendanceOK = true;
        return;
    }

    // A day left open on an earlier date: closed at the time the user gives for it, on its own date. Nothing is
    // held in the database while the dialog waits.
    FrmAttendMessage* dialog = m_window.missedSignOut();
    dialog->setUserName(m_window.servedName());
    m_window.showWindow();
    const std::optional<QTime> signOut = dialog->ask(day.taponDate, day.taponTime);
    if (!signOut)
        return; // the user chose to leave the program
    inputtime = dialog->Ltime();
    if (!reopen()) {
        failed();
        return;
    }
    const trevo::SignOutResult closed = trevo::closeMissedDay(cn, {empId, trevo::Right::Session}, empId, day, *signOut);
    if (closed.outcome == trevo::SignOutOutcome::NotAllowed) {
        AttendanceOK = false;
        accountDeactivated();
        return;
    }
    if (closed.outcome == trevo::SignOutOutcome::Failed) {
        failed();
        return;
    }
    m_window.showSignedOut();
    AttendanceOK = true;
}

void SignClass::fillProjects()
{
    if (m_window.isAdministrator())
        GetAdminProject();
    else
        GetUserProject();
}

namespace {
void exclamation(const QString& text)
{
    trevo::messageBox(text, trevo::MsgButtons::Ok, trevo::MsgIcon::Exclamation);
}
} // namespace

void SignClass::GetAdminProject()
{
    listProjects(std::nullopt);
}

void SignClass::GetUserProject()
{
    listProjects(m_window.servedId().toInt());
}

// The project list, refilled; a project still listed stays chosen, and so does its task while still offered.
void SignClass::listProjects(std::optional<int> memberId)
{
    const std::optional<QStringList> projects = trevo::projectNamesInProgress(cn, memberId);
    if (!projects)
        return;
    if (!m_window.setProjects(*projects))
        return;
    if (const std::optional<QStringList> items = trevo::openTaskItems(cn, m_window.project()))
        m_window.setTasks(*items, true);
}

void SignClass::GetUserTasks()
{
    const std::optional<QStringList> items = trevo::openTaskItems(cn, m_window.project());
    if (!items) {
        m_window.setTasks({}, false);
        exclamation(QStringLiteral("This project has no task associated with it. Please create a new task."));
        m_window.focusProjects();
        return;
    }
    m_window.setTasks(*items, false);
    if (items->isEmpty())
        exclamation(QStringLiteral("This project has no task associated with it. You may create a new task from the "
                                   "main application."));
}

void SignClass::CheckIn()
{
    H = trevo::kAdministrator;
    ServerTime();
    const QString project = m_window.project();
    const QString task = trevo::TrimString(m_window.task()).value_or(QString());
    const trevo::ClockInResult result =
        trevo::clockIn(cn, m_window.servedId().toInt(), project, task, GotTime ? ServerTimeDate : QDateTime());
    switch (result.outcome) {
    case trevo::ClockInOutcome::ClockedIn:
        m_window.showTaskRunning(project, task, result.record.start(), true);
        m_window.setStateIcon(TaponPicture::Running);
        break;
    case trevo::ClockInOutcome::AlreadyRunning:
        // The record running elsewhere can be stopped from here: the button now clocks out.
        exclamation(QStringLiteral("Please check out the previous task first."));
        m_window.setClockButton(true, false);
        m_window.setMnuShowCommand(FrmLogin::ShowCommand::ClockOut);
        break;
    case trevo::ClockInOutcome::NoServerTime:
        break; // the notice is showing
    case trevo::ClockInOutcome::NotAllowed:
        accountDeactivated();
        break;
    case trevo::ClockInOutcome::Failed:
        exclamation(QStringLiteral("You cannot clock in at this time (the database may be locked by another user or "
                                   "overloaded). Please try later"));
        break;
    }
}

void SignClass::Checked()
{
    if (!GotTime)
        return;
    const trevo::RunningCheck check = trevo::checkRunningRecord(cn, m_window.servedId().toInt(), ServerTimeDate);
    switch (check.outcome) {
    case trevo::RunningCheckOutcome::NotRunning:
        // Enter keeps logging in while the login panel shows.
        m_window.setClockButton(false, m_window.loggedOn());
        if (m_window.loggedOn())
            m_window.showProjectPanel();
        else
            m_window.showLoginPanel();
        m_window.setTimer2(false);
        m_window.setClockWord(QStringLiteral("Clockout"));
        break;
    case trevo::RunningCheckOutcome::RunningToday:
        m_window.showTaskRunning(check.running->project, check.running->task, check.running->start(), false);
        break;
    case trevo::RunningCheckOutcome::ClosedEarlierDay:
    case trevo::RunningCheckOutcome::NoServerTime:
        break; // the next refresh shows the project choice
    case trevo::RunningCheckOutcome::Failed:
        exclamation(QStringLiteral("Your last clock out time seems to be incorrect. Please clock in again"));
        m_window.showClockButton(false);
        break;
    case trevo::RunningCheckOutcome::NotAllowed:
        accountDeactivated();
        break;
    }
}

void SignClass::CheckOut()
{
    H = trevo::kAdministrator;
    const int empId = m_window.servedId().toInt();
    switch (stopRunningTask({empId, trevo::Right::Session}, empId)) {
    case trevo::ClockOutOutcome::ClockedOut:
        break;
    case trevo::ClockOutOutcome::NotAllowed:
        accountDeactivated();
        return;
    case trevo::ClockOutOutcome::NotRunning:
    case trevo::ClockOutOutcome::NoServerTime:
    case trevo::ClockOutOutcome::Failed:
        return;
    }
    showClockedOut();
}

void SignClass::showClockedOut()
{
    m_window.showProjectPanel();
    m_window.setClockButton(false, true);
    m_window.setMnuShowCommand(FrmLogin::ShowCommand::ClockIn);
    m_window.setClockWord(QStringLiteral("Clockout"));
    m_window.setTimer2(false);
    m_window.setStateIcon(TaponPicture::LoggedOn);
}

bool SignClass::accountStillActive()
{
    const trevo::Lookup<trevo::StoredAccount> account = trevo::readAccount(cn, m_window.servedId().toInt());
    if (!account || (*account && (*account)->isActive()))
        return true;
    accountDeactivated();
    return false;
}

void SignClass::accountDeactivated()
{
    showDeskLoginRefusal(trevo::LoginOutcome::Deactivated, trevo::kTitle);
    m_window.showSignedOut();
    m_window.clearServedUser();
}

} // namespace trevo::tapon
