// The map window's commands chosen as a user chooses them, in the program's own windows:
// the pop-up menus a right click builds (their commands sent to the canvas, where the menu
// delivers them) and the menu bar's items after an update pass.
#include <set>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "../../plots/profile_test_doc.h"
#include "gui/command_ids.h"
#include "instruments/station/station_line_writer.h"
#include "map_commands_fixture.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "model/view_state/plot_state.h"
#include "settings/instrument_file_settings.h"
#include "support/kvr_file_builder.h"
#include "views/map/ui/map_view.h"
#include "views/map/ui/metal_method_dlg.h"
#include "views/plots/ui/reading_3d_view.h"
#include "views/plots/ui/reading_view.h"
#include "views/plots/ui/spectrum_dlg.h"

namespace tarvex {
namespace {

// Each test opens a survey, brings its map to the front with MapOf and then drives commands by one
// of two paths. Choose takes a pop-up item at a client point and returns false when the item is
// absent or greyed; BarItem runs the update pass on the menu bar and hands back the menu through
// which SendEvent delivers the command. Results are read from the document, the shared PlotState
// and the application settings. Dialogs are answered by hooks that must be set before the command
// is sent. After a command that opens another window, MapOf is called again to reactivate the map.
TEST_F(MapCommands, PlotMagFieldOfALineASegmentAndTheGrid) {
    CTarvex96Doc* doc = OpenStation("map.stn", 0);
    CTarvex96View* map = MapOf(doc);
    ASSERT_NE(map, nullptr);
    TPositionArray& positions = *doc->m_pPositionArray;
    const int last = positions.GetLastIndex();
    // At least four positions are needed: positions 0 and 1 span a segment of the first line, and
    // the second line needs two ends of its own.
    ASSERT_GE(last, 3);
    // The second line: its start symbol opens the Line menu.
    const int lineStart = doc->m_pGrid->GetLines()->GetFirstIndex(1);
    const int lineEnd = doc->m_pGrid->GetLines()->GetLastIndex(1);
    ASSERT_TRUE(Choose(map, ClientOf(map, lineStart), "Plot Mag Field"));
    ASSERT_EQ(ViewsOf<CReadingView>(doc).size(), 1u) << "a profile window shows the document";
    EXPECT_EQ(doc->m_posPlotFirst.GetMark(), positions.GetMark(lineStart));
    EXPECT_EQ(doc->m_posPlotSecond.GetMark(), positions.GetMark(lineEnd));
    EXPECT_EQ(doc->m_posPlotFirst.GetLine(), 2);
    EXPECT_EQ(PlotState().bPlotWholeGrid, 0);

    // Between the lines, inside the grid: the Grid menu plots everything.
    MapOf(doc);
    // Halfway between the survey's first and last positions the click lands on neither line's
    // symbols, which is what brings up the Grid menu instead of the Line menu.
    const wxPoint between = (ClientOf(map, 0) + ClientOf(map, last)) / 2;
    ASSERT_TRUE(Choose(map, between, "Plot Mag Field"));
    EXPECT_EQ(ViewsOf<CReadingView>(doc).size(), 2u);
    EXPECT_EQ(doc->m_posPlotFirst.GetLine(), 1);
    EXPECT_EQ(doc->m_posPlotSecond.GetLine(), 2);
    EXPECT_EQ(PlotState().bPlotWholeGrid, 1);

    // The middle of a line along which readings were logged: the Segment menu.
    if (doc->m_pGrid->HasSpreadReadings()) {
        MapOf(doc);
        // The trailing space belongs to the Segment menu's item text. The lookup compares whole
        // labels, so without it the item would not be found.
        ASSERT_TRUE(Choose(map, (ClientOf(map, 0) + ClientOf(map, 1)) / 2, "Plot Mag Field "));
        EXPECT_EQ(ViewsOf<CReadingView>(doc).size(), 3u);
        EXPECT_EQ(doc->m_nHitKind, kHitSegment);
    }
}

TEST_F(MapCommands, ContoursAndSurfaceOpenTheThreeDimensionalWindow) {
    CTarvex96Doc* doc = OpenStation("map.stn", 0);
    CTarvex96View* map = MapOf(doc);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(Choose(map, ClientOf(map, 0), "Plot Mag Field in 2D Contours"));
    EXPECT_EQ(PlotState().nSurfaceKind, 1);
    MapOf(doc);
    ASSERT_TRUE(Choose(map, ClientOf(map, 0), "Plot Mag Field in 3D Surface"));
    EXPECT_EQ(PlotState().nSurfaceKind, 0);
    // Two windows after two commands: the second plot opens its own window and does not reuse the
    // first.
    EXPECT_EQ(ViewsOf<CReading3DView>(doc).size(), 2u);
}

TEST_F(MapCommands, SetFlagMarksTheHoveredReadingAndNothingWithoutOne) {
    // One line of three marks: the middle ones open the Position menu.
    std::string survey;
    AppendSurveyHeaderLine(survey, 0, 0);
    // Marks 0 to 3 stand at x 0, 50, 100 and 150. The third number orders the log: mark 1 is at
    // 10, its readings follow at 11, 12 and 13, and mark 2 is at 20.
    for (int k = 0; k < 4; ++k) {
        StationMark mark;
        mark.line = 1;
        mark.mark = k;
        mark.x = 50.0 * k;
        // A mark counts the readings logged since the mark before it, so the first has 0 and the
        // others 3.
        mark.counter = k ? 3 : 0;
        AppendMarkLine(survey, StationLayout::FixedColumns, mark, {10, 0, 10 * k, 0, 1, 2, 3});
        if (k < 3)
            for (int r = 1; r <= 3; ++r)
                AppendReadingLine(survey, StationLayout::FixedColumns, 48000.0 + r, 48010.0,
                                  {10, 0, 10 * k + r, 0, 1, 2, 3}, 0);
    }
    CTarvex96Doc* doc = Open(dir.Write("map.stn", survey).string());
    CTarvex96View* map = MapOf(doc);
    ASSERT_NE(map, nullptr);
    // The pointer, then a right click on the position and the Position menu's "Set flag".
    auto flagAt = [&](int position) {
        const wxPoint at = ClientOf(map, position);
        // Called for the motion event it sends, not for its text: the pointer has to be over the
        // same position that the right click then hits.
        PaneAt(map, at, cmd::kPaneLine);
        return Choose(map, at, "Set flag");
    };
    // Away from the survey no menu offers it.
    PaneAt(map, wxPoint(2, 2), cmd::kPaneLine);
    // False covers both cases, no pop-up at all and a pop-up without this item.
    EXPECT_FALSE(Choose(map, wxPoint(2, 2), "Set flag"));
    EXPECT_TRUE(doc->m_aFlagReadings.empty());
    // The first line's end, which carries the line's last reading.
    ASSERT_GE(doc->m_pPositionArray->GetReadingIndex(1), 0);
    ASSERT_TRUE(flagAt(1));
    ASSERT_EQ(doc->m_aFlagReadings.size(), 1u);
    EXPECT_EQ(doc->m_aFlagReadings[0], doc->m_pPositionArray->GetReadingIndex(1));
    // A position logged without a reading is not flagged.
    TPosition unread = doc->m_pPositionArray->GetAt(2);
    unread.SetReadingIndex(-1);
    // The change was made on a copy, so it reaches the survey only through SetAt.
    doc->m_pPositionArray->SetAt(2, unread);
    // The item is still offered and its command handled; only the list of flags stays as it was.
    ASSERT_TRUE(flagAt(2));
    EXPECT_EQ(doc->m_aFlagReadings.size(), 1u);
}

TEST_F(MapCommands, BarItemsFollowTheirRules) {
    CTarvex96Doc* doc = OpenStation("map.stn", 0);
    CTarvex96View* map = MapOf(doc);
    ASSERT_NE(map, nullptr);
    for (int id : {cmd::kGridLines, cmd::kFilterDespike, cmd::kEditUndo, cmd::kFileExport,
                   cmd::kExportFieldNotes, cmd::kStandardPositionSize, cmd::kConnectFlags,
                   cmd::kGpsMapStandard})
        EXPECT_NE(BarItem(id), nullptr) << id;

    // Standard position size: checked with the setting, and the map redrawn as after an edit.
    const int before = AppInstrumentFileSettings().m_bStandardPositionMark;
    wxMenu* menu = nullptr;
    wxMenuItem* standard = BarItem(cmd::kStandardPositionSize, &menu);
    ASSERT_TRUE(standard->IsEnabled());
    EXPECT_EQ(standard->IsChecked(), before != 0);
    // Cleared first, so that the modified state checked below can come only from the command.
    doc->Modify(false);
    // The event carries the state the item would have after a click. SendEvent does not toggle the
    // item itself, so the check mark seen later comes from the update pass reading the setting.
    ASSERT_TRUE(menu->SendEvent(cmd::kStandardPositionSize, !standard->IsChecked()));
    EXPECT_EQ(AppInstrumentFileSettings().m_bStandardPositionMark, before ? 0 : 1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(BarItem(cmd::kStandardPositionSize)->IsChecked(), before == 0);

    // Connect Flags waits for two flags.
    EXPECT_FALSE(BarItem(cmd::kConnectFlags)->IsEnabled());
    doc->m_aFlagReadings = {0, 1};
    EXPECT_TRUE(BarItem(cmd::kConnectFlags)->IsEnabled());

    // Undo names the snapshot and takes the map back.
    ASSERT_TRUE(doc->SaveUndo("Shift Line By", 1));
    wxMenuItem* undo = BarItem(cmd::kEditUndo, &menu);
    EXPECT_EQ(undo->GetItemLabel(), "&Undo Shift Line By");
    EXPECT_TRUE(undo->IsEnabled());
    const double x = doc->m_pPositionArray->GetX(0);
    doc->m_pPositionArray->SetX(0, x + 500);
    ASSERT_TRUE(menu->SendEvent(cmd::kEditUndo));
    EXPECT_EQ(doc->m_pPositionArray->GetX(0), x);
    // One Undo uses up the snapshot, so the item is greyed again.
    EXPECT_FALSE(BarItem(cmd::kEditUndo)->IsEnabled());
}

TEST_F(MapCommands, StackProfileZoomNeedsProfilesOnAGridWithArea) {
    CTarvex96Doc* doc = OpenStation("map.stn", 0);
    CTarvex96View* map = MapOf(doc);
    ASSERT_NE(map, nullptr);
    // The setting alone does not enable the zoom: profiles must also have been plotted, which Plot
    // All Sensors does below.
    doc->m_bMapProfiles = 1;
    const wxPoint between =
        (ClientOf(map, 0) + ClientOf(map, doc->m_pPositionArray->GetLastIndex())) / 2;
    EXPECT_FALSE(Choose(map, between, "&Zoom In  Stack Profile\t+ ")) << "greyed without profiles";
    ASSERT_TRUE(Choose(map, between, "Plot &All Sensors"));
    ASSERT_GT(map->m_MapProfiles.PlottedCount(), 0);
    EXPECT_TRUE(Choose(map, between, "&Zoom In  Stack Profile\t+ "));
}

TEST_F(MapCommands, AurixMethodStartsFromTheReadingsAsLoadedEveryTime) {
    CTarvex96Doc* doc = OpenStation("map.stn", 0);
    CTarvex96View* map = MapOf(doc);
    ASSERT_NE(map, nullptr);
    ASSERT_NE(BarItem(cmd::kAurixSetup), nullptr);
    EXPECT_FALSE(BarItem(cmd::kAurixSetup)->IsEnabled()) << "magnetic data has no Aurix method";
    doc->m_nAurixMethod = 0;
    auto values = [doc] {
        std::vector<double> v;
        for (int r = 0; r <= doc->m_pReadingArray->GetLastIndex(); ++r)
            v.push_back(doc->m_pReadingArray->GetAt(r).GetValue(0));
        return v;
    };
    const std::vector<double> loaded = values();
    // The dialog handler captures this by reference, so assigning it later changes what the next
    // run of the dialog selects.
    int chosen = 1;
    bool comboEnabled = false;
    dialogs.answer = wxID_OK;
    dialogs.inspect = [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CMetalMethodDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        comboEnabled = dialog->MethodChoice()->IsEnabled();
        dialog->MethodChoice()->SetSelection(chosen);
    };
    wxMenu* menu = nullptr;
    ASSERT_TRUE(BarItem(cmd::kAurixSetup, &menu)->IsEnabled());
    ASSERT_TRUE(menu->SendEvent(cmd::kAurixSetup));
    EXPECT_TRUE(comboEnabled);
    EXPECT_EQ(doc->m_nAurixMethod, 1);
    const std::vector<double> once = values();
    EXPECT_NE(once, loaded);
    ASSERT_TRUE(menu->SendEvent(cmd::kAurixSetup));
    // If the method were applied to values already transformed, the second run would differ from
    // the first.
    EXPECT_EQ(values(), once) << "the second use transforms the readings as loaded again";
    chosen = 0;
    ASSERT_TRUE(menu->SendEvent(cmd::kAurixSetup));
    // Method 0 gives back the loaded values exactly, so they must be kept apart from the
    // transformed ones.
    EXPECT_EQ(values(), loaded);
    // A method fixed by the file is shown, not offered.
    doc->m_bAurixMethodSet = 1;
    ASSERT_TRUE(menu->SendEvent(cmd::kAurixSetup));
    EXPECT_FALSE(comboEnabled);
    // Cancel changes nothing.
    dialogs.answer = wxID_CANCEL;
    // A selection other than the current one, so that a Cancel taken for OK would have something
    // to change.
    chosen = 1;
    ASSERT_TRUE(menu->SendEvent(cmd::kAurixSetup));
    EXPECT_EQ(values(), loaded);
}

// Fiducials 1000 to 1200 on one line of a KVR database.
CTarvex96Doc* OpenFiducials(test::ProgramFixture& f) {
    std::vector<kvr::DataRecord> records;
    // Record i has mark 1000 + i and x 500000 + 2 * i, so 201 records run to mark 1200 at x 500400
    // with y constant.
    for (int i = 0; i <= 200; ++i)
        records.push_back(test::KvrFileBuilder::Record(1000.0f + i, 500000.0f + 2 * i, 4500000.0f,
                                                       test::HhmmssAfterTen(i)));
    return f.Open(OpenRequest::UnderLine(
        f.dir.Write("fiducials.kvr", test::KvrFileBuilder().Line(3, records).Bytes()).string(),
        "kvr"));
}

TEST_F(MapCommands, SpectrumOfAKvrLineHandsOnTheChosenMarks) {
    CTarvex96Doc* doc = OpenFiducials(*this);
    CTarvex96View* map = MapOf(doc);
    ASSERT_NE(map, nullptr);
    int offeredFrom = 0, offeredTo = 0;
    PlotDialogRunnerHook() = [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CSpectrumDlg*>(&d);
        // The casts give all the returns one type, which the lambda needs for its return type to
        // be deduced.
        if (!dialog) return static_cast<int>(wxID_CANCEL);
        offeredFrom = dialog->m_nFrom;
        offeredTo = dialog->m_nTo;
        // The members go into the controls first; done after the typing, this would overwrite 1050
        // and 1100 with the offered marks.
        dialog->TransferDataToWindow();
        dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CSpectrumDlg::kIdFrom))->ChangeValue("1050");
        dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CSpectrumDlg::kIdTo))->ChangeValue("1100");
        return dialog->TransferDataFromWindow() ? static_cast<int>(wxID_OK)
                                                : static_cast<int>(wxID_CANCEL);
    };
    const int last = doc->m_pPositionArray->GetLastIndex();
    ASSERT_TRUE(Choose(map, ClientOf(map, last), "Plot One-dimensional Spectral Display"));
    // The offered ends may come in either order, so only the smaller and the larger are compared.
    // The set below does the same for the plotted marks.
    EXPECT_EQ(std::min(offeredFrom, offeredTo), 1000);
    EXPECT_EQ(std::max(offeredFrom, offeredTo), 1200);
    ASSERT_EQ(ViewsOf<CReadingView>(doc).size(), 1u);
    const std::set<int> marks = {doc->m_posPlotFirst.GetMark(), doc->m_posPlotSecond.GetMark()};
    EXPECT_EQ(marks, (std::set<int>{1050, 1100}));
    EXPECT_EQ(PlotState().nSpectrumLength, 512);
}

}  // namespace
}  // namespace tarvex
