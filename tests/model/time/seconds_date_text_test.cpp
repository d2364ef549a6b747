#include "platform/seconds_date_text.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/utc_seconds.h"

namespace tarvex {
namespace {

std::string Date(double seconds, int order) {
    char date[kDateTextSize] = "garbage";
    SecondsToDateTimeText(seconds, date, nullptr, order);
    return date;
}

std::string Time(double seconds) {
    char time[kTimeTextSize] = "garbage";
    SecondsToDateTimeText(seconds, nullptr, time, 1);
    return time;
}

TEST(SecondsScale, ReadsDatesByOrder) {
    EXPECT_EQ(DateTimeTextToSeconds("03/01/1980", "00:00:00", 1), 86400.0);
    EXPECT_EQ(DateTimeTextToSeconds("01/03/1980", "00:00:00", 0), 86400.0);
    EXPECT_EQ(DateTimeTextToSeconds("1980-03-01", "00:00:00", 2), 86400.0);
    EXPECT_EQ(DateTimeTextToSeconds("03/01/80", "00:00:00", 1), 0.0);  // 51-80 refused
    EXPECT_EQ(DateTimeTextToSeconds("03/01/65", "00:00:00", 1), 0.0);
    EXPECT_EQ(DateTimeTextToSeconds("03/01/50", "00:00:00", 1),
              DateTimeTextToSeconds("03/01/2050", "00:00:00", 1));
    EXPECT_EQ(DateTimeTextToSeconds("03/01/1980", "24:00:00", 1), 2 * 86400.0);
    EXPECT_DOUBLE_EQ(DateTimeTextToSeconds("03/01/1980", "00:00:01.25", 1), 86401.25);
}

TEST(SecondsScale, RefusesFieldsOutOfRange) {
    const char* bad[][2] = {
        {"13/01/1999", "00:00:00"},
        {"00/01/1999", "00:00:00"},
        {"01/32/1999", "00:00:00"},
        {"01/00/1999", "00:00:00"},
        {"01/01/1999", "25:00:00"},
        {"01/01/1999", "00:60:00"},
        {"01/01/1999", "00:00:60"},
        {"01/01/1999", "noon"},
        {"01/01", "00:00:00"},
        {"", ""},
        // Years no calendar of the program reaches, down to ones that overflow the day count.
        {"01/01/10000", "00:00:00"},
        {"01/01/9223372036854775807", "00:00:00"},
        {"01/01/99999999999999999999999", "00:00:00"},
        // Beyond the 32-bit count (29 February 1980 to April 2116): refused, never wrapped.
        {"01/01/9999", "00:00:00"},
        {"12/31/2116", "00:00:00"},
        {"04/07/2116", "00:00:00"},  // the count ends on 6 April 2116 (2100 has no leap day)
        {"02/28/1980", "23:59:59"},
        {"01/01/2117", "00:00:00"},
    };
    for (auto& b : bad) EXPECT_EQ(DateTimeTextToSeconds(b[0], b[1], 1), 0.0) << b[0] << " " << b[1];
    EXPECT_EQ(DateTimeTextToSeconds("4611686018427387904-01-01", "00:00:00", 2), 0.0);
    // The last second of the count: 2^32 - 1 seconds on, 2100 having no leap day.
    EXPECT_EQ(DateTimeTextToSeconds("04/06/2116", "06:28:15", 1), 4294967295.0);
    EXPECT_EQ(DateTimeTextToSeconds("04/06/2116", "06:28:16", 1), 0.0);
    EXPECT_GT(DateTimeTextToSeconds("03/01/1980", "00:00:00", 1), 0.0);  // its first
}

// A day beyond its month is refused, never counted on into the next one.
TEST(SecondsScale, RefusesDaysBeyondTheirMonth) {
    const char* impossible[][2] = {
        {"02/29/2100", "00:00:00"}, {"02/29/2023", "10:00:00"}, {"02/31/2024", "10:00:00"},
        {"04/31/2050", "10:00:00"}, {"02/29/23", "10:00:00"},   {"02/30/2000", "00:00:00"},
        {"06/31/1999", "00:00:00"}, {"01/01/1999", "24:00:01"}, {"01/01/1999", "24:30:00"},
    };
    for (auto& date : impossible)
        EXPECT_EQ(DateTimeTextToSeconds(date[0], date[1], 1), 0.0) << date[0] << " " << date[1];
    EXPECT_EQ(DateTimeTextToSeconds("29/02/2100", "00:00:00", 0), 0.0);
    EXPECT_EQ(DateTimeTextToSeconds("2100-02-29", "00:00:00", 2), 0.0);
    // The last days of the months are days.
    EXPECT_EQ(DateTimeTextToSeconds("02/29/2000", "00:00:00", 1) + 86400,
              DateTimeTextToSeconds("03/01/2000", "00:00:00", 1));
    EXPECT_EQ(DateTimeTextToSeconds("02/28/2100", "00:00:00", 1) + 86400,
              DateTimeTextToSeconds("03/01/2100", "00:00:00", 1));
    EXPECT_GT(DateTimeTextToSeconds("04/30/2050", "23:59:59.99", 1), 0.0);
}

TEST(SecondsScale, WritesTexts) {
    // 1980 is written whole: the reader refuses "80".
    EXPECT_EQ(Date(86400, 1), "03/01/1980");
    EXPECT_EQ(Date(86400, 2), "01/03/1980");  // every other order prints day/month/year
    EXPECT_EQ(Date(DateTimeTextToSeconds("01/01/81", "00:00:00", 1), 1), "01/01/81");
    EXPECT_EQ(Time(86400), "00:00:00.000");
    EXPECT_EQ(Date(0, 1), "");
    EXPECT_EQ(Time(-5), "");
    EXPECT_EQ(Date(86400, 0), "");
    // A fraction that rounds to a whole second carries.
    EXPECT_EQ(Time(86400 + 59.9996), "00:01:00.000");
}

TEST(SecondsScale, YearsBeyondTwoDigitsAreWrittenWhole) {
    const struct {
        const char* written;
        const char* expected;
    } cases[] = {
        {"12/31/2050", "12/31/50"},    // the last year two digits carry
        {"01/01/2051", "01/01/2051"},  // "51" would be refused
        {"06/15/2090", "06/15/2090"},  // "90" would read as 1990
        {"03/01/2100", "03/01/2100"},  // "00" would read as 2000
        {"02/28/2100", "02/28/2100"}, {"02/07/2116", "02/07/2116"},  // near the end of the count
    };
    for (const auto& c : cases) {
        const double x = DateTimeTextToSeconds(c.written, "00:00:00", 1);
        ASSERT_GT(x, 0) << c.written;
        EXPECT_EQ(Date(x, 1), c.expected) << c.written;
        EXPECT_EQ(DateTimeTextToSeconds(Date(x, 1).c_str(), "00:00:00", 1), x) << c.written;
        EXPECT_EQ(DateTimeTextToSeconds(Date(x, 2).c_str(), "00:00:00", 0), x) << c.written;
    }
}

TEST(SecondsScale, RoundTripsEveryYearFrom1981To2116) {
    char date[kDateTextSize], time[kTimeTextSize], text[64];
    for (int year = 1981; year <= 2116; ++year) {
        for (int month = 1; month <= (year < 2116 ? 12 : 3); ++month) {
            for (int day : {1, 15, 28}) {
                std::snprintf(text, sizeof text, "%02d/%02d/%d", month, day, year);
                const double x = DateTimeTextToSeconds(text, "13:45:07.250", 1);
                ASSERT_GT(x, 0) << text;
                // True UTC: day 0 of the count is 29 February 1980.
                ASSERT_EQ(x, static_cast<double>(test::UtcSeconds(year, month, day, 13, 45, 7) -
                                                 test::UtcSeconds(1980, 2, 29, 0, 0, 0)) +
                                 0.25)
                    << text;
                SecondsToDateTimeText(x, date, time, 1);
                ASSERT_EQ(DateTimeTextToSeconds(date, time, 1), x) << text;
                SecondsToDateTimeText(x, date, time, 2);  // d/m/y, read back as order 0
                ASSERT_EQ(DateTimeTextToSeconds(date, time, 0), x) << text;
                ASSERT_STREQ(time, "13:45:07.250");
            }
        }
    }
}

// Each field of a good date and time replaced by texts no field should hold: the text is
// refused (0) or read to a time of the years the reader takes, never overflowing on the way.
TEST(SecondsScale, MangledFieldsAreRefusedWithoutOverflow) {
    const char* mangled[] = {"2147483647",
                             "2147483648",
                             "-2147483649",
                             "9223372036854775807",
                             "9223372036854775808",
                             "-9223372036854775808",
                             "99999999999999999999999999",
                             "1e308",
                             "-0",
                             "+-1",
                             "0x7f",
                             "0000000000000000000000000000012",
                             "",
                             " "};
    const struct {
        int order;
        std::vector<std::string> date, time;  // the fields, joined by their separators
        char dateSeparator;
    } forms[] = {
        {kDateOrderMonthDayYear, {"03", "01", "1999"}, {"10", "20", "30.5"}, '/'},
        {kDateOrderDayMonthYear, {"01", "03", "99"}, {"10", "20", "30"}, '/'},
        {kDateOrderYearMonthDay, {"1999", "03", "01"}, {"10", "20", "30"}, '-'},
    };
    auto join = [](const std::vector<std::string>& fields, char separator) {
        std::string text = fields[0];
        for (std::size_t i = 1; i < fields.size(); ++i) text += separator + fields[i];
        return text;
    };
    const double lastDay = 4294967296.0;  // the end of the count
    for (const auto& form : forms) {
        for (std::size_t field = 0; field < 6; ++field) {
            for (const char* text : mangled) {
                auto date = form.date;
                auto time = form.time;
                (field < 3 ? date[field] : time[field - 3]) = text;
                const std::string d = join(date, form.dateSeparator), t = join(time, ':');
                SCOPED_TRACE(d + " " + t);
                const double seconds = DateTimeTextToSeconds(d.c_str(), t.c_str(), form.order);
                EXPECT_TRUE(seconds == 0.0 || (std::isfinite(seconds) && seconds <= lastDay))
                    << seconds;
            }
        }
    }
}

}  // namespace
}  // namespace tarvex
