// Time codes: f64 tenths of a second from 00:00 on 1 January of the document's two-digit
// base year. The whole seconds are an unsigned 32-bit count (about 136 years). Days follow the
// Gregorian calendar (platform/civil_calendar.h): 2000 is a leap year, 2100 is not.
#pragma once

#include <cstdint>

namespace tarvex {

struct TDateTimeParts {
    int32_t milliseconds = 0;
    int16_t second = 0;
    int16_t minute = 0;
    int16_t hour = 0;
    int16_t year = 0;   // two-digit
    int16_t month = 0;  // 1-12
    int16_t day = 0;    // 1-31
    // The whole year: the base year read as TimeCodeFromFields reads it (00-50 are
    // 2000-2050) plus the years counted, so 1981-2116 from a base of 81. Writers of dates
    // take it (through DateTextYear) where a two-digit year would not read back.
    int16_t fullYear = 0;
};

// The whole year of a two-digit base year (00-50 are 2000-2050, 51-99 1951-1999). A year
// already written whole (100 and above) stays as it is.
int FullBaseYear(int baseYear);

// Days from 1 January of two-digit base year `base` (read as FullBaseYear reads it) to
// 1 January of n years later (0 for n <= 0).
uint32_t YearSpan(int base, int n);

// What moves a time code counted from 1 January of one base year to the same moment counted
// from another (both read as FullBaseYear reads them), in tenths of a second: negative when
// `to` is the later year.
double BaseYearShift(int from, int to);

// Calendar fields of a time code. Milliseconds are rounded; a fraction that rounds to a
// whole second carries into the second (and on into the date).
void TimeCodeToDateTime(TDateTimeParts& parts, double timeCode, int baseYear);
// Its two halves, for writers that reuse the calendar fields while the second stays the same:
// the whole seconds after the carry with the rounded milliseconds, and the fields other than
// the milliseconds of a whole-second count.
void TimeCodeSecondAndMilliseconds(double timeCode, uint32_t& second, int32_t& milliseconds);
void WholeSecondsToDateTime(TDateTimeParts& parts, uint32_t second, int baseYear);

// hhmmss.ss of a day counted from 1 in a year counted from 1900 (105 is 2005). A year before
// the base adds no days.
double TimeCodeFromHhmmss(double hhmmss, int dayOfYear, int yearFrom1900, int baseYear);
// The same from the clock already split: seconds + 3600 * hours + 60 * minutes, summed in that
// order (a reader that has split HHMMSS to check it need not split it again).
double TimeCodeFromSecondsOfDay(double secondsOfDay, int dayOfYear, int yearFrom1900, int baseYear);

// The same for clock times that run through a day many at a time (a survey's records, one
// reader at a time): the day's start is worked out once a day, and every code is the one
// TimeCodeFromSecondsOfDay gives.
class DayTimeCodes {
public:
    DayTimeCodes(int yearFrom1900, int baseYear) : m_nYear(yearFrom1900), m_nBaseYear(baseYear) {}
    double Code(double secondsOfDay, int dayOfYear) {
        if (dayOfYear != m_nDay || m_bNone) {
            m_nDayStart = DayStart(dayOfYear, m_nYear, m_nBaseYear);
            m_nDay = dayOfYear;
            m_bNone = false;
        }
        return FromDayStart(secondsOfDay, m_nDayStart);
    }

    // The seconds to the start of the day, wrapped to 32 bits, and the code of a time of
    // that day: what TimeCodeFromSecondsOfDay is made of.
    static uint32_t DayStart(int dayOfYear, int yearFrom1900, int baseYear);
    static double FromDayStart(double secondsOfDay, uint32_t dayStart) {
        return (secondsOfDay + dayStart) * 10;
    }

private:
    int m_nYear;
    int m_nBaseYear;
    int m_nDay = 0;
    bool m_bNone = true;  // no day worked out yet
    uint32_t m_nDayStart = 0;
};

// Two-digit years 00-50 are 2000-2050, 51-99 are 1951-1999; the base year is read the same
// way, so a base of 03 counts from 2003. Years of 100 and above are whole years (2051).
double TimeCodeFromFields(int hour, int minute, int second, int hundredths, int month, int day,
                          int year, int baseYear);

// Two-digit years 00-80 are 2000-2080 (and so is the base year); years of 100 and above are
// whole years. monthIndex counts from 0.
double TimeCodeFromDate(int year, int monthIndex, int day, int hour, int minute, int second,
                        int baseYear);

// The time of day of a time code as hhmmss.s, keeping the fraction of the second.
double TimeCodeToHhmmss(double timeCode);

}  // namespace tarvex
