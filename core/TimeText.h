#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace trevo {

namespace detail {

inline void appendDigits(QString& text, int value, int width)
{
    char digits[8];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = char('0' + value % 10);
    text.append(QLatin1String(digits, width));
}

// "h:mm" or "h:mm:ss" with AM/PM. Written by hand: the lists and reports format tens of thousands of these, and
// formatting through a pattern costs several times more.
inline QString twelveHourText(const QTime& time, bool seconds)
{
    if (!time.isValid())
        return QString();
    QString text;
    text.reserve(11);
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    appendDigits(text, hour, hour < 10 ? 1 : 2);
    text.append(QLatin1Char(':'));
    appendDigits(text, time.minute(), 2);
    if (seconds) {
        text.append(QLatin1Char(':'));
        appendDigits(text, time.second(), 2);
    }
    text.append(time.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM"));
    return text;
}

} // namespace detail

// Dates and times as the windows show them, whatever the workstation's locale: 12/09/2026 and 5:30:00 PM.
inline QString dateText(const QDate& date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return QLocale::c().toString(date, QStringLiteral("MM/dd/yyyy"));
    QString text;
    text.reserve(10);
    detail::appendDigits(text, date.month(), 2);
    text.append(QLatin1Char('/'));
    detail::appendDigits(text, date.day(), 2);
    text.append(QLatin1Char('/'));
    detail::appendDigits(text, date.year(), 4);
    return text;
}

inline QString timeText(const QTime& time)
{
    return detail::twelveHourText(time, true);
}

// A time of day without its seconds, as the reports show it: 5:30 PM.
inline QString shortTimeText(const QTime& time)
{
    return detail::twelveHourText(time, false);
}

// The short date the lists and grids show: 11/26/2003, 12/9/2026. Empty for an invalid date.
inline QString shortDateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("M/d/yyyy")) : QString();
}

// A duration of whole hours and minutes as the lists show it: "2:05", "0:45", "12:30"; 0 hours 0 minutes is one
// blank, so that an open day or a running record shows no duration.
inline QString durationText(qint64 hours, int minutes)
{
    if (hours == 0 && minutes == 0)
        return QStringLiteral(" ");
    return QString::number(hours) + (minutes < 10 ? QStringLiteral(":0") : QStringLiteral(":")) +
           QString::number(minutes);
}

// The duration of a closed day or record: as durationText, but "0:00" for none, so that a closed record never
// looks like a running one.
inline QString closedDurationText(qint64 hours, int minutes)
{
    return hours == 0 && minutes == 0 ? QStringLiteral("0:00") : durationText(hours, minutes);
}

// A sum of hours and minutes as the totals show it: the minutes carried into hours, two-digit minutes, 0:00 for
// nothing ("4:05" for 3 hours and 65 minutes).
inline QString sumText(qint64 hours, qint64 minutes)
{
    const qint64 carried = hours + minutes / 60;
    const qint64 rest = minutes % 60;
    return QString::number(carried) + (rest < 10 ? QStringLiteral(":0") : QStringLiteral(":")) + QString::number(rest);
}

} // namespace trevo
