#include "core/widgets/EndProgram.h"

#include <QCoreApplication>

namespace trevo {

namespace {
bool& ending()
{
    static bool flag = false;
    return flag;
}
} // namespace

void endProgram(int code)
{
    ending() = true;
    if (EndProgramRecorder* recorder = EndProgramRecorder::active()) {
        ++recorder->calls;
        return;
    }
    QCoreApplication::exit(code);
}

bool programEnding()
{
    return ending();
}

// Every recorder starts and leaves a program that is not ending.
EndProgramRecorder::EndProgramRecorder()
{
    ending() = false;
}

EndProgramRecorder::~EndProgramRecorder()
{
    ending() = false;
}

} // namespace trevo
