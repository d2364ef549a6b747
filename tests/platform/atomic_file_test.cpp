#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::TempDir;

TEST(AtomicFile, CommitReplacesTargetAndLeavesNoTemporary) {
    TempDir dir;
    auto target = dir.Write("survey.stn", "old contents\r\n");
    AtomicFile out(target);
    ASSERT_TRUE(out.Open()) << out.errorText();
    ASSERT_TRUE(out.Write("new contents\r\n"));
    // Until the commit, readers still see the old file.
    EXPECT_EQ(TempDir::Read(target), "old contents\r\n");
    ASSERT_TRUE(out.Commit()) << out.errorText();
    EXPECT_EQ(TempDir::Read(target), "new contents\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"survey.stn"});
}

TEST(AtomicFile, AbandonedOrDestroyedWriteKeepsTheOldFile) {
    TempDir dir;
    auto target = dir.Write("survey.stn", "precious");
    {
        AtomicFile out(target);
        ASSERT_TRUE(out.Open());
        out.Write("half");
    }  // destroyed without commit
    EXPECT_EQ(TempDir::Read(target), "precious");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"survey.stn"});
}

TEST(AtomicFile, RefusesToWriteOverItsInputUnderAnotherName) {
    TempDir dir;
    auto input = dir.Write("in.dat", "input");
    std::filesystem::create_symlink(input, dir / "link.dat");
    AtomicFile out(dir / "sub/../link.dat");
    std::filesystem::create_directory(dir / "sub");
    EXPECT_FALSE(out.OpenUnlessSameAs(input));
    EXPECT_NE(out.errorText().find("is the input file"), std::string::npos);
    EXPECT_EQ(TempDir::Read(input), "input");
}

TEST(AtomicFile, UnwritableFolderIsReportedByName) {
    if (::geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
    TempDir dir;
    std::filesystem::create_directory(dir / "ro");
    ::chmod((dir / "ro").c_str(), 0555);
    AtomicFile out(dir / "ro" / "x.txt");
    EXPECT_FALSE(out.Open());
    EXPECT_NE(out.errorText().find("x.txt"), std::string::npos);
}

TEST(AtomicFile, MissingFolderFailsWithoutCreatingAnything) {
    TempDir dir;
    AtomicFile out(dir / "no-such-folder" / "x.txt");
    EXPECT_FALSE(out.Open());
    EXPECT_NE(out.errorText().find("no-such-folder"), std::string::npos);
    EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
}  // namespace tarvex
