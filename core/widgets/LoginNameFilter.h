#pragma once

#include <functional>

class QLineEdit;

namespace trevo {

// The key filter of every login-name box: letters, digits and blanks, never a leading blank. Keys that type no
// character (arrows, Enter, Esc, Tab, Backspace, Delete) pass; a refused key beeps. Text pasted through the
// context menu is not filtered; the login check takes whatever it gets as text. `accepted` runs for every key the
// filter lets through (the sign-in module pauses its refresh while a name is typed).
void installLoginNameFilter(QLineEdit* box, std::function<void()> accepted = {});

} // namespace trevo
