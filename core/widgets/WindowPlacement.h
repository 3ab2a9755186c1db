#pragma once

class QWidget;

namespace trevo {

// Places a top-level window in the middle of the screen it is on (the primary screen before it is shown).
void centreOnScreen(QWidget* window);

// The window in the normal state, shown, on top and active (a later start of the program asked for it).
void bringToFront(QWidget* window);

} // namespace trevo
