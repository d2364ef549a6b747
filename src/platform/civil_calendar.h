// The calendar every date of the program is counted on, and the rule that turns a two-digit
// year into a whole one.
//
// The calendar is the Gregorian one, carried back before 1582: a year divisible by 4 is a
// leap year, except a year divisible by 100 that is not divisible by 400 (2000 is a leap year,
// 2100 is not). Days are counted from 1 January 1970 (day 0); earlier dates count backwards.
//
// Each date format reads its two-digit years with a pivot: the last two-digit year that lies
// in the 2000s (the ones above it lie in the 1900s). The formats' pivots differ and are named
// below, so that a reader says which format it reads instead of writing the rule out again.
#pragma once

#include <string>

namespace tarvex {

bool IsLeapYear(long year);

// 28-31; 0 for a month outside 1-12.
int DaysInMonth(long year, int month);

// Days of the year before the first of the month (1-12; 13 gives the days of the whole year).
int DaysBeforeMonth(long year, int month);

// Days from 1 January 1970 to the date. The day is not checked against the month's length:
// 32 January is 1 February.
long DaysFromCivil(long year, int month, int day);

// Why a date cannot be a day of the calendar, as a reader tells it ("its day 29 is beyond the
// 28 days of February 2100", "its month 13 is outside 1-12"); empty for a real day. A reader
// refuses such a date: it is never counted on into the next month.
std::string CivilDateFault(long year, int month, int day);

// Whether the parts make a clock time of 00:00:00 to 23:59:59.999…. A second of 60 or more is
// a damaged field, never a minute on. Asked of every record of a big file, so it builds no text.
inline bool IsClockTime(int hour, int minute, double second) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0.0 && second < 60.0;
}

// Why a clock time cannot be read as one ("its minutes 75 are outside 0-59"); empty for a time
// IsClockTime takes.
std::string ClockTimeFault(int hour, int minute, double second);

struct CivilDate {
    long year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
};

// The date of a day counted from 1 January 1970.
CivilDate CivilFromDays(long days);

// Days from 1 January of one year to 1 January of another (negative when `to` comes first).
long DaysBetweenYears(long from, long to);

// The pivots: the last two-digit year each format reads as a year of the 2000s.
namespace year_pivot {
// The documents' base years, the instruments' time and date texts, and every date text the
// program writes with two digits (which it does up to 2050 only).
inline constexpr int kProgramTexts = 50;
// The day number file names of the Sarvo logs ("55123" is day 123 of 2055) and the dates of
// the RBS logs, which come from GPS receivers: every two-digit year below 70 is in the 2000s.
inline constexpr int kReceiverDates = 69;
// The time fields the GPS time tools rewrite in a logger's lines.
inline constexpr int kRewrittenFields = 70;
// The dates of the surface, radar and column importers (TimeCodeFromDate), their base years
// included.
inline constexpr int kSurfaceImport = 80;
}  // namespace year_pivot

// The whole year of a two-digit year (0-99) read with the pivot; any other year (negative, or
// written with three digits and more) is returned as it is.
long FullYear(long year, int pivot);

// The year a date text holds with two digits (0-99) when every reader with the pivot gives
// that year back from them, otherwise the whole year (which those readers take as it is).
long TwoDigitYearIfReadBack(long fullYear, int pivot);

}  // namespace tarvex
