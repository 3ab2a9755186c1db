#pragma once

#include <QChar>
#include <QString>

#include <functional>

class QLineEdit;

namespace trevo {

// Drops, key by key, the characters `accepts` refuses for the box's current text (with a beep when `beep`). Keys
// that type nothing (Backspace, arrows, Enter, shortcuts) pass; text pasted through the context menu is not
// filtered. The filter lives as long as the box.
void installKeyFilter(QLineEdit* box, std::function<bool(const QString& text, QChar key)> accepts, bool beep);

} // namespace trevo
