#pragma once

#include "core/SignDeskData.h"

#include "core/AttendanceDay.h"
#include "core/LoginCheck.h"

#include <QString>

#include <optional>

namespace trevo::tapon {

class FrmLogin;

// The sign-in module's data-access object: one for the program's life, owned by the tray window. Its operations
// act on the served user whose id they are given and return their outcomes and rows; the window asks the
// missed-sign-out dialog, tells the outcomes and sets its own state. The rules and statements are those of core/,
// shared with the main client.
class SignClass : public SignDeskData
{
public:
    SignClass(FrmLogin& window, trevo::ServerClockSource* clock);

    // Reads the server clock; the window shows its notice while the clock cannot be read.
    bool ServerTime() override;
    // The check of the name and password typed, after a read of the server clock; the window runs the rest of the
    // login (the day checked and signed in, the window logged on).
    trevo::LoginResult login1(const QString& loginName, const QString& password);
    // The account of the workstation's last login name, when it is active: the window serves it.
    std::optional<trevo::LoggedInUser> Loadlogin(const QString& loginName);

    // The attendance sign-in for today, at ServerTimeDate. NoServerTime: the notice is showing. Nothing is written
    // unless SignedIn.
    enum class SignInOutcome { SignedIn, NoServerTime, NotAllowed, Failed };
    SignInOutcome tapon(int empId);
    // The attendance sign-out with the hours worked and the running task stopped, both or neither. EarlierDay: the
    // open day began on an earlier date and nothing was written; AttendanceCheck closes it. NoServerTime and
    // Failed: nothing was written.
    enum class SignOutOutcome { SignedOut, NothingOpen, EarlierDay, NoServerTime, NotAllowed, Failed };
    struct SignOutDone
    {
        SignOutOutcome outcome = SignOutOutcome::Failed;
        bool taskStopped = false; // a running task was stopped with the day
    };
    SignOutDone Signout(int empId);
    // The served user's open day. One left open on an earlier date is closed, on its own date, at the sign-out
    // time `ask` gives; nothing is held in the database while it waits. The first three outcomes are the check
    // run to its end; Left: the user chose to leave the program in the dialog.
    enum class CheckOutcome { NoOpenDay, OpenToday, ClosedEarlierDay, Left, NoServerTime, NotAllowed, Failed };
    struct CheckResult
    {
        CheckOutcome outcome = CheckOutcome::Failed;
        trevo::OpenDay day{}; // the open day found (OpenToday)
    };
    CheckResult AttendanceCheck(int empId, const AskSignOut& ask);

    // The task clock. The projects in progress: all of them, or those of a member; nullopt when unreadable.
    std::optional<QStringList> GetAdminProject();
    std::optional<QStringList> GetUserProject(int empId);
    // The open tasks of a project; nullopt when unreadable.
    std::optional<QStringList> GetUserTasks(const QString& project);
    trevo::ClockInResult CheckIn(int empId, const QString& project, const QString& task);
    // NoServerTime also when the last read of the clock failed: nothing was checked.
    trevo::RunningCheck Checked(int empId);
    trevo::ClockOutOutcome CheckOut(int empId);

    // Whether the served user's account is, as stored now, still active. True when it could not be read: the
    // refresh's own steps meet that failure.
    bool accountStillActive(int empId);

protected:
    void connectionChanged(bool open) override;
    void askForDatabase() override;

private:
    FrmLogin& m_window; // told of the connection, the server clock and a missing database
};

} // namespace trevo::tapon
