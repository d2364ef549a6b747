// File > Save As of a survey from its windows, as a user does it: the dialog starts beside
// the survey with its name, the saved file keeps every record the survey was read from
// (the GPS sentences too, so that a map can still be drawn from them), and every window
// of the survey shows the new name and whether it holds unsaved changes.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/mdi.h>

#include "export/ui/export_field_notes_dlg.h"
#include "gui/command_ids.h"
#include "import/surfer/surfer_import_settings.h"
#include "import/ui/surfer_import_dlg.h"
#include "instruments/station/station_line_writer.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "settings/positioning_settings.h"
#include "support/build_paths.h"
#include "support/nmea_text.h"
#include "support/station/shared_times_survey.h"
#include "support/ui/file_open_choice.h"
#include "support/ui/file_save_choice.h"
#include "support/ui/menu_choice.h"

namespace tarvex {
namespace {

constexpr int kFixes = 4;

StationTime At(int second) { return {10, 0, second, 0, 1, 2, 3}; }

// A line of four marks; after each, two readings and the GGA sentence the GPS sent then.
std::string SurveyWithGps() {
    std::string out;
    AppendSurveyHeaderLine(out, 0, 0);
    for (int k = 0; k < kFixes; ++k) {
        StationMark mark;
        mark.line = 1;
        mark.mark = k;
        mark.x = 10.0 * k;
        mark.counter = k ? 2 : 0;
        mark.flag = 4;  // the mark carries its own time
        AppendMarkLine(out, StationLayout::FixedColumns, mark, At(10 * k));
        for (int r = 0; r < 2; ++r)
            AppendReadingLine(out, StationLayout::FixedColumns, 48000.0 + r, 48010.0,
                              At(10 * k + 2 + r), 0);
        char gga[96];
        std::snprintf(gga, sizeof gga,
                      "GPGGA,1000%02d.00,45%02d.5000,N,07330.0000,W,1,08,0.9,545.4,M,,,,",
                      10 * k + 4, 30 + k);
        AppendTextLine(out, StationLayout::FixedColumns, kTagSerialText, test::Nmea(gga),
                       At(10 * k + 4));
    }
    return out;
}

std::vector<std::string> SerialTextLines(const std::string& file) {
    std::vector<std::string> lines;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("21 ", 0) == 0) lines.push_back(line);
    return lines;
}

// Each mark line of a saved station file from its time on: time, date, reading count, line,
// mark and flag.
std::vector<std::string> MarkFields(const std::string& file) {
    std::vector<std::string> lines;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("3 ", 0) == 0) lines.push_back(line.substr(29, line.find('\r') - 29));
    return lines;
}

// The lines of a text, each with its CR LF.
std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    return lines;
}

// Five channels read from a column file, one reading a second.
std::string FiveChannelColumnFile() {
    std::string text = "TIME DATE MAG1 MAG2 ALT TEMP SIGNAL\n";
    char row[128];
    for (int k = 0; k < 10; ++k) {
        std::snprintf(row, sizeof row, "10:00:%02d 03/15/05 %.1f %.1f %.1f %.1f %.1f\n", k,
                      48000.0 + k, 48010.0 - k, 120.0 + k, 21.5, 90.0 - k);
        text += row;
    }
    return text;
}

class StationSaveAs : public test::ProgramFixture {
protected:
    void TearDown() override {
        SurferImportSettings() = TSurferImportSettings();
        ProgramFixture::TearDown();
    }
    void SetUp() override {
        ProgramFixture::SetUp();
        AppPositioningSettings().m_bUseRegexForGps = 0;  // sentences known by their "$GP"
    }
    std::vector<CTarvex96Doc*> Documents() {
        std::vector<CTarvex96Doc*> docs;
        for (wxDocument* d : manager.GetDocumentsVector())
            docs.push_back(dynamic_cast<CTarvex96Doc*>(d));
        return docs;
    }
    test::FileSaveOffer SaveAs(CTarvex96Doc* doc, const std::string& path) {
        wxMDIChildFrame* child = Activate(doc->GetFirstView());
        return test::ChooseInFileSave(
            *this, path, [&] { test::ChooseMenuItem(*child, cmd::kFileSaveAs, "Save As..."); });
    }
};

TEST_F(StationSaveAs, KeepsTheGpsSentencesSoThatTheCopyStillMapsThem) {
    const std::string original = SurveyWithGps();
    CTarvex96Doc* survey = Open(dir.Write("line1.stn", original).string());
    ASSERT_NE(survey, nullptr);
    ASSERT_EQ(SerialTextLines(original).size(), static_cast<std::size_t>(kFixes));

    const std::string copy = (dir / "copy.stn").string();
    const test::FileSaveOffer offer = SaveAs(survey, copy);
    ASSERT_TRUE(offer.shown);
    // It starts beside the survey, with its name.
    EXPECT_EQ(offer.folder, dir.path().string());
    EXPECT_EQ(offer.name, "line1.stn");
    const std::string saved = test::TempDir::Read(copy);
    EXPECT_EQ(SerialTextLines(saved), SerialTextLines(original));
    EXPECT_EQ(saved, original);

    // The copy, opened again, still draws its map from the sentences.
    manager.CloseDocuments(true);
    CTarvex96Doc* reopened = Open(copy);
    ASSERT_NE(reopened, nullptr);
    dialogs.answer = wxID_OK;
    test::ChooseMenuItem(*Activate(reopened->GetFirstView()), cmd::kGpsMapStandard,
                         "Draw new map using GPS data  and the feature of a regular 430 survey");
    ASSERT_EQ(Documents().size(), 2u) << messages.last();
    EXPECT_EQ(Documents().back()->m_pPositionArray->GetLastIndex(), kFixes - 1);
}

// A survey whose readings are dated 29 February 2100, a day that year does not have: File >
// Open refuses those readings and says so, naming the file and the first such line; they are
// never moved to 1 March. Save As and a reopen keep every other record.
TEST_F(StationSaveAs, ReadingsOfAnImpossibleDateAreRefusedAtOpenAndTheRestIsKept) {
    std::string original = SurveyWithGps();
    int dated = 0;
    for (std::size_t at = 0; (at = original.find("10:00:12.00 01/02/03", at)) != std::string::npos;
         ++dated)
        original.replace(at, 20, "10:00:12.00 02/29/2100");
    ASSERT_EQ(dated, 1);
    const std::string path = dir.Write("leap.stn", original).string();
    dialogs.answer = wxID_OK;
    test::ChooseInFileOpen(*this, {{path}, "t430-ascii"});
    ASSERT_EQ(Documents().size(), 1u) << messages.last();
    CTarvex96Doc* survey = Documents().front();
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "1 line of " + path +
                  " was left out: it cannot be read whole; the first is line 7 \"0   48000.000  "
                  "48010.000 10:00:12.00 02/29/2100   0\": its day 29 is beyond the 28 days of "
                  "February 2100."}));
    EXPECT_EQ(survey->m_pReadingArray->GetLastIndex(), 2 * kFixes - 2);

    messages.Clear();
    const std::string copy = (dir / "copy.stn").string();
    ASSERT_TRUE(SaveAs(survey, copy).shown);
    const std::string saved = test::TempDir::Read(copy);
    EXPECT_EQ(saved.find("/2100"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("03/01/00"), std::string::npos) << saved;
    manager.CloseDocuments(true);
    CTarvex96Doc* reopened = Open(copy);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    EXPECT_EQ(reopened->m_pReadingArray->GetLastIndex(), 2 * kFixes - 2);
    EXPECT_EQ(reopened->m_pPositionArray->GetLastIndex(), kFixes - 1);
    EXPECT_EQ(SerialTextLines(test::TempDir::Read(copy)), SerialTextLines(original));
}

// The console's own file, newest first with marks that carry no time of their own: File >
// Open, Save As, reopen and Save As again keep every mark's reading count and time, and the
// two saves are equal.
TEST_F(StationSaveAs, ANewestFirstFileKeepsItsMarksReadingCountsAndTimes) {
    const std::string original =
        test::TempDir::Read(test::TestSourceFolder() / "unspool/golden/sample.console.stn");
    ASSERT_FALSE(original.empty());
    const std::string path = dir.Write("console.stn", original).string();
    dialogs.answer = wxID_OK;
    test::ChooseInFileOpen(*this, {{path}, "t430-ascii"});
    ASSERT_EQ(Documents().size(), 1u) << messages.last();
    const std::string copy = (dir / "copy.stn").string();
    ASSERT_TRUE(SaveAs(Documents().front(), copy).shown);
    const std::string saved = test::TempDir::Read(copy);
    EXPECT_EQ(
        MarkFields(saved),
        (std::vector<std::string>{"08:01:05.00 06/15/03          1          11         200   0",
                                  "08:01:04.00 06/15/03          4          10         101   0",
                                  "08:00:00.00 06/15/03          0          10         100   4"}))
        << saved;
    manager.CloseDocuments(true);
    CTarvex96Doc* reopened = Open(copy);
    ASSERT_NE(reopened, nullptr);
    const std::string again = (dir / "again.stn").string();
    ASSERT_TRUE(SaveAs(reopened, again).shown);
    EXPECT_EQ(test::TempDir::Read(again), saved);
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
}

// A survey saved as a station file keeps every mark's time and reading count: File > Open,
// Save As, reopen and Save As again write the same bytes, whatever order the file runs in and
// wherever the survey came from. A mark without a time of its own takes the reading read just
// before it, and the file's first record its own time. A T-430 file's marks count the readings
// since the mark before them in time; a T-410 or "Line #" survey's marks the readings each
// station holds, and the "Line #" station numbers, kept as the marks' numbers, ask nothing.
TEST_F(StationSaveAs, EverySurveySavedOnceSavesToTheSameBytes) {
    const std::string console =
        test::TempDir::Read(test::TestSourceFolder() / "unspool/golden/sample.console.stn");
    const std::vector<std::string> lines = CrLfLines(console);
    ASSERT_EQ(lines.size(), 14u);
    const std::string header = "99 1 0\r\n";
    std::string oldestFirst = header, neitherOrder = header;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) oldestFirst += *line;
    // The older part of the file, then the newer: down, a jump up, down.
    for (std::size_t k = 2; k < lines.size() + 2; ++k) neitherOrder += lines[k % lines.size()];
    std::string t410;
    for (int k = 0; k < 6; ++k) {
        char line[64];
        std::snprintf(line, sizeof line, " %03d %03d %09.2f %05d %09.2f \r\n", 10, 200,
                      120000.0 + 10 * k, 100 + k, 48000.5 + k);
        t410 += line;
    }
    std::string lineNumbered = "Line #,Station,Time,Mag,Grad\n";
    for (int k = 0; k < 6; ++k)
        lineNumbered += std::to_string(1 + k / 3) + "," + std::to_string(101 + k) + ",10.22." +
                        std::to_string(10 + k) + "," + std::to_string(51000 + k) + ".5," +
                        std::to_string(k) + ".25\n";
    const struct {
        const char* what;
        std::string name, text, lineKey;
        std::vector<std::string> marks;   // of the first save, in file order; empty: not looked at
        std::vector<std::string> counts;  // of the first save's marks, in file order
    } files[] = {
        {"newest first",
         "newest.stn",
         header + console,
         "t430-ascii",
         {"08:01:05.00 06/15/03          1          11         200   0",
          "08:01:04.00 06/15/03          4          10         101   0",
          "08:00:00.00 06/15/03          0          10         100   4"},
         {"1", "4", "0"}},
        {"oldest first",
         "oldest.stn",
         oldestFirst,
         "t430-ascii",
         {"08:00:00.00 06/15/03          0          10         100   4",
          "08:01:02.00 06/15/03          4          10         101   0",
          "08:01:04.00 06/15/03          1          11         200   0"},
         {"0", "4", "1"}},
        {"neither order",
         "neither.stn",
         neitherOrder,
         "t430-ascii",
         {"08:01:03.00 06/15/03          0          10         101   0",
          "08:00:00.00 06/15/03          4          10         100   4",
          "08:00:01.00 06/15/03          0          11         200   0"},
         {"0", "4", "0"}},
        // Each station holds its one reading, the oldest too.
        {"a T-410 survey", "t410.dnl", t410, "t410-ascii", {}, std::vector<std::string>(6, "1")},
        {"a \"Line #\" survey",
         "stations.csv",
         lineNumbered,
         "csv",
         {},
         std::vector<std::string>(6, "1")},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        manager.CloseDocuments(true);
        messages.Clear();
        dialogs.answer = wxID_OK;
        test::ChooseInFileOpen(*this, {{dir.Write(f.name, f.text).string()}, f.lineKey});
        ASSERT_EQ(Documents().size(), 1u) << messages.last();
        const std::string first = (dir / ("first-" + f.name + ".stn")).string();
        ASSERT_TRUE(SaveAs(Documents().front(), first).shown);
        // Nothing is asked: the file keeps everything the survey holds.
        EXPECT_TRUE(messages.texts().empty()) << messages.last();
        const std::string saved = test::TempDir::Read(first);
        if (!f.marks.empty()) {
            EXPECT_EQ(MarkFields(saved), f.marks) << saved;
        }
        std::vector<std::string> counts;
        for (const std::string& mark : MarkFields(saved)) {
            std::istringstream fields(mark);
            std::string time, date, count;
            fields >> time >> date >> count;
            counts.push_back(count);
        }
        EXPECT_EQ(counts, f.counts) << saved;
        manager.CloseDocuments(true);
        test::ChooseInFileOpen(*this, {{first}, "t430-ascii"});
        ASSERT_EQ(Documents().size(), 1u) << messages.last();
        const std::string second = (dir / ("second-" + f.name + ".stn")).string();
        ASSERT_TRUE(SaveAs(Documents().front(), second).shown);
        EXPECT_EQ(test::TempDir::Read(second), saved);
        EXPECT_TRUE(messages.texts().empty()) << messages.last();
    }
}

// Filter > Smooth All Readings with Duplicate Time changes the marks' times too; Edit > Undo
// takes all of it back, so a Save writes the file as it was.
TEST_F(StationSaveAs, UndoAfterSmoothingSavesTheFileAsItWas) {
    const std::string original = test::SurveyWithSharedTimes();
    const std::string path = dir.Write("shared.stn", original).string();
    CTarvex96Doc* survey = Open(path);
    ASSERT_NE(survey, nullptr) << messages.last();
    wxMDIChildFrame* child = Activate(survey->GetFirstView());
    const auto markTimes = [&] {
        std::vector<double> times;
        for (int p = 0; p <= survey->m_pPositionArray->GetLastIndex(); ++p)
            times.push_back(survey->m_pPositionArray->GetTime(p));
        return times;
    };
    const std::vector<double> before = markTimes();

    test::ChooseMenuItem(*child, cmd::kFilterSmoothDuplicateTimes,
                         "Smooth All Readings with Duplicate Time");
    ASSERT_NE(markTimes(), before) << "the marks sharing a time were not smoothed";
    child->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    const wxMenuItem* undo = child->GetMenuBar()->FindItem(cmd::kEditUndo);
    ASSERT_NE(undo, nullptr);
    const std::string undoLabel = undo->GetItemLabelText().utf8_string();
    EXPECT_NE(undoLabel.find("Undo"), std::string::npos) << undoLabel;
    test::ChooseMenuItem(*child, cmd::kEditUndo, undoLabel);
    EXPECT_EQ(markTimes(), before);
    EXPECT_TRUE(survey->IsModified());

    test::ChooseInFileSave(*this, path,
                           [&] { test::ChooseMenuItem(*child, cmd::kFileSave, "Save"); });
    EXPECT_FALSE(survey->IsModified());
    EXPECT_EQ(test::TempDir::Read(path), original);
    EXPECT_TRUE(messages.requests().empty()) << messages.last();
}

// An airborne document of five channels: Save As names the three a station file cannot hold
// before anything is written, and where they can be kept; No writes nothing.
TEST_F(StationSaveAs, AnAirborneDocumentOfFiveChannelsIsNotCutInSilence) {
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& dialog) {
        auto* d = dynamic_cast<CSurferImportDlg*>(&dialog);
        if (!d) return;
        d->m_iXColumn = -1;
        d->m_iYColumn = -1;
        d->m_bLonLat = 0;
        d->m_iTimeColumn = 0;
        d->m_iDateColumn = 1;
        d->m_astrChannels = {"3: MAG1", "4: MAG2", "5: ALT", "6: TEMP", "7: SIGNAL"};
        d->m_iHowToLoad = kSurferDataOnly;
        d->m_bDontUseLines = 1;
    };
    CTarvex96Doc* air = Open(OpenRequest::UnderLine(
        dir.Write("air.dat", FiveChannelColumnFile()).string(), "column-file"));
    dialogs.answer = wxID_CANCEL;
    dialogs.inspect = nullptr;
    ASSERT_NE(air, nullptr) << messages.last();
    ASSERT_EQ(air->m_nChannelCount, 5);

    const std::string copy = (dir / "air.stn").string();
    messages.Answer(MsgAnswer::No);
    ASSERT_TRUE(SaveAs(air, copy).shown);
    ASSERT_EQ(messages.requests().size(), 1u);
    const std::string asked = messages.last();
    EXPECT_NE(asked.find("These channels would be lost: ALT, TEMP, SIGNAL."), std::string::npos)
        << asked;
    // Read as data alone, it has no map window: the question says so rather than point to a
    // File > Export this window lacks.
    EXPECT_NE(asked.find("File > Export of a map window writes every channel; this document has "
                         "no map window of its own."),
              std::string::npos)
        << asked;
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_TRUE(air->IsModified() || air->GetFilename().utf8_string() != copy);

    messages.Clear();
    messages.Answer(MsgAnswer::Yes);
    ASSERT_TRUE(SaveAs(air, copy).shown);
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(air->GetFilename().utf8_string(), copy);
    EXPECT_NE(asked.find("will open again only as a base station"), std::string::npos) << asked;
    // Every reading is written, with the two channels the file holds.
    std::istringstream saved(test::TempDir::Read(copy));
    int readings = 0;
    for (std::string line; std::getline(saved, line);) readings += line.rfind("0 ", 0) == 0;
    EXPECT_EQ(readings, 10);

    // Opened again as a survey, it is refused for want of positions, as the user was told.
    messages.Clear();
    EXPECT_FALSE(dispatch.OpenDocumentFile(copy).opened());
    EXPECT_NE(messages.last().find("There are no positions in this file"), std::string::npos)
        << messages.last();
}

TEST_F(StationSaveAs, EveryWindowShowsTheChangeMarkAndTheNewName) {
    CTarvex96Doc* survey = OpenStation("line1.stn", 0);
    ASSERT_NE(survey, nullptr);
    wxView* profile = survey->OpenReadingView();
    ASSERT_NE(profile, nullptr);
    auto titles = [&] {
        std::vector<std::string> all;
        for (wxView* view : survey->GetViewsVector())
            all.push_back(view->GetFrame()->GetLabel().utf8_string());
        return all;
    };
    // Each window names its kind, so the windows of one survey can be told apart.
    ASSERT_EQ(titles(), (std::vector<std::string>{"line1.stn - Map", "line1.stn - Profile"}));

    test::ChooseMenuItem(*Activate(profile), cmd::kFilterSmoothDuplicateTimes,
                         "Smooth All Readings with Duplicate Time");
    ASSERT_TRUE(survey->IsModified());
    EXPECT_EQ(titles(), (std::vector<std::string>{"line1.stn* - Map", "line1.stn* - Profile"}));

    // Windows opened on the changed survey carry the mark from the start, and a second window
    // of a kind is numbered, so that no two tabs read the same.
    test::ChooseMenuItem(*Activate(survey->GetFirstView()), cmd::kNewWindow, "New Window");
    test::ChooseMenuItem(*Activate(profile), cmd::kNewWindow, "New Window");
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"line1.stn* - Map", "line1.stn* - Profile",
                                        "line1.stn* - Map (2)", "line1.stn* - Profile (2)"}));

    ASSERT_TRUE(SaveAs(survey, (dir / "edited.stn").string()).shown);
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"edited.stn - Map", "edited.stn - Profile",
                                        "edited.stn - Map (2)", "edited.stn - Profile (2)"}));
}

// Field notes exported from the survey's window start beside the survey too.
TEST_F(StationSaveAs, ExportFieldNotesStartsBesideTheSurvey) {
    std::string file = test::StationSurvey(0, false);
    AppendTextLine(file, StationLayout::FixedColumns, kTagFieldNote, "fence", At(59));
    CTarvex96Doc* survey = Open(dir.Write("line1.stn", file).string());
    ASSERT_NE(survey, nullptr);
    wxMDIChildFrame* child = Activate(survey->GetFirstView());
    const std::string notes = (dir / "notes.dat").string();
    const test::FileSaveOffer offer = test::ChooseInFileSave(
        *this, notes,
        [&] { test::ChooseMenuItem(*child, cmd::kExportFieldNotes, "Export Field Notes"); },
        [](wxDialog& dialog) {
            wxCommandEvent all(wxEVT_BUTTON, CExportFieldNotesDlg::kIdSelectAll);
            dialog.ProcessWindowEvent(all);
        });
    ASSERT_TRUE(offer.shown);
    EXPECT_EQ(offer.folder, dir.path().string());
    EXPECT_EQ(offer.name, "line1.dat");
    EXPECT_NE(test::TempDir::Read(notes).find("fence"), std::string::npos);
}

}  // namespace
}  // namespace tarvex
