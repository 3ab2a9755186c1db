#pragma once

#include <QIcon>

#include <functional>
#include <initializer_list>

class QPainter;

namespace trevo {

// A picture drawn in code rather than shipped: `draw` paints on a 16 x 16 grid, which is scaled to each of `sizes`
// (antialiased, on a transparent ground).
QIcon drawnIcon(const std::function<void(QPainter&)>& draw, std::initializer_list<int> sizes = {16, 32, 48});

} // namespace trevo
