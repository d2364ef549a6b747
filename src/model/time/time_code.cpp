#include "model/time/time_code.h"

#include <algorithm>
#include <cmath>

#include "platform/civil_calendar.h"

namespace tarvex {

namespace {

// Days before the month of index `index` (0 = January) of a whole year; indexes outside the
// months are held at the year's ends.
int DaysBefore(long fullYear, int index) {
    return DaysBeforeMonth(fullYear, std::clamp(index, 0, 12) + 1);
}

// The whole seconds of a time code as the unsigned 32-bit count it is stored as. Values
// outside that range wrap as the count does; NaN counts as 0.
uint32_t WholeSeconds(double seconds) {
    if (!std::isfinite(seconds)) return 0;
    const double whole = std::trunc(seconds);
    if (std::fabs(whole) >= 9.2e18) return 0;
    return static_cast<uint32_t>(static_cast<int64_t>(whole));
}

uint32_t Wrap32(int64_t v) { return static_cast<uint32_t>(v); }

int FourDigitYear(int year, int pivot) { return static_cast<int>(FullYear(year, pivot)); }

}  // namespace

int FullBaseYear(int baseYear) { return FourDigitYear(baseYear, year_pivot::kProgramTexts); }

uint32_t YearSpan(int base, int n) {
    if (n <= 0) return 0;
    const long first = FullBaseYear(base);
    return static_cast<uint32_t>(DaysBetweenYears(first, first + n));
}

double BaseYearShift(int from, int to) {
    return static_cast<double>(DaysBetweenYears(FullBaseYear(to), FullBaseYear(from))) * 864000.0;
}

void TimeCodeSecondAndMilliseconds(double timeCode, uint32_t& second, int32_t& milliseconds) {
    // Whole tenths, as instruments store them, in integers: for these the quotient below is
    // within far less than a millisecond of the exact one, so both ways give the same
    // second and milliseconds, and text writers meet millions of them.
    if (timeCode >= 0 && timeCode < 4294967296.0) {
        const auto tenths = static_cast<uint32_t>(timeCode);
        if (tenths == timeCode) {
            second = tenths / 10;
            milliseconds = static_cast<int32_t>(tenths % 10 * 100);
            return;
        }
    }
    const double seconds = timeCode / 10;
    uint32_t s = WholeSeconds(seconds);
    int64_t ms = std::isfinite(seconds)
                     ? static_cast<int64_t>((seconds - std::trunc(seconds)) * 1000 + 0.5)
                     : 0;
    // .9995 s and above round to the next whole second, not to 1000 ms.
    if (ms >= 1000) {
        ms -= 1000;
        ++s;
    }
    second = s;
    milliseconds = static_cast<int32_t>(ms);
}

void WholeSecondsToDateTime(TDateTimeParts& parts, uint32_t s, int baseYear) {
    parts.second = static_cast<int16_t>(s % 60);
    parts.minute = static_cast<int16_t>((s / 60) % 60);
    parts.hour = static_cast<int16_t>((s / 3600) % 24);
    const CivilDate date =
        CivilFromDays(DaysFromCivil(FullBaseYear(baseYear), 1, 1) + static_cast<long>(s / 86400));
    parts.year = static_cast<int16_t>(date.year % 100);
    parts.fullYear = static_cast<int16_t>(date.year);
    parts.month = static_cast<int16_t>(date.month);
    parts.day = static_cast<int16_t>(date.day);
}

void TimeCodeToDateTime(TDateTimeParts& parts, double timeCode, int baseYear) {
    uint32_t s = 0;
    int32_t ms = 0;
    TimeCodeSecondAndMilliseconds(timeCode, s, ms);
    parts.milliseconds = ms;
    WholeSecondsToDateTime(parts, s, baseYear);
}

double TimeCodeFromHhmmss(double hhmmss, int dayOfYear, int yearFrom1900, int baseYear) {
    double h, r, m, seconds;
    if (hhmmss >= 0 && hhmmss < 1e9 &&
        hhmmss == static_cast<double>(static_cast<int32_t>(hhmmss))) {
        // Whole seconds, as instruments log them: the quotients below are then exact in
        // integers, and the same doubles as the divisions give (a quotient of whole numbers
        // this small never rounds up to the next whole one). A survey load meets millions.
        const auto whole = static_cast<int32_t>(hhmmss);
        h = whole / 10000;
        r = whole % 10000;
        m = whole % 10000 / 100;
        seconds = whole % 100;
    } else {
        h = std::trunc(hhmmss / 10000);
        r = hhmmss - 10000 * h;
        m = std::trunc(r / 100);
        seconds = r - 100 * m;
    }
    return TimeCodeFromSecondsOfDay(seconds + 3600 * h + 60 * m, dayOfYear, yearFrom1900, baseYear);
}

uint32_t DayTimeCodes::DayStart(int dayOfYear, int yearFrom1900, int baseYear) {
    const int16_t n = static_cast<int16_t>(yearFrom1900 - baseYear);
    return Wrap32(86400LL * (dayOfYear - 1 + int64_t{YearSpan(baseYear, n)}));
}

double TimeCodeFromSecondsOfDay(double secondsOfDay, int dayOfYear, int yearFrom1900,
                                int baseYear) {
    return DayTimeCodes::FromDayStart(secondsOfDay,
                                      DayTimeCodes::DayStart(dayOfYear, yearFrom1900, baseYear));
}

double TimeCodeFromFields(int hour, int minute, int second, int hundredths, int month, int day,
                          int year, int baseYear) {
    // Both years are read with the same pivot, so a base year in the 2000s (a version-3
    // dump) does not count a century too many.
    // A file's records run through a date many at a time: the day count of the last date
    // is kept, since working it out (two calendar conversions) cost a file's reading more
    // than the rest of the time code.
    struct LastDate {
        int month, day, year, baseYear;
        int64_t days;
    };
    thread_local LastDate last{0, 0, 0, 0, 0};
    if (month != last.month || day != last.day || year != last.year || baseYear != last.baseYear ||
        last.month == 0) {
        const int full = FourDigitYear(year, year_pivot::kProgramTexts);
        const int n = full - FullBaseYear(baseYear);
        const int64_t days = int64_t{YearSpan(baseYear, n)} + DaysBefore(full, month - 1) + day - 1;
        last = {month, day, year, baseYear, days};
    }
    return static_cast<double>(second + 60LL * minute + 3600LL * hour + 86400LL * last.days) * 10 +
           hundredths / 10.0;
}

double TimeCodeFromDate(int year, int monthIndex, int day, int hour, int minute, int second,
                        int baseYear) {
    const int full = FourDigitYear(year, year_pivot::kSurfaceImport);
    const int first = FourDigitYear(baseYear, year_pivot::kSurfaceImport);
    const int64_t days = int64_t{full > first ? DaysBetweenYears(first, full) : 0} +
                         DaysBefore(full, monthIndex) + day - 1;
    return (static_cast<double>(Wrap32(86400 * days)) + second + 60.0 * minute + 3600.0 * hour) *
           10;
}

double TimeCodeToHhmmss(double timeCode) {
    const double a = std::fmod(timeCode / 10, 86400);
    const double b = std::fmod(a, 3600);
    const double c = std::fmod(b, 60);
    return c + 100 * std::trunc(b / 60) + 10000 * std::trunc(a / 3600);
}

}  // namespace tarvex
