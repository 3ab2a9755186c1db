/*
 * sortValue reads a cell's trimmed text as the first kind that parses: a C-locale number, then a
 * time or duration, then a date, else case-folded text. compareSortValues orders first by kind in
 * enum order, then by value, or by folded text for text cells.
 */
#include "core/widgets/ColumnSort.h"

#include "core/widgets/DateText.h"

#include <QLocale>

#include <cmath>

namespace trevo {

namespace {

// A date with or without a time of day, or a long date ("Wednesday, November 26, 2003"): seconds since day 0.
std::optional<double> dateSeconds(const QString& text)
{
    // A date and time becomes Julian day × 86400 plus the whole seconds of the day; integer
    // division drops the milliseconds. For example, day 2452970 at 9:30 gives 2452970 × 86400 +
    // 34200.
    if (const std::optional<QDateTime> moment = dateTimeFromText(text))
        return static_cast<double>(moment->date().toJulianDay()) * 86400.0 +
               moment->time().msecsSinceStartOfDay() / 1000;
    const QDate date = QDate::fromString(text, QStringLiteral("dddd, MMMM d, yyyy"));
    if (!date.isValid())
        return std::nullopt;
    return static_cast<double>(date.toJulianDay()) * 86400.0;
}

} // namespace

SortValue sortValue(const QString& text)
{
    SortValue result;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return result;
    bool ok = false;
    // The C locale reads a number the same way whatever the user's locale; a non-finite result
    // falls through to the other kinds.
    const double number = QLocale::c().toDouble(trimmed, &ok);
    if (ok && std::isfinite(number)) {
        result.kind = SortValue::Number;
        result.value = number;
    } else if (const std::optional<int> seconds = secondsFromText(trimmed)) {
        result.kind = SortValue::Time;
        result.value = *seconds;
    } else if (const std::optional<double> moment = dateSeconds(trimmed)) {
        result.kind = SortValue::Date;
        result.value = *moment;
    } else {
        result.kind = SortValue::Text;
        result.folded = trimmed.toCaseFolded();
    }
    return result;
}

int compareSortValues(const SortValue& a, const SortValue& b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    if (a.kind == SortValue::Text)
        return a.folded.compare(b.folded);
    if (a.value != b.value)
        return a.value < b.value ? -1 : 1;
    return 0;
}

} // namespace trevo
