#include "model/time/time_code.h"

#include <algorithm>
#include <cmath>

namespace tarvex {

namespace {

constexpr uint16_t kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

bool IsLeap(int year) { return year % 4 == 0; }

// Days before month index m (0 = January) of a year; indexes outside the table are held at
// its ends rather than read past them.
int DaysBefore(int year, int monthIndex) {
    return kDaysBeforeMonth[IsLeap(year) ? 1 : 0][std::clamp(monthIndex, 0, 12)];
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

// Four-digit year of a two-digit year with the given pivot: at or below it, 2000s. Years
// written whole (from 100 on) are taken as they are.
int FourDigitYear(int year, unsigned pivot) {
    if (year >= 100) return year;
    return static_cast<unsigned>(year) <= pivot ? 2000 + year : 1900 + year;
}

}  // namespace

int FullBaseYear(int baseYear) { return FourDigitYear(baseYear, 50); }

uint32_t YearSpan(int base, int n) {
    // 365 days a year and one more for each leap year among base, base + 1, ..., counted
    // without walking them (every line of a station file asks this). The years wrap at 100,
    // a multiple of 4, so year base + k is a leap year exactly when base + k is divisible by 4.
    if (n <= 0) return 0;
    const int firstLeap = (4 - (base % 4 + 4) % 4) % 4;  // the smallest k with base + k leap
    const uint64_t leaps = n > firstLeap ? static_cast<uint64_t>(n - 1 - firstLeap) / 4 + 1 : 0;
    return static_cast<uint32_t>(365 * static_cast<uint64_t>(n) + leaps);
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
    uint32_t days = s / 86400;

    int year = baseYear;
    int fullYear = FullBaseYear(baseYear);
    while ((days >= 365 && !IsLeap(year)) || days >= 366) {
        days -= IsLeap(year) ? 366 : 365;
        year = (year + 1) % 100;
        ++fullYear;
    }
    const uint16_t* table = kDaysBeforeMonth[IsLeap(year) ? 1 : 0];
    int month = 1;
    for (int m = 1; m <= 12; ++m) {
        if (table[m] <= days) ++month;
    }
    parts.year = static_cast<int16_t>(year);
    parts.fullYear = static_cast<int16_t>(fullYear);
    parts.month = static_cast<int16_t>(month);
    parts.day = static_cast<int16_t>(days - table[month - 1] + 1);
}

void TimeCodeToDateTime(TDateTimeParts& parts, double timeCode, int baseYear) {
    uint32_t s = 0;
    int32_t ms = 0;
    TimeCodeSecondAndMilliseconds(timeCode, s, ms);
    parts.milliseconds = ms;
    WholeSecondsToDateTime(parts, s, baseYear);
}

double TimeCodeFromHhmmss(double hhmmss, int dayOfYear, int yearFrom1900, int baseYear) {
    const int16_t n = static_cast<int16_t>(yearFrom1900 - baseYear);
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
    const uint32_t dayTerm = Wrap32(86400LL * (dayOfYear - 1 + int64_t{YearSpan(baseYear, n)}));
    return (seconds + 3600 * h + 60 * m + dayTerm) * 10;
}

double TimeCodeFromFields(int hour, int minute, int second, int hundredths, int month, int day,
                          int year, int baseYear) {
    // Both years are read with the same pivot, so a base year in the 2000s (a version-3
    // dump) does not count a century too many.
    const int n = FourDigitYear(year, 50) - FourDigitYear(baseYear, 50);
    const int64_t days = int64_t{YearSpan(baseYear, n)} + DaysBefore(year, month - 1) + day - 1;
    return static_cast<double>(second + 60LL * minute + 3600LL * hour + 86400LL * days) * 10 +
           hundredths / 10.0;
}

double TimeCodeFromDate(int year, int monthIndex, int day, int hour, int minute, int second,
                        int baseYear) {
    const int n = FourDigitYear(year, 80) - FourDigitYear(baseYear, 80);
    const int64_t days = int64_t{YearSpan(baseYear, n)} + DaysBefore(year, monthIndex) + day - 1;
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
