// KVR databases in the desktop program: opened through the open dispatch, the column-file
// import dialog, and the line edits run as the KVR Tools commands run them.
#include <cstring>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "app/open/open_dispatch.h"
#include "app/ui/doc_manager.h"
#include "app/ui/doc_template.h"
#include "app/ui/main_frame.h"
#include "gui/command_ids.h"
#include "kvr/kvr_import.h"
#include "kvr/kvr_opener.h"
#include "kvr/surfer_to_kvr/columns_to_kvr.h"
#include "kvr/ui/export_kvr_dlg.h"
#include "kvr/ui/kvr_commands.h"
#include "kvr/ui/kvr_merge_line_dlg.h"
#include "kvr/ui/kvr_modify_line_num_dlg.h"
#include "kvr/ui/kvr_split_line_dlg.h"
#include "kvr/ui/surfer_to_kvr_dlg.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/grid/line_array.h"
#include "model/open/document_templates.h"
#include "model/open/open_dispatch_ui.h"
#include "model/ui/survey_document.h"
#include "settings/shell_settings.h"
#include "support/kvr_file_builder.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/ui/kvr_window_fixture.h"
#include "support/ui/menu_choice.h"
#include "support/ui/when_shown.h"
#include "views/map/ui/map_view.h"

namespace tarvex {
namespace {

using test::WhenShown;

const char* const kColumns =
    "LINE X Y TIME MAG\r\n"
    "5 500000 4500000 10:00:00 51000.5\r\n"
    "5 500001 4500000 10:00:01 51001.5\r\n"
    "7 500002 4500010 10:00:02 51002.5\r\n";

// Collects line numbers in the document's own order, which for these databases is the reverse of
// the file's: a file holding 5 then 7 gives {7, 5}. GetLastIndex() is an index and not a count,
// hence the inclusive loop.
std::vector<int> LineNumbers(SurveyDoc& doc) {
    std::vector<int> numbers;
    TLineArray& lines = *doc.m_pLineArray;
    for (int i = 0; i <= lines.GetLastIndex(); ++i) numbers.push_back(lines.GetLineNumber(i));
    return numbers;
}

// Counts the positions of the first line that carries the number. First and last index are both
// inclusive, so a line of a single record, where they are equal, gives 1. A number that is not in
// the document gives 0 and not a failure, so the caller's comparison reports it.
int PositionsOfLine(SurveyDoc& doc, int number) {
    TLineArray& lines = *doc.m_pLineArray;
    for (int i = 0; i <= lines.GetLastIndex(); ++i)
        if (lines.GetLineNumber(i) == number)
            return lines.GetLastIndex(i) - lines.GetFirstIndex(i) + 1;
    return 0;
}

// Sends the button event straight to the dialog's handler and reports how it ended. A result of 0
// means that the handler refused and left the dialog open.
int PressOk(wxDialog& dialog, int okId = wxID_OK) {
    wxCommandEvent ok(wxEVT_BUTTON, okId);
    // Clears the code left by an earlier press; without this a refusal after an accepted press
    // would read as accepted.
    dialog.SetReturnCode(0);
    dialog.ProcessWindowEvent(ok);
    return dialog.GetReturnCode();
}

// Helpers shared by the tests below, on top of the frame, document manager, temporary directory
// and scripted messages of the base fixture. Dialog handlers and message answers have to be set up
// before the event that needs them, because the event is processed completely before control
// returns to the test.
class KvrDesktop : public test::KvrWindowFixture {
protected:
    // The database the column import writes from kColumns (lines 5 and 7).
    std::string ConvertedDatabase() {
        const auto in = dir.Write("survey.dat", kColumns);
        const std::string out = (dir / "survey.kvr").string();
        // Entry i is the KVR field that column i goes to, so the fifth column, MAG, lands in field
        // 10, the master magnetometer reading. Field 1 gets no column.
        const int mapping[] = {0, 2, 3, 4, 10};
        std::string message;
        // Zero means success, and the message is printed otherwise. This has to be EXPECT, since a
        // gtest ASSERT cannot be used in a function that returns a value; after a failure the path
        // is still returned and the caller's open fails in turn.
        EXPECT_EQ(0, kvr::ConvertColumnsToKvr(in.string(), out, mapping, 5, 0, message)) << message;
        return out;
    }
    // File > Save of the active database, taking the export choice the dialog offers and
    // replacing the existing file.
    void FileSaveWithExportNow() {
        // Answers the question about replacing the file, which already exists because the database
        // was opened from it.
        messages.Answer(MsgAnswer::Yes);
        WhenShown<CExportKVR>([](CExportKVR& dialog) {
            wxCommandEvent exportNow(wxEVT_BUTTON, CExportKVR::kIdExportNow);
            dialog.ProcessWindowEvent(exportNow);
        });
        wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
        frame->ProcessWindowEvent(save);
    }
    // Returns null when there is no document or more than one, as well as when the single one is
    // of another type. After a line edit a non-null result therefore also shows that the reopened
    // database replaced the old document and was not opened beside it.
    CTarvex96Doc* OnlyDocument() {
        if (manager.GetDocumentsVector().size() != 1) return nullptr;
        return dynamic_cast<CTarvex96Doc*>(manager.GetDocumentsVector()[0]);
    }
};

// Opens the same converted file twice, first under the KVR filter and then with no filter given,
// and compares what the document holds with the rows of kColumns.
TEST_F(KvrDesktop, ConvertedDatabaseOpensThroughTheKvrFilterAndTheChain) {
    const std::string path = ConvertedDatabase();
    CTarvex96Doc* doc = OpenByKvrFilter(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetDocumentTemplate(), templates.m_pMapTemplate);
    EXPECT_NE(dynamic_cast<CTarvex96View*>(doc->GetFirstView()), nullptr);
    EXPECT_EQ(1, doc->m_bKvrDatabase);
    EXPECT_EQ((std::vector<int>{7, 5}), LineNumbers(*doc));
    EXPECT_EQ(2, PositionsOfLine(*doc, 5));
    EXPECT_EQ(1, PositionsOfLine(*doc, 7));
    EXPECT_EQ(10, AppShellSettings().g_iOpenFilterIndex);
    EXPECT_EQ(path, doc->GetPathName());

    // Without a filter the opener chain finds it too; a foreign file it declines.
    EXPECT_TRUE(dispatch.OpenDocumentFile(path).opened()) << messages.last();
    // Opening a path that is already open adds a second document; the first one is not reused.
    EXPECT_EQ(2u, manager.GetDocumentsVector().size());
    // Drops earlier messages so that the list compared below holds just what the text file caused.
    messages.Clear();
    const std::string text = dir.Write("notes.txt", "just some words\n").string();
    EXPECT_EQ(OpenResult::Kind::NotMine, dispatch.OpenDocumentFile(text).kind);
    EXPECT_EQ((std::vector<std::string>{"UNKNOWN FILE TYPE"}), messages.texts());
}

// The coordinates in the records decide which kind of document opens: 12.5 and 45.1 are read as
// longitude and latitude, while kNoValue in both places leads to the base station template.
TEST_F(KvrDesktop, LonLatDatabasesBecomeTheGpsDocumentAndNoPositionsABaseStation) {
    using test::KvrFileBuilder;
    const std::string lonLat =
        dir.Write(
               "track.kvr",
               KvrFileBuilder().Line(1, {KvrFileBuilder::Record(1, 12.5f, 45.1f, 100000)}).Bytes())
            .string();
    CTarvex96Doc* first = OpenByKvrFilter(lonLat);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDocumentTemplate(), templates.m_pMapTemplate);
    EXPECT_TRUE(ThisRun().gpsDocumentOpen);
    EXPECT_EQ(first, ThisRun().gpsDocument);
    EXPECT_EQ(1, first->m_bGeographic);
    // A second one still opens and takes the GPS document's place.
    CTarvex96Doc* second = OpenByKvrFilter(lonLat);
    ASSERT_NE(second, nullptr);
    // The run session holds one GPS document, so the later open overwrites the pointer even though
    // the first document has not been closed.
    EXPECT_EQ(second, ThisRun().gpsDocument);

    const std::string base =
        dir.Write("base.kvr",
                  KvrFileBuilder()
                      .Line(1, {KvrFileBuilder::Record(1, kvr::kNoValue, kvr::kNoValue, 100000)})
                      .Bytes())
            .string();
    CTarvex96Doc* station = OpenByKvrFilter(base);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->GetDocumentTemplate(), templates.m_pBaseStationTemplate);

    // A vanished file is named.
    messages.Clear();
    EXPECT_EQ(OpenResult::Kind::NothingOpened,
              dispatch.Open(OpenRequest::UnderLine((dir / "gone.kvr").string(), "kvr")).kind);
    // The order matters in this comparison: the message with the path comes first, then the
    // general one for the KVR format.
    EXPECT_EQ((std::vector<std::string>{"CANNOT OPEN " + (dir / "gone.kvr").string(),
                                        "CANNOT OPEN KVR FILE"}),
              messages.texts());
}

// File > Save of a database goes through its map view's KVR export, preset with the
// database's own path. Only a written database counts as saved.
TEST_F(KvrDesktop, FileSaveWritesTheDatabaseThroughItsMapViewAndACancelKeepsTheEdits) {
    using test::KvrFileBuilder;
    std::vector<kvr::DataRecord> five, seven;
    for (int f = 1; f <= 3; ++f)
        five.push_back(KvrFileBuilder::Record(f, 500000 + f, 4500000, 100000 + 10 * f));
    for (int f = 4; f <= 5; ++f)
        seven.push_back(KvrFileBuilder::Record(f, 500000 + f, 4500010, 100000 + 10 * f));
    const std::string path =
        dir.Write("survey.kvr", KvrFileBuilder().Line(5, five).Line(7, seven).Bytes()).string();
    CTarvex96Doc* doc = OpenByKvrFilter(path);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(dynamic_cast<CTarvex96View*>(doc->GetFirstView()), nullptr);
    // File > Save acts on the active document, so the view is activated before the menu event is
    // sent.
    manager.ActivateView(doc->GetFirstView(), true);
    // The file no longer holds the document's data: only a real save brings it back.
    dir.Write("survey.kvr", "stale");
    auto fileSave = [this] {
        wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
        frame->ProcessWindowEvent(save);
    };
    // Filled by the cancel handler from the dialog's path field. It lives outside the handler so
    // that the test can check it after the dialog has gone.
    std::string presetPath;
    auto cancel = [&](CExportKVR& dialog) {
        presetPath = static_cast<wxTextCtrl*>(dialog.FindWindow(CExportKVR::kIdPath))
                         ->GetValue()
                         .utf8_string();
        dialog.EndModal(wxID_CANCEL);
    };

    // Stands in for an edit. Without the flag OnSaveModified would have nothing to ask about, and
    // the checks that a cancel keeps the document modified would mean nothing.
    doc->Modify(true);
    WhenShown<CExportKVR>(cancel);
    fileSave();
    EXPECT_EQ(path, presetPath);
    EXPECT_TRUE(doc->IsModified());
    // The cancelled export must not have touched the file, which still holds the text put there in
    // place of the database.
    EXPECT_EQ("stale", test::TempDir::Read(path));
    // Closing still asks; a save cancelled there keeps the document open.
    messages.Answer(MsgAnswer::Yes);
    // Emptied so that the second comparison can succeed only if the dialog was shown again and
    // filled it anew.
    presetPath.clear();
    WhenShown<CExportKVR>(cancel);
    // The answer Yes asks for a save, the save opens the export dialog, and its cancel has to
    // travel back as false, which in wxWidgets stops the document from closing.
    EXPECT_FALSE(doc->OnSaveModified());
    EXPECT_EQ(path, presetPath);
    EXPECT_TRUE(doc->IsModified());

    messages.Clear();
    messages.Answer(MsgAnswer::Yes);  // replace the existing file
    WhenShown<CExportKVR>([](CExportKVR& dialog) {
        wxCommandEvent exportNow(wxEVT_BUTTON, CExportKVR::kIdExportNow);
        dialog.ProcessWindowEvent(exportNow);
    });
    fileSave();
    EXPECT_FALSE(doc->IsModified()) << messages.last();
    // Reads the database back from disk as a second document. The open can work only if the export
    // replaced the stale text.
    CTarvex96Doc* reopened = OpenByKvrFilter(path);
    ASSERT_NE(reopened, nullptr) << messages.last();
    EXPECT_EQ((std::vector<int>{7, 5}), LineNumbers(*reopened));
    EXPECT_EQ(3, PositionsOfLine(*reopened, 5));
    EXPECT_EQ(2, PositionsOfLine(*reopened, 7));
}

// Lines of a single record (the first, one between longer lines, the last) survive File > Save.
TEST_F(KvrDesktop, FileSaveKeepsLinesOfASingleRecord) {
    using test::KvrFileBuilder;
    const std::vector<std::pair<int, int>> lineSizes = {{3, 1}, {5, 3}, {6, 1}, {7, 2}, {9, 1}};
    KvrFileBuilder b;
    float f = 1;
    for (const auto& [number, size] : lineSizes) {
        std::vector<kvr::DataRecord> records;
        for (int k = 0; k < size; ++k, ++f)
            records.push_back(KvrFileBuilder::Record(f, 500000 + f, 4500000 + number, 100000 + f));
        b.Line(number, records);
    }
    const std::string path = dir.Write("survey.kvr", b.Bytes()).string();
    CTarvex96Doc* doc = OpenByKvrFilter(path);
    ASSERT_NE(doc, nullptr);
    manager.ActivateView(doc->GetFirstView(), true);
    doc->Modify(true);
    // The document was marked as modified just before, so the cleared flag afterwards is evidence
    // that the export reported a completed save.
    FileSaveWithExportNow();
    EXPECT_FALSE(doc->IsModified()) << messages.last();

    CTarvex96Doc* reopened = OpenByKvrFilter(path);
    ASSERT_NE(reopened, nullptr) << messages.last();
    EXPECT_EQ((std::vector<int>{9, 7, 6, 5, 3}), LineNumbers(*reopened));
    for (const auto& [number, size] : lineSizes)
        EXPECT_EQ(size, PositionsOfLine(*reopened, number)) << number;
    const TReadingArray& before = *doc->m_pReadingArray;
    const TReadingArray& after = *reopened->m_pReadingArray;
    // Must stop the test on a mismatch, because the loop below uses the same row index for both
    // arrays.
    ASSERT_EQ(before.GetLastIndex(), after.GetLastIndex());
    // Compares the first document, still in memory, with the one read back, over value columns 0
    // to 16 and without tolerance, since saving must not alter a reading.
    for (int r = 0; r <= before.GetLastIndex(); ++r)
        for (int c = 0; c <= 16; ++c)
            EXPECT_EQ(before.GetValue(r, c), after.GetValue(r, c)) << r << "," << c;
}

// A database with damaged records opens with its sound records and says how many it left out;
// File > Save writes each of those once, tells that the damaged ones are no longer in the
// file, and the file reopens as it was saved.
TEST_F(KvrDesktop, FileSaveOfADamagedDatabaseKeepsEverySoundRecordAndTellsTheRest) {
    using test::SurveyDataRecordOffset;
    // Two lines of 200 give 400 records. The refused counts and the record numbers in the expected
    // messages are worked out from this value.
    constexpr int kPerLine = 200;
    const struct {
        const char* name;
        std::function<void(std::string&)> damage;
        int refused;
        std::string told;  // at open, after "<refused> record(s) of <path> "
    } cases[] = {
        // Clock fields counted on as plain numbers, so that the seconds of 4 in 10 read 60-99,
        // and one record overwritten with 0xFF bytes.
        {"damaged clocks",
         [](std::string& bytes) {
             // Record n gets 100000 + (n - 1), so record 61 reads 100060 and is the first with
             // seconds outside 0-59. Records 61-100, 161-200, 261-300 and 361-400 are refused,
             // which makes 160.
             for (int n = 1; n <= 2 * kPerLine; ++n)
                 test::DamageDataRecord(
                     bytes, SurveyDataRecordOffset(n, kPerLine),
                     [n](kvr::DataRecord& r) { r[kvr::kTime] = 100000.0f + (n - 1); });
             // Record 101 would read 100100, a valid time, so overwriting it adds one refusal to
             // the 160 and gives 161. It lies after record 61 and so does not change which record
             // the message names as the first.
             std::memset(bytes.data() + SurveyDataRecordOffset(101, kPerLine), 0xFF,
                         kvr::kRecordSize);
         },
         2 * kPerLine * 40 / 100 + 1,
         "were left out: they cannot be read whole; the first is record 61 \"line 1, fiducial "
         "61, time 100060\": its seconds 60 are outside 0-59."},
        // 37 bytes cut out of line 1: the records after the hole lie off their places.
        {"a hole in line 1",
         [](std::string& bytes) { bytes.erase(SurveyDataRecordOffset(100, kPerLine), 37); }, 1,
         "was left out: it cannot be read whole; the first is record 100 \"line 1, after "
         "fiducial 99, time 100138\": the line has lost 37 bytes there: what is left of them is "
         "no whole record."},
    };
    // Numbers the files so that each case gets its own path.
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built afresh for each case, so the damage of one does not carry over to the next.
        std::string bytes = test::SurveyDatabase(2, kPerLine);
        c.damage(bytes);
        // A database of its own each: the first stays open.
        const std::string path =
            dir.Write("survey" + std::to_string(++file) + ".kvr", bytes).string();
        // Gives 400 - 161 = 239 records for the damaged clocks and 400 - 1 = 399 for the hole.
        const int sound = 2 * kPerLine - c.refused;
        // The message at opening and the one after saving share this wording, singular for one
        // record and plural otherwise, so it is built once and used in both checks.
        const std::string count =
            std::to_string(c.refused) + (c.refused == 1 ? " record of " : " records of ") + path;

        messages.Clear();
        CTarvex96Doc* doc = OpenByKvrFilter(path);
        // A failed ASSERT leaves the whole test and not just this case, so the cases after it
        // would not run.
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(messages.Saw(count + " " + c.told)) << messages.last();
        EXPECT_EQ(sound, PositionsOfLine(*doc, 1) + PositionsOfLine(*doc, 2));
        manager.ActivateView(doc->GetFirstView(), true);

        doc->Modify(true);
        messages.Clear();
        FileSaveWithExportNow();
        EXPECT_FALSE(doc->IsModified()) << messages.last();
        EXPECT_TRUE(messages.Saw("The KVR database " + path +
                                 " was saved without some of its records.\n" + count +
                                 (c.refused == 1 ? " refused when the database was opened is no "
                                                   "longer in it"
                                                 : " refused when the database was opened are no "
                                                   "longer in it")))
            << messages.last();
        // Each of the two lines adds a header and a LAG record to its data, hence the 4. For the
        // damaged clocks that is 4 + 239 = 243 records, with no room left for a refused or
        // repeated one.
        EXPECT_EQ(static_cast<std::uintmax_t>(kvr::kRecordSize) * (4 + sound),
                  std::filesystem::file_size(path));

        messages.Clear();
        CTarvex96Doc* reopened = OpenByKvrFilter(path);
        ASSERT_NE(reopened, nullptr) << messages.last();
        // The saved file must open without a word: any message here would mean that damage had
        // been written back.
        EXPECT_TRUE(messages.texts().empty()) << messages.last();
        const TReadingArray& before = *doc->m_pReadingArray;
        const TReadingArray& after = *reopened->m_pReadingArray;
        ASSERT_EQ(before.GetLastIndex(), after.GetLastIndex());
        for (int r = 0; r <= before.GetLastIndex(); ++r) {
            EXPECT_EQ(before.GetTime(r), after.GetTime(r)) << r;
            for (int ch = 0; ch <= 16; ++ch)
                EXPECT_EQ(before.GetValue(r, ch), after.GetValue(r, ch)) << r << "," << ch;
        }
    }
}

TEST_F(KvrDesktop, MergeLinesReopensTheDatabaseWithOneLine) {
    ASSERT_NE(OpenByKvrFilter(ConvertedDatabase()), nullptr);
    CTarvex96Doc* doc = OnlyDocument();
    ASSERT_NE(doc, nullptr);
    // The flag picks the dialog, true for Merge Lines and false for Split Line, and so decides
    // which cast is valid in the callback. The callback takes the place of showing the dialog, and
    // its result tells the command whether to go on.
    const bool done = RunKvrLineEdit(*doc, frame, true, [](wxDialog& d) {
        auto& merge = static_cast<CKVRMergeLineDlg&>(d);
        EXPECT_EQ("5", merge.lineList()->GetString(0));
        merge.lineList()->SetSelection(0);
        return PressOk(merge);
    });
    ASSERT_TRUE(done) << messages.last();
    // The edit reopens the database, so the document is looked up again and the earlier pointer is
    // not used any more.
    CTarvex96Doc* reopened = OnlyDocument();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ((std::vector<int>{5}), LineNumbers(*reopened));
    EXPECT_EQ(3, PositionsOfLine(*reopened, 5));
    // The last index is 2 for three readings, so none was lost or doubled in the merge.
    EXPECT_EQ(2, reopened->m_pReadingArray->GetLastIndex());
}

TEST_F(KvrDesktop, MergeOfTheLastLineStaysOpenAndCancelKeepsTheDocument) {
    ASSERT_NE(OpenByKvrFilter(ConvertedDatabase()), nullptr);
    CTarvex96Doc* doc = OnlyDocument();
    const bool done = RunKvrLineEdit(*doc, frame, true, [this](wxDialog& d) {
        auto& merge = static_cast<CKVRMergeLineDlg&>(d);
        merge.lineList()->SetSelection(1);
        EXPECT_EQ(0, PressOk(merge));
        EXPECT_EQ("CANNOT MERGE THE LAST LINE", messages.last());
        return static_cast<int>(wxID_CANCEL);
    });
    EXPECT_FALSE(done);
    // The same pointer as before shows that a cancelled edit neither closes nor reopens the
    // document.
    EXPECT_EQ(doc, OnlyDocument());
}

TEST_F(KvrDesktop, SplitChecksTheFiducialAndReopensWithTheNewLine) {
    using test::KvrFileBuilder;
    std::vector<kvr::DataRecord> five;
    for (int f = 1; f <= 4; ++f)
        five.push_back(KvrFileBuilder::Record(f, 500000 + f, 4500000, 100000 + f));
    const std::string path =
        dir.Write("lines.kvr", KvrFileBuilder()
                                   .Line(5, five)
                                   .Line(7, {KvrFileBuilder::Record(5, 500009, 4500000, 100009)})
                                   .Bytes())
            .string();
    ASSERT_NE(OpenByKvrFilter(path), nullptr);
    CTarvex96Doc* doc = OnlyDocument();
    const bool done = RunKvrLineEdit(*doc, frame, false, [this](wxDialog& d) {
        auto& split = static_cast<CKVRSplitLineDlg&>(d);
        EXPECT_EQ("( available fiducial range from 1 to 4 )", split.RangeText());
        EXPECT_EQ("2", split.firstFiducialField()->GetValue());
        EXPECT_EQ("9999", split.newNumberField()->GetValue());
        // At the line's first fiducial the old line would be left empty.
        split.firstFiducialField()->ChangeValue("1");
        EXPECT_EQ(0, PressOk(split));
        EXPECT_EQ(
            "\"Enter first fiducial of the new line segment\" must be a whole number from 2 to 4.",
            messages.last());
        // The fiducial field still holds the refused 1 at this point, yet the duplicate number is
        // what gets reported, so the dialog checks the line number before the fiducial.
        split.newNumberField()->ChangeValue("7");
        EXPECT_EQ(0, PressOk(split));
        EXPECT_EQ("Duplicate line number not allowed", messages.last());
        split.newNumberField()->ChangeValue("6");
        split.firstFiducialField()->ChangeValue("3");
        return PressOk(split);
    });
    ASSERT_TRUE(done) << messages.last();
    CTarvex96Doc* reopened = OnlyDocument();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ((std::vector<int>{7, 6, 5}), LineNumbers(*reopened));
    EXPECT_EQ(2, PositionsOfLine(*reopened, 5));
    EXPECT_EQ(2, PositionsOfLine(*reopened, 6));
}

TEST_F(KvrDesktop, ModifyShowsTheFileTextAndRewritesFileAndDocument) {
    const std::string path = ConvertedDatabase();
    CTarvex96Doc* doc = OpenByKvrFilter(path);
    ASSERT_NE(doc, nullptr);
    // The dialog is built but not shown; the test drives its list and buttons directly. It works
    // on the open document, which is changed in place and not reopened.
    CKVRModifyLineNumDlg dialog(frame, *doc);
    wxListCtrl* list = dialog.list();
    ASSERT_EQ(2, list->GetItemCount());
    EXPECT_EQ("0", list->GetItemText(0, 0));
    // The number appears as the file holds it, right-aligned in eight characters, and the lag
    // likewise as text.
    EXPECT_EQ("       5", list->GetItemText(0, 1));
    EXPECT_EQ("0.00", list->GetItemText(0, 2));
    // Replaces the nested dialog that EditItem would otherwise show, so the entry is changed
    // without a modal loop.
    dialog.SetChangeEditor([](CKVRChangeLineNumDlg& change) {
        EXPECT_EQ("5", change.numberField()->GetValue());
        change.numberField()->ChangeValue("12");
        change.lagField()->ChangeValue("2.5");
        return change.TakeValues();
    });
    dialog.EditItem(0);
    EXPECT_EQ("12", list->GetItemText(0, 1));
    EXPECT_EQ("2.500000", list->GetItemText(0, 2));
    EXPECT_EQ(wxID_OK, PressOk(dialog));
    const std::string bytes = test::TempDir::Read(path);
    // The changed number is written left-aligned and padded to the full eight characters of the
    // field.
    EXPECT_EQ("12      ", bytes.substr(0, 8));
    EXPECT_EQ("       7", bytes.substr(4 * 64, 8));  // untouched lines keep their alignment
    EXPECT_EQ((std::vector<int>{7, 12}), LineNumbers(*doc));
    // The lag was entered for list item 0, but the list follows the file and the document runs the
    // other way, so the line is found at index 1.
    EXPECT_FLOAT_EQ(2.5f, doc->m_pLineArray->GetLag(1));
}

// After Modify the file holds a left-aligned number beside the converter's right-aligned
// ones; the Merge Lines and Split Line lists still show all numbers alike.
TEST_F(KvrDesktop, LineListsShowNumbersAlikeAfterModify) {
    // The commands are installed before the menu bar is rebuilt, and the menu events sent below
    // rely on them.
    InstallKvrCommands(*frame, manager, frame->KvrRun());
    frame->RebuildMenuBar();
    CTarvex96Doc* doc = OpenByKvrFilter(ConvertedDatabase());
    ASSERT_NE(doc, nullptr);
    manager.ActivateView(doc->GetFirstView(), true);
    auto menu = [this](int id) {
        wxCommandEvent click(wxEVT_MENU, id);
        frame->ProcessWindowEvent(click);
    };
    test::WhenShown<CKVRModifyLineNumDlg>([](CKVRModifyLineNumDlg& modify) {
        modify.SetChangeEditor([](CKVRChangeLineNumDlg& change) {
            change.numberField()->ChangeValue("12");
            return change.TakeValues();
        });
        modify.EditItem(0);
        PressOk(modify);
    });
    menu(cmd::kKvrModifyLines);
    // Makes sure that the file really holds a left-aligned number; otherwise the lists below would
    // have no difference in alignment to even out.
    ASSERT_EQ("12      ", test::TempDir::Read(doc->GetPathName()).substr(0, 8));

    auto listed = [](wxListBox* list) {
        std::vector<std::string> items;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            items.push_back(list->GetString(i).utf8_string());
        return items;
    };
    // Both start empty, so a dialog that never appeared fails the comparison at the end.
    std::vector<std::string> merged, split;
    test::WhenShown<CKVRMergeLineDlg>([&](CKVRMergeLineDlg& merge) {
        merged = listed(merge.lineList());
        merge.EndModal(wxID_CANCEL);
    });
    menu(cmd::kKvrMergeLines);
    test::WhenShown<CKVRSplitLineDlg>([&](CKVRSplitLineDlg& dialog) {
        split = listed(dialog.lineList());
        dialog.EndModal(wxID_CANCEL);
    });
    menu(cmd::kKvrSplitLine);
    // In file order and without padding, although one number is stored left-aligned and the other
    // right-aligned.
    const std::vector<std::string> expected{"12", "7"};
    EXPECT_EQ(expected, merged) << messages.last();
    EXPECT_EQ(expected, split) << messages.last();
}

TEST_F(KvrDesktop, SurferToKvrDialogWritesTheDatabaseAndOpensIt) {
    const std::string in = dir.Write("survey.dat", kColumns).string();
    const std::string out = (dir / "made.kvr").string();
    // The new database opens as a database, without the column-file dialog.
    int columnDialogs = 0;
    // Counts calls and answers Cancel, so a wrong turn to the column-file dialog would show in the
    // counter and would not wait for input.
    OpenDialogs().columnFile = [&columnDialogs](const std::string&, const ColumnDialogPreset&,
                                                ImportSettings&) {
        ++columnDialogs;
        return ColumnDialogAnswer::Cancel;
    };
    RunSurferToKvr(frame, [&](wxDialog& d) {
        auto& dialog = static_cast<CSurferToKvrDlg&>(d);
        EXPECT_FALSE(dialog.surferFields()->IsEnabled());
        // SetValue sends a text event, which ChangeValue does not; the field list becomes enabled
        // in response to the new input name.
        dialog.inputField()->SetValue(in);
        EXPECT_TRUE(dialog.surferFields()->IsEnabled());
        EXPECT_EQ("* LINE", dialog.surferFields()->GetString(0));
        EXPECT_EQ(17u, dialog.kvrFields()->GetCount());
        dialog.SelectSurferField(4);
        // MAG, column 4, is first matched to KVR field 5. The next selection moves it to 10, the
        // same target that ConvertedDatabase uses.
        EXPECT_EQ(5, dialog.kvrFields()->GetSelection());
        dialog.SelectKvrField(10);  // MASTER MAG
        EXPECT_EQ(0, PressOk(dialog, CSurferToKvrDlg::kIdOk));
        EXPECT_EQ("There is no file name for output. Please assign one.", messages.last());
        dialog.outputField()->SetValue(out);
        return PressOk(dialog, CSurferToKvrDlg::kIdOk);
    });
    // The hook is reached through a function outside the fixture, and its lambda refers to a local
    // counter. It is removed before the first ASSERT that could leave the test, so no later open
    // can call it.
    OpenDialogs().columnFile = nullptr;
    EXPECT_EQ(0, columnDialogs);
    CTarvex96Doc* opened = OnlyDocument();
    ASSERT_NE(opened, nullptr) << messages.last();
    EXPECT_EQ(out, opened->GetPathName());
    EXPECT_EQ(1, opened->m_bKvrDatabase);
    EXPECT_EQ((std::vector<int>{7, 5}), LineNumbers(*opened));
    const std::string bytes = test::TempDir::Read(out);
    // Seven records of 64 bytes: two headers, two LAG records and three data records. As an ASSERT
    // it also keeps the copy below within the bytes that were read.
    ASSERT_EQ(448u, bytes.size());
    kvr::RecordBytes r;
    std::memcpy(r.data(), bytes.data() + 128, 64);
    EXPECT_EQ(51000.5f, kvr::DecodeDataRecord(r)[kvr::kMasterMag]);
}

// KVR Tools > Export KVR File proposes the database's own name: exported over itself with
// nothing changed, the database comes back byte for byte, its line headers' text and filler
// and its LAG records as they were read.
TEST_F(KvrDesktop, ExportOverItselfUnchangedWritesTheSameBytes) {
    const std::string path = ConvertedDatabase();
    // Read before the export, which overwrites this same file.
    const std::string before = test::TempDir::Read(path);
    CTarvex96Doc* doc = OpenByKvrFilter(path);
    ASSERT_NE(doc, nullptr);
    manager.ActivateView(doc->GetFirstView(), true);
    // The command is chosen from the menu of the frame that holds the map view, not from the main
    // frame.
    auto* child = dynamic_cast<wxFrame*>(doc->GetFirstView()->GetFrame());
    ASSERT_NE(child, nullptr);
    std::string proposed;
    messages.Answer(MsgAnswer::Yes);  // replace the existing file
    WhenShown<CExportKVR>([&](CExportKVR& dialog) {
        proposed = static_cast<wxTextCtrl*>(dialog.FindWindow(CExportKVR::kIdPath))
                       ->GetValue()
                       .utf8_string();
        wxCommandEvent exportNow(wxEVT_BUTTON, CExportKVR::kIdExportNow);
        dialog.ProcessWindowEvent(exportNow);
    });
    test::ChooseMenuItem(*child, cmd::kExportKvrFile, "Export KVR File");
    EXPECT_EQ(proposed, path);
    const std::string after = test::TempDir::Read(path);
    ASSERT_EQ(after.size(), before.size()) << messages.last();
    // Compares record by record, so a failure names the record, counted from 1, instead of
    // printing two whole files.
    for (std::size_t record = 0; record < before.size() / kvr::kRecordSize; ++record)
        EXPECT_EQ(after.substr(record * kvr::kRecordSize, kvr::kRecordSize),
                  before.substr(record * kvr::kRecordSize, kvr::kRecordSize))
            << "record " << record + 1;
}

TEST_F(KvrDesktop, KvrToolsMenuCommandsFollowTheActiveDocument) {
    InstallKvrCommands(*frame, manager, frame->KvrRun());
    frame->RebuildMenuBar();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar->FindItem(cmd::kKvrMergeLines), nullptr);
    // GetItemLabel keeps the mnemonic mark, so the ampersand belongs to the expected text.
    EXPECT_EQ("M&erge Lines", bar->FindItem(cmd::kKvrMergeLines)->GetItemLabel());
    // Sends the update event that wxWidgets uses to refresh menu items and reads back the
    // handler's verdict, so no menu has to be opened.
    auto enabled = [&](int id) {
        wxUpdateUIEvent e(id);
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
        return e.GetEnabled();
    };
    // The conversion starts from a column file and is offered with no document open, while the
    // line edits need an active KVR database.
    EXPECT_TRUE(enabled(cmd::kSurferToKvr));
    EXPECT_FALSE(enabled(cmd::kKvrModifyLines));
    CTarvex96Doc* doc = OpenByKvrFilter(ConvertedDatabase());
    ASSERT_NE(doc, nullptr);
    manager.ActivateView(doc->GetFirstView(), true);
    EXPECT_TRUE(enabled(cmd::kKvrModifyLines));
    EXPECT_TRUE(enabled(cmd::kKvrSplitLine));
}

}  // namespace
}  // namespace tarvex
