/*
 * Keeps the program's title in a function-local static; programTitle falls back to the application
 * name while that title is empty.
 */
#include "core/widgets/ProgramName.h"

#include <QCoreApplication>

namespace trevo {

namespace {
QString& title()
{
    static QString text;
    return text;
}
} // namespace

void nameProgram(const QString& name, const QString& programTitle)
{
    QCoreApplication::setApplicationName(name);
    title() = programTitle;
}

QString programTitle()
{
    return title().isEmpty() ? QCoreApplication::applicationName() : title();
}

} // namespace trevo
