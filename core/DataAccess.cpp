#include "DataAccess.h"

#include "Database.h"
#include "ServerClock.h"
#include "platform/OdbcIni.h"

namespace trevo {

namespace {
FixedServerClock*& fixedClock()
{
    static FixedServerClock* clock = nullptr;
    return clock;
}
} // namespace

FixedServerClock::FixedServerClock(std::optional<QDateTime> time) : now(std::move(time))
{
    fixedClock() = this;
}

FixedServerClock::~FixedServerClock()
{
    if (fixedClock() == this)
        fixedClock() = nullptr;
}

DataAccess::DataAccess(int clockRetryMs) : m_clockRetryMs(clockRetryMs) {}

DataAccess::~DataAccess()
{
    closeConnection(cn);
    closeConnection(cn1);
}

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

void DataAccess::Class_Initialize()
{
    replaceSettings();
    if (!cn1.isOpen()) {
        conection();
        return;
    }
    replaceShared();
    if (!cn.isOpen()) {
        conection();
        return;
    }
    Got = true;
}

bool DataAccess::conection()
{
    replaceShared();
    if (cn.isOpen())
        return true;
    ErrorHand();
    return false;
}

void DataAccess::AfterDSN()
{
    Class_Initialize();
}

bool DataAccess::reopen()
{
    Class_Initialize();
    return cn.isOpen();
}

void DataAccess::ServerTime()
{
    const std::optional<QDateTime> now = fixedClock() ? fixedClock()->now : ServerDateTime(dataSourcePath());
    if (!now) {
        Got = false;
        return;
    }
    ServerTimeDate = *now;
    Got = true;
}

std::optional<QDateTime> DataAccess::ServerDateTime(const QString& ServerName)
{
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

} // namespace trevo
