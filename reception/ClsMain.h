#pragma once

#include "tapon/shared/SignDeskData.h"

#include <QDate>
#include <QString>

#include <optional>

namespace trevo::reception {

class FrmLogin;
class FrmMain;

// The reception desk's data-access object. The login window, the desk window and the change-password dialog each
// own one; every one has its own connections and its own last server time. The attendance and task operations act
// on the employee whose id they are given; their rules and statements are those of core/, shared with the other
// programs.
class ClsMain : public tapon::SignDeskData
{
public:
    ClsMain(FrmLogin& login, trevo::ServerClockSource* clock);

    int arrayindex = 0; // not used by the desk (the desk window keeps its own)

    // The login of the name and password typed in the login window; true when the desk session has begun.
    bool login1(const QString& loginName, const QString& password);

    // The open attendance rows of the server day last read; the desk's status bar shows the count. nullopt (and
    // the status bar as it was) when the database could not be read.
    std::optional<int> OnlineUsers();

    enum class CheckOutcome {
        NoOpenDay,        // may be signed in
        ClosedEarlierDay, // a day left open on an earlier date was closed at the time given; may be signed in
        OpenToday,        // signed in already
        Cancelled,        // the missed-sign-out dialog was left without a time (or the program is ending)
        NoServerTime,
        NotAllowed, // the receptionist may no longer act: she has been told and the session has ended
        Failed,
    };
    // The employee's open day. One left open on an earlier date is closed, on its own date, at the sign-out time
    // asked in the missed-sign-out dialog; nothing is held in the database while it waits. The desk's own Sign
    // In / Sign Out item follows the receptionist's own day only.
    CheckOutcome AttendanceCheck(int empId);

    // The desk's writes act as the receptionist: each checks her account inside its own transaction. NotAllowed: she
    // may no longer act, has been told, and the session has ended.
    enum class SignInOutcome { SignedIn, AlreadyOpen, NotAllowed, Failed };
    // Signs the employee in for the server's day; a failure has been told.
    SignInOutcome tapon(int empId);

    enum class SignOutOutcome { SignedOut, NothingOpen, NotAllowed, Failed };
    // Closes the employee's open day at the server's date and time and stops his running task, both or neither;
    // a day open since an earlier date goes through the missed-sign-out dialog. A failure has been told.
    SignOutOutcome Signout(int empId);

    // Refills the desk's list and id combo with every active employee's attendance of the day.
    void Users(const QDate& dat);
    // Sets the desk's Login User / Logout User button for the employee from his rows of the server day. For the
    // receptionist herself, a day no longer open ends the desk session. False when the rows could not be read.
    bool UsersStatus(int eid);

    // Whether the receptionist's own account is, as stored now, still active with a permission that opens the
    // desk. When it is not she is told and the session ends. What a failed read tells: the sign-in or the sign-out
    // failure, or nothing (`ReadFailure::Silent`).
    enum class ReadFailure { SignIn, SignOut, Silent };
    bool receptionistMayAct(ReadFailure failure);

private:
    FrmMain& desk();
    // The receptionist as the desk's writes check her.
    trevo::Actor receptionist();
    // A write refused her: she is told why, and the session ends.
    void receptionistRefused();

    FrmLogin& m_login;
};

} // namespace trevo::reception
