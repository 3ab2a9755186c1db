#include "EndProgram.h"

#include <QCoreApplication>

namespace trevo {

namespace {
EndProgramRecorder*& activeRecorder()
{
    static EndProgramRecorder* recorder = nullptr;
    return recorder;
}

bool& ending()
{
    static bool flag = false;
    return flag;
}
} // namespace

void endProgram(int code)
{
    ending() = true;
    if (EndProgramRecorder* recorder = activeRecorder()) {
        ++recorder->calls;
        return;
    }
    QCoreApplication::exit(code);
}

bool programEnding()
{
    return ending();
}

EndProgramRecorder::EndProgramRecorder()
{
    activeRecorder() = this;
    ending() = false;
}

EndProgramRecorder::~EndProgramRecorder()
{
    if (activeRecorder() == this)
        activeRecorder() = nullptr;
    ending() = false;
}

} // namespace trevo
