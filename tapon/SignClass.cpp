#include "tapon/SignClass.h"

#include "tapon/FrmAttendMessage.h"
#include "tapon/FrmLogin.h"

#include "core/AttendanceDay.h"
#include "core/LoginCheck.h"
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

trevo::LoginResult SignClass::login1(const QString& loginName, const QString& password)
{
    ServerTime();
    const trevo::LoginResult result = trevo::checkLogin(cn, loginName, password, {trevo::GateFlag::SignStatus, {}, {}});
    H = trevo::kAdministrator;
    return result;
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

SignClass::SignInOutcome SignClass::tapon()
{
    ServerTime();
    if (!GotTime)
        return SignInOutcome::NoServerTime;
    const int empId = m_window.servedId().toInt();
    const trevo::SignInOutcome outcome = trevo::signIn(cn, {empId, trevo::Right::Session}, empId, ServerTimeDate);
    if (outcome == trevo::SignInOutcome::NotAllowed)
        return SignInOutcome::NotAllowed;
    if (outcome == trevo::SignInOutcome::Failed)
        return SignInOutcome::Failed;
    m_window.setAttendanceWord(QStringLiteral("Tapon"));
    m_window.setSignedInOn(ServerTimeDate.date(), ServerTimeDate.time());
    if (m_window.clockWord() != QLatin1String("Clockin"))
        m_window.showProjectPanel();
    return SignInOutcome::SignedIn;
}

SignClass::SignOutOutcome SignClass::Signout()
{
    ServerTime();
    if (!GotTime)
        return SignOutOutcome::NoServerTime;
    trevo::SignOutResult result;
    const int empId = m_window.servedId().toInt();
    if (reopen())
        result = trevo::signOut(cn, {empId, trevo::Right::Session}, empId, ServerTimeDate);
    switch (result.outcome) {
    case trevo::SignOutOutcome::NotAllowed:
        return SignOutOutcome::NotAllowed;
    case trevo::SignOutOutcome::Failed:
        // Nothing was written: the day stays open, a running task runs on, and the window keeps showing both.
        return SignOutOutcome::Failed;
    case trevo::SignOutOutcome::EarlierDay:
        return SignOutOutcome::EarlierDay;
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

SignClass::CheckOutcome SignClass::AttendanceCheck()
{
    ServerTime();
    if (!GotTime)
        return CheckOutcome::NoServerTime;
    const auto failed = [this] {
        m_window.showLoginPanel();
        m_window.setRefresh(false);
        return CheckOutcome::Failed;
    };
    const int empId = m_window.servedId().toInt();
    const trevo::Lookup<trevo::OpenDay> open = trevo::findOpenDay(cn, empId);
    if (!open)
        return failed();
    if (!*open) {
        m_window.showSignedOut();
        return CheckOutcome::NoOpenDay;
    }
    const trevo::OpenDay day = **open;
    m_window.showClockButton(true);
    m_window.setSignedInOn(day.taponDate, day.taponTime);
    if (day.taponDate == ServerTimeDate.date()) {
        m_window.showDayOpen();
        return CheckOutcome::OpenToday;
    }

    // A day left open on an earlier date: closed at the time the user gives for it, on its own date. Nothing is
    // held in the database while the dialog waits.
    FrmAttendMessage* dialog = m_window.missedSignOut();
    dialog->setUserName(m_window.servedName());
    m_window.showWindow();
    const std::optional<QTime> signOut = dialog->ask(day.taponDate, day.taponTime);
    if (!signOut)
        return CheckOutcome::Left; // the user chose to leave the program
    inputtime = dialog->Ltime();
    if (!reopen())
        return failed();
    const trevo::SignOutResult closed = trevo::closeMissedDay(cn, {empId, trevo::Right::Session}, empId, day, *signOut);
    if (closed.outcome == trevo::SignOutOutcome::NotAllowed)
        return CheckOutcome::NotAllowed;
    if (closed.outcome == trevo::SignOutOutcome::Failed)
        return failed();
    m_window.showSignedOut();
    return CheckOutcome::ClosedEarlierDay;
}

void SignClass::fillProjects()
{
    if (m_window.isAdministrator())
        GetAdminProject();
    else
        GetUserProject();
}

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

SignClass::TasksOutcome SignClass::GetUserTasks()
{
    const std::optional<QStringList> items = trevo::openTaskItems(cn, m_window.project());
    m_window.setTasks(items.value_or(QStringList()), false);
    if (!items)
        return TasksOutcome::Unreadable;
    return items->isEmpty() ? TasksOutcome::NoTasks : TasksOutcome::Listed;
}

trevo::ClockInOutcome SignClass::CheckIn()
{
    H = trevo::kAdministrator;
    ServerTime();
    const QString project = m_window.project();
    const QString task = trevo::TrimString(m_window.task()).value_or(QString());
    const trevo::ClockInResult result =
        trevo::clockIn(cn, m_window.servedId().toInt(), project, task, GotTime ? ServerTimeDate : QDateTime());
    if (result.outcome == trevo::ClockInOutcome::ClockedIn) {
        m_window.showTaskRunning(project, task, result.record.start(), true);
        m_window.setStateIcon(TaponPicture::Running);
    }
    return result.outcome;
}

trevo::RunningCheckOutcome SignClass::Checked()
{
    if (!GotTime)
        return trevo::RunningCheckOutcome::NoServerTime;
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
    case trevo::RunningCheckOutcome::Failed:
    case trevo::RunningCheckOutcome::NotAllowed:
        break; // the next refresh shows the project choice; the window tells a failure
    }
    return check.outcome;
}

trevo::ClockOutOutcome SignClass::CheckOut()
{
    H = trevo::kAdministrator;
    const int empId = m_window.servedId().toInt();
    const trevo::ClockOutOutcome outcome = stopRunningTask({empId, trevo::Right::Session}, empId);
    if (outcome == trevo::ClockOutOutcome::ClockedOut)
        showClockedOut();
    return outcome;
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
    return !account || (*account && (*account)->isActive());
}

} // namespace trevo::tapon
