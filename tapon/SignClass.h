#pragma once

#include "core/SignDeskData.h"

#include "core/AttendanceDay.h"
#include "core/LoginCheck.h"

#include <QString>

#include <optional>

namespace trevo::tapon {

class FrmLogin;

// The sign-in module's data-access object: one for the program's life, owned by the tray window. Its operations
// read the served user and the choices from the tray window and set the window's state; they tell the user
// nothing: each returns its outcome, and the window tells it. The rules and statements are those of core/, shared
// with the main client.
class SignClass : public SignDeskData
{
public:
    SignClass(FrmLogin& window, trevo::ServerClockSource* clock);

    // Reads the server clock; the window shows its notice while the clock cannot be read.
    bool ServerTime() override;
    // The check of the name and password typed, after a read of the server clock; the window runs the rest of the
    // login (the day checked and signed in, the window logged on).
    trevo::LoginResult login1(const QString& loginName, const QString& password);
    // The served user of the window, refreshed from the workstation's last login name.
    void Loadlogin();

    // The attendance sign-in for today. NoServerTime: the notice is showing. Nothing is written unless SignedIn.
    enum class SignInOutcome { SignedIn, NoServerTime, NotAllowed, Failed };
    SignInOutcome tapon();
    // The attendance sign-out with the hours worked and the running task stopped, both or neither. EarlierDay: the
    // open day began on an earlier date and nothing was written; AttendanceCheck closes it. NoServerTime and
    // Failed: nothing was written.
    enum class SignOutOutcome { SignedOut, NothingOpen, EarlierDay, NoServerTime, NotAllowed, Failed };
    SignOutOutcome Signout();
    // The served user's open day: the window follows it; a day left open on an earlier date is closed through
    // the missed-sign-out dialog. The first three outcomes are the check run to its end (AttendanceOK); Failed
    // has put the login panel back and stopped the refresh.
    enum class CheckOutcome { NoOpenDay, OpenToday, ClosedEarlierDay, Left, NoServerTime, NotAllowed, Failed };
    CheckOutcome AttendanceCheck();

    // The task clock.
    void GetAdminProject();
    void GetUserProject();
    // The open tasks of the chosen project into the task list; Unreadable leaves it empty.
    enum class TasksOutcome { Listed, NoTasks, Unreadable };
    TasksOutcome GetUserTasks();
    trevo::ClockInOutcome CheckIn();
    // NoServerTime also when the last read of the clock failed: nothing was checked.
    trevo::RunningCheckOutcome Checked();
    trevo::ClockOutOutcome CheckOut();
    // The project list as the served user's permission offers it.
    void fillProjects();

    // Whether the served user's account is, as stored now, still active. True when it could not be read: the
    // refresh's own steps meet that failure.
    bool accountStillActive();

protected:
    void connectionChanged(bool open) override;
    void askForDatabase() override;

private:
    // The window after a record was stopped: the project choice back, Clock In.
    void showClockedOut();
    void listProjects(std::optional<int> memberId);

    FrmLogin& m_window;
};

} // namespace trevo::tapon
