// File > Import RBS data without the desktop: temporary folders stand in for USB drives and
// the save dialog is scripted.
#include "instruments/rbs/rbs_import.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/progress.h"
#include "platform/removable_drives.h"
#include "settings/instrument_file_settings.h"
#include "support/fresh_app_state.h"
#include "support/rbs_log_lines.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;
using test::RbsGpsLine;
using test::RbsMagLine;

// Runs the import command against folders and scripted dialogs in place of real drives and
// windows. SetUp swaps two application-wide hooks, the drive finder and the save dialog, for
// lambdas that read this fixture's fields, so a test fills drives, paths and openAfter before it
// calls ImportRbsData. Each dialog shown is noted in asked and each message in messages, and the
// tests compare those with the files left on disk. The lambdas hold a pointer to the fixture, so
// TearDown must put the hooks back before the fixture is destroyed.
class RbsImport : public ::testing::Test {
protected:
    void SetUp() override {
        if (!patterns.loaded()) GTEST_SKIP() << "PCRE2 is not installed";
        // The list is copied when the command asks for it, so a test can change drives between two
        // imports.
        RemovableDrives() = [this](std::vector<std::string>& roots) {
            roots = drives;
            return 0;
        };
        RbsSaveDialog() = [this](RbsSaveChoice& choice) {
            // Noted before anything is changed or cancelled, so asked holds the name the command
            // suggested and also counts dialogs that were cancelled.
            asked.push_back(choice);
            // Running out of scripted paths acts as pressing Cancel.
            if (paths.empty()) return false;
            choice.path = paths.front();
            choice.openAfter = openAfter;
            paths.erase(paths.begin());
            return true;
        };
    }
    // This also runs after SetUp has skipped the test.
    void TearDown() override {
        RemovableDrives() = FindRemovableDrives;
        RbsSaveDialog() = nullptr;
    }
    // A drive folder holding the log (with a fix at the hour given), or none.
    std::string Drive(const std::string& name, const char* hhmmss) {
        fs::create_directories(dir / name);
        // A null time makes a folder without a log, which stands for a drive that does not belong
        // to the instrument.
        if (hhmmss)
            dir.Write(name + "/CAPTURE.TXT", RbsMagLine(48000, 900, 0, "05/06/10", "10:00:00") +
                                                 RbsGpsLine(hhmmss, "050610", 45.5, -75.25));
        // The closing slash is part of the drive's name: the expected messages join it directly to
        // CAPTURE.TXT.
        return (dir / name).string() + "/";
    }

    test::FreshAppState fresh;
    test::ShippedRbsPatterns patterns;
    test::TempDir dir;
    test::ScriptedMessages messages;
    // One path is taken from the front of paths for each dialog, so their order must follow the
    // drives that hold a log.
    std::vector<std::string> drives, paths;
    std::vector<RbsSaveChoice> asked;
    int openAfter = 0;
};

TEST_F(RbsImport, EachDriveWithTheLogIsOfferedForSavingAndItsRemovalAsked) {
    drives = {Drive("usb0", "090000.00"), Drive("empty", nullptr), Drive("usb1", "110000.00")};
    paths = {(dir / "first.txt").string(), (dir / "second.txt").string()};
    // Answers are used in the order given: Yes belongs to usb0 and No to usb1.
    messages.Answer(MsgAnswer::Yes);
    messages.Answer(MsgAnswer::No);
    std::vector<std::string> opened;
    ImportRbsData([&opened](const OpenRequest& r) { opened.push_back(r.path); });

    // Three drives but two dialogs, because the one without a log is passed over silently.
    ASSERT_EQ(asked.size(), 2u);
    // The name takes its date and hour from the log. The hour comes from the GPS fix, 09 here and
    // 11 for the second drive, not from the magnetometer line, which says 10:00:00 in both.
    EXPECT_EQ(asked[0].suggestedName, "RBS_05_06_2010__09.txt");
    EXPECT_EQ(asked[1].suggestedName, "RBS_05_06_2010__11.txt");
    EXPECT_TRUE(fs::exists(dir / "first.txt"));
    EXPECT_EQ(test::TempDir::Read(dir / "second.txt"),
              test::TempDir::Read(dir / "usb1/CAPTURE.TXT"));
    EXPECT_TRUE(opened.empty());  // "open after" was cleared
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(messages.texts()[0], "Would you like to remove original file \"" + drives[0] +
                                       "CAPTURE.TXT\" from the USB drive?");
    EXPECT_FALSE(fs::exists(dir / "usb0/CAPTURE.TXT"));  // Yes
    EXPECT_TRUE(fs::exists(dir / "usb1/CAPTURE.TXT"));   // No
    // The dialog's "open after" choice is kept in the settings once the import is done.
    EXPECT_EQ(AppInstrumentFileSettings().m_bRbsOpenAfterImport, 0);
}

TEST_F(RbsImport, OpeningTheCopyAsksAboutRemovalOnlyWithTheRemoveBox) {
    drives = {Drive("usb0", "090000.00")};
    paths = {(dir / "copy.txt").string()};
    openAfter = 1;
    // Set outright, so the test does not depend on the setting's default. With it at 0 and the
    // copy opened, no removal question appears and the log stays on the drive.
    AppInstrumentFileSettings().m_bRbsRemoveAfterImport = 0;
    std::vector<std::string> opened;
    std::string line;
    ImportRbsData([&](const OpenRequest& r) {
        opened.push_back(r.path);
        line = r.lineKey;
    });
    EXPECT_EQ(opened, std::vector<std::string>{(dir / "copy.txt").string()});
    EXPECT_EQ(line, "rbs");  // opened as if chosen under File > Open's RBS line
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_TRUE(fs::exists(dir / "usb0/CAPTURE.TXT"));
}

TEST_F(RbsImport, CancellingTheSaveDialogEndsTheCommandAndNoLogGivesOneMessage) {
    drives = {Drive("usb0", "090000.00"), Drive("usb1", "100000.00")};
    ImportRbsData(nullptr);  // no path scripted: the first dialog is cancelled
    // Only one dialog for two drives: cancelling ends the whole command instead of moving on to
    // usb1.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(messages.texts().empty());

    // A drive without the log and no drive whatever must give the same message, once for each run.
    drives = {Drive("nolog", nullptr)};
    ImportRbsData(nullptr);
    drives.clear();
    ImportRbsData(nullptr);
    const std::string notFound =
        "Cannot find RBS log file \"CAPTURE.TXT\" on any of removable drives.\nPlease check if RBS "
        "USB drive is connected.";
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{notFound, notFound}));
}

// A copy that fails says so, naming the log, the chosen file and the reason, and is not
// taken for a missing log; whatever stood under the chosen name stays.
TEST_F(RbsImport, AFailedCopyIsToldWithTheFilesAndTheReason) {
    // The first reason is the system's own text for a missing path. The second is the program's
    // wording for a chosen name that is already a folder.
    const struct {
        const char* name;
        std::string path;
        const char* reason;
    } cases[] = {
        {"folder missing", (dir / "no/such/folder/copy.txt").string(), "No such file or directory"},
        {"a folder in the way", (dir / "taken").string(), "it is a folder"},
    };
    fs::create_directories(dir / "taken");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drives = {Drive("usb0", "090000.00")};
        paths = {c.path};
        // Drops the message of the case before, so the comparison below proves that this failure
        // gives one message, without a "cannot find" or a removal question beside it.
        messages.Clear();
        ImportRbsData(nullptr);
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"Cannot copy RBS log file \"" + drives[0] +
                                           "CAPTURE.TXT\" to \"" + c.path + "\":\n" + c.reason});
        EXPECT_TRUE(fs::exists(dir / "usb0/CAPTURE.TXT"));
    }
    // The folder in the way must survive the attempt to copy over its name.
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
}

TEST_F(RbsImport, ACancelledCopyLeavesNothingUnderTheChosenName) {
    // 300 x 1024 = 307200 bytes, all compared again after the last copy, so a shortened file would
    // show.
    const std::string big(300 * 1024, 'x');
    const auto source = dir.Write("CAPTURE.TXT", big);
    const auto target = dir / "copy.txt";
    messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    SilentProgress progress;
    progress.RequestCancel(2);
    EXPECT_FALSE(CopyFileWithProgress(source.string(), target.string(), progress));
    EXPECT_FALSE(fs::exists(target));
    // The listing covers the whole folder, so a partial copy left under some other name would fail
    // here too.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"CAPTURE.TXT"});

    // A file already there stays as it was.
    dir.Write("copy.txt", "kept");
    messages.Answer(MsgAnswer::Yes);
    SilentProgress again;
    again.RequestCancel(1);
    EXPECT_FALSE(CopyFileWithProgress(source.string(), target.string(), again));
    // The old content survives a cancelled copy, so the target must not be emptied or overwritten
    // before the copy is complete.
    EXPECT_EQ(test::TempDir::Read(target), "kept");

    SilentProgress whole;
    // Without a cancel request the same call replaces the existing file, and progress ends at 100.
    EXPECT_TRUE(CopyFileWithProgress(source.string(), target.string(), whole));
    EXPECT_EQ(test::TempDir::Read(target), big);
    EXPECT_EQ(whole.pos(), 100);
}

}  // namespace
}  // namespace tarvex
