#pragma once

#include "core/AttendanceDay.h"
#include "core/DayStatus.h"
#include "core/LoginCheck.h"
#include "core/Permission.h"
#include "core/SignDeskData.h"

#include <QDate>
#include <QString>

#include <optional>

namespace trevo::reception {

class FrmLogin;

// The reception desk's data-access object. The login window, the desk window and the change-password dialog each
// own one; every one has its own connections and its own last server time. The attendance and task operations act
// on the employee whose id they are given, as the receptionist the desk names; their rules and statements are those
// of core/, shared with the other programs. It shows nothing: its operations return their outcomes and rows, and
// the desk's windows show them.
class ClsMain : public SignDeskData
{
public:
    ClsMain(FrmLogin& login, ServerClockSource* clock);

    int arrayindex = 0; // not used by the desk (the desk window keeps its own)

    // The check of the name and password typed in the login window: the account, its permission for the desk and
    // the gate. The login window runs the rest of the login.
    LoginResult login1(const QString& loginName, const QString& password);

    // The open attendance rows of the server day last read; nullopt when the database could not be read.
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
    // `ask` gives; nothing is held in the database while it waits.
    CheckOutcome AttendanceCheck(const Actor& receptionist, int empId, const AskSignOut& ask);

    // The desk's writes act as the receptionist: each checks her account inside its own transaction. NotAllowed: she
    // may no longer act. Failed: the database refused (the connection or the last failure tells why).
    enum class SignInOutcome { SignedIn, AlreadyOpen, NotAllowed, NoServerTime, Failed };
    // Signs the employee in for the server's day.
    SignInOutcome tapon(const Actor& receptionist, int empId);

    // EarlierDay: the open day began on an earlier date and nothing was written; the desk closes it through
    // AttendanceCheck, whose failure is CheckFailed and whose dialog, left, is Cancelled.
    enum class SignOutOutcome {
        SignedOut,
        NothingOpen,
        EarlierDay,
        NotAllowed,
        Cancelled,
        NoServerTime,
        CheckFailed,
        Failed
    };
    // Closes the employee's open day at the server's date and time and stops his running task, both or neither.
    SignOutOutcome Signout(const Actor& receptionist, int empId);

    // Every active employee's attendance of the day, for the desk's list and id combo; as far as it was read.
    DayListing Users(const QDate& dat);
    // The employee's status on the server day, from his rows: outer empty when they could not be read, inner
    // empty when he has none.
    Lookup<DayStatus> UsersStatus(int eid);

    // Whether the receptionist's own account is, as stored now, still active with a permission that opens the
    // desk (Allowed), or why not.
    ActorCheck receptionistMayAct(int receptionistId);
    // Whether her account is still active at all, as stored now; false also when it cannot be read.
    bool receptionistActive(int receptionistId);

protected:
    void askForDatabase() override;

private:
    FrmLogin& m_login;
};

} // namespace trevo::reception
