/*
 * Writes the gate flags and the main client's heartbeat on Employees, and counts open attendance
 * days. openGate and closeGate write one flag column for every employee. The heartbeat functions
 * write a single login name's flag and RunBeat. heartbeatAlive judges from RunBeat and the
 * server's time whether that main client still counts as running.
 */
#include "core/Gate.h"

#include "core/Database.h"

#include <QSqlQuery>

namespace trevo {

QString gateColumn(GateFlag flag)
{
    return flag == GateFlag::RunStatus ? QStringLiteral("RunStatus") : QStringLiteral("SignStatus");
}

namespace {
bool setFlags(QSqlDatabase db, GateFlag flag, bool value, bool onlyOpposite)
{
    const QString column = gateColumn(flag);
    QString sql = QStringLiteral("update Employees set %1 = ?").arg(column);
    QVariantList values{value};
    if (onlyOpposite) {
        // With onlyOpposite, only rows holding the other value are written: openGate runs "update
        // Employees set RunStatus = ? where RunStatus = ?" with true and false.
        sql += QStringLiteral(" where %1 = ?").arg(column);
        values << !value;
    }
    return runBound(db, sql, values);
}
} // namespace

bool openGate(QSqlDatabase db)
{
    return setFlags(db, GateFlag::RunStatus, true, true) && setFlags(db, GateFlag::SignStatus, true, true);
}

bool closeGate(QSqlDatabase db)
{
    return setFlags(db, GateFlag::RunStatus, false, false) && setFlags(db, GateFlag::SignStatus, false, false);
}

bool sendHeartbeat(QSqlDatabase db, const QString& loginName, GateFlag flag, const std::optional<QDateTime>& serverNow)
{
    // RunBeat is written only with a valid server time; otherwise only the flag is set and the
    // earlier beat stays.
    if (flag == GateFlag::RunStatus && serverNow && serverNow->isValid())
        return runBound(db, QStringLiteral("update Employees set RunStatus = ?, RunBeat = ? where login_name = ?"),
                        {false, *serverNow, loginName});
    return runBound(db, QStringLiteral("update Employees set %1 = ? where login_name = ?").arg(gateColumn(flag)),
                    {false, loginName});
}

bool endHeartbeat(QSqlDatabase db, const QString& loginName)
{
    // A null date-time clears RunBeat, so heartbeatAlive reports false for it.
    return runBound(db, QStringLiteral("update Employees set RunBeat = ? where login_name = ?"),
                    {QVariant(QMetaType(QMetaType::QDateTime)), loginName});
}

bool heartbeatAlive(const QDateTime& lastBeat, const QDateTime& serverNow)
{
    if (!lastBeat.isValid() || !serverNow.isValid())
        return false;
    // Example: the life is 6 × 3 = 18 seconds. A beat 17 seconds old counts; a beat 18 seconds old
    // does not, nor does one 18 or more seconds ahead of serverNow.
    const qint64 silence = lastBeat.secsTo(serverNow);
    constexpr qint64 life = kHeartbeatSeconds * kSilentHeartbeats;
    return silence < life && silence > -life;
}

std::optional<int> countSignedIn(QSqlDatabase db, const std::optional<QDate>& beganOn)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    QString sql = QStringLiteral("select count(*) from Empattendance where SignOutdate = ?");
    QVariantList values{kOpenDay};
    if (beganOn) {
        sql += QStringLiteral(" and Tapondate = ?");
        values << *beganOn;
    }
    // A count gives one row; a missing row, or a value that is not a number, is a failure.
    if (!execBound(query, sql, values) || !query.next())
        return std::nullopt;
    bool ok = false;
    const int count = query.value(0).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return count;
}

} // namespace trevo
