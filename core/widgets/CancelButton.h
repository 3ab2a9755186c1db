#pragma once

class QKeyEvent;
class QWidget;

namespace trevo {

// A window's cancel button is the button that Esc presses, as Enter presses its default button. The form marks it
// with the dynamic property "cancel" set to true. Nothing else needs to know it: Esc that no control of the window
// took presses it, and runs what a click runs.

// Presses the window's cancel button for an Esc key that reached the window: true when it was pressed (the key is
// then used up), false when the key is another, or the window has no cancel button it can press now.
bool pressCancelButton(QWidget* window, const QKeyEvent* key);

} // namespace trevo
