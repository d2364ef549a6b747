// A file set aside while another program writes in its place: it comes back unless the new
// one is kept, through links too, and nothing but the target is ever left behind.
#include "platform/set_aside_file.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

TEST(SetAsideFile, TheOldFileComesBackUnlessTheNewOneIsKept) {
    const struct {
        const char* name;
        const char* before;  // nullptr: no file at the target
        bool throughLink;
        bool keepNew;
        bool restoreByDestructor;
        const char* after;  // nullptr: no file at the target
    } cases[] = {
        {"failed run", "old", false, false, false, "old"},
        {"failed run, restored on leaving", "old", false, false, true, "old"},
        {"successful run", "old", false, true, false, "new"},
        {"failed run, nothing before", nullptr, false, false, false, nullptr},
        {"successful run, nothing before", nullptr, false, true, false, "new"},
        {"failed run through a link", "old", true, false, false, "old"},
        {"successful run through a link", "old", true, true, false, "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path file = dir / "listing.lst";
        if (c.before) dir.Write("listing.lst", c.before);
        fs::path target = file;
        if (c.throughLink) {
            target = dir / "link.lst";
            fs::create_symlink("listing.lst", target);
        }
        const std::vector<std::string> entries = dir.Entries();
        {
            SetAsideFile aside(target);
            ASSERT_TRUE(aside.SetAside()) << aside.errorText();
            EXPECT_FALSE(fs::exists(file));
            dir.Write(target.filename().string(), "new");  // the other program, through the link
            if (c.keepNew) {
                aside.KeepNew();
            } else if (!c.restoreByDestructor) {
                EXPECT_TRUE(aside.Restore()) << aside.errorText();
            }
        }
        if (c.after) {
            EXPECT_EQ(test::TempDir::Read(file), c.after);
        } else {
            EXPECT_FALSE(fs::exists(file));
        }
        EXPECT_EQ(fs::is_symlink(target), c.throughLink);
        std::vector<std::string> expected = entries;
        if (!c.before && c.after) expected = {"listing.lst"};
        EXPECT_EQ(dir.Entries(), expected);
    }
}

TEST(SetAsideFile, WhatCannotBePutBackIsNeverMoved) {
    test::TempDir dir;
    fs::create_directories(dir / "folder.lst");
    SetAsideFile folder(dir / "folder.lst");
    EXPECT_FALSE(folder.SetAside());
    EXPECT_EQ(folder.errorText(),
              "Cannot use " + (dir / "folder.lst").string() + ": it is a folder");
    SetAsideFile device("/dev/null");
    EXPECT_FALSE(device.SetAside());
    EXPECT_TRUE(fs::exists("/dev/null"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.lst"));
}

}  // namespace
}  // namespace tarvex
