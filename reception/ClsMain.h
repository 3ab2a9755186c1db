#pragma once

#include "core/LoginCheck.h"
#include "core/Permission.h"
#include "core/SignDeskData.h"

#include <QDate>
#include <QString>

#include <optional>

namespace trevo::reception {

class FrmLogin;
class FrmMain;

// The reception desk's data-access object. The login window, the desk window and the change-password dialog each
// own one; every one has its own connections and its own last server time. The attendance and task operations act
// on the employee whose id they are given; their rules and statements are those of core/, shared with the other
// programs. It tells the user nothing: its operations return their outcomes, and the desk's windows tell them.
class ClsMain : public SignDeskData
{
public:
    ClsMain(FrmLogin& login, ServerClockSource* clock);

    int arrayindex = 0; // not used by the desk (the desk window keeps its own)

    // The check of the name and password typed in the login window: the account, its permission for the desk and
    // the gate. The login window runs the rest of the login.
    LoginResult login1(const QString& loginName, const QString& password);

    // The open attendance rows of the server day last read; the desk's status bar shows the count. nullopt (and
    // the status bar as it was) when the database could not be read.
    std::optional<int> OnlineUsers();

    enum class CheckOutcome {
        NoOpenDay,        // may be signed in
        ClosedEarlierDay, // a day left open on an earlier date was closed at the time given; may be signed in
        OpenToday,        // signed in already
        Cancelled,        // the missed-sign-out dialog was left without a time (or the program is ending)
        NoServerTime,
        NotAllowed, // the receptionist may no longer act
        Failed,
    };
    // The employee's open day. One left open on an earlier date is closed, on its own date, at the sign-out time
    // asked in the missed-sign-out dialog; nothing is held in the database while it waits. The desk's own Sign
    // In / Sign Out item follows the receptionist's own day only.
    CheckOutcome AttendanceCheck(int empId);

    // The desk's writes act as the receptionist: each checks her account inside its own transaction. NotAllowed: she
    // may no longer act. Failed: the database refused (the connection or the last failure tells why).
    enum class SignInOutcome { SignedIn, AlreadyOpen, NotAllowed, NoServerTime, Failed };
    // Signs the employee in for the server's day.
    SignInOutcome tapon(int empId);

    // CheckFailed: a day open since an earlier date could not be checked or closed; Cancelled: its dialog was left.
    enum class SignOutOutcome { SignedOut, NothingOpen, NotAllowed, Cancelled, NoServerTime, CheckFailed, Failed };
    // Closes the employee's open day at the server's date and time and stops his running task, both or neither;
    // a day open since an earlier date goes through the missed-sign-out dialog.
    SignOutOutcome Signout(int empId);

    // Refills the desk's list and id combo with every active employee's attendance of the day.
    void Users(const QDate& dat);
    // Sets the desk's Login User / Logout User button for the employee from his rows of the server day. For the
    // receptionist herself, a day no longer open ends the desk session. False when the rows could not be read.
    bool UsersStatus(int eid);

    // Whether the receptionist's own account is, as stored now, still active with a permission that opens the
    // desk (Allowed), or why not.
    ActorCheck receptionistMayAct();
    // Whether her account is still active at all, as stored now; false also when it cannot be read.
    bool receptionistActive();

protected:
    void askForDatabase() override;

private:
    FrmMain& desk();
    // The receptionist as the desk's writes check her.
    Actor receptionist();

    FrmLogin& m_login;
};

} // namespace trevo::reception
