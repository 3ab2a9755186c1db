#include "DateText.h"

#include <QRegularExpression>

namespace trevo {

std::optional<int> secondsFromText(const QString& text)
{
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
        hours = hours % 12 + (half.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0 ? 12 : 0);
    }
    return hours * 3600 + match.captured(2).toInt() * 60 + match.captured(3).toInt();
}

std::optional<QDateTime> dateTimeFromText(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2}/\\d{1,2}/\\d{4}|\\d{4}-\\d{2}-\\d{2})(?:[ T]+(.*\\S))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString day = match.captured(1);
    const QDate date = day.contains(QLatin1Char('/')) ? QDate::fromString(day, QStringLiteral("M/d/yyyy"))
                                                      : QDate::fromString(day, Qt::ISODate);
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
