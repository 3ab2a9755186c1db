#pragma once

#include <QString>

// How long the console has been connected, counted up once a second.
struct ConnectedTime
{
    int Daycount = 0;
    int Hourcount = 0;
    int Minutecount = 0;
    int Secondcount = 0;

    // One second more: seconds and minutes carry at 60, hours at 24.
    void tick();
};

// " 00:00:01", " 1:05:09", "1 Day 00:00:00", "3 Days 12:30:45": the hours without a leading zero, "00" for none.
QString durationText(const ConnectedTime& time);
