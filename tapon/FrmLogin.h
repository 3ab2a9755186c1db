#pragma once

#include "tapon/SignClass.h"
#include "tapon/TaponIcons.h"

#include <QDate>
#include <QDialog>
#include <QIcon>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTime>

#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;

namespace trevo::tapon {

namespace Ui {
class FrmLogin;
}
class FrmAttendMessage;

// The sign-in module's only window and its state: which user is served (TxtId), whether his day is open
// (lblCheck), whether his task clock runs (LblIconCheck), the visible panel, the captions of its buttons and of
// the tray menu, and the tray icon. Closing or minimising it only hides it while the notification area holds its
// icon; where there is no notification area the window keeps a task-bar entry and shows the tray menu as its
// "File" menu.
class FrmLogin : public QDialog
{
    Q_OBJECT
public:
    enum class Tray { Detect, Present, Absent };
    // What the tray menu's first item does; its caption follows.
    enum class ShowCommand { SignIn, ClockIn, ClockOut };
    // Tests hand in a fixed server clock (nullptr: the file server's clock beside the database).
    explicit FrmLogin(Tray tray = Tray::Detect, trevo::ServerClockSource* clock = nullptr, QWidget* parent = nullptr);
    ~FrmLogin() override;

    bool connected() const { return conect; } // the last connection attempt succeeded
    int pauseCount() const { return PauseCount; }

    SignClass& data();
    bool hasTray() const { return m_trayAvailable; }
    QSystemTrayIcon* trayIcon() const { return m_tray; }
    FrmAttendMessage* missedSignOut();

    // The timers' ticks; the timers call them, and so may tests.
    void Timer1_Timer();
    void Timer2_Timer();

    // What the data-access object and the tests read; the data-access object reports its connection and the
    // server clock, and asks for a missing database.
    QString loginName() const;
    QString servedId() const; // TxtId: empty while nobody is served
    void setConnected(bool open);
    void showServerNotice(bool shown);
    const QIcon& stateIcon(TaponPicture picture) const;
    QString project() const;
    QString task() const;
    // The window in the normal state, shown and on top.
    void showWindow();
    // No database: the user is asked to select it, and the window comes back.
    void askForDatabase();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Esc does nothing: the window is left by Close or hidden by minimising
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_CmdLog_clicked();
    void on_CmdChecked_clicked();
    void on_CmdCancel_clicked();
    void on_CmdHelp_clicked();
    void on_CmbProject_activated(int index);

private:
    // The window's own state: the boxes, the served user, the words, icons, captions and panels.
    void setLoginName(const QString& name);
    QString password() const;
    void clearPassword();
    void focusLoginName();
    void focusPassword();
    int servedEmpId() const;
    QString servedName() const;
    void setServedUser(int empId, const QString& fullName, const QString& permission);
    // Nobody is served: the refresh waits for the next login.
    void clearServedUser();
    bool isAdministrator() const; // the served user's permission is H ("Administrator")
    bool serverNoticeShown() const;
    // The day's and the task's state; their labels show the words "Tapon"/"SignOut" and "Clockin"/"Clockout".
    enum class DayState { Unknown, Open, SignedOut };
    enum class ClockState { Unknown, Running, Stopped };
    DayState dayState() const { return m_dayState; }
    void setDayState(DayState state);
    ClockState clockState() const { return m_clockState; }
    void setClockState(ClockState state);
    bool loggedOn() const { return m_loggedOn; } // CmdLog reads "&Logout"
    void setSignedInOn(const QDate& day, const QTime& time);
    void setStateIcon(TaponPicture picture); // the window's icon and the tray icon
    void setMnuShowCommand(ShowCommand command);
    void setRefresh(bool on); // Timer1
    void setTimer2(bool on);
    // CmdChecked: "C&lock Out" or "C&lock In", and whether Enter presses it.
    void setClockButton(bool clockOut, bool isDefault);
    void showClockButton(bool shown);

    // Panels: the login boxes, the project choice, the running task.
    void showLoginPanel();   // framMain shown, FramProject and Frunningtime hidden
    void showProjectPanel(); // FramProject shown, framMain and Frunningtime hidden
    void showRunningPanel(); // Frunningtime shown, framMain and FramProject hidden
    void hideWorkPanels();   // FramProject and Frunningtime hidden

    // The Signed out state, as an attendance check with no open day and the Logout button leave it.
    void showSignedOut();
    // The open-day settings of a day begun today; icon and MnuShow follow the task-clock word.
    void showDayOpen();
    // The running record in its panel, with the button, the tray item, the task-clock word and the second timer
    // of a running task clock (the icon follows from the caller).
    void showTaskRunning(const QString& project, const QString& task, const QDateTime& start, bool clockOutDefault);
    // The Logged on state that a good login completes.
    void showLoggedOn();

    // The project and task lists. A refill keeps the chosen project and task while they are still listed.
    // Returns whether the chosen project is still listed and chosen.
    bool setProjects(const QStringList& projects);
    void setTasks(const QStringList& tasks, bool keepChoice);
    void focusProjects();
    void focusTasks();
    // The tray icon leaves the notification area.
    void removeTrayIcon();

    // Tray menu commands.
    void MnuShow_Click();
    void MnuSignOut_Click();
    void mnuHelp_Click();
    void mnuRunTrevo_Click();
    void MnuOpen_Click();
    void MnuExit_Click();

    void buildMenu();
    void trayActivated(QSystemTrayIcon::ActivationReason reason);
    void hover(QObject* over);
    void notConnected();
    void Load();
    void setLoggedOn(bool loggedOn);

    // The sequences of the buttons, the menu and the refresh. Each tells what its data-access object's operations
    // return; signIn and signOut return whether the act went through (else the user has been told).
    void logIn();
    bool signIn();
    bool signOut();
    // The served user's open day checked, a day left open on an earlier date closed at the time asked in the
    // missed-sign-out dialog; the window follows it. Whether the check ran to its end; a deactivated account is
    // told.
    bool checkDay();
    // The served user's running record checked; the window follows it and tells a failure.
    void checkRunning();
    // The served user's project list as his permission offers it; a project still listed stays chosen, and so
    // does its task while still offered.
    void fillProjects();
    // The window from the served user's account of the last login name, when it is active.
    void loadServedUser();
    void clockIn();
    void clockOut();
    // The served user's account is no longer active: told, the window back to its login panel, nobody served.
    void accountDeactivated();
    // After a record was stopped: the project choice back, Clock In.
    void showClockedOut();

    const QIcon ImgIcon1; // not logged on
    const QIcon ImgIcon2; // logged on
    const QIcon ImgIcon3; // task clock running

    bool conect = false;      // the last connection attempt succeeded
    int PauseCount = 0;       // seconds counted while the refresh is paused
    QTimer* Timer1 = nullptr; // the refresh, every 15 seconds
    QTimer* Timer2 = nullptr; // re-arms a paused refresh, every second

    // The tray pop-up menu ("File") and its items; tests find them by object name.
    QMenu* mnuShowMenu = nullptr;
    QAction* MnuShow = nullptr;
    QAction* MnuSignOut = nullptr;
    QAction* mnuSpliter2 = nullptr;
    QAction* mnuHelp = nullptr;
    QAction* mnuRunTrevo = nullptr;
    QAction* MnuOpen = nullptr;
    QAction* mnseprator3 = nullptr;
    QAction* MnuExit = nullptr;

    std::unique_ptr<Ui::FrmLogin> m_ui;
    std::unique_ptr<SignClass> m_data;
    QPointer<FrmAttendMessage> m_missedSignOut;
    QSystemTrayIcon* m_tray = nullptr;
    QMenuBar* m_menuBar = nullptr;
    bool m_trayAvailable = false;
    bool m_trayBusy = false;
    trevo::ServerClockSource* m_clock = nullptr;
    bool m_busy = false; // a command, a refresh or one of their dialogs is running
    // The state the captions show; nothing reads a caption back.
    QPushButton* m_hovered = nullptr; // the button last highlighted (HoverCaption)
    bool m_loggedOn = false;
    bool m_clockOut = false;
    ShowCommand m_showCommand = ShowCommand::SignIn;
    QString m_permission;     // the served user's
    DayState m_dayState = DayState::Unknown;
    ClockState m_clockState = ClockState::Unknown;
    class Busy;
};

} // namespace trevo::tapon
