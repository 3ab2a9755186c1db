#pragma once

#include "core/AttendanceDay.h"
#include "core/DataAccess.h"
#include "core/ProjectClock.h"

#include <QString>
#include <QTime>

#include <functional>
#include <optional>

namespace trevo {

// What the data-access classes of the sign-in module (`SignClass`) and of the reception desk (`ClsMain`) share:
// silent connections with no data-source set-up to fall back to, the server clock with one retry after 250 ms
// kept in GotTime, the heartbeat on their gate flag `SignStatus`, the workstation's last login name, ErrorHand.
class SignDeskData : public DataAccess
{
public:
    // Tests hand in a fixed server clock (nullptr: the file server's clock beside the database).
    explicit SignDeskData(ServerClockSource* clock = nullptr);

    QString& H = h; // the permission word; this class spells it so

    // The sign-out time given for a day left open on an earlier date, as chosen and as typed; nullopt when the
    // question was left without one. The program's window asks it in its missed-sign-out dialog.
    struct TypedSignOut
    {
        QTime time;
        QString typed;
    };
    using AskSignOut = std::function<std::optional<TypedSignOut>(const OpenDay& day)>;

    // Initialize: "Settings.mdb", then the shared database; a failure skips the rest and shows nothing. Every run
    // reports whether the shared connection is open (connectionChanged).
    bool Class_Initialize() override;
    // A new shared connection, silent; reports as Class_Initialize does. Returns whether it is open.
    bool conection() override;
    // Whether the last server-clock read succeeded.
    bool gotTime() const { return GotTime; }
    // What the program's window does when the database is missing (askForDatabase); nothing in the programs calls
    // it: their connections fail silently.
    void ErrorHand() override;

    // The workstation's last login name, for the login box; none also when "Settings.mdb" cannot be read (the box
    // then keeps what it holds).
    std::optional<QString> LastEnteredUser();
    void UpdatelastUser(const QString& loginName);
    // The heartbeat: `SignStatus` False for the login name, until the server console opens the gate again.
    void UpdateStatus(const QString& loginName);

    // Stops the user's running project-time record at the server's time, as `actor` (the user himself, or the
    // receptionist); its outcome.
    ClockOutOutcome stopRunningTask(const Actor& actor, int empId);

protected:
    // The outcome of every opening and reconnection.
    virtual void connectionChanged(bool open) { (void)open; }
    // ErrorHand's step: the program's window asks for the database.
    virtual void askForDatabase() {}

    // The last server-clock read succeeded: the base's Got, which these classes' openings leave as it is.
    const bool& GotTime = got();
};

} // namespace trevo
