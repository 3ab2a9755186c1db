#pragma once

#include "core/platform/ActiveWhileAlive.h"

namespace trevo {

// Ends the program: every event loop stops once control returns to it. The caller stops its own sequence
// (programEnding() tells a sequence further up that it must not go on).
void endProgram(int code = 0);
bool programEnding();

// While one lives, endProgram only records its calls (tests).
class EndProgramRecorder : public ActiveWhileAlive<EndProgramRecorder>
{
public:
    EndProgramRecorder();
    ~EndProgramRecorder();

    int calls = 0;
};

} // namespace trevo
