#pragma once

#include "InputRules.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace trevo {

// Drops, key by key, what the rule refuses; a refused key beeps, except the apostrophe of free text, which is
// dropped quietly. Keys that type no character (arrows, Enter, Esc, Tab, Backspace, Delete) pass; in a name box a
// Ctrl key is refused too, as it types a control character. Text pasted through the context menu is not filtered:
// every value is bound, so it is stored as the text it is. `accepted` runs for every key the filter lets through.
void installKeyFilter(QLineEdit* box, NameRule rule, std::function<void()> accepted = {});
void installKeyFilter(QComboBox* box, NameRule rule); // an editable combo box: its edit field
void installKeyFilter(QPlainTextEdit* box, NameRule rule);

// The box's text is put into proper case whenever the box loses the focus.
void installProperCase(QLineEdit* box);

} // namespace trevo
