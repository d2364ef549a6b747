// The importers' entry points work on the program's own pattern set.
#include <gtest/gtest.h>

#include "pattern_fixture.h"
#include "platform/app_pcre.h"
#include "positioning/gps_parsing/app_regex_patterns.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"

namespace tarvex {
namespace {

using test::Block;

class AppPatternSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        if (AppPcre().Load(kPcre2LibraryName) != 1) GTEST_SKIP() << "PCRE2 is not installed";
        CRegExPatternSet& set = AppRegexPatterns();
        set.RemoveAll();
        ResetGpsPatternChoice();
        const auto path = m_dir.Write(
            "regexp.dat", Block("gps", "A", R"(^A,(?<londeg>\d+),(?<latdeg>\d+))") +
                              Block("gps", "B", R"(^B,(?<londeg>\d+),(?<latdeg>\d+))") +
                              Block("gps", "Stamped",
                                    R"(^T,(?<date_month>\d*)/(?<date_day>\d*)/(?<date_year>\d*),
                         (?<time_hh>\d*):(?<time_mm>\d*):(?<time_sec>\d*),
                         (?<londeg>\d+),(?<latdeg>\d+))"));
        ASSERT_EQ(set.LoadPatternFile(path.string()), 3);
        std::string report;
        ASSERT_EQ(set.CompileAll(report), 0) << report;
    }
    void TearDown() override {
        AppRegexPatterns().RemoveAll();
        ResetGpsPatternChoice();
        ResetSettings();
    }
    int Parse(const std::string& line) {
        // Without the time asked for: these patterns have no time groups, and a missing
        // one would end the parse before the pattern is locked in.
        TGpsFix fix;
        return ParseGpsLine(line, fix, TGpsFix::kLongitude | TGpsFix::kLatitude);
    }
    test::TempDir m_dir;
};

TEST_F(AppPatternSetTest, ALaterPatternLocksInUntilTheChoiceIsReset) {
    EXPECT_EQ(Parse("A,1,2"), 1);  // index 0: matched, never locked in
    EXPECT_EQ(AppRegexPatterns().GetPreferred(ptGps), -1);
    EXPECT_EQ(Parse("B,1,2"), 1);
    EXPECT_EQ(AppRegexPatterns().GetPreferredName(ptGps), "B");
    EXPECT_EQ(Parse("A,1,2"), 0);      // only B is tried now
    EXPECT_EQ(IsGpsLine("A,1,2"), 1);  // the plain test ignores the choice
    ResetGpsPatternChoice();
    EXPECT_EQ(Parse("A,1,2"), 1);
}

TEST_F(AppPatternSetTest, DateTimeNeedsAllSixGroupsNonEmptyWithinTheFirstBytes) {
    const std::string line = "T,03/15/09,12:34:56,1,2";
    EXPECT_EQ(GpsLineHasDateTime(line, line.size()), 1);
    EXPECT_EQ(GpsLineHasDateTime(line, 5), 0);
    EXPECT_EQ(GpsLineHasDateTime("T,03//09,12:34:56,1,2", 100), 0);
    EXPECT_EQ(GpsLineHasDateTime("A,1,2", 5), 0);
    EXPECT_EQ(AppRegexPatterns().GetPreferred(ptGps), -1);  // nothing remembered
}

TEST_F(AppPatternSetTest, TheOptionOffMeansNoGpsLines) {
    AppPositioningSettings().m_bUseRegexForGps = 0;
    EXPECT_EQ(IsGpsLine("A,1,2"), 0);
    EXPECT_EQ(Parse("A,1,2"), 0);
}

}  // namespace
}  // namespace tarvex
