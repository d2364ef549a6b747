// Whether a record's text came whole, and the clock and date texts of the instruments' logs.
#include "platform/record_text.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(RecordText, FindsTheFirstControlByte) {
    struct Case {
        std::string text;
        std::string fault;
    };
    // An empty fault means the text is accepted. Tabs and the line ends \r\n and \n\r pass, but a
    // CR in the middle of a text does not. The zero-byte row gives its length of 10 because
    // construction from a plain literal would stop at the zero and leave just "10.5".
    const Case cases[] = {
        {"10.5 20.5 10:00:00.00 01/02/03\r\n", ""},
        {"a\tb", ""},
        // The interpolator's buffered line: its end as a text-mode read gives it, then a CR.
        {"1 2 12/31/19 10:11:12.50\n\r", ""},
        {"a\fb", "it holds the byte \\x0C"},
        {std::string("10.5\0 20.5", 10), "it holds the byte \\x00"},
        {"10.5\x01\x02", "it holds the byte \\x01"},
        {"a\rb", "it holds the byte \\x0D"},
        {"a\x7f", "it holds the byte \\x7F"},
    };
    for (const Case& c : cases) EXPECT_EQ(ControlByteFault(c.text), c.fault) << c.text;
    EXPECT_EQ(CutRecordFault(3, 14), "it is cut: it has 3 of its 14 fields");
    // A record with its full number of fields is whole and gives no fault.
    EXPECT_EQ(CutRecordFault(14, 14), "");
}

TEST(RecordText, ChecksClockAndDateTexts) {
    struct Case {
        const char* text;
        bool date;
        std::string fault;
    };
    // Two-digit years are widened before the leap-year check: 51 becomes 1951, whose February has
    // 28 days, while 00 accepts day 29 as a leap year. 2100 fails because a century year is a leap
    // year only when 400 divides it.
    const Case cases[] = {
        {"23:59:59.99", false, ""},
        {"10:22:31,5", false, ""},
        {"0:0:0", false, ""},
        {"23:59:75.0", false, "its seconds 75 are outside 0-59"},
        {"10:60:00", false, "its minutes 60 are outside 0-59"},
        {"24:00:00", false, "its hour 24 is outside 0-23"},
        {"10:2", false, "its time \"10:2\" cannot be read"},
        {"10:22:", false, "its time \"10:22:\" cannot be read"},
        {"10:22:3x", false, "its time \"10:22:3x\" cannot be read"},
        {"-1:22:31", false, "its time \"-1:22:31\" cannot be read"},
        {"12/31/25", true, ""},
        {"02/29/2000", true, ""},
        {"02/29/00", true, ""},
        {"02/29/2100", true, "its day 29 is beyond the 28 days of February 2100"},
        {"02/29/51", true, "its day 29 is beyond the 28 days of February 1951"},
        {"13/01/05", true, "its month 13 is outside 1-12"},
        {"12/00/05", true, "its day 0 is outside 1-31"},
        {"12/31/5", true, "its date \"12/31/5\" cannot be read"},
        {"12/3", true, "its date \"12/3\" cannot be read"},
        {"12/31/05.5", true, "its date \"12/31/05.5\" cannot be read"},
    };
    for (const Case& c : cases) {
        int hour = -1, minute = -1;
        double second = -1;
        EXPECT_EQ(
            c.date ? MonthDayYearTextFault(c.text) : ClockTextFault(c.text, hour, minute, second),
            c.fault)
            << c.text;
    }
    int hour = -1, minute = -1;
    double second = -1;
    // A comma is taken as the decimal mark too, so "31,5" must come back as 31.5 seconds through
    // the reference argument.
    EXPECT_EQ(ClockTextFault("10:22:31,5", hour, minute, second), "");
    EXPECT_EQ(hour, 10);
    EXPECT_EQ(minute, 22);
    EXPECT_EQ(second, 31.5);
}

}  // namespace
}  // namespace tarvex
