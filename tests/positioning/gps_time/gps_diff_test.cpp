// The GPS correction table: reading the correction file, its record times and the lookup
// that follows midnight backwards through a dump.
#include "positioning/gps_time/gps_diff.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "positioning/gps_time/julian_day.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/nmea_text.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

constexpr std::int64_t kDay = CGpsDiff::kDayMs;

std::int64_t Ms(int day, int h, int m, int s) {
    return (((day * 24LL + h) * 60 + m) * 60 + s) * 1000;
}

TEST(GpsDiffFile, RecordsTwelveHourTimesAndAMissingLastLineEnd) {
    test::TempDir dir;
    // The file starts late in the evening; the next record is after midnight of the next
    // date; lines with too few numbers are skipped; the last line has no line end.
    const auto path = dir.Write("fixes.csv",
                                "Date,Time,East,North\n"
                                "03/15/2024, 11:59:59 PM, 512345.25, 4567890.5\n"
                                "03/16/2024, 12:00:00 AM, 512346.25, 4567891.5\n"
                                "03/16/2024 00:00:07\n"
                                "03/16/2024, 12:30:00 pm, 1.5e2, -2D1\n"
                                "3/16/2024 13:00:01.75 7 8");
    CGpsDiff table;
    RefusedLines refused;
    ASSERT_EQ(table.Load(path.string(), 0, 0, refused), 1);
    ASSERT_EQ(table.Count(), 4);
    EXPECT_EQ(table.TimeAt(0), 172'799'000);
    EXPECT_EQ(table.TimeAt(1), 172'800'000);
    EXPECT_EQ(table.FirstAt(1), 512346.25);
    EXPECT_EQ(table.SecondAt(1), 4567891.5);
    EXPECT_EQ(table.TimeAt(2), Ms(2, 12, 30, 0));  // 12 PM stays 12
    EXPECT_EQ(table.FirstAt(2), 150.0);
    EXPECT_EQ(table.TimeAt(3), Ms(2, 13, 0, 1));  // the fraction of a second is dropped
    EXPECT_EQ(table.FirstAt(3), 7.0);
    EXPECT_EQ(table.BaseDay(), JulianDayNumber(3, 15, 2024) - 1);
}

// A correction file whose lines end in a lone CR, or behind a byte-order mark, gives every
// record, as with CR LF (read as one line, it gave only the first).
TEST(GpsDiffFile, EveryLineEndReadsEveryRecord) {
    const std::string records[] = {"03/15/2024 10:00:00 1 2", "03/15/2024 10:00:01 3 4",
                                   "03/15/2024 10:00:02 5 6"};
    for (const std::string end : {"\r\n", "\r", "\n"}) {
        for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
            SCOPED_TRACE(testing::PrintToString(end + mark));
            test::TempDir dir;
            const auto path = dir.Write(
                "fixes.txt", mark + records[0] + end + records[1] + end + records[2] + end);
            CGpsDiff table;
            RefusedLines refused;
            ASSERT_EQ(table.Load(path.string(), 0, 0, refused), 1);
            ASSERT_EQ(table.Count(), 3);
            EXPECT_EQ(table.TimeAt(0), Ms(1, 10, 0, 0));
            EXPECT_EQ(table.TimeAt(2), Ms(1, 10, 0, 2));
            EXPECT_EQ(table.SecondAt(2), 6.0);
        }
    }
}

// Fields no clock or calendar gives (a fuzzed or damaged file) are refused before any time
// arithmetic, and the first such line is named.
TEST(GpsDiffFile, FieldsOutOfRangeRefuseTheirLine) {
    test::TempDir dir;
    const auto path = dir.Write("fixes.csv",
                                "03/15/2024 10:00:00 1 2\n"
                                "03/15/2024 99999999999999999999:00:00 1 2\n"
                                "03/15/2024 10:9223372036854775807:00 1 2\n"
                                "13/15/2024 10:00:00 1 2\n"
                                "03/15/99999999999 10:00:00 1 2\n"
                                "02/29/2100 10:00:00 1 2\n"
                                "04/31/2024 10:00:00 1 2\n"
                                "03/15/2024 10:00:75 1 2\n"
                                "03/15/2024 10:60:00 1 2\n"
                                "03/15/2024 10:00:01 3 4\n");
    CGpsDiff table;
    testing::internal::CaptureStderr();
    RefusedLines refused;
    ASSERT_EQ(table.Load(path.string(), 0, 0, refused), 1);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.TimeAt(1) - table.TimeAt(0), 1000);
    EXPECT_EQ(refused.Count(), 8);
    EXPECT_EQ(refused.FirstLine(), 2);
    // The open that loads the table tells them in its problem.
    std::string problem;
    testing::internal::CaptureStderr();
    EXPECT_NE(LoadGpsCorrectionTable(path.string(), 0, 0, 0, problem), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_NE(problem.find("8 lines of fixes.csv were left out"), std::string::npos) << problem;
    EXPECT_NE(problem.find("the first is line 2"), std::string::npos) << problem;
}

// A time field or coordinate that is not a number refuses its record with the field named,
// never read as its leading digits or split into two numbers; the records around it stay.
TEST(GpsDiffFile, FieldsThatAreNotNumbersRefuseTheirLine) {
    const struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"03/15/2024 10:00:00 1.5x 2", "its first coordinate \"1.5x\" is not a number"},
        {"03/15/2024 10:00:00 1 1e999", "its second coordinate \"1e999\" is not a number"},
        {"03/15/2024 10:0x5:00 1 2", "its minute \"0x5\" is not a number"},
        {"03/15/2024 10:00:05.5.5 1 2", "its second \"05.5.5\" is not a number"},
        {"03/1.5/2024 10:00:00 1 2", "its day \"1.5\" is not a number"},
        {"03/15/2024 10:00:00 1 nan",
         "it holds 7 of the 8 numbers of a record (month, day, "
         "year, hour, minute, second, and the two coordinates)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        test::TempDir dir;
        const auto path = dir.Write("fixes.csv", "03/15/2024 09:59:59 1 2\n" + std::string(c.line) +
                                                     "\n03/15/2024 10:00:01 -2D1 4\n");
        CGpsDiff table;
        testing::internal::CaptureStderr();
        RefusedLines refused;
        ASSERT_EQ(table.Load(path.string(), 0, 0, refused), 1);
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(table.Count(), 2);
        EXPECT_EQ(table.TimeAt(1) - table.TimeAt(0), 2000);
        EXPECT_EQ(table.FirstAt(1), -20.0) << "a D exponent as an E";
        EXPECT_EQ(table.SecondAt(1), 4.0);
        EXPECT_EQ(refused.Count(), 1);
        EXPECT_EQ(refused.FirstLine(), 2);
        EXPECT_EQ(refused.FirstReason(), c.reason);
    }
}

TEST(GpsDiffFile, TheClockDifferencesMoveEveryRecord) {
    CGpsDiff table;
    test::TempDir dir;
    const auto path = dir.Write("fixes.csv", "01/02/2020 10:00:00 1 2\n");
    RefusedLines refused;
    ASSERT_EQ(table.Load(path.string(), -2, 15, refused), 1);
    EXPECT_EQ(table.TimeAt(0), Ms(1, 8, 0, 15));
    EXPECT_EQ(CGpsDiff().Load((dir / "missing.csv").string(), 0, 0, refused), 0);
}

TEST(GpsDiffFile, AFileOfManyDaysKeepsItsTimesAndTheTableGrows) {
    // 4097 records, one an hour from 1 January: past 24 days, where 32-bit milliseconds
    // would have wrapped.
    CGpsDiff table;
    for (int i = 0; i < 4097; ++i) {
        int d = 0, m = 0, y = 0;
        CalendarDate(JulianDayNumber(1, 1, 2021) + i / 24, &d, &m, &y);
        char line[64];
        std::snprintf(line, sizeof line, "%02d/%02d/%d %02d:00:00 %d 0", m, d, y, i % 24, i);
        ASSERT_TRUE(table.AddLine(line)) << line;
    }
    ASSERT_EQ(table.Count(), 4097);
    EXPECT_EQ(table.Capacity(), 2 * CGpsDiff::kGrowth);
    EXPECT_EQ(table.TimeAt(4096), (24LL + 4096) * 3'600'000);
    EXPECT_EQ(table.FirstAt(4096), 4096.0);
    // The last record is looked up on its own day.
    double a = 0, b = 0;
    ASSERT_EQ(table.GetCorrection(16, 30, 0, &a, &b), 1);
    EXPECT_EQ(a, 4096.0);
}

TEST(GpsDiffLookup, FollowsMidnightBackwardsOnlyWhenTracking) {
    struct Case {
        bool track;
        double expected;  // the record found for the second query
    } cases[] = {{true, 1.0}, {false, 3.0}};
    for (const Case& c : cases) {
        CGpsDiff table;
        ASSERT_TRUE(table.AddLine("05/01/2022 23:59:50 1 0"));
        ASSERT_TRUE(table.AddLine("05/02/2022 00:00:00 2 0"));
        ASSERT_TRUE(table.AddLine("05/02/2022 23:59:55 3 0"));
        table.SetTrackDays(c.track);
        double a = 0, b = 0;
        ASSERT_EQ(table.GetCorrection(0, 0, 5, &a, &b), 1);
        EXPECT_EQ(a, 2.0);
        ASSERT_EQ(table.GetCorrection(23, 59, 58, &a, &b), 1) << c.track;
        EXPECT_EQ(a, c.expected) << c.track;
    }
}

TEST(GpsDiffLookup, AQueryAtMidnightIsStillAQuery) {
    CGpsDiff table;
    ASSERT_TRUE(table.AddLine("05/01/2022 23:59:50 1 0"));
    ASSERT_TRUE(table.AddLine("05/02/2022 00:00:00 2 0"));
    ASSERT_TRUE(table.AddLine("05/02/2022 00:00:30 3 0"));
    table.SetTrackDays(true);
    double a = 0, b = 0;
    ASSERT_EQ(table.GetCorrection(0, 0, 30, &a, &b), 1);
    ASSERT_EQ(table.GetCorrection(0, 0, 0, &a, &b), 1);
    EXPECT_EQ(a, 2.0);
    // Going back over midnight: the previous day's record.
    ASSERT_EQ(table.GetCorrection(23, 59, 55, &a, &b), 1);
    EXPECT_EQ(a, 1.0);
    // Before the first record: nothing.
    EXPECT_EQ(table.GetCorrection(23, 59, 40, &a, &b), 0);
}

using test::Nmea;

TEST(GpsDiffLookup, AGgaSentenceBecomesTheTwoCoordinates) {
    CGpsDiff table;
    ASSERT_TRUE(table.AddLine("05/01/2022 08:00:02 512345.125 -4567.5"));
    ASSERT_TRUE(table.AddLine("05/01/2022 08:00:03 2 2"));
    char line[128];
    std::snprintf(line, sizeof line, "%s",
                  Nmea("GPGGA,080002.99,4530.5,S,07330.0,W,1,08,0.9,5.4,M,,,,").c_str());
    ASSERT_EQ(table.CorrectGgaLine(line, sizeof line), 1);
    EXPECT_STREQ(line, "512345.1250000000 -4567.5000000000");

    // A wrong checksum fails while checking is on and passes while it is off.
    std::string bad = Nmea("GPGGA,080003.00,4530.5,S,07330.0,W,1,08,0.9,5.4,M,,,,");
    bad[bad.size() - 1] = bad[bad.size() - 1] == '0' ? '1' : '0';
    for (int checking : {1, 0}) {
        AppPositioningSettings().m_bCheckNmeaChecksum = checking;
        std::snprintf(line, sizeof line, "%s", bad.c_str());
        EXPECT_EQ(table.CorrectGgaLine(line, sizeof line), 1 - checking);
    }
    ResetSettings();
    std::snprintf(line, sizeof line, "%s", Nmea("GPRMC,080003.00,A").c_str());
    EXPECT_EQ(table.CorrectGgaLine(line, sizeof line), 0);
}

TEST(GpsDiffDump, PrintsEveryRecordWithItsDate) {
    CGpsDiff table;
    ASSERT_TRUE(table.AddLine("12/31/1999 23:00:00 1.5 2.25"));
    ASSERT_TRUE(table.AddLine("01/01/2000 01:02:03 3 4"));
    test::TempDir dir;
    const auto path = dir / "dump.txt";
    std::FILE* out = std::fopen(path.string().c_str(), "w");
    ASSERT_NE(out, nullptr);
    table.DumpRecords(out);
    std::fclose(out);
    EXPECT_EQ(test::TempDir::Read(path),
              "12/31/1999 23:00:00 1.500000 2.250000 169200000 2\n"
              "01/01/2000 01:02:03 3.000000 4.000000 176523000 2\n");
}

// The records as the dump prints them.
std::string Dumped(const CGpsDiff& table) {
    test::TempDir dir;
    const auto path = dir / "dump.txt";
    std::FILE* out = std::fopen(path.string().c_str(), "w");
    if (!out) return "not written";
    table.DumpRecords(out);
    std::fclose(out);
    return test::TempDir::Read(path);
}

// Every year the dump writes comes back through the table's own reader with the same
// times; two-digit years go on over New Year's Eve as whole years do.
TEST(GpsDiffDump, YearsReadBackFromTheDump) {
    for (int year : {1981, 1999, 2000, 2050, 2051, 2099, 2116}) {
        SCOPED_TRACE(year);
        CGpsDiff table;
        const std::string first = "12/31/" + std::to_string(year) + " 23:00:00 1.5 2.25";
        const std::string second = "01/01/" + std::to_string(year + 1) + " 01:00:00 3 4";
        ASSERT_TRUE(table.AddLine(first.c_str()));
        ASSERT_TRUE(table.AddLine(second.c_str()));
        const std::string dumped = Dumped(table);
        EXPECT_EQ(0u, dumped.find(first.substr(0, 10))) << dumped;
        EXPECT_NE(std::string::npos, dumped.find("\n" + second.substr(0, 10))) << dumped;
        CGpsDiff again;
        std::istringstream lines(dumped);
        for (std::string line; std::getline(lines, line);)
            ASSERT_TRUE(again.AddLine(line.c_str())) << line;
        EXPECT_EQ(Dumped(again), dumped);
    }
    CGpsDiff twoDigits, whole;
    for (const char* line : {"12/31/99 23:00:00 1 1", "01/01/00 01:00:00 2 2"})
        ASSERT_TRUE(twoDigits.AddLine(line));
    for (const char* line : {"12/31/1999 23:00:00 1 1", "01/01/2000 01:00:00 2 2"})
        ASSERT_TRUE(whole.AddLine(line));
    EXPECT_EQ(Dumped(twoDigits), Dumped(whole));
}

TEST(JulianDay, KnownDaysAndTheRoundTripOverTheCalendarChange) {
    EXPECT_EQ(JulianDayNumber(1, 1, 2000), 2451545);
    EXPECT_EQ(JulianDayNumber(10, 15, 1582), 2299161);
    EXPECT_EQ(JulianDayNumber(10, 4, 1582), 2299160);  // the last Julian-calendar day
    for (long jdn = JulianDayNumber(10, 1, 1582); jdn <= JulianDayNumber(3, 1, 2100); jdn += 37) {
        int d = 0, m = 0, y = 0;
        CalendarDate(jdn, &d, &m, &y);
        ASSERT_EQ(JulianDayNumber(m, d, y), jdn) << d << "/" << m << "/" << y;
    }
    const std::tuple<int, int, int> dates[] = {{10, 15, 1582}, {3, 1, 2100}, {2, 29, 2000}};
    for (auto [m, d, y] : dates) {
        int dd = 0, mm = 0, yy = 0;
        CalendarDate(JulianDayNumber(m, d, y), &dd, &mm, &yy);
        EXPECT_EQ(std::tuple(mm, dd, yy), std::tuple(m, d, y));
    }
}

}  // namespace
}  // namespace tarvex
