#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace trevo {

// Dates and times as the windows show them, whatever the workstation's locale: 12/09/2026 and 5:30:00 PM.
inline QString dateText(const QDate& date)
{
    return QLocale::c().toString(date, QStringLiteral("MM/dd/yyyy"));
}

inline QString timeText(const QTime& time)
{
    return QLocale::c().toString(time, QStringLiteral("h:mm:ss AP"));
}

} // namespace trevo
