#pragma once

#include "core/platform/ActiveWhileAlive.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace trevo {

enum class LaunchResult { Started, Missing, Failed };
// How the started program shows its first window: as it would, or minimised and active.
enum class LaunchWindow { Normal, Minimised };

// Starts another program of the system from the program's folder (the main client and the sign-in module start
// each other) without waiting for it. The programs take no command-line options: a minimised start is told to the
// program by an environment value, which takeMinimisedStart reads.
LaunchResult startProgramBeside(const QString& program, LaunchWindow window = LaunchWindow::Normal);

// True when the program was started to show its first window minimised; the value is taken out of the program's
// environment, so that the programs it starts in turn start as usual.
bool takeMinimisedStart();

// The full path startProgramBeside uses for `program`.
QString programBesidePath(const QString& program);

// While one lives, startProgramBeside records the programs it is asked for and answers `result` (tests).
class LaunchRecorder : public ActiveWhileAlive<LaunchRecorder>
{
public:
    explicit LaunchRecorder(LaunchResult answer = LaunchResult::Started) : result(answer) {}

    LaunchResult result;
    QStringList started;
    QList<LaunchWindow> windows; // of each program started
};

} // namespace trevo
