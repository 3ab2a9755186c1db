/*
 * Runs the sign-in module's window: login and logout, the day's sign-in and sign-out, clocking in
 * and out of a project task, and a tray menu carrying the same commands. The window keeps its
 * state on its own controls: the served user's id and name, the day and clock labels, and the
 * project and task lists. The SignClass data object reads and writes that state through the
 * accessors at the end of the file. The 15-second refresh and most commands run under Busy, so one
 * that comes while another runs returns at once. checkDay, checkRunning, signIn and signOut turn
 * the data object's outcomes into panels, icons and menu texts.
 */
#include "tapon/FrmLogin.h"
#include "ui_FrmLogin.h"

#include "tapon/FrmAttendMessage.h"
#include "tapon/TaponIcons.h"
#include "core/widgets/SignInMessages.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/EndProgram.h"
#include "core/widgets/HelpKey.h"
#include "core/widgets/KeyFilter.h"
#include "core/LocalSettings.h"
#include "core/widgets/MessageBox.h"
#include "core/TimeText.h"
#include "core/widgets/WindowPlacement.h"
#include "core/platform/OdbcIni.h"
#include "core/platform/SingleInstance.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace trevo::tapon {

namespace {
void exclamation(const QString& text)
{
    trevo::messageBox(text, trevo::MsgButtons::Ok, trevo::MsgIcon::Exclamation);
}

const QString kLoginTopic = QStringLiteral("4-0-1LoggingOnfor the firsttime.htm");
const QString kInterfaceTopic = QStringLiteral("4-1Alookattheinterface.htm#sign-in-module");
const QString kLogin = QStringLiteral("&Login");
const QString kLogout = QStringLiteral("&Logout");
const QString kClockIn = QStringLiteral("C&lock In");
const QString kClockOut = QStringLiteral("C&lock Out");
} // namespace

// Marks the window busy while a command or the refresh runs, its dialogs and message boxes included: a timer tick
// or another command that comes meanwhile does nothing.
class FrmLogin::Busy
{
public:
    // The constructor sets the flag and the destructor clears it, so every return path of a
    // command leaves the window free again. Callers test m_busy before making one, since a nested
    // Busy would clear the flag when it ended.
    explicit Busy(FrmLogin& window) : m_window(window) { m_window.m_busy = true; }
    ~Busy() { m_window.m_busy = false; }
    // Not copyable, so no second object can clear the flag early.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    FrmLogin& m_window;
};

FrmLogin::FrmLogin(Tray tray, trevo::ServerClockSource* clock, QWidget* parent)
    : QDialog(parent), ImgIcon1(taponIcon(TaponPicture::SignedOut)), ImgIcon2(taponIcon(TaponPicture::LoggedOn)),
      ImgIcon3(taponIcon(TaponPicture::Running)), m_ui(std::make_unique<Ui::FrmLogin>()), m_clock(clock)
{
    m_ui->setupUi(this);
    // Present forces the tray and Detect asks the desktop; any other value runs without one, with
    // the window standing in for it.
    m_trayAvailable = tray == Tray::Present || (tray == Tray::Detect && QSystemTrayIcon::isSystemTrayAvailable());
    // With its icon in the notification area the window needs no task-bar button; without one, the task bar is
    // where the user finds it again.
    Qt::WindowFlags flags =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags | (m_trayAvailable ? Qt::Tool : Qt::Window));

    // The panels share one area; it keeps its size whichever of them shows.
    for (QWidget* panel : {m_ui->framMain, static_cast<QWidget*>(m_ui->FramProject),
                           static_cast<QWidget*>(m_ui->Frunningtime), m_ui->fraMessage}) {
        QSizePolicy policy = panel->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        panel->setSizePolicy(policy);
        // Mouse tracking makes the panels send MouseMove without a button held, which eventFilter
        // uses to take the highlight off the last button.
        panel->setMouseTracking(true);
        panel->installEventFilter(this);
    }
    m_ui->fraMessage->raise(); // the notice covers whatever panel lies under it
    // At start only the login panel shows. The clock button stays hidden until a day is found
    // open.
    m_ui->FramProject->hide();
    m_ui->Frunningtime->hide();
    m_ui->fraMessage->hide();
    m_ui->stateHolder->hide();
    m_ui->CmdChecked->hide();
    for (QPushButton* button : {m_ui->CmdChecked, m_ui->CmdLog, m_ui->CmdCancel, m_ui->CmdHelp}) {
        // Enter presses the default button only, never the one that happens to have the focus: a Return meant for
        // a list must not log the user out.
        button->setAutoDefault(false);
        button->setMinimumWidth(84);
        button->setAutoFillBackground(true);
    }
    // Only these three take part in the hover highlight; Help is not filtered, matching the list
    // in hover.
    for (QPushButton* button : {m_ui->CmdChecked, m_ui->CmdLog, m_ui->CmdCancel})
        button->installEventFilter(this);
    // Enter logs in at start; showDayOpen and showLoggedOn later move the default to the clock
    // button.
    m_ui->CmdLog->setDefault(true);
    // Nothing is chosen, so project() and task() return empty texts, which on_CmdChecked_clicked
    // refuses.
    m_ui->CmbProject->setCurrentIndex(-1);
    m_ui->CmbTask->setCurrentIndex(-1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The refresh, every 15 seconds.
    Timer1->setInterval(15000);
    connect(Timer1, &QTimer::timeout, this, &FrmLogin::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    // Every second: counts the pause of the refresh.
    connect(Timer2, &QTimer::timeout, this, &FrmLogin::Timer2_Timer);
    // Both run from the start; the connection's outcome then sets the second.
    Timer1->start();
    Timer2->start();

    // Built before Load, because the state setters it may reach, such as setMnuShowCommand and
    // setStateIcon, use MnuShow and m_tray.
    buildMenu();
    trevo::installKeyFilter(m_ui->TxtLogin, trevo::NameRule::LoginName, [this] {
        // Typing a name pauses the refresh, which would write the last login name over it.
        Timer1->stop();
        // The count starts again from the last key typed, so the refresh resumes only after a
        // quiet spell.
        PauseCount = 0;
    });
    trevo::onHelpKey(this, [this] { mnuHelp_Click(); });

    Load();
    // The layout fixes the window to its size hint; adjustSize applies it before centring, so the
    // window is centred at its final size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    trevo::centreOnScreen(this);
}

FrmLogin::~FrmLogin()
{
    // The dialog has no parent, so it is deleted here. The QPointer is null if it is already gone,
    // and deleting null does nothing.
    delete m_missedSignOut.data();
}

void FrmLogin::buildMenu()
{
    // Parented to the window, which owns it; the tray icon and menu bar only show it.
    mnuShowMenu = new QMenu(QStringLiteral("File"), this);
    mnuShowMenu->setObjectName(QStringLiteral("mnuShowMenu"));
    const auto item = [this](const char* name, const QString& caption) {
        QAction* action = mnuShowMenu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    const auto separator = [this](const char* name) {
        QAction* action = mnuShowMenu->addSeparator();
        action->setObjectName(QLatin1String(name));
        return action;
    };
    MnuShow = item("MnuShow", QStringLiteral("Sign In..."));
    MnuSignOut = item("MnuSignOut", QStringLiteral("Sign Out"));
    MnuSignOut->setEnabled(false);
    mnuSpliter2 = separator("mnuSpliter2");
    mnuHelp = item("mnuHelp", QStringLiteral("&Help"));
    // F1 is shown in the menu; the window's own F1 handler serves the key.
    mnuHelp->setShortcut(QKeySequence(Qt::Key_F1));
    mnuHelp->setShortcutContext(Qt::WidgetShortcut);
    mnuRunTrevo = item("mnuRunTrevo", QStringLiteral("Run Varnel Trevo"));
    MnuOpen = item("MnuOpen", QStringLiteral("Open Sign-In Module"));
    mnseprator3 = separator("mnseprator3");
    MnuExit = item("MnuExit", QStringLiteral("Exit"));

    connect(MnuShow, &QAction::triggered, this, &FrmLogin::MnuShow_Click);
    connect(MnuSignOut, &QAction::triggered, this, &FrmLogin::MnuSignOut_Click);
    connect(mnuHelp, &QAction::triggered, this, &FrmLogin::mnuHelp_Click);
    connect(mnuRunTrevo, &QAction::triggered, this, &FrmLogin::mnuRunTrevo_Click);
    connect(MnuOpen, &QAction::triggered, this, &FrmLogin::MnuOpen_Click);
    connect(MnuExit, &QAction::triggered, this, &FrmLogin::MnuExit_Click);

    m_tray = new QSystemTrayIcon(ImgIcon1, this);
    m_tray->setObjectName(QStringLiteral("trayIcon"));
    m_tray->setToolTip(QStringLiteral("Varnel Trevo Sign-In Module"));
    m_tray->setContextMenu(mnuShowMenu);
    connect(m_tray, &QSystemTrayIcon::activated, this, &FrmLogin::trayActivated);
    // With a tray, the menu lives only on the icon; the return skips the menu bar and the context
    // menu.
    if (m_trayAvailable) {
        m_tray->show();
        return;
    }
    // No notification area: the window carries the tray menu as its own "File" menu, and as its context menu.
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    m_menuBar->addMenu(mnuShowMenu);
    layout()->setMenuBar(m_menuBar);
    // Without a tray, a right click anywhere on the window pops up the same menu at the cursor.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { mnuShowMenu->popup(mapToGlobal(pos)); });
}

// The window's load: help file, the last login name and the user it names, no Close command.
void FrmLogin::Load()
{
    trevo::setApplicationHelpFile(trevo::helpFilePath() + QStringLiteral("::Text3.txt"));
    trevo::tellSettingsFailure(trevo::settingsFileFailure(data().settingsConnection()));
    // When no last name can be read, the field keeps what it holds.
    if (const std::optional<QString> last = data().LastEnteredUser())
        setLoginName(*last);
    loadServedUser();
    DisableCloseButton(this);
}

SignClass& FrmLogin::data()
{
    // Made on first use rather than in the constructor, with Class_Initialize run once right
    // after. SignClass is given the window itself, and it reads and writes the login state through
    // it.
    if (!m_data) {
        m_data = std::make_unique<SignClass>(*this, m_clock);
        m_data->Class_Initialize();
    }
    return *m_data;
}

FrmAttendMessage* FrmLogin::missedSignOut()
{
    // Made on first use, without a parent. Its leaving hook hides the tray icon before the program
    // ends.
    if (!m_missedSignOut)
        m_missedSignOut = new FrmAttendMessage([this] { removeTrayIcon(); });
    return m_missedSignOut;
}

// ---- timers

void FrmLogin::Timer1_Timer()
{
    // No refresh runs while a command is busy, or while no user is served, that is, while the id
    // field is empty.
    if (m_busy || servedId().isEmpty())
        return;
    Busy busy(*this);
    SignClass& sign = data();
    sign.ServerTime();
    // conect is read after ServerTime; when it is false, the refresh stops here.
    if (!conect)
        return;
    // A session whose account is no longer active ends here.
    if (loggedOn() && !sign.accountStillActive(servedEmpId())) {
        accountDeactivated();
        return;
    }
    // Another program sharing "Settings.mdb" may have changed the last login name; an unreadable file keeps the
    // name shown.
    if (const std::optional<QString> last = sign.LastEnteredUser())
        setLoginName(*last);
    loadServedUser();
    // checkDay may show the missed-sign-out dialog, and leaving that dialog ends the program. The
    // check after it keeps the refresh from touching the window once the program is ending.
    checkDay();
    if (trevo::programEnding())
        return;
    checkRunning();
    // The status is written last, with the login name shown at that moment.
    sign.UpdateStatus(loginName());
}

void FrmLogin::Timer2_Timer()
{
    // Counts only while the refresh is stopped.
    if (Timer1->isActive())
        return;
    // With Timer2 running, 15 one-second ticks restart the refresh about 15 seconds after it
    // stopped, for example after the last key typed in the name.
    if (++PauseCount >= 15) {
        setRefresh(true);
        PauseCount = 0;
    }
}

// ---- buttons

void FrmLogin::on_CmdLog_clicked()
{
    if (m_busy)
        return;
    Busy busy(*this);
    SignClass& sign = data();
    const trevo::DataAccess::Act act(sign);
    sign.conection();
    // conect is read after the connection attempt; without a connection, nothing else is tried.
    if (!conect) {
        notConnected();
        return;
    }
    // m_loggedOn chooses the button's action, matching its Login or Logout caption.
    if (!m_loggedOn) {
        logIn();
        return;
    }
    // signOut also returns true when nothing was open, so the window then shows signed out as
    // well.
    if (signOut())
        showSignedOut();
}

void FrmLogin::on_CmdChecked_clicked()
{
    if (m_busy)
        return;
    Busy busy(*this);
    const trevo::DataAccess::Act act(data());
    // m_clockOut, set by setClockButton, decides the action and matches the button's caption.
    if (m_clockOut) {
        clockOut();
        return;
    }
    // The project is checked before the task, so the first missing choice gets the focus.
    if (project().isEmpty()) {
        trevo::messageBox(QStringLiteral("Please select a project"));
        focusProjects();
        return;
    }
    if (task().isEmpty()) {
        trevo::messageBox(QStringLiteral("Please select a task"));
        focusTasks();
        return;
    }
    clockIn();
}

void FrmLogin::on_CmdCancel_clicked()
{
    // Without a notification area a hidden window could not be found again: it goes to the task bar instead.
    if (m_trayAvailable)
        hide();
    else
        showMinimized();
}

void FrmLogin::on_CmdHelp_clicked()
{
    ShowHelpTopic(trevo::helpFilePath(), kLoginTopic);
}

void FrmLogin::on_CmbProject_activated(int)
{
    const std::optional<QStringList> items = data().GetUserTasks(project());
    // Tasks are refilled without keeping the old choice, since they belong to the newly chosen
    // project.
    setTasks(items.value_or(QStringList()), false);
    // No list and an empty list give different notices; only the first puts the focus back on the
    // projects.
    if (!items) {
        exclamation(QStringLiteral("This project has no task associated with it. Please create a new task."));
        focusProjects();
    } else if (items->isEmpty()) {
        exclamation(QStringLiteral("This project has no task associated with it. You may create a new task from the "
                                   "main application."));
    }
}

void FrmLogin::notConnected()
{
    const trevo::DatabaseFailure cause{trevo::FailureKind::Unreachable, trevo::dataSourcePath(), QString()};
    trevo::messageBox(trevo::withCause(QStringLiteral("You are not connected to the database (attendance.mdb). Please "
                                                      "set the database path through main Varnel Trevo Application."),
                                       cause),
                      trevo::MsgButtons::Ok, trevo::MsgIcon::Information);
}

// ---- the sequences the window runs, and what it tells of their outcomes

// The login: the name and password checked, the day checked and signed in, the window logged on.
void FrmLogin::logIn()
{
    using trevo::LoginOutcome;
    SignClass& sign = data();
    const trevo::FailureWatch watch;
    const trevo::LoginResult result = sign.login1(loginName(), password());
    // Focus moves to the field at fault first; the refusal below is still shown for these
    // outcomes.
    if (result.outcome == LoginOutcome::UnknownName)
        focusLoginName();
    else if (result.outcome == LoginOutcome::WrongPassword)
        focusPassword();
    if (result.outcome == LoginOutcome::Failed) {
        trevo::showLoginFailure(sign.failureSince(watch), trevo::kTitle);
        return;
    }
    if (result.outcome != LoginOutcome::Accepted) {
        trevo::showDeskLoginRefusal(result.outcome, trevo::kTitle);
        return;
    }
    const trevo::LoggedInUser& user = result.user;
    // Stored before checkDay and signIn, because both read servedEmpId and servedName from the
    // window.
    setServedUser(user.empId, user.fullName(), user.permission);

    const bool checked = checkDay();
    if (trevo::programEnding())
        return;
    // Without the server's clock the day cannot be judged or signed in: the login panel stays with the notice.
    if (!checked || !sign.gotTime()) {
        hideWorkPanels();
        return;
    }
    // checkRunning may replace the project panel with the running panel when a task already runs
    // today.
    fillProjects();
    showProjectPanel();
    clearPassword();
    checkRunning();
    // Signs in only when no server notice shows and the day is signed out; an open day found by
    // checkDay is kept as it is.
    if (!serverNoticeShown() && dayState() == DayState::SignedOut) {
        if (!signIn()) {
            // Nothing was signed in: the window says so rather than showing a day that is not open.
            showSignedOut();
            return;
        }
    }
    // The last user and the status are written only after the login went through.
    sign.UpdatelastUser(loginName());
    sign.UpdateStatus(loginName());
    showLoggedOn();
}

bool FrmLogin::signIn()
{
    SignClass& sign = data();
    const trevo::FailureWatch watch;
    switch (sign.tapon(servedEmpId())) {
    case SignClass::SignInOutcome::SignedIn:
        setDayState(DayState::Open);
        // ServerTimeDate holds the server's time of this sign-in; the window shows it as the day's
        // start.
        setSignedInOn(sign.ServerTimeDate.date(), sign.ServerTimeDate.time());
        // A running task keeps its running panel.
        if (clockState() != ClockState::Running)
            showProjectPanel();
        return true;
    case SignClass::SignInOutcome::NoServerTime:
        return false; // the notice is showing
    case SignClass::SignInOutcome::NotAllowed:
        accountDeactivated();
        return false;
    case SignClass::SignInOutcome::Failed:
        trevo::showSignInFailure(sign.failureSince(watch));
        return false;
    }
    return false;
}

bool FrmLogin::signOut()
{
    SignClass& sign = data();
    const trevo::FailureWatch watch;
    const SignClass::SignOutDone done = sign.Signout(servedEmpId());
    switch (done.outcome) {
    case SignClass::SignOutOutcome::SignedOut:
        setDayState(DayState::SignedOut);
        // Sign-out stopped a running task too, so the clocked-out state is shown.
        if (done.taskStopped)
            showClockedOut();
        setMnuShowCommand(ShowCommand::SignIn);
        return true;
    case SignClass::SignOutOutcome::NothingOpen:
        // Nothing was open to close; callers still show the window as signed out.
        return true;
    case SignClass::SignOutOutcome::NotAllowed:
        accountDeactivated();
        return false;
    case SignClass::SignOutOutcome::NoServerTime:
    case SignClass::SignOutOutcome::Failed:
        // Nothing was written: the day stays open, a running task runs on, and the window keeps showing both.
        trevo::showSignOutFailure(sign.causeOf(watch));
        return false;
    case SignClass::SignOutOutcome::EarlierDay:
        // Closed on its own date, at the time the user gives for it.
        if (checkDay())
            return true;
        // Once the program is ending, nothing more is shown.
        if (!trevo::programEnding())
            trevo::showSignOutFailure(sign.causeOf(watch));
        return false;
    }
    return false;
}

bool FrmLogin::checkDay()
{
    using Outcome = SignClass::CheckOutcome;
    // Used both for a day open today and for an earlier day the dialog asks about: the clock
    // button shows, with the day's sign-in date and time.
    const auto dayFound = [this](const trevo::OpenDay& day) {
        showClockButton(true);
        setSignedInOn(day.taponDate, day.taponTime);
    };
    const SignClass::CheckResult result =
        data().AttendanceCheck(servedEmpId(), [this, &dayFound](const trevo::OpenDay& day) {
            dayFound(day);
            FrmAttendMessage* dialog = missedSignOut();
            dialog->setUserName(servedName());
            showWindow();
            const std::optional<QTime> time = dialog->ask(day.taponDate, day.taponTime);
            return time ? std::optional<SignClass::TypedSignOut>({*time, dialog->Ltime()}) : std::nullopt;
        });
    switch (result.outcome) {
    case Outcome::NoOpenDay:
    // Both leave the window signed out and count as checked.
    case Outcome::ClosedEarlierDay:
        showSignedOut();
        return true;
    case Outcome::OpenToday:
        dayFound(result.day);
        showDayOpen();
        return true;
    case Outcome::NotAllowed:
        accountDeactivated();
        return false;
    case Outcome::Failed:
        // The login panel shows and the refresh stops, so no tick repeats the failing check.
        showLoginPanel();
        setRefresh(false);
        return false;
    // Leaving the program and having no server time both return false with the window unchanged.
    case Outcome::Left: // the user chose to leave the program
    case Outcome::NoServerTime:
        break;
    }
    return false;
}

void FrmLogin::checkRunning()
{
    const trevo::RunningCheck check = data().Checked(servedEmpId());
    switch (check.outcome) {
    case trevo::RunningCheckOutcome::NotRunning:
        // Enter keeps logging in while the login panel shows.
        setClockButton(false, loggedOn());
        if (loggedOn())
            showProjectPanel();
        else
            showLoginPanel();
        // Timer2 stops, so the pause count no longer advances until something starts it again.
        setTimer2(false);
        setClockState(ClockState::Stopped);
        break;
    case trevo::RunningCheckOutcome::RunningToday:
        // The clock-out button is not made default here, so Enter does not stop a task found by
        // the refresh.
        showTaskRunning(check.running->project, check.running->task, check.running->start(), false);
        break;
    case trevo::RunningCheckOutcome::NotAllowed:
        accountDeactivated();
        break;
    case trevo::RunningCheckOutcome::Failed:
        exclamation(QStringLiteral("Your last clock out time seems to be incorrect. Please clock in again"));
        // The clock button is hidden until a later check or command shows it again.
        showClockButton(false);
        break;
    case trevo::RunningCheckOutcome::ClosedEarlierDay:
    case trevo::RunningCheckOutcome::NoServerTime:
        break; // the next refresh shows the project choice
    }
}

void FrmLogin::fillProjects()
{
    SignClass& sign = data();
    // Administrators get every project; other users get only their own.
    const std::optional<QStringList> projects =
        isAdministrator() ? sign.GetAdminProject() : sign.GetUserProject(servedEmpId());
    // Stops when the read fails or when the old choice is no longer listed; in that case
    // setProjects has already emptied the task list.
    if (!projects || !setProjects(*projects))
        return;
    // Tasks are refilled keeping their choice, so a refresh leaves a chosen task in place.
    if (const std::optional<QStringList> items = sign.GetUserTasks(project()))
        setTasks(*items, true);
}

void FrmLogin::loadServedUser()
{
    const std::optional<trevo::LoggedInUser> user = data().Loadlogin(loginName());
    // No user found: the served user already shown stays.
    if (!user)
        return;
    setServedUser(user->empId, user->fullName(), user->permission);
    // The project list is refreshed only while logged on, when it is the one in use.
    if (loggedOn())
        fillProjects();
    // The panels stay as they are: the refresh's checks show the right one. Hiding the one on screen first would
    // close a drop-down list the user has open, and his next click would land on what lies under it.
}

void FrmLogin::clockIn()
{
    const trevo::ClockInResult result = data().CheckIn(servedEmpId(), project(), task());
    switch (result.outcome) {
    case trevo::ClockInOutcome::ClockedIn:
        // clockOutDefault is true here, so Enter next stops the task just started.
        showTaskRunning(result.record.project, result.record.task, result.record.start(), true);
        setStateIcon(TaponPicture::Running);
        break;
    case trevo::ClockInOutcome::NoServerTime: // the notice is showing
        break;
    case trevo::ClockInOutcome::AlreadyRunning:
        // The record running elsewhere can be stopped from here: the button now clocks out.
        exclamation(QStringLiteral("Please check out the previous task first."));
        // The clock-out button is not made default, so Enter does not stop the other record by
        // accident.
        setClockButton(true, false);
        setMnuShowCommand(ShowCommand::ClockOut);
        break;
    case trevo::ClockInOutcome::NotAllowed:
        accountDeactivated();
        break;
    case trevo::ClockInOutcome::Failed:
        exclamation(QStringLiteral("You cannot clock in at this time (the database may be locked by another user or "
                                   "overloaded). Please try later"));
        break;
    }
}

void FrmLogin::clockOut()
{
    const trevo::ClockOutOutcome outcome = data().CheckOut(servedEmpId());
    if (outcome == trevo::ClockOutOutcome::ClockedOut)
        showClockedOut();
    else if (outcome == trevo::ClockOutOutcome::NotAllowed)
        accountDeactivated();
}

void FrmLogin::showClockedOut()
{
    // Back to the project choice, with the button clocking in and Timer2 stopped.
    showProjectPanel();
    setClockButton(false, true);
    setMnuShowCommand(ShowCommand::ClockIn);
    setClockState(ClockState::Stopped);
    setTimer2(false);
    setStateIcon(TaponPicture::LoggedOn);
}

void FrmLogin::accountDeactivated()
{
    trevo::showDeskLoginRefusal(trevo::LoginOutcome::Deactivated, trevo::kTitle);
    showSignedOut();
    // With the id field cleared, the refresh skips every tick until another user is served.
    clearServedUser();
}

// ---- tray menu

void FrmLogin::MnuShow_Click()
{
    // Only Clock Out runs a command from this item; Sign In and Clock In just bring the window
    // forward for the user to act.
    if (m_showCommand != ShowCommand::ClockOut) {
        showWindow();
        return;
    }
    if (m_busy)
        return;
    Busy busy(*this);
    const trevo::DataAccess::Act act(data());
    clockOut();
}

void FrmLogin::MnuSignOut_Click()
{
    if (m_busy)
        return;
    Busy busy(*this);
    const trevo::DataAccess::Act act(data());
    if (signOut())
        showSignedOut();
}

void FrmLogin::mnuHelp_Click()
{
    // The login topic while the login panel shows, the interface topic otherwise.
    ShowHelpTopic(trevo::helpFilePath(), m_ui->framMain->isHidden() ? kInterfaceTopic : kLoginTopic);
}

void FrmLogin::mnuRunTrevo_Click()
{
    trevo::startProgramOrTell(QStringLiteral("Attendance"),
                              QStringLiteral("Varnel Trevo cannot be started: the program \"Attendance\" is not in "
                                             "the folder of the Sign-In Module"),
                              QStringLiteral("Varnel Trevo (the program \"Attendance\") could not be started."),
                              trevo::LaunchWindow::Minimised);
}

void FrmLogin::MnuOpen_Click()
{
    showWindow();
}

void FrmLogin::MnuExit_Click()
{
    if (m_busy)
        return;
    Busy busy(*this);
    // Only a logged-on user is asked and signed out; otherwise the program ends at once.
    if (loggedOn()) {
        const trevo::MsgAnswer answer = trevo::messageBox(
            QStringLiteral(
                "If you exit from Sign-In module you will be logged off. Any tasks you are signed in will be "
                "marked signed out and the Main Application will also be closed (if running)."),
            trevo::MsgButtons::OkCancel, trevo::MsgIcon::Information);
        if (answer != trevo::MsgAnswer::Ok)
            return;
        // The promise of the question holds only once the day is really signed out.
        const trevo::DataAccess::Act act(data());
        if (!signOut())
            return;
        // The refresh stops so that no tick runs between the sign-out and the end. The main
        // program is then asked to close, as the question promised.
        setRefresh(false);
        trevo::SingleInstance::requestClose(QStringLiteral("Attendance"));
    }
    // The tray icon goes before the window hides and the program ends.
    removeTrayIcon();
    hide();
    // An open missed-sign-out dialog is hidden along with the window.
    if (m_missedSignOut)
        m_missedSignOut->hide();
    trevo::endProgram();
}

void FrmLogin::trayActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (m_trayBusy)
        return;
    // Guards against a second activation arriving while showWindow runs.
    m_trayBusy = true;
    if (reason == QSystemTrayIcon::DoubleClick)
        showWindow();
    m_trayBusy = false;
}

// ---- window events

void FrmLogin::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // A minimised window hides itself while the notification area holds the icon.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_trayAvailable)
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
}

void FrmLogin::closeEvent(QCloseEvent* event)
{
    // A closed window takes its tray icon with it.
    removeTrayIcon();
    event->accept();
}

// Empty, so Esc, which QDialog routes to reject, neither closes nor hides the window.
void FrmLogin::reject() {}

bool FrmLogin::eventFilter(QObject* watched, QEvent* event)
{
    // Sent by the three buttons and by the panels, which were given mouse tracking for this.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        hover(watched);
    // Events are only watched, never consumed, so the buttons and panels still get them.
    return QDialog::eventFilter(watched, event);
}

// The button under the mouse is highlighted; moving over a panel puts the last one back.
void FrmLogin::hover(QObject* over)
{
    const QList<QPushButton*> buttons{m_ui->CmdLog, m_ui->CmdChecked, m_ui->CmdCancel};
    const QPalette window = palette();
    const auto paint = [&window](QPushButton* button, bool lit) {
        QPalette colours = button->palette();
        // A lit button takes the window palette's Light colour; an unlit one takes its normal
        // Button colour.
        colours.setColor(QPalette::Button, window.color(lit ? QPalette::Light : QPalette::Button));
        button->setPalette(colours);
    };
    // Entering one of the three lights it and unlights the other two.
    if (auto* button = qobject_cast<QPushButton*>(over); button && buttons.contains(button)) {
        for (QPushButton* other : buttons)
            paint(other, other == button);
        m_hovered = button;
        return;
    }
    // Over a panel, only the last lit button is put back; the other two are already unlit.
    if (m_hovered)
        paint(m_hovered, false);
}

// ---- state read and written by the data-access object

QString FrmLogin::loginName() const
{
    return m_ui->TxtLogin->text();
}

void FrmLogin::setLoginName(const QString& name)
{
    m_ui->TxtLogin->setText(name);
}

QString FrmLogin::password() const
{
    return m_ui->TxtPassword->text();
}

void FrmLogin::clearPassword()
{
    m_ui->TxtPassword->clear();
}

void FrmLogin::focusLoginName()
{
    m_ui->TxtLogin->setFocus();
}

void FrmLogin::focusPassword()
{
    m_ui->TxtPassword->setFocus();
}

QString FrmLogin::servedId() const
{
    return m_ui->TxtId->text();
}

int FrmLogin::servedEmpId() const
{
    // An empty or non-numeric id gives 0.
    return servedId().toInt();
}

QString FrmLogin::servedName() const
{
    return m_ui->lblName->text();
}

void FrmLogin::setServedUser(int empId, const QString& fullName, const QString& permission)
{
    m_ui->lblName->setText(fullName);
    m_ui->lblName1->setText(fullName);
    m_ui->TxtId->setText(QString::number(empId));
    m_ui->TxtPermission->setText(permission);
    m_permission = permission;
}

void FrmLogin::clearServedUser()
{
    m_ui->lblName->clear();
    m_ui->lblName1->clear();
    m_ui->TxtId->clear();
    m_ui->TxtPermission->clear();
    m_permission.clear();
}

bool FrmLogin::isAdministrator() const
{
    return m_permission == trevo::kAdministrator;
}

void FrmLogin::setConnected(bool open)
{
    conect = open;
    // Timer2 runs only while connected, so the pause count stops with the connection.
    setTimer2(open);
}

void FrmLogin::showServerNotice(bool shown)
{
    m_ui->fraMessage->setVisible(shown);
}

bool FrmLogin::serverNoticeShown() const
{
    // isHidden is true only for an explicit hide, so the notice counts as shown even while the
    // window itself is hidden.
    return !m_ui->fraMessage->isHidden();
}

void FrmLogin::setDayState(DayState state)
{
    m_dayState = state;
    // The label holds the day state as text; DayState values other than Open and SignedOut leave
    // it empty.
    m_ui->lblCheck->setText(state == DayState::Open        ? QStringLiteral("Tapon")
                            : state == DayState::SignedOut ? QStringLiteral("SignOut")
                                                           : QString());
}

void FrmLogin::setClockState(ClockState state)
{
    m_clockState = state;
    // Same scheme for the clock state: any other state leaves the label empty.
    m_ui->LblIconCheck->setText(state == ClockState::Running   ? QStringLiteral("Clockin")
                                : state == ClockState::Stopped ? QStringLiteral("Clockout")
                                                               : QString());
}

void FrmLogin::setSignedInOn(const QDate& day, const QTime& time)
{
    m_ui->lbldate3->setText(trevo::dateText(day));
    m_ui->lbltime1->setText(trevo::timeText(time));
}

void FrmLogin::showTaskRunning(const QString& project, const QString& task, const QDateTime& start,
                               bool clockOutDefault)
{
    m_ui->LblProject->setText(project);
    m_ui->LblTask->setText(task);
    m_ui->lblDate->setText(trevo::dateText(start.date()));
    m_ui->lblTime->setText(trevo::timeText(start.time()));
    showRunningPanel();
    setClockButton(true, clockOutDefault);
    setMnuShowCommand(ShowCommand::ClockOut);
    setClockState(ClockState::Running);
    setTimer2(true);
}

void FrmLogin::setStateIcon(TaponPicture picture)
{
    const QIcon& icon = stateIcon(picture);
    setWindowIcon(icon);
    m_tray->setIcon(icon);
}

const QIcon& FrmLogin::stateIcon(TaponPicture picture) const
{
    switch (picture) {
    case TaponPicture::LoggedOn:
        return ImgIcon2;
    case TaponPicture::Running:
        return ImgIcon3;
    case TaponPicture::SignedOut:
        break;
    }
    return ImgIcon1;
}

void FrmLogin::setMnuShowCommand(ShowCommand command)
{
    m_showCommand = command;
    // The tray menu's first item follows the command: Clock Out, Clock In, or Sign In for anything
    // else.
    MnuShow->setText(command == ShowCommand::ClockOut  ? QStringLiteral("Clock Out")
                     : command == ShowCommand::ClockIn ? QStringLiteral("Clock In")
                                                       : QStringLiteral("Sign In"));
}

void FrmLogin::setLoggedOn(bool loggedOn)
{
    m_loggedOn = loggedOn;
    m_ui->CmdLog->setText(loggedOn ? kLogout : kLogin);
}

void FrmLogin::setRefresh(bool on)
{
    // A running timer is left alone, so its 15-second interval is not restarted.
    if (!on)
        Timer1->stop();
    else if (!Timer1->isActive())
        Timer1->start();
}

void FrmLogin::setTimer2(bool on)
{
    // Same rule as setRefresh: a running Timer2 is not restarted.
    if (!on)
        Timer2->stop();
    else if (!Timer2->isActive())
        Timer2->start();
}

void FrmLogin::setClockButton(bool clockOut, bool isDefault)
{
    m_clockOut = clockOut;
    m_ui->CmdChecked->setText(clockOut ? kClockOut : kClockIn);
    // The default flag is set on every call, so passing false also takes the default off the clock
    // button.
    m_ui->CmdChecked->setDefault(isDefault);
}

void FrmLogin::showClockButton(bool shown)
{
    m_ui->CmdChecked->setVisible(shown);
}

void FrmLogin::showLoginPanel()
{
    m_ui->framMain->show();
    m_ui->FramProject->hide();
    m_ui->Frunningtime->hide();
}

void FrmLogin::showProjectPanel()
{
    m_ui->FramProject->show();
    m_ui->framMain->hide();
    m_ui->Frunningtime->hide();
}

void FrmLogin::showRunningPanel()
{
    m_ui->Frunningtime->show();
    m_ui->framMain->hide();
    m_ui->FramProject->hide();
}

void FrmLogin::hideWorkPanels()
{
    // The login panel is left as it is; only the two work panels go.
    m_ui->FramProject->hide();
    m_ui->Frunningtime->hide();
}

void FrmLogin::showSignedOut()
{
    setDayState(DayState::SignedOut);
    MnuSignOut->setEnabled(false);
    setLoggedOn(false);
    setMnuShowCommand(ShowCommand::SignIn);
    showLoginPanel();
    setStateIcon(TaponPicture::SignedOut);
    // The clock button loses the default and hides, and Enter logs in again.
    m_ui->CmdChecked->setDefault(false);
    m_ui->CmdChecked->hide();
    m_ui->CmdLog->setDefault(true);
}

void FrmLogin::showDayOpen()
{
    setDayState(DayState::Open);
    // The icon and menu command follow the clock state; with neither Stopped nor Running set, both
    // stay as they are.
    if (clockState() == ClockState::Stopped) {
        setStateIcon(TaponPicture::LoggedOn);
        setMnuShowCommand(ShowCommand::ClockIn);
    } else if (clockState() == ClockState::Running) {
        setStateIcon(TaponPicture::Running);
        setMnuShowCommand(ShowCommand::ClockOut);
    }
    setLoggedOn(true);
    m_ui->framMain->hide();
    m_ui->CmdChecked->show();
    m_ui->CmdChecked->setDefault(true);
    MnuSignOut->setEnabled(true);
}

void FrmLogin::showLoggedOn()
{
    setStateIcon(TaponPicture::LoggedOn);
    setLoggedOn(true);
    setMnuShowCommand(ShowCommand::ClockIn);
    m_ui->CmdChecked->show();
    MnuSignOut->setEnabled(true);
    m_ui->CmdChecked->setDefault(true);
    setRefresh(true);
    // The focus goes to the project list only when that panel is on screen.
    if (!m_ui->FramProject->isHidden())
        m_ui->CmbProject->setFocus();
}

QString FrmLogin::project() const
{
    // An index of -1 means nothing is chosen, and gives an empty text even if the edit shows one.
    return m_ui->CmbProject->currentIndex() < 0 ? QString() : m_ui->CmbProject->currentText();
}

QString FrmLogin::task() const
{
    return m_ui->CmbTask->currentIndex() < 0 ? QString() : m_ui->CmbTask->currentText();
}

namespace {
// Refills a drop-down list; the chosen item stays chosen while it is still listed, else nothing is chosen.
// Returns whether the choice was kept. A list that keeps its choice and already holds these items is left alone,
// so that the refresh neither closes it nor moves its highlight while the user is choosing.
bool refill(QComboBox* list, const QStringList& items, bool keepChoice)
{
    if (keepChoice) {
        QStringList held;
        for (int i = 0; i < list->count(); ++i)
            held << list->itemText(i);
        // Same items in the same order: the list is left untouched, and whether a choice exists is
        // returned as it stands.
        if (held == items)
            return list->currentIndex() >= 0;
    }
    // Example: list A, B with B chosen, refilled with A, B, C. Then B is found again at index 1
    // and the result is true. Refilled with A, C instead, findText gives -1, nothing is chosen,
    // and the result is false.
    const QString chosen = list->currentIndex() < 0 || !keepChoice ? QString() : list->currentText();
    // Signals are blocked, so clearing, refilling and choosing report no index changes to
    // listeners.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(items);
    const int index = chosen.isEmpty() ? -1 : list->findText(chosen, Qt::MatchExactly);
    list->setCurrentIndex(index);
    return index >= 0;
}
} // namespace

bool FrmLogin::setProjects(const QStringList& projects)
{
    if (refill(m_ui->CmbProject, projects, true))
        return true;
    // When the project choice is lost, the task list is emptied, since tasks belong to a chosen
    // project.
    refill(m_ui->CmbTask, {}, false);
    return false;
}

void FrmLogin::setTasks(const QStringList& tasks, bool keepChoice)
{
    refill(m_ui->CmbTask, tasks, keepChoice);
}

void FrmLogin::focusProjects()
{
    m_ui->CmbProject->setFocus();
}

void FrmLogin::focusTasks()
{
    m_ui->CmbTask->setFocus();
}

void FrmLogin::askForDatabase()
{
    // Tells the user to pick the database, then brings the window forward.
    tellSelectDatabase();
    showWindow();
}

void FrmLogin::showWindow()
{
    trevo::bringToFront(this);
}

void FrmLogin::removeTrayIcon()
{
    // Hides the icon only; the window and the menu stay.
    m_tray->hide();
}

} // namespace trevo::tapon
