#include "platform/civil_calendar.h"

#include <cmath>
#include <cstdio>

namespace tarvex {
namespace {

// Division rounding toward minus infinity (days and years before the epoch count backwards).
constexpr long FloorDiv(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

constexpr int kDaysBefore[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// The days of the 400-year cycle and the day of 1 January 1970 counted from 1 March of year 0,
// the start of the cycle that puts February, and its leap day, at the end of the year.
constexpr long kDaysPerEra = 146097;
constexpr long kEpochFromMarch0 = 719468;

}  // namespace

bool IsLeapYear(long year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(long year, int month) {
    if (month < 1 || month > 12) return 0;
    return kDaysBefore[month] - kDaysBefore[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

int DaysBeforeMonth(long year, int month) {
    if (month < 1) return 0;
    if (month > 13) month = 13;
    return kDaysBefore[month - 1] + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

std::string CivilDateFault(long year, int month, int day) {
    static const char* const kMonthNames[] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
    if (month < 1 || month > 12) return "its month " + std::to_string(month) + " is outside 1-12";
    const int days = DaysInMonth(year, month);
    if (day < 1) return "its day " + std::to_string(day) + " is outside 1-31";
    if (day > days)
        return "its day " + std::to_string(day) + " is beyond the " + std::to_string(days) +
               " days of " + kMonthNames[month - 1] + " " + std::to_string(year);
    return {};
}

std::string ClockTimeFault(int hour, int minute, double second) {
    if (IsClockTime(hour, minute, second)) return {};
    if (hour < 0 || hour > 23) return "its hour " + std::to_string(hour) + " is outside 0-23";
    if (minute < 0 || minute > 59)
        return "its minutes " + std::to_string(minute) + " are outside 0-59";
    if (!std::isfinite(second) || second < 0.0) return "its seconds cannot be read";
    // Written from the double itself: a field of twenty digits fits no integer.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", std::floor(second));
    return std::string("its seconds ") + whole + " are outside 0-59";
}

long DaysFromCivil(long year, int month, int day) {
    // Years counted from March, so that the leap day ends the year; then whole 400-year
    // cycles, the years within the cycle and the days within the year.
    const long y = month <= 2 ? year - 1 : year;
    const long era = FloorDiv(y, 400);
    const long yearOfEra = y - era * 400;
    const long monthFromMarch = month > 2 ? month - 3 : month + 9;
    const long dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * kDaysPerEra + dayOfEra - kEpochFromMarch0;
}

CivilDate CivilFromDays(long days) {
    const long z = days + kEpochFromMarch0;
    const long era = FloorDiv(z, kDaysPerEra);
    const long dayOfEra = z - era * kDaysPerEra;
    const long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long monthFromMarch = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

long DaysBetweenYears(long from, long to) {
    return DaysFromCivil(to, 1, 1) - DaysFromCivil(from, 1, 1);
}

long FullYear(long year, int pivot) {
    if (year < 0 || year > 99) return year;
    return year <= pivot ? 2000 + year : 1900 + year;
}

long TwoDigitYearIfReadBack(long fullYear, int pivot) {
    const long twoDigits = fullYear % 100;
    if (fullYear >= 1900 && fullYear <= 2099 && FullYear(twoDigits, pivot) == fullYear)
        return twoDigits;
    return fullYear;
}

}  // namespace tarvex
