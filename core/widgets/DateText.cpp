/*
 * Reads typed date and time texts with fixed patterns, whatever the locale. secondsFromText is the
 * base: timeOfDayFromText limits its result to one day, and dateTimeFromText splits off the date
 * part for dateFromText and passes any rest to secondsFromText.
 */
#include "core/widgets/DateText.h"

#include <QRegularExpression>

namespace trevo {

std::optional<int> secondsFromText(const QString& text)
{
    // Hours take up to four digits so durations past 24 pass; minutes and seconds must be 00 to
    // 59, and the half-day marker may carry dots, as in "1:05 p.m.".
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,4}):([0-5]\\d)(?::([0-5]\\d))?(?:\\s*([AaPp])\\.?[Mm]\\.?)?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int hours = match.captured(1).toInt();
    const QString half = match.captured(4);
    if (!half.isEmpty()) {
        if (hours < 1 || hours > 12)
            return std::nullopt;
        // 12 AM becomes 0 and 12 PM stays 12 (12 % 12 + 12); 1 PM gives 1 + 12 = 13.
        hours = hours % 12 + (half.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0 ? 12 : 0);
    }
    return hours * 3600 + match.captured(2).toInt() * 60 + match.captured(3).toInt();
}

std::optional<QDate> dateFromText(const QString& text)
{
    // The backreference forces both separators to be the same, so "2/3-2004" fails; an impossible
    // day such as 2/30/2004 builds an invalid QDate and is rejected below.
    static const QRegularExpression monthFirst(
        QStringLiteral("^\\s*(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{4})\\s*$"));
    static const QRegularExpression yearFirst(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    QDate date;
    if (const QRegularExpressionMatch match = monthFirst.match(text); match.hasMatch())
        date = QDate(match.captured(4).toInt(), match.captured(1).toInt(), match.captured(3).toInt());
    else if (const QRegularExpressionMatch iso = yearFirst.match(text); iso.hasMatch())
        date = QDate(iso.captured(1).toInt(), iso.captured(2).toInt(), iso.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDateTime> dateTimeFromText(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2}/\\d{1,2}/\\d{4}|\\d{4}-\\d{2}-\\d{2})(?:[ T]+(.*\\S))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<QDate> day = dateFromText(match.captured(1));
    // A date that matches the pattern but is impossible, such as "13/40/2004", is held as an
    // invalid QDate and rejected only after the time has been checked.
    const QDate date = day.value_or(QDate());
    int seconds = 0;
    if (!match.captured(2).isEmpty()) {
        const std::optional<int> time = secondsFromText(match.captured(2));
        if (!time || *time >= 24 * 3600)
            return std::nullopt;
        seconds = *time;
    }
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(0, 0).addSecs(seconds));
}

std::optional<QTime> timeOfDayFromText(const QString& text)
{
    const std::optional<int> seconds = secondsFromText(text);
    if (!seconds || *seconds >= 24 * 3600)
        return std::nullopt;
    return QTime(0, 0).addSecs(*seconds);
}

} // namespace trevo
