#include "model/time/time_code.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

constexpr double kDay = 864000.0;  // tenths of a second

TDateTimeParts Parts(double timeCode, int base) {
    TDateTimeParts parts;
    TimeCodeToDateTime(parts, timeCode, base);
    return parts;
}

void ExpectDate(const TDateTimeParts& p, int year, int month, int day) {
    EXPECT_EQ(p.year, year);
    EXPECT_EQ(p.month, month);
    EXPECT_EQ(p.day, day);
}

TEST(TimeCode, CalendarFieldsTable) {
    TDateTimeParts p = Parts(0, 94);
    ExpectDate(p, 94, 1, 1);
    EXPECT_EQ(p.hour, 0);
    EXPECT_EQ(p.minute, 0);
    EXPECT_EQ(p.second, 0);
    EXPECT_EQ(p.milliseconds, 0);

    ExpectDate(Parts(366 * kDay, 99), 0, 1, 2);  // 99 is common, years wrap to 00
    ExpectDate(Parts(59 * kDay, 96), 96, 2, 29);
    ExpectDate(Parts(60 * kDay, 96), 96, 3, 1);
    ExpectDate(Parts(59 * kDay, 97), 97, 3, 1);
    ExpectDate(Parts(365 * kDay, 96), 96, 12, 31);

    p = Parts(kDay + (13 * 3600 + 14 * 60 + 15) * 10 + 4.5, 94);
    ExpectDate(p, 94, 1, 2);
    EXPECT_EQ(p.hour, 13);
    EXPECT_EQ(p.minute, 14);
    EXPECT_EQ(p.second, 15);
    EXPECT_EQ(p.milliseconds, 450);
}

TEST(TimeCode, AFractionThatRoundsToAWholeSecondCarries) {
    // 23:59:59.9996 on 31 Dec 94 is 00:00:00.000 on 1 Jan 95, never "...59.1000".
    TDateTimeParts p = Parts(365 * kDay - 10 + 9.996, 94);
    EXPECT_EQ(p.milliseconds, 0);
    EXPECT_EQ(p.second, 0);
    EXPECT_EQ(p.minute, 0);
    EXPECT_EQ(p.hour, 0);
    ExpectDate(p, 95, 1, 1);
    // Just below the carry nothing changes.
    p = Parts(50 + 9.994, 94);
    EXPECT_EQ(p.second, 5);
    EXPECT_EQ(p.milliseconds, 999);
}

// Whole tenths (as instruments store times) take a path of their own; it must give the
// seconds and milliseconds of the general one, which works on the quotient as a double.
TEST(TimeCode, WholeTenthsGiveTheSecondAndMillisecondsOfTheGeneralRule) {
    const auto general = [](double timeCode, uint32_t& second, int32_t& milliseconds) {
        const double seconds = timeCode / 10;
        second = static_cast<uint32_t>(static_cast<int64_t>(std::trunc(seconds)));
        int64_t ms = static_cast<int64_t>((seconds - std::trunc(seconds)) * 1000 + 0.5);
        if (ms >= 1000) {
            ms -= 1000;
            ++second;
        }
        milliseconds = static_cast<int32_t>(ms);
    };
    // Beside whole tenths up to the last below 2^32, codes the general rule keeps:
    // fractions, negatives, 2^32 tenths and more.
    std::vector<double> codes = {0,
                                 1,
                                 9,
                                 10,
                                 11,
                                 19,
                                 99,
                                 864000,
                                 864009,
                                 4294967286.0,
                                 4294967289.0,
                                 4294967295.0,
                                 12.5,
                                 -15,
                                 -0.0,
                                 4294967296.0,
                                 12884901895.0,
                                 0.04};
    std::mt19937 random(20261213);
    for (int i = 0; i < 200000; ++i) codes.push_back(static_cast<double>(random()));
    for (double code : codes) {
        SCOPED_TRACE(code);
        uint32_t second = 0, expectedSecond = 0;
        int32_t milliseconds = 0, expectedMilliseconds = 0;
        TimeCodeSecondAndMilliseconds(code, second, milliseconds);
        general(code, expectedSecond, expectedMilliseconds);
        ASSERT_EQ(second, expectedSecond);
        ASSERT_EQ(milliseconds, expectedMilliseconds);
    }
}

TEST(TimeCode, FromFieldsCountsYearsAcrossTheCentury) {
    // Year 03 at base 94: 94..02 are nine whole years, 96 and 00 leap.
    const double t = TimeCodeFromFields(0, 0, 0, 0, 1, 1, 3, 94);
    EXPECT_EQ(t, (9 * 365 + 2) * kDay);
    // A base year in the 2000s counts from that year, not a century earlier.
    EXPECT_EQ(TimeCodeFromFields(0, 0, 0, 0, 1, 1, 3, 3), 0.0);
    EXPECT_EQ(TimeCodeFromDate(5, 0, 1, 0, 0, 0, 3), (365 + 366) * kDay);
    ExpectDate(Parts(TimeCodeFromFields(12, 0, 0, 0, 7, 4, 10, 3), 3), 10, 7, 4);
}

// Calls one after another that differ in a single date field (or the base year) each give
// their own day: no day count is carried over from the call before.
TEST(TimeCode, FromFieldsFollowsEachDateFieldBetweenCalls) {
    const double start = (9 * 365 + 2) * kDay;  // 1 January 2003 from base 94
    struct Call {
        int month, day, year, base;
        double code;
    };
    const Call calls[] = {
        {1, 1, 3, 94, start},
        {1, 1, 3, 94, start},
        {1, 2, 3, 94, start + kDay},
        {2, 2, 3, 94, start + 32 * kDay},
        {2, 2, 4, 94, start + (365 + 32) * kDay},
        {2, 2, 4, 3, (365 + 32) * kDay},
        {1, 1, 3, 3, 0.0},
        {1, 1, 3, 94, start},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(testing::Message()
                     << c.month << "/" << c.day << "/" << c.year << " base " << c.base);
        EXPECT_EQ(TimeCodeFromFields(0, 0, 0, 0, c.month, c.day, c.year, c.base), c.code);
    }
}

// The year count is worked out without walking the years: it must match the walk for
// every base year (also ones outside 0..99) and count, leap years and the centuries (2100
// and 2200 are common years, 2000 and 2400 leap years).
TEST(TimeCode, YearSpanMatchesCountingYearByYear) {
    for (int base = -250; base <= 250; ++base) {
        uint32_t walked = 0;
        int y = FullBaseYear(base);
        for (int n = -3; n <= 400; ++n) {
            ASSERT_EQ(YearSpan(base, n), n <= 0 ? 0u : walked) << base << " " << n;
            if (n >= 0) {
                const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
                walked += leap ? 366 : 365;
                ++y;
            }
        }
    }
}

TEST(TimeCode, TheYear2100HasNoLeapDay) {
    for (int base : {94, 81, 3}) {
        SCOPED_TRACE(base);
        const double feb28 = TimeCodeFromFields(12, 0, 0, 0, 2, 28, 2100, base);
        EXPECT_EQ(TimeCodeFromFields(12, 0, 0, 0, 3, 1, 2100, base) - feb28, kDay);
        TDateTimeParts p = Parts(feb28 + kDay, base);
        EXPECT_EQ(p.fullYear, 2100);
        ExpectDate(p, 0, 3, 1);
        EXPECT_EQ(TimeCodeFromDate(2100, 2, 1, 0, 0, 0, base) -
                      TimeCodeFromDate(2100, 1, 28, 0, 0, 0, base),
                  kDay);
    }
    // Codes of base 94 counted from base 00 instead: 1994-1999, of which 1996 is a leap year.
    EXPECT_EQ(BaseYearShift(94, 0), -(6 * 365 + 1) * kDay);
    EXPECT_EQ(BaseYearShift(0, 94), (6 * 365 + 1) * kDay);
}

TEST(TimeCode, FromHhmmssTakesYearsFrom1900) {
    // 2005 at base 94: eleven years, of which 96, 00 and 04 are leap.
    const double t = TimeCodeFromHhmmss(123456.5, 32, 105, 94);
    EXPECT_DOUBLE_EQ(t, ((11 * 365 + 3 + 31) * 86400.0 + 12 * 3600 + 34 * 60 + 56.5) * 10);
    TDateTimeParts p = Parts(t, 94);
    ExpectDate(p, 5, 2, 1);
    EXPECT_EQ(p.milliseconds, 500);
    // A year before the base adds no days.
    EXPECT_EQ(TimeCodeFromHhmmss(10.0, 1, 93, 94), 100.0);
}

// The time code as the divisions in floating point give it, for every kind of hhmmss value.
double FromHhmmssByDivision(double hhmmss, int dayOfYear, int yearFrom1900, int baseYear) {
    const auto n = static_cast<int16_t>(yearFrom1900 - baseYear);
    const double h = std::trunc(hhmmss / 10000);
    const double r = hhmmss - 10000 * h;
    const double m = std::trunc(r / 100);
    const double seconds = r - 100 * m;
    const auto dayTerm =
        static_cast<uint32_t>(86400LL * (dayOfYear - 1 + int64_t{YearSpan(baseYear, n)}));
    return (seconds + 3600 * h + 60 * m + dayTerm) * 10;
}

// Whole seconds are split in integers: every one of a day (and hours past 23), and values
// that are not whole seconds, negative, huge, infinite or NaN, give the very same bits.
TEST(TimeCode, FromHhmmssGivesTheSameBitsForEveryKindOfValue) {
    auto same = [](double hhmmss, int day, int year, int base) {
        const double want = FromHhmmssByDivision(hhmmss, day, year, base);
        const double got = TimeCodeFromHhmmss(hhmmss, day, year, base);
        return std::memcmp(&want, &got, sizeof want) == 0 || (std::isnan(want) && std::isnan(got));
    };
    for (int hh = 0; hh <= 99; ++hh)
        for (int mm = 0; mm <= 99; ++mm)
            for (int ss = 0; ss <= 99; ++ss) {
                const double hhmmss = hh * 10000 + mm * 100 + ss;
                ASSERT_TRUE(same(hhmmss, 1 + (hh + mm) % 366, 105, 94)) << hhmmss;
            }
    const double odd[] = {0.0,
                          -0.0,
                          0.5,
                          9.999,
                          59.5f,
                          235959.9,
                          123456.5,
                          99999.99999999999,
                          100000.0 - 1e-10,
                          -1.0,
                          -235959.0,
                          -0.5,
                          999999999.0,
                          1e9,
                          1e9 + 1,
                          2147483647.0,
                          2147483648.0,
                          4e9,
                          -2147483648.0,
                          1e23,
                          1e23f,
                          -1e23,
                          1e300,
                          1e-300,
                          4.9e-324,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    for (double hhmmss : odd)
        for (int day : {1, 2, 366, 0, -5, 40000})
            EXPECT_TRUE(same(hhmmss, day, 105, 94)) << hhmmss << " day " << day;
    // Years past 2050 and before the base, whole and not.
    for (int year : {93, 94, 150, 199, 250})
        for (double hhmmss : {120000.0, 120000.25})
            EXPECT_TRUE(same(hhmmss, 60, year, 94)) << hhmmss << " year " << year;
}

// A reader that works a day's start out once a day gives every code bit for bit as the
// code of each time on its own, whichever day comes next (the first one included, day 0 and
// days before it too) and whatever the years between the base and the records.
TEST(TimeCode, DayTimeCodesFollowEveryChangeOfDay) {
    const int days[] = {0, 0, 1, 1, 2, 1, 366, 367, -5, 40000, 40000, 3};
    const double seconds[] = {0.0, 0.5, 43200.25, 86399.9, -1.0, 86400.0};
    for (const int year : {94, 105, 93, 250}) {
        DayTimeCodes codes(year, 94);
        for (const int day : days)
            for (const double s : seconds) {
                const double want = TimeCodeFromSecondsOfDay(s, day, year, 94);
                const double got = codes.Code(s, day);
                EXPECT_EQ(0, std::memcmp(&want, &got, sizeof want))
                    << "year " << year << " day " << day << " seconds " << s;
            }
    }
}

TEST(TimeCode, ToHhmmssKeepsTheFraction) {
    const double t = 3 * kDay + (7 * 3600 + 8 * 60 + 9) * 10 + 5;
    EXPECT_DOUBLE_EQ(TimeCodeToHhmmss(t), 70809.5);
}

TEST(TimeCode, RoundTripsThroughTheCalendar) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> year(1994, 2049), month(1, 12), day(1, 28), hour(0, 23),
        minute(0, 59), second(0, 59), hundredths(0, 99);
    for (int i = 0; i < 2000; ++i) {
        const int y = year(random) % 100, mo = month(random), d = day(random), h = hour(random),
                  mi = minute(random), s = second(random), cs = hundredths(random);
        TDateTimeParts p = Parts(TimeCodeFromFields(h, mi, s, cs, mo, d, y, 94), 94);
        ASSERT_EQ(p.year, y);
        ASSERT_EQ(p.month, mo);
        ASSERT_EQ(p.day, d);
        ASSERT_EQ(p.hour, h);
        ASSERT_EQ(p.minute, mi);
        ASSERT_EQ(p.second, s);
        ASSERT_EQ(p.milliseconds, cs * 10) << "hundredths " << cs;

        p = Parts(TimeCodeFromDate(y, mo - 1, d, h, mi, s, 94), 94);
        ASSERT_EQ(p.year, y);
        ASSERT_EQ(p.month, mo);
        ASSERT_EQ(p.day, d);
        ASSERT_EQ(p.second, s);
        ASSERT_EQ(p.milliseconds, 0);
    }
}

// The whole year of a time code, and both readers taking it back whether the year is given
// in two digits (where they read it as that year) or whole.
TEST(TimeCode, WholeYearsRoundTripOverTheSpan) {
    const struct {
        int base, year;
    } cases[] = {{81, 1981}, {81, 1999}, {81, 2000}, {81, 2050}, {81, 2051}, {81, 2099},
                 {81, 2116}, {94, 2099}, {94, 2129}, {3, 2051},  {3, 2138}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.base << ", year " << c.year);
        EXPECT_EQ(FullBaseYear(c.base), c.base <= 50 ? 2000 + c.base : 1900 + c.base);
        for (int written : {c.year, c.year % 100}) {
            if (written < 100 && (c.year > 2050 || c.year < 1951)) continue;
            TDateTimeParts p =
                Parts(TimeCodeFromFields(12, 30, 15, 50, 12, 31, written, c.base), c.base);
            EXPECT_EQ(p.fullYear, c.year) << "written " << written;
            EXPECT_EQ(p.year, c.year % 100);
            ExpectDate(p, c.year % 100, 12, 31);
            EXPECT_EQ(p.hour, 12);
            EXPECT_EQ(p.milliseconds, 500);
            if (written < 100 && c.year > 2080) continue;
            p = Parts(TimeCodeFromDate(written, 1, 28, 0, 0, 0, c.base), c.base);
            EXPECT_EQ(p.fullYear, c.year) << "written " << written;
            ExpectDate(p, c.year % 100, 2, 28);
        }
    }
}

TEST(TimeCode, LastDaysOfTheMonthsRoundTrip) {
    const int last[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        TDateTimeParts p = Parts(TimeCodeFromDate(0, month - 1, last[month - 1], 0, 0, 0, 94), 94);
        ExpectDate(p, 0, month, last[month - 1]);
    }
}

}  // namespace
}  // namespace tarvex
