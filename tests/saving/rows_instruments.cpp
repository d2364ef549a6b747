// The instruments' writers in the saving table.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "instruments/dump/binary_to_ascii.h"
#include "instruments/dump/unspool_choices.h"
#include "instruments/rbs/rbs_import.h"
#include "instruments/serial/ascii_capture.h"
#include "instruments/serial/field_notes.h"
#include "instruments/serial/t410_download.h"
#include "instruments/serial/t430_download.h"
#include "instruments/t440/t440_converter.h"
#include "platform/progress.h"
#include "saving_table.h"
#include "settings/instrument_file_settings.h"
#include "support/dump/dump_examples.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"
#include "support/serial/pty_device.h"
#include "support/serial/serial_ports_env.h"
#include "support/serial/served_dump.h"
#include "support/serial/t430_sim.h"
#include "support/t440_survey_set.h"
#include "support/temp_dir.h"

namespace tarvex::saving {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Writes a survey and its companion files and returns all four paths, the survey first. RunT440
// hands only that first path to the converter, and UnreadableT440Set replaces it, so its place in
// the list matters.
std::vector<fs::path> T440Set(const TempDir& dir) {
    test::T440SurveySet set;
    // There are 1500 records so that the converter gets to record 1000, where RunT440 cancels by
    // default, with 500 still to come.
    for (int i = 0; i < 1500; ++i) {
        char stamp[32];
        // One record a second from 10:00:00: i = 75 gives 10:01:15, and the last, i = 1499, gives
        // 10:24:59. The text is 21 characters long, well within the 32 of the buffer.
        std::snprintf(stamp, sizeof stamp, "05/06/10 10:%02d:%02d.000", i / 60, i % 60);
        set.mag.push_back(test::T440MagLine(48000000 + i, -1, stamp));
    }
    set.gps = {test::T440GpsLine("$GPGGA,1*47", "05/06/10 09:00:00.000")};
    set.keys = {"9 09:00:00.000 05/06/10\r\n"};
    const fs::path survey = set.Write(dir.path(), "day1");
    // These names are spelled out here and must match those that Write gives the companion files
    // for "day1".
    return {survey, dir / "day1.SURVEY.440.LANDMAG", dir / "day1.SURVEY.GPS.GPS",
            dir / "day1.SURVEY440.KeyEvent"};
}

// A set without a single line in any of its lists; only the survey's path is returned.
std::vector<fs::path> EmptyT440Set(const TempDir& dir) {
    return {test::T440SurveySet{}.Write(dir.path(), "day1")};
}

// The survey "file" is a folder of that name: nothing in it can be read.
std::vector<fs::path> UnreadableT440Set(const TempDir& dir) {
    std::vector<fs::path> inputs = T440Set(dir);
    // The file has to go first, because a folder cannot be created where a file of that name
    // exists. The companion files stay as they were, so only the survey is unreadable.
    fs::remove(inputs[0]);
    fs::create_directory(inputs[0]);
    return inputs;
}

Outcome RunT440(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    Outcome o;
    // A positive value counts the callback's calls, while 0 goes by the record number instead.
    const long at = CancelPoll(0);  // 0: at record 1000
    const int result =
        ConvertT440Survey(inputs[0].string(), output.string(), o.message, [&](int record) {
            ++o.polls;
            // The call is counted before the test, so with at = 3 the third call is the first to
            // cancel, and later ones would too. With at = 0 only record 1000 does. Without a
            // cancel the callback gives 0 each time.
            return cancel && (at > 0 ? o.polls >= at : record == 1000) ? 1 : 0;
        });
    o.succeeded = result == kT440Completed;
    return o;
}

Outcome RunFieldNotes(const std::vector<fs::path>&, const fs::path& output, bool) {
    test::ScriptedMessages messages;
    FieldNotes notes;
    notes.fill(std::string(150, 'N'));
    // The values in a braced list are evaluated from left to right, so the save has run before its
    // last message is read.
    return {SaveFieldNotes(output.string(), notes), messages.last()};
}

// Downloads: simulated instruments on pseudo-terminals. The instrument is the input, so
// these rows have no input files; a silent instrument and a line lost before any data are
// run by the downloads' own tests.

// A progress window whose Cancel is pressed once data came (the bar or the byte counter
// moved), at its next look.
class CancelOnceDataCame final : public IProgress {
public:
    // With cancel false this is a progress window that lets the download run to its end.
    explicit CancelOnceDataCame(bool cancel) : m_cancel(cancel) {}
    void SetTitle(const std::string&) override {}
    int SetRange(int, int) override { return 1; }
    int SetStep(int) override { return 0; }
    // Any position counts as a sign of data, even 0. OffsetPos and StepIt do not set the flag.
    int SetPos(int) override {
        m_dataCame = true;
        return 0;
    }
    int OffsetPos(int) override { return 0; }
    int StepIt() override { return 0; }
    void SetStatus(const std::string&) override {}
    void SetInfoText1(const std::string&) override {}
    void SetInfoText2(const std::string&) override {}
    void SetByteCountText(const std::string&) override { m_dataCame = true; }
    // Nothing clears m_dataCame, so once data came each later look says cancel as well. Before
    // that the answer is no, which keeps the cancel from landing on an empty download.
    bool CheckCancel() override { return m_cancel && m_dataCame; }

private:
    bool m_cancel, m_dataCame = false;
};

// With a cancel the instrument is still on: more comes only after a minute.
std::vector<test::PtyDevice::Burst> StillSending(std::vector<test::PtyDevice::Burst> script,
                                                 bool cancel, const std::string& more) {
    // The extra burst, 60000 ms later, keeps the simulated instrument from being finished when
    // Cancel is pressed, so that the download is cut short and not merely complete.
    if (cancel) script.push_back({60000, more});
    return script;
}

struct T410Windows final : IT410DownloadUi {
    T410Windows(std::string file, bool cancel) : path(std::move(file)), progress(cancel) {}
    // Stands for the user filling in the set-up dialog and pressing OK. Port 0 is the one port
    // that SerialPortsEnv offers, the simulated instrument's.
    bool RunSetup(T410DownloadSetup& setup) override {
        setup.path = path;
        setup.portIndex = 0;
        setup.baudChoice = 8;
        return true;
    }
    // Hands out the member itself, so the window object must live as long as the download runs.
    IProgress& StartProgress() override { return progress; }
    void EndProgress() override {}
    std::string path;
    CancelOnceDataCame progress;
};

Outcome RunT410Download(const std::vector<fs::path>&, const fs::path& output, bool cancel) {
    test::FreshAppState fresh;
    test::ScriptedMessages messages;
    test::PtyDevice t410(StillSending(test::T410Output(20, 10, 0), cancel,
                                      test::T410StationLine(1, 100, 100000, 999, 48999) + "\r\n"));
    // The device comes first, since its slave path is what the list of ports is made from.
    test::SerialPortsEnv ports(t410.slavePath());
    if (cancel) {
        // The answers are used in the order of the questions: first the cancel is confirmed, then
        // opening the data is turned down.
        messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
        messages.Answer(MsgAnswer::No);   // "Do you want to open downloaded data?"
    }
    T410Windows windows(output.string(), cancel);
    T410DownloadHooks hooks;
    bool opened = false;
    hooks.openDocument = [&opened](const std::string&) { opened = true; };
    // Small idle limits, so that the run ends soon after the instrument falls silent.
    hooks.idleLimitBeforeData = 2;
    hooks.idleLimitAfterData = 1;
    // The qualified name picks the download itself and not this runner, which has the same name.
    tarvex::RunT410Download(windows, hooks);
    // Success is read from what the download did: the open hook was called and just the expected
    // number of messages came, none in a plain run and two in a cancelled one. A surprise message
    // therefore fails a plain run even if the document was opened.
    return {opened && messages.texts().size() == (cancel ? 2u : 0u), messages.last()};
}

struct CaptureWindows final : IAsciiCaptureUi {
    explicit CaptureWindows(bool cancel) : progress(cancel) {}
    // Accepts without filling in anything: the capture takes its file, port and time-out from the
    // application's settings, which RunAsciiCapture sets beforehand.
    bool RunSetup() override { return true; }
    IProgress& StartProgress() override { return progress; }
    void HideProgress() override {}
    void EndProgress() override {}
    CancelOnceDataCame progress;
};

Outcome RunAsciiCapture(const std::vector<fs::path>&, const fs::path& output, bool cancel) {
    test::FreshAppState fresh;
    test::ScriptedMessages messages;
    // Three lines come at once. With a cancel a fourth is due a minute later, so the capture is
    // still waiting when Cancel is pressed.
    test::PtyDevice device(
        StillSending({{0, "12 5001.5\r\n13 5002.5\r\n14 5003.5\r\n"}}, cancel, "15 5004.5\r\n"));
    test::SerialPortsEnv ports(device.slavePath());
    // A reference to the application's own settings, so the changes below are what the capture
    // sees. FreshAppState has to come before them.
    InstrumentFileSettings& s = AppInstrumentFileSettings();
    s.m_strAsciiFileName = output.string();
    s.m_nAsciiComPort = 0;
    // A time-out set: a Cancel while it waits for more cuts the capture short.
    s.m_nAsciiCloseTimeout = cancel ? 30 : 1;
    // One answer is enough here, where the T-410 download needs two: only the question about
    // opening the data is expected.
    if (cancel) messages.Answer(MsgAnswer::No);  // "Do you want to open downloaded data?"
    CaptureWindows windows(cancel);
    AsciiCaptureHooks hooks;
    bool opened = false;
    hooks.openDocument = [&opened](const std::string&) { opened = true; };
    RunAsciiDownload(windows, hooks);
    // The capture counts as succeeded when it went on to open the document through the hook.
    return {opened, messages.last()};
}

struct T430Windows final : IT430DownloadUi {
    struct Progress final : ISermoveProgress {
        bool cancel = false;
        long at = 2;
        long blocks = 0;
        bool OnWaiting() override { return false; }
        bool OnConnected(int, int, int) override { return false; }
        // Cancels from block number at onwards: with at = 2, block 1 goes through and block 2
        // stops the download. The last count is kept in blocks, which RunT430DataSets returns as
        // its number of polls.
        bool OnBlock(long count) override {
            blocks = count;
            return cancel && count >= at;
        }
        bool Cancelled() override { return false; }
    };
    bool ConfirmConsoleReady() override { return true; }
    bool RunSetup(T430DownloadSetup& setup) override {
        // Clears the selection first, so that only as many data sets are chosen as there are
        // paths: paths[0] goes with the first set, paths[1] with the second.
        setup.selected = {};
        for (std::size_t i = 0; i < paths.size(); ++i) {
            setup.selected[i] = 1;
            setup.paths[i] = paths[i];
        }
        setup.baudChoice = 6;
        setup.portIndex = 0;
        setup.downloadOnly = 1;
        return true;
    }
    ISermoveProgress* StartProgress() override { return &progress; }
    void ClearCancel() override {}
    void EndProgress() override {}
    std::vector<std::string> paths;
    Progress progress;
};

// Short waits for each reply, so that a row does not spend its time on time-outs.
T430DownloadHooks FastT430Hooks() {
    T430DownloadHooks hooks;
    hooks.timings.wakeUpReply = 0.02;
    hooks.timings.byte = 0.1;
    hooks.timings.status = 0.5;
    hooks.timings.startReply = 0.5;
    return hooks;
}

// Data set 1 (and 2) of a console holding two, into the given files.
Outcome RunT430DataSets(const std::vector<std::string>& paths, bool cancel) {
    test::FreshAppState fresh;
    test::ScriptedMessages messages;
    const std::string dump = test::ServedExampleDump("three-readings", 4);
    // Both data sets hold the same dump, so the two-file run differs from the single one only in
    // how many sets are selected.
    test::T430Sim sim({0, {{1, dump}, {2, dump}}});
    test::SerialPortsEnv ports(sim.slavePath());
    T430Windows windows;
    windows.paths = paths;
    windows.progress.cancel = cancel;
    windows.progress.at = CancelPoll(2);
    RunT430Download(windows, FastT430Hooks());
    // A run without any message is a success. The blocks received stand in for the progress count,
    // as this download has its own progress interface without polls().
    return {messages.texts().empty(), messages.last(), windows.progress.blocks};
}

Outcome RunT430Download(const std::vector<fs::path>&, const fs::path& output, bool cancel) {
    return RunT430DataSets({output.string()}, cancel);
}

// Two paths make the set-up select both data sets in a single download.
Outcome RunT430TwoDataSets(const std::vector<fs::path>&, const fs::path& first,
                           const fs::path& second) {
    return RunT430DataSets({first.string(), second.string()}, false);
}

// File > Import RBS data copies the log from the removable drive with this, and tells a
// failure as below.
std::vector<fs::path> RbsLog(const TempDir& dir) {
    // 200 * 1024 is 204800 bytes, enough for the copy to look at its progress before it is done.
    return {dir.Write("RBSLOG.TXT", std::string(200 * 1024, 'r'))};
}
std::vector<fs::path> EmptyRbsLog(const TempDir& dir) { return {dir.Write("RBSLOG.TXT", "")}; }
// The "log" is a folder of that name: nothing in it can be read.
std::vector<fs::path> UnreadableRbsLog(const TempDir& dir) {
    fs::create_directory(dir / "RBSLOG.TXT");
    return {dir / "RBSLOG.TXT"};
}

Outcome RunRbsCopy(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    test::ScriptedMessages messages;
    SilentProgress progress;
    if (cancel) {
        // Cancel is asked at the first look, and its confirmation is queued before the copy
        // starts.
        progress.RequestCancel(CancelPoll(1));
        messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    }
    std::string reason;
    if (CopyFileWithProgress(inputs[0].string(), output.string(), progress, &reason))
        return {true, {}, progress.polls()};
    // A false result with no reason is the user's cancel, so the outcome has no message. With a
    // reason it is a failure, and the text below is built from the two paths and that reason.
    if (reason.empty()) return {false, {}, progress.polls()};  // cancelled
    return {false, "Cannot copy RBS log file \"" + inputs[0].string() + "\" to \"" +
                       output.string() + "\":\n" + reason};
}

// File > Utilities > T-430/431 dump to ASCII runs the console converter in process.
std::vector<fs::path> SampleDump(const TempDir& dir) {
    return {dir.Write("dump.bin", test::Bytes(test::ExampleDump("sample")))};
}
// Cut short inside its header.
std::vector<fs::path> CutShortDump(const TempDir& dir) {
    // Taken from the same sample as SampleDump, so the missing bytes are the only difference
    // between the good and the failing input.
    return {dir.Write("dump.bin", test::Bytes(test::ExampleDump("sample")).substr(0, 40))};
}

Outcome RunUnspool(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    test::ScriptedMessages messages;
    SilentProgress progress;
    if (cancel) {
        progress.RequestCancel(CancelPoll(1));
        messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    }
    UnspoolChoices choices;
    choices.input = inputs[0].string();
    choices.output = output.string();
    // Input and output both travel in the choices, so they are set before the call. The converter
    // returns true on success, and a failure's text is taken from the last message.
    const bool converted = ConvertBinaryToAscii(choices, &progress);
    return {converted, messages.last(), progress.polls()};
}

// The two downloads that use CancelOnceDataCame set countsPolls to false, because that window
// keeps no count and their outcomes give none. The three downloads set cancelKeepsCutShort; the
// converters and the RBS copy leave it at its default. Rows without makeInputs get their data from
// a simulated instrument or make it in the runner.
const Rows kInstrumentRows{
    {.name = "t-440 STN converter",
     .source = "src/instruments/t440/t440_converter.cpp",
     .makeInputs = T440Set,
     .run = RunT440,
     .makeEmptyInputs = EmptyT440Set,
     .makeFailingInputs = UnreadableT440Set},
    // The nine notes of the field-notes upload dialog (the document's notes are exported by
    // the "Export Field Notes" row).
    {.name = "field notes upload, Save",
     .source = "src/instruments/serial/field_notes.cpp",
     .run = RunFieldNotes,
     .cancels = false},
    {.name = "T-410 download",
     .source = "src/instruments/serial/t410_download.cpp",
     .run = RunT410Download,
     .cancelKeepsCutShort = true,
     .countsPolls = false},
    {.name = "ASCII/T-420 capture",
     .source = "src/instruments/serial/ascii_capture.cpp",
     .run = RunAsciiCapture,
     .cancelKeepsCutShort = true,
     .countsPolls = false},
    {.name = "T-430 data-set download",
     .source = "src/instruments/serial/t430_download.cpp",
     .run = RunT430Download,
     .runTwoOutputs = RunT430TwoDataSets,
     .cancelKeepsCutShort = true},
    {.name = "File > Import RBS data",
     .source = "src/instruments/rbs/rbs_import.cpp",
     .makeInputs = RbsLog,
     .run = RunRbsCopy,
     .makeEmptyInputs = EmptyRbsLog,
     .makeFailingInputs = UnreadableRbsLog},
    {.name = "File > Utilities > T-430/431 dump to ASCII",
     .source = "src/instruments/dump/unspool_main_routine.cpp",
     .makeInputs = SampleDump,
     .run = RunUnspool,
     .makeFailingInputs = CutShortDump},
};

}  // namespace
}  // namespace tarvex::saving
