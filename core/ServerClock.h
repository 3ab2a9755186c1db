#pragma once

#include <QDateTime>
#include <QString>

#include "core/DatabaseFailure.h"
#include <optional>

namespace trevo {

// The file server's clock: a file created beside the database takes the server's time as its modification time.
// Every read creates a file of its own, "<database file name>test<unique part>.txt", and removes it again, so
// readers on any number of workstations never touch each other's file. A file of that pattern whose stamp is
// well older than the read's own (left by a reader that crashed) is removed on the way; it never gives a time.
// One retry after `retryMs` milliseconds; nullopt when both attempts fail.
std::optional<QDateTime> readServerClock(const QString& databasePath, int retryMs);

// Why the clock beside `databasePath` cannot be read, for the user: its folder missing or not writable.
DatabaseFailure clockFailure(const QString& databasePath);

// Where a window only offers a date to choose from (a picker's start), the server's time when it could be read,
// else the workstation's: nothing is recorded with it, and the choice is still offered.
QDateTime serverTimeOrWorkstation(const std::optional<QDateTime>& serverTime);

// How much older than a read's own file another clock file must be before that read removes it: far longer than
// any reader keeps its file (create, stamp, remove), so a file still in use is never taken away.
inline constexpr qint64 kLeftoverClockFileSecs = 600;

// Where a data-access object reads the server's time when not from the file server's clock: tests hand one in.
class ServerClockSource
{
public:
    virtual ~ServerClockSource() = default;
    virtual std::optional<QDateTime> read() = 0;
};

} // namespace trevo
