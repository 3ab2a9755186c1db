#pragma once

#include <QIcon>

namespace trevo::server {

// The console's 16 x 16 pictures: a server with a green light while connected, a red one while disconnected, an
// amber one while the gate cycle fails.
QIcon consoleIcon(bool connected, bool failing = false);

} // namespace trevo::server
