#include "reception/ReceptionStart.h"

#include "reception/FrmMain.h"

#include "core/widgets/WindowPlacement.h"
#include "core/platform/SingleInstance.h"
#include "core/widgets/SingleStart.h"

namespace trevo::reception {

std::unique_ptr<FrmLogin> startReception(trevo::SingleInstance& instance, trevo::ServerClockSource* clock)
{
    if (!trevo::claimSingleInstance(instance))
        return nullptr;
    auto login = std::make_unique<FrmLogin>(clock);
    FrmLogin* window = login.get();
    // The window in use comes to the front: the desk during a session, else the login window.
    QObject::connect(&instance, &trevo::SingleInstance::activationRequested, window, [window] {
        QWidget* desk = &window->desk();
        trevo::bringToFront(desk->isVisible() ? desk : static_cast<QWidget*>(window));
    });
    window->show();
    return login;
}

} // namespace trevo::reception
