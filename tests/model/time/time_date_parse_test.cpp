#include "model/time/time_date_parse.h"

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

struct Fields {
    int hour = -1, minute = -1, second = -1, hundredths = -1, month = -1, day = -1, year = -1;
};

// Texts in buffers of exactly their size, so a write past them shows under ASan.
std::unique_ptr<char[]> Exact(const std::string& text) {
    auto buffer = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
    return buffer;
}

int Parse(char* time, char* date, Fields& f) {
    return ParseTimeDateText(time, date, f.hour, f.minute, f.second, f.hundredths, f.month, f.day,
                             f.year);
}

TEST(ParseTimeDateText, ReadsWellFormedTexts) {
    auto time = Exact("23:59:58.07");
    auto date = Exact("02/29/96");
    Fields f;
    ASSERT_EQ(Parse(time.get(), date.get(), f), 1);
    EXPECT_EQ(f.hour, 23);
    EXPECT_EQ(f.minute, 59);
    EXPECT_EQ(f.second, 58);
    EXPECT_EQ(f.hundredths, 7);
    EXPECT_EQ(f.month, 2);
    EXPECT_EQ(f.day, 29);
    EXPECT_EQ(f.year, 96);
    EXPECT_STREQ(time.get(), "23");  // left cut into fields
}

// Dates from 2051 on carry the whole year; the two-digit form reads as before, in place
// and as a span of a longer line.
TEST(ParseTimeDateText, ReadsTwoDigitAndWholeYears) {
    const struct {
        const char* date;
        int year;
    } cases[] = {{"12/31/81", 81},     {"12/31/99", 99},     {"12/31/00", 0},
                 {"12/31/50", 50},     {"12/31/2051", 2051}, {"12/31/2099", 2099},
                 {"12/31/2116", 2116}, {"12/31/1999", 1999}, {"12/31/2051 x", 2051},
                 {"12/31/0390", 3}};  // no year of the calendar the files use: two digits
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        auto time = Exact("01:02:03.04");
        auto date = Exact(c.date);
        Fields f;
        ASSERT_EQ(Parse(time.get(), date.get(), f), 1);
        EXPECT_EQ(f.year, c.year);
        EXPECT_EQ(f.month, 12);
        EXPECT_EQ(f.day, 31);
        const std::string line = std::string("01:02:03.04 ") + c.date;
        Fields s;
        const std::size_t dateLength =
            line.find(' ', 12) == std::string::npos ? line.size() - 12 : line.find(' ', 12) - 12;
        ASSERT_EQ(ParseTimeDateSpan(line.c_str(), 11, line.c_str() + 12, dateLength, s.hour,
                                    s.minute, s.second, s.hundredths, s.month, s.day, s.year),
                  1);
        EXPECT_EQ(s.year, c.year);
    }
}

// The digits after the point are a decimal fraction whatever their count and whatever ends
// them, as a token of its own and inside a line (cut to hundredths).
TEST(ParseTimeDateText, DigitsAfterThePointAreADecimalFraction) {
    const struct {
        const char* time;
        int hundredths;
    } cases[] = {{"10:00:13.5", 50},   {"10:00:13.5 ", 50},   {"10:00:13.5,", 50},
                 {"10:00:13.5\r", 50}, {"10:00:13.5\t", 50},  {"10:00:13.05", 5},
                 {"10:00:13.50", 50},  {"10:00:13.005", 0},   {"10:00:13.999", 99},
                 {"10:00:13.05,", 5},  {"10:00:13.12345", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        auto time = Exact(c.time);
        auto date = Exact("02/29/96");
        Fields f;
        ASSERT_EQ(Parse(time.get(), date.get(), f), 1);
        EXPECT_EQ(f.hundredths, c.hundredths);
        EXPECT_EQ(f.second, 13);
        const std::string line = std::string(c.time) + "|02/29/96";
        Fields s;
        ASSERT_EQ(
            ParseTimeDateSpan(line.c_str(), std::strlen(c.time), line.c_str() + line.find('|') + 1,
                              8, s.hour, s.minute, s.second, s.hundredths, s.month, s.day, s.year),
            1);
        EXPECT_EQ(s.hundredths, c.hundredths);
    }
}

TEST(ParseTimeDateText, RefusesBadTexts) {
    struct Case {
        const char* time;
        const char* date;
        bool untouched;  // refused before anything is cut
    };
    const Case cases[] = {
        {"12:34:56,78", "01/02/03", true},  // comma in place of the point
        {"12:34:56.", "01/02/03", true},    // no digit after the point
        {"12:34:56", "01/02/03", true},
        {"12:34", "01/02/03", true},
        {"", "", true},
        {"12:34:56.78", "01/02/0", true},
        {"12:34:56.78", "01-02-03", true},
        {"24:00:00.00", "01/02/03", false},  // hour 24
        {"12:60:00.00", "01/02/03", false},
        {"12:00:00.00", "13/02/03", false},
        {"12:00:00.00", "00/02/03", false},
        {"12:00:00.00", "01/32/03", false},
        {"12:00:00.00", "02/29/03", false},  // days beyond their month, never the next month's
        {"12:00:00.00", "02/29/2100", false},
        {"12:00:00.00", "02/31/24", false},
        {"12:00:00.00", "04/31/50", false},
        {"10:75:00.00", "01/02/03", false},
        {"10:00:75.00", "01/02/03", false},
        {"ab:00:00.00", "01/02/03", false},
        {"12:34:56.x", "01/02/03", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.time) + " " + c.date);
        auto time = Exact(c.time);
        auto date = Exact(c.date);
        Fields f;
        EXPECT_EQ(Parse(time.get(), date.get(), f), 0);
        if (c.untouched) {
            EXPECT_STREQ(time.get(), c.time);
            EXPECT_STREQ(date.get(), c.date);
        }
    }
}

}  // namespace
}  // namespace tarvex
