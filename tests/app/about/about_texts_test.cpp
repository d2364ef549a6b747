// The About box's memory and disk texts, from given values and from this machine.
#include "app/about/about_texts.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(AboutTexts, MemoryAndDiskFromGivenValues) {
    EXPECT_EQ(MemoryText(0), "Physical memory available: 0 KB");
    // The extra 1023 bytes fall short of a whole kilobyte and are dropped: 8 * 1024 * 1024 gives
    // 8388608 KB, not 8388609.
    EXPECT_EQ(MemoryText(8ull * 1024 * 1024 * 1024 + 1023),
              "Physical memory available: 8388608 KB");
    struct Case {
        std::optional<DiskSpace> space;
        const char* text;
    };
    // A gigabyte is 1024 cubed bytes here, shown with three decimals: 12345678 / 1073741824 is
    // about 0.0115 and prints as 0.011.
    const Case cases[] = {
        {DiskSpace{1.5 * 1024 * 1024 * 1024, "/home"},
         "Disk space available: 1.500 GB Free on /home"},
        {DiskSpace{12345678.0, "/"}, "Disk space available: 0.011 GB Free on /"},
        {std::nullopt, "Disk space available: Unavailable"},
    };
    for (const Case& c : cases) EXPECT_EQ(DiskText(c.space), c.text);
}

TEST(AboutTexts, DiskSpaceOfThisMachineNamesItsMountPoint) {
    const auto root = MeasureDiskSpace("/");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->mountPoint, "/");
    EXPECT_GE(root->freeBytes, 0.0);
    // A relative path must still give an absolute mount point. Which one depends on the machine,
    // so the check stops at the leading slash.
    const auto here = MeasureDiskSpace(".");
    ASSERT_TRUE(here);
    EXPECT_EQ(here->mountPoint.front(), '/');
    EXPECT_FALSE(MeasureDiskSpace("/no/such/folder/at/all"));
}

}  // namespace
}  // namespace tarvex
