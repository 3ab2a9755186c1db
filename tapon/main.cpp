/*
 * Sets up the Qt application with its name, dialog frames and logged-on icon, then runs the event
 * loop only when this process is the single instance.
 */
#include "tapon/TaponIcons.h"
#include "tapon/TaponStart.h"

#include "core/widgets/DialogFrames.h"
#include "core/widgets/ProgramName.h"
#include "core/platform/SingleInstance.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    trevo::nameProgram(QStringLiteral("Tapon"));
    trevo::frameDialogs(app);
    // The module lives in the notification area: hiding its window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(trevo::tapon::taponIcon(trevo::tapon::TaponPicture::LoggedOn));

    trevo::SingleInstance instance(QStringLiteral("Tapon"));
    const std::unique_ptr<trevo::tapon::FrmLogin> window = trevo::tapon::startTapon(instance);
    // Another instance already runs: end at once with success.
    if (!window)
        return 0;
    return QApplication::exec();
}
