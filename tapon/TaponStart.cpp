/*
 * Starts the program only when this process claims the single-instance lock, and connects later
 * activation requests to the new window's showWindow.
 */
#include "tapon/TaponStart.h"

#include "core/platform/SingleInstance.h"
#include "core/widgets/SingleStart.h"

namespace trevo::tapon {

std::unique_ptr<FrmLogin> startTapon(trevo::SingleInstance& instance, FrmLogin::Tray tray)
{
    if (!trevo::claimSingleInstance(instance))
        return nullptr;
    auto window = std::make_unique<FrmLogin>(tray);
    QObject::connect(&instance, &trevo::SingleInstance::activationRequested, window.get(), &FrmLogin::showWindow);
    window->show();
    return window;
}

} // namespace trevo::tapon
