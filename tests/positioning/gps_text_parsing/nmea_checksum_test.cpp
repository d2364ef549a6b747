#include "positioning/gps_parsing/nmea_checksum.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "model/document/run_session.h"
#include "positioning/gps_parsing/nmea_gga_filter.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/real_fixtures.h"

namespace tarvex {
namespace {

class NmeaCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        ResetThisRun();
        AppPositioningSettings().m_bCheckNmeaChecksum = 1;
    }
    void TearDown() override {
        ResetSettings();
        ResetThisRun();
    }
};

const std::string kGgaSentence =
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

TEST_F(NmeaCheck, SentenceTable) {
    struct Case {
        std::string text;
        int valid;
        int errorsAdded;
    } cases[] = {
        {kGgaSentence, 1, 0},
        {kGgaSentence + "\r\n", 1, 0},                      // line ends are clean
        {"$GPRMC,081836,A,3751.65,S,14507.36,E*6A", 0, 1},  // wrong sum
        {"$GPXTE,A,A,0.67,L,N*6f", 0, 1},                   // lower-case digits
        {"$GPXTE,A,A,0.67,L,N*6F", 1, 0},
        {"!GPXTE,A,A,0.67,L,N*6F", 1, 0},    // '!' leads as '$' does
        {"$GPGGA,1\t23519*00", 0, 0},        // a tab: unclean, not counted
        {"$GPGGA,123519,4807.038,N", 1, 0},  // no '*': nothing to check
        {"$GPGGA,123519*", 0, 1},            // nothing after '*'
        {"$GPGGA,123519*4", 0, 1},           // one digit only
        {"", 1, 0},
        {std::string("$GP\xB0GGA*00"), 0, 0},  // an 8-bit byte
        {"*", 0, 0},                           // no second '*' to end the sum
    };
    for (const auto& c : cases) {
        const int before = ThisRun().nmeaChecksumErrors;
        EXPECT_EQ(PassesNmeaChecksum(c.text), c.valid) << c.text;
        EXPECT_EQ(ThisRun().nmeaChecksumErrors, before) << c.text;
        EXPECT_EQ(ValidateNmeaSentence(c.text), c.valid) << c.text;
        EXPECT_EQ(ThisRun().nmeaChecksumErrors - before, c.errorsAdded) << c.text;
    }
}

TEST_F(NmeaCheck, CheckingOffAcceptsAnything) {
    AppPositioningSettings().m_bCheckNmeaChecksum = 0;
    EXPECT_EQ(IsNmeaChecksumCheckOn(), 0);
    EXPECT_EQ(ValidateNmeaSentence("$GPGGA,1\t23519*00"), 1);
    EXPECT_EQ(ValidateNmeaSentence("$GPGGA*zz"), 1);
    EXPECT_EQ(ThisRun().nmeaChecksumErrors, 0);
}

TEST_F(NmeaCheck, ChecksumEndingTheBufferIsNotReadPast) {
    // The '*' is the last byte of the buffer the view covers; the byte after it is outside.
    const char buffer[] = "$GPGGA,1*47";
    EXPECT_EQ(ValidateNmeaSentence(std::string_view(buffer, 9)), 0);
    EXPECT_EQ(ThisRun().nmeaChecksumErrors, 1);
}

TEST_F(NmeaCheck, RegexSwitchFollowsTheSetting) {
    AppPositioningSettings().m_bUseRegexForGps = 0;
    EXPECT_EQ(IsRegexGpsParsingOn(), 0);
    AppPositioningSettings().m_bUseRegexForGps = 1;
    EXPECT_EQ(IsRegexGpsParsingOn(), 1);
}

// Every sentence of the recorded logs that carries a checksum has the right one, CR LF line ends
// and all; the same sentence with its last checksum digit changed is refused, and counted only by
// the check that counts.
TEST_F(NmeaCheck, RecordedLogsPassAndAChangedDigitIsRefused) {
    TARVEX_REAL_FIXTURE_OR_SKIP(folder, "nmea");
    int sentences = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".nmea" && extension != ".log") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] != '$') continue;
            EXPECT_EQ(ValidateNmeaSentence(line), 1) << entry.path().filename() << ": " << line;
            const std::size_t star = line.find('*');
            if (star == std::string::npos) continue;  // a few sentences carry no checksum
            ++sentences;
            EXPECT_EQ(JudgeNmeaChecksum(line), NmeaChecksumVerdict::kRight) << line;
            std::string changed = line;
            changed[star + 2] = changed[star + 2] == '0' ? '1' : '0';
            const int before = ThisRun().nmeaChecksumErrors;
            EXPECT_EQ(PassesNmeaChecksum(changed), 0) << changed;
            EXPECT_EQ(ThisRun().nmeaChecksumErrors, before) << changed;
            EXPECT_EQ(ValidateNmeaSentence(changed), 0) << changed;
            EXPECT_EQ(ThisRun().nmeaChecksumErrors, before + 1) << changed;
        }
    }
    EXPECT_GT(sentences, 1000);
}

TEST(NmeaChecksumText, TwoUpperCaseDigitsAndNeverAWiderText) {
    std::string hex;
    EXPECT_EQ(NmeaChecksum("$GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", hex),
              0x4D);
    EXPECT_EQ(hex, "4D");
    EXPECT_EQ(NmeaChecksum("$\x0A", hex), 0x0A);
    EXPECT_EQ(hex, "0A");
    EXPECT_EQ(NmeaChecksum("$", hex), 0);
    EXPECT_EQ(hex, "00");
    // A sum above 127 is negative as a signed byte and gives no text to compare.
    EXPECT_EQ(NmeaChecksum("$\xC1", hex), -63);
    EXPECT_EQ(hex, "");
}

TEST(NmeaSentenceFilters, GgaAndGgkSentences) {
    struct Case {
        const char* line;
        int notGgaOrGgk, notGga;
    };
    const Case cases[] = {
        {"$GPGGA,123519,4807.038,N", 0, 0},
        {"GPGGA,123519,4807.038,N", 1, 1},
        {"$PTNL,GGK,102939.00", 0, 1},
        {"$GPRMC,123519,A", 1, 1},
        {"$GGA,1", 1, 1},
        {"$XXGGA", 0, 0},
        {"", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotGgaOrGgkSentence(c.line), c.notGgaOrGgk) << c.line;
        EXPECT_EQ(NotGgaSentence(c.line), c.notGga) << c.line;
    }
}

}  // namespace
}  // namespace tarvex
