#include "core/DatabaseFailure.h"

#include "core/platform/OdbcIni.h"

#include <QRegularExpression>

namespace trevo {

namespace {
// The programs run on one thread; a thread of a tool keeps its own notes all the same.
thread_local quint64 t_count = 0;
thread_local DatabaseFailure t_last;

// SQLite's primary result codes, which both drivers hand on as the native code.
constexpr int kBusy = 5;
constexpr int kLocked = 6;
constexpr int kReadOnly = 8;
constexpr int kCorrupt = 11;
constexpr int kCantOpen = 14;
constexpr int kNotADatabase = 26;
} // namespace

FailureKind failureKind(const QSqlError& error)
{
    if (!error.isValid())
        return FailureKind::None;
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff; // an extended code keeps its primary below
    const QString text = error.databaseText();
    if (numeric) {
        switch (code) {
        case kBusy:
        case kLocked:
            return FailureKind::Busy;
        case kCorrupt:
        case kNotADatabase:
            return FailureKind::Damaged;
        case kCantOpen:
            return FailureKind::Unreachable;
        case kReadOnly:
            return FailureKind::ReadOnly;
        default:
            break;
        }
    }
    if (text.contains(QLatin1String("locked"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("busy"), Qt::CaseInsensitive))
        return FailureKind::Busy;
    if (text.contains(QLatin1String("not a database"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("malformed"), Qt::CaseInsensitive))
        return FailureKind::Damaged;
    if (text.contains(QLatin1String("readonly"), Qt::CaseInsensitive))
        return FailureKind::ReadOnly;
    // A file without our tables: an empty file opens as an empty database.
    if (text.contains(QLatin1String("no such table"), Qt::CaseInsensitive))
        return FailureKind::Foreign;
    if (error.type() == QSqlError::ConnectionError)
        return FailureKind::Unreachable;
    return FailureKind::Other;
}

bool isBusy(const QSqlError& error)
{
    return failureKind(error) == FailureKind::Busy;
}

void noteFailure(const DatabaseFailure& failure)
{
    t_last = failure;
    ++t_count;
}

void noteFailure(const QSqlError& error, const QSqlDatabase& db)
{
    if (!error.isValid())
        return;
    DatabaseFailure failure;
    failure.kind = failureKind(error);
    failure.detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    // A file opened by path names itself; the shared database is the file the data source names.
    failure.file = db.driverName() == QLatin1String("QSQLITE") ? db.databaseName() : dataSourcePath();
    noteFailure(failure);
}

FailureWatch::FailureWatch() : m_start(t_count) {}

bool FailureWatch::failed() const
{
    return t_count != m_start;
}

DatabaseFailure FailureWatch::failure() const
{
    return failed() ? t_last : DatabaseFailure{};
}

QString failureText(const DatabaseFailure& failure)
{
    // "The file "<file>" <what>." when the file is known, else the sentence without it.
    const auto named = [&failure](const char* what, const char* unnamed) {
        return failure.file.isEmpty() ? QString::fromLatin1(unnamed)
                                      : QStringLiteral("The file \"%1\" %2.").arg(failure.file, QLatin1String(what));
    };
    switch (failure.kind) {
    case FailureKind::None:
        return QString();
    case FailureKind::Busy:
        return QStringLiteral("The database is busy: another program is writing to it. Please try again in a "
                              "moment.");
    case FailureKind::Damaged:
        return named("is damaged or is not a database", "The database is damaged or is not a database.");
    case FailureKind::Missing:
        return named("is missing", "The database file is missing.");
    case FailureKind::Unreachable:
        return named("cannot be opened", "The database cannot be opened: the data source Vrq names no database file.");
    case FailureKind::Foreign:
        return named("holds no Varnel Trevo database", "The database file holds no Varnel Trevo database.");
    case FailureKind::ReadOnly:
        return named("is read-only: nothing can be written to it",
                     "The database is read-only: nothing can be written to it.");
    case FailureKind::NoClock:
        return failure.file.isEmpty()
                   ? QStringLiteral("The server's clock cannot be read: the data source Vrq names no database file.")
                   : QStringLiteral("The server's clock cannot be read: the folder \"%1\" %2.")
                         .arg(failure.file, failure.detail);
    case FailureKind::Other:
        break;
    }
    // The engine's words without the driver's tag and the code: "[SQLite]no such table: Tasks (1)".
    static const QRegularExpression tag(QStringLiteral("^\\s*\\[[^\\]]*\\]\\s*|\\s*\\(\\d+\\)\\s*$"));
    QString words = failure.detail;
    words.remove(tag);
    return QStringLiteral("The database reported: %1").arg(words.trimmed());
}

} // namespace trevo
