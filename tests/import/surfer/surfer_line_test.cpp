// Line preparation and date parsing of the column import.
#include "import/surfer/surfer_line.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/time/time_code.h"

namespace tarvex::test {
namespace {

struct DateCase {
    const char* date;
    const char* time;
    int order;  // 0 US, 1 Europe, 2 yyyy-mm-dd
    int ok;
    int year2;  // expected two-digit year, month from 0, day, h, m, s
    int month;
    int day;
    int hour, minute, second;
};

TEST(ParseSurferDateTime, DateOrdersYearsAndLimits) {
    const DateCase cases[] = {
        {"31/12/2010", "10:00:00", 0, 1, 10, 11, 31, 10, 0, 0},  // first > 12: exchanged
        {"12/05/2010", "10:00:00", 1, 1, 10, 4, 12, 10, 0, 0},   // Europe: 12 May
        {"12/05/2010", "10:00:00", 0, 1, 10, 11, 5, 10, 0, 0},   // US: 5 December
        {"2010-05-12", "10:00:00", 2, 1, 10, 4, 12, 10, 0, 0},   // INTERMAGNET
        {"05/12/08", "23:59:59", 0, 1, 8, 4, 12, 23, 59, 59},
        {"05/12/2008", "00:00:00", 0, 1, 8, 4, 12, 0, 0, 0},
        {"05/12/69", "00:00:00", 0, 0, 0, 0, 0, 0, 0, 0},        // before 1970
        {"05/12/1995", "12:30:00", 0, 1, 95, 4, 12, 12, 30, 0},  // four-digit 1900s
        {"05/12/50", "12:30:00", 0, 1, 50, 4, 12, 12, 30, 0},    // two digits to 2050
        {"05/12/51", "12:30:00", 0, 0, 0, 0, 0, 0, 0, 0},        // 1951
        {"05/12/2051", "12:30:00", 0, 1, 2051, 4, 12, 12, 30, 0},
        {"2116-05-12", "12:30:00", 2, 1, 2116, 4, 12, 12, 30, 0},
        {"05/12/1990", "12:30:00", 0, kDateOutsideTimeBase, 0, 0, 0, 0, 0,
         0},  // before the codes' 1994
        {"12/31/2129", "12:30:00", 0, 1, 2129, 11, 31, 12, 30, 0},
        {"2130-01-01", "12:30:00", 2, kDateOutsideTimeBase, 0, 0, 0, 0, 0, 0},
        {"05/12/2010", "10:00:59.9996", 0, 0, 0, 0, 0, 0, 0, 0},  // milliseconds round to 1000
        {"05/12/2010", "24:00:00", 0, 0, 0, 0, 0, 0, 0, 0},
        {"13/13/2010", "10:00:00", 0, 0, 0, 0, 0, 0, 0, 0},
        // No day of the calendar, or a damaged clock field: refused, never counted on.
        {"02/29/2100", "10:00:00", 0, 0, 0, 0, 0, 0, 0, 0},
        {"02/29/2023", "10:00:00", 0, 0, 0, 0, 0, 0, 0, 0},
        {"04/31/2050", "10:00:00", 0, 0, 0, 0, 0, 0, 0, 0},
        {"31/04/2050", "10:00:00", 1, 0, 0, 0, 0, 0, 0, 0},
        {"2024-02-31", "10:00:00", 2, 0, 0, 0, 0, 0, 0, 0},
        {"05/00/2010", "10:00:00", 0, 0, 0, 0, 0, 0, 0, 0},
        {"05/12/2010", "10:00:60", 0, 0, 0, 0, 0, 0, 0, 0},
        {"05/12/2010", "10:00:75", 0, 0, 0, 0, 0, 0, 0, 0},
        {"05/12/2010", "10:75:00", 0, 0, 0, 0, 0, 0, 0, 0},
        {"2010-05-1e300", "10:00:00", 2, 0, 0, 0, 0, 0, 0, 0},  // corrupt numbers: refused
        {"05/12/2010", "10:00:1e300", 0, 0, 0, 0, 0, 0, 0, 0},
        {"05/12/2010", "10:00:-1e300", 0, 0, 0, 0, 0, 0, 0, 0},
        // A date or time cut short, or whose seconds are not a number, is no date or time.
        {"05/12/2010", "10:00", 0, 0, 0, 0, 0, 0, 0, 0},
        {"05/12", "10:00:00", 0, 0, 0, 0, 0, 0, 0, 0},
        {"05/12/2010", "10:00:3x", 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const DateCase& c : cases) {
        double code = -1.0;
        SCOPED_TRACE(std::string(c.date) + " " + c.time);
        ASSERT_EQ(ParseSurferDateTime(c.date, c.time, c.order, code), c.ok);
        if (c.ok != 1) continue;
        EXPECT_DOUBLE_EQ(code,
                         TimeCodeFromDate(c.year2, c.month, c.day, c.hour, c.minute, c.second, 94));
    }
}

TEST(ParseSurferDateTime, CorruptYearIsReadWithoutOverflow) {
    // A year field of 1e300 once overflowed the conversion to int; the sanitizer build
    // catches a return of that fault.
    double code = 0.0;
    ParseSurferDateTime("05/12/1e300", "10:00:00", 0, code);
    ParseSurferDateTime("05/12/-1e300", "10:00:00", 0, code);
}

TEST(ParseSurferDateTime, FractionOfTheSecondCommaOrPoint) {
    double point = 0.0, comma = 0.0, whole = 0.0;
    ASSERT_EQ(ParseSurferDateTime("2010-05-12", "10:00:01.5", 2, point), 1);
    ASSERT_EQ(ParseSurferDateTime("2010-05-12", "10:00:01,5", 2, comma), 1);
    ASSERT_EQ(ParseSurferDateTime("2010-05-12", "10:00:01", 2, whole), 1);
    EXPECT_DOUBLE_EQ(point, whole + 5);
    EXPECT_DOUBLE_EQ(comma, point);
}

TEST(ParseDateTimeNumbers, TwoDigitRunsThenTheRest) {
    int a = -1, b = -1;
    double c = -1;
    EXPECT_EQ(ParseDateTimeNumbers("10:22:31.25", a, b, c), 3);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 22);
    EXPECT_DOUBLE_EQ(c, 31.25);
    EXPECT_EQ(ParseDateTimeNumbers("10:22", a, b, c), 2);
    EXPECT_DOUBLE_EQ(c, 0.0);
}

// The columns of one line read as the first line of its file, which sets the separator.
std::vector<std::string> Columns(const std::string& raw, const SurferLineRules& rules,
                                 int max = 100) {
    std::string prepared;
    if (!PrepareSurferLine(raw, rules, prepared)) return {"<skipped>"};
    std::vector<std::string> out;
    for (auto v : SurferColumns(prepared, max, SurferSeparatorOf(prepared, rules)))
        out.emplace_back(v);
    return out;
}

TEST(PrepareSurferLine, CommasQuotesCommentsAndBlankLines) {
    const SurferLineRules plain;
    using V = std::vector<std::string>;
    // An empty comma field stays empty: it is not a number, never a 0.
    EXPECT_EQ(Columns("12,,5", plain), (V{"12", "", "5"}));
    EXPECT_EQ(Columns("12, 4 ,5,", plain), (V{"12", "4", "5", ""}));
    EXPECT_EQ(Columns("\"N 12\",3", plain), (V{"XNX12X", "3"}));
    EXPECT_EQ(Columns("1 2\t3", plain), (V{"1", "2", "3"}));
    EXPECT_EQ(Columns("1 2 3 4", plain, 2), (V{"1", "2"}));
    EXPECT_EQ(Columns("  \r", plain), (V{"<skipped>"}));
    EXPECT_EQ(Columns("# 1 2", plain), (V{"#", "1", "2"}));  // comments need advanced

    SurferLineRules advanced;
    advanced.advanced = true;
    advanced.comments = "#;";
    EXPECT_EQ(Columns("  # 1 2", advanced), (V{"<skipped>"}));
    EXPECT_EQ(Columns(";x", advanced), (V{"<skipped>"}));
    advanced.spaceOnly = true;
    EXPECT_EQ(Columns("1,5 2", advanced), (V{"1,5", "2"}));
}

// The separator is the file's: a blank-separated file keeps a stray comma inside its field.
TEST(SurferColumns, StrayCommaInABlankSeparatedFileStaysInItsField) {
    const std::string line = "1 2 50105,5 7";
    const auto columns = SurferColumns(line, 100, ColumnSeparator::kBlanks);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[2], "50105,5");
    EXPECT_FALSE(FileNumber(columns[2]).has_value());
    EXPECT_EQ(columns[3], "7");
}

TEST(StartsNumber, SignedAndPointedNumbersAreData) {
    EXPECT_TRUE(StartsNumber("12"));
    EXPECT_TRUE(StartsNumber("-71.5"));
    EXPECT_TRUE(StartsNumber("+3"));
    EXPECT_TRUE(StartsNumber(".5"));
    EXPECT_TRUE(StartsNumber("-.5"));
    EXPECT_FALSE(StartsNumber("X"));
    EXPECT_FALSE(StartsNumber("-"));
    EXPECT_FALSE(StartsNumber("Time"));
}

// A field is a number only when all of it reads as one; otherwise the answer says so.
TEST(FileNumber, WholeFieldOrNotANumber) {
    const struct {
        const char* field;
        std::optional<double> expected;
    } cases[] = {
        {"12.5", 12.5},
        {"+3", 3.0},
        {"-.5", -0.5},
        {"1e3", 1000.0},
        {" 51000.5 ", 51000.5},
        {"7x", std::nullopt},
        {"12abc", std::nullopt},
        {"50105,5", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"X", std::nullopt},
        {"nan", std::nullopt},
        {"NaN", std::nullopt},
        {"-nan", std::nullopt},
        {"inf", std::nullopt},
        {"-Infinity", std::nullopt},
        {"1e999", std::nullopt},
        {"+-5", std::nullopt},
        {"0", 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(FileNumber(c.field), c.expected) << c.field;
}

TEST(FileInteger, WholeNumbersInTheIntRange) {
    const struct {
        const char* field;
        std::optional<int> expected;
    } cases[] = {
        {"12", 12},
        {"+3", 3},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"12.0", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(FileInteger(c.field), c.expected) << c.field;
}

}  // namespace
}  // namespace tarvex::test
