#pragma once

#include <QString>
#include <QtGlobal>

namespace trevo::server {

// How long the console has been connected, in days, hours, minutes and seconds.
struct ConnectedTime
{
    int Daycount = 0;
    int Hourcount = 0;
    int Minutecount = 0;
    int Secondcount = 0;

    // The time since the connection, from the seconds gone by: a tick that came late (the event loop held up by
    // a locked database) leaves the time as right as any other.
    static ConnectedTime after(qint64 seconds);
};

// " 00:00:01", " 1:05:09", "1 Day 00:00:00", "3 Days 12:30:45": the hours without a leading zero, "00" for none.
QString durationText(const ConnectedTime& time);

} // namespace trevo::server
