/*
 * Extends DataAccess for the sign-in module and the reception desk. It rebuilds connections and
 * reports each change through the virtual connectionChanged. ServerTime copies the base's Got flag
 * into GotTime, so callers test GotTime after each read. The last login name is kept through cn1,
 * while heartbeats and the task clock-out go through cn.
 */
#include "SignDeskData.h"

#include "Database.h"
#include "Gate.h"
#include "LocalSettings.h"
#include "MessageBox.h"
#include "ProjectClock.h"

namespace trevo::tapon {

SignDeskData::SignDeskData(trevo::ServerClockSource* clock) : trevo::DataAccess(250, clock) {}

void SignDeskData::Class_Initialize()
{
    replaceSettings();
    // When replaceSettings left cn1 closed, cn is closed too and reported closed, even if it was
    // open before.
    if (!cn1.isOpen()) {
        // Without "Settings.mdb" the shared connection is not tried either.
        trevo::closeConnection(cn);
        connectionChanged(false);
        return;
    }
    replaceShared();
    // Whatever replaceShared produced is reported, open or not.
    connectionChanged(cn.isOpen());
}

bool SignDeskData::conection()
{
    replaceShared();
    connectionChanged(cn.isOpen());
    return cn.isOpen();
}

void SignDeskData::ServerTime()
{
    trevo::DataAccess::ServerTime();
    // The flag is copied after every read, so GotTime never keeps the result of an earlier read.
    GotTime = Got;
}

void SignDeskData::ErrorHand()
{
    trevo::messageBox(QStringLiteral(" Select the Attendance.mdb database"), trevo::MsgButtons::Ok,
                      trevo::MsgIcon::Information);
    showProgramWindow();
}

std::optional<QString> SignDeskData::LastEnteredUser()
{
    return trevo::lastLoginName(cn1);
}

void SignDeskData::UpdatelastUser(const QString& loginName)
{
    trevo::storeLastLoginName(cn1, loginName);
}

void SignDeskData::UpdateStatus(const QString& loginName)
{
    trevo::sendHeartbeat(cn, loginName, trevo::GateFlag::SignStatus);
}

trevo::ClockOutOutcome SignDeskData::stopRunningTask(const trevo::Actor& actor, int empId)
{
    ServerTime(); // the moment of the act, before the database is asked anything
    const trevo::RunningLookup running = trevo::findRunningRecord(cn, empId);
    // An unreadable lookup is Failed, kept apart from NotRunning, which means the read worked and
    // found nothing.
    if (!running.ok)
        return trevo::ClockOutOutcome::Failed;
    if (!running.record)
        return trevo::ClockOutOutcome::NotRunning;
    // The clock is checked only after the lookup, so Failed and NotRunning are reported before
    // NoServerTime.
    if (!GotTime)
        return trevo::ClockOutOutcome::NoServerTime;
    // The connection is reopened just before the write; if that fails nothing is written.
    if (!reopen())
        return trevo::ClockOutOutcome::Failed;
    return trevo::clockOut(cn, actor, empId, ServerTimeDate).outcome;
}

} // namespace trevo::tapon
