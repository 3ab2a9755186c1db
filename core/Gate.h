#pragma once

#include <QDate>
#include <QDateTime>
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
// The main client sends its heartbeat every kHeartbeatSeconds. Beside RunStatus it records the server time of each
// (RunBeat): a login under that name is refused as busy while that main client lives, whatever the console's flag
// reads at the moment; one silent for kSilentHeartbeats of them (crashed or cut off) no longer counts.
inline constexpr int kHeartbeatSeconds = 6;
inline constexpr int kSilentHeartbeats = 3;

// The heartbeat: the flag of the given login name becomes False; the main client's also records `serverNow`, when
// the clock could be read.
bool sendHeartbeat(QSqlDatabase db, const QString& loginName, GateFlag flag,
                   const std::optional<QDateTime>& serverNow = std::nullopt);
// The main client's session under that name has ended (signed out, or sent back to the login window): its last
// heartbeat no longer holds a login back.
bool endHeartbeat(QSqlDatabase db, const QString& loginName);
// Whether a main client whose last heartbeat was at `lastBeat` still lives at `serverNow`. A beat further ahead of
// the server's time than that (a clock set back) does not count either.
bool heartbeatAlive(const QDateTime& lastBeat, const QDateTime& serverNow);
// The number of open attendance days of all users, whatever day they began on, or only those begun on `beganOn`;
// nullopt on failure.
std::optional<int> countSignedIn(QSqlDatabase db, const std::optional<QDate>& beganOn = std::nullopt);

} // namespace trevo
