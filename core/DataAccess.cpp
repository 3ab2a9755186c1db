/*
 * Opens, replaces and closes the shared ODBC connection and the settings-file connection, keeping
 * Got and status as the record of the last success or failure. The server time comes from an
 * injected clock source when one is given, or else from the file server beside the data source. An
 * Act takes one clock reading at its start, and every ServerTime call during it returns that
 * moment. Nested Acts reuse the outermost one's reading.
 */
#include "core/DataAccess.h"

#include "core/Database.h"
#include "core/LocalSettings.h"
#include "core/ServerClock.h"
#include "core/platform/OdbcIni.h"

namespace trevo {

DataAccess::DataAccess(int clockRetryMs, ServerClockSource* clock) : m_clockRetryMs(clockRetryMs), m_clock(clock) {}

DataAccess::~DataAccess()
{
    closeConnection(cn);
    closeConnection(cn1);
}

// Closing first unregisters the old named connection before a new one, under a fresh name, takes
// its place.
void DataAccess::replaceShared()
{
    closeConnection(cn);
    cn = openSharedDatabase();
}

void DataAccess::replaceSettings()
{
    closeConnection(cn1);
    cn1 = openSettingsDatabase();
}

// The settings file is opened first. If it fails, conection still reopens the shared database and
// calls ErrorHand only if that fails too; false is returned either way.
bool DataAccess::Class_Initialize()
{
    replaceSettings();
    if (!cn1.isOpen()) {
        conection();
        return false;
    }
    replaceShared();
    if (!cn.isOpen()) {
        conection();
        return false;
    }
    // Got becomes true only when both connections opened; a failed shared open has already cleared
    // it through ErrorHand.
    Got = true;
    return true;
}

bool DataAccess::conection()
{
    replaceShared();
    if (cn.isOpen())
        return true;
    ErrorHand();
    return false;
}

bool DataAccess::AfterDSN()
{
    return Class_Initialize();
}

bool DataAccess::reopen()
{
    // Only the shared connection's state decides the result; a settings file that failed to open
    // does not.
    Class_Initialize();
    return cn.isOpen();
}

std::optional<QDateTime> DataAccess::clockNow()
{
    // An injected clock takes precedence; otherwise the clock at the data source's path is read
    // with this object's retry delay.
    return m_clock ? m_clock->read() : readServerClock(dataSourcePath(), m_clockRetryMs);
}

// Only the outermost Act, built while m_inAct is false, reads and stores the clock; inner ones
// change nothing, and their destructors leave m_inAct set.
DataAccess::Act::Act(DataAccess& object) : m_object(object), m_outer(!object.m_inAct)
{
    if (!m_outer)
        return;
    // ServerTime runs before m_inAct is set, so it reads the real clock.
    m_object.m_actGot = m_object.ServerTime();
    m_object.m_actTime = m_object.ServerTimeDate;
    m_object.m_inAct = true;
}

DataAccess::Act::~Act()
{
    if (m_outer)
        m_object.m_inAct = false;
}

DatabaseFailure DataAccess::connectionFailure() const
{
    // The settings file is checked first, so when both connections are closed its failure is the
    // one reported.
    if (!cn1.isOpen())
        return settingsFileFailure(cn1);
    if (!cn.isOpen()) {
        const QString path = dataSourcePath();
        return {FailureKind::Unreachable, path, QString()};
    }
    return {};
}

DatabaseFailure DataAccess::failureSince(const FailureWatch& watch) const
{
    const DatabaseFailure closed = connectionFailure();
    return closed.kind != FailureKind::None ? closed : watch.failure();
}

DatabaseFailure DataAccess::clockFailure() const
{
    return trevo::clockFailure(dataSourcePath());
}

DatabaseFailure DataAccess::causeOf(const FailureWatch& watch) const
{
    const DatabaseFailure failure = failureSince(watch);
    // The clock is blamed only when no connection or statement failure is known and Got is false.
    return failure.kind == FailureKind::None && !Got ? clockFailure() : failure;
}

bool DataAccess::ServerTime()
{
    // During an act the stored reading is replayed; a failed act reading leaves ServerTimeDate
    // unchanged.
    if (m_inAct) {
        Got = m_actGot;
        if (m_actGot)
            ServerTimeDate = m_actTime;
        return Got;
    }
    const std::optional<QDateTime> now = clockNow();
    Got = now.has_value();
    if (now)
        ServerTimeDate = *now;
    return Got;
}

std::optional<QDateTime> DataAccess::readServerTime()
{
    if (!ServerTime())
        return std::nullopt;
    return ServerTimeDate;
}

std::optional<QDateTime> DataAccess::ServerDateTime(const QString& ServerName)
{
    // Reads the named server's clock directly. Got is set on success but not cleared on failure,
    // and ServerTimeDate is not touched.
    std::optional<QDateTime> now = readServerClock(ServerName, m_clockRetryMs);
    if (now)
        Got = true;
    return now;
}

void DataAccess::ErrorHand()
{
    Got = false;
    status = QStringLiteral("Hide");
}

bool DataAccess::errorHandled() const
{
    return status == QLatin1String("Hide");
}

} // namespace trevo
