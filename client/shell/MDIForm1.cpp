#include "client/shell/MDIForm1.h"
#include "ui_MDIForm1.h"

#include "client/shell/Class1.h"
#include "client/shell/Form1.h"
#include "client/shell/Forms.h"
#include "client/shell/FrmAboutMe.h"
#include "client/Features.h"

#include "core/widgets/CommonRoutines.h"
#include "core/widgets/EndProgram.h"
#include "core/widgets/Form4.h"
#include "core/widgets/IndexedToolBar.h"
#include "core/widgets/MessageBox.h"
#include "core/widgets/WindowPlacement.h"
#include "core/platform/ProgramFolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHideEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace trevo::client {

using trevo::ToolbarSwitch;

namespace {
const QString kUser = QStringLiteral("User");
const QString kReady = QStringLiteral("Ready");

// The buttons of `MainToolbar`, numbered from 1; a button without a key is a separator.
struct ButtonEntry
{
    const char* key;
    const char* toolTip;
    QStyle::StandardPixmap icon;
};
const ButtonEntry kButtons[] = {
    {"", "", QStyle::SP_CustomBase},
    {"SignOut", "Sign Out", QStyle::SP_BrowserStop},
    {"Refresh", "Refresh", QStyle::SP_BrowserReload},
    {"", "", QStyle::SP_CustomBase},
    {"Leave", "Request for Leave", QStyle::SP_FileIcon},
    {"Correction", "Request for Correction", QStyle::SP_FileDialogDetailedView},
    {"ShortLeave", "Request for Short Leave", QStyle::SP_FileDialogInfoView},
    {"", "", QStyle::SP_CustomBase},
    {"PendingLeave", "Pending Leave Applications", QStyle::SP_MessageBoxInformation},
    {"PendingCorrection", "Pending Correction Applications", QStyle::SP_MessageBoxWarning},
    {"PendingShortLeave", "Pending Short Leave Applications", QStyle::SP_MessageBoxQuestion},
    {"", "", QStyle::SP_CustomBase},
    {"UserManagement", "User Management", QStyle::SP_DirHomeIcon},
    {"", "", QStyle::SP_CustomBase},
    {"ManageProjects", "Manage Projects", QStyle::SP_DirIcon},
    {"AssignProjects", "Assign Projects", QStyle::SP_DirLinkIcon},
    {"ManageTasks", "Manage Tasks", QStyle::SP_DialogApplyButton},
    {"", "", QStyle::SP_CustomBase},
    {"AttendanceReport", "Attendance Report", QStyle::SP_FileDialogContentsView},
    {"ProjectReport", "Project Report", QStyle::SP_FileDialogListView},
};

// The toolbar's button groups and the View items that switch them.
struct Group
{
    ToolbarSwitch which;
    int first;
    int last;
};
const Group kGroups[] = {
    {ToolbarSwitch::Application, 4, 7},   {ToolbarSwitch::Pending, 8, 11},     {ToolbarSwitch::UserTool, 12, 13},
    {ToolbarSwitch::ProjectTool, 14, 17}, {ToolbarSwitch::ReportTool, 18, 20},
};

// Enables a window again, once, when a child window it opened goes: closed, hidden by itself or deleted. The
// frame around the child goes with it.
class ChildWatch : public QObject
{
public:
    ChildWatch(QObject* owner, QMdiSubWindow* frame, QWidget* window, QWidget* disabled)
        : QObject(owner), m_frame(frame), m_window(window), m_disabled(disabled)
    {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, &ChildWatch::release);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Hidden by itself (closed, or hidden), not because its frame was minimised or the frame or the main
        // window went out of sight.
        if (watched == m_window && event->type() == QEvent::Hide && m_window->isHidden() &&
            !(m_frame && m_frame->isMinimized()))
            release();
        return false;
    }

private:
    void release()
    {
        if (m_released)
            return;
        m_released = true;
        if (m_disabled)
            m_disabled->setEnabled(true);
        if (m_frame) {
            m_frame->hide();
            m_frame->deleteLater();
        }
        deleteLater();
    }

    QPointer<QMdiSubWindow> m_frame;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_disabled;
    bool m_released = false;
};

// The window to disable for `widget`: the frame around it when it is a child window of the main window.
QWidget* frameOf(QWidget* widget)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(widget->parentWidget()))
        return frame;
    return widget;
}

// Keyboard input goes to a new child window, as to a new window of its own: disabling its opener took the focus
// away, and the frame does not always hand it on, so Enter, Esc and F1 would do nothing until a click.
void focusFirstControl(QWidget* window)
{
    if (window->isAncestorOf(QApplication::focusWidget()))
        return;
    // The control the window chose at its load, else the first one in its tab order.
    if (QWidget* chosen = window->focusWidget();
        chosen && chosen != window && chosen->isEnabled() && chosen->isVisibleTo(window)) {
        chosen->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget* next = window->nextInFocusChain(); next && next != window; next = next->nextInFocusChain()) {
        if (window->isAncestorOf(next) && next->isEnabled() && next->isVisibleTo(window) &&
            (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    window->setFocus(Qt::OtherFocusReason);
}
} // namespace

MDIForm1::MDIForm1(Forms& forms) : m_ui(std::make_unique<Ui::MDIForm1>()), m_forms(forms)
{
    m_ui->setupUi(this);
    setCentralWidget(m_ui->mdiArea);
    m_ui->mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    trevo::centreOnScreen(this);

    m_panel1 = new QLabel(this);
    m_panel1->setObjectName(QStringLiteral("StatusBar1Panel1"));
    m_panel1->setMinimumWidth(96);
    m_panel2 = new QLabel(this);
    m_panel2->setObjectName(QStringLiteral("StatusBar1Panel2"));
    m_panel2->setFixedWidth(20);
    m_panel3 = new QLabel(this);
    m_panel3->setObjectName(QStringLiteral("StatusBar1Panel3"));
    m_panel3->setMinimumWidth(96);
    for (QLabel* panel : {m_panel1, m_panel2, m_panel3})
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_ui->StatusBar1->addWidget(m_panel1, 1);
    m_ui->StatusBar1->addWidget(m_panel2);
    m_ui->StatusBar1->addWidget(m_panel3);

    // The dashboard fills the frame, without a frame of its own, under every other child window.
    m_form1 = new Form1(forms);
    m_dashboardWindow = m_ui->mdiArea->addSubWindow(m_form1, Qt::FramelessWindowHint);
    m_dashboardWindow->showMaximized();
    // The dashboard is never cut: the frame is at least as large as the dashboard's panes need, and follows them
    // when the Timer pane shows more.
    m_form1->installEventFilter(this);
    holdDashboard();
    connect(m_ui->mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (window == m_dashboardWindow)
            m_dashboardWindow->lower();
    });
    buildToolbar();
    buildWindowsMenu();

    // The commands.
    addCommand(m_ui->mnuSignOut, 2, [this] { signOut(); });
    addCommand(m_ui->MnuRefresh, 3, [this] { refresh(); });
    addCommand(m_ui->MnuRunTapon, 0, [this] { runTapon(); });
    addCommand(m_ui->mnuchange, 0, [this] { changePassword(); });
    addCommand(m_ui->mnudatabase, 0, [this] { setDatabasePath(); });
    addCommand(m_ui->mnuExit, 0, [this] { m_forms.exitProgram(); });
    addCommand(m_ui->mnuTrevoHelp, 0, [this] { helpTopics(); });
    addCommand(m_ui->mnuAboutUs, 0, [this] { about(); });
    connectViewItem(m_ui->mnuToolBar, ToolbarSwitch::Show);
    connectViewItem(m_ui->mnuStatusBar, ToolbarSwitch::Statusbar);
    connectViewItem(m_ui->MnuAppToolbar, ToolbarSwitch::Application);
    connectViewItem(m_ui->MnuPendingToolbar, ToolbarSwitch::Pending);
    connectViewItem(m_ui->mnuProjectToolbar, ToolbarSwitch::ProjectTool);
    connectViewItem(m_ui->MnuUserToolbar, ToolbarSwitch::UserTool);
    connectViewItem(m_ui->mnuReportToolbar, ToolbarSwitch::ReportTool);
    registerFeatures(*this);

    // The pending requests are unknown until they are looked up.
    m_ui->mnuPendings->menuAction()->setEnabled(false);
    setPendingCommands(false, false, false);

    m_ui->mdiArea->viewport()->setMouseTracking(true);
    m_ui->mdiArea->viewport()->installEventFilter(this);
    m_ui->MainToolbar->setMouseTracking(true);
    m_ui->MainToolbar->installEventFilter(this);
    for (QToolButton* button : m_ui->MainToolbar->findChildren<QToolButton*>())
        button->installEventFilter(this);

    showHint(kReady);
}

MDIForm1::~MDIForm1() = default;

Class1& MDIForm1::data()
{
    return m_data.get(m_forms);
}

IndexedToolBar* MDIForm1::toolbar() const
{
    return m_ui->MainToolbar;
}

bool MDIForm1::taponEnabled() const
{
    return m_taponEnabled;
}

bool MDIForm1::signOutEnabled() const
{
    return m_ui->mnuSignOut->isEnabled();
}

void MDIForm1::setDayOpen(bool open)
{
    m_taponEnabled = !open;
    m_ui->mnuTapon->setEnabled(!open);
    setCommandEnabled(m_ui->mnuSignOut, open);
}

void MDIForm1::showHint(const QString& text)
{
    m_panel1->setText(text);
}

QString MDIForm1::hint() const
{
    return m_panel1->text();
}

void MDIForm1::showSignedInCount(int count)
{
    m_panel3->setText(QStringLiteral("Signed in Users: %1").arg(count));
}

void MDIForm1::setDashboardEnabled(bool enabled)
{
    m_dashboardWindow->setEnabled(enabled);
}

// ---- Commands ----

void MDIForm1::addCommand(QAction* item, int button, std::function<void()> run)
{
    m_commands.insert(item, std::move(run));
    if (button > 0)
        m_buttons.insert(item, button);
    connect(item, &QAction::triggered, this, [this, item] { runCommand(item); });
}

QAction* MDIForm1::menuItem(const char* name) const
{
    auto* item = findChild<QAction*>(QLatin1String(name));
    if (!item)
        qFatal("The main window has no menu item %s", name);
    return item;
}

int MDIForm1::buttonNumber(const char* key) const
{
    if (!*key)
        return 0;
    const IndexedToolBar* bar = m_ui->MainToolbar;
    for (int index = 1; index <= bar->buttonCount(); ++index) {
        if (bar->key(index) == QLatin1String(key))
            return index;
    }
    qFatal("The toolbar has no button %s", key);
}

void MDIForm1::addWindow(const QString& name, ChildFactory make, ChildBorder border)
{
    m_windows.insert(name, {std::move(make), border});
}

QWidget* MDIForm1::openWindow(const QString& name)
{
    const auto window = m_windows.constFind(name);
    if (window == m_windows.constEnd())
        qFatal("No window %s is registered with the main window", qPrintable(name));
    return loadChild(name, window->make, nullptr, window->border);
}

void MDIForm1::addWindowCommand(const char* item, const char* button, const QString& window)
{
    addCommand(menuItem(item), buttonNumber(button), [this, window] { openWindow(window); });
}

void MDIForm1::addDialogCommand(const char* item, const char* button, DialogFactory make)
{
    addCommand(menuItem(item), buttonNumber(button), [this, make = std::move(make)] { showModal(make()); });
}

const trevo::LoggedInUser& MDIForm1::user() const
{
    return m_form1->user();
}

// An item can be chosen while it and every menu above it are shown and enabled.
bool MDIForm1::canChoose(const QAction* item) const
{
    if (!item->isVisible() || !item->isEnabled())
        return false;
    for (QObject* owner : item->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            if (!canChoose(menu->menuAction()))
                return false;
        }
    }
    return true;
}

void MDIForm1::runCommand(QAction* item)
{
    if (!canChoose(item))
        return;
    const auto command = m_commands.constFind(item);
    if (command != m_commands.constEnd())
        (*command)();
}

void MDIForm1::setCommandEnabled(QAction* item, bool enabled)
{
    item->setEnabled(enabled);
    if (const int button = m_buttons.value(item))
        m_ui->MainToolbar->setButtonEnabled(button, enabled);
}

void MDIForm1::buildToolbar()
{
    IndexedToolBar* bar = m_ui->MainToolbar;
    for (const ButtonEntry& entry : kButtons) {
        if (!*entry.key)
            bar->addSeparatorButton();
        else
            bar->addButton(QLatin1String(entry.key), QLatin1String(entry.toolTip), style()->standardIcon(entry.icon));
    }
    // A separator, or a number without a command, does nothing.
    connect(bar, &IndexedToolBar::buttonClick, this, [this](int index, const QString&) {
        for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it) {
            if (it.value() == index) {
                runCommand(it.key());
                return;
            }
        }
    });
}

// The Windows menu lists the open child windows; choosing one brings it to the front.
void MDIForm1::buildWindowsMenu()
{
    connect(m_ui->mnuWindows, &QMenu::aboutToShow, this, [this] {
        m_ui->mnuWindows->clear();
        int number = 0;
        for (QMdiSubWindow* window : m_ui->mdiArea->subWindowList()) {
            if (!window->isVisible() || !window->widget())
                continue;
            ++number;
            QAction* item =
                m_ui->mnuWindows->addAction(QStringLiteral("&%1 %2").arg(number).arg(window->widget()->windowTitle()));
            item->setCheckable(true);
            item->setChecked(window == m_ui->mdiArea->activeSubWindow());
            QPointer<QMdiSubWindow> target = window;
            connect(item, &QAction::triggered, this, [this, target] {
                if (!target)
                    return;
                if (target->isMinimized())
                    target->showNormal();
                m_ui->mdiArea->setActiveSubWindow(target);
            });
        }
    });
}

// Each step runs even when the open-day check has hidden the frame; the lists behind it are still refilled.
void MDIForm1::refresh()
{
    Class1& object = data();
    if (!sessionStillActive(object))
        return;
    const bool dayChecked = checkDay(object, m_form1->user().empId);
    if (trevo::programEnding())
        return;
    if (dayChecked)
        m_form1->checkRunningRecord(object);
    m_form1->fillAttendanceSheet(object);
    m_form1->fillOwnDaySheet(object);
    m_form1->fillProjects(object);
    if (m_form1->user().isAdministrator())
        showPendingRequests(object);
}

// The sign-in module lies beside this program; it is started on its own and nothing passes between the two.
void MDIForm1::runTapon()
{
    trevo::startProgramOrTell(QStringLiteral("Tapon"),
                              QStringLiteral("The sign-in module cannot be started: the program \"Tapon\" is not in "
                                             "the folder of Varnel Trevo"),
                              QStringLiteral("The sign-in module \"Tapon\" could not be started."));
}

void MDIForm1::changePassword()
{
    loadChild(
        QStringLiteral("Form4"),
        [this]() -> QWidget* {
            const trevo::LoggedInUser& user = m_form1->user();
            return new Form4(QString::number(user.empId), user.fullName(),
                             [this] { return std::make_unique<Class1>(m_forms); });
        },
        nullptr, ChildBorder::Fixed);
}

// The data-source window is shown before the frame goes, so that the program never ends without it. The program
// does not start itself again: the data-source window ends it and tells the user to run it again, and the question
// says so beforehand.
void MDIForm1::setDatabasePath()
{
    if (trevo::messageBox(QStringLiteral("If you proceed the application will end; start it again once the database "
                                         "is chosen. Do you want to proceed? "),
                          trevo::MsgButtons::YesNo, trevo::MsgIcon::Exclamation) != trevo::MsgAnswer::Yes)
        return;
    m_forms.showDSN();
    m_forms.unloadMain();
}

void MDIForm1::helpTopics()
{
    ShowHelpTopic(trevo::helpFilePath(), QStringLiteral("1-Getting Started.htm"));
}

void MDIForm1::about()
{
    showModal(new FrmAboutMe(this));
}

// ---- Role rules and the View items ----

QString MDIForm1::role() const
{
    return m_form1->user().permission;
}

void MDIForm1::showRoleMenus(bool administrator)
{
    for (QMenu* menu : {m_ui->MnuUserS, m_ui->mnusetup, m_ui->mnuEdit, m_ui->mnuPendings})
        menu->menuAction()->setVisible(administrator);
    m_ui->mnuReqest->menuAction()->setVisible(true);
    m_ui->mnuchange->setVisible(true);
    m_ui->mnuprojectTask->menuAction()->setVisible(administrator);
    m_ui->mnualluserReport->setVisible(administrator);
    m_ui->mnuAttendanceReport->setVisible(true);
    m_ui->mnuProjectReport->setVisible(true);
    m_ui->mnuAppRecord->menuAction()->setVisible(administrator);
    m_ui->MnuPendingToolbar->setVisible(administrator);
    m_ui->mnuProjectToolbar->setVisible(administrator);
    m_ui->MnuUserToolbar->setVisible(administrator);
    m_ui->mnuReportToolbar->setVisible(true);
    m_ui->MainToolbar->setButtonsVisible(5, 18, administrator);
}

// A day not yet signed in: the menus that need a signed-in day are hidden.
void MDIForm1::menuesSignout()
{
    for (QMenu* menu : {m_ui->MnuUserS, m_ui->mnusetup, m_ui->mnuEdit, m_ui->mnuPendings, m_ui->mnuReqest})
        menu->menuAction()->setVisible(false);
    m_ui->mnuchange->setVisible(false);
}

void MDIForm1::setPendingCommands(bool leave, bool correction, bool shortLeave)
{
    const std::pair<QAction*, bool> items[] = {{m_ui->mnuPendingsLeave, leave},
                                               {m_ui->mnuPendingsCorrection, correction},
                                               {m_ui->mnuPendingsShort, shortLeave}};
    bool any = false;
    for (const auto& [item, open] : items) {
        setCommandEnabled(item, open);
        any = any || open;
    }
    m_ui->mnuPendings->menuAction()->setEnabled(any);
}

void MDIForm1::setToolbarShown(bool on, bool allGroupItems)
{
    m_ui->mnuToolBar->setChecked(on);
    m_ui->MainToolbar->setVisible(on);
    if (allGroupItems) {
        for (QAction* item : {m_ui->MnuAppToolbar, m_ui->MnuPendingToolbar, m_ui->MnuUserToolbar,
                              m_ui->mnuProjectToolbar, m_ui->mnuReportToolbar})
            item->setEnabled(on);
    } else {
        m_ui->MnuAppToolbar->setEnabled(on);
    }
}

void MDIForm1::applySwitch(ToolbarSwitch which, bool on)
{
    switch (which) {
    case ToolbarSwitch::Show:
        setToolbarShown(on, true);
        return;
    case ToolbarSwitch::Statusbar:
        m_ui->mnuStatusBar->setChecked(on);
        m_ui->StatusBar1->setVisible(on);
        return;
    default:
        break;
    }
    for (const Group& group : kGroups) {
        if (group.which == which) {
            m_ui->MainToolbar->setButtonsVisible(group.first, group.last, on);
            groupItem(which)->setChecked(on);
        }
    }
}

QAction* MDIForm1::groupItem(ToolbarSwitch which) const
{
    switch (which) {
    case ToolbarSwitch::Application:
        return m_ui->MnuAppToolbar;
    case ToolbarSwitch::Pending:
        return m_ui->MnuPendingToolbar;
    case ToolbarSwitch::UserTool:
        return m_ui->MnuUserToolbar;
    case ToolbarSwitch::ProjectTool:
        return m_ui->mnuProjectToolbar;
    case ToolbarSwitch::ReportTool:
        return m_ui->mnuReportToolbar;
    case ToolbarSwitch::Show:
        return m_ui->mnuToolBar;
    case ToolbarSwitch::Statusbar:
        return m_ui->mnuStatusBar;
    }
    return nullptr;
}

// The role's row, read at login; a role word without a row of its own, or a file that cannot be read, changes
// nothing.
void MDIForm1::ToolBars()
{
    const std::optional<trevo::RoleSettings> row =
        trevo::roleSettings(data().settingsConnection(), role()).value_or(std::nullopt);
    if (!row)
        return;
    const trevo::RoleSettings& on = *row;
    if (on.users == trevo::kAdministrator) {
        setToolbarShown(on[ToolbarSwitch::Show], true);
        applySwitch(ToolbarSwitch::Statusbar, on[ToolbarSwitch::Statusbar]);
        for (ToolbarSwitch which : {ToolbarSwitch::Application, ToolbarSwitch::Pending, ToolbarSwitch::ProjectTool,
                                    ToolbarSwitch::UserTool, ToolbarSwitch::ReportTool})
            applySwitch(which, on[which]);
    } else if (on.users == kUser) {
        applySwitch(ToolbarSwitch::Statusbar, on[ToolbarSwitch::Statusbar]);
        setToolbarShown(on[ToolbarSwitch::Show], false);
        applySwitch(ToolbarSwitch::Application, on[ToolbarSwitch::Application]);
        applySwitch(ToolbarSwitch::ReportTool, on[ToolbarSwitch::ReportTool]);
    }
}

// A View item flips what it governs on screen, then stores the choice in the role's row (the next login of the
// role on this workstation finds it). The screen keeps the change when the row cannot be written.
void MDIForm1::connectViewItem(QAction* item, ToolbarSwitch which)
{
    addCommand(item, 0, [this, item, which] {
        const bool on = item->isChecked();
        applySwitch(which, on);
        trevo::storeRoleSwitch(data().settingsConnection(), role(), which, on);
    });
}

// ---- Child windows ----

QWidget* MDIForm1::childWindow(const QString& name) const
{
    for (QMdiSubWindow* frame : m_ui->mdiArea->subWindowList()) {
        if (frame != m_dashboardWindow && frame->objectName() == name && frame->widget() && !frame->isHidden())
            return frame->widget();
    }
    return nullptr;
}

QWidget* MDIForm1::loadChild(const QString& name, const ChildFactory& make, QWidget* disabled, ChildBorder border)
{
    QWidget* target = frameOf(disabled ? disabled : m_form1);
    if (QWidget* open = childWindow(name)) {
        target->setEnabled(false);
        m_ui->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
        return open;
    }
    target->setEnabled(false);
    QWidget* window = make();
    if (!window) {
        target->setEnabled(true);
        return nullptr;
    }
    // Qt gives a dialog's default button back after the focus has been on another button only in a window of its
    // own; inside the frame the button would lose it for good. A default button that does not follow the focus
    // keeps it.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isDefault())
            button->setAutoDefault(false);
    }
    Qt::WindowFlags flags = Qt::SubWindow;
    if (border == ChildBorder::Fixed)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    QMdiSubWindow* frame = m_ui->mdiArea->addSubWindow(window, flags);
    frame->setObjectName(name);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowIcon(windowIcon());
    new ChildWatch(this, frame, window, target);
    frame->show();
    if (border == ChildBorder::Fixed)
        frame->setFixedSize(frame->sizeHint());
    else
        frame->resize(frame->sizeHint());
    QRect place = frame->geometry();
    place.moveCenter(m_ui->mdiArea->viewport()->rect().center());
    frame->move(place.topLeft().x() < 0 ? 0 : place.left(), place.top() < 0 ? 0 : place.top());
    m_ui->mdiArea->setActiveSubWindow(frame);
    focusFirstControl(window);
    return window;
}

int MDIForm1::showModal(QDialog* dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    std::unique_ptr<QDialog> owned(dialog);
    if (dialog->parentWidget() != this)
        dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
    return dialog->exec();
}

// ---- Events ----

void MDIForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    raise();
    activateWindow();
}

// Hidden for a sign-out (or the end): no window opened for this user may wait behind the next login.
void MDIForm1::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    if (event->spontaneous() || isMinimized())
        return;
    for (QMdiSubWindow* frame : m_ui->mdiArea->subWindowList()) {
        if (frame != m_dashboardWindow)
            frame->close();
    }
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    event->ignore(); // the unload hides the window
    m_forms.unloadMain();
}

// The frame's least size follows what the dashboard needs (QMainWindow takes its least size from its central
// widget's), so a frame made small never cuts the dashboard.
void MDIForm1::holdDashboard()
{
    const QMargins around = m_dashboardWindow->contentsMargins() + m_ui->mdiArea->contentsMargins();
    const QSize needs = m_form1->minimumSizeHint().expandedTo(m_form1->minimumSize());
    m_ui->mdiArea->setMinimumSize(needs.grownBy(around));
}

// The dashboard's new needs; "Ready" over the frame's empty area and over the toolbar.
bool MDIForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form1 && event->type() == QEvent::LayoutRequest)
        holdDashboard();
    if ((event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) &&
        (watched == m_ui->mdiArea->viewport() || watched == m_ui->MainToolbar ||
         (watched->parent() == m_ui->MainToolbar && qobject_cast<QToolButton*>(watched))))
        showHint(kReady);
    return QMainWindow::eventFilter(watched, event);
}

} // namespace trevo::client
