#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace trevo {

// The attendance gate: a login is accepted only while the user's flag is True. Clients set their own user's
// flag False (login and heartbeat); the server console sets every False flag True on each tick.
enum class GateFlag { RunStatus, SignStatus }; // main client; reception desk and sign-in module

QString gateColumn(GateFlag flag);

// Every False RunStatus, then every False SignStatus, becomes True. Stops at the first failing statement.
bool openGate(QSqlDatabase db);
// Every RunStatus, then every SignStatus, becomes False. Stops at the first failing statement.
bool closeGate(QSqlDatabase db);
// The heartbeat: the flag of the given login name becomes False.
bool sendHeartbeat(QSqlDatabase db, const QString& loginName, GateFlag flag);
// The number of open attendance days of all users, whatever day they began on, or only those begun on `beganOn`;
// nullopt on failure.
std::optional<int> countSignedIn(QSqlDatabase db, const std::optional<QDate>& beganOn = std::nullopt);

} // namespace trevo
