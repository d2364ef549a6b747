// The T-410 download and the ASCII / T-420 capture against simulated instruments on a
// pseudo-terminal.
#include "instruments/serial/t410_download.h"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "instruments/serial/ascii_capture.h"
#include "instruments/serial/download_run_state.h"
#include "settings/instrument_file_settings.h"
#include "settings/settings.h"
#include "support/fresh_app_state.h"
#include "support/limited_child.h"
#include "support/scripted_messages.h"
#include "support/serial/pty_device.h"
#include "support/serial/serial_ports_env.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;
using test::PtyDevice;

// Keeps every status text and bar position it is given.
class RecordingProgress final : public IProgress {
public:
    void SetTitle(const std::string& t) override { title = t; }
    int SetRange(int, int) override { return 1; }
    int SetStep(int) override { return 0; }
    int SetPos(int p) override {
        positions.push_back(p);
        return 0;
    }
    int OffsetPos(int) override { return 0; }
    int StepIt() override { return 0; }
    void SetStatus(const std::string& t) override { statuses.push_back(t); }
    void SetInfoText1(const std::string& t) override { info1 = t; }
    void SetInfoText2(const std::string& t) override { info2 = t; }
    void SetByteCountText(const std::string& t) override { counts.push_back(t); }
    // Offers two ways to cancel. cancelWhen fires once, at the first poll where it holds, and
    // pressed keeps it from firing again. cancelAt goes by the count and stays true from that poll
    // on, so a test that runs several cases on one object has to set polls back to 0 or replace
    // the object.
    bool CheckCancel() override {
        ++polls;
        if (cancelWhen && !pressed && cancelWhen(*this)) return pressed = true;
        return cancelAt > 0 && polls >= cancelAt;
    }

    std::string title, info1, info2;
    std::vector<std::string> statuses, counts;
    std::vector<int> positions;
    int cancelAt = 0;  // the poll that finds Cancel pressed (0: never)
    int polls = 0;
    // Cancel pressed once, at the first poll where this holds (what the window showed).
    std::function<bool(const RecordingProgress&)> cancelWhen;
    bool pressed = false;
};

// Plays the setup dialog and hands out one progress object for the whole test. The setup is copied
// into offered before it is overwritten, so a test can still see what the program proposed.
struct ScriptedT410Ui : IT410DownloadUi {
    bool RunSetup(T410DownloadSetup& setup) override {
        offered = setup;
        setup.path = path;
        setup.portIndex = 0;
        // This choice is the one that leads to 19200 baud on the line, as the first test reads
        // back.
        setup.baudChoice = 8;
        return true;
    }
    IProgress& StartProgress() override {
        ++started;
        return progress;
    }
    void EndProgress() override { ++ended; }

    std::string path;
    T410DownloadSetup offered;
    RecordingProgress progress;
    int started = 0, ended = 0;
};

class T410Download : public ::testing::Test {
protected:
    // Downloads what the device sends, ending after 2 empty seconds before data and (by
    // default) 1 after.
    void Run(const std::string& devicePath, int idleAfterData = 1) {
        // The mapping of COM1 to the device ends with this object, so it has to stay in scope
        // until the download returns.
        test::SerialPortsEnv ports(devicePath);
        ui.path = (dir / "dataset.stn").string();
        T410DownloadHooks hooks;
        hooks.openDocument = [this](const std::string& p) { opened.push_back(p); };
        hooks.idleLimitBeforeData = 2;
        hooks.idleLimitAfterData = idleAfterData;
        RunT410Download(ui, hooks);
    }

    // Declared first, so it is set up before the other members and torn down after them.
    test::FreshAppState fresh;
    test::TempDir dir;
    test::ScriptedMessages messages;
    ScriptedT410Ui ui;
    std::vector<std::string> opened;
};

TEST_F(T410Download, StoresTheStationsAsSentAndOpensTheFile) {
    PtyDevice t410(test::T410Output(2, 1, 50));
    Run(t410.slavePath());
    EXPECT_EQ(test::TempDir::Read(ui.path), t410.Script());
    // Two stations of 29 bytes each, line ends included.
    ASSERT_EQ(t410.Script().size(), 58u);
    EXPECT_EQ(ui.progress.statuses.front(), "Turn on T-410, Press Output and Enter.");
    EXPECT_EQ(ui.progress.statuses.back(), "2 Stations Received");
    EXPECT_EQ(ui.progress.title, "Downloading 410 Data...");
    EXPECT_EQ(ui.progress.info1, "0 Station");
    EXPECT_EQ(ui.progress.info2, "12700 Stations");
    // 58 bytes alone would leave the bar at 0, so the 100 comes from the end of the download, not
    // from the amount received.
    EXPECT_EQ(ui.progress.positions.back(), 100);
    EXPECT_EQ(opened, std::vector<std::string>{ui.path});
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    // Odd parity and two stop bits at the chosen speed (a pseudo-terminal keeps no parity
    // bit and may widen the characters).
    const termios tio = t410.LineSettings();
    // Only these two flags are compared, since the parity bit itself cannot be read back here.
    // PARODD tells odd from even.
    EXPECT_EQ(tio.c_cflag & (PARODD | CSTOPB), static_cast<tcflag_t>(PARODD | CSTOPB));
    EXPECT_EQ(cfgetospeed(&tio), B19200);
    EXPECT_EQ(DownloadState().g_strT410DownloadPath, ui.path);
    EXPECT_EQ(DownloadState().g_iT410BaudChoice, 8);
    EXPECT_EQ(ui.started, 1);
    EXPECT_EQ(ui.ended, 1);
}

// A station counts once its 29 bytes are in: 28 bytes give 0 and 58 give 2. The bar is a whole
// percentage of 368640 bytes, so 36864 bytes give 10, and larger totals such as 400000 stay at 100
// while the station count goes on rising.
TEST(T410DownloadProgress, CountsStationsAndKeepsTheBarFullPastTheConsolesCapacity) {
    struct Case {
        long total;
        const char* status;
        int bar;
    };
    for (const Case& c :
         {Case{0, "0 Stations Received", 0}, Case{28, "0 Stations Received", 0},
          Case{58, "2 Stations Received", 0}, Case{36864, "1271 Stations Received", 10},
          Case{368640, "12711 Stations Received", 100},
          Case{400000, "13793 Stations Received", 100}}) {
        EXPECT_EQ(T410ReceivedText(c.total), c.status) << c.total;
        EXPECT_EQ(T410BarPosition(c.total), c.bar) << c.total;
    }
}

// Nothing came: the file the user had stays as it was, and no other file is left.
TEST_F(T410Download, WithoutDataTheOlderFileStaysAsItWas) {
    struct Case {
        const char* name;
        bool portExists;
        int cancelAt;  // 0: the instrument's silence ends the download
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"silent instrument", true, 0, {"Time out while waiting for data from T-410"}},
        {"missing port", false, 0, {"Unable to open communication port."}},
        {"cancel before any byte", true, 1, {"Are you sure you want to Cancel?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        opened.clear();
        dir.Write("dataset.stn", "an older survey\r\n");
        // No bursts and no second argument: the device is there and stays connected, but sends
        // nothing. With true as the second argument the line is dropped after the last burst.
        PtyDevice t410({});
        // The same ui serves the three cases, so the polls of an earlier case would otherwise
        // count towards cancelAt.
        ui.progress.polls = 0;
        ui.progress.cancelAt = c.cancelAt;
        if (c.cancelAt) messages.Answer(MsgAnswer::Yes);
        Run(c.portExists ? t410.slavePath() : "/nonexistent/tarvex-t410");
        EXPECT_EQ(messages.texts(), c.told);
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(test::TempDir::Read(ui.path), "an older survey\r\n");
        // The listing also shows that no working file is left beside the older one.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"dataset.stn"});
    }
    // Counts over the three cases together: the port is opened before the progress window starts,
    // so the missing port adds nothing.
    EXPECT_EQ(ui.started, 2);  // not for the missing port
}

// The size limit holds for a whole process, so the download runs in a child and hands its findings
// back as text. Three stations make 87 bytes, more than the 40 allowed. If a document had been
// opened, the report would end in "opened" and the comparison below would fail.
TEST_F(T410Download, AFullDiskIsToldWithTheFileAndLeavesTheOlderFile) {
    dir.Write("dataset.stn", "an older survey\r\n");
    const test::ChildRun run =
        test::RunInChild([] { return test::LimitFileSize(40); },
                         [&] {
                             PtyDevice t410(test::T410Output(3, 1, 0));
                             Run(t410.slavePath());
                             return messages.last() + (opened.empty() ? "" : "\x1eopened");
                         });
    if (run.skipped) GTEST_SKIP() << "file sizes cannot be limited here";
    ASSERT_TRUE(run.exitedCleanly) << run.status;
    // Built anew, because the ui.path that Run sets in the child does not change in this process.
    // The files on disk are shared, so they can be read from here.
    const std::string path = (dir / "dataset.stn").string();
    EXPECT_EQ(run.report, "Cannot write " + path + ": File too large");
    EXPECT_EQ(test::TempDir::Read(path), "an older survey\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"dataset.stn"});
}

// A download that ends before the instrument finished (the cable pulled, or Cancel while
// the stations still came) is not the survey: what came is kept under a name that says so,
// the older file stays as it was, and the user hears how it ended, how much came and where
// it is; the cut-short file is opened only when asked for.
TEST_F(T410Download, ACutShortDownloadKeepsWhatCameBesideTheOlderFile) {
    constexpr int kStations = 690;  // 20,010 bytes of the 72,000 a full console would send
    const std::string kept = (dir / "dataset-cut-short.stn").string();
    struct Case {
        const char* name;
        bool cablePulled;  // else Cancel once the stations are in, the instrument still on
        bool olderFile;
        MsgAnswer open;
        std::string how;
    };
    const Case cases[] = {
        {"cable pulled, older file", true, true, MsgAnswer::No, "the line from COM1 was lost"},
        {"cable pulled, no older file, opened", true, false, MsgAnswer::Yes,
         "the line from COM1 was lost"},
        {"cancel, older file", false, true, MsgAnswer::No, "it was canceled"},
        {"cancel, no older file, opened", false, false, MsgAnswer::Yes, "it was canceled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        opened.clear();
        fs::remove(kept);
        fs::remove(dir / "dataset.stn");
        if (c.olderFile) dir.Write("dataset.stn", "an older survey\r\n");
        std::vector<PtyDevice::Burst> script = test::T410Output(kStations, 50, 0);
        // The extra station is due only after 60 s, so at the moment of Cancel the instrument is
        // still connected and has more to send.
        if (!c.cablePulled)
            script.push_back({60000, test::T410StationLine(1, 100, 100000, 999, 48999) + "\r\n"});
        PtyDevice t410(script, c.cablePulled);
        // A new object drops the statuses, the condition and the pressed flag of the previous
        // case; a flag still set would keep the next Cancel from firing.
        ui.progress = RecordingProgress();
        const std::string allIn = T410ReceivedText(kStations * kT410StationBytes);
        if (!c.cablePulled) {
            // Waiting for the status "690 Stations Received" ties Cancel to the data and not to
            // time, so the byte count in the message is exact. The lambda refers to allIn, which
            // therefore has to outlive the run.
            ui.progress.cancelWhen = [&](const RecordingProgress& p) {
                return p.statuses.back() == allIn;
            };
            messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
        }
        // Answers are used in the order they are queued: the one confirming Cancel has to come
        // before this one about opening the file.
        messages.Answer(c.open);
        Run(t410.slavePath(), 30);  // the instrument's silence would end it only after 30 s

        const std::string told = "The transfer was cut short: " + c.how +
                                 " after 20010 bytes.\nWhat arrived is kept in\n" + kept +
                                 "\n\nDo you want to open downloaded data?";
        ASSERT_FALSE(messages.requests().empty());
        EXPECT_EQ(messages.last(), told);
        EXPECT_EQ(messages.requests().back().defaultAnswer, MsgAnswer::No);
        // A lost line brings one box, about the cut-short file; Cancel brings its confirmation
        // before that.
        EXPECT_EQ(messages.requests().size(), c.cablePulled ? 1u : 2u);
        // In the cancel cases the script also holds the station that was never sent, hence the cut
        // at 690 x 29 = 20010 bytes.
        EXPECT_EQ(test::TempDir::Read(kept), t410.Script().substr(0, 20010));
        if (c.olderFile) {
            EXPECT_EQ(test::TempDir::Read(ui.path), "an older survey\r\n");
            // In order of name: '-' comes before '.' in ASCII.
            EXPECT_EQ(dir.Entries(),
                      (std::vector<std::string>{"dataset-cut-short.stn", "dataset.stn"}));
        } else {
            EXPECT_EQ(dir.Entries(), std::vector<std::string>{"dataset-cut-short.stn"});
        }
        EXPECT_EQ(opened, c.open == MsgAnswer::Yes ? std::vector<std::string>{kept}
                                                   : std::vector<std::string>{});
    }
}

// With nothing received there is no cut-short file to keep and nothing to ask, so a single message
// says that the older file is unchanged.
TEST_F(T410Download, ALineLostBeforeAnyDataLeavesTheOlderFile) {
    dir.Write("dataset.stn", "an older survey\r\n");
    PtyDevice t410({}, true);
    Run(t410.slavePath());
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"The line from COM1 was lost before any data came.\n" +
                                       ui.path + " is unchanged."});
    EXPECT_EQ(test::TempDir::Read(ui.path), "an older survey\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"dataset.stn"});
    EXPECT_TRUE(opened.empty());
}

// The missing device ends the run right after the setup, which is enough here: only the proposal
// is looked at. The values that ScriptedT410Ui writes into the setup come after the copy and do
// not show in offered.
TEST_F(T410Download, OffersTheRememberedChoicesOrDatasetStnHere) {
    AppInstrumentFileSettings().g_iComPort = 3;
    Run("/nonexistent/tarvex-t410");
    EXPECT_EQ(ui.offered.portChoice, 3);
    EXPECT_EQ(ui.offered.baudChoice, 6);
    EXPECT_EQ(ui.offered.path, (fs::current_path() / "dataset.stn").string());
}

// ---- ASCII / T-420 capture ---------------------------------------------------------------

struct ScriptedCaptureUi : IAsciiCaptureUi {
    bool RunSetup() override {
        ++setups;
        return true;
    }
    IProgress& StartProgress() override { return progress; }
    void HideProgress() override { ++hidden; }
    void EndProgress() override { ++ended; }
    RecordingProgress progress;
    int setups = 0, hidden = 0, ended = 0;
};

class AsciiCapture : public ::testing::Test {
protected:
    // Path and port are set on each run, whatever a test stored there; time-out, format and the
    // download-only flag are left as the test set them.
    void Run(const std::string& devicePath) {
        test::SerialPortsEnv ports(devicePath);
        Settings& s = AppSettings();
        s.instrumentFiles.m_strAsciiFileName = path;
        s.instrumentFiles.m_nAsciiComPort = 0;
        AsciiCaptureHooks hooks;
        hooks.openDocument = [this](const std::string& p) { opened.push_back(p); };
        RunAsciiDownload(ui, hooks);
    }

    test::FreshAppState fresh;
    test::TempDir dir;
    // Initialised from dir, so it has to be declared after it.
    std::string path = (dir / "download.stn").string();
    test::ScriptedMessages messages;
    ScriptedCaptureUi ui;
    std::vector<std::string> opened;
};

TEST(AsciiCaptureText, IsCutAtTheFirstControlByteBelowTab) {
    struct Case {
        std::string block;
        std::size_t kept;
    };
    // Tab, CR and LF are kept, as are bytes from 0x80 up: compared as signed char those would be
    // negative and seem to lie below tab. The case that starts with a zero byte gives its length,
    // because a string built from the literal alone would be empty.
    for (const Case& c : {Case{"abcdef\x04xyz", 6}, Case{"line\r\n\t", 7}, Case{"\x80\xff\xc0)", 4},
                          Case{std::string("\0abc", 4), 0}, Case{"ab\x08", 2}})
        EXPECT_EQ(KeptTextLength(c.block.data(), c.block.size()), c.kept) << c.block;
}

TEST_F(AsciiCapture, ControlByteDropsTheRestOfItsBlockAndTheTimeOutEndsTheCapture) {
    AppInstrumentFileSettings().m_nAsciiCloseTimeout = 1;
    ui.progress.cancelAt = 100;  // never reached unless the time-out fails
    // The second burst comes 300 ms later and so forms a block of its own, untouched by the cut in
    // the first. The pause is shorter than the time-out of 1 s, which therefore runs out only
    // after both.
    PtyDevice device({{0, "abcdef\x04xyz"}, {300, "\x80\xe9 more\r\n"}});
    Run(device.slavePath());
    EXPECT_EQ(test::TempDir::Read(path), "abcdef\x80\xe9 more\r\n");
    // 6 bytes kept of the first block plus 9 of the second; the dropped ones do not count.
    EXPECT_EQ(ui.progress.counts.back(), "15");
    EXPECT_EQ(opened, std::vector<std::string>{path});
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    // The settings left alone give 8 data bits, no parity and one stop bit.
    EXPECT_EQ(device.LineSettings().c_cflag & (CSIZE | PARENB | CSTOPB),
              static_cast<tcflag_t>(CS8));
}

TEST_F(AsciiCapture, DownloadOnlyKeepsTheFileUnopenedWithTheAdvancedFormat) {
    Settings& s = AppSettings();
    s.instrumentFiles.m_nAsciiCloseTimeout = 1;
    s.instrumentFiles.m_bAsciiDownloadOnly = 1;
    s.instrumentFiles.m_nAsciiDataBits = 1;  // 7 bits
    s.instrumentFiles.m_nAsciiParity = 1;    // even
    s.instrumentFiles.m_nAsciiStopBits = 2;
    ui.progress.cancelAt = 100;  // never reached unless the time-out fails
    PtyDevice device({{0, "12 34\r\n"}});
    Run(device.slavePath());
    EXPECT_EQ(test::TempDir::Read(path), "12 34\r\n");
    EXPECT_TRUE(opened.empty());
    // Even parity shows as PARODD being clear, and the two stop bits as CSTOPB being set.
    EXPECT_EQ(device.LineSettings().c_cflag & (PARODD | CSTOPB), static_cast<tcflag_t>(CSTOPB));
}

// With no data there is nothing to open or keep, so unlike the T-410 download this capture ends on
// Cancel without a question.
TEST_F(AsciiCapture, CancelBeforeAnyByteLeavesTheOlderFileAndAsksNothing) {
    dir.Write("download.stn", "older text\r\n");
    PtyDevice device({});
    ui.progress.cancelAt = 3;
    Run(device.slavePath());
    EXPECT_EQ(test::TempDir::Read(path), "older text\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"download.stn"});
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(ui.hidden, 1);
}

// With the time-out off, Cancel is the regular way to end a capture. What came therefore counts as
// complete and goes under the chosen name, and the answer decides only whether it is opened.
TEST_F(AsciiCapture, CancelAfterDataAsksWhetherToOpenIt) {
    struct Case {
        MsgAnswer answer;
        bool opens;
    };
    for (const Case& c : {Case{MsgAnswer::Yes, true}, Case{MsgAnswer::No, false}}) {
        opened.clear();
        messages.Clear();
        PtyDevice device({{0, "5 6\r\n"}});
        ui.progress.polls = 0;
        ui.progress.cancelAt = 20;  // about two seconds after the start: the text is in
        AppInstrumentFileSettings().m_nAsciiCloseTimeout = 0;  // only Cancel ends it
        messages.Answer(c.answer);
        dir.Write("download.stn", "older text\r\n");
        Run(device.slavePath());
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{
                      "Transmission has been canceled\nDo you want to open downloaded data?"});
        EXPECT_EQ(!opened.empty(), c.opens);
        // What came replaces the older file whatever the answer.
        EXPECT_EQ(test::TempDir::Read(path), "5 6\r\n");
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"download.stn"});
    }
}

// With a time-out set, the instrument's silence ends the capture: Cancel while it still
// waits for more cuts the transfer short, and the older file stays.
TEST_F(AsciiCapture, CancelBeforeTheTimeOutKeepsWhatCameAsCutShort) {
    const std::string kept = (dir / "download-cut-short.stn").string();
    struct Case {
        const char* name;
        bool olderFile;
        int downloadOnly;
        MsgAnswer open;
    };
    for (const Case& c : {Case{"older file, not opened", true, 0, MsgAnswer::No},
                          Case{"no older file, opened", false, 0, MsgAnswer::Yes},
                          Case{"download only", true, 1, MsgAnswer::Ok}}) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        opened.clear();
        std::filesystem::remove(kept);
        std::filesystem::remove(path);
        if (c.olderFile) dir.Write("download.stn", "older text\r\n");
        AppInstrumentFileSettings().m_nAsciiCloseTimeout = 30;
        AppInstrumentFileSettings().m_bAsciiDownloadOnly = c.downloadOnly;
        ui.progress = RecordingProgress();
        ui.progress.cancelWhen = [](const RecordingProgress& p) {
            // The two lines sent at once are 5 bytes each, so Cancel comes when the window shows
            // 10. The next burst, due after 60 s, and the time-out of 30 s are both still far off.
            return !p.counts.empty() && p.counts.back() == "10";
        };
        messages.Answer(c.open);
        PtyDevice device({{0, "5 6\r\n7 8\r\n"}, {60000, "9 10\r\n"}});
        Run(device.slavePath());
        const std::string told =
            "The transfer was cut short: it was canceled after 10 bytes.\nWhat arrived is kept "
            "in\n" +
            kept;
        ASSERT_EQ(messages.requests().size(), 1u);
        // A download-only run gets the plain notice and no question, so its Ok answer opens
        // nothing and there is no default answer to compare.
        EXPECT_EQ(messages.last(),
                  c.downloadOnly ? told : told + "\n\nDo you want to open downloaded data?");
        if (!c.downloadOnly) {
            EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::No);
        }
        EXPECT_EQ(test::TempDir::Read(kept), "5 6\r\n7 8\r\n");
        if (c.olderFile) {
            EXPECT_EQ(test::TempDir::Read(path), "older text\r\n");
        }
        // Without an older file the chosen name must stay free: a cut-short capture appears under
        // the other name only.
        EXPECT_EQ(std::filesystem::exists(path), c.olderFile);
        EXPECT_EQ(opened, c.open == MsgAnswer::Yes ? std::vector<std::string>{kept}
                                                   : std::vector<std::string>{});
    }
}

TEST_F(AsciiCapture, MissingPortIsReportedOnceAndTheOlderFileStays) {
    dir.Write("download.stn", "older text\r\n");
    AppInstrumentFileSettings().m_nAsciiComPort = 0;
    Run("/nonexistent/tarvex-ascii");
    // Comparing the whole list shows that the failure is told once, with no second message when
    // the capture ends.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Unable to open communication port COM1"});
    EXPECT_EQ(test::TempDir::Read(path), "older text\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"download.stn"});
    EXPECT_TRUE(opened.empty());
}

// The line goes in the middle of a transfer (a pulled cable): what came is kept under a
// name that says so, beside the older file, and the user hears that the transfer was cut.
TEST_F(AsciiCapture, ALineLostMidTransferKeepsWhatCameAsCutShort) {
    struct Case {
        const char* name;
        int downloadOnly;
        MsgIcon icon;
        bool opens;
    };
    const std::string told =
        "The transfer was cut short: the line from COM1 was lost after 8 bytes.\nWhat arrived "
        "is kept in\n" +
        (dir / "download-cut-short.stn").string();
    for (const Case& c : {Case{"download only", 1, MsgIcon::Warning, false},
                          Case{"opened when asked", 0, MsgIcon::Question, true}}) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        opened.clear();
        std::filesystem::remove(dir / "download-cut-short.stn");
        dir.Write("download.stn", "older text\r\n");
        AppInstrumentFileSettings().m_bAsciiDownloadOnly = c.downloadOnly;
        AppInstrumentFileSettings().m_nAsciiCloseTimeout = 0;  // only Cancel would end it
        // cancelAt is a way out, so that a loss that goes unnoticed ends the test in a failure and
        // does not hang it.
        ui.progress.polls = 0;
        ui.progress.cancelAt = 200;  // twenty seconds: never reached unless the loss is missed
        // Queued for both cases. In the download-only case the box is a warning without the
        // question, and even a Yes must not open the file.
        messages.Answer(MsgAnswer::Yes);
        PtyDevice device({{0, "1 2\r\n"}, {200, "3 4"}}, true);
        Run(device.slavePath());
        ASSERT_EQ(messages.requests().size(), 1u);
        EXPECT_EQ(messages.requests()[0].icon, c.icon);
        EXPECT_EQ(messages.last(),
                  c.opens ? told + "\n\nDo you want to open downloaded data?" : told);
        // 5 bytes and then 3: the last line has no end, and it is kept as it came.
        EXPECT_EQ(test::TempDir::Read(dir / "download-cut-short.stn"), "1 2\r\n3 4");
        EXPECT_EQ(test::TempDir::Read(path), "older text\r\n");
        EXPECT_EQ(dir.Entries(),
                  (std::vector<std::string>{"download-cut-short.stn", "download.stn"}));
        EXPECT_EQ(opened, c.opens
                              ? std::vector<std::string>{(dir / "download-cut-short.stn").string()}
                              : std::vector<std::string>{});
        // At about ten polls a second this allows some ten seconds, and it tells a noticed loss
        // from the Cancel at poll 200.
        EXPECT_LT(ui.progress.polls, 100);
    }
}

// The line drops at once and the time-out is off, so the loss itself has to end the capture. The
// older file is neither emptied nor replaced.
TEST_F(AsciiCapture, ALineLostBeforeAnyDataLeavesTheOlderFile) {
    dir.Write("download.stn", "older text\r\n");
    AppInstrumentFileSettings().m_nAsciiCloseTimeout = 0;
    ui.progress.cancelAt = 200;
    PtyDevice device({}, true);
    Run(device.slavePath());
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"The line from COM1 was lost before any data came.\n" +
                                       path + " is unchanged."});
    EXPECT_EQ(test::TempDir::Read(path), "older text\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"download.stn"});
    EXPECT_TRUE(opened.empty());
}

// The first burst of 13 bytes fits under the limit of 20, the second brings the total to 26, so
// the write fails after part of the text was already taken. That part must not show up in the
// folder, either under the chosen name or as a cut-short file.
TEST_F(AsciiCapture, AFullDiskIsToldWithTheFileAndLeavesTheOlderFile) {
    dir.Write("download.stn", "older text\r\n");
    const test::ChildRun run =
        test::RunInChild([] { return test::LimitFileSize(20); },
                         [&] {
                             // Set inside the child, as are the device and the capture; the parent
                             // sees only the report and the folder.
                             AppInstrumentFileSettings().m_nAsciiCloseTimeout = 1;
                             ui.progress.cancelAt = 100;
                             PtyDevice device({{0, "12 34 56 78\r\n"}, {200, "90 12 34 56\r\n"}});
                             Run(device.slavePath());
                             return messages.last() + (opened.empty() ? "" : "\x1eopened");
                         });
    if (run.skipped) GTEST_SKIP() << "file sizes cannot be limited here";
    ASSERT_TRUE(run.exitedCleanly) << run.status;
    EXPECT_EQ(run.report, "Cannot write " + path + ": File too large");
    EXPECT_EQ(test::TempDir::Read(path), "older text\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"download.stn"});
}

}  // namespace
}  // namespace tarvex
