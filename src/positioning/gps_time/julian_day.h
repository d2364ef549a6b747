// Civil dates as Julian day numbers: the program's calendar (platform/civil_calendar.h) from
// 15 October 1582, the Julian calendar before it (there is no year 0: 1 BC is year -1).
#pragma once

namespace tarvex {

// 1 January 2000 gives 2451545.
long JulianDayNumber(int month, int day, int year);
// The inverse of JulianDayNumber.
void CalendarDate(long julianDay, int* day, int* month, int* year);

}  // namespace tarvex
