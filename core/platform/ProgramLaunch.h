#pragma once

#include "ActiveWhileAlive.h"

#include <QString>
#include <QStringList>

namespace trevo {

enum class LaunchResult { Started, Missing, Failed };

// Starts another program of the system from the program's folder (the main client and the sign-in module start
// each other) without waiting for it.
LaunchResult startProgramBeside(const QString& program);

// The full path startProgramBeside uses for `program`.
QString programBesidePath(const QString& program);

// While one lives, startProgramBeside records the programs it is asked for and answers `result` (tests).
class LaunchRecorder : public ActiveWhileAlive<LaunchRecorder>
{
public:
    explicit LaunchRecorder(LaunchResult answer = LaunchResult::Started) : result(answer) {}

    LaunchResult result;
    QStringList started;
};

} // namespace trevo
