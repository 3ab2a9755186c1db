#pragma once

#include "reception/ClsMain.h"

#include "core/DataAccess.h"
#include "core/DayStatus.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QScopedValueRollback>

#include <memory>

class QLabel;
class QTimer;

namespace trevo::reception {

namespace Ui {
class FrmMain;
}
class FrmLogin;
class frmMessage;

// The reception desk: every active employee's attendance of a day, the Login User / Logout User command that signs
// the chosen employee in or out on his behalf, the receptionist's own Sign In / Sign Out, and the 60-second
// refresh. Loaded hidden by the first login and kept until the program ends; each session shows it.
class FrmMain : public QMainWindow
{
    Q_OBJECT
public:
    FrmMain(FrmLogin& login, trevo::ServerClockSource* clock);
    ~FrmMain() override;

    ClsMain& data();
    frmMessage* missedSignOut();

    // A command, the login, a refresh or one of their dialogs is running: the timer's tick and other commands
    // do nothing meanwhile. The desk is busy while the returned scope lives.
    [[nodiscard]] QScopedValueRollback<bool> busyScope() { return QScopedValueRollback<bool>(m_busy, true); }
    bool busy() const { return m_busy; }

    // Handlers, which the tests may call too.
    void Timer1_Timer();
    void loginUserCommand(); // Cmdlogin and mnuLogin
    void mnuSign_Click();
    void Toolbar1_ButtonClick(int index);
    void refresh(); // mnuRefresh, mnuRefresh1 (F5), toolbar button 4
    void ListViewuser();
    void CombUserId_Changed(); // its Click and LostFocus

    // The receptionist the desk serves, and what the desk shows of her and of the list.
    void setReceptionist(int empId, const QString& fullName);
    bool isReceptionist(int empId) const;
    QString receptionId() const; // txtReceptionId
    bool ownDayOpen() const { return m_ownDayOpen; }
    void setOwnDayOpen(bool open); // mnuSign: "Sign Out" while her day is open, "Sign In" otherwise
    // What Cmdlogin and mnuLogin do for the chosen employee; the captions follow.
    enum class DeskCommand { LoginUser, LogoutUser, OnLeave };
    void setCommandButton(DeskCommand command, bool enabled); // Cmdlogin alone
    void clearList();
    void showEmployees(const QList<trevo::EmployeeDay>& employees);
    void showDay(ClsMain& clsMain, const QDate& day); // the employees' rows of that day, listed
    // The signed-in count a login found: shown, and kept as the one last seen, so that the refresh relists only
    // when it changes.
    void takeSignedInCount(int count);
    int lastSignedInCount() const { return onlineuser; }
    int idsListed() const { return arrayindex; } // how many ids the list put into CombUserId
    QDate pickedDate() const;
    // The picker goes to the server day once, at the first login that finds it on no server day yet.
    void pickServerDayOnce();
    // The session begins: the desk is shown, the login window hidden, the refresh started.
    void startSession(const QString& loginName);
    // The session ends: the desk hides and the login window returns; the refresh stops when asked to.
    void endSession(bool stopRefresh);

    // The acts of a data-access object of the desk's: the employee's open day (a day left open on an earlier date
    // closed at the time asked in the missed-sign-out dialog), his sign-in and his sign-out (a day open since an
    // earlier date closed so first), each as the receptionist; her own day's item follows.
    ClsMain::CheckOutcome checkDay(ClsMain& clsMain, int empId);
    ClsMain::SignInOutcome signIn(ClsMain& clsMain, int empId);
    ClsMain::SignOutOutcome signOut(ClsMain& clsMain, int empId);

    // What the desk tells of its data-access objects' outcomes. Each returns whether the act went through; when
    // it did not, the user has been told, and a receptionist who may no longer act has lost the session.
    // `watch` began with the act: a failure's cause is the connection's or the last one it saw.
    bool signInDone(ClsMain& clsMain, ClsMain::SignInOutcome outcome, const trevo::FailureWatch& watch);
    bool signOutDone(ClsMain& clsMain, ClsMain::SignOutOutcome outcome, const trevo::FailureWatch& watch);
    // The receptionist's own account before an act: still active with a permission that opens the desk. A failed
    // read tells the sign-in or the sign-out failure, or nothing (`ReadFailure::Silent`, which lets the act go on).
    enum class ReadFailure { SignIn, SignOut, Silent };
    bool receptionistMayAct(ClsMain& clsMain, ReadFailure failure);
    // She may no longer act: told by her account as it stands now, and the session ends.
    void receptionistRefused(ClsMain& clsMain);
    void unload();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    void ListSettings();
    void buildToolbar();
    void connectHandlers();
    void setView(int view);
    void setCommands(DeskCommand command, bool enabled); // Cmdlogin and mnuLogin
    void showSignedInCount(int count);                   // the status bar's third panel
    // The receptionist as the desk's writes check her.
    trevo::Actor receptionist() const;
    // The Login User / Logout User button for the employee from his rows of the server day. For the receptionist
    // herself, a day no longer open ends the desk session. False when the rows could not be read.
    bool showUserStatus(ClsMain& clsMain, int eid);
    bool pickerShowsServerDay();
    void refreshList();
    void showServerDay();
    // After a sign-in or sign-out that was written: the server day listed, the employee chosen again.
    void listAfterWrite(int empId, bool signedIn);
    void ownSignOut();
    void pickerChanged();
    void changePassword();

    int onlineuser = 0;       // the signed-in count last seen
    int arrayindex = 0;       // how many ids the list put into CombUserId
    QTimer* Timer1 = nullptr; // the refresh, every 60 seconds; tests find it by object name

    std::unique_ptr<Ui::FrmMain> m_ui;
    FrmLogin& m_login;
    trevo::ServerClockSource* m_clock;
    trevo::DataObject<ClsMain> m_data;
    QPointer<frmMessage> m_missedSignOut;
    QLabel* m_panels[3] = {};
    QString m_loginName; // the name the session logged in with, for the heartbeat
    bool m_pickerOnServerDay = false;
    bool m_busy = false;
    bool m_ownDayOpen = true;                       // as mnuSign reads when the desk is built
    DeskCommand m_command = DeskCommand::LoginUser; // as Cmdlogin reads
    bool m_unloading = false;
};

} // namespace trevo::reception
