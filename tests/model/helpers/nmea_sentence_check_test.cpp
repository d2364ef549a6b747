#include "model/nmea_sentence_check.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/settings.h"
#include "model/document/open_context.h"

namespace tarvex {
namespace {

class NmeaCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        ResetOpenState();
        AppSettings().m_bCheckNmeaChecksum = 1;
    }
    void TearDown() override {
        ResetSettings();
        ResetOpenState();
    }
};

const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

TEST_F(NmeaCheck, SentenceTable) {
    struct Case {
        std::string text;
        int valid;
        int errorsAdded;
    } cases[] = {
        {kGga, 1, 0},
        {kGga + "\r\n", 1, 0},                                  // line ends are clean
        {"$GPRMC,081836,A,3751.65,S,14507.36,E*6A", 0, 1},      // wrong sum
        {"$GPXTE,A,A,0.67,L,N*6f", 0, 1},                       // lower-case digits
        {"$GPXTE,A,A,0.67,L,N*6F", 1, 0},
        {"$GPGGA,1\t23519*00", 0, 0},                           // a tab: unclean, not counted
        {"$GPGGA,123519,4807.038,N", 1, 0},                     // no '*': nothing to check
        {"$GPGGA,123519*", 0, 1},                               // nothing after '*'
        {"$GPGGA,123519*4", 0, 1},                              // one digit only
        {"", 1, 0},
        {std::string("$GP\xB0GGA*00"), 0, 0},                   // an 8-bit byte
        {"*", 0, 0},                                            // no second '*' to end the sum
    };
    for (const auto& c : cases) {
        const int before = OpenState().m_nNmeaChecksumErrors;
        EXPECT_EQ(ValidateNmeaSentence(c.text), c.valid) << c.text;
        EXPECT_EQ(OpenState().m_nNmeaChecksumErrors - before, c.errorsAdded) << c.text;
    }
}

TEST_F(NmeaCheck, CheckingOffAcceptsAnything) {
    AppSettings().m_bCheckNmeaChecksum = 0;
    EXPECT_EQ(IsNmeaChecksumCheckOn(), 0);
    EXPECT_EQ(ValidateNmeaSentence("$GPGGA,1\t23519*00"), 1);
    EXPECT_EQ(ValidateNmeaSentence("$GPGGA*zz"), 1);
    EXPECT_EQ(OpenState().m_nNmeaChecksumErrors, 0);
}

TEST_F(NmeaCheck, ChecksumEndingTheBufferIsNotReadPast) {
    // The '*' is the last byte of the buffer the view covers; the byte after it is outside.
    const char buffer[] = "$GPGGA,1*47";
    EXPECT_EQ(ValidateNmeaSentence(std::string_view(buffer, 9)), 0);
    EXPECT_EQ(OpenState().m_nNmeaChecksumErrors, 1);
}

TEST_F(NmeaCheck, RegexSwitchFollowsTheSetting) {
    AppSettings().m_bUseRegexForGps = 0;
    EXPECT_EQ(IsRegexGpsParsingOn(), 0);
    AppSettings().m_bUseRegexForGps = 1;
    EXPECT_EQ(IsRegexGpsParsingOn(), 1);
}

}  // namespace
}  // namespace tarvex
