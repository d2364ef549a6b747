/*
 * Checks three small helpers at the edges of their input: receiver numbers outside the table,
 * tooltip numbers without a text, and a folder tree that links back to itself. The receiver test
 * changes the program-wide settings, so it resets them before and after.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/program_files.h"
#include "positioning/time_zone_tooltips.h"
#include "settings/processing_settings.h"
#include "settings/receiver_settings.h"
#include "settings/settings.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

TEST(SettingsHelpers, ReceiverCorrectionsAreClampedToTheTable) {
    ResetSettings();
    ProcessingSettings& s = AppProcessingSettings();
    s.m_nReceiverCount = 3;
    s.m_adReceiverTimeCorrection[0] = 0.1;
    s.m_adReceiverTimeCorrection[2] = 0.3;
    // With three receivers the valid indexes are 0 to 2: -1 is raised to 0 and gives 0.1, while 3
    // and 99 are lowered to 2 and give 0.3.
    EXPECT_EQ(GetReceiverTimeCorrection(-1), 0.1);
    EXPECT_EQ(GetReceiverTimeCorrection(3), 0.3);
    EXPECT_EQ(GetReceiverTimeCorrection(99), 0.3);
    // With no receivers the answer is 0.0, although slot 0 still holds 0.1.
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
    // The link leads back to the top folder, so following it would list the same files again and
    // again.
    std::filesystem::create_directory_symlink(dir.path(), dir / "sub" / "loop");
    // An entry already in the list must survive: found files are added after it.
    std::vector<std::string> files = {"kept"};
    FindFilesRecursive(dir.path().string(), files);
    EXPECT_EQ(files, (std::vector<std::string>{"kept", (dir / "b.txt").string(),
                                               (dir / "sub/deep/a.txt").string()}));
}

}  // namespace
}  // namespace tarvex
