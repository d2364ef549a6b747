// The main program's use of the dump-to-text decoder: the serial-channel scan the loader
// runs before a dump is imported, and the progress callback that can cancel a conversion.
#include "instruments/dump/dump_decoder_hooks.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "instruments/dump/dump_decoder_facade.h"
#include "instruments/dump/dump_importer.h"
#include "instruments/dump/unspool_main_routine.h"
#include "model/containers/reading_array.h"
#include "model/document/doc_services.h"
#include "model/document/doc_ui.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "platform/progress.h"
#include "settings/settings.h"
#include "support/dump/dump_encoder.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

// Picks the serial channel given, and keeps what it was offered.
class ChannelUi final : public NullDocUi {
public:
    explicit ChannelUi(int com) : m_com(com) {}
    bool SerialChannelDialog(SerialChannelRequest& request) override {
        offered = request;
        request.selection = m_com;
        request.chosenEntry = m_com;
        return true;
    }
    SerialChannelRequest offered;

private:
    int m_com;
};

// A mark, readings with serial texts on channels 1 and 3 and GPS sentences on channel 2, newest
// records last; the last twenty records (the first decoded) hold them all.
std::vector<uint8_t> SerialDump(int olderReadings = 0) {
    DumpEncoder e;
    uint32_t t = 100;
    e.Mark(t, 0, 0, 1, 1);
    for (int i = 0; i < olderReadings; ++i) e.Reading(t += 10, 48000000 + i, 48000100);
    e.SerialText(t += 10, "1 2 3 4 5 6", 3);  // too old for the scan
    for (int i = 0; i < 18; ++i) e.Reading(t += 10, 48000000 + i, 48000100);
    e.SerialText(t += 10, "$GPGGA,1,2,3,4,5,6,7,8,9", 2);
    e.SerialText(t += 10, "T 12.5 -3 7.25 11", 1);
    e.SerialText(t += 10, "T 1 2", 1);
    e.SerialText(t += 10, "A 4.5 5.5", 3);
    return e.Build();
}

// Puts back the process-wide state these tests touch: the run, the settings, the services and the
// two decoder progress globals. The callback finds its window through `g_pDecoderProgressDlg`, and
// the tests point that at a local object, so `TearDown` must clear it before another test runs a
// conversion.
class DumpDecoderHooks : public ::testing::Test {
protected:
    void SetUp() override {
        ResetThisRun();
        m_saved = AppSettings();
        m_services = Services();
        g_pDecoderProgressDlg = nullptr;
        g_nDecoderProgressTotal = -1;
    }
    void TearDown() override {
        // Runs after each test, although only the loader test registers the importer.
        RemoveImporter("t430-binary");
        Services() = m_services;
        g_pDecoderProgressDlg = nullptr;
        AppSettings() = m_saved;
        ResetThisRun();
    }
    std::string Write(const std::vector<uint8_t>& bytes) {
        // Built from a range, so zero bytes in the dump do not cut the string short.
        return m_dir.Write("serial.bin", std::string(bytes.begin(), bytes.end())).string();
    }

    TempDir m_dir{true};
    ScriptedMessages m_messages;
    Settings m_saved;
    DocServices m_services;
};

TEST_F(DumpDecoderHooks, ScanCountsTheNumbersPerChannelOfTheNewestTexts) {
    int counts[10];
    // Starting from -1 shows that the scan itself writes the zeros, for channel 0 as well, which
    // has no text at all.
    std::fill(std::begin(counts), std::end(counts), -1);
    int largest = -1;
    ScanBinarySerialChannels(Write(SerialDump(50)), counts, 10, &largest);
    // Channel 1 has texts of four numbers and of two. The count is the larger one, though the
    // newer text holds only two.
    EXPECT_EQ(counts[1], 4);
    EXPECT_EQ(counts[2], 0);  // GPS sentences are no channel data
    EXPECT_EQ(counts[3], 2);  // the six-number text is older than the scanned records
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(largest, 4);
    EXPECT_STREQ(GetUnspoolErrorText(), "");
}

TEST_F(DumpDecoderHooks, ScanIsNotStoppedByAConversionWindowLeftOver) {
    SilentProgress progress;
    progress.PressCancel();
    // A Yes is ready, so a scan that looked at this window would be cancelled. The empty message
    // list below shows that nothing was asked, and the null pointer that the scan drops the
    // window.
    m_messages.Answer(MsgAnswer::Yes);
    g_pDecoderProgressDlg = &progress;
    int counts[4] = {};
    int largest = 0;
    ScanBinarySerialChannels(Write(SerialDump()), counts, 4, &largest);
    EXPECT_EQ(counts[1], 4);
    EXPECT_EQ(g_pDecoderProgressDlg, nullptr);
    EXPECT_TRUE(m_messages.texts().empty());
}

TEST_F(DumpDecoderHooks, TheLoaderOffersTheScannedChannelsAndReadsTheChosenOne) {
    RegisterDumpImporter();
    // The loader reaches the scan through this service entry, so it must be set before the
    // document is opened.
    Services().ScanBinarySerialChannels = ScanBinarySerialChannels;
    const std::string path = Write(SerialDump());
    DocumentLoad load;
    load.options.importer = "t430-binary";
    // The 2 stands for COM2, which is channel 1 in the dump. It is no index into the offered
    // entries, where 2 would be COM4.
    ChannelUi ui(2);
    auto doc = std::make_unique<SurveyDoc>();
    doc->SetUi(&ui);
    ASSERT_TRUE(doc->OpenDocument(path, load)) << m_messages.last();
    EXPECT_EQ(ui.offered.entries,
              (std::vector<std::string>{"BINARY DATA", "DATA ON COM2", "DATA ON COM4"}));
    // Runs beside the entries without the first one: four numbers on COM2, two on COM4. Channels
    // that counted zero are not offered.
    EXPECT_EQ(ui.offered.channelCounts, (std::vector<int>{4, 2}));
    const TReadingArray& r = *doc->m_pReadingArray;
    ASSERT_EQ(r.GetLastIndex(), 1);
    EXPECT_EQ(r.GetAt(0).GetValueCount(), 2);  // "T 1 2", the newer text
    ASSERT_EQ(r.GetAt(1).GetValueCount(), 4);
    // Values are stored in thousandths, so 12.5 becomes 12500 and 11 becomes 11000.
    EXPECT_EQ(r.GetValue(1, 0), 12500);
    EXPECT_EQ(r.GetValue(1, 3), 11000);
    // The widest text sets the document's channel count, though the newest reading has only two
    // values.
    EXPECT_EQ(doc->m_nChannelCount, 4);
    // Each reading keeps where its text lies in the serial-text file.
    EXPECT_EQ(r.GetAt(0).GetRawOffset(), 0);
    // The newer text lies first in the file. Its five characters "T 1 2" and four more bytes put
    // the older text at 9.
    EXPECT_EQ(r.GetAt(1).GetRawOffset(), 4 + 5);
}

TEST_F(DumpDecoderHooks, ProgressCallbackShowsTheConversion) {
    SilentProgress progress;
    g_pDecoderProgressDlg = &progress;
    const std::string out = (m_dir.path() / "out.stn").string();
    EXPECT_EQ(RunUnspoolInProcess({"", Write(SerialDump()), out}, DecompressProgressCallback), 0);
    EXPECT_EQ(progress.status(), "Decompressing T430 VERSION 3.0");
    EXPECT_EQ(progress.pos(), 100);
    EXPECT_TRUE(std::filesystem::exists(out));
}

TEST_F(DumpDecoderHooks, ConfirmedCancelEndsTheConversionAsCancelled) {
    const std::string in = Write(SerialDump());
    const std::string out = (m_dir.path() / "out.stn").string();
    struct Case {
        MsgAnswer answer;
        int result;
        bool written;
    };
    for (const Case c : {Case{MsgAnswer::No, 0, true}, Case{MsgAnswer::Yes, 23, false}}) {
        // The output of the No case must be gone before the Yes case runs, or the check that no
        // file was written would fail.
        std::filesystem::remove(out);
        SilentProgress progress;
        progress.RequestCancel(3);
        m_messages.Clear();
        m_messages.Answer(c.answer);
        g_pDecoderProgressDlg = &progress;
        // `SetUp` resets this once per test, so the second conversion needs its own reset.
        g_nDecoderProgressTotal = -1;
        EXPECT_EQ(RunUnspoolInProcess({"", in, out}, DecompressProgressCallback), c.result);
        // Exactly one question in both cases: after a No the conversion runs to its end without
        // asking again.
        EXPECT_EQ(m_messages.texts(), std::vector<std::string>{"Are you sure you want to Cancel?"});
        EXPECT_EQ(std::filesystem::exists(out), c.written);
        if (c.result) {
            EXPECT_NE(
                std::string(GetUnspoolErrorText()).find("Conversion has been canceled by user"),
                std::string::npos);
        }
    }
}

TEST_F(DumpDecoderHooks, WithoutAWindowTheCallbackNeverCancels) {
    EXPECT_EQ(DecompressProgressCallback(0, 10, "T430 VERSION", 3, 0), 0);
    // The total keeps its starting value, so a call without a window leaves no trace for a later
    // conversion.
    EXPECT_EQ(g_nDecoderProgressTotal, -1);
}

}  // namespace
}  // namespace tarvex::test

namespace tarvex::test {
namespace {

// Needs no fixture, because this callback gets its window as an argument and not through the
// decoder globals. The position is the copied share of the total in percent: 100 of 400 gives 25.
TEST(CopyProgress, MovesTheBarAndStopsTheCopyOnlyWhenCancelIsConfirmed) {
    ScriptedMessages messages;
    SilentProgress progress;
    EXPECT_EQ(CopyProgressCallback(400, 100, &progress), 0);
    EXPECT_EQ(progress.pos(), 25);
    progress.PressCancel();
    messages.Answer(MsgAnswer::No);
    EXPECT_EQ(CopyProgressCallback(400, 200, &progress), 0);
    EXPECT_EQ(messages.last(), "Are you sure you want to Cancel?");
    progress.PressCancel();
    messages.Answer(MsgAnswer::Yes);
    EXPECT_EQ(CopyProgressCallback(400, 300, &progress), 1);
    // The bar moves to 300 of 400 even on the call that stops the copy.
    EXPECT_EQ(progress.pos(), 75);
    // No window and a total of zero are accepted, and the copy goes on.
    EXPECT_EQ(CopyProgressCallback(0, 0, nullptr), 0);
}

}  // namespace
}  // namespace tarvex::test
