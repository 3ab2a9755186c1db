#pragma once

#include <QString>

// How a sorted list orders the texts of its key column. A cell is read as what it shows: a number, a time of day
// or a duration ("9:30", "10:05:00 PM", "12:30"), a date ("11/26/2003", "2003-11-26", "Wednesday, November 26,
// 2003", with or without a time after it), or text. Values of one kind compare by value, so 10:05 comes after
// 9:30; text compares without regard to case. Blank cells come first, then numbers, times, dates and text.
namespace trevo {

struct SortValue
{
    enum Kind { Blank, Number, Time, Date, Text };
    Kind kind = Blank;
    double value = 0; // the number, the seconds of a time, or the seconds since the epoch of a date
    QString folded;   // the text in one letter case, for text cells
};

SortValue sortValue(const QString& text);

// < 0 when a comes before b in ascending order, 0 when they are equal, > 0 otherwise.
int compareSortValues(const SortValue& a, const SortValue& b);

} // namespace trevo
