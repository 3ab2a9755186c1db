// The session of the logged-in user as the main window runs it: its start once the login check has passed, the
// day's sign-in and open-day check, the sign-out, and its end at the login window. The data-access object's steps
// say what they did; what the user sees follows from that here.
#include "client/shell/MDIForm1.h"

#include "client/shell/Class1.h"
#include "client/shell/FailureMessages.h"
#include "client/shell/Form1.h"
#include "client/shell/Forms.h"
#include "client/shell/FrmLogin.h"

#include "core/widgets/EndProgram.h"
#include "core/widgets/Form21.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/SignInMessages.h"

namespace trevo::client {

namespace {
void critical(const QString& text)
{
    trevo::messageBox(text, trevo::MsgButtons::Ok, trevo::MsgIcon::Critical);
}
} // namespace

bool MDIForm1::startSession(Class1& data, const trevo::LoggedInUser& user)
{
    const trevo::FailureWatch watch;
    m_sessionRefused = false;
    data.resetListUnread();
    m_form1->setUser(user);
    FrmLogin* login = m_forms.login();
    login->hide();

    if (data.connectionFailure().kind != trevo::FailureKind::None)
        return stopSession(data, data.failureSince(watch));
    const bool dayChecked = checkDay(data, user.empId);
    if (trevo::programEnding())
        return false;
    if (!dayChecked)
        return stopSession(data, data.failureSince(watch)); // the day could not be checked without the clock

    if (!showSession(data))
        return stopSession(data, data.failureSince(watch)); // the menus could not read the clock or the projects

    m_form1->checkRunningRecord(data);
    bool ready = m_form1->fillAttendanceSheet(data);
    if (taponEnabled()) {
        ready = signIn(data, user.empId);
        if (trevo::programEnding() || m_sessionRefused)
            return false;
    }
    ToolBars();
    if (!ready)
        return stopSession(data, data.failureSince(watch)); // the sheets could not read the clock or the database

    showOnlineUsers(data);
    data.UpdateStatus(user.loginName);
    data.UpdatelastUser(user.loginName);
    m_form1->startTimer();
    return true;
}

// The menus of the day as it stands, the main window and its dashboard in place of the login window; whether the
// lists behind them could be read.
bool MDIForm1::showSession(Class1& data)
{
    if (taponEnabled())
        menuesSignout();
    else
        menuesTapon(data);
    showMaximized();
    m_form1->show();
    FrmLogin* login = m_forms.login();
    login->hide();
    m_forms.unloadSplash();
    login->clearPassword();
    return !data.listUnread();
}

// Nothing can be checked or written without "Settings.mdb", the server's clock or the user's lists: say so, go
// back to the login window (never a main window without its cycle), and let the next try open the connections
// anew.
bool MDIForm1::stopSession(Class1& data, const trevo::DatabaseFailure& failure)
{
    if (m_sessionRefused) {
        // A deactivated account has been told already.
    } else if (!data.settingsConnection().isOpen()) {
        critical(trevo::withCause(QStringLiteral("Varnel Trevo could not open its settings file \"Settings.mdb\".\n"
                                                 "Please contact your local administrator."),
                                  data.connectionFailure()));
    } else if (data.listUnread()) {
        lostConnection(nullptr, failure);
    } else {
        critical(QStringLiteral("Varnel Trevo could not read the server's clock.\nPlease try to login again."));
    }
    backToLogin(data);
    data.reopen();
    return false;
}

// The role rules of a signed-in day: the menus and buttons by role, the dashboard's dates, its projects (with the
// pending-request commands for an administrator) and its day sheet; whether those lists could be read.
bool MDIForm1::menuesTapon(Class1& data)
{
    m_form1->setServerDate(data.ServerTimeDate);
    const bool administrator = m_form1->user().isAdministrator();
    showRoleMenus(administrator);
    bool listed = false;
    if (administrator) {
        setDashboardEnabled(true);
        listed = m_form1->fillProjects(data);
        showPendingRequests(data);
        m_form1->setProjectListToolTip(QStringLiteral("View of the projects in progress. Double click to see details"));
    } else {
        listed = m_form1->fillProjects(data);
        setDashboardEnabled(true);
        m_form1->setProjectListToolTip(
            QStringLiteral("View of the projects in progress that are assigned to you. Double click to see details"));
    }
    return m_form1->fillOwnDaySheet(data) && listed;
}

// Read on the asking window's connection as it is. When a table cannot be read the commands keep the state they had.
void MDIForm1::showPendingRequests(Class1& data)
{
    if (const std::optional<trevo::OpenRequests> open = data.Appendings())
        setPendingCommands(open->leave, open->correction, open->shortLeave);
}

bool MDIForm1::signIn(Class1& data, int empId)
{
    const trevo::FailureWatch watch;
    switch (data.tapon(empId)) {
    case TaponOutcome::SignedIn:
        break;
    case TaponOutcome::NoServerTime:
        signInFailed({});
        return false;
    case TaponOutcome::NotAllowed:
        accountDeactivated(data);
        return false;
    case TaponOutcome::Failed:
        signInFailed(data.failureSince(watch));
        return false;
    }
    setDayOpen(true);
    menuesTapon(data);
    m_form1->setCalendarMonth(data.ServerTimeDate);
    m_form1->fillAttendanceSheet(data);
    return true;
}

void MDIForm1::signInFailed(const trevo::DatabaseFailure& failure)
{
    trevo::messageBox(
        trevo::withCause(QStringLiteral("You cannot login to Varnel Trevo at this time. Please try later "), failure),
        trevo::MsgButtons::Ok, trevo::MsgIcon::Exclamation);
    trevo::endProgram();
}

bool MDIForm1::checkDay(Class1& data, int empId)
{
    const trevo::FailureWatch watch;
    const auto ask = [this](const QDate& taponDate, const QTime& taponTime) -> std::optional<MissedSignOut> {
        Form21* dialog = m_forms.missedSignOut();
        const std::optional<QTime> time = dialog->ask(taponDate, taponTime);
        if (!time)
            return std::nullopt;
        return MissedSignOut{*time, dialog->Ltime()};
    };
    switch (data.AttendanceCheck(empId, ask)) {
    case DayCheckOutcome::OpenToday:
        setDayOpen(true);
        return true;
    case DayCheckOutcome::NoOpenDay:
    case DayCheckOutcome::EarlierDayClosed:
        setDayOpen(false);
        backToLogin(data);
        return true;
    case DayCheckOutcome::NoOpenDayNoServerTime:
        setDayOpen(false);
        backToLogin(data);
        return false;
    case DayCheckOutcome::NoServerTime:
    case DayCheckOutcome::LeftProgram:
        return false;
    case DayCheckOutcome::NotAllowed:
        accountDeactivated(data);
        return false;
    case DayCheckOutcome::Failed:
        lostConnection(nullptr, data.failureSince(watch));
        trevo::endProgram();
        return false;
    }
    return false;
}

void MDIForm1::signOut()
{
    const trevo::DataAccess::Act act(data());
    Class1& object = data();
    const int empId = m_form1->user().empId;
    const trevo::FailureWatch watch;
    const SignoutResult result = object.Signout(empId);
    switch (result.outcome) {
    case SignoutOutcome::NoServerTime:
        // Nothing is written with a stale time; the main window stays, and the user knows the day is still open.
        critical(QStringLiteral("Varnel Trevo could not read the server's clock.\n"
                                "Your sign out has not been recorded. Please try again."));
        return;
    case SignoutOutcome::Failed:
        // Neither the day nor its running task was closed: the main window stays as it was.
        critical(trevo::withCause(
            QStringLiteral("Varnel Trevo could not record your sign out: nothing has been changed.\n"
                           "Your day is still open, and so is a task you are clocked in on. Please try again."),
            object.failureSince(watch)));
        return;
    case SignoutOutcome::EarlierDay:
        // Closed on its own date at the time the user gives for it; the login window follows.
        checkDay(object, empId);
        return;
    case SignoutOutcome::NotAllowed:
        accountDeactivated(object);
        return;
    case SignoutOutcome::NoOpenDay:
        break;
    case SignoutOutcome::Closed:
        setDayOpen(false);
        if (result.recordsStopped > 0)
            m_form1->clockStopped(object);
        break;
    }
    backToLogin(object);
}

bool MDIForm1::sessionStillActive(Class1& data)
{
    if (data.accountStillActive(m_form1->user().empId))
        return true;
    accountDeactivated(data);
    return false;
}

void MDIForm1::accountDeactivated(Class1& data)
{
    m_sessionRefused = true;
    critical(trevo::accountDeactivatedText());
    backToLogin(data);
}

void MDIForm1::backToLogin(Class1& data)
{
    if (m_forms.loadedMain() == this) {
        m_form1->stopTimer();
        hide();
        data.endHeartbeat(m_form1->user().loginName);
    }
    m_forms.login()->show();
}

void MDIForm1::leaveProgram()
{
    if (!m_form1->timerActive())
        return;
    m_form1->stopTimer();
    m_form1->data().endHeartbeat(m_form1->user().loginName);
}

bool MDIForm1::showOnlineUsers(Class1& data)
{
    const trevo::FailureWatch watch;
    const std::optional<int> count = data.OnlineUsers();
    if (!count) {
        lostConnection(nullptr, data.failureSince(watch));
        return false;
    }
    showSignedInCount(*count);
    return true;
}

} // namespace trevo::client
