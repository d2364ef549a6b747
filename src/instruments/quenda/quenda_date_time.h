// The logger's time stamp after each record: a date "month/day/year" and a time
// "hour:minute:second.fraction", each ending at a blank, a line end or the end of the text.
#pragma once

#include <string_view>

namespace tarvex {

// 1 with the seconds since 00:00 of 1 January 1994 (a fraction of three digits is in
// milliseconds, of two in hundredths, of one in tenths), else 0. A year of four digits is a
// full year (1970-2129); a shorter one counts from 1900, up to 50 from 2000. Years before
// 1994 count no days.
int ParseQuendaDateTime(std::string_view date, std::string_view time, double* seconds);

}  // namespace tarvex
