#pragma once

#include <QString>

#include <sys/types.h>

namespace trevo {

// SQLite's locks on a database file (its unix file system layer), a fixed part of its file format: a byte each for
// the pending and the reserved lock (the one after it), then the range that readers share and an exclusive lock
// takes whole.
constexpr off_t kSqlitePendingByte = 0x40000000;
constexpr off_t kSqliteSharedFirst = kSqlitePendingByte + 2;
constexpr off_t kSqliteSharedSize = 510;

// A descriptor of the database file at `path` for looking at its locks, one per file and process, or -1 when the
// file cannot be opened. It is never closed: closing any descriptor of a file drops every lock the process holds
// on it, its connections' included. A file put in the path's place (a restore) gets a descriptor of its own.
int sqliteLockDescriptor(const QString& path);

// Whether another process holds any lock, shared or not, on the range [start, start + length) of the file behind
// `fd`. This process's own locks are not seen.
bool sqliteRangeHeldByOthers(int fd, off_t start, off_t length);

// Whether a write lock lies on the range, held through any other open file description: this process's other
// connections are seen too.
bool sqliteRangeWriteLocked(int fd, off_t start, off_t length);

} // namespace trevo
