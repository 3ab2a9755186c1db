#pragma once

#include "core/DataAccess.h"
#include "core/LocalSettings.h"
#include "core/LoginCheck.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

namespace Ui {
class MDIForm1;
}
class QAction;
class QDialog;
class QLabel;
class QMdiSubWindow;

namespace trevo {
class IndexedToolBar;
} // namespace trevo

namespace trevo::client {

class Class1;
class Form1;
class Forms;

// The main window: a frame for the dashboard and the other child windows, with the menus, the toolbar
// `MainToolbar` and the status bar `StatusBar1`. Whether the user's day is open is held by its two File items:
// Sign In (never shown) is enabled while it is not, Sign Out while it is.
//
// Every command runs only while its item can be chosen: a hidden or disabled item does nothing through its
// shortcut, and a toolbar button runs its item's command under the same rule.
class MDIForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit MDIForm1(Forms& forms);
    ~MDIForm1() override;

    Class1& data();
    Form1* form1() const { return m_form1; }
    IndexedToolBar* toolbar() const;

    bool taponEnabled() const;
    bool signOutEnabled() const;
    void setDayOpen(bool open);

    // Panel 1 of the status bar: a short hint for the control under the mouse. Child windows write theirs here.
    void showHint(const QString& text);
    QString hint() const;
    void showSignedInCount(int count); // panel 3
    void setDashboardEnabled(bool enabled);

    // The role's toolbar and status-bar switches from "Settings.mdb".
    void ToolBars();
    // The menus and buttons of a signed-in day, by role.
    void showRoleMenus(bool administrator);
    // The pending-request commands by the open requests that `data` finds (on the asking window's connection).
    void showPendingRequests(Class1& data);

    // Child windows. `make` creates the window, or gives null when it must not open (the user has been told).
    using ChildFactory = std::function<QWidget*()>;
    using DialogFactory = std::function<QDialog*()>;
    enum class ChildBorder { Sizable, Fixed };

    // Opens a child window inside the frame under `name`. `disabled` (the dashboard when null) is disabled
    // first and enabled again, once, when the child closes, hides itself or is deleted. A window of that name
    // that is open already stays as it is and comes to the front. Returns the window, or null when there is none.
    QWidget* loadChild(const QString& name, const ChildFactory& make, QWidget* disabled = nullptr,
                       ChildBorder border = ChildBorder::Sizable);
    // The open child window of that name, else null.
    QWidget* childWindow(const QString& name) const;
    // Shows a dialog modal over the frame, with nothing disabled; the dialog is deleted when it closes.
    int showModal(QDialog* dialog);

    // The session of the logged-in user (MDIForm1Session.cpp). Each step runs on the data-access object of the
    // window that asks for it, and tells the user what went wrong.
    // The login sequence once the login check has passed, up to the start of the dashboard's timer; whether the
    // session started (when not, the login window is back).
    bool startSession(Class1& data, const trevo::LoggedInUser& user);
    // The day's sign-in with the menus and sheets of a signed-in day; false when the day was not signed in.
    bool signIn(Class1& data, int empId);
    // The open-day check: sets the day's menus; a day left open on an earlier date is closed through the
    // missed-sign-out dialog; with no open day the login window replaces the main window. Whether the day could be
    // checked with the server's clock.
    bool checkDay(Class1& data, int empId);
    // Whether the logged-in account is, as stored now, still active; one that is not ends the session.
    bool sessionStillActive(Class1& data);
    // The logged-in account is no longer active: he is told, and the login window replaces the main window with
    // everything opened in it.
    void accountDeactivated(Class1& data);
    // The role rules. menuesTapon: the menus and buttons of a signed-in day by role, and the dashboard's dates,
    // projects and day sheet; whether those lists could be read. menuesSignout: the menus of a day not yet signed
    // in.
    bool menuesTapon(Class1& data);
    void menuesSignout();
    // The main window (and its cycle) gives way to the login window.
    void backToLogin(Class1& data);
    // The program leaves while the user's session runs (Exit, the close box, a request of the sign-in module): the
    // cycle stops and the session's last heartbeat no longer holds his name, so that a new start may log him in
    // at once. His day stays open and a running task runs on.
    void leaveProgram();
    // The signed-in count in panel 3; false (after telling the user) when it cannot be read.
    bool showOnlineUsers(Class1& data);

    // What each folder of the program registers with the frame (client/Features.h): its windows by name, and which
    // menu item (by object name) and toolbar button (by key; none when empty) opens each window or shows a dialog.
    void addWindow(const QString& name, ChildFactory make, ChildBorder border = ChildBorder::Fixed);
    void addWindowCommand(const char* item, const char* button, const QString& window);
    void addDialogCommand(const char* item, const char* button, DialogFactory make);
    // Opens the registered window of that name as its command does; null when it did not open.
    QWidget* openWindow(const QString& name);
    // What the registered windows are made with: the program's windows and the logged-in user.
    Forms& forms() const { return m_forms; }
    const trevo::LoggedInUser& user() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One command: its menu item, its toolbar button (0 for none) and what it does.
    void addCommand(QAction* item, int button, std::function<void()> run);
    QAction* menuItem(const char* name) const;
    int buttonNumber(const char* key) const;
    void runCommand(QAction* item);
    bool canChoose(const QAction* item) const;
    void setCommandEnabled(QAction* item, bool enabled);
    void buildToolbar();
    bool showSession(Class1& data);
    bool stopSession(Class1& data, const trevo::DatabaseFailure& failure);
    void signInFailed(const trevo::DatabaseFailure& failure);
    void buildWindowsMenu();
    void holdDashboard();
    // The pending-request commands by the open requests of each kind (the submenu while any of them is on).
    void setPendingCommands(bool leave, bool correction, bool shortLeave);

    // The commands.
    void signOut();
    void refresh();
    void runTapon();
    void changePassword();
    void setDatabasePath();
    void helpTopics();
    void about();

    // The View items and what each governs.
    void connectViewItem(QAction* item, trevo::ToolbarSwitch which);
    void applySwitch(trevo::ToolbarSwitch which, bool on);
    void setToolbarShown(bool on, bool allGroupItems);
    QAction* groupItem(trevo::ToolbarSwitch which) const;
    QString role() const;

    std::unique_ptr<Ui::MDIForm1> m_ui;
    Forms& m_forms;
    trevo::DataObject<Class1> m_data;
    Form1* m_form1;
    QMdiSubWindow* m_dashboardWindow;
    QLabel* m_panel1;
    QLabel* m_panel2;
    QLabel* m_panel3;
    QHash<QAction*, std::function<void()>> m_commands;
    QHash<QAction*, int> m_buttons;          // item -> its toolbar button
    struct RegisteredWindow
    {
        ChildFactory make;
        ChildBorder border;
    };
    QHash<QString, RegisteredWindow> m_windows;
    // Sign In is never shown, and Qt disables a hidden action: its Enabled state is kept here.
    bool m_taponEnabled = true;
    bool m_sessionRefused = false; // the session's account was found no longer active (and he has been told)
};

} // namespace trevo::client
