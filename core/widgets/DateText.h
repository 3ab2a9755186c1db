#pragma once

#include "core/TimeText.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Dates and times as the windows show and type them, read without regard to the workstation's settings.
namespace trevo {

// "9:30", "10:05:00", "12:30" (a duration, hours without limit), "1:05 PM", "11:59:00 PM": the seconds from
// midnight, or of the duration.
std::optional<int> secondsFromText(const QString& text);

// A date as a user types it, month first as the windows show it: "11/26/2003", "02/03/2004", "2-3-2004",
// "2.3.2004" or "2004-02-03"; the year has four digits. Nothing for an impossible date.
std::optional<QDate> dateFromText(const QString& text);

// "11/26/2003" or "2003-11-26", alone or followed by a time of day ("9:30:00 AM", "21:30").
std::optional<QDateTime> dateTimeFromText(const QString& text);

// A time of day alone: "9:30", "17:45:10", "5:45:30 PM", "00:00:00"; nothing for a text with a date or for 24:00
// and later.
std::optional<QTime> timeOfDayFromText(const QString& text);

} // namespace trevo
