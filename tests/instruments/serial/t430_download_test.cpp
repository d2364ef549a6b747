/*
 * Runs the whole T-430 download command against a simulated console or a stub program, and checks
 * what it leaves on disk, in the messages and in the saved choices. A test usually builds a
 * simulator, exposes its slave path as a serial port, scripts the setup answers, calls
 * RunT430Download and then inspects the result. Both the simulator and the port setting must exist
 * before that call. The rule running through the tests is that a data set's target file changes
 * only when the whole data set has come; partial or unplaceable data goes into a separate file
 * beside it, named in the message.
 */
#include "instruments/serial/t430_download.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "instruments/serial/download_run_state.h"
#include "platform/process.h"
#include "settings/instrument_file_settings.h"
#include "settings/shell_settings.h"
#include "support/fresh_app_state.h"
#include "support/limited_child.h"
#include "support/program_wait_stand_in.h"
#include "support/scripted_messages.h"
#include "support/serial/serial_ports_env.h"
#include "support/serial/served_dump.h"
#include "support/serial/t430_sim.h"
#include "support/stub_program.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;
using test::T430Sim;

// Long form of the failure text, used when the transfer itself fails. When the received file
// cannot be created or put in place, the tests expect the shorter "DATASET 1 IMPORT FAILED."
// followed by the file error.
const char kFailed1[] =
    "DATASET 1 IMPORT FAILED. PLEASE CHECK IF CORRECT COM PORT\nAND EXISTING DATA SETS ARE "
    "USED FOR DOWNLOAD!";

using test::ServedExampleDump;

// Returning false lets the transfer go on; the tests that cancel override OnBlock to return true.
// Derived types therefore change just the callback they need.
struct NoProgress : ISermoveProgress {
    bool OnWaiting() override { return false; }
    bool OnConnected(int, int, int) override { return false; }
    bool OnBlock(long) override { return false; }
    bool Cancelled() override { return false; }
};

// The command's windows, answered by the test.
struct ScriptedUi : IT430DownloadUi {
    bool ConfirmConsoleReady() override {
        ++confirmations;
        return confirm;
    }
    // The setup is copied before choose edits it, so a test can see what the command proposed even
    // when the user cancels. With no choose function set, the result is false, which stands for
    // Cancel.
    bool RunSetup(T430DownloadSetup& setup) override {
        offered = setup;
        if (!choose) return false;
        choose(setup);
        return true;
    }
    // The returned object stays owned by the test. One that is put in shown must outlive the
    // RunT430Download call.
    ISermoveProgress* StartProgress() override {
        ++started;
        return shown ? shown : &progress;
    }
    // Counted apart from started because the window opens once per run, while the cancel state is
    // cleared once per data set: two data sets give started 1 and cleared 2.
    void ClearCancel() override { ++cleared; }
    void EndProgress() override { ++ended; }

    bool confirm = true;
    // Left empty, this makes RunSetup answer Cancel.
    std::function<void(T430DownloadSetup&)> choose;
    T430DownloadSetup offered;
    NoProgress progress;
    ISermoveProgress* shown = nullptr;  // the progress window shown instead of `progress`
    int confirmations = 0, started = 0, cleared = 0, ended = 0;
};

// Shared setup for the download tests: a scripted user, recorded messages, a folder for the data
// set files and a separate one for temporary files. Keeping the two folders apart lets a test
// check for leftovers in each.
struct Download : ::testing::Test {
    Download() {
        hooks.timings.wakeUpReply = 0.02;
        hooks.timings.byte = 0.1;
        hooks.timings.status = 0.5;
        hooks.timings.startReply = 0.5;
        // Records the path instead of opening it, so opened lists, in order, the files the command
        // would have shown to the user.
        hooks.openDocument = [this](const std::string& path) { opened.push_back(path); };
    }
    // Data set 1 alone to a.bin at 115200 baud on COM1.
    void ChooseOne() {
        // The lambda runs later, inside RunSetup, and changes just these fields; the rest keep
        // what the command offered. Slot 0 in selected and paths belongs to data set 1.
        ui.choose = [this](T430DownloadSetup& s) {
            s.selected = {1, 0, 0, 0, 0};
            s.paths[0] = (files / "a.bin").string();
            s.baudChoice = 6;
        };
    }
    // Data sets 1 and 2 to a.bin and b.bin at 115200 baud on COM1.
    void ChooseTwo(int downloadOnly = 0) {
        // downloadOnly is captured by value because the parameter is gone by the time the command
        // calls the lambda.
        ui.choose = [this, downloadOnly](T430DownloadSetup& s) {
            s.selected = {1, 1, 0, 0, 0};
            s.paths[0] = (files / "a.bin").string();
            s.paths[1] = (files / "b.bin").string();
            s.baudChoice = 6;
            s.portChoice = 0;
            s.portIndex = 0;
            s.downloadOnly = downloadOnly;
        };
    }
    // Members are destroyed in reverse order, so the application state outlives the folders,
    // messages and hooks declared after it.
    test::FreshAppState fresh;
    test::ScriptedMessages messages;
    test::TempDir files;
    test::TempDir temp{true};  // $TMPDIR
    ScriptedUi ui;
    T430DownloadHooks hooks;
    std::vector<std::string> opened;
};

TEST_F(Download, AFailedDataSetKeepsItsOlderFileSaysWhyAndTheNextIsStillFetched) {
    const std::string dump = ServedExampleDump("three-readings");
    // The console holds data set 2 alone, so the request for data set 1 is refused while the next
    // one succeeds.
    T430Sim sim({0, {{2, dump}}});
    test::SerialPortsEnv ports(sim.slavePath());
    files.Write("a.bin", "old data set 1");
    ChooseTwo();
    RunT430Download(ui, hooks);

    EXPECT_EQ(test::TempDir::Read(files / "a.bin"), "old data set 1");
    EXPECT_EQ(test::TempDir::Read(files / "b.bin"), dump);
    // Just the data set that arrived is opened; the older a.bin must not be shown as if it were
    // the new download.
    EXPECT_EQ(opened, std::vector<std::string>{(files / "b.bin").string()});
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  std::string(kFailed1) +
                  "\n\nNot a valid data set\nThe console did not accept data set 1.\nFile: " +
                  (files / "a.bin").string()});
    // No temporary file is left anywhere.
    EXPECT_TRUE(temp.Entries().empty());
    // Entries are compared in name order. The listing also proves that no partial file is left:
    // data set 1 was refused before any data came.
    EXPECT_EQ(files.Entries(), (std::vector<std::string>{"a.bin", "b.bin"}));
    EXPECT_EQ(ui.started, 1);
    EXPECT_EQ(ui.cleared, 2);
    EXPECT_EQ(ui.ended, 1);
    // The choices are kept for the next download.
    EXPECT_EQ(AppInstrumentFileSettings().g_iBaudChoice, 6);
    EXPECT_EQ(DownloadState().g_astrDataSetPaths[1], (files / "b.bin").string());
}

// Each way a transfer can end without the whole data set leaves the file the user had, and
// nothing else.
TEST_F(Download, AnUnfinishedTransferLeavesTheOlderFileAsItWas) {
    const std::string dump = ServedExampleDump("three-readings", 4);
    // One way for a transfer to end early. The simulator's fault decides what the console does,
    // while portIndex and cancelAtBlock2 change the user's side.
    struct Case {
        const char* name;
        T430Sim::Config console;
        int portIndex;
        bool cancelAtBlock2;
        const char* reason;  // the start of what the message says after the Part's text
        bool blocksCame;     // blocks 1 and 2 came before the transfer ended
    };
    // The faults take effect after block 2, so those cases, like the cancelled one, leave two
    // blocks of 128 bytes, or 256 bytes. The wrong port case fails before any data comes and so
    // has no partial file to keep.
    const Case cases[] = {
        {"wrong port", {0, {{1, dump}}}, 3, false, "Can not open COM port.", false},
        {"cancel mid-run",
         {0, {{1, dump}}},
         0,
         true,
         "Connection has been canceled by user.",
         true},
        {"console goes quiet",
         {0, {{1, dump}}, T430Sim::Fault::GoesQuiet, 2},
         0,
         false,
         "The T-430 stopped sending after block 2",
         true},
        {"console cancels",
         {0, {{1, dump}}, T430Sim::Fault::Cancel, 2},
         0,
         false,
         "The console cancelled the transfer after block 2.",
         true},
        {"cable pulled",
         {0, {{1, dump}}, T430Sim::Fault::HangsUp, 2},
         0,
         false,
         "The line from COM1 was lost after block 2.",
         true},
    };
    // Bounds the wait for a console that falls silent in the middle of a transfer, as in the
    // "console goes quiet" case.
    hooks.timings.stallLimit = 1.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        opened.clear();
        files.Write("a.bin", "old data set 1");
        T430Sim sim(c.console);
        test::SerialPortsEnv ports(sim.slavePath());
        // Asks to cancel from block 2 on, so two blocks have been received when the transfer ends,
        // the same amount as in the fault cases.
        struct CancellingProgress : NoProgress {
            bool cancelAt2 = false;
            bool OnBlock(long count) override { return cancelAt2 && count >= 2; }
        } progress;
        progress.cancelAt2 = c.cancelAtBlock2;
        // The shown declared here hides the base class field of the same name, and the override
        // returns it directly. This path does not count started.
        struct Ui : ScriptedUi {
            ISermoveProgress* shown = nullptr;
            ISermoveProgress* StartProgress() override { return shown; }
        } scripted;
        scripted.shown = &progress;
        scripted.choose = [&](T430DownloadSetup& s) {
            s.selected = {1, 0, 0, 0, 0};
            s.paths[0] = (files / "a.bin").string();
            s.baudChoice = 6;
            s.portIndex = c.portIndex;
        };
        // An earlier case may have left this file. Without the removal, its content could make a
        // later case pass, or spoil the listing of a case that keeps nothing.
        fs::remove(files / "a-cut-short.bin");
        RunT430Download(scripted, hooks);
        EXPECT_EQ(test::TempDir::Read(files / "a.bin"), "old data set 1");
        EXPECT_TRUE(temp.Entries().empty());
        EXPECT_TRUE(opened.empty());
        // Fatal on mismatch, since the checks below read the last message and need exactly one to
        // exist.
        ASSERT_EQ(messages.texts().size(), 1u);
        const std::string expected = std::string(kFailed1) + "\n\n" + c.reason;
        // rfind with position 0 matches only at the very start, so this is a prefix check; the
        // text after the reason is checked separately.
        EXPECT_EQ(messages.last().rfind(expected, 0), 0u) << messages.last();
        EXPECT_NE(messages.last().find("File: " + (files / "a.bin").string()), std::string::npos);
        // The blocks that came are not the data set, but they are not thrown away either.
        if (c.blocksCame) {
            const std::string kept = (files / "a-cut-short.bin").string();
            EXPECT_EQ(test::TempDir::Read(kept), dump.substr(0, 256));
            // Cuts the message at its last blank line, leaving the closing paragraph about the
            // kept bytes to be compared in full.
            EXPECT_EQ(messages.last().substr(messages.last().rfind("\n\n")),
                      "\n\nThe transfer was cut short: it ended after 256 bytes.\nWhat arrived is "
                      "kept in\n" +
                          kept);
            EXPECT_EQ(files.Entries(), (std::vector<std::string>{"a-cut-short.bin", "a.bin"}));
        } else {
            EXPECT_EQ(files.Entries(), std::vector<std::string>{"a.bin"});
        }
    }
}

// A data set that came whole but cannot replace its file (made write-protected, or a
// folder now, while it came) is kept beside it, and the message names where.
TEST_F(Download, AReceivedDataSetThatCannotReplaceItsFileIsKeptAndNamed) {
    const std::string dump = ServedExampleDump("three-readings", 4);
    struct Case {
        const char* name;
        // Spoils the target while the transfer is running. A plain function pointer is enough
        // because the lambdas capture nothing.
        void (*change)(const fs::path& target);
        const char* reason;
    };
    const Case cases[] = {
        {"made write-protected",
         [](const fs::path& t) { fs::permissions(t, fs::perms::owner_read); },
         "it is write-protected"},
        {"replaced by a folder",
         [](const fs::path& t) {
             fs::remove(t);
             fs::create_directory(t);
         },
         "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        opened.clear();
        const fs::path target = files / "a.bin";
        // Undoes what the previous case did to the target. A folder or a read-only file would
        // otherwise keep the old content from being written again.
        if (fs::is_directory(target)) fs::remove(target);
        if (fs::exists(target)) fs::permissions(target, fs::perms::owner_all);
        fs::remove(files / "a-kept.bin");
        files.Write("a.bin", "old data set 1");
        T430Sim sim({0, {{1, dump}}});
        test::SerialPortsEnv ports(sim.slavePath());
        struct ChangingProgress : NoProgress {
            std::function<void()> change;
            bool OnBlock(long count) override {
                // Acts once, on the first block. By then the transfer is under way, so the trouble
                // shows up when the finished file is to replace the target and not in the check
                // made before the console is asked.
                if (count == 1) change();
                return false;
            }
        } progress;
        progress.change = [&] { c.change(target); };
        ui.shown = &progress;
        ChooseOne();
        RunT430Download(ui, hooks);
        const fs::path kept = files / "a-kept.bin";
        // The kept file holds the complete dump and is named "a-kept.bin", unlike the
        // "a-cut-short.bin" used for partial data.
        EXPECT_EQ(test::TempDir::Read(kept), dump);
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"DATASET 1 IMPORT FAILED.\nCannot write " +
                                           target.string() + ": " + c.reason +
                                           "\nWhat was written is kept in " + kept.string()});
        // In the folder case there is no older file left to compare; "a.bin" in the listing below
        // is then the folder itself.
        if (fs::is_regular_file(target)) {
            EXPECT_EQ(test::TempDir::Read(target), "old data set 1");
        }
        EXPECT_EQ(files.Entries(), (std::vector<std::string>{"a-kept.bin", "a.bin"}));
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(Download, AFullDiskIsToldWithTheFileAndLeavesTheOlderFile) {
    const std::string dump = ServedExampleDump("three-readings", 4);
    files.Write("a.bin", "old data set 1");
    // The size limit applies to a whole process, so the download runs in a child to keep the limit
    // away from the other tests. Changes to messages and opened stay in the child's memory; its
    // result comes back as the report string, while the files are checked from here.
    const test::ChildRun run =
        test::RunInChild([] { return test::LimitFileSize(300); },
                         [&] {
                             T430Sim sim({0, {{1, dump}}});
                             test::SerialPortsEnv ports(sim.slavePath());
                             ChooseOne();
                             RunT430Download(ui, hooks);
                             return messages.last() + (opened.empty() ? "" : "\x1eopened");
                         });
    if (run.skipped) GTEST_SKIP() << "file sizes cannot be limited here";
    ASSERT_TRUE(run.exitedCleanly) << run.status;
    EXPECT_EQ(run.report.rfind(
                  std::string(kFailed1) + "\n\nCould not write to the file: File too large", 0),
              0u)
        << run.report;
    EXPECT_NE(run.report.find("File: " + (files / "a.bin").string()), std::string::npos)
        << run.report;
    EXPECT_EQ(test::TempDir::Read(files / "a.bin"), "old data set 1");
    // What was written before the disk filled is kept beside it.
    EXPECT_NE(
        run.report.find(
            "\n\nThe transfer was cut short: it ended after 300 bytes.\nWhat arrived is kept in\n" +
            (files / "a-cut-short.bin").string()),
        std::string::npos)
        << run.report;
    EXPECT_EQ(files.Entries(), (std::vector<std::string>{"a-cut-short.bin", "a.bin"}));
}

TEST_F(Download, DownloadOnlyOpensNothing) {
    const std::string dump1 = ServedExampleDump("three-readings"),
                      dump2 = ServedExampleDump("sample-v2");
    T430Sim sim({0, {{1, dump1}, {2, dump2}}});
    test::SerialPortsEnv ports(sim.slavePath());
    // The argument sets downloadOnly, so both files are saved but neither is passed to
    // openDocument.
    ChooseTwo(1);
    RunT430Download(ui, hooks);
    EXPECT_EQ(test::TempDir::Read(files / "a.bin"), dump1);
    EXPECT_EQ(test::TempDir::Read(files / "b.bin"), dump2);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_TRUE(temp.Entries().empty());
}

TEST_F(Download, SetupStartsFromTheSettingsAndCancelChangesNothing) {
    AppInstrumentFileSettings().g_iBaudChoice = 4;
    AppInstrumentFileSettings().g_iComPort = 2;
    DownloadState().g_astrDataSetPaths[2] = "/data/three.bin";
    // The first run passes the console question and stops at the setup window, which shows what
    // the command offers before any choice.
    RunT430Download(ui, hooks);  // no choice made: Cancel
    EXPECT_EQ(ui.offered.baudChoice, 4);
    EXPECT_EQ(ui.offered.portChoice, 2);
    EXPECT_EQ(ui.offered.selected, (std::array<int, 5>{1, 1, 1, 1, 1}));
    // A data set with no remembered path is offered a default name in the current folder; data set
    // 3, at index 2, keeps its remembered path.
    EXPECT_EQ(ui.offered.paths[0], fs::current_path().string() + "/dataset1.bin");
    EXPECT_EQ(ui.offered.paths[2], "/data/three.bin");
    EXPECT_EQ(ui.started, 0);

    // Now the console question itself is refused. ChooseTwo would set baud choice 6, so the
    // setting still being 4 at the end shows that nothing was taken over.
    ui.confirm = false;
    ChooseTwo();
    RunT430Download(ui, hooks);
    EXPECT_EQ(ui.confirmations, 2);
    EXPECT_EQ(ui.started, 0);
    EXPECT_EQ(AppInstrumentFileSettings().g_iBaudChoice, 4);
}

TEST_F(Download, BaudArgumentOfEachChoice) {
    const char* expected[] = {"", " 1200", " 2400", " 4800", " 9600", " 19200", " 115200"};
    // Each argument carries its own leading space so that it can be appended to a command line.
    // Choice 0 and the out-of-range 7 both give an empty string.
    for (int choice = 0; choice < 7; ++choice) EXPECT_EQ(BaudArgument(choice), expected[choice]);
    EXPECT_EQ(BaudArgument(7), "");
}

TEST_F(Download, AFileThatCannotBeMadeIsToldBeforeTheConsoleIsAsked) {
    const std::string dump = ServedExampleDump("three-readings");
    T430Sim sim({0, {{1, dump}}});
    test::SerialPortsEnv ports(sim.slavePath());
    // The parent folder does not exist, so no file can be created beside the target.
    const std::string target = (files / "no-such-folder" / "a.bin").string();
    ui.choose = [&](T430DownloadSetup& s) {
        s.selected = {1, 0, 0, 0, 0};
        s.paths[0] = target;
        s.baudChoice = 6;
    };
    RunT430Download(ui, hooks);
    EXPECT_TRUE(temp.Entries().empty());
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.last(),
              "DATASET 1 IMPORT FAILED.\nCannot write " + target + ": No such file or directory");
    EXPECT_EQ(sim.Received(50), "");  // the console was never asked
    EXPECT_TRUE(opened.empty());
}

TEST_F(Download, ATemporaryFolderOnAnotherFileSystemIsMovedByCopy) {
    struct stat shm {
    }, here{};
    // A rename cannot cross file systems, so the copy path is exercised only if /dev/shm is
    // writable and on a different device from the target folder. Otherwise the test is skipped.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(files.path().c_str(), &here) != 0 ||
        shm.st_dev == here.st_dev || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second file system for temporary files";
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path shmTemp = fs::path("/dev/shm") / ("tarvex-test-" + std::to_string(::getpid()));
    fs::create_directories(shmTemp);
    const char* oldTmp = std::getenv("TMPDIR");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string saved = oldTmp ? oldTmp : "";
    ::setenv("TMPDIR", shmTemp.c_str(), 1);
    const std::string dump = ServedExampleDump("three-readings");
    {
        T430Sim sim({0, {{1, dump}}});
        test::SerialPortsEnv ports(sim.slavePath());
        ChooseOne();
        RunT430Download(ui, hooks);
    }
    ::setenv("TMPDIR", saved.c_str(), 1);
    EXPECT_EQ(test::TempDir::Read(files / "a.bin"), dump);
    // A move by copy must also delete its source, so the temporary folder has to be empty
    // afterwards.
    EXPECT_TRUE(fs::is_empty(shmTemp));
    fs::remove_all(shmTemp);
}

TEST_F(Download, ExternalToolModeRunsSermoveAndMovesOnExitCodeZero) {
    AppShellSettings().m_bUseSermoveTool = 1;
    const fs::path bin = files / "bin";
    fs::create_directories(bin);
    // Placed inside bin so that it does not appear as an extra entry when the files folder is
    // listed.
    const fs::path argsFile = bin / "args.txt";
    // Data set 1 fails (exit 3), data set 2 writes its file and succeeds.
    test::StubProgramOnPath stub(bin, "sermove",
                                 "echo \"$@\" >> '" + argsFile.string() +
                                     "'\nprintf 'DATA%s' \"$1\" > \"$2\"\n"
                                     "[ \"$1\" = 1 ] && exit 3\nexit 0\n");
    ChooseTwo();
    // The init-capture copies the old function before the assignment replaces it, so the new one
    // can call it and then override two of its values.
    ui.choose = [this, inner = ui.choose](T430DownloadSetup& s) {
        inner(s);
        s.baudChoice = 4;
        s.portIndex = 1;
    };
    RunT430Download(ui, hooks);
    // The tool mode does not use the command's own progress window.
    EXPECT_EQ(ui.started, 0);
    // No older a.bin existed here, and the failed run must not create one from the five bytes
    // "DATA1".
    EXPECT_FALSE(fs::exists(files / "a.bin"));
    EXPECT_EQ(test::TempDir::Read(files / "b.bin"), "DATA2");
    EXPECT_TRUE(temp.Entries().empty());
    // What the failed one wrote is kept under a name that says it is not whole, and told.
    EXPECT_EQ(test::TempDir::Read(files / "a-cut-short.bin"), "DATA1");
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{std::string(kFailed1) +
                                       "\n\nsermove ended with exit code 3."
                                       "\nFile: " +
                                       (files / "a.bin").string() +
                                       "\n\nThe transfer was cut short: it ended after 5 bytes.\n"
                                       "What arrived is kept in\n" +
                                       (files / "a-cut-short.bin").string()});
    EXPECT_EQ(files.Entries(), (std::vector<std::string>{"a-cut-short.bin", "b.bin", "bin"}));
    const std::string args = test::TempDir::Read(argsFile);
    // The tool writes into a temporary file beside the data set's file.
    EXPECT_NE(args.find("1 " + (files / "a.bin").string() + ".tarvex-save-"), std::string::npos)
        << args;
    // Port index 1 is passed as port number 2, and baud choice 4 becomes " 9600".
    EXPECT_NE(args.find(" 2 9600\n"), std::string::npos) << args;
    EXPECT_EQ(opened, std::vector<std::string>{(files / "b.bin").string()});
}

// The outside tool runs while a wait window is polled; Cancel there ends the tool. The data
// set is then cut short: the older file stays, what came is kept beside it and named, and
// the next data set is still fetched.
TEST_F(Download, CancelWhileTheExternalToolRunsEndsItAndKeepsWhatCameAsCutShort) {
    AppShellSettings().m_bUseSermoveTool = 1;
    const fs::path bin = files / "bin", pid = files / "pid";
    fs::create_directories(bin);
    // Data set 2 writes its file and exits at once. Data set 1 writes seven bytes, reports "Block:
    // 2" and keeps running, so it can end only by being cancelled.
    test::StubProgramOnPath stub(
        bin, "sermove",
        "if [ \"$1\" = 2 ]; then printf 'WHOLE' > \"$2\"; exit 0; fi\n" +
            test::SleepingToolScript(pid, "Block: 2", "printf 'PARTIAL' > \"$2\""));
    test::WaitRecord window;
    // Cancel is tied to the status text and not to a delay, so it comes only after the tool has
    // reported its progress.
    window.cancelOnStatus = "Block: 2";
    test::WaitWindowStandIn standIn(window);
    files.Write("a.bin", "old data set 1");
    ChooseTwo();
    RunT430Download(ui, hooks);

    // The script stores its process id in this file, which lets the test confirm that the tool was
    // really ended and not merely left behind.
    EXPECT_FALSE(test::StandInStillRuns(pid));
    EXPECT_EQ(window.title, "Downloading T430 survey");
    EXPECT_EQ(test::TempDir::Read(files / "a.bin"), "old data set 1");
    EXPECT_EQ(test::TempDir::Read(files / "a-cut-short.bin"), "PARTIAL");
    EXPECT_EQ(test::TempDir::Read(files / "b.bin"), "WHOLE");
    // The confirmation question is recorded along with the failure text, so its place in the list
    // also shows that the user was asked before the transfer was ended.
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "Are you sure you want to Cancel?",
                  std::string(kFailed1) + "\n\n" + CSermoveTransfer::kCancelledText +
                      "\nFile: " + (files / "a.bin").string() +
                      "\n\nThe transfer was cut short: it ended after 7 bytes.\nWhat arrived "
                      "is kept in\n" +
                      (files / "a-cut-short.bin").string()}));
    EXPECT_EQ(files.Entries(),
              (std::vector<std::string>{"a-cut-short.bin", "a.bin", "b.bin", "bin", "pid"}));
    EXPECT_EQ(opened, std::vector<std::string>{(files / "b.bin").string()});
}

TEST_F(Download, ExternalToolThatCannotStartIsReported) {
    // The expected message appears only when the program cannot be found, so an installed sermove
    // would make the test meaningless.
    if (!FindExternalProgram("sermove").empty()) GTEST_SKIP() << "a real sermove is installed";
    AppShellSettings().m_bUseSermoveTool = 1;
    ChooseTwo();
    RunT430Download(ui, hooks);
    // Two data sets are chosen and two messages expected, so a tool that will not start does not
    // end the run silently.
    EXPECT_EQ(messages.texts().size(), 2u);
    EXPECT_EQ(
        messages.last(),
        "Unable to launch SERMOVE, make sure sermove is in a PATHed directory and try again.");
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace tarvex
