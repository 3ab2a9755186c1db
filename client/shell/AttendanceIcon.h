#pragma once

#include <QIcon>

namespace trevo::client {

// The main client's picture, drawn rather than shipped: a calendar sheet with a tick, the day attended.
QIcon attendanceIcon();

} // namespace trevo::client
