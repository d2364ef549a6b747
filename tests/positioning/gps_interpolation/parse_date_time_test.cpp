// Dates and times of logger records as seconds since 1970.
#include "positioning/gps_interpolation/parse_date_time.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// Each row goes through ParseDateTime, and the return value, the reason for a refusal, the text on
// stderr and, on success, the seconds are compared. The expected seconds are whole days times
// 86400 plus the time of day: 1 January 2020 is day 18262, or 1577836800, so the first row, half a
// second earlier, expects 1577836799.5.
TEST(GpsInterpolationDateTime, Table) {
    struct Case {
        const char* date;
        const char* time;
        int ok;
        double seconds;
        const char* fault = "";  // why it was refused
    };
    // A double near 1.6e9 has steps of about 2.4e-7 s and EXPECT_DOUBLE_EQ allows four of them.
    // The rows therefore tell .5, .05 and .005 apart, while .25000001 shows that eight digits are
    // accepted, not that the last one counts.
    const Case cases[] = {
        {"12/31/19", "23:59:59.50", 1, 1577836799.5},
        {"12/31/19", "23:59:59.5", 1, 1577836799.5},  // a decimal fraction, whatever its digits
        {"12/31/19", "23:59:59.500", 1, 1577836799.5},
        {"12/31/19", "23:59:59.05", 1, 1577836799.05},
        {"12/31/19", "23:59:59.005", 1, 1577836799.005},
        {"12/31/19", "23:59:59.25000001", 1, 1577836799.25000001},
        {"31/12/19", "23:59:59.50", 1, 1577836799.5},  // day first: 31 > 12
        {"23:59:59.50", "12/31/19", 1, 1577836799.5},  // time written first
        {"01/01/70", "00:00:00", 1, 0.0},
        {"01/01/69", "00:00:00", 0, 0.0, "its year 1969 is before 1970"},
        {"12/31/2019", "23:59:59.50", 1, 1577836799.5},  // a full year is that year
        {"01/01/1970", "00:00:00", 1, 0.0},
        {"03/01/20", "00:00:00", 1, 1583020800.0},  // after 29 February of a leap year
        {"03/01/50", "12:00:00", 1, 2529748800.0},  // two digits up to 50 are 2000-2050
        {"12/31/49", "23:59:59", 1, 2524607999.0},
        {"12/31/81", "23:59:59", 1, 378691199.0},
        {"12/31/2051", "23:59:59", 1, 2587679999.0},
        {"12/31/2099", "23:59:59", 1, 4102444799.0},
        {"12/31/51", "23:59:59", 0, 0.0, "its year 1951 is before 1970"},  // 2051 on: four digits
        {"02/29/20", "12:00:00", 1, 1582977600.0},
        {"13/13/19", "00:00:00", 0, 0.0, "its month 13 is outside 1-12"},
        {"12/31/19", "24:00:00", 0, 0.0, "its hour 24 is outside 0-23"},
        {"12/31/19", "10:60:00", 0, 0.0, "its minutes 60 are outside 0-59"},
        // Never counted on into the next month or minute.
        {"02/29/2100", "12:00:00", 0, 0.0, "its day 29 is beyond the 28 days of February 2100"},
        {"02/29/23", "12:00:00", 0, 0.0, "its day 29 is beyond the 28 days of February 2023"},
        {"04/31/50", "12:00:00", 0, 0.0, "its day 31 is beyond the 30 days of April 2050"},
        {"12/31/19", "10:00:75.00", 0, 0.0, "its seconds 75 are outside 0-59"},
        {"12/31/19", "10:1", 0, 0.0, "its date or time cannot be read"},
        {"04/31/24", "00:00:00", 0, 0.0, "its day 31 is beyond the 30 days of April 2024"},
        {"31/04/24", "00:00:00", 0, 0.0, "its day 31 is beyond the 30 days of April 2024"},
        {"12/31/19", "10:11:12.1000", 1, 1577787072.1},
        {"12-31-19", "10:11:12", 0, 0.0, "its date or time cannot be read"},
        {"12/31/19", "noon", 0, 0.0, "its date or time cannot be read"},
    };
    for (const Case& c : cases) {
        double seconds = -1;
        testing::internal::CaptureStderr();
        // Starts as a text that no row expects, so an accepted row passes only if the parser
        // empties the string.
        std::string fault = "not set";
        const int ok = ParseDateTime(c.date, c.time, seconds, &fault);
        EXPECT_EQ(fault, c.fault) << c.date << " " << c.time;
        // Ends the capture begun above; GoogleTest allows one stderr capture at a time, so it must
        // be closed before the next row opens another.
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ok, c.ok) << c.date << " " << c.time;
        // Refused rows carry 0.0 as a filler, and what the parser leaves in seconds for them is
        // not compared.
        if (ok) {
            EXPECT_DOUBLE_EQ(seconds, c.seconds) << c.date << " " << c.time;
        }
        // The same message goes to stderr whatever the reason for refusal; the particular reason
        // is in the fault string.
        EXPECT_EQ(err, ok ? "" : "wrong date format\n") << c.date << " " << c.time;
    }
}

// The stamp may stand behind plain numbers or a whole GGA sentence, whose own 101112.00 must not
// be taken for it. 10:11:12 is second 36672 of a day that begins at 1577750400, hence 1577787072.
TEST(GpsInterpolationDateTime, StampFoundBehindOtherText) {
    double t = 0;
    EXPECT_EQ(FindStampTime("1.5 2 3 4 12/31/19 10:11:12.50\n\r", t), 1);
    EXPECT_DOUBLE_EQ(t, 1577787072.5);
    EXPECT_EQ(FindStampTime("$GPGGA,101112.00,5200.0000,N*1C 12/31/19 10:11:12", t), 1);
    EXPECT_DOUBLE_EQ(t, 1577787072.0);
    EXPECT_EQ(FindStampTime("no stamp here", t), 0);
    EXPECT_EQ(FindStampTime("12/31/19 only a date", t), 0);
    EXPECT_EQ(FindStampTime("1/2 3:4", t), 0) << "too near the start";
}

}  // namespace
}  // namespace tarvex
