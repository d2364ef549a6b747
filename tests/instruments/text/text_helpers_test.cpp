// QL-X values, number tokens and NMEA positions of instrument texts.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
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
#include "support/real_fixtures.h"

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
        // Counting walks the same runs as reading, up to the same cap.
        for (const std::size_t cap : {std::size_t{100}, std::size_t{2}, std::size_t{0}})
            EXPECT_EQ(CountTextNumbers(c.text, cap), ScanTextNumbers(c.text, cap).values.size());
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

// What a sentence reads as: "fix" (with its fields in `out`), "no fix", or why it is damaged.
std::string Read(std::string_view sentence, QualityZero zero = QualityZero::kAsOptionsSay,
                 TGgaFields* out = nullptr) {
    return ReadGgaSentence(sentence, zero)
        .Match(
            [&](const TGgaFields& f) {
                if (out) *out = f;
                return std::string("fix");
            },
            [] { return std::string("no fix"); }, [](const std::string& why) { return why; });
}

TEST_F(StationFormatNmea, GgaPositionInTenMillionthsOfADegree) {
    TGgaFields f;
    ASSERT_EQ(Read("$GPGGA,123519,4530.5000,S,07330.0000,W,1,08,0.9,545.4,M,46.9,M,,",
                   QualityZero::kNoFix, &f),
              "fix");
    EXPECT_EQ(NmeaToTenMillionths(f.latitude), -455083333);
    EXPECT_EQ(NmeaToTenMillionths(f.longitude), -735000000);
    EXPECT_DOUBLE_EQ(f.height, 545.4);
}

// A sentence a receiver writes without a fix (its fields empty, quality 0) is no fix; one
// that is cut short or holds a field that is not a number is damaged, with why: never a
// position at 0 degrees, of quality 1 or height 545 read from the leading digits. A receiver
// may leave the dilution or height empty and still give its position.
TEST_F(StationFormatNmea, SentencesGiveAFixNoFixOrTheirDamage) {
    struct Case {
        const char* gga;  // time, latitude, N/S, longitude, E/W, quality, satellites, dilution,
                          // height (a GGK sentence has the same with a date and "EHT")
        double height;
        const char* read;  // "fix", "no fix", or the damage of both sentences
    } cases[] = {
        {"123519,4530.5000,S,07330.0000,W,1,08,0.9,545.4", 545.4, "fix"},
        {"123519,4530.5000,S,07330.0000,W,1,08,,", 0.0, "fix"},
        {",,,,,0,,,", 0, "no fix"},
        {"123519,,S,07330.0000,W,0,08,0.9,545.4", 0, "no fix"},
        {"123519,4530.5000,S,07330.0000,W,,08,0.9,545.4", 0, "no fix"},
        {"123519,,S,07330.0000,W,1,08,0.9,545.4", 0, "its latitude is empty"},
        {"123519,4530.5000,S,07330.0000,W,0,08,0.9,545.4", 0, "no fix"},
        {"123519,4530.5000,S,0", 0, "it is cut short before its fix quality"},
        {"123519,4530.50x0,S,07330.0000,W,1,08,0.9,545.4", 0,
         "its latitude \"4530.50x0\" is not a number"},
        {"123519,4530.5000,S,nan,W,1,08,0.9,545.4", 0, "its longitude \"nan\" is not a number"},
        {"10:11,4530.5000,S,07330.0000,W,1,08,0.9,545.4", 0, "its time \"10:11\" is not a number"},
        {"123519,4530.5000,S,07330.0000,W,Q,08,0.9,545.4", 0,
         "its fix quality \"Q\" is not a number"},
        {"123519,4530.5000,S,07330.0000,W,1x,08,0.9,545.4", 0,
         "its fix quality \"1x\" is not a number"},
        {"123519,4530.5000,S,07330.0000,W,1,08,0.9x,545.4", 0,
         "its dilution \"0.9x\" is not a number"},
        {"123519,4530.5000,S,07330.0000,W,1,08,0.9,545.4x", 0,
         "its height \"545.4x\" is not a number"},
        {"123519,4530.5000,S,07330.0000,W,1,08,0.9,1e999", 0,
         "its height \"1e999\" is not a number"},
    };
    for (const Case& c : cases) {
        // The GGK form: the date after the time, the height behind "EHT".
        std::string ggkFields = c.gga;
        ggkFields.insert(ggkFields.find(','), ",071296");
        const std::size_t height = ggkFields.rfind(',') + 1;
        ggkFields.insert(height, "EHT");
        // A cut sentence ends where it was cut.
        const bool cut = std::string_view(c.read).starts_with("it is cut");
        const std::string gga = "$GPGGA," + std::string(c.gga) + (cut ? "" : ",M,46.9,M,,");
        const std::string ggk = "$PTNL,GGK," + (cut ? std::string(c.gga) : ggkFields + ",M");
        for (const std::string& sentence : {gga, ggk}) {
            SCOPED_TRACE(sentence);
            std::string read = c.read;
            // A GGK height is told with its prefix.
            if (read.find("height") != std::string::npos && sentence == ggk)
                read.replace(read.find('"') + 1, 0, "EHT");
            TGgaFields f;
            EXPECT_EQ(Read(sentence, QualityZero::kAsOptionsSay, &f), read);
            if (read == "fix") {
                EXPECT_DOUBLE_EQ(f.height, c.height);
            }
        }
    }
}

TEST_F(StationFormatNmea, QualityZeroAndOtherSentences) {
    const char* noFix = "$GPGGA,123519,4530.5000,N,07330.0000,E,0,08,0.9,545.4,M,46.9,M,,";
    const char* ggkNoFix =
        "$PTNL,GGK,172814.00,071296,3723.46587704,N,12202.26957864,W,0,06,1.7,EHT-6.777,M*48";
    EXPECT_EQ(Read(noFix, QualityZero::kNoFix), "no fix");
    EXPECT_EQ(Read(ggkNoFix, QualityZero::kNoFix), "no fix");
    AppPositioningSettings().m_bAcceptInvalidGps = 1;
    // Accepting invalid GPS opens the GGK path only of the position readers.
    EXPECT_EQ(Read(noFix, QualityZero::kNoFix), "no fix");
    EXPECT_EQ(Read(noFix), "fix");
    TGgaFields f;
    ASSERT_EQ(Read(ggkNoFix, QualityZero::kNoFix, &f), "fix");
    EXPECT_EQ(NmeaToTenMillionths(f.longitude),
              -static_cast<int>(std::trunc(NmeaToDegrees100(12202.26957864) * 100000.0)));
    EXPECT_GT(NmeaToTenMillionths(f.latitude), 0);
    EXPECT_DOUBLE_EQ(f.dop, 1.7);
    EXPECT_DOUBLE_EQ(f.height, -6.777);
    EXPECT_DOUBLE_EQ(f.longitude, -12202.26957864);

    EXPECT_EQ(Read("$GPGLL,4916.45,N,12311.12,W,225444,A"), "no fix");
}

TEST_F(StationFormatNmea, ChecksumIsCheckedWhenAsked) {
    AppPositioningSettings().m_bCheckNmeaChecksum = 1;
    const int before = ThisRun().nmeaChecksumErrors;
    EXPECT_EQ(Read("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"), "fix");
    EXPECT_EQ(Read("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48"),
              "its checksum does not match the sentence");
    EXPECT_EQ(ThisRun().nmeaChecksumErrors, before + 1);
    ThisRun().nmeaChecksumErrors = before;
}

// Real receivers' logs: every GGA and GGK sentence in them is a fix or no fix, none damaged,
// but for the times a log of odd time forms writes on purpose ("222515.x", " 222519"), which
// are refused for their time.
TEST_F(StationFormatNmea, RealLogsHoldNoDamagedSentence) {
    TARVEX_REAL_FIXTURE_OR_SKIP(folder, "nmea");
    AppPositioningSettings().m_bCheckNmeaChecksum = 1;
    int fixes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const bool oddTimes =
            entry.path().filename().string().find("time_fraction") != std::string::npos;
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::string read = Read(line);
            fixes += read == "fix";
            if (read == "fix" || read == "no fix") continue;
            if (oddTimes && read.rfind("its time \"", 0) == 0) continue;
            ADD_FAILURE() << entry.path().filename() << " line " << number << " \"" << line
                          << "\": " << read;
        }
    }
    EXPECT_GT(fixes, 500);
    ThisRun().nmeaChecksumErrors = 0;
}

}  // namespace
}  // namespace tarvex
