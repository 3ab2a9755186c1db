#include "ProgramName.h"

#include <QCoreApplication>

namespace trevo {

void nameProgram(const QString& name)
{
    QCoreApplication::setApplicationName(name);
}

} // namespace trevo
