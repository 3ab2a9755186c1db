#include "core/platform/SingleInstance.h"
#include "core/widgets/DialogFrames.h"
#include "core/widgets/ProgramName.h"
#include "core/widgets/SingleStart.h"
#include "server/ConsoleCommands.h"
#include "server/ServerConsole.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    trevo::nameProgram(trevo::server::kConsoleTitle);
    trevo::frameDialogs(app);
    // The console lives in the notification area: hiding its window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    trevo::SingleInstance instance(QStringLiteral("TrevoServer"));
    if (!trevo::claimSingleInstance(instance))
        return 0; // the running console has been asked to come to the front, or the start was refused (told)

    trevo::server::ServerConsole console;
    QObject::connect(&instance, &trevo::SingleInstance::activationRequested, &console.window(),
                     [&console] { console.activate(); });
    console.Main();
    return app.exec();
}
