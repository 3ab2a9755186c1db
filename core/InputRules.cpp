/*
 * Decides what the name boxes accept, key by key, and supplies helpers that trim blanks and set
 * capitals. firstRefused replays a whole text through acceptsKey as if it were typed from the
 * start.
 */
#include "core/InputRules.h"

namespace trevo {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool acceptsKey(NameRule rule, const QString& current, QChar c)
{
    const bool blank = c == QLatin1Char(' ');
    switch (rule) {
    case NameRule::LoginName:
        // A blank is refused only as the first character; doubled and trailing blanks pass.
        return isAsciiLetter(c) || isAsciiDigit(c) || (blank && !current.isEmpty());
    case NameRule::PersonName:
        return isAsciiLetter(c) || (blank && !current.isEmpty());
    case NameRule::ListName:
        // The first character must be a letter: "3rd Floor" is refused at position 0, while "Floor
        // 3" passes.
        return isAsciiLetter(c) || ((isAsciiDigit(c) || blank) && !current.isEmpty());
    case NameRule::FreeText:
        return c != QLatin1Char('\'');
    }
    return false;
}

qsizetype firstRefused(NameRule rule, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Example: under PersonName, " Ann" gives 0 and "Ann2" gives 3.
        if (!acceptsKey(rule, text.left(i), text.at(i)))
            return i;
    }
    return -1;
}

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QString properCase(const QString& text)
{
    QString result = text;
    bool wordStart = true;
    for (QChar& c : result) {
        c = wordStart ? c.toUpper() : c.toLower();
        // A letter after any white space, a tab as well as a blank, starts a word and is made
        // capital.
        wordStart = c.isSpace();
    }
    return result;
}

} // namespace trevo
