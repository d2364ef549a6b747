// Survey Setup's map offset and line laybacks, the Line menu's layback and the Gps menu's
// GPS offset, chosen through the map window's menus as a user chooses them.
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "model/containers/position_array.h"
#include "model/document/run_session.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/ui/editable_list_ctrl.h"
#include "model/ui/line_layback_dlg.h"
#include "positioning/ui/gps_offset_dlg.h"
#include "settings/positioning_settings.h"
#include "support/ui/menu_choice.h"
#include "support/ui/press_button.h"
#include "support/ui/program_fixture.h"
#include "views/map/edit_range_message.h"
#include "views/map/ui/map_offset_dlg.h"
#include "views/map/ui/map_view.h"

namespace tarvex {
namespace {

class MapSetupCommands : public test::ProgramFixture {
protected:
    // The two-line survey (lines 1 and 2, metres) in its active map window.
    void OpenMap(bool foreign = false) {
        doc = OpenStation("map.stn", 0);
        ASSERT_NE(doc, nullptr);
        doc->m_bNoSavePrompt = foreign ? 1 : 0;
        map = dynamic_cast<CTarvex96View*>(doc->GetFirstView());
        ASSERT_NE(map, nullptr);
        child = Activate(map);
        ASSERT_NE(child, nullptr);
        map->GetFrame()->SetSize(900, 700);
        // Lets the pending size events arrive first, so that the fit works from the new window
        // size; the pop-up helper later relies on this transform to find positions.
        wxYield();
        map->FitInWindow();
    }
    std::vector<double> Ys() const {
        std::vector<double> ys;
        // The last index is itself valid, hence `<=`.
        for (int i = 0; i <= doc->m_pPositionArray->GetLastIndex(); ++i)
            ys.push_back(doc->m_pPositionArray->GetY(i));
        return ys;
    }
    TLineArray& Lines() const { return *doc->m_pGrid->GetLines(); }
    // Right click on the position, then the pop-up's item with that text.
    bool ChoosePopup(int position, const wxString& text) {
        const TIntPoint p = doc->m_pPositionArray->GetPoint(position);
        const DevicePoint d = map->Transform().ToDevice(p.x, p.y);
        // The transform gives pixels on the whole scroll area, while a click is measured from the
        // visible corner: a position at 500 in a map scrolled by 120 is clicked at 380.
        const wxPoint at = wxPoint(d.x, d.y) - map->GetScrollPosition();
        std::unique_ptr<wxMenu> menu = map->ContextMenuAt(at.x, at.y);
        if (!menu) return false;
        const int id = menu->FindItem(text);
        if (id == wxNOT_FOUND) return false;
        // Runs the update handlers, so the enabled state below is the current one. A greyed item
        // then counts as a failed choice, as it would for a user.
        menu->UpdateUI(map->GetCanvas()->GetEventHandler());
        if (!menu->IsEnabled(id)) return false;
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(menu.get());
        // The handler runs before this returns, so the caller can check its results at once, and
        // the menu that the event points to is still alive.
        return map->GetCanvas()->ProcessWindowEvent(event);
    }

    CTarvex96Doc* doc = nullptr;
    CTarvex96View* map = nullptr;
    wxMDIChildFrame* child = nullptr;
};

TEST_F(MapSetupCommands, MapOffsetMovesOddLinesDownAndEvenLinesUp) {
    OpenMap();
    const std::vector<double> before = Ys();
    const int firstOfLine2 = Lines().GetFirstIndex(1);
    ASSERT_EQ(Lines().GetLineNumber(1), 2);
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& d) {
        // Moves the dialog's values into its controls; the text field can't be read or checked
        // before that.
        d.InitDialog();
        auto& dialog = dynamic_cast<CMapOffsetDlg&>(d);
        EXPECT_EQ(dialog.GetTitle(), "Map Offset Setting");
        EXPECT_EQ(dialog.m_offset->GetValue(), "0");
        dialog.m_offset->SetValue("abc");
        EXPECT_FALSE(dialog.TransferDataFromWindow());
        dialog.m_offset->SetValue("2.5");
        ASSERT_TRUE(dialog.TransferDataFromWindow());
    };
    // Cleared just before the command, so that a set flag afterwards can only come from it.
    doc->Modify(false);
    test::ChooseMenuItem(*child, cmd::kMapOffset, "Map Offset Between lines");
    const std::vector<double> after = Ys();
    for (std::size_t i = 0; i < after.size(); ++i) {
        // The offset is entered in metres and the positions hold 100 units to the metre: 2.5
        // becomes 250. Each line moves by the full amount, so the two shift by 500 against each
        // other.
        const double d = static_cast<int>(i) >= firstOfLine2 ? 250.0 : -250.0;
        EXPECT_EQ(after[i], before[i] + d) << i;
    }
    EXPECT_EQ(doc->m_pPositionArray->m_dLineOffset, 2.5);
    EXPECT_TRUE(doc->IsModified());

    // Cancel moves nothing, yet the survey counts as changed.
    dialogs.answer = wxID_CANCEL;
    // The earlier callback would type 2.5 again; here only the answer matters.
    dialogs.inspect = nullptr;
    doc->Modify(false);
    test::ChooseMenuItem(*child, cmd::kMapOffset, "Map Offset Between lines");
    EXPECT_EQ(Ys(), after);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_pPositionArray->m_dLineOffset, 2.5);
}

TEST_F(MapSetupCommands, MapOffsetBeyondTheRangeIsRefusedAndChangesNothing) {
    OpenMap();
    const std::vector<double> before = Ys();
    dialogs.answer = wxID_OK;
    // Sets the member directly, past the text field's own check, so the refusal has to come from
    // the command after OK. Unlike Cancel, a refusal leaves the survey unmodified.
    dialogs.inspect = [](wxDialog& d) { dynamic_cast<CMapOffsetDlg&>(d).m_dOffset = 11000000; };
    doc->Modify(false);
    test::ChooseMenuItem(*child, cmd::kMapOffset, "Map Offset Between lines");
    EXPECT_EQ(messages.last(), kEditRangeMessage);
    EXPECT_EQ(Ys(), before);
    EXPECT_EQ(doc->m_pPositionArray->m_dLineOffset, 0.0);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(MapSetupCommands, LineLaybackOfTheLineUnderThePointer) {
    OpenMap(true);
    const int start = Lines().GetFirstIndex(1);
    Lines().SetLayback(1, 4);
    dialogs.answer = wxID_OK;
    dialogs.inspect = [this](wxDialog& d) {
        d.InitDialog();
        auto& dialog = dynamic_cast<CLineLaybackDlg&>(d);
        EXPECT_EQ(dialog.GetTitle(), "Line layback");
        EXPECT_EQ(dialog.m_line->GetLabel(), "2");
        EXPECT_EQ(dialog.m_layback->GetValue(), "4");
        dialog.m_layback->SetValue("-1");
        // Empties the log, so that a message found below belongs to this refusal.
        messages.Clear();
        EXPECT_FALSE(dialog.TransferDataFromWindow()) << "a layback is never negative";
        EXPECT_FALSE(messages.last().empty());
        dialog.m_layback->SetValue("12.5");
        ASSERT_TRUE(dialog.TransferDataFromWindow());
    };
    ASSERT_TRUE(ChoosePopup(start, "Line layback"));
    EXPECT_EQ(Lines().GetLayback(1), 12.5);
    EXPECT_EQ(Lines().GetLayback(0), 0.0);
}

TEST_F(MapSetupCommands, LineLaybacksTableStoresRowsIntoTheirLines) {
    OpenMap(true);
    Lines().SetLayback(0, 1);
    Lines().SetLayback(1, 2);
    dialogs.answer = wxID_OK;
    dialogs.inspect = [this](wxDialog& d) {
        d.InitDialog();
        auto& dialog = dynamic_cast<CLineLaybackTableDlg&>(d);
        EXPECT_EQ(dialog.GetTitle(), "Individual line laybacks");
        CMyListCtrl& list = *dialog.m_list;
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetItemText(0, 0), "2");
        EXPECT_EQ(list.GetItemText(0, 1), "2");
        EXPECT_EQ(list.GetItemText(1, 0), "1");
        list.SetItem(0, 1, "7.5");
        // The bad value sits in the second row on purpose: row 0 is valid, and a dialog that
        // stored rows while checking them would already have written 7.5.
        list.SetItem(1, 1, "many");
        messages.Clear();
        EXPECT_FALSE(dialog.TransferDataFromWindow());
        EXPECT_EQ(messages.last(),
                  "Line 1: \"Layback (m)\" must be a number from 0 to 1e37, not \"many\".");
        EXPECT_EQ(Lines().GetLayback(1), 2.0) << "nothing stored while a row is refused";
        list.SetItem(1, 1, "3");
        ASSERT_TRUE(dialog.TransferDataFromWindow());
    };
    test::ChooseMenuItem(*child, cmd::kLineLaybacks, "Individual line laybacks...");
    EXPECT_EQ(Lines().GetLayback(1), 7.5);
    EXPECT_EQ(Lines().GetLayback(0), 3.0);
}

TEST_F(MapSetupCommands, GpsOffsetShowsAndStoresTheOffsetBlock) {
    OpenMap(true);
    doc->m_bGeographic = 1;
    TPositionArray& p = *doc->m_pPositionArray;
    p.m_nOffsetMode = 0;
    p.m_dTimeOffset = 3;
    p.m_dAlongOffset = 1.5;
    p.m_dAcrossOffset = 0.25;
    p.m_dHeadingThreshold = 20;
    p.m_dMinHeadingDistance = 0.3;
    p.m_dPositionTimeOffset = 15;
    dialogs.answer = wxID_OK;
    int pass = 0;
    dialogs.inspect = [&pass](wxDialog& d) {
        auto& dialog = dynamic_cast<CGpsOffsetDlg&>(d);
        // The across offset is shown with its sign turned and turned back on storing, so 0.25
        // appears as -0.25. A flip missing on either side would show up on the second pass.
        EXPECT_EQ(dialog.m_adOffsets[1], -0.25) << pass;
        EXPECT_EQ(dialog.m_adOffsets[2], 1.5) << pass;
        // The other values differ the second time, since the first pass has stored its edits.
        if (pass++ > 0) return;
        EXPECT_EQ(dialog.m_bTrackDirection, 1);
        EXPECT_EQ(dialog.m_adOffsets[0], 3.0);
        EXPECT_EQ(dialog.m_adOffsets[3], 20.0);
        EXPECT_EQ(dialog.m_adOffsets[4], 0.3);
        // The clock bias is a tenth of the stored position time offset: 15 shows as 1.5, and -2 is
        // stored as -20.
        EXPECT_EQ(dialog.m_dClockBias, 1.5);
        dialog.m_adOffsets[3] = 25;
        dialog.m_dClockBias = -2;
    };
    // With the direction of motion the along and across offsets stay as they were, however
    // often the dialog is confirmed.
    for (int n = 0; n < 2; ++n) test::ChooseMenuItem(*child, cmd::kGpsOffset, "GPS offset");
    EXPECT_EQ(p.m_nOffsetMode, 0);
    // The 3 set above was shown in the dialog, yet confirming with the direction of motion clears
    // it.
    EXPECT_EQ(p.m_dTimeOffset, 0.0);
    EXPECT_EQ(p.m_dAlongOffset, 1.5);
    EXPECT_EQ(p.m_dAcrossOffset, 0.25);
    EXPECT_EQ(p.m_dHeadingThreshold, 25.0);
    EXPECT_EQ(p.m_dPositionTimeOffset, -20.0);

    // One fixed offset: the first value is kept, the other two cleared.
    ThisRun().gpsOffsetMode = 0;
    dialogs.inspect = [](wxDialog& d) {
        auto& dialog = dynamic_cast<CGpsOffsetDlg&>(d);
        // The flag and the stored mode run opposite ways: track direction 1 goes with mode 0, and
        // 0 with mode 1.
        dialog.m_bTrackDirection = 0;
        dialog.m_adOffsets[0] = 4.5;
    };
    test::ChooseMenuItem(*child, cmd::kGpsOffset, "GPS offset");
    EXPECT_EQ(p.m_nOffsetMode, 1);
    EXPECT_EQ(ThisRun().gpsOffsetMode, 1);
    EXPECT_EQ(p.m_dTimeOffset, 4.5);
    EXPECT_EQ(p.m_dAlongOffset, 0.0);
    EXPECT_EQ(p.m_dAcrossOffset, 0.0);
}

TEST_F(MapSetupCommands, GpsOffsetCancelPutsBackLaybacksEditedInside) {
    OpenMap(true);
    doc->m_bGeographic = 1;
    AppPositioningSettings().g_bUseDrag = 2;
    Lines().SetLayback(0, 1);
    dialogs.answer = wxID_OK;
    // One callback serves three nested dialogs and tells them apart by type. The GPS offset dialog
    // comes first and reaches the last branch; its button opens the positions dialog, whose button
    // opens the table, all before the outer call returns.
    dialogs.inspect = [this](wxDialog& d) {
        if (auto* table = dynamic_cast<CLineLaybackTableDlg*>(&d)) {
            d.InitDialog();
            table->m_list->SetItem(1, 1, "9");
            ASSERT_TRUE(table->TransferDataFromWindow());
            return;
        }
        if (auto* list = dynamic_cast<CMultPositionsDlg*>(&d)) {
            ASSERT_TRUE(list->m_lineLaybacks->IsEnabled()) << "individual laybacks chosen";
            test::PressButton(*list, CMultPositionsDlg::kIdLineLaybacks);
            // The table has already written to the line array while the outer dialogs are still
            // open, so cancelling has something to undo.
            EXPECT_EQ(Lines().GetLayback(0), 9.0);
            return;
        }
        test::PressButton(d, CGpsOffsetDlg::kIdMultipleOffsets);
        // Must follow the button press: the inner dialogs have closed with OK by then, and only
        // the outermost one takes this answer.
        dialogs.answer = wxID_CANCEL;  // the GPS offset dialog itself is cancelled
    };
    test::ChooseMenuItem(*child, cmd::kGpsOffset, "GPS offset");
    EXPECT_EQ(Lines().GetLayback(0), 1.0);
}

}  // namespace
}  // namespace tarvex
