#pragma once

#include <QIcon>

#include <functional>
#include <initializer_list>

class QPainter;

namespace trevo {

// The sizes a drawn picture comes in; the large ones serve the launchers' icon files, drawn by the same code.
inline constexpr std::initializer_list<int> kDrawnIconSizes{16, 24, 32, 48, 64, 128};

// A picture drawn in code rather than shipped: `draw` paints on a 16 x 16 grid, which is scaled to each of `sizes`
// (antialiased, on a transparent ground).
QIcon drawnIcon(const std::function<void(QPainter&)>& draw, std::initializer_list<int> sizes = kDrawnIconSizes);

} // namespace trevo
