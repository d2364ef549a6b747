// The resistivity commands of the map window, chosen from its menus as a user does: File >
// Export writes the column file of the marked lines, Survey Setup > EM Geometry edits the
// line geometry, which the station file then keeps.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/mdi.h>
#include <wx/textctrl.h>

#include "export/ui/line_geometry_dlg.h"
#include "export/ui/resv_geometry_dlg.h"
#include "gui/command_ids.h"
#include "gui/lat_lon_file_dlg.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "settings/document_settings.h"
#include "settings/processing_settings.h"
#include "support/resistivity_survey.h"
#include "support/ui/menu_choice.h"
#include "support/ui/program_fixture.h"
#include "support/ui/shown_whole.h"

namespace tarvex {
namespace {

// Drives the map window's export and geometry commands through their real menu items, with the
// dialogs answered by callbacks. A test opens a survey, installs its answers, then chooses the
// menu item; the command runs the line dialog, and possibly the save dialog, before that call
// returns. So the callbacks must be in place beforehand, and whatever they record is checked
// afterwards. Results are read from the written file, the message log and the document's own
// arrays.
class ResvMapCommands : public test::ProgramFixture {
protected:
    // ASSERT_* can only be used in a function returning void, so the results are left in doc and
    // child instead of being returned. The view's frame is activated because menu commands go to
    // the active window.
    void OpenSurvey(const std::string& path) {
        doc = Open(path);
        ASSERT_NE(doc, nullptr);
        child = Activate(doc->GetFirstView());
        ASSERT_NE(child, nullptr);
    }
    void TearDown() override {
        // The callback is global and captures locals of the test body by reference. Those are gone
        // by now, so it is dropped before the base class shuts the program down.
        CLatLonFileDlg::TestAnswer() = nullptr;
        ProgramFixture::TearDown();
    }
    int SelectedPositions() const {
        int n = 0;
        // GetLastIndex is the index of the last element, not a size, hence <=. The flags are
        // summed, which gives a count because a selected position is flagged 1.
        for (int i = 0; i <= doc->m_pPositionArray->GetLastIndex(); ++i)
            n += doc->m_pPositionArray->IsSelected(i);
        return n;
    }

    // Not owned here: closing the documents leaves doc and child dangling until the next
    // OpenSurvey sets them again.
    CTarvex96Doc* doc = nullptr;
    wxMDIChildFrame* child = nullptr;
};

TEST_F(ResvMapCommands, FileExportWritesTheColumnFileAndLeavesNoPositionSelected) {
    OpenSurvey(dir.Write("lines.stn", test::ResistivityStationFile()).string());
    const auto out = dir / "lines.dat";
    std::string offered, folder, name;
    // Title, folder and name are copied out while the dialog exists; the checks follow once the
    // command has returned.
    CLatLonFileDlg::TestAnswer() = [&](CLatLonFileDlg& save) {
        offered = save.GetTitle().utf8_string();
        folder = save.GetDirectory().utf8_string();
        name = save.GetFilename().utf8_string();
        save.m_strPathName = out.string();
        return wxID_OK;
    };
    int selectedDuringChoice = 0;
    dialogs.answer = wxID_OK;
    dialogs.inspect = [&](wxDialog& d) {
        auto* lines = dynamic_cast<CResvGeomtryDlg*>(&d);
        ASSERT_NE(lines, nullptr);
        lines->OnToggleAll();  // both lines, which selects their positions
        // Counted while the line dialog is still open, since the export clears the selection
        // afterwards. Without this the final count of 0 would also hold if marking had never
        // selected anything.
        selectedDuringChoice = SelectedPositions();
        lines->OnOkButton();
    };
    test::ChooseMenuItem(*child, cmd::kFileExport, "Export");
    // Exactly one title is expected: the save dialog is answered through TestAnswer and does not
    // appear in this list.
    EXPECT_EQ((std::vector<std::string>{"Resivane Geometry"}), dialogs.titles);
    EXPECT_EQ("Select surfer output file", offered);
    EXPECT_EQ(dir.path().string(), folder);  // beside the survey, named after it
    EXPECT_EQ("lines.dat", name);
    EXPECT_GT(selectedDuringChoice, 0);
    const std::string text = test::TempDir::Read(out);
    EXPECT_EQ(0u, text.find("X Y HEIGHT  Nfactor Ro  Raw_reading LINE MARK TIME DATE\r\n"));
    EXPECT_EQ(19, std::count(text.begin(), text.end(), '\n'));  // the header and 18 points
    // The flag of each position and the document's overall flag are separate state, so both are
    // checked.
    EXPECT_EQ(0, SelectedPositions());
    EXPECT_EQ(0, doc->m_bPositionsSelected);
}

// One line walked four times, forth and back, in a file written newest first as the
// instrument writes it or oldest first as other programs do: File > Export puts every datum
// F + P + S/2 behind the operator, so both files give the same rows (their lines in the
// file's order).
TEST_F(ResvMapCommands, FileExportPutsEveryDatumBehindTheOperatorWhateverTheRecordOrder) {
    // One receiver, so index 0 holds the one correction in use. At 1 m/s, 0.2 s shifts a reading
    // by 0.2 m, which the expected positions below include.
    AppProcessingSettings().m_nReceiverCount = 1;
    AppProcessingSettings().m_adReceiverTimeCorrection[0] = 0.2;  // seconds
    std::vector<std::vector<std::string>> rowSets;
    for (const bool newestFirst : {false, true}) {
        SCOPED_TRACE(newestFirst ? "newest first" : "oldest first");
        const std::string name = newestFirst ? "newest" : "oldest";
        // A file name of its own for each order keeps the two surveys and their outputs apart; doc
        // and child move on to the newly opened one.
        OpenSurvey(
            dir.Write(name + ".stn", test::ResistivityPassesStationFile(newestFirst)).string());
        const auto out = dir / (name + ".dat");
        CLatLonFileDlg::TestAnswer() = [&](CLatLonFileDlg& save) {
            save.m_strPathName = out.string();
            return wxID_OK;
        };
        dialogs.answer = wxID_OK;
        dialogs.inspect = [](wxDialog& d) {
            auto* lines = dynamic_cast<CResvGeomtryDlg*>(&d);
            ASSERT_NE(lines, nullptr);
            lines->OnToggleAll();  // all four walks
            lines->OnOkButton();
        };
        test::ChooseMenuItem(*child, cmd::kFileExport, "Export");
        const std::string text = test::TempDir::Read(out);
        std::istringstream rows(text);
        std::string row;
        std::getline(rows, row);  // the column names
        int count = 0;
        std::vector<std::string> sorted;
        while (std::getline(rows, row)) {
            sorted.push_back(row);
            double x = 0, y = 0, height = 0, n = 0, ro = 0, raw = 0;
            int line = 0;
            ASSERT_EQ(std::sscanf(row.c_str(), "%lf %lf %lf %lf %lf %lf %d", &x, &y, &height, &n,
                                  &ro, &raw, &line),
                      7)
                << row;
            // LINE counts from 1 and the passes from 0. Even passes walk towards growing x, odd
            // ones back.
            const int pass = line - 1;
            // Readings rise by 0.5 per station within a pass, so the raw value tells which station
            // a row came from, whatever the row order. A raw value 5.0 above the pass's first
            // gives i = 10.
            const double i = (raw - test::PassReading(pass, 0)) / 0.5;
            // Walked at 1 m/s, the reading belonging 0.2 s before its time.
            const double dir = pass % 2 == 0 ? 1.0 : -1.0;
            const double logged = pass % 2 == 0 ? i - 0.2 : test::kPassLength - (i - 0.2);
            // F = 2, P = 5 and S = 5 * (pass + 1). For pass 0 and i = 10 the operator is at 9.8
            // and the datum 2 + 5 + 2.5 = 9.5 behind, at 0.3. On pass 1 the offset is 12 and
            // "behind" means larger x: kPassLength - 9.8 + 12.
            EXPECT_NEAR(logged - dir * (2.0 + 5.0 + 5.0 * (pass + 1) / 2.0), x, 1e-5) << row;
            EXPECT_NEAR(test::kPassY, y, 1e-5) << row;
            ++count;
        }
        // Also catches a file with no rows, for which the loop above would check nothing.
        EXPECT_EQ(test::kPassCount * 99, count);
        // The two files list their lines in different order, so the rows are sorted before the
        // sets are compared.
        std::sort(sorted.begin(), sorted.end());
        rowSets.push_back(sorted);
    }
    EXPECT_EQ(rowSets[0], rowSets[1]);
}

TEST_F(ResvMapCommands, ProjectedSurveysMayExportLongitudeAndLatitude) {
    OpenSurvey(dir.Write("lines.stn", test::ResistivityStationFile()).string());
    doc->m_bProjected = 1;
    const auto out = dir / "lines.dat";
    CLatLonFileDlg::TestAnswer() = [&](CLatLonFileDlg& save) {
        save.m_strPathName = out.string();
        save.m_bLatLon = 1;  // "Export coordinates as Lat/Lon (inverse UTM)"
        return wxID_OK;
    };
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& d) {
        auto* lines = dynamic_cast<CResvGeomtryDlg*>(&d);
        ASSERT_NE(lines, nullptr);
        lines->OnToggleAll();
        lines->OnOkButton();
    };
    test::ChooseMenuItem(*child, cmd::kFileExport, "Export");
    const std::string text = test::TempDir::Read(out);
    // Metres near the false origin's west: about 4.5 degrees west of the central meridian.
    const std::string row = text.substr(text.find('\n') + 1);
    // X comes first in a row, so the longitude must open it. The false easting of 500 km over
    // about 111.3 km per degree is 4.49, which gives the prefix -4.4 for a central meridian of 0.
    EXPECT_EQ(0u, row.find("-4.4")) << row;
}

TEST_F(ResvMapCommands, ExportWithoutMarkedLinesSaysSoAndClearsTheSelection) {
    OpenSurvey(dir.Write("lines.stn", test::ResistivityStationFile()).string());
    dialogs.answer = wxID_OK;
    dialogs.inspect = [&](wxDialog& d) {
        auto* lines = dynamic_cast<CResvGeomtryDlg*>(&d);
        ASSERT_NE(lines, nullptr);
        lines->list()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        // OnMark(1) marks the selected row and OnMark(0) unmarks it; after two rounds no line is
        // marked.
        lines->OnMark(1);
        lines->OnMark(0);
        lines->OnMark(1);
        lines->OnMark(0);
        // Set directly, without a marked line, to show that a refused export clears the map's
        // selection too.
        doc->m_pPositionArray->SetSelected(0, 1);  // some selection left from the map
        lines->OnOkButton();
    };
    test::ChooseMenuItem(*child, cmd::kFileExport, "Export");
    EXPECT_EQ("No lines selected export!", messages.last());
    EXPECT_EQ(0, SelectedPositions());
}

// A line whose array has no dipole length would fill the file with "inf" values, and lines
// without readings with nothing: neither is written.
TEST_F(ResvMapCommands, ExportOfLinesThatGiveNoValuesWritesNothing) {
    const struct {
        const char* what;
        std::function<void(CTarvex96Doc&)> spoil;
        const char* message;
    } cases[] = {
        {"a zero dipole",
         [](CTarvex96Doc& d) {
             // The note is a local copy, so the change reaches the document only through SetAt. P
             // stays 2 and C becomes 0, the two lengths quoted in the message.
             TFieldNote note = d.m_pLineNoteArray->GetAt(0);
             note.SetGeometry(note.GetF(), note.GetP(), note.GetS(), 0.0, 0, 0);
             d.m_pLineNoteArray->SetAt(0, note);
         },
         "Line 1: the dipole lengths P = 2 m and C = 0 m must both be above 0.\nCorrect its "
         "geometry in Survey "
         "Setup > EM Geometry."},
        {"no reading left",
         [](CTarvex96Doc& d) {
             // Goes through all readings, as a single usable one would still give the export a row
             // to write.
             for (int r = 0; r <= d.m_pReadingArray->GetLastIndex(); ++r)
                 d.m_pReadingArray->FlagValue(r, 0);
         },
         "The lines selected have no readings to export.\nNothing was written."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenSurvey(dir.Write("lines.stn", test::ResistivityStationFile()).string());
        c.spoil(*doc);
        bool asked = false;
        CLatLonFileDlg::TestAnswer() = [&](CLatLonFileDlg& save) {
            // Must stay false: the lines are checked before a file name is asked for. A path is
            // supplied all the same, so a wrongly shown dialog would lead to a file that the
            // exists check finds.
            asked = true;
            save.m_strPathName = (dir / "lines.dat").string();
            return wxID_OK;
        };
        dialogs.answer = wxID_OK;
        dialogs.inspect = [](wxDialog& d) {
            if (auto* lines = dynamic_cast<CResvGeomtryDlg*>(&d)) {
                lines->OnToggleAll();
                lines->OnOkButton();
            }
        };
        test::ChooseMenuItem(*child, cmd::kFileExport, "Export");
        EXPECT_EQ(c.message, messages.last());
        EXPECT_FALSE(asked);
        EXPECT_FALSE(std::filesystem::exists(dir / "lines.dat"));
        // Otherwise last() could return the previous case's message. Closing the document as well
        // lets the next case start from an unspoiled survey under the same file name.
        messages.Clear();
        manager.CloseDocuments(true);
    }
}

// Every column of the EM Geometry table is as wide as its title and cells need, also after
// a line was given long values.
TEST_F(ResvMapCommands, EmGeometryTableShowsEveryColumnWhole) {
    OpenSurvey(dir.Write("lines.stn", test::ResistivityStationFile()).string());
    std::vector<std::string> cutOnOpening, cutAfterEdit;
    dialogs.answer = wxID_OK;
    dialogs.inspect = [&](wxDialog& d) {
        // OnEdit below opens the entry dialog from inside this callback, which is then called
        // again for it. The entry branch therefore fills in its values and returns before the list
        // is looked for.
        if (auto* entry = dynamic_cast<CLineGeometry*>(&d)) {
            entry->m_dF = 123456.5;
            entry->m_dC = 98765.25;
            return;
        }
        auto* lines = dynamic_cast<CResvGeomtryDlg*>(&d);
        ASSERT_NE(lines, nullptr);
        cutOnOpening = test::CutColumns(*lines->list());
        lines->list()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        lines->OnEdit();
        cutAfterEdit = test::CutColumns(*lines->list());
    };
    test::ChooseMenuItem(*child, cmd::kEmGeometry, "EM Geometry");
    EXPECT_EQ(cutOnOpening, std::vector<std::string>{});
    EXPECT_EQ(cutAfterEdit, std::vector<std::string>{});
}

TEST_F(ResvMapCommands, EmGeometryEditsSurviveSaveAndReopen) {
    const std::string path = dir.Write("lines.stn", test::ResistivityStationFile()).string();
    OpenSurvey(path);
    dialogs.answer = wxID_OK;
    dialogs.inspect = [&](wxDialog& d) {
        if (auto* entry = dynamic_cast<CLineGeometry*>(&d)) {
            EXPECT_EQ("Line(s) geometry:  2", entry->GetTitle());
            entry->m_dF = 1.5;
            entry->m_dP = 3.0;
            entry->m_dS = 6.0;
            entry->m_dC = 3.0;
            return;
        }
        auto* lines = dynamic_cast<CResvGeomtryDlg*>(&d);
        ASSERT_NE(lines, nullptr);
        // Looked up by label, leading space included, so the test does not depend on the row
        // order. FindItem gives -1 when nothing matches.
        const long row = lines->list()->FindItem(-1, " Line#2");
        ASSERT_GE(row, 0);
        lines->list()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        lines->OnEdit();
        // ChangeValue sends no text event, so the dialog has to read the field itself when OK is
        // pressed.
        static_cast<wxTextCtrl*>(lines->FindWindow(CResvGeomtryDlg::kIdSampleInterval))
            ->ChangeValue("2");
        lines->OnOkButton();
    };
    test::ChooseMenuItem(*child, cmd::kEmGeometry, "EM Geometry");
    // The interval is kept both in the document and in the application's settings, and OK must
    // update both.
    EXPECT_DOUBLE_EQ(2.0, doc->m_dSampleInterval);
    EXPECT_DOUBLE_EQ(2.0, AppDocumentSettings().g_dSampleInterval);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(doc->Save());
    // Closed first so that the values checked below come from the saved file and not from the
    // document in memory.
    manager.CloseDocuments(true);

    OpenSurvey(path);
    const TFieldNoteArray& notes = *doc->m_pLineNoteArray;
    ASSERT_EQ(1, notes.GetLastIndex());
    const TFieldNote line2 = notes.GetAt(1);
    EXPECT_EQ(2, line2.GetLine());
    EXPECT_EQ((std::vector<double>{1.5, 3.0, 6.0, 3.0}),
              (std::vector<double>{line2.GetF(), line2.GetP(), line2.GetS(), line2.GetC()}));
    EXPECT_EQ(1.0, notes.GetAt(0).GetF());
}

}  // namespace
}  // namespace tarvex
