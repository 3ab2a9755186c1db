#pragma once

#include <functional>

class QWidget;

namespace trevo {

// Runs `action` when F1 is released anywhere in `window` (the window itself or any control in it), whatever the
// shift keys. The watch ends with the window.
void onHelpKey(QWidget* window, std::function<void()> action);

} // namespace trevo
