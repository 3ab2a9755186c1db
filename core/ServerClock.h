#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace trevo {

// The file server's clock: a file created beside the database takes the server's time as its modification time.
// The file is "<database path>test.txt"; it is created anew for every read and deleted again.
// One retry after `retryMs` milliseconds; nullopt when both attempts fail.
std::optional<QDateTime> readServerClock(const QString& databasePath, int retryMs);

} // namespace trevo
