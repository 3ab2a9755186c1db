#pragma once

#include <QChar>
#include <QString>

namespace trevo {

// What the text boxes of names may hold, key by key. Letters are A-Z and a-z only, digits 0-9.
enum class NameRule {
    LoginName,  // letters, digits, blanks; no leading blank
    PersonName, // letters, blanks; no leading blank
    ListName,   // names of the company, departments, job titles: letters, digits, blanks; no leading blank or digit
    FreeText,   // anything but the apostrophe
};

// A-Z and a-z only; 0-9 only (no other alphabets or digit forms).
bool isAsciiLetter(QChar c);
bool isAsciiDigit(QChar c);

// Whether `c` may be typed into a box that holds `current` under `rule`.
bool acceptsKey(NameRule rule, const QString& current, QChar c);

// Where a box under `rule` would refuse `text` typed into it from the start: the position of the first character it
// drops, -1 when it takes every one.
qsizetype firstRefused(NameRule rule, const QString& text);

// The text without the blanks before and after it (other white space stays).
QString trimBlanks(const QString& text);

// Each word with a capital first letter and every other letter small ("aNN lee" -> "Ann Lee").
QString properCase(const QString& text);

} // namespace trevo
