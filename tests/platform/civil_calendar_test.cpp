/*
 * Checks the calendar arithmetic from three sides. Leap years, month lengths and day counts are
 * compared with fixed cases and, for day counts, with the C library over three centuries.
 * Two-digit years are expanded and shortened around a pivot, and the two directions must undo each
 * other. Dates and times that cannot exist must give a text naming the bad part, while an empty
 * text means the value is valid.
 */
#include "platform/civil_calendar.h"

#include <cmath>
#include <ctime>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// 1900 and 2100 divide by 100 but not by 400 and have 28 days in February; 2000 and 2400 divide by
// 400 and have 29. Year -4 shows that the rule also holds below zero.
TEST(CivilCalendar, CenturiesAreLeapYearsOnlyWhenDivisibleBy400) {
    const struct {
        long year;
        bool leap;
    } cases[] = {{1900, false}, {1980, true},  {1996, true}, {1999, false}, {2000, true},
                 {2024, true},  {2100, false}, {2104, true}, {2400, true},  {-4, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
        // Month 13 does not exist, but the days before it are the length of the whole year.
        EXPECT_EQ(DaysBeforeMonth(c.year, 13), c.leap ? 366 : 365) << c.year;
    }
    // A month outside 1 to 12 has no days, so a loop over its days does nothing.
    EXPECT_EQ(DaysInMonth(2023, 0), 0);
    EXPECT_EQ(DaysInMonth(2023, 13), 0);
}

// Every day from 1900 to 2200 against the C library's own count, both ways.
TEST(CivilCalendar, DayCountAgreesWithTheCLibraryEveryDayFrom1900To2200) {
    for (long year = 1900; year <= 2200; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // The loop relies on DaysInMonth for its end. A month counted too long would still be
            // noticed: timegm carries April 31 on to May 1, and the conversion back could not
            // return day 31.
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                std::tm at{};
                // std::tm counts years from 1900 and months from 0.
                at.tm_year = static_cast<int>(year - 1900);
                at.tm_mon = month - 1;
                at.tm_mday = day;
                // timegm reads the fields as UTC, where each day has 86400 seconds. The division
                // is therefore exact before 1970 too: December 31, 1969 gives -86400 / 86400 = -1.
                const long expected = static_cast<long>(::timegm(&at) / 86400);
                const long days = DaysFromCivil(year, month, day);
                // Fatal, so an error in the arithmetic stops at the first wrong day instead of
                // being reported for up to 109938 of them.
                ASSERT_EQ(days, expected) << year << "-" << month << "-" << day;
                const CivilDate back = CivilFromDays(days);
                ASSERT_EQ(back.year, year);
                ASSERT_EQ(back.month, month);
                ASSERT_EQ(back.day, day);
            }
        }
    }
    EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(DaysFromCivil(2100, 3, 1) - DaysFromCivil(2100, 2, 28), 1);
    EXPECT_EQ(DaysFromCivil(2000, 3, 1) - DaysFromCivil(2000, 2, 28), 2);
    EXPECT_EQ(DaysBetweenYears(2100, 2101), 365);
    // The count is signed, and going back from 2001 to 2000 crosses the leap year 2000.
    EXPECT_EQ(DaysBetweenYears(2001, 2000), -366);
}

TEST(CivilCalendar, TwoDigitYearsTurnAtEachPivot) {
    // The pivot is the last two-digit year placed in the 2000s: with kProgramTexts 50 becomes 2050
    // and 51 becomes 1951. The same digits can mean different years, as 70 is 1970 for
    // kReceiverDates but 2070 for kRewrittenFields.
    const struct {
        long year;
        int pivot;
        long full;
    } cases[] = {
        {0, year_pivot::kProgramTexts, 2000},
        {50, year_pivot::kProgramTexts, 2050},
        {51, year_pivot::kProgramTexts, 1951},
        {99, year_pivot::kProgramTexts, 1999},
        {69, year_pivot::kReceiverDates, 2069},
        {70, year_pivot::kReceiverDates, 1970},
        {70, year_pivot::kRewrittenFields, 2070},
        {71, year_pivot::kRewrittenFields, 1971},
        {80, year_pivot::kSurfaceImport, 2080},
        {81, year_pivot::kSurfaceImport, 1981},
        // Years not written with two digits stay as they are.
        {100, year_pivot::kProgramTexts, 100},
        {2051, year_pivot::kProgramTexts, 2051},
        {-1, year_pivot::kProgramTexts, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(FullYear(c.year, c.pivot), c.full) << c.year;
}

// With kProgramTexts only 1951 to 2050 can be shortened. 1950 stays whole because 50 would be read
// back as 2050, and 2051 because 51 would be read back as 1951.
TEST(CivilCalendar, TwoDigitsAreWrittenOnlyWhereThePivotGivesTheYearBack) {
    const struct {
        long full;
        long written;
    } cases[] = {{1899, 1899}, {1950, 1950}, {1951, 51},   {1999, 99},
                 {2000, 0},    {2050, 50},   {2051, 2051}, {2116, 2116}};
    for (const auto& c : cases) {
        const long written = TwoDigitYearIfReadBack(c.full, year_pivot::kProgramTexts);
        EXPECT_EQ(written, c.written) << c.full;
        // Holds for both forms: a short year is expanded again and a full one passes through
        // FullYear unchanged.
        EXPECT_EQ(FullYear(written, year_pivot::kProgramTexts), c.full) << c.full;
    }
}

}  // namespace
}  // namespace tarvex

// The message depends on which side is wrong: day 0 is outside 1-31 whatever the month, while a
// day too high is measured against the length of that month in that year. A bad month is reported
// by itself, as it has no length to compare with. The literal 99999999999999999999.5 has no exact
// double and becomes 1e20, which is the number its message shows.
TEST(CivilCalendar, ImpossibleDatesAndTimesAreNamedNeverCountedOn) {
    struct Case {
        long year;
        int month, day;
        const char* fault;
    };
    const Case dates[] = {
        {2100, 2, 29, "its day 29 is beyond the 28 days of February 2100"},
        {2023, 2, 29, "its day 29 is beyond the 28 days of February 2023"},
        {2024, 2, 31, "its day 31 is beyond the 29 days of February 2024"},
        {2050, 4, 31, "its day 31 is beyond the 30 days of April 2050"},
        {2050, 13, 1, "its month 13 is outside 1-12"},
        {2050, 0, 1, "its month 0 is outside 1-12"},
        {2050, 1, 0, "its day 0 is outside 1-31"},
        {2050, 1, 32, "its day 32 is beyond the 31 days of January 2050"},
        {2000, 2, 29, ""},
        {2024, 2, 29, ""},
        {2050, 12, 31, ""},
    };
    for (const Case& c : dates)
        EXPECT_EQ(tarvex::CivilDateFault(c.year, c.month, c.day), c.fault)
            << c.year << "-" << c.month << "-" << c.day;

    EXPECT_EQ(tarvex::ClockTimeFault(25, 0, 0), "its hour 25 is outside 0-23");
    EXPECT_EQ(tarvex::ClockTimeFault(10, 75, 5), "its minutes 75 are outside 0-59");
    EXPECT_EQ(tarvex::ClockTimeFault(10, 0, 75.0), "its seconds 75 are outside 0-59");
    // Seconds run up to but not including 60, so a leap second is refused while 59.99 passes.
    EXPECT_EQ(tarvex::ClockTimeFault(10, 0, 60.0), "its seconds 60 are outside 0-59");
    // NaN fails every comparison, so a plain range test written as "below 0 or at least 60" would
    // let it through; it has a message of its own.
    EXPECT_EQ(tarvex::ClockTimeFault(10, 0, std::nan("")), "its seconds cannot be read");
    // Seconds no integer holds ("10:22:99999999999999999999.5") are out of range all the same.
    EXPECT_EQ(tarvex::ClockTimeFault(10, 22, 99999999999999999999.5),
              "its seconds 100000000000000000000 are outside 0-59");
    EXPECT_EQ(tarvex::ClockTimeFault(23, 59, 59.99), "");
    EXPECT_EQ(tarvex::ClockTimeFault(0, 0, 0), "");
    // The quick yes or no and the reason agree at every edge of every part.
    for (const int hour : {-1, 0, 23, 24})
        for (const int minute : {-1, 0, 59, 60})
            for (const double second :
                 {-0.0, 0.0, std::nextafter(0.0, -1.0), std::nextafter(60.0, 0.0), 60.0,
                  std::nan(""), HUGE_VAL, -HUGE_VAL})
                EXPECT_EQ(tarvex::IsClockTime(hour, minute, second),
                          tarvex::ClockTimeFault(hour, minute, second).empty())
                    << hour << ":" << minute << ":" << second;
}
