#pragma once

#include "core/SignDeskData.h"

#include "core/AttendanceDay.h"

#include <QString>

#include <optional>

namespace trevo::tapon {

class FrmLogin;

// The sign-in module's data-access object: one for the program's life, owned by the tray window. Its operations
// read the served user and the choices from the tray window and show their outcome there; the rules and
// statements are those of core/, shared with the main client.
class SignClass : public SignDeskData
{
public:
    SignClass(FrmLogin& window, trevo::ServerClockSource* clock);

    enum class SignOutOutcome { SignedOut, NothingOpen, Failed };

    // Reads the server clock; the window shows its notice while the clock cannot be read.
    bool ServerTime() override;
    // The login of the name and password typed in the window, then the day signed in and the window logged on.
    void login1();
    // The served user of the window, refreshed from the workstation's last login name.
    void Loadlogin();

    // The attendance sign-in for today; false when nothing could be written (the user has been told).
    bool tapon();
    // The attendance sign-out with the hours worked and the running task stopped, both or neither. A day open since
    // an earlier date goes through the missed-sign-out dialog. Failed: nothing was written (the server clock could
    // not be read, or the database refused); the user has been told.
    SignOutOutcome Signout();
    // The served user's open day: the window follows it; a day left open on an earlier date is closed through
    // the missed-sign-out dialog.
    void AttendanceCheck();

    // The task clock.
    void GetAdminProject();
    void GetUserProject();
    void GetUserTasks();
    void CheckIn();
    void Checked();
    void CheckOut();

    // Whether the served user's account is, as stored now, still active. One that is not (a write refused, or the
    // refresh finding it so) is told, and the window goes back to its login panel and stops serving him. True when
    // it could not be read: the refresh's own steps meet that failure.
    bool accountStillActive();
    void accountDeactivated();

protected:
    void connectionChanged(bool open) override;
    void askForDatabase() override;

private:
    void fillProjects();
    // The window after a record was stopped: the project choice back, Clock In.
    void showClockedOut();
    void listProjects(std::optional<int> memberId);

    FrmLogin& m_window;
    bool AttendanceOK = false;
};

} // namespace trevo::tapon
