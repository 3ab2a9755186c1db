#pragma once

#include "core/InputRules.h"

#include <QChar>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace trevo {

// Drops, key by key, the characters `accepts` refuses for the box's current text (with a beep when `beep`). Keys
// that type nothing (Backspace, arrows, Enter, shortcuts) pass. Text that comes in any other way (pasted by
// Shift+Insert, the context menu or the middle button, dropped, from an input method) is held to the same rule, as
// if its letters had been typed one by one. The filter lives as long as the box.
void installKeyFilter(QLineEdit* box, std::function<bool(const QString& text, QChar key)> accepts, bool beep);

// The name rules, for typed keys and for text that comes in any other way alike: what the rule refuses is dropped
// with a beep, except the apostrophe of free text, which is dropped quietly; in a name box a Ctrl key is refused
// too, as it types a control character. `accepted` runs for every key the filter lets through.
void installKeyFilter(QLineEdit* box, NameRule rule, std::function<void()> accepted = {});
void installKeyFilter(QComboBox* box, NameRule rule); // an editable combo box: its edit field
void installKeyFilter(QPlainTextEdit* box, NameRule rule);

// The box's text is put into proper case whenever the box loses the focus.
void installProperCase(QLineEdit* box);

// A multi-line box holds at most `length` characters however the text comes in, typed or pasted; with
// `dropApostrophe` it drops every apostrophe too, without a beep. The cursor stays where the text changed.
void limitLength(QPlainTextEdit* box, int length, bool dropApostrophe = false);

} // namespace trevo
