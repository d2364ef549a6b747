// QL-X values, number tokens and NMEA positions of instrument texts.
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/text/number_tokens.h"
#include "instruments/text/qlx_values.h"
#include "model/document/run_session.h"
#include "platform/scan_numbers.h"
#include "positioning/gps_parsing/nmea_position.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"

namespace tarvex {
namespace {

// Settings the NMEA parsers read, restored after each test.
class StationFormatNmea : public ::testing::Test {
protected:
    void SetUp() override {
        m_accept = AppPositioningSettings().m_bAcceptInvalidGps;
        m_check = AppPositioningSettings().m_bCheckNmeaChecksum;
        AppPositioningSettings().m_bAcceptInvalidGps = 0;
        AppPositioningSettings().m_bCheckNmeaChecksum = 0;
    }
    void TearDown() override {
        AppPositioningSettings().m_bAcceptInvalidGps = m_accept;
        AppPositioningSettings().m_bCheckNmeaChecksum = m_check;
    }
    int m_accept = 0, m_check = 0;
};

TEST(StationFormatTextHelpers, QlxValues) {
    char text[] = "1.250 Locked 3.500 -2.000";
    double out[kMaxQlxValues];
    ASSERT_EQ(ParseQlxValues(text, out), 4);
    EXPECT_DOUBLE_EQ(out[0], 1.25);
    EXPECT_DOUBLE_EQ(out[1], 0.0);  // "Locked" reads as 0 at its place
    EXPECT_DOUBLE_EQ(out[2], 3.5);
    EXPECT_DOUBLE_EQ(out[3], -2.0);

    // A word that is not a number whole is a flagged value in its place: never its leading
    // digits, and a word with two points is one value, not two.
    const struct {
        const char* text;
        int count;
        double third;      // the value after the damaged one
        const char* told;  // why the second value is flagged
    } damaged[] = {
        {"1.250 2.5V 3.500", 3, 3.5, "its value 2 \"2.5V\" is not a number"},
        {"1.250 2.5.1 3.500", 3, 3.5, "its value 2 \"2.5.1\" is not a number"},
        {"1.250 2,5.0 3.500", 3, 3.5, "its value 2 \"2,5.0\" is not a number"},
        {"1.250 1.0e999 3.500", 3, 3.5, "its value 2 \"1.0e999\" is not a number"},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.text);
        std::string copy = c.text;
        double values[kMaxQlxValues];
        bool flagged[kMaxQlxValues];
        std::string told;
        ASSERT_EQ(ParseQlxValues(copy.data(), values, flagged, &told), c.count);
        EXPECT_DOUBLE_EQ(values[0], 1.25);
        EXPECT_FALSE(flagged[0]);
        EXPECT_TRUE(flagged[1]);
        EXPECT_DOUBLE_EQ(values[2], c.third);
        EXPECT_FALSE(flagged[2]);
        EXPECT_EQ(told, c.told);
    }

    std::string many;
    for (int i = 1; i <= 25; ++i) many += std::to_string(i) + ".5 ";
    double more[kMaxQlxValues];
    EXPECT_EQ(ParseQlxValues(many.data(), more), 20);
    EXPECT_DOUBLE_EQ(more[19], 20.5);
}

TEST(StationFormatTextHelpers, NumberTokens) {
    EXPECT_EQ(CountNumberTokens("12 -3.5e2 x 7", 1000), 3);
    EXPECT_EQ(CountNumberTokens("12 -3.5e2 x 7", 2), 2);
    EXPECT_EQ(CountNumberTokens("none", 1000), 0);
}

// Free text read for its data: each number read whole, or not a number in its place; a
// Fortran "D" exponent reads as "E".
TEST(StationFormatTextHelpers, TextNumbersAreWholeOrNotNumbersInTheirPlaces) {
    const struct {
        const char* text;
        std::vector<std::optional<double>> values;
    } cases[] = {
        {"a=12 b=-3.5e2 c=1.5D1", {12, -350, 15}},
        {"$GPGGA,102232.00,4339.1,N*47", {102232, 4339.1, 47}},
        {"$MAG 5123x.5 12.4", {std::nullopt, 12.4}},
        {"1.2.3 - 1.25V 7", {std::nullopt, std::nullopt, std::nullopt, 7}},
        {"no numbers", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ScanTextNumbers(c.text, 100).values, c.values);
    }
    const TextNumbers cut = ScanTextNumbers("1 2x 3", 2);
    EXPECT_EQ(cut.values, (std::vector<std::optional<double>>{1, std::nullopt}));
    EXPECT_EQ(cut.texts, (std::vector<std::string_view>{"1", "2x"}));
}

TEST(StationFormatTextHelpers, DegreesAndMinutes) {
    EXPECT_NEAR(NmeaToDegrees100(-4530.5), -4550.833333333, 1e-6);
    EXPECT_NEAR(NmeaToDegrees100(4530.5), 4550.833333333, 1e-6);
    EXPECT_DOUBLE_EQ(NmeaToDegrees100(0), 0);
}

TEST_F(StationFormatNmea, GgaPositionInTenMillionthsOfADegree) {
    int x = 0, y = 0;
    double height = -1;
    ASSERT_TRUE(ParseNmeaPosition(
        "$GPGGA,123519,4530.5000,S,07330.0000,W,1,08,0.9,545.4,M,46.9,M,,", &x, &y, &height));
    EXPECT_EQ(y, -455083333);
    EXPECT_EQ(x, -735000000);
    EXPECT_DOUBLE_EQ(height, 545.4);
}

// A sentence whose latitude or longitude is empty or not a number is no position, never
// one at 0 degrees.
TEST_F(StationFormatNmea, CoordinatesThatAreNotNumbersGiveNoPosition) {
    for (const char* sentence : {
             "$GPGGA,123519,,S,07330.0000,W,1,08,0.9,545.4,M,46.9,M,,",
             "$GPGGA,123519,4530.5000,S,nan,W,1,08,0.9,545.4,M,46.9,M,,",
             "$GPGGA,123519,4530.50x0,S,07330.0000,W,1,08,0.9,545.4,M,46.9,M,,",
         }) {
        int x = 0, y = 0;
        EXPECT_FALSE(ParseNmeaPosition(sentence, &x, &y, nullptr)) << sentence;
        TGgaFields f;
        std::string text = sentence;
        EXPECT_FALSE(ParseGgaFields(text.data(), static_cast<int>(text.size()), &f)) << sentence;
    }
}

// The fix quality, dilution and height of a sentence that are not numbers make it no fix,
// never a fix of quality 1 or height 545 read from the leading digits; a sentence whose
// receiver leaves the dilution or height empty still gives its position.
TEST_F(StationFormatNmea, FieldsAfterThePositionThatAreNotNumbersGiveNoPosition) {
    struct Case {
        const char* gga;  // quality, satellites, dilution, height
        const char* ggk;
        bool fix;
        double height;
    } cases[] = {
        {"1,08,0.9,545.4", "3,08,0.9,EHT545.4", true, 545.4},
        {"1,08,,", "3,08,,EHT", true, 0.0},
        {"1x,08,0.9,545.4", "3x,08,0.9,EHT545.4", false, 0},
        {",08,0.9,545.4", ",08,0.9,EHT545.4", false, 0},
        {"1,08,0.9x,545.4", "3,08,0.9x,EHT545.4", false, 0},
        {"1,08,0.9,545.4x", "3,08,0.9,EHT545.4x", false, 0},
        {"1,08,0.9,nan", "3,08,0.9,EHTnan", false, 0},
        {"1,08,0.9,1e999", "3,08,0.9,EHT1e999", false, 0},
    };
    for (const Case& c : cases) {
        const std::string gga =
            "$GPGGA,123519,4530.5000,S,07330.0000,W," + std::string(c.gga) + ",M,46.9,M,,";
        const std::string ggk = "$PTNL,GGK,172814.00,071296,3723.46587704,N,12202.26957864,W," +
                                std::string(c.ggk) + ",M";
        for (const std::string& sentence : {gga, ggk}) {
            int x = 0, y = 0;
            double height = -1;
            EXPECT_EQ(ParseNmeaPosition(sentence.c_str(), &x, &y, &height) != 0, c.fix) << sentence;
            TGgaFields f;
            std::string text = sentence;
            EXPECT_EQ(ParseGgaFields(text.data(), static_cast<int>(text.size()), &f) != 0, c.fix)
                << sentence;
            if (c.fix) {
                EXPECT_DOUBLE_EQ(f.height, c.height) << sentence;
            }
        }
    }
}

TEST_F(StationFormatNmea, QualityZeroAndOtherSentences) {
    int x, y;
    const char* noFix = "$GPGGA,123519,4530.5000,N,07330.0000,E,0,08,0.9,545.4,M,46.9,M,,";
    const char* ggkNoFix =
        "$PTNL,GGK,172814.00,071296,3723.46587704,N,12202.26957864,W,0,06,1.7,EHT-6.777,M*48";
    EXPECT_FALSE(ParseNmeaPosition(noFix, &x, &y, nullptr));
    EXPECT_FALSE(ParseNmeaPosition(ggkNoFix, &x, &y, nullptr));
    AppPositioningSettings().m_bAcceptInvalidGps = 1;
    // Accepting invalid GPS opens the GGK path only.
    EXPECT_FALSE(ParseNmeaPosition(noFix, &x, &y, nullptr));
    ASSERT_TRUE(ParseNmeaPosition(ggkNoFix, &x, &y, nullptr));
    EXPECT_EQ(x, -static_cast<int>(std::trunc(NmeaToDegrees100(12202.26957864) * 100000.0)));
    EXPECT_GT(y, 0);

    TGgaFields f;
    std::string ggk = ggkNoFix;
    ASSERT_TRUE(ParseGgaFields(ggk.data(), static_cast<int>(ggk.size()), &f));
    EXPECT_DOUBLE_EQ(f.dop, 1.7);
    EXPECT_DOUBLE_EQ(f.height, -6.777);
    EXPECT_DOUBLE_EQ(f.longitude, -12202.26957864);

    std::string gll = "$GPGLL,4916.45,N,12311.12,W,225444,A";
    EXPECT_FALSE(ParseGgaFields(gll.data(), static_cast<int>(gll.size()), &f));
}

TEST_F(StationFormatNmea, ChecksumIsCheckedWhenAsked) {
    AppPositioningSettings().m_bCheckNmeaChecksum = 1;
    const int before = ThisRun().nmeaChecksumErrors;
    std::string good = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
    std::string bad = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48";
    TGgaFields f;
    EXPECT_TRUE(ParseGgaFields(good.data(), static_cast<int>(good.size()), &f));
    EXPECT_FALSE(ParseGgaFields(bad.data(), static_cast<int>(bad.size()), &f));
    EXPECT_EQ(ThisRun().nmeaChecksumErrors, before + 1);
    ThisRun().nmeaChecksumErrors = before;
}

}  // namespace
}  // namespace tarvex
