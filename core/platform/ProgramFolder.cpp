/*
 * Gives the program folder: a process-wide override when one is set, otherwise the running
 * executable's folder.
 */
#include "core/platform/ProgramFolder.h"

#include <QCoreApplication>

namespace trevo {

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder)
{
    overrideFolder() = folder;
}

} // namespace trevo
