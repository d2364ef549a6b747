#include "positioning/gps_parsing/parse_gps_line.h"

#include <gtest/gtest.h>

#include "instruments/quenda/quenda_date_time.h"
#include "model/document/run_session.h"
#include "model/time/time_code.h"
#include "pattern_fixture.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

using test::Block;

constexpr const char* kGga =
    R"(\$..GGA,(?<hh>\d\d)(?<min>\d\d)(?<ss>\d\d(?:\.\d*)?),
(?<latdeg>\d\d)(?<latmin>\d\d)(?:\.(?<latmindecimal>\d*))?,(?<lathem>[NS]),
(?<londeg>\d\d\d)(?<lonmin>\d\d)(?:\.(?<lonmindecimal>\d*))?,(?<lonhem>[EW]),
(?<status>\d),\d*,(?<hdop>[\d.]+)?,(?<gpsalt>[-\d.]+)?,)";

constexpr const char* kClassic =
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

// GGA first (index 0); the test patterns after it lock themselves in when they match, so
// Parse forgets the choice before each line unless asked not to.
class ParseGpsLineTest : public test::PatternTest {
protected:
    void SetUp() override {
        PatternTest::SetUp();
        if (IsSkipped()) return;
        Load(Block("gps", "GGA", kGga) +
             Block("nmea", "Checksum", R"((?<nmea_string>\$[^*]*)\*(?<checksum>\w\w))") +
             Block("gps", "Minutes",
                   R"(^DM,(?<londeg>\d+),(?<lonmin>\d+)?,(?<lonhem>\w)?,(?<latdeg>\d+)?
                      (?:,(?<lathem>\w))?)") +
             Block("gps", "Decimal", R"(^DEC,(?<londeg>[-\d.]+),(?<latdeg>[-\d.]+))") +
             Block("gps", "Status",
                   R"(^ST,(?<status>[^,]*),(?<gps_status>[^,]+)?,(?<londeg>\d+),(?<latdeg>\d+))") +
             Block("gps", "No seconds",
                   R"(^NOSS,(?<hh>\d\d)(?<min>\d\d),(?<londeg>\d+),(?<latdeg>\d+))") +
             Block("gps", "Dates",
                   R"(^DT,(?<date_month>\d+)/(?<date_day>\d+)/(?<date_year>\d+),
                      (?<time_hh>\d+):(?<time_mm>\d+):(?<time_sec>[\d.]+),
                      (?<gps_month>\d+)-(?<gps_day>\d+)-(?<gps_year>\d+),
                      (?<londeg>\d+),(?<latdeg>\d+))"));
        ASSERT_EQ(m_compileResult, 0) << m_report;
    }
    int Parse(const std::string& line, unsigned want = TGpsFix::kAll, bool forget = true) {
        if (forget) m_set->SetPreferred(ptGps, -1);
        m_fix = TGpsFix{};
        return ParseGpsLine(*m_set, line, m_fix, want);
    }
    TGpsFix m_fix;
};

TEST_F(ParseGpsLineTest, ClassicGgaSentence) {
    ASSERT_EQ(Parse(std::string(kClassic) + " \r\n"), 1);  // trailing blanks do not count
    EXPECT_NEAR(m_fix.longitude, 1151.666667, 1e-6);
    EXPECT_NEAR(m_fix.latitude, 4811.73, 1e-9);
    EXPECT_DOUBLE_EQ(m_fix.altitude, 545.4);
    EXPECT_DOUBLE_EQ(m_fix.quality, 1);
    EXPECT_DOUBLE_EQ(m_fix.hdop, 0.9);
    EXPECT_EQ(m_fix.hour, 12);
    EXPECT_EQ(m_fix.minute, 35);
    EXPECT_DOUBLE_EQ(m_fix.second, 19);
    EXPECT_TRUE(m_fix.dateText.empty());        // GGA has no date
    EXPECT_EQ(m_set->GetPreferred(ptGps), -1);  // index 0 is never locked in
}

TEST_F(ParseGpsLineTest, CoordinateForms) {
    struct Case {
        const char* line;
        double longitude, latitude;
    } cases[] = {
        {"DM,1,30,W,2", -150, 200},  // degrees and minutes, west
        {"DM,1,30,w,2,s", -150, -200},
        {"DM,1,,E,2", 100, 200},  // no minutes: the degrees stay decimal
        {"DEC,1.5,-2.25", 150, -225},
        {"$GPGGA,000000,0030.000,S,00000.600,W,1,08,,,", -1, -50},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Parse(c.line), 1) << c.line;
        EXPECT_NEAR(m_fix.longitude, c.longitude, 1e-9) << c.line;
        EXPECT_NEAR(m_fix.latitude, c.latitude, 1e-9) << c.line;
    }
    // Without HDOP or altitude the start values stay.
    EXPECT_DOUBLE_EQ(m_fix.hdop, 1);
    EXPECT_DOUBLE_EQ(m_fix.altitude, 0);
    // Longitude without latitude degrees: no fix, though the longitude is written.
    EXPECT_EQ(Parse("DM,1,30,W,"), 0);
    EXPECT_DOUBLE_EQ(m_fix.longitude, -150);
    EXPECT_EQ(Parse("no gps here"), 0);
    // Degrees a loose pattern takes that are not a number give no fix, never a 0.
    for (const char* line : {"DEC,-,2", "DEC,1.5.2,2", "DEC,1,."})
        EXPECT_EQ(Parse(line), 0) << line;
}

TEST_F(ParseGpsLineTest, StatusDecidesValidityAndQuality) {
    struct Case {
        const char* line;
        int acceptInvalid;
        int result;
        double quality;
    } cases[] = {
        {"ST,A,,1,2", 0, 1, 1},
        {"ST,D,,1,2", 0, 1, 2},
        {"ST,d,,1,2", 0, 1, 2},
        {"ST,G,,1,2", 0, 1, 1},
        {"ST,4,,1,2", 0, 1, 4},
        {"ST,0,,1,2", 0, 0, 0},
        {"ST,N,,1,2", 0, 0, 0},
        {"ST,S,,1,2", 0, 0, 0},
        {"ST,_,,1,2", 0, 0, 0},
        {"ST,V,,1,2", 0, 0, 0},
        {"ST,V,,1,2", 1, 1, 0},
        {"ST,V,D,1,2", 1, 1, 2},
        {"ST,V,e,1,2", 1, 1, 1},
        {"ST,V,3,1,2", 1, 1, 3},
        // Lower-case v is not an invalid status; its number 0 hands over to gps_status.
        {"ST,v,,1,2", 0, 1, 0},
        {"ST,v,A,1,2", 0, 1, 1},
        {"ST,,,1,2", 0, 1, 0},
    };
    for (const Case& c : cases) {
        AppPositioningSettings().m_bAcceptInvalidGps = c.acceptInvalid;
        EXPECT_EQ(Parse(c.line), c.result) << c.line << " accept " << c.acceptInvalid;
        if (c.result) {
            EXPECT_DOUBLE_EQ(m_fix.quality, c.quality) << c.line;
        }
    }
}

TEST_F(ParseGpsLineTest, ChecksumTestIsByteExactAndCounted) {
    const std::string at123520 = "$GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*";
    const std::string wrong = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48";
    // Off: nothing is tested.
    EXPECT_EQ(Parse(wrong), 1);
    AppPositioningSettings().m_bCheckNmeaChecksum = 1;
    EXPECT_EQ(Parse(kClassic), 1);
    EXPECT_EQ(Parse(wrong), 0);
    EXPECT_EQ(ThisRun().nmeaChecksumErrors, 1);
    EXPECT_EQ(Parse(at123520 + "4D"), 1);
    EXPECT_EQ(Parse(at123520 + "4d"), 0);  // lower case differs from "%2.2X"
    EXPECT_EQ(ThisRun().nmeaChecksumErrors, 2);
    // A line without a checksum is not tested.
    EXPECT_EQ(Parse("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), 1);
    EXPECT_EQ(ThisRun().nmeaChecksumErrors, 2);
}

TEST_F(ParseGpsLineTest, AMissingTimeGroupEndsTheParseEarlyWithoutLockIn) {
    ASSERT_EQ(Parse("NOSS,1234,5,6"), 1);
    EXPECT_EQ(m_fix.hour, 12);
    EXPECT_EQ(m_fix.minute, 34);
    EXPECT_DOUBLE_EQ(m_fix.second, 0);
    EXPECT_EQ(m_set->GetPreferred(ptGps), -1);
    // Without the time asked for, the parse goes on and the pattern is locked in.
    ASSERT_EQ(Parse("NOSS,1234,5,6", TGpsFix::kLongitude | TGpsFix::kLatitude), 1);
    EXPECT_EQ(m_set->GetPreferredName(ptGps), "No seconds");
}

TEST_F(ParseGpsLineTest, DateAndTimeTexts) {
    struct Case {
        const char* line;
        const char* date;
        const char* time;
    } cases[] = {
        {"DT,3/15/2009,7:5:9.25,1-2-3,5,6", "03/15/09", "07:05:09.250"},
        {"DT,12/31/1999,23:59:59.999,1-2-3,5,6", "12/31/99", "23:59:59.999"},
        {"DT,1/1/1900,0:0:0,1-2-3,5,6", "01/01/1900", "00:00:00.000"},
        {"DT,1/1/1901,0:0:0,1-2-3,5,6", "01/01/1901", "00:00:00.000"},
        {"DT,1/1/95,0:0:0,1-2-3,5,6", "01/01/95", "00:00:00.000"},
        // Wide fields give longer texts, never a write past the caller's storage.
        {"DT,1/1/123456,10:20:123.5,1-2-3,5,6", "01/01/123456", "10:20:123.500"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Parse(c.line, TGpsFix::kDateTimeTexts | TGpsFix::kGpsDate), 1) << c.line;
        EXPECT_EQ(m_fix.dateText, c.date) << c.line;
        EXPECT_EQ(m_fix.timeText, c.time) << c.line;
    }
    EXPECT_EQ(m_fix.gpsMonth, 1);
    EXPECT_EQ(m_fix.gpsDay, 2);
    EXPECT_EQ(m_fix.gpsYear, 3);
    // Asked for the time too, a pattern without hh ends before the texts.
    ASSERT_EQ(Parse("DT,3/15/2009,7:5:9.25,1-2-3,5,6"), 1);
    EXPECT_TRUE(m_fix.dateText.empty());
}

// The texts go to the logger's stamp reader, which must give every whole year back: two
// digits up to 2050, whole years after. (Its seconds count from 1994: no earlier year.)
TEST_F(ParseGpsLineTest, DateTextsGiveTheYearBackToTheStampReader) {
    const struct {
        const char* year;
        const char* date;
    } cases[] = {{"1999", "12/31/99"},   {"2000", "12/31/00"},   {"2050", "12/31/50"},
                 {"2051", "12/31/2051"}, {"2099", "12/31/2099"}, {"2116", "12/31/2116"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        ASSERT_EQ(Parse(std::string("DT,12/31/") + c.year + ",10:0:0,1-2-3,5,6",
                        TGpsFix::kDateTimeTexts | TGpsFix::kGpsDate),
                  1);
        EXPECT_EQ(m_fix.dateText, c.date);
        double read = -1, whole = -2;
        ASSERT_EQ(ParseQuendaDateTime(m_fix.dateText, m_fix.timeText, &read), 1);
        ASSERT_EQ(ParseQuendaDateTime(std::string("12/31/") + c.year, "10:00:00", &whole), 1);
        EXPECT_DOUBLE_EQ(read, whole);
        TDateTimeParts parts;
        TimeCodeToDateTime(parts, read * 10, 94);
        EXPECT_EQ(parts.fullYear, std::stoi(c.year));
        EXPECT_EQ(parts.month, 12);
        EXPECT_EQ(parts.day, 31);
    }
}

TEST_F(ParseGpsLineTest, OnlyRequestedValuesAreWritten) {
    TGpsFix fix;
    fix.latitude = 77;
    fix.hdop = 5;
    m_set->SetPreferred(ptGps, -1);
    ASSERT_EQ(ParseGpsLine(*m_set, kClassic, fix, TGpsFix::kLongitude), 1);
    EXPECT_NEAR(fix.longitude, 1151.666667, 1e-6);
    EXPECT_DOUBLE_EQ(fix.latitude, 77);
    EXPECT_DOUBLE_EQ(fix.hdop, 5);
    EXPECT_EQ(fix.hour, 0);
}

}  // namespace
}  // namespace tarvex
