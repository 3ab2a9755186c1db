#pragma once

#include <QIcon>

// The main client's picture, drawn rather than shipped: a calendar sheet with a tick, the day attended.
QIcon attendanceIcon();
