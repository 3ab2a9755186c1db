/*
 * Connection and clock plumbing shared by the sign-in and reception-desk data classes. Openings
 * try the local settings connection first and the shared one second, and each one reports whether
 * the shared connection is open through connectionChanged. The last login name is read from and
 * stored in the settings database, while the heartbeat and clock-out go to the shared one.
 */
#include "core/SignDeskData.h"

#include "core/Database.h"
#include "core/Gate.h"
#include "core/LocalSettings.h"
#include "core/ProjectClock.h"

namespace trevo {

SignDeskData::SignDeskData(ServerClockSource* clock) : DataAccess(250, clock) {}

bool SignDeskData::Class_Initialize()
{
    replaceSettings();
    if (!cn1.isOpen()) {
        // Without "Settings.mdb" the shared connection is not tried either.
        closeConnection(cn);
        connectionChanged(false);
        return false;
    }
    replaceShared();
    connectionChanged(cn.isOpen());
    return cn.isOpen();
}

bool SignDeskData::conection()
{
    replaceShared();
    connectionChanged(cn.isOpen());
    return cn.isOpen();
}

void SignDeskData::ErrorHand()
{
    askForDatabase();
}

std::optional<QString> SignDeskData::LastEnteredUser()
{
    // An unreadable settings database (outer empty) and a stored empty name (inner empty) both
    // come back as one nullopt.
    return lastLoginName(cn1).value_or(std::nullopt);
}

void SignDeskData::UpdatelastUser(const QString& loginName)
{
    storeLastLoginName(cn1, loginName);
}

void SignDeskData::UpdateStatus(const QString& loginName)
{
    sendHeartbeat(cn, loginName, GateFlag::SignStatus);
}

ClockOutOutcome SignDeskData::stopRunningTask(const Actor& actor, int empId)
{
    ServerTime(); // the moment of the act, before the database is asked anything
    const Lookup<TimeRecord> running = findRunningRecord(cn, empId);
    if (!running)
        return ClockOutOutcome::Failed;
    if (!*running)
        return ClockOutOutcome::NotRunning;
    // The clock is checked only after a running record is found, so a user with none gets
    // NotRunning even when the clock read failed.
    if (!GotTime)
        return ClockOutOutcome::NoServerTime;
    if (!reopen())
        return ClockOutOutcome::Failed;
    return clockOut(cn, actor, empId, ServerTimeDate).outcome;
}

} // namespace trevo
