#include "ServerClock.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace trevo {

namespace {
std::optional<QDateTime> readOnce(const QString& clockFile)
{
    // A file left behind by an earlier read would keep its old stamp: remove it and create it anew.
    if (QFileInfo::exists(clockFile) && !QFile::remove(clockFile))
        return std::nullopt;
    {
        QFile file(clockFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return std::nullopt;
        file.close();
    }
    const QFileInfo info(clockFile);
    QDateTime stamp = info.fileTime(QFileDevice::FileModificationTime).toLocalTime();
    const bool removed = QFile::remove(clockFile);
    if (!stamp.isValid() || !removed)
        return std::nullopt;
    stamp.setTime(QTime(stamp.time().hour(), stamp.time().minute(), stamp.time().second()));
    return stamp;
}
} // namespace

std::optional<QDateTime> readServerClock(const QString& databasePath, int retryMs)
{
    const QString clockFile = databasePath + QStringLiteral("test.txt");
    if (auto time = readOnce(clockFile))
        return time;
    QThread::msleep(static_cast<unsigned long>(retryMs));
    return readOnce(clockFile);
}

} // namespace trevo
