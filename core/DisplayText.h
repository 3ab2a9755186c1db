#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace trevo {

// How the programs show a stored date and time of day, whatever the workstation's locale:
// "12/09/2026" and "9:05:33 AM".
QString dateText(const QDate& date);
QString timeText(const QTime& time);

// A duration of whole hours and minutes as the lists show it: "2:05", "0:45", "12:30"; 0 hours 0 minutes is one
// blank, so that an open day or a running record shows no duration.
QString durationText(qint64 hours, int minutes);

} // namespace trevo
