#include "reception/DeskIcons.h"
#include "reception/ReceptionStart.h"

#include "core/widgets/DialogFrames.h"
#include "core/widgets/ProgramName.h"
#include "core/platform/SingleInstance.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    trevo::nameProgram(QStringLiteral("Reception"));
    trevo::frameDialogs(app);
    // The desk hides its login window while in use; the program ends when either window is closed.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(trevo::reception::deskIcon());

    trevo::SingleInstance instance(QStringLiteral("Reception"));
    const std::unique_ptr<trevo::reception::FrmLogin> login = trevo::reception::startReception(instance);
    if (!login)
        return 0;
    return QApplication::exec();
}
