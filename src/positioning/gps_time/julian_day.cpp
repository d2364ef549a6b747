/*
 * Converts dates to day numbers and back, leaving Gregorian dates to the civil calendar and
 * working out earlier ones by Julian arithmetic. Both directions must switch at the same day, so
 * the two start constants change together.
 */
#include "positioning/gps_time/julian_day.h"

#include <cmath>

#include "platform/civil_calendar.h"

namespace tarvex {
namespace {

// 15 October 1582 as day + 31 × (month + 12 × year): the first Gregorian date.
constexpr long kGregorianStart = 15 + 31 * (10 + 12 * 1582L);
constexpr long kGregorianStartDay = 2299161;
// The Julian day number of 1 January 1970, day 0 of the civil calendar's count.
constexpr long kJulianDayOf1970 = 2440588;

}  // namespace

long JulianDayNumber(int month, int day, int year) {
    // Gregorian days are the program's one calendar, counted from 1 January 1970.
    if (day + 31L * (month + 12L * year) >= kGregorianStart)
        return DaysFromCivil(year, month, day) + kJulianDayOf1970;
    long jy = year;
    // Year -1 becomes 0, so that the years run on without a gap.
    if (jy < 0) ++jy;
    long jm;
    if (month > 2) {
        jm = month + 1;
    } else {
        // January and February count as months 14 and 15 of the year before, which puts the leap
        // day last.
        --jy;
        jm = month + 13;
    }
    // 4 October 1582 gives 577825 + 336 + 4 + 1720995 = 2299160, the day before the Gregorian
    // start.
    return static_cast<long>(std::floor(365.25 * jy)) +
           static_cast<long>(std::floor(30.6001 * jm)) + day + 1720995;
}

void CalendarDate(long julianDay, int* day, int* month, int* year) {
    if (julianDay >= kGregorianStartDay) {
        const CivilDate date = CivilFromDays(julianDay - kJulianDayOf1970);
        *day = date.day;
        *month = date.month;
        *year = static_cast<int>(date.year);
        return;
    }
    long ja = julianDay;
    if (julianDay < 0) {
        // Adds whole Julian centuries of 36525 days to reach a positive day; the last year step
        // takes them off again.
        ja = julianDay + 36525 * (1 - julianDay / 36525);
    }
    const long jb = ja + 1524;
    const long jc =
        static_cast<long>(6680.0 + (static_cast<double>(jb - 2439870) - 122.1) / 365.25);
    const long jd = static_cast<long>(365 * jc + (0.25 * jc));
    const long je = static_cast<long>(static_cast<double>(jb - jd) / 30.6001);
    long d = jb - jd - static_cast<long>(30.6001 * je);
    long m = je - 1;
    if (m > 12) m -= 12;
    long y = jc - 4715;
    if (m > 2) --y;
    if (y <= 0) --y;
    if (julianDay < 0) y -= 100 * (1 - julianDay / 36525);
    *day = static_cast<int>(d);
    *month = static_cast<int>(m);
    *year = static_cast<int>(y);
}

}  // namespace tarvex
