/*
 * Formats dates, times and durations with the C locale, so the text does not depend on the
 * workstation's locale.
 */
#include "DisplayText.h"

#include <QLocale>

namespace trevo {

QString dateText(const QDate& date)
{
    return QLocale::c().toString(date, QStringLiteral("MM/dd/yyyy"));
}

QString timeText(const QTime& time)
{
    return QLocale::c().toString(time, QStringLiteral("h:mm:ss AP"));
}

QString durationText(qint64 hours, int minutes)
{
    if (hours == 0 && minutes == 0)
        return QStringLiteral(" ");
    // Minutes below 10 get a leading zero: 2 hours 5 minutes gives "2:05".
    return QString::number(hours) + (minutes < 10 ? QStringLiteral(":0") : QStringLiteral(":")) +
           QString::number(minutes);
}

} // namespace trevo
