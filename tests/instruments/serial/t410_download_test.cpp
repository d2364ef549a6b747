// The T-410 download and the ASCII / T-420 capture against simulated instruments on a
// pseudo-terminal.
#include "instruments/serial/t410_download.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/settings.h"
#include "instruments/serial/ascii_capture.h"
#include "support/fresh_app_state.h"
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
    bool CheckCancel() override { return cancelAt > 0 && ++polls >= cancelAt; }

    std::string title, info1, info2;
    std::vector<std::string> statuses, counts;
    std::vector<int> positions;
    int cancelAt = 0;  // the poll that finds Cancel pressed (0: never)
    int polls = 0;
};

struct ScriptedT410Ui : IT410DownloadUi {
    bool RunSetup(T410DownloadSetup& setup) override {
        offered = setup;
        setup.path = path;
        setup.portIndex = 0;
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
        test::SerialPortsEnv ports(devicePath);
        ui.path = (dir / "dataset.stn").string();
        T410DownloadHooks hooks;
        hooks.openDocument = [this](const std::string& p) { opened.push_back(p); };
        hooks.idleLimitBeforeData = 2;
        hooks.idleLimitAfterData = idleAfterData;
        RunT410Download(ui, hooks);
    }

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
    ASSERT_EQ(t410.Script().size(), 58u);
    EXPECT_EQ(ui.progress.statuses.front(), "Turn on T-410, Press Output and Enter.");
    EXPECT_EQ(ui.progress.statuses.back(), "2 Stations Received");
    EXPECT_EQ(ui.progress.title, "Downloading 410 Data...");
    EXPECT_EQ(ui.progress.info1, "0 Station");
    EXPECT_EQ(ui.progress.info2, "12700 Stations");
    EXPECT_EQ(ui.progress.positions.back(), 100);
    EXPECT_EQ(opened, std::vector<std::string>{ui.path});
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    // Odd parity and two stop bits at the chosen speed (a pseudo-terminal keeps no parity
    // bit and may widen the characters).
    const termios tio = t410.LineSettings();
    EXPECT_EQ(tio.c_cflag & (PARODD | CSTOPB), static_cast<tcflag_t>(PARODD | CSTOPB));
    EXPECT_EQ(cfgetospeed(&tio), B19200);
    EXPECT_EQ(AppSettings().g_strT410DownloadPath, ui.path);
    EXPECT_EQ(AppSettings().g_iT410BaudChoice, 8);
    EXPECT_EQ(ui.started, 1);
    EXPECT_EQ(ui.ended, 1);
}

TEST(T410DownloadProgress, CountsStationsAndKeepsTheBarFullPastTheConsolesCapacity) {
    struct Case {
        long total;
        const char* status;
        int bar;
    };
    for (const Case& c : {Case{0, "0 Stations Received", 0}, Case{28, "0 Stations Received", 0},
                          Case{58, "2 Stations Received", 0}, Case{36864, "1271 Stations Received", 10},
                          Case{368640, "12711 Stations Received", 100}, Case{400000, "13793 Stations Received", 100}}) {
        EXPECT_EQ(T410ReceivedText(c.total), c.status) << c.total;
        EXPECT_EQ(T410BarPosition(c.total), c.bar) << c.total;
    }
}

TEST_F(T410Download, SilenceEndsWithATimeOutAndOpensNothing) {
    PtyDevice t410({});
    Run(t410.slavePath());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Time out while waiting for data from T-410"});
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(fs::file_size(ui.path), 0u);
}

TEST_F(T410Download, MissingPortIsReportedAndLeavesAnEmptyFile) {
    Run("/nonexistent/tarvex-t410");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Unable to open communication port."});
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(ui.started, 0);
    EXPECT_EQ(fs::file_size(ui.path), 0u);
}

TEST_F(T410Download, CancelKeepsWhatCameAndOpensNothing) {
    PtyDevice t410(test::T410Output(3, 3, 0));
    ui.progress.cancelAt = 4;         // some empty seconds after the stations
    messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    Run(t410.slavePath(), 10);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(test::TempDir::Read(ui.path), t410.Script());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Are you sure you want to Cancel?"});
}

TEST_F(T410Download, OffersTheRememberedChoicesOrDatasetStnHere) {
    AppSettings().g_iComPort = 3;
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
    void Run(const std::string& devicePath) {
        test::SerialPortsEnv ports(devicePath);
        Settings& s = AppSettings();
        s.m_strAsciiFileName = path;
        s.m_nAsciiComPort = 0;
        AsciiCaptureHooks hooks;
        hooks.openDocument = [this](const std::string& p) { opened.push_back(p); };
        RunAsciiDownload(ui, hooks);
    }

    test::FreshAppState fresh;
    test::TempDir dir;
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
    for (const Case& c : {Case{"abcdef\x04xyz", 6}, Case{"line\r\n\t", 7}, Case{"\x80\xff\xc0)", 4},
                          Case{std::string("\0abc", 4), 0}, Case{"ab\x08", 2}})
        EXPECT_EQ(KeptTextLength(c.block.data(), c.block.size()), c.kept) << c.block;
}

TEST_F(AsciiCapture, ControlByteDropsTheRestOfItsBlockAndTheTimeOutEndsTheCapture) {
    AppSettings().m_nAsciiCloseTimeout = 1;
    ui.progress.cancelAt = 100;  // never reached unless the time-out fails
    PtyDevice device({{0, "abcdef\x04xyz"}, {300, "\x80\xe9 more\r\n"}});
    Run(device.slavePath());
    EXPECT_EQ(test::TempDir::Read(path), "abcdef\x80\xe9 more\r\n");
    EXPECT_EQ(ui.progress.counts.back(), "15");
    EXPECT_EQ(opened, std::vector<std::string>{path});
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    EXPECT_EQ(device.LineSettings().c_cflag & (CSIZE | PARENB | CSTOPB), static_cast<tcflag_t>(CS8));
}

TEST_F(AsciiCapture, DownloadOnlyKeepsTheFileUnopenedWithTheAdvancedFormat) {
    Settings& s = AppSettings();
    s.m_nAsciiCloseTimeout = 1;
    s.m_bAsciiDownloadOnly = 1;
    s.m_nAsciiDataBits = 1;  // 7 bits
    s.m_nAsciiParity = 1;    // even
    s.m_nAsciiStopBits = 2;
    ui.progress.cancelAt = 100;  // never reached unless the time-out fails
    PtyDevice device({{0, "12 34\r\n"}});
    Run(device.slavePath());
    EXPECT_EQ(test::TempDir::Read(path), "12 34\r\n");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(device.LineSettings().c_cflag & (PARODD | CSTOPB), static_cast<tcflag_t>(CSTOPB));
}

TEST_F(AsciiCapture, CancelBeforeAnyByteDeletesTheFileAndAsksNothing) {
    PtyDevice device({});
    ui.progress.cancelAt = 3;
    Run(device.slavePath());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(ui.hidden, 1);
}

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
        AppSettings().m_nAsciiCloseTimeout = 0;  // only Cancel ends it
        messages.Answer(c.answer);
        Run(device.slavePath());
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"Transmission has been canceled\nDo you want to open downloaded data?"});
        EXPECT_EQ(!opened.empty(), c.opens);
        EXPECT_EQ(test::TempDir::Read(path), "5 6\r\n");
    }
}

TEST_F(AsciiCapture, MissingPortIsReportedOnceAndTheEmptyFileRemoved) {
    AppSettings().m_nAsciiComPort = 0;
    Run("/nonexistent/tarvex-ascii");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Unable to open communication port COM1"});
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace tarvex
