#pragma once

#include "tapon/FrmLogin.h"

#include <memory>

namespace trevo {
class SingleInstance;
}

namespace trevo::tapon {

// The program's start: one instance only (a second start brings the running one's window to the front and ends),
// then the tray window, shown. Null when another instance runs.
std::unique_ptr<FrmLogin> startTapon(trevo::SingleInstance& instance, FrmLogin::Tray tray = FrmLogin::Tray::Detect);

} // namespace trevo::tapon
