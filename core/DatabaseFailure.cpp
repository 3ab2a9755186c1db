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
    const QString file = failure.file.isEmpty() ? QStringLiteral("the database") : QStringLiteral("\"%1\"").arg(failure.file);
    switch (failure.kind) {
    case FailureKind::None:
        return QString();
    case FailureKind::Busy:
        return QStringLiteral("The database is busy: another program is writing to it. Please try again in a "
                              "moment.");
    case FailureKind::Damaged:
        return failure.file.isEmpty() ? QStringLiteral("The database is damaged or is not a database.")
                                      : QStringLiteral("The file %1 is damaged or is not a database.").arg(file);
    case FailureKind::Missing:
        return failure.file.isEmpty() ? QStringLiteral("The database file is missing.")
                                      : QStringLiteral("The file %1 is missing.").arg(file);
    case FailureKind::Unreachable:
        return failure.file.isEmpty()
                   ? QStringLiteral("The database cannot be opened: the data source Vrq names no database file.")
                   : QStringLiteral("The file %1 cannot be opened.").arg(file);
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
