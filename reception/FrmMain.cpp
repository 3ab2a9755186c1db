/*
 * The desk's main window. It lists every active employee's day for the date in the picker, beside
 * an id combo and one command button whose caption and state follow the chosen employee's status.
 * Each user action returns at once while m_busy is set and holds busyScope while it runs. Writes
 * first confirm that the receptionist may still act, then run checkDay, signIn or signOut on
 * ClsMain and report through signInDone or signOutDone. The login window drives the session
 * through setReceptionist, checkDay, signIn, showDay and startSession, and endSession hands
 * control back to it. A one-minute timer re-reads the signed-in count and relists the day when the
 * count changes.
 */
#include "reception/FrmMain.h"
#include "ui_FrmMain.h"

#include "reception/DeskIcons.h"
#include "reception/DeskTexts.h"
#include "reception/FrmLogin.h"
#include "reception/frmMessage.h"
#include "core/widgets/SignInMessages.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/DateText.h"
#include "core/widgets/Form4.h"
#include "core/widgets/MessageBox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace trevo::reception {

namespace {
// Shown in a list cell whose date or time text is empty.
const QString kNoValue = QStringLiteral("********");
// The two row colours handed to FormatListView; the icon views use white for both.
const QColor kWhite(255, 255, 255);
const QColor kGrey(247, 247, 247);

// Logout breaks out to the return after the switch, so every path returns a word.
QString statusWord(trevo::DayStatus status)
{
    switch (status) {
    case trevo::DayStatus::Login:
        return QStringLiteral("Login");
    case trevo::DayStatus::OnLeave:
        return QStringLiteral("On Leave");
    case trevo::DayStatus::Logout:
        break;
    }
    return QStringLiteral("Logout");
}

QString orNoValue(const QString& text)
{
    return text.isEmpty() ? kNoValue : text;
}
} // namespace

FrmMain::FrmMain(FrmLogin& login, trevo::ServerClockSource* clock)
    : m_ui(std::make_unique<Ui::FrmMain>()), m_login(login), m_clock(clock)
{
    m_ui->setupUi(this);
    setWindowIcon(deskIcon());
    m_ui->txtReceptionId->hide();
    // "Log" is the list's pop-up menu, not one of the menu bar's.
    m_ui->mnuLog->menuAction()->setVisible(false);

    // The title band across the top, in the colours of an active title bar.
    QPalette band = m_ui->lblMainTitle->palette();
    band.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    m_ui->lblMainTitle->setPalette(band);
    for (QLabel* label : {m_ui->lblId, m_ui->lblName}) {
        QPalette text = label->palette();
        text.setColor(QPalette::WindowText, palette().color(QPalette::Active, QPalette::HighlightedText));
        label->setPalette(text);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    // The bar lies on the title band, between the id combo and the command.
    m_ui->VSplitter1->setPosition(2520);

    // Three status panels: the first stretches with the bar, and the third shows the signed-in
    // count.
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
        m_panels[i]->setMinimumWidth(96);
        m_ui->StatusBar1->addWidget(m_panels[i], i == 0 ? 1 : 0);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // 60000 ms, one minute; the timer only starts with startSession.
    Timer1->setInterval(60000);
    connect(Timer1, &QTimer::timeout, this, &FrmMain::Timer1_Timer);

    buildToolbar();
    connectHandlers();
    // Load runs after the handlers are connected. Its setValue on the picker does not raise
    // Change, so pickerChanged is not run here.
    Load();
}

FrmMain::~FrmMain()
{
    // The dialog is created without a parent, so this window deletes it; when it is already gone
    // the pointer is null and the delete does nothing.
    delete m_missedSignOut.data();
}

ClsMain& FrmMain::data()
{
    return m_data.get(m_login, m_clock);
}

frmMessage* FrmMain::missedSignOut()
{
    // Created at the first check that needs it and reused by every later one.
    if (!m_missedSignOut)
        m_missedSignOut = new frmMessage();
    return m_missedSignOut;
}

void FrmMain::buildToolbar()
{
    IndexedToolBar* bar = m_ui->Toolbar1;
    // Toolbar1_ButtonClick reads index 2 as the sign-out button and 4 as Refresh, so this order of
    // buttons and separator has to stay.
    bar->addButton(QStringLiteral("Desk"), QStringLiteral("Desk"), deskIcon(), QStringLiteral("Desk"));
    bar->addButton(QStringLiteral("SignOut"), QStringLiteral("Sign out from Varnel Trevo-Reception Desk"),
                   style()->standardIcon(QStyle::SP_DialogCloseButton), kSignOut);
    bar->addSeparatorButton();
    bar->addButton(QStringLiteral("Refresh"), QStringLiteral("Refresh"),
                   style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Refresh"));
    connect(bar, &IndexedToolBar::buttonClick, this,
            [this](int index, const QString&) { Toolbar1_ButtonClick(index); });
}

void FrmMain::connectHandlers()
{
    connect(m_ui->mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(m_ui->mnuChangePassword, &QAction::triggered, this, &FrmMain::changePassword);
    connect(m_ui->mnuSign, &QAction::triggered, this, &FrmMain::mnuSign_Click);
    connect(m_ui->mnuRefresh, &QAction::triggered, this, &FrmMain::refresh);
    connect(m_ui->mnuRefresh1, &QAction::triggered, this, &FrmMain::refresh);
    connect(m_ui->mnuLogin, &QAction::triggered, this, &FrmMain::loginUserCommand);
    connect(m_ui->Cmdlogin, &QPushButton::clicked, this, &FrmMain::loginUserCommand);
    const QList<QPair<QAction*, int>> views{{m_ui->mnuLargIcons, ListView::lvwIcon},
                                            {m_ui->mnuLargIcons1, ListView::lvwIcon},
                                            {m_ui->mnuSmallIcons, ListView::lvwSmallIcon},
                                            {m_ui->mnuSmallIcons1, ListView::lvwSmallIcon},
                                            {m_ui->mnuList, ListView::lvwList},
                                            {m_ui->mnuList1, ListView::lvwList},
                                            {m_ui->mnuDetails, ListView::lvwReport},
                                            {m_ui->mnuDetails1, ListView::lvwReport}};
    for (const auto& [item, view] : views)
        connect(item, &QAction::triggered, this, [this, view = view] { setView(view); });

    connect(m_ui->DTPicker1, &ccrpDtp::Change, this, &FrmMain::pickerChanged);
    connect(m_ui->CombUserId, &QComboBox::activated, this, [this](int) { CombUserId_Changed(); });
    // The filter re-checks the typed id when the combo loses focus, not only when an entry is
    // picked.
    m_ui->CombUserId->installEventFilter(this);

    ListView* list = m_ui->ListView1;
    connect(list, &ListView::Click, this, [this] {
        if (!m_busy)
            ListViewuser();
    });
    connect(list, &ListView::KeyPress, this, [this](int key) {
        if (key == Qt::Key_Space && !m_busy)
            ListViewuser();
    });
    // The pop-up acts on the row it is opened on: once the press has picked that row, the command follows it.
    connect(list, &ListView::MouseDown, this, [this](Qt::MouseButton button, const QPoint& at) {
        if (button != Qt::RightButton)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, at] {
                if (!m_busy)
                    ListViewuser();
                m_ui->mnuLog->popup(at);
            },
            Qt::QueuedConnection);
    });
}

// The window's load: the server day into the picker, the list's columns; the login fills the list.
void FrmMain::Load()
{
    ClsMain& clsMain = data();
    // When the server's time is read, the picker is moved to the server day and the move is marked
    // done. pickServerDayOnce then leaves a date picked later as it is.
    clsMain.ServerTime();
    if (clsMain.gotTime()) {
        showServerDay();
        m_pickerOnServerDay = true;
    } else {
        // Until a login reads the server's day, the picker shows the workstation's.
        m_ui->DTPicker1->setValue(QDate::currentDate());
    }
    ListSettings();
    m_ui->ListView1->raise();
}

void FrmMain::ListSettings()
{
    ListView* list = m_ui->ListView1;
    list->ColumnHeaders().Clear();
    for (const char* heading : {"User Id", "Name", "Permissions", "Sign In Date", "Sign In Time", "Sign Out Date",
                                "Sign Out Time", "Hours", "Status"})
        list->ColumnHeaders().Add(QLatin1String(heading));
    // The same person picture serves the large and the small icon views.
    list->setIcons(ImageList{personIcon()});
    list->setSmallIcons(ImageList{personIcon()});
    list->setView(ListView::lvwReport);
    FormatListView(list, kWhite, kGrey);
}

void FrmMain::setView(int view)
{
    ListView* list = m_ui->ListView1;
    if (view == ListView::lvwIcon || view == ListView::lvwSmallIcon)
        FormatListView(list, kWhite, kWhite);
    else
        FormatListView(list, kWhite, kGrey);
    list->setView(view);
}

// ---- the list and the command's state

void FrmMain::clearList()
{
    m_ui->ListView1->ListItems().Clear();
}

void FrmMain::showDay(ClsMain& clsMain, const QDate& day)
{
    // Only the rows are shown; a listing read only in part shows the rows that were read.
    showEmployees(clsMain.Users(day).rows);
}

void FrmMain::showEmployees(const QList<trevo::EmployeeDay>& employees)
{
    QComboBox* ids = m_ui->CombUserId;
    const QString chosen = ids->currentText();
    // Keeps the combo from signalling while it is cleared and refilled.
    const QSignalBlocker quiet(ids);
    // arrayindex ends equal to the number of rows added.
    arrayindex = 0;
    clearList();
    ids->clear();
    ListView* list = m_ui->ListView1;
    ListItem* keep = nullptr;
    for (const trevo::EmployeeDay& employee : employees) {
        const QString id = QString::number(employee.empId);
        ListItem* item = list->ListItems().Add(id, 1, 1);
        item->setSubItems(1, employee.fullName());
        item->setSubItems(2, employee.permission);
        item->setSubItems(3, orNoValue(trevo::shortDateText(employee.signInDate)));
        item->setSubItems(4, orNoValue(trevo::timeText(employee.signInTime)));
        item->setSubItems(5, orNoValue(trevo::shortDateText(employee.signOutDate)));
        item->setSubItems(6, orNoValue(trevo::timeText(employee.signOutTime)));
        // Hours and minutes as h:mm:00; for example, 7 hours and 5 minutes gives "7:05:00".
        item->setSubItems(
            7, QStringLiteral("%1:%2:00").arg(employee.hours).arg(employee.minutes, 2, 10, QLatin1Char('0')));
        item->setSubItems(8, statusWord(employee.status));
        // The tag keeps the status for ListViewuser to choose the command from.
        item->setTag(QVariant::fromValue(employee.status));
        ids->addItem(id);
        ++arrayindex;
        if (id == chosen)
            keep = item;
    }
    // The employee chosen before stays chosen; otherwise the first row.
    if (!keep)
        keep = list->ListItems().Item(1);
    if (keep)
        keep->setSelected(true);
    // The combo's text is put back after the clear, so the typed or chosen id survives the refill.
    ids->setEditText(chosen);
}

void FrmMain::ListViewuser()
{
    ListItem* item = m_ui->ListView1->SelectedItem();
    if (!item) {
        m_ui->Cmdlogin->setEnabled(false);
        m_ui->mnuLogin->setEnabled(false);
        return;
    }
    m_ui->CombUserId->setEditText(item->Text());
    const QVariant status = item->Tag();
    // Commands apply only to the server day: a Login row offers Logout User and a Logout row
    // offers Login User.
    if (pickerShowsServerDay() && status == QVariant::fromValue(trevo::DayStatus::Login)) {
        setCommands(DeskCommand::LogoutUser, true);
    } else if (pickerShowsServerDay() && status == QVariant::fromValue(trevo::DayStatus::Logout)) {
        setCommands(DeskCommand::LoginUser, true);
    } else {
        // Another day is listed, or the employee is on leave: nothing to sign in or out here.
        m_ui->Cmdlogin->setEnabled(false);
        m_ui->mnuLogin->setEnabled(false);
    }
}

namespace {
QString commandCaption(FrmMain::DeskCommand command)
{
    switch (command) {
    case FrmMain::DeskCommand::LoginUser:
        return kLoginUser;
    case FrmMain::DeskCommand::LogoutUser:
        return kLogoutUser;
    case FrmMain::DeskCommand::OnLeave:
        break;
    }
    return kOnLeave;
}
} // namespace

// m_command is what loginUserCommand acts on; this sets the button only, while setCommands also
// sets the menu item.
void FrmMain::setCommandButton(DeskCommand command, bool enabled)
{
    m_command = command;
    m_ui->Cmdlogin->setText(commandCaption(command));
    m_ui->Cmdlogin->setEnabled(enabled);
}

void FrmMain::setCommands(DeskCommand command, bool enabled)
{
    setCommandButton(command, enabled);
    m_ui->mnuLogin->setText(commandCaption(command));
    m_ui->mnuLogin->setEnabled(enabled);
}

void FrmMain::CombUserId_Changed()
{
    // On any day other than the server day the combo does not touch the command.
    if (m_busy || !pickerShowsServerDay())
        return;
    const QString text = m_ui->CombUserId->currentText();
    bool number = false;
    const int id = text.toInt(&number);
    if (!number) {
        m_ui->Cmdlogin->setEnabled(false);
        return;
    }
    // Her own id always offers Logout User; showUserStatus then returns for her without touching
    // the button.
    if (text == receptionId())
        setCommandButton(DeskCommand::LogoutUser, true);
    // showUserStatus returns false only when the status could not be read.
    if (!showUserStatus(data(), id))
        m_ui->Cmdlogin->setEnabled(false);
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->CombUserId && event->type() == QEvent::FocusOut)
        CombUserId_Changed();
    // The event always passes on; the filter only watches it.
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::showSignedInCount(int count)
{
    m_panels[2]->setText(QStringLiteral("Signed in Users: %1").arg(count));
}

void FrmMain::takeSignedInCount(int count)
{
    showSignedInCount(count);
    // onlineuser is the count the timer compares each new reading against.
    onlineuser = count;
}

// ---- the day

QDate FrmMain::pickedDate() const
{
    return m_ui->DTPicker1->Value().date();
}

bool FrmMain::pickerShowsServerDay()
{
    // Compared with the server date last read, not with a fresh reading.
    return pickedDate() == data().ServerTimeDate.date();
}

void FrmMain::showServerDay()
{
    m_ui->DTPicker1->setValue(data().ServerTimeDate.date());
}

void FrmMain::pickServerDayOnce()
{
    if (m_pickerOnServerDay)
        return;
    ClsMain& clsMain = data();
    clsMain.ServerTime();
    if (!clsMain.gotTime())
        return;
    showServerDay();
    m_pickerOnServerDay = true;
}

void FrmMain::pickerChanged()
{
    if (m_busy)
        return;
    // The busy scope lasts until the handler returns, so other handlers stay out while the list is
    // reloaded.
    const auto busy = busyScope();
    showDay(data(), pickedDate());
    ListViewuser();
}

// ---- the session

void FrmMain::setReceptionist(int empId, const QString& fullName)
{
    m_ui->lblName->setText(fullName);
    m_ui->CombUserId->setEditText(QString::number(empId));
    m_ui->txtReceptionId->setText(QString::number(empId));
}

trevo::Actor FrmMain::receptionist() const
{
    // The id comes from the hidden text field; text that is no number gives 0.
    return {receptionId().toInt(), trevo::Right::Desk};
}

bool FrmMain::isReceptionist(int empId) const
{
    return QString::number(empId) == receptionId();
}

QString FrmMain::receptionId() const
{
    return m_ui->txtReceptionId->text();
}

void FrmMain::setOwnDayOpen(bool open)
{
    m_ownDayOpen = open;
    // The File menu item offers the act that is the opposite of her day's state.
    m_ui->mnuSign->setText(open ? kSignOut : kSignIn);
}

void FrmMain::startSession(const QString& loginName)
{
    m_loginName = loginName;
    showMaximized();
    m_login.hide();
    // Started once; a later endSession(false) leaves it running.
    if (!Timer1->isActive())
        Timer1->start();
}

void FrmMain::endSession(bool stopRefresh)
{
    hide();
    m_login.show();
    // Only showUserStatus passes false, when her day has closed elsewhere.
    if (stopRefresh)
        Timer1->stop();
}

void FrmMain::unload()
{
    // Marks the unload, so the closeEvent that follows does not call back into the login window,
    // which is already ending the program.
    m_unloading = true;
    Timer1->stop();
    if (m_missedSignOut)
        m_missedSignOut->hide();
    hide();
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    event->accept();
    // The login window's unload ends the program; nobody is signed out.
    if (!m_unloading)
        m_login.close();
}

// ---- what the desk tells

bool FrmMain::signInDone(ClsMain& clsMain, ClsMain::SignInOutcome outcome, const trevo::FailureWatch& watch)
{
    switch (outcome) {
    case ClsMain::SignInOutcome::SignedIn:
    case ClsMain::SignInOutcome::AlreadyOpen:
        return true;
    case ClsMain::SignInOutcome::NotAllowed:
        receptionistRefused(clsMain);
        return false;
    case ClsMain::SignInOutcome::NoServerTime:
    case ClsMain::SignInOutcome::Failed:
        trevo::showSignInFailure(clsMain.causeOf(watch));
        return false;
    }
    // Reached only for a value outside the enum.
    return false;
}

bool FrmMain::signOutDone(ClsMain& clsMain, ClsMain::SignOutOutcome outcome, const trevo::FailureWatch& watch)
{
    switch (outcome) {
    case ClsMain::SignOutOutcome::SignedOut:
    case ClsMain::SignOutOutcome::NothingOpen:
        return true;
    case ClsMain::SignOutOutcome::NotAllowed:
        receptionistRefused(clsMain);
        return false;
    case ClsMain::SignOutOutcome::Cancelled:
        return false;
    case ClsMain::SignOutOutcome::NoServerTime:
    case ClsMain::SignOutOutcome::EarlierDay: // not expected: signOut closes such a day first and tells how that went
    case ClsMain::SignOutOutcome::CheckFailed:
    case ClsMain::SignOutOutcome::Failed:
        // Nothing was written: the day stays open and a running task runs on.
        trevo::showSignOutFailure(clsMain.causeOf(watch));
        return false;
    }
    return false;
}

bool FrmMain::receptionistMayAct(ClsMain& clsMain, ReadFailure failure)
{
    const trevo::FailureWatch watch;
    // This check runs before any write.
    switch (clsMain.receptionistMayAct(receptionist().empId)) {
    case trevo::ActorCheck::Allowed:
        return true;
    case trevo::ActorCheck::Failed:
        if (failure == ReadFailure::SignIn)
            trevo::showSignInFailure(clsMain.failureSince(watch));
        else if (failure == ReadFailure::SignOut)
            trevo::showSignOutFailure(clsMain.failureSince(watch));
        // A failed read stops the act and is reported for sign-in or sign-out; with Silent it is
        // ignored and the act goes on as if allowed.
        return failure == ReadFailure::Silent;
    case trevo::ActorCheck::Inactive:
    case trevo::ActorCheck::NotEntitled:
        break;
    }
    // Inactive and NotEntitled both end the session, with the refusal chosen by
    // receptionistRefused.
    receptionistRefused(clsMain);
    return false;
}

void FrmMain::receptionistRefused(ClsMain& clsMain)
{
    // Told by the account as it stands now; a second read that fails says the account is gone.
    if (clsMain.receptionistActive(receptionist().empId))
        showNotPermitted();
    else
        trevo::showDeskLoginRefusal(trevo::LoginOutcome::Deactivated, kDeskTitle);
    // Ends the session with the timer stopped.
    endSession(true);
}

// ---- the desk's acts on its data-access objects: the missed-sign-out dialog asked, her own day and the
// command's state following what they return

ClsMain::CheckOutcome FrmMain::checkDay(ClsMain& clsMain, int empId)
{
    frmMessage* dialog = missedSignOut();
    const bool own = isReceptionist(empId);
    const ClsMain::CheckOutcome outcome =
        clsMain.AttendanceCheck(receptionist(), empId, [dialog, own](const trevo::OpenDay& day) {
            // The dialog's login flag is false while it asks. The typed time and its text Ltime()
            // become the TypedSignOut, and a dialog left without a time gives nullopt, which
            // AttendanceCheck turns into Cancelled.
            dialog->login = false;
            dialog->setOwnDay(own);
            const std::optional<QTime> time = dialog->ask(day.taponDate, day.taponTime);
            return time ? std::optional<ClsMain::TypedSignOut>({*time, dialog->Ltime()}) : std::nullopt;
        });
    switch (outcome) {
    case ClsMain::CheckOutcome::NoOpenDay:
    case ClsMain::CheckOutcome::ClosedEarlierDay:
    case ClsMain::CheckOutcome::OpenToday:
        // Only a check of her own id moves her day's state: OpenToday marks it open, and the two
        // others mark it closed.
        if (own)
            setOwnDayOpen(outcome == ClsMain::CheckOutcome::OpenToday);
        dialog->login = true;
        break;
    case ClsMain::CheckOutcome::Cancelled:
    case ClsMain::CheckOutcome::NotAllowed:
    case ClsMain::CheckOutcome::Failed:
        dialog->login = false;
        break;
    // Without the server's time nothing was asked, and the dialog's flag stays as it was.
    case ClsMain::CheckOutcome::NoServerTime:
        break;
    }
    return outcome;
}

ClsMain::SignInOutcome FrmMain::signIn(ClsMain& clsMain, int empId)
{
    const ClsMain::SignInOutcome outcome = clsMain.tapon(receptionist(), empId);
    // AlreadyOpen also marks her day open, since either way it now is.
    if (isReceptionist(empId) &&
        (outcome == ClsMain::SignInOutcome::SignedIn || outcome == ClsMain::SignInOutcome::AlreadyOpen))
        setOwnDayOpen(true);
    return outcome;
}

ClsMain::SignOutOutcome FrmMain::signOut(ClsMain& clsMain, int empId)
{
    const ClsMain::SignOutOutcome outcome = clsMain.Signout(receptionist(), empId);
    switch (outcome) {
    case ClsMain::SignOutOutcome::SignedOut:
    case ClsMain::SignOutOutcome::NothingOpen:
        if (isReceptionist(empId))
            setOwnDayOpen(false);
        return outcome;
    case ClsMain::SignOutOutcome::EarlierDay:
        break;
    default:
        return outcome;
    }
    // Closed on its own date at the time the receptionist gives for it, as a sign-in's check does.
    switch (checkDay(clsMain, empId)) {
    case ClsMain::CheckOutcome::ClosedEarlierDay:
    case ClsMain::CheckOutcome::NoOpenDay:
        return ClsMain::SignOutOutcome::SignedOut;
    case ClsMain::CheckOutcome::OpenToday:
        return signOut(clsMain, empId);
    case ClsMain::CheckOutcome::Cancelled:
        return ClsMain::SignOutOutcome::Cancelled;
    case ClsMain::CheckOutcome::NotAllowed:
        return ClsMain::SignOutOutcome::NotAllowed;
    case ClsMain::CheckOutcome::NoServerTime:
    case ClsMain::CheckOutcome::Failed:
        break;
    }
    // NoServerTime and Failed from the check both become CheckFailed.
    return ClsMain::SignOutOutcome::CheckFailed;
}

bool FrmMain::showUserStatus(ClsMain& clsMain, int eid)
{
    const trevo::Lookup<trevo::DayStatus> lookup = clsMain.UsersStatus(eid);
    if (!lookup)
        return false;
    // No rows on the server day counts as Logout.
    const trevo::DayStatus day = lookup->value_or(trevo::DayStatus::Logout);
    // Her own id never changes the command button; the session ends with the timer still running.
    if (isReceptionist(eid)) {
        // Her day closed elsewhere (or never opened on the server day): the session is over.
        if (day == trevo::DayStatus::Logout)
            endSession(false);
        return true;
    }
    switch (day) {
    case trevo::DayStatus::OnLeave:
        // An employee on leave gets the On Leave caption with the button disabled.
        setCommandButton(DeskCommand::OnLeave, false);
        break;
    case trevo::DayStatus::Logout:
        setCommandButton(DeskCommand::LoginUser, true);
        break;
    case trevo::DayStatus::Login:
        setCommandButton(DeskCommand::LogoutUser, true);
        break;
    }
    return true;
}

// ---- commands

void FrmMain::loginUserCommand()
{
    if (m_busy)
        return;
    const auto busy = busyScope();
    QComboBox* ids = m_ui->CombUserId;
    const QString text = ids->currentText();
    // Only an id matching a listed entry exactly, case included, goes through.
    if (text.isEmpty() || ids->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        trevo::messageBox(QStringLiteral("Enter the correct user id or select form dropdown list."),
                          trevo::MsgButtons::Ok, trevo::MsgIcon::Critical, kDeskTitle);
        return;
    }
    const int empId = text.toInt();
    // On Leave is a caption only: the command does nothing for it.
    if (m_command == DeskCommand::OnLeave)
        return;
    const bool signingIn = m_command == DeskCommand::LoginUser;
    ClsMain& clsMain = data();
    const trevo::DataAccess::Act act(clsMain);
    if (!receptionistMayAct(clsMain, signingIn ? ReadFailure::SignIn : ReadFailure::SignOut))
        return;

    // Watched from before the check, so a failure during the check or the write is reported by its
    // cause.
    const trevo::FailureWatch watch;
    if (signingIn) {
        switch (checkDay(clsMain, empId)) {
        case ClsMain::CheckOutcome::NoOpenDay:
        case ClsMain::CheckOutcome::ClosedEarlierDay:
            break;
        case ClsMain::CheckOutcome::OpenToday:
            // Signed in elsewhere since the list was filled: it shows him so now.
            listAfterWrite(empId, true);
            return;
        case ClsMain::CheckOutcome::Cancelled:
            return;
        case ClsMain::CheckOutcome::NotAllowed:
            receptionistRefused(clsMain);
            return;
        case ClsMain::CheckOutcome::NoServerTime:
        case ClsMain::CheckOutcome::Failed:
            trevo::showSignInFailure(clsMain.causeOf(watch));
            return;
        }
        if (signInDone(clsMain, signIn(clsMain, empId), watch))
            listAfterWrite(empId, true);
        return;
    }

    // Anything but SignedOut or NothingOpen has been reported already or was cancelled.
    if (!signOutDone(clsMain, signOut(clsMain, empId), watch))
        return;
    // The employee signed out decides, not the list's selected row: only her own sign-out ends the session.
    if (isReceptionist(empId))
        endSession(true);
    else
        listAfterWrite(empId, false);
}

void FrmMain::listAfterWrite(int empId, bool signedIn)
{
    // Set before showDay, so showEmployees keeps this employee selected after the relist.
    m_ui->CombUserId->setEditText(QString::number(empId));
    ClsMain& clsMain = data();
    showDay(clsMain, clsMain.ServerTimeDate.date());
    showServerDay();
    // Set straight to the opposite act, since the write just done decides his state.
    setCommands(signedIn ? DeskCommand::LogoutUser : DeskCommand::LoginUser, true);
}

void FrmMain::mnuSign_Click()
{
    if (m_busy)
        return;
    const auto busy = busyScope();
    const trevo::DataAccess::Act act(data());
    // The combo shows her own id while she signs herself in or out.
    m_ui->CombUserId->setEditText(receptionId());
    if (!m_ownDayOpen) {
        if (!receptionistMayAct(data(), ReadFailure::SignIn))
            return;
        const trevo::FailureWatch watch;
        // refreshList relists only while the picker shows the server day.
        if (signInDone(data(), signIn(data(), receptionId().toInt()), watch))
            refreshList();
    } else {
        ownSignOut();
    }
}

void FrmMain::ownSignOut()
{
    const trevo::DataAccess::Act act(data());
    m_ui->CombUserId->setEditText(receptionId());
    if (!receptionistMayAct(data(), ReadFailure::SignOut))
        return;
    const trevo::FailureWatch watch;
    if (signOutDone(data(), signOut(data(), receptionId().toInt()), watch))
        endSession(true);
}

void FrmMain::Toolbar1_ButtonClick(int index)
{
    if (m_busy)
        return;
    const auto busy = busyScope();
    // Index 1, the Desk button, does nothing here.
    if (index == 2)
        ownSignOut();
    else if (index == 4)
        refreshList();
}

void FrmMain::refresh()
{
    if (m_busy)
        return;
    const auto busy = busyScope();
    refreshList();
}

void FrmMain::refreshList()
{
    // Silent: a failed read of her account lets the refresh go on, and a refusal ends the session.
    if (!receptionistMayAct(data(), ReadFailure::Silent))
        return;
    // A refresh relists the server day only while the picker shows it, leaving another day's list
    // as it is.
    if (!pickerShowsServerDay())
        return;
    showDay(data(), data().ServerTimeDate.date());
    ListViewuser();
}

void FrmMain::changePassword()
{
    if (m_busy)
        return;
    const auto busy = busyScope();
    Form4 dialog(
        receptionId(), m_ui->lblName->text(),
        [this]() -> std::unique_ptr<trevo::DataAccess> { return std::make_unique<ClsMain>(m_login, m_clock); }, this);
    dialog.setObjectName(QStringLiteral("frmchangePassword"));
    dialog.exec();
}

void FrmMain::Timer1_Timer()
{
    if (m_busy)
        return;
    const auto busy = busyScope();
    ClsMain& clsMain = data();
    // A receptionist who may no longer use the desk is told, and her session ends.
    if (!receptionistMayAct(clsMain, ReadFailure::Silent))
        return;
    const std::optional<int> count = clsMain.OnlineUsers();
    // The panel shows each count that was read. A failed read changes nothing.
    if (count)
        showSignedInCount(*count);
    // The list is reloaded only when the count differs from the last one kept; for example, a kept
    // 5 and a new 6 reloads the list and keeps 6.
    if (count && *count != onlineuser) {
        showDay(clsMain, clsMain.ServerTimeDate.date());
        showServerDay();
        ListViewuser();
        onlineuser = *count;
    }
    clsMain.UpdateStatus(m_loginName);
    // Her own status comes last: when her day has closed elsewhere, the session ends.
    showUserStatus(clsMain, receptionId().toInt());
}

} // namespace trevo::reception
