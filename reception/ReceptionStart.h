#pragma once

#include "reception/FrmLogin.h"

#include <memory>

namespace trevo {
class SingleInstance;
}

namespace trevo::reception {

// The program's start (`Main`): one instance only (a second start brings the running one's window to the front
// and ends), then the login window. Null when another instance runs.
std::unique_ptr<FrmLogin> startReception(trevo::SingleInstance& instance, trevo::ServerClockSource* clock = nullptr);

} // namespace trevo::reception
