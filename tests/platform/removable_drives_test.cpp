// Which mounted file systems count as removable drives.
#include "platform/removable_drives.h"

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

TEST(RemovableDrives, RemovableDevicesAndMediaFoldersAreDrives) {
    test::TempDir sys;
    // A stick's partition (removable flag on its disk), a whole removable card, a fixed disk.
    fs::create_directories(sys / "devices/sdb/sdb1");
    sys.Write("devices/sdb/removable", "1\n");
    sys.Write("devices/sdb/sdb1/removable", "0\n");  // partitions carry no flag of their own
    fs::create_directories(sys / "devices/mmcblk0");
    sys.Write("devices/mmcblk0/removable", "1\n");
    fs::create_directories(sys / "devices/sda/sda2");
    sys.Write("devices/sda/removable", "0\n");
    fs::create_directories(sys / "block");
    fs::create_symlink(sys / "devices/sdb/sdb1", sys / "block/sdb1");
    fs::create_symlink(sys / "devices/mmcblk0", sys / "block/mmcblk0");
    fs::create_symlink(sys / "devices/sda/sda2", sys / "block/sda2");

    std::istringstream mountinfo(
        "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
        "40 22 8:17 / /mnt/field\\040stick rw,nosuid shared:30 - vfat /dev/sdb1 rw\n"
        "41 22 179:0 / /mnt/card rw - exfat /dev/mmcblk0 rw\n"
        "42 22 8:3 / /media/user/BACKUP rw - ext4 /dev/sda3 rw\n"
        "43 22 0:5 / /proc rw - proc proc rw\n");
    EXPECT_EQ(RemovableMountPoints(mountinfo, sys / "block"),
              (std::vector<std::string>{"/mnt/field stick/", "/mnt/card/", "/media/user/BACKUP/"}));
}

}  // namespace
}  // namespace tarvex
