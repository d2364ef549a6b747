/*
 * Runs binary dumps through the Decompress window, first with a target that only counts readings,
 * then through the document loader into a real document. The dumps are built in memory, saved to a
 * temporary folder and read back by path. The window works through a dump on timer ticks inside
 * its modal loop, so a test can wait for it to close by itself or step in between two ticks. The
 * loader tests register the importer and the window for the whole process and take both out again
 * at their end.
 */
#include "instruments/ui/decompress_dlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/eventfilter.h>
#include <wx/stattext.h>

#include "instruments/dump/dump_import_target.h"
#include "platform/folders.h"
#include "platform/refused_lines.h"
#include "support/dump/dump_encoder.h"
#include "support/dump/dump_examples.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Accepts whatever the import delivers and keeps only the number of readings, so the window can be
// tested without a document. AddReading counts and accepts in one expression: the count is at
// least 1 after the increment, so the result is true.
struct CountingTarget : IDumpImportTarget {
    long readings = 0;
    void SetSetupBlock(const uint8_t*, int) override {}
    void Reserve(long) override {}
    bool AddReading(double, int32_t, int32_t) override { return ++readings > 0; }
    bool AddMark(const dump::MarkRecord&, double, bool) override { return true; }
    void AddPause(int, double) override {}
    void AddNote(const dump::TextRecord&, double) override {}
    SerialTextOutcome AddSerialText(const dump::TextRecord&, double) override { return {}; }
    long ReadingCount() const override { return readings; }
    void SetSampleInterval(double) override {}
};

// The file name is fixed, so a test that needs two dumps at once needs two folders.
std::string Save(const test::TempDir& dir, const std::vector<uint8_t>& bytes) {
    return dir.Write("dump.bin", std::string(bytes.begin(), bytes.end())).string();
}

TEST(DecompressDlg, RunsADumpToTheEndAndCloses) {
    test::TempDir dir;
    test::ScriptedMessages messages;
    const std::string path = Save(dir, test::ExampleDump("sample"));
    CountingTarget target;
    RefusedLines refused("record");
    RefusedLines flagged("record");
    CDecompress decompress(&target, path, refused, flagged);
    CDecompressDlg dlg(&decompress, path, nullptr);
    EXPECT_EQ(dlg.GetTitle().utf8_string(), "Decompress: " + path);
    // No button is pressed here: ShowModal returns wxID_OK only because the window ends its own
    // modal loop when the dump is finished. The labels can still be read afterwards, since dlg
    // lives on the stack and is merely hidden.
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    EXPECT_TRUE(decompress.done());
    EXPECT_EQ(decompress.summary().percent, 100);
    auto text = [&](int id) {
        return static_cast<wxStaticText*>(dlg.FindWindow(id))->GetLabel().utf8_string();
    };
    EXPECT_EQ(text(CDecompressDlg::kIdPercent), "100");
    EXPECT_EQ(text(CDecompressDlg::kIdVersion), "T430 3.0");
    EXPECT_EQ(text(CDecompressDlg::kIdSurveyType), "MAPPED");
    EXPECT_EQ(text(CDecompressDlg::kIdStartX), "1234.56");
    EXPECT_EQ(target.readings, 5);
    EXPECT_TRUE(messages.requests().empty());
}

TEST(DecompressDlg, ErrorsAreShownWithTheImportTexts) {
    test::TempDir dir;
    test::ScriptedMessages messages;
    test::DumpEncoder e;
    // The dump holds this single raw byte where a record would begin, and the import has to give
    // up on it.
    e.Raw({0x3F});
    const std::string path = Save(dir, e.Build());
    CountingTarget target;
    RefusedLines refused("record");
    RefusedLines flagged("record");
    CDecompress decompress(&target, path, refused, flagged);
    EXPECT_FALSE(RunDumpImport(decompress, path, nullptr));
    // The whole list is compared, so a second message about the same failure would fail the test
    // too.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Compressed data file is corrupted"});
}

TEST(DecompressDlg, OldFirmwareYearsGetTheAdvice) {
    test::TempDir dir;
    test::ScriptedMessages messages;
    test::DumpOptions v2;
    v2.major = 2;
    test::DumpEncoder e(v2);
    // 864000 is one day in tenths of a second, so the reading lies 365 whole days into the dump's
    // clock. The unsigned product, 315360000, fits in 32 bits.
    e.Reading(365u * 864000u, 1000, 0);  // 1995
    const std::string path = Save(dir, e.Build());
    CountingTarget target;
    RefusedLines refused("record");
    RefusedLines flagged("record");
    CDecompress decompress(&target, path, refused, flagged);
    // The old year is no error: the import succeeds and the advice comes as an information
    // message.
    EXPECT_TRUE(RunDumpImport(decompress, path, nullptr));
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_NE(messages.last().find("Year is 1995 or earlier in place of correct year"),
              std::string::npos);
    // The file name is taken from IniPath(), so the check follows the name the program really
    // uses.
    EXPECT_NE(messages.last().find(" in " + IniPath().filename().string() + " file"),
              std::string::npos);
    EXPECT_EQ(messages.requests()[0].icon, MsgIcon::Information);
}

}  // namespace
}  // namespace tarvex

#include "instruments/dump/dump_importer.h"
#include "model/containers/reading_array.h"
#include "model/document/doc_ui.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"

namespace tarvex {
namespace {

TEST(DecompressDlg, DocumentLoaderImportsThroughTheWindow) {
    test::TempDir dir(true);
    test::ScriptedMessages messages;
    ResetThisRun();
    RegisterDumpImporter();
    InstallDumpImportWindow();
    const std::string path = Save(dir, test::ExampleDump("sample"));
    DocumentLoad load;
    // Names the importer to use by its registered id, the same id that RemoveImporter takes below.
    load.options.importer = "t430-binary";
    NullDocUi ui;
    SurveyDoc doc;
    doc.SetUi(&ui);
    EXPECT_TRUE(doc.OpenDocument(path, load)) << messages.last();
    ASSERT_EQ(doc.m_pReadingArray->GetLastIndex(), 4);
    EXPECT_EQ(doc.m_pReadingArray->GetAt(0).GetValue(0), 48210000);  // newest first
    EXPECT_EQ(doc.m_pReadingArray->GetAt(4).GetValue(0), 48123456);
    // The runner and the importer are process-wide; left in place they would change how later
    // tests open files.
    SetDumpImportRunner(nullptr);
    RemoveImporter("t430-binary");
    ResetThisRun();
}

// Presses the Cancel button of the Decompress window at the window's second timer tick, in
// place of that tick: by then exactly one step (header and first block) has run.
class CancelAtSecondTick final : public wxEventFilter {
public:
    // An event filter sees the events of the whole application before their handlers do. wxWidgets
    // keeps a plain pointer to it, so the destructor has to take it off the list.
    CancelAtSecondTick() { wxEvtHandler::AddFilter(this); }
    ~CancelAtSecondTick() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() != wxEVT_TIMER) return Event_Skip;
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dlg = dynamic_cast<CDecompressDlg*>(window);
            // The order of the conditions matters: ticks grows only while a Decompress window is
            // modal, so timers that fire before it is up are not counted. The first tick passes
            // through and runs its step, the second becomes the click, and later ones would pass
            // through again.
            if (!dlg || !dlg->IsModal() || ++ticks != 2) continue;
            auto* cancel = wxDynamicCast(dlg->FindWindow(wxID_CANCEL), wxButton);
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(cancel);
            cancel->GetEventHandler()->ProcessEvent(click);
            // Swallows the timer event; if it went on to the window, a second block could be
            // imported after the cancel.
            return Event_Processed;
        }
        return Event_Skip;
    }
    int ticks = 0;
};

// Cancel in the Decompress window stops the import between blocks: the document loader
// reports the open as failed, and nothing else is said.
TEST(DecompressDlg, CancelStopsTheImportAndNothingOpens) {
    test::TempDir dir(true);
    test::ScriptedMessages messages;
    ResetThisRun();
    RegisterDumpImporter();
    InstallDumpImportWindow();
    test::DumpEncoder e;
    for (uint32_t block = 0; block < 3; ++block) {
        // The encoder starts with a block open, so only the second and third need a new one. Times
        // run from 1000 to 1230 without going back.
        if (block) e.NewBlock();
        for (uint32_t i = 0; i < 4; ++i)
            e.Reading(1000 + block * 100 + i * 10, 48000000 + int32_t(i), 0);
    }
    const std::string path = Save(dir, e.Build());
    DocumentLoad load;
    load.options.importer = "t430-binary";
    NullDocUi ui;
    SurveyDoc doc;
    doc.SetUi(&ui);
    {
        // The inner scope removes the filter as soon as the open returns. A count of exactly 2
        // shows that no further tick reached a modal Decompress window after the click.
        CancelAtSecondTick cancel;
        EXPECT_FALSE(doc.OpenDocument(path, load));
        EXPECT_EQ(cancel.ticks, 2);
    }
    EXPECT_TRUE(messages.requests().empty()) << messages.last();
    // A failed open still leaves the document's arrays in place, with the readings of the finished
    // block in them.
    ASSERT_NE(doc.m_pReadingArray, nullptr);
    EXPECT_EQ(doc.m_pReadingArray->GetLastIndex(), 3)
        << "one block of four readings, then the stop";
    // The cancelled window must be gone, not just hidden: a hidden one would still be in the list
    // of top level windows.
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_EQ(dynamic_cast<CDecompressDlg*>(window), nullptr);
    SetDumpImportRunner(nullptr);
    RemoveImporter("t430-binary");
    ResetThisRun();
}

}  // namespace
}  // namespace tarvex
