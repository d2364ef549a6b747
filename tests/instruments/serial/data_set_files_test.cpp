/*
 * Runs CheckDataSetFiles on temporary folders while a script answers the message boxes. Each test
 * fills a Names, makes the call, then compares the verdict and the text the user would have seen.
 * The three arrays go together by index: a path takes part in the duplicate check only where its
 * slot is selected, and the browsed flag of that slot spares the question about replacing. An
 * answer has to be queued before the call that asks for it.
 */
#include "instruments/serial/data_set_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// Slots 0 and 1 start selected, which suits the tests on duplicates; those on a single file select
// slot 0 alone.
struct Names {
    std::array<int, 5> selected{1, 1, 0, 0, 0};
    std::array<std::string, 5> paths;
    std::array<int, 5> browsed{};
};

TEST(DataSetFiles, TheSameNameTwiceIsRefusedBeforeAnythingIsCreated) {
    test::ScriptedMessages messages;
    test::TempDir dir;
    Names n;
    n.paths[0] = n.paths[1] = (dir / "same.bin").string();
    EXPECT_FALSE(CheckDataSetFiles(n.selected, n.paths, n.browsed));
    EXPECT_EQ(messages.last(), "File " + n.paths[0] + "\nis defined more than once.\n");
    EXPECT_TRUE(dir.Entries().empty());
    // An unchecked data set may share a name.
    n.selected[1] = 0;
    EXPECT_TRUE(CheckDataSetFiles(n.selected, n.paths, n.browsed));
}

TEST(DataSetFiles, TwoSpellingsOfOneFileAreTheSameName) {
    test::TempDir dir;
    fs::create_directories(dir / "sub");
    // The target is relative to the folder holding the link, so it leads from sub up to
    // dir/survey.stn. In the first pass below it points at nothing, and the check has to follow it
    // all the same.
    fs::create_symlink("../survey.stn", dir / "sub" / "link.stn");
    const std::string plain = (dir / "survey.stn").string();
    const struct {
        const char* why;
        std::string second;
    } cases[] = {
        {"through '.'", (dir / "." / "survey.stn").string()},
        {"through a folder and '..'", (dir / "sub" / ".." / "survey.stn").string()},
        {"through a link to a file not made yet", (dir / "sub" / "link.stn").string()},
    };
    // Both passes are needed, as resolving a name through the file system can go another way once
    // the file is there.
    for (const bool exists : {false, true}) {
        if (exists) dir.Write("survey.stn", "");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.why) + (exists ? ", file exists" : ""));
            test::ScriptedMessages messages;
            messages.Answer(MsgAnswer::Yes);  // "Replace existing file?" is not the point
            Names n;
            n.paths[0] = plain;
            n.paths[1] = c.second;
            EXPECT_FALSE(CheckDataSetFiles(n.selected, n.paths, n.browsed));
            EXPECT_EQ(messages.last(), "File " + plain + "\nis defined more than once.\n");
        }
    }
}

TEST(DataSetFiles, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    test::ScriptedMessages messages;
    test::TempDir dir;
    Names n;
    n.selected = {1, 0, 0, 0, 0};
    n.paths[0] = dir.Write("old.bin", "keep").string();
    messages.Answer(MsgAnswer::No);
    EXPECT_FALSE(CheckDataSetFiles(n.selected, n.paths, n.browsed));
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.last(), n.paths[0] + "\nThis file already exists\n\nReplace existing file?");
    EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::No);
    messages.Answer(MsgAnswer::Yes);
    EXPECT_TRUE(CheckDataSetFiles(n.selected, n.paths, n.browsed));
    EXPECT_EQ(test::TempDir::Read(n.paths[0]), "keep");  // probing does not truncate
    // A name picked with BROWSE was confirmed there already.
    messages.Clear();
    n.browsed[0] = 1;
    EXPECT_TRUE(CheckDataSetFiles(n.selected, n.paths, n.browsed));
    EXPECT_TRUE(messages.texts().empty());
}

TEST(DataSetFiles, AFileThatCannotBeCreatedIsNamedWithTheReason) {
    test::ScriptedMessages messages;
    test::TempDir dir;
    Names n;
    n.selected = {1, 0, 0, 0, 0};
    n.paths[0] = (dir / "missing" / "a.bin").string();
    EXPECT_FALSE(CheckDataSetFiles(n.selected, n.paths, n.browsed));
    EXPECT_EQ(messages.last(), "File " + n.paths[0] +
                                   "\n\nThe path does not exist.\nMake sure that the correct path "
                                   "is given.");
    // Root is not held back by a folder's mode bits, so this part would fail when run as root.
    // Mode 0500 lets the owner list and enter the folder but not create a file in it.
    if (::geteuid() != 0) {
        fs::create_directories(dir / "locked");
        ::chmod((dir / "locked").c_str(), 0500);
        n.paths[0] = (dir / "locked" / "a.bin").string();
        EXPECT_FALSE(CheckDataSetFiles(n.selected, n.paths, n.browsed));
        EXPECT_NE(messages.last().find("This file cannot be accessed."), std::string::npos);
        ::chmod((dir / "locked").c_str(), 0700);
    }
}

}  // namespace
}  // namespace tarvex
