/*
 * Starts sibling programs from the program folder without waiting for them, and passes a minimised
 * start through an environment variable instead of arguments. While a LaunchRecorder is active,
 * nothing starts: each request is recorded and answered with the recorder's preset result.
 */
#include "core/platform/ProgramLaunch.h"

#include "core/platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace trevo {

QString programBesidePath(const QString& program)
{
    return QDir(programFolder()).filePath(program);
}

namespace {
constexpr char kStartWindow[] = "TREVO_START_WINDOW";
} // namespace

LaunchResult startProgramBeside(const QString& program, LaunchWindow window)
{
    if (LaunchRecorder* recorder = LaunchRecorder::active()) {
        recorder->started.append(program);
        recorder->windows.append(window);
        return recorder->result;
    }
    const QString path = programBesidePath(program);
    const QFileInfo info(path);
    // A file that does not exist is told apart from one that exists but is not a runnable file.
    if (!info.exists())
        return LaunchResult::Missing;
    if (!info.isFile() || !info.isExecutable())
        return LaunchResult::Failed;
    QProcess process;
    process.setProgram(path);
    process.setWorkingDirectory(programFolder());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited value is removed first, so a normal start never passes on this program's own
    // minimised request.
    environment.remove(QLatin1String(kStartWindow));
    if (window == LaunchWindow::Minimised)
        environment.insert(QLatin1String(kStartWindow), QStringLiteral("minimised"));
    process.setProcessEnvironment(environment);
    return process.startDetached() ? LaunchResult::Started : LaunchResult::Failed;
}

bool takeMinimisedStart()
{
    const bool minimised = qgetenv(kStartWindow) == "minimised";
    qunsetenv(kStartWindow);
    return minimised;
}

} // namespace trevo
