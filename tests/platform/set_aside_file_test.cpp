// A file set aside while another program writes in its place: it comes back unless the new
// one is kept, through links too, and nothing but the target is ever left behind.
#include "platform/set_aside_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(SetAsideFile, AWriteProtectedFileIsNeverMoved) {
    test::TempDir dir;
    const fs::path file = dir.Write("listing.lst", "old");
    ::chmod(file.c_str(), 0444);
    SetAsideFile aside(file);
    EXPECT_FALSE(aside.SetAside());
    EXPECT_EQ(aside.errorText(), "Cannot write " + file.string() + ": it is write-protected");
    EXPECT_EQ(test::TempDir::Read(file), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"listing.lst"});
}

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

// A run whose program was killed while the other program ran left the old file aside: the
// next run puts it back when nothing stands at the target, else says where it is.
TEST(SetAsideFile, WhatARunThatNeverEndedSetAsideIsPutBackOrNamed) {
    const struct {
        const char* name;
        const char* atTarget;  // nullptr: nothing
        const char* restored;  // what the target holds after the new run failed
        bool keptStays;
    } cases[] = {
        {"nothing at the target", nullptr, "old", false},
        {"a half-written file at the target", "half", "half", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path file = dir / "listing.lst";
        const std::string keptName =
            "listing.lst.tarvex-kept-" + std::to_string(EndedProcess()) + "-0";
        const fs::path kept = dir.Write(keptName, "old");
        // One left by a run of this very process is still in use, and one of another file is
        // not this file's.
        dir.Write("listing.lst.tarvex-kept-" + std::to_string(::getpid()) + "-7", "in use");
        dir.Write("other.lst.tarvex-kept-" + std::to_string(EndedProcess()) + "-0", "other");
        if (c.atTarget) dir.Write("listing.lst", c.atTarget);
        {
            SetAsideFile aside(file);
            ASSERT_TRUE(aside.SetAside()) << aside.errorText();
            if (c.keptStays) {
                EXPECT_EQ(aside.foundText(), "A run that did not end left the earlier " +
                                                 file.string() + " as " + kept.string() + ".");
            } else {
                EXPECT_EQ(aside.foundText(),
                          file.string() +
                              " was missing after a run that did not end; the earlier "
                              "file it had set aside is back in its place.");
            }
            dir.Write("listing.lst", "new");
        }
        EXPECT_EQ(test::TempDir::Read(file), c.restored);
        EXPECT_EQ(fs::exists(kept), c.keptStays);
        EXPECT_EQ(dir.Entries().size(), c.keptStays ? 4u : 3u);
    }
    // Nothing found, nothing said.
    test::TempDir dir;
    SetAsideFile aside(dir / "listing.lst");
    ASSERT_TRUE(aside.SetAside());
    EXPECT_TRUE(aside.foundText().empty());
}

}  // namespace
}  // namespace tarvex
