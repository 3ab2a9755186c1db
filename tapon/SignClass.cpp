#include "SignClass.h"

#include "FrmAttendMessage.h"
#include "FrmLogin.h"
#include "shared/DeskLogin.h"

#include "AttendanceDay.h"
#include "EndProgram.h"
#include "LoginCheck.h"
#include "MessageBox.h"

namespace tapon {

namespace {
const QString kSignOut = QStringLiteral("SignOut");
} // namespace

SignClass::SignClass(FrmLogin& window) : m_window(window) {}

void SignClass::connectionChanged(bool open)
{
    m_window.setConnected(open);
}

void SignClass::showProgramWindow()
{
    m_window.showWindow();
}

void SignClass::ServerTime()
{
    SignDeskData::ServerTime();
    m_window.showServerNotice(!GotTime);
}

void SignClass::login1()
{
    using trevo::LoginOutcome;
    ServerTime();
    const trevo::LoginResult result =
        trevo::checkLogin(cn, m_window.loginName(), m_window.password(), {trevo::GateFlag::SignStatus, {}});
    H = QStringLiteral("Administrator");
    if (result.outcome == LoginOutcome::UnknownName)
        m_window.focusLoginName();
    else if (result.outcome == LoginOutcome::WrongPassword)
        m_window.focusPassword();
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
    const std::optional<trevo::StoredAccount> account = trevo::readAccount(cn, m_window.loginName());
    H = QStringLiteral("Administrator");
    if (!account || account->status != QLatin1String("Active"))
        return;
    const trevo::LoggedInUser& user = account->user;
    m_window.setServedUser(user.empId, user.fullName(), user.permission);
    if (m_window.loggedOn())
        fillProjects();
    m_window.hideWorkPanels();
}

bool SignClass::tapon()
{
    ServerTime();
    if (!GotTime)
        return false;
    const trevo::SignInResult result = trevo::signIn(cn, m_window.servedId().toInt(), ServerTimeDate);
    if (!result.ok) {
        trevo::messageBox(QStringLiteral("You cannot login to Trevo at this time. Please try later "),
                          trevo::MsgButtons::Ok, trevo::MsgIcon::Exclamation);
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
    ServerTime();
    SignOutOutcome outcome = SignOutOutcome::Failed;
    if (GotTime && reopen()) {
        const trevo::SignOutResult result = trevo::signOut(cn, m_window.servedId().toInt(), ServerTimeDate);
        if (result.outcome == trevo::SignOutOutcome::Closed)
            outcome = SignOutOutcome::SignedOut;
        else if (result.outcome == trevo::SignOutOutcome::NoOpenDay)
            outcome = SignOutOutcome::NothingOpen;
    }
    if (outcome == SignOutOutcome::Failed) {
        // Nothing was written: the day stays open and the window keeps showing it.
        trevo::messageBox(QStringLiteral("You cannot sign out of Trevo at this time. Please try later "),
                          trevo::MsgButtons::Ok, trevo::MsgIcon::Exclamation);
        return outcome;
    }
    if (outcome == SignOutOutcome::SignedOut) {
        m_window.setAttendanceWord(kSignOut);
        CheckOut();
        m_window.setMnuShowCaption(QStringLiteral("Sign In"));
    }
    return outcome;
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
    const trevo::OpenDayLookup open = trevo::findOpenDay(cn, empId);
    if (!open.ok) {
        failed();
        return;
    }
    if (!open.day) {
        m_window.showSignedOut();
        AttendanceOK = true;
        return;
    }
    const trevo::OpenDay day = *open.day;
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
    const trevo::SignOutResult closed = trevo::closeMissedDay(cn, empId, day, *signOut);
    if (closed.outcome == trevo::SignOutOutcome::Failed) {
        failed();
        return;
    }
    m_missedClose = MissedClose{empId, day.taponDate, *signOut};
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

// The task clock follows once the project clock's core logic is in place.
void SignClass::GetAdminProject() {}
void SignClass::GetUserProject() {}
void SignClass::GetUserTasks() {}
void SignClass::CheckIn() {}
void SignClass::Checked() {}
void SignClass::CheckOut() {}

} // namespace tapon
