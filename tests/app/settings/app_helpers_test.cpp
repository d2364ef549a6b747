#include "app/app_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_files.h"
#include "settings/settings.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

TEST(SettingsHelpers, NmeaSentenceFilters) {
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

TEST(SettingsHelpers, ReceiverCorrectionsAreClampedToTheTable) {
    ResetSettings();
    Settings& s = AppSettings();
    s.m_nReceiverCount = 3;
    s.m_adReceiverTimeCorrection[0] = 0.1;
    s.m_adReceiverTimeCorrection[2] = 0.3;
    EXPECT_EQ(GetReceiverTimeCorrection(-1), 0.1);
    EXPECT_EQ(GetReceiverTimeCorrection(3), 0.3);
    EXPECT_EQ(GetReceiverTimeCorrection(99), 0.3);
    s.m_nReceiverCount = 0;
    EXPECT_EQ(GetReceiverTimeCorrection(0), 0.0);
    ResetSettings();
}

TEST(SettingsHelpers, TimeZoneTooltips) {
    EXPECT_NE(std::string(GetTimeZoneTooltip(0)).find("You are resposible"), std::string::npos);
    EXPECT_STREQ(GetTimeZoneTooltip(2), "Enter custom time shift in seconds");
    EXPECT_EQ(GetTimeZoneTooltip(3), nullptr);
    EXPECT_EQ(GetTimeZoneTooltip(-1), nullptr);
}

TEST(SettingsHelpers, FindFilesRecursiveListsEveryFileOnceSorted) {
    test::TempDir dir;
    dir.Write("b.txt", "");
    std::filesystem::create_directories(dir / "sub" / "deep");
    dir.Write("sub/deep/a.txt", "");
    std::filesystem::create_directory_symlink(dir.path(), dir / "sub" / "loop");
    std::vector<std::string> files = {"kept"};
    FindFilesRecursive(dir.path().string(), files);
    EXPECT_EQ(files, (std::vector<std::string>{"kept", (dir / "b.txt").string(),
                                               (dir / "sub/deep/a.txt").string()}));
}

}  // namespace
}  // namespace tarvex
