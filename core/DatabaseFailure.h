#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace trevo {

// Why the database refused, as far as the user can act on it.
enum class FailureKind {
    None,
    Busy,        // another program holds the database's write lock and did not let go in time
    Damaged,     // the file is not a database, or a damaged one
    Missing,     // the file is not there
    Unreachable, // the file or the data source cannot be opened
    Foreign,     // the file opens but holds no Varnel Trevo database (an empty file, another program's database)
    ReadOnly,    // the file cannot be written
    NoClock,     // the server's clock beside the database cannot be read (`file` names the folder)
    Other,
};

struct DatabaseFailure
{
    FailureKind kind = FailureKind::None;
    QString file;   // the database file concerned, when known
    QString detail; // the engine's own words
};

// The kind of an error of the engine (SQLite's result codes, as both drivers pass them on).
FailureKind failureKind(const QSqlError& error);
// Whether the error is another program's lock that outlasted the wait: the write may be tried again later.
bool isBusy(const QSqlError& error);

// Notes a failed statement or opening on `db`; the shared helpers (the statement helpers, the write transaction,
// the openings) call it, so that a window can say what went wrong (FailureWatch).
void noteFailure(const QSqlError& error, const QSqlDatabase& db);
void noteFailure(const DatabaseFailure& failure);

// The failures noted while it lives: a window starts one before an operation and, when the operation fails, tells
// the user the cause. Watches may nest.
class FailureWatch
{
public:
    FailureWatch();
    bool failed() const;
    // The last failure noted since the watch began; kind None when there was none.
    DatabaseFailure failure() const;

private:
    quint64 m_start;
};

// One sentence for the user that names the cause, e.g. The file "/srv/Attendance.mdb" is damaged or is not a
// database.
QString failureText(const DatabaseFailure& failure);

} // namespace trevo
