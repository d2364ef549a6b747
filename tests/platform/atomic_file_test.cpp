/*
 * Checks that a save through AtomicFile either puts the whole new file in the target's place or
 * leaves the target as it was. The usual path is Open, then Write or the raw stream(), then
 * Commit; afterwards the tests read the target back and list its folder, so that a stray temporary
 * file shows up. Failures are brought about by file modes, links to an input, a size limit, or a
 * target changed between Open and Commit. MayWrite and NamesSameFile are also tried alone. The
 * last test runs saves in child processes, with pipes that fix their order.
 */
#include "platform/atomic_file.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/write_permission.h"
#include "support/limited_child.h"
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
    // The whole folder listing is compared, so a temporary file left behind under any name would
    // fail the test.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"survey.stn"});
}

TEST(AtomicFile, AbandonedOrDestroyedWriteKeepsTheOldFile) {
    TempDir dir;
    auto target = dir.Write("survey.stn", "precious");
    {
        // The inner block ends the object's life before the checks: its destructor has to drop the
        // temporary file, since neither Commit nor Abandon is called.
        AtomicFile out(target);
        ASSERT_TRUE(out.Open());
        out.Write("half");
    }  // destroyed without commit
    EXPECT_EQ(TempDir::Read(target), "precious");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"survey.stn"});
}

// A file of some hundred megabytes is synced on the way, while it is written: what was
// written and committed is all there, and a write given up meanwhile leaves nothing behind.
TEST(AtomicFile, ABigFileSyncedOnTheWayCommitsWholeOrLeavesNothing) {
    TempDir dir;
    const auto target = dir.Write("survey.stn", "precious");
    // One piece is 1 MiB, so the abandoned save writes 40 MiB and the committed one 70 MiB.
    std::string piece(1 << 20, '\0');
    // Puts a letter at every 64th byte, shifted by the piece number: piece 0 starts with A and has
    // B at byte 64, piece 1 starts with B. Neighbouring pieces therefore differ and a swap of two
    // is noticed, though pieces 26 apart, such as 0 and 26, are alike.
    const auto fill = [&piece](int i) {
        for (size_t k = 0; k < piece.size(); k += 64)
            piece[k] = static_cast<char>('A' + (i + k / 64) % 26);
    };
    {
        AtomicFile out(target);
        ASSERT_TRUE(out.Open());
        for (int i = 0; i < 40; ++i) ASSERT_TRUE(out.Write(piece));
    }  // given up while the syncs may still run
    EXPECT_EQ(TempDir::Read(target), "precious");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"survey.stn"});

    constexpr int kPieces = 70;
    AtomicFile out(target);
    ASSERT_TRUE(out.Open());
    for (int i = 0; i < kPieces; ++i) {
        fill(i);
        // Goes through stream() where the abandoned save used Write, so both ways of writing are
        // tried with big files.
        ASSERT_EQ(std::fwrite(piece.data(), 1, piece.size(), out.stream()), piece.size());
    }
    ASSERT_TRUE(out.Commit()) << out.errorText();
    const std::string written = TempDir::Read(target);
    ASSERT_EQ(written.size(), kPieces * piece.size());
    for (int i = 0; i < kPieces; ++i) {
        fill(i);
        ASSERT_EQ(written.compare(static_cast<size_t>(i) * piece.size(), piece.size(), piece), 0)
            << i;
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"survey.stn"});
}

TEST(AtomicFile, RefusesToWriteOverItsInputUnderAnotherName) {
    TempDir dir;
    auto input = dir.Write("in.dat", "input");
    std::filesystem::create_symlink(input, dir / "link.dat");
    // The name differs from the input twice over: it detours through sub and ends in a link. The
    // folder has to exist before the open call, because the system can resolve sub/.. only when
    // sub is there.
    AtomicFile out(dir / "sub/../link.dat");
    std::filesystem::create_directory(dir / "sub");
    EXPECT_FALSE(out.OpenUnlessSameAs(input));
    EXPECT_NE(out.errorText().find("is the input file"), std::string::npos);
    EXPECT_EQ(TempDir::Read(input), "input");
}

TEST(AtomicFile, AFailedOperationOnTheStreamFailsTheCommitAndKeepsTheTarget) {
    TempDir dir;
    const auto target = dir.Write("survey.stn", "precious");
    AtomicFile out(target);
    ASSERT_TRUE(out.Open()) << out.errorText();
    ASSERT_TRUE(out.Write("half of it"));
    // A caller writing through stream() may not look at every result: a read from the
    // write-only stream fails and marks it, as a failed write would.
    EXPECT_EQ(std::fgetc(out.stream()), EOF);
    // Write had reported success, so the commit itself must look at the stream's error mark before
    // it replaces anything.
    EXPECT_FALSE(out.Commit());
    EXPECT_NE(out.errorText().find("survey.stn"), std::string::npos) << out.errorText();
    EXPECT_EQ(TempDir::Read(target), "precious");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"survey.stn"});
}

TEST(AtomicFile, AFullDiskFailsTheCommitWithTheReasonAndKeepsTheTarget) {
    TempDir dir;
    const auto target = dir.Write("survey.stn", "precious");
    // The save runs in a child process under a file size limit, which plays the full disk without
    // limiting the test program itself. Hence the expected text "File too large", the system's
    // message for EFBIG.
    const test::ChildRun child = test::RunOnFullDisk(64, [&] {
        AtomicFile out(target);
        // The prefix tells a failure at Open apart from the one expected at Commit.
        if (!out.Open()) return "open: " + out.errorText();
        std::fputs(std::string(100000, 'x').c_str(), out.stream());  // result not looked at
        return std::string(out.Commit() ? "committed" : out.errorText());
    });
    if (child.skipped) GTEST_SKIP() << "no file size limit can be set here";
    ASSERT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.report, "Cannot write " + target.string() + ": File too large");
    EXPECT_EQ(TempDir::Read(target), "precious");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"survey.stn"});
}

TEST(AtomicFile, ATargetThatIsAnyInputOfTheRunIsRefused) {
    TempDir dir;
    const auto first = dir.Write("a.dat", "a");
    const auto second = dir.Write("b.dat", "b");
    // The link's text is relative, so it is read from the folder the link lies in, not from the
    // working directory.
    std::filesystem::create_symlink("b.dat", dir / "link.dat");
    // A hard link has no path that leads to b.dat, so this case can be found only by comparing the
    // files themselves, not their resolved names.
    std::filesystem::create_hard_link(second, dir / "hard.dat");
    for (const char* name : {"link.dat", "hard.dat", "b.dat"}) {
        SCOPED_TRACE(name);
        AtomicFile out(dir / name);
        EXPECT_FALSE(out.OpenUnlessSameAsAny({first, "", second}));
        // The reason names the input, not the target's own name: for hard.dat it speaks of b.dat.
        EXPECT_EQ(out.reason(), "it is the input file " + second.string());
        // An empty tempPath shows that the refusal came before a temporary file was made.
        EXPECT_TRUE(out.tempPath().empty());
    }
    EXPECT_EQ(TempDir::Read(second), "b");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a.dat", "b.dat", "hard.dat", "link.dat"}));
    AtomicFile other(dir / "c.dat");
    EXPECT_TRUE(other.OpenUnlessSameAsAny({first, second}));
}

TEST(AtomicFile, NamesOfOneFileToBeAreTheSameFile) {
    TempDir dir;
    std::filesystem::create_directory(dir / "sub");
    // Neither new.dat nor other.dat is ever created, so there is no file to compare: the answer
    // has to come from the names once links and dots are resolved.
    std::filesystem::create_symlink("new.dat", dir / "soon.dat");
    EXPECT_TRUE(NamesSameFile(dir / "new.dat", dir / "sub" / ".." / "new.dat"));
    EXPECT_TRUE(NamesSameFile(dir / "soon.dat", dir / "new.dat"));
    EXPECT_FALSE(NamesSameFile(dir / "new.dat", dir / "other.dat"));
}

TEST(AtomicFile, ADeviceOrFolderIsNoTargetToReplace) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    for (const std::filesystem::path& target :
         {std::filesystem::path("/dev/null"), dir / "folder"}) {
        SCOPED_TRACE(target.string());
        AtomicFile out(target);
        EXPECT_FALSE(out.Open());
        EXPECT_NE(out.errorText().find(target.string()), std::string::npos) << out.errorText();
    }
    // Run as root, a rename could really put a plain file where the device was, so the device and
    // the folder are looked at again afterwards.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

TEST(AtomicFile, TheUsersOwnFilesArePrivateWhateverTheUmask) {
    struct Case {
        mode_t umask;
        FileAccess access;
        bool existed;
        mode_t expected;
    };
    // Shared gives a new file 0666 less the umask, so 022 yields 0644, while an existing file
    // keeps its mode, here 0640. OwnerOnly ends at 0600 even where the umask is 000 and the old
    // file was 0666.
    const Case cases[] = {
        {002, FileAccess::OwnerOnly, false, 0600}, {022, FileAccess::OwnerOnly, false, 0600},
        {000, FileAccess::OwnerOnly, true, 0600},  {002, FileAccess::Shared, false, 0664},
        {022, FileAccess::Shared, false, 0644},    {002, FileAccess::Shared, true, 0640},
    };
    for (const Case& c : cases) {
        // The mask is printed in decimal, so 022 appears as 18.
        SCOPED_TRACE(std::to_string(c.umask) + (c.existed ? " existing" : " new"));
        TempDir dir;
        const auto target = dir / "tarvex.ini";
        if (c.existed) {
            dir.Write("tarvex.ini", "old");
            ::chmod(target.c_str(), c.access == FileAccess::Shared ? 0640 : 0666);
        }
        const mode_t old = ::umask(c.umask);
        AtomicFile out(target, c.access);
        // The outcome is kept in a variable so that the umask is put back before an ASSERT can
        // return; otherwise the changed mask would stay for the tests that follow.
        const bool saved = out.Open() && out.Write("new") && out.Commit();
        ::umask(old);
        ASSERT_TRUE(saved) << out.errorText();
        struct stat st;
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        // The mask drops the file type bits that st_mode also carries.
        EXPECT_EQ(st.st_mode & 07777, c.expected);
    }
}

// The decision on its own, for any user: the suite may run as root.
TEST(WritePermission, TheClassTheUserFallsInDecidesAndRootGoesByTheWriteBits) {
    constexpr uid_t kUser = 1000, kOther = 1001;
    constexpr gid_t kGroup = 100, kTeam = 200, kStranger = 300;
    // An identity is a user id and the groups it belongs to, so the table needs no real accounts.
    const ProcessIdentity user{kUser, {kGroup, kTeam}};
    const ProcessIdentity root{0, {0}};
    struct Case {
        const char* name;
        mode_t mode;
        uid_t owner;
        gid_t group;
        const ProcessIdentity* who;
        bool may;
    };
    // Only one class of bits counts for an ordinary user: owner first, then group, then others.
    // With 0446 on the user's own file the owner digit 4 decides, and the 6 for others does not
    // help. Root needs one write bit anywhere, so 0442 passes and 0400 does not.
    const Case cases[] = {
        {"own file", 0644, kUser, kGroup, &user, true},
        {"own file, read-only", 0444, kUser, kGroup, &user, false},
        {"own file, only its group may write", 0464, kUser, kGroup, &user, false},
        {"own file, only others may write", 0446, kUser, kStranger, &user, false},
        {"own group's file", 0664, kOther, kGroup, &user, true},
        {"a supplementary group's file", 0660, kOther, kTeam, &user, true},
        {"own group's file, only its owner may write", 0644, kOther, kGroup, &user, false},
        {"own group's file, only others may write", 0646, kOther, kGroup, &user, false},
        {"another's file, others may write", 0646, kOther, kStranger, &user, true},
        {"another's file, its group may write", 0664, kOther, kStranger, &user, false},
        {"root, no write bit at all", 0444, kUser, kGroup, &root, false},
        {"root, another's read-only file", 0400, kOther, kStranger, &root, false},
        {"root, another's writable file", 0644, kOther, kStranger, &root, true},
        {"root, others' write bit alone", 0442, kOther, kStranger, &root, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MayWrite({c.mode, c.owner, c.group}, *c.who), c.may) << c.name;
}

// A file without any write bit is refused whoever runs the program, root included.
TEST(AtomicFile, AWriteProtectedTargetIsRefusedBeforeAnythingIsWritten) {
    for (const mode_t mode : {0444, 0400, 0555}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        const auto target = dir.Write("survey.stn", "precious");
        ::chmod(target.c_str(), mode);
        AtomicFile out(target);
        // A rename needs write permission on the folder, not on the file it replaces, so the
        // system alone would let this save pass: Open has to look at the mode itself.
        EXPECT_FALSE(out.Open());
        EXPECT_EQ(out.errorText(), "Cannot write " + target.string() + ": it is write-protected");
        EXPECT_EQ(out.reason(), "it is write-protected");
        EXPECT_TRUE(out.tempPath().empty());
        EXPECT_EQ(TempDir::Read(target), "precious");
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"survey.stn"});
    }
}

// As an ordinary user the saving path refuses exactly what the system would not let the
// user write.
TEST(AtomicFile, AnOrdinaryUserMayReplaceWhatTheSystemLetsThemWrite) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root passes the system's checks: the decision is tried above";
    // The user owns the file, so only the owner digit matters: 0644, 0600 and 0200 can be saved
    // over, while 0444, 0464, 0446 and 0066 cannot.
    for (const mode_t mode : {0644, 0600, 0200, 0444, 0464, 0446, 0066}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        const auto target = dir.Write("survey.stn", "old");
        ::chmod(target.c_str(), mode);
        // Asked before the save, while the target is still the file whose mode was set.
        const bool systemLets = ::access(target.c_str(), W_OK) == 0;
        AtomicFile out(target);
        const bool saved = out.Open() && out.Write("new") && out.Commit();
        EXPECT_EQ(saved, systemLets) << out.errorText();
        if (!saved) {
            EXPECT_EQ(out.reason(), "it is write-protected");
        }
        ::chmod(target.c_str(), 0600);
        // The mode was set to 0600 first, since 0200 or 0066 would keep the owner from reading the
        // file back.
        EXPECT_EQ(TempDir::Read(target), saved ? "new" : "old");
    }
}

// What happens to a target between the start of a save and its commit.
struct ChangeMeanwhile {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(const std::filesystem::path& target);
    // The text expected after "Cannot write", the target's name and a colon.
    const char* reason;
};

const ChangeMeanwhile kChangesMeanwhile[] = {
    {"made write-protected", [](const std::filesystem::path& t) { ::chmod(t.c_str(), 0444); },
     "it is write-protected"},
    {"replaced by a folder",
     [](const std::filesystem::path& t) {
         // The file must go first, as a folder cannot be created under a name in use. A plain file
         // cannot be renamed over a folder, and the expected reason is the system's text for
         // EISDIR.
         std::filesystem::remove(t);
         std::filesystem::create_directory(t);
     },
     "Is a directory"},
};

TEST(AtomicFile, ATargetThatCannotBeReplacedAtTheCommitStaysAndTheTemporaryGoes) {
    for (const ChangeMeanwhile& c : kChangesMeanwhile) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto target = dir.Write("survey.stn", "old");
        AtomicFile out(target);
        ASSERT_TRUE(out.Open()) << out.errorText();
        ASSERT_TRUE(out.Write("new"));
        // The change comes after Open has passed, so it is Commit that has to find the trouble.
        // For the write-protected case it must look at the mode again, because a rename would not
        // be stopped by it.
        c.change(target);
        EXPECT_FALSE(out.Commit());
        EXPECT_EQ(out.errorText(), "Cannot write " + target.string() + ": " + c.reason);
        // KeepWhenNotMoved was not called, so the data go with the temporary file.
        EXPECT_TRUE(out.keptPath().empty());
        // One name is right in both cases: survey.stn is the old file in the first and the new
        // folder in the second.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"survey.stn"});
        if (std::filesystem::is_regular_file(target)) {
            EXPECT_EQ(TempDir::Read(target), "old");
        }
    }
}

// Data that cannot be had again are kept under a name of their own, never over another file.
TEST(AtomicFile, DataThatCannotReplaceTheTargetAreKeptBesideItWhenAsked) {
    for (const ChangeMeanwhile& c : kChangesMeanwhile) {
        for (const bool keptNameTaken : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (keptNameTaken ? ", kept name taken" : ""));
            TempDir dir;
            const auto target = dir.Write("dataset1.bin", "old");
            if (keptNameTaken) dir.Write("dataset1-kept.bin", "an earlier one");
            AtomicFile out(target);
            // Called before Open, this makes the written data outlive a failed commit.
            out.KeepWhenNotMoved();
            ASSERT_TRUE(out.Open()) << out.errorText();
            ASSERT_TRUE(out.Write("received"));
            c.change(target);
            EXPECT_FALSE(out.Commit());
            // The mark goes before the extension, and a number follows when that name is taken:
            // dataset1.bin gives dataset1-kept.bin, then dataset1-kept-2.bin.
            const auto kept = dir / (keptNameTaken ? "dataset1-kept-2.bin" : "dataset1-kept.bin");
            EXPECT_EQ(out.keptPath(), kept);
            EXPECT_EQ(out.errorText(), "Cannot write " + target.string() + ": " + c.reason +
                                           "\nWhat was written is kept in " + kept.string());
            EXPECT_EQ(TempDir::Read(kept), "received");
            if (keptNameTaken) {
                EXPECT_EQ(TempDir::Read(dir / "dataset1-kept.bin"), "an earlier one");
            }
            // After a failed commit that kept the data, Abandon must leave the kept file alone.
            out.Abandon();
            EXPECT_EQ(TempDir::Read(kept), "received");
            // The target and the kept file make two, the earlier kept file a third; a leftover
            // temporary would raise the count.
            EXPECT_EQ(dir.Entries().size(), keptNameTaken ? 3u : 2u);
        }
    }
}

TEST(AtomicFile, UnwritableFolderIsReportedByName) {
    if (::geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
    TempDir dir;
    std::filesystem::create_directory(dir / "ro");
    ::chmod((dir / "ro").c_str(), 0555);
    // The folder has no write bit, so an ordinary user cannot create a temporary file in it; the
    // message still has to name the file asked for.
    AtomicFile out(dir / "ro" / "x.txt");
    EXPECT_FALSE(out.Open());
    EXPECT_NE(out.errorText().find("x.txt"), std::string::npos);
}

TEST(AtomicFile, MissingFolderFailsWithoutCreatingAnything) {
    TempDir dir;
    AtomicFile out(dir / "no-such-folder" / "x.txt");
    EXPECT_FALSE(out.Open());
    EXPECT_NE(out.errorText().find("no-such-folder"), std::string::npos);
    // The missing folder must not be made on the way either.
    EXPECT_TRUE(dir.Entries().empty());
}

// Sorted because directory_iterator promises no order and the results are compared as whole
// vectors.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct LinkCase {
    const char* name;
    // Makes the link(s) in `links` to the survey in `data`; returns the name to save to.
    std::filesystem::path (*make)(const TempDir& dir);
    // False for a link that leads to nothing yet; the mode check is then skipped, as there is no
    // old mode to keep.
    bool fileExistsBefore;
};

TEST(AtomicFile, SavingThroughASymbolicLinkReplacesTheFileItLeadsTo) {
    const LinkCase cases[] = {
        {"absolute link",
         [](const TempDir& dir) {
             std::filesystem::create_symlink(dir / "data" / "survey.stn", dir / "links" / "a.stn");
             return dir / "links" / "a.stn";
         },
         true},
        {"relative link into another folder",
         [](const TempDir& dir) {
             // The link's text is read from the links folder, so ../data leads to the data folder
             // beside it.
             std::filesystem::create_symlink("../data/survey.stn", dir / "links" / "r.stn");
             return dir / "links" / "r.stn";
         },
         true},
        {"link to a link",
         [](const TempDir& dir) {
             // The save must follow both steps, second.stn to first.stn to the survey: stopping
             // after one would turn first.stn into a plain file and leave the survey old.
             std::filesystem::create_symlink("../data/survey.stn", dir / "links" / "first.stn");
             std::filesystem::create_symlink("first.stn", dir / "links" / "second.stn");
             return dir / "links" / "second.stn";
         },
         true},
        {"link to a file not written yet",
         [](const TempDir& dir) {
             // No survey exists yet, so the link dangles and the commit has to create the file at
             // its far end.
             std::filesystem::create_symlink("../data/survey.stn", dir / "links" / "new.stn");
             return dir / "links" / "new.stn";
         },
         false},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directory(dir / "data");
        std::filesystem::create_directory(dir / "links");
        const auto survey = dir / "data" / "survey.stn";
        if (c.fileExistsBefore) {
            dir.Write("data/survey.stn", "old\r\n");
            ::chmod(survey.c_str(), 0640);
        }
        const auto link = c.make(dir);
        // Taken after the links are made, since their number differs from case to case.
        const auto linksBefore = Names(dir / "links");

        AtomicFile out(link);
        ASSERT_TRUE(out.Open()) << out.errorText();
        ASSERT_TRUE(out.Write("new\r\n"));
        ASSERT_TRUE(out.Commit()) << out.errorText();

        // A rename onto the link's own name would have replaced the link with a plain file.
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(TempDir::Read(survey), "new\r\n");
        EXPECT_EQ(TempDir::Read(link), "new\r\n");
        // Nothing is left beside the file or the link.
        EXPECT_EQ(Names(dir / "data"), std::vector<std::string>{"survey.stn"});
        EXPECT_EQ(Names(dir / "links"), linksBefore);
        if (c.fileExistsBefore) {
            struct stat st;
            ASSERT_EQ(::stat(survey.c_str(), &st), 0);
            // The replaced file's mode, 0640, has to be carried over to the new one.
            EXPECT_EQ(st.st_mode & 07777, 0640u);
        }
    }
}

// Names in the folder that are not `keep`.
std::vector<std::string> OthersThan(const TempDir& dir, const std::vector<std::string>& keep) {
    std::vector<std::string> others;
    for (const std::string& name : dir.Entries())
        if (std::find(keep.begin(), keep.end(), name) == keep.end()) others.push_back(name);
    return others;
}

// Temporary names contain process ids, so their order cannot be written down in advance; sorting
// lets them be compared with a folder listing.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// A child process that starts saving `target` and writes its temporary file's name to the
// pipe; with `dieMidway` it is then killed before the rename, otherwise it waits for a byte
// on `go` and commits.
pid_t StartSave(const std::filesystem::path& target, bool dieMidway, int nameOut, int go) {
    const pid_t child = ::fork();
    // The parent gets the pid at once and has to wait for the child itself.
    if (child != 0) return child;
    AtomicFile out(target);
    // The child leaves by _exit and never returns, or it would go on running the test program as a
    // second copy. Status 1 means it failed before the commit, 2 that the commit failed.
    if (!out.Open() || !out.Write("from pid " + std::to_string(::getpid()))) ::_exit(1);
    const std::string name = out.tempPath().filename().string() + "\n";
    // The name doubles as a signal: once the parent has read it, the temporary file exists.
    if (::write(nameOut, name.data(), name.size()) != static_cast<ssize_t>(name.size())) ::_exit(1);
    // SIGKILL cannot be caught and no destructor runs, so the temporary file stays as it would
    // after a crash.
    if (dieMidway) ::raise(SIGKILL);
    char byte;
    if (::read(go, &byte, 1) != 1) ::_exit(1);
    ::_exit(out.Commit() ? 0 : 2);
}

// Blocks until a child has written its line. It takes one byte at a time so that nothing past the
// newline is lost to the next call; end of file or an error ends the line early.
std::string ReadLine(int fd) {
    std::string line;
    char c;
    while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

TEST(AtomicFile, TheNextSaveRemovesWhatAKilledSaveLeftButNotARunningSavesFile) {
    TempDir dir;
    const auto target = dir.Write("survey.stn", "old");
    dir.Write("other.stn", "other");
    // One pipe carries the temporary names from the children to the test, the other the byte that
    // lets the running save commit. Both must exist before the first fork to be inherited.
    int names[2], go[2];
    ASSERT_EQ(::pipe(names), 0);
    ASSERT_EQ(::pipe(go), 0);

    // The save still running starts first: each of these saves would clear away the
    // leftovers of the ones before it.
    const pid_t running = StartSave(target, false, names[1], go[0]);
    const std::string runningName = ReadLine(names[0]);
    const pid_t killedOther = StartSave(dir / "other.stn", true, names[1], go[0]);
    const std::string killedOtherName = ReadLine(names[0]);
    int status = 0;
    // Waiting also reaps the child; until then a killed process keeps its pid as a zombie.
    ASSERT_EQ(::waitpid(killedOther, &status, 0), killedOther);
    const pid_t killed = StartSave(target, true, names[1], go[0]);
    const std::string killedName = ReadLine(names[0]);
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    // Makes sure the child died by a signal and did not leave by _exit(1) after a failed start.
    ASSERT_TRUE(WIFSIGNALED(status));

    // What a crash leaves says whose it is and which process wrote it.
    EXPECT_EQ(killedName.rfind("survey.stn.tarvex-save-" + std::to_string(killed) + "-", 0), 0u)
        << killedName;
    // All three are still there: the third save, also to survey.stn, did not clear away the
    // running save's file.
    EXPECT_EQ(OthersThan(dir, {"survey.stn", "other.stn"}),
              Sorted({killedOtherName, runningName, killedName}));

    AtomicFile out(target);
    ASSERT_TRUE(out.Open()) << out.errorText();
    // The killed save of this target is gone; the running save and the other target's
    // leftover stay.
    EXPECT_EQ(OthersThan(dir, {"survey.stn", "other.stn", out.tempPath().filename().string()}),
              Sorted({killedOtherName, runningName}));
    ASSERT_TRUE(out.Write("ours"));
    ASSERT_TRUE(out.Commit()) << out.errorText();

    // Releases the running save only after the commit above, so its rename comes last and the
    // target ends with the child's text.
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    ASSERT_EQ(::waitpid(running, &status, 0), running);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(TempDir::Read(target), "from pid " + std::to_string(running));
    for (int fd : {names[0], names[1], go[0], go[1]}) ::close(fd);
}

}  // namespace
}  // namespace tarvex
