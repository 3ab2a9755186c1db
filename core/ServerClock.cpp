#include "core/ServerClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>

#include <sys/stat.h>

namespace trevo {

namespace {

struct ClockFiles
{
    QString folder; // beside the database
    QString prefix; // the database's file name and "test"
};

ClockFiles clockFilesOf(const QString& databasePath)
{
    // With no database path the file lies in the current folder, as "test" alone would.
    if (databasePath.isEmpty())
        return {QDir::currentPath(), QStringLiteral("test")};
    const QFileInfo database(databasePath);
    return {database.absolutePath(), database.fileName() + QStringLiteral("test")};
}

// A file's modification time, as the file server set it, in local time.
QDateTime stampOf(const struct stat& status)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000);
}

// Removes the clock files that readers which crashed left behind: only names of the clock's own pattern (and the
// single shared name earlier versions used), and only files stamped well before this read's own file. Both stamps
// come from the file server's clock, so no workstation's clock takes part.
void removeLeftovers(const ClockFiles& files, const QDateTime& ownStamp)
{
    // An empty database name would make the pattern "test…" in whatever the current folder is: leave it alone.
    if (files.prefix == QLatin1String("test"))
        return;
    const QRegularExpression pattern(
        QStringLiteral("^%1([A-Za-z0-9]{6})?\\.txt$").arg(QRegularExpression::escape(files.prefix)));
    const QDir folder(files.folder);
    // A link of such a name is no reader's file: it is left alone, and no stamp is read through one.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (!pattern.match(name).hasMatch())
            continue;
        const QString path = folder.filePath(name);
        struct stat status
        {
        };
        if (lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        if (stampOf(status).secsTo(ownStamp) > kLeftoverClockFileSecs)
            QFile::remove(path); // another reader may have removed it first
    }
}

std::optional<QDateTime> readOnce(const ClockFiles& files)
{
    QString path;
    QDateTime stamp;
    {
        // Created exclusively under a name no other reader holds at this moment (never through a link), and
        // stamped from the file this reader made, whatever its name leads to meanwhile.
        QTemporaryFile file(QDir(files.folder).filePath(files.prefix + QStringLiteral("XXXXXX.txt")));
        file.setAutoRemove(false);
        if (!file.open())
            return std::nullopt;
        path = file.fileName();
        struct stat status
        {
        };
        if (fstat(file.handle(), &status) == 0)
            stamp = stampOf(status);
        file.close();
    }
    const bool removed = QFile::remove(path);
    if (!stamp.isValid() || !removed)
        return std::nullopt;
    removeLeftovers(files, stamp);
    stamp.setTime(QTime(stamp.time().hour(), stamp.time().minute(), stamp.time().second()));
    return stamp;
}

} // namespace

std::optional<QDateTime> readServerClock(const QString& databasePath, int retryMs)
{
    const ClockFiles files = clockFilesOf(databasePath);
    if (auto time = readOnce(files))
        return time;
    QThread::msleep(static_cast<unsigned long>(retryMs));
    return readOnce(files);
}

DatabaseFailure clockFailure(const QString& databasePath)
{
    DatabaseFailure failure{FailureKind::NoClock, QString(), QString()};
    if (databasePath.isEmpty())
        return failure;
    const QFileInfo folder(clockFilesOf(databasePath).folder);
    failure.file = folder.filePath();
    if (!folder.isDir())
        failure.detail = QStringLiteral("cannot be found");
    else if (!folder.isWritable())
        failure.detail = QStringLiteral("cannot be written");
    else
        failure.detail = QStringLiteral("did not give the time");
    return failure;
}

QDateTime serverTimeOrWorkstation(const std::optional<QDateTime>& serverTime)
{
    return serverTime.value_or(QDateTime::currentDateTime());
}

} // namespace trevo
