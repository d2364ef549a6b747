// Date and time texts on the seconds scale that settings, update checks and the GPS tools
// use: seconds counted so that 1 March 1980 00:00:00 is 86400 (day 1).
#pragma once

namespace tarvex {

// Date orders of the texts.
enum : int {
    kDateOrderDayMonthYear = 0,  // "d/m/y"
    kDateOrderMonthDayYear = 1,  // "m/d/y"
    kDateOrderYearMonthDay = 2,  // "y-m-d" (when reading)
};

// Reads date (by order) and time "h:m:s[.fff]". Two-digit years 00-50 are 2000-2050 and
// 81-99 1981-1999; years 51-80 are refused. 0.0 when a field is missing or out of range
// (a day of the calendar: 02/29/2100 and 04/31 are refused; hour 0-23, or 24:00:00 for the
// end of a day; minute 0-59, seconds under 60, year at most 9999) or the time lies outside
// the count (29 February 1980 to early April 2116).
double DateTimeTextToSeconds(const char* date, const char* time, int order);

// The last second of the count (04/06/2116 06:28:15), for telling where it ends.
inline constexpr double kLastCountedSeconds = 4294967295.0;

// The year as the program's date texts write it: two digits for 1951-2050 (the years the
// two-digit readers give back from them, see year_pivot::kProgramTexts); other years whole,
// which those readers take back exactly.
long DateTextYear(long fullYear);

// Room the written texts need, the terminating zero included.
constexpr int kDateTextSize = 11;
constexpr int kTimeTextSize = 13;

// Writes "%2.2ld/%2.2ld/%2.2ld" (month/day/year for order 1, day/month/year for every other
// non-zero order) into date (kDateTextSize of room) and "hh:mm:ss.mmm" into time
// (kTimeTextSize); either may be null. The year has two digits for 1981-2050 and four otherwise
// (1980, and from 2051), so that DateTimeTextToSeconds reads every text back to the same seconds.
// Order 0 or seconds <= 0 give empty texts. Returns 0.
int SecondsToDateTimeText(double seconds, char* date, char* time, int order);

}  // namespace tarvex
