#include "ProgramLaunch.h"

#include "ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace trevo {

QString programBesidePath(const QString& program)
{
    return QDir(programFolder()).filePath(program);
}

LaunchResult startProgramBeside(const QString& program)
{
    if (LaunchRecorder* recorder = LaunchRecorder::active()) {
        recorder->started.append(program);
        return recorder->result;
    }
    const QString path = programBesidePath(program);
    const QFileInfo info(path);
    if (!info.exists())
        return LaunchResult::Missing;
    if (!info.isFile() || !info.isExecutable())
        return LaunchResult::Failed;
    return QProcess::startDetached(path, {}, programFolder()) ? LaunchResult::Started : LaunchResult::Failed;
}

} // namespace trevo
