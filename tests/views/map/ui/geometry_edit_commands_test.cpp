// The geometry edits chosen from the map's pop-up menus with their real dialogs, and the
// dialogs' own refusals.
#include <vector>

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "map_commands_fixture.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "views/map/ui/delete_confirm_dlgs.h"
#include "views/map/ui/edit_value_dlgs.h"

namespace tarvex {
namespace {

using GeometryEditCommands = MapCommands;

// The positions are copied by value, so a list taken before an edit still holds the old
// coordinates afterwards.
std::vector<TPosition> AllPositions(CTarvex96Doc* doc) {
    std::vector<TPosition> all;
    for (int i = 0; i <= doc->m_pPositionArray->GetLastIndex(); ++i)
        all.push_back(doc->m_pPositionArray->GetAt(i));
    return all;
}

// Reads the number after the first colon of a status bar pane. ToCDouble expects a decimal point
// whatever the locale, so the result does not depend on the language of the machine running the
// test.
double PaneNumber(const wxString& text) {
    double v = 0;
    text.AfterFirst(':').Trim(false).ToCDouble(&v);
    return v;
}

TEST_F(GeometryEditCommands, ShiftLineByFromTheLineMenuMovesThatLineAndUndoes) {
    CTarvex96Doc* doc = OpenStation("map.stn", 0);
    CTarvex96View* map = MapOf(doc);
    ASSERT_NE(map, nullptr);
    TLineArray& lines = *doc->m_pGrid->GetLines();
    // Both ends belong to the line, so the comparison below includes the position at end.
    const int start = lines.GetFirstIndex(1), end = lines.GetLastIndex(1);
    const std::vector<TPosition> before = AllPositions(doc);
    const wxPoint at = ClientOf(map, start);
    const double paneBefore = PaneNumber(PaneAt(map, at, cmd::kPaneX));
    const double otherPaneBefore = PaneNumber(PaneAt(map, ClientOf(map, 0), cmd::kPaneX));

    std::string prompt;
    // The answer and the inspection must be in place before Choose, because the dialog opens and
    // closes within that call.
    dialogs.answer = wxID_OK;
    dialogs.inspect = [&](wxDialog& d) {
        auto* shift = dynamic_cast<CShiftDlg*>(&d);
        ASSERT_NE(shift, nullptr);
        EXPECT_EQ(shift->XField()->GetToolTipText(), "Enter X offset");
        shift->XField()->SetValue("10");
        shift->YField()->SetValue("0");
    };
    ASSERT_TRUE(Choose(map, at, "Shift Line By"));
    ASSERT_EQ(dialogs.titles, std::vector<std::string>{"Shift line"});
    const std::vector<TPosition> after = AllPositions(doc);
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool onLine = static_cast<int>(i) >= start && static_cast<int>(i) <= end;
        // The 10 entered is in metres and positions are stored in hundredths, so X grows by 1000
        // on the chosen line and by 0 on the others.
        EXPECT_EQ(after[i].GetX(), before[i].GetX() + (onLine ? 1000 : 0)) << i;
        EXPECT_EQ(after[i].GetY(), before[i].GetY()) << i;
    }
    EXPECT_TRUE(doc->IsModified());
    // The client point is worked out again because the position has moved on the map; the old
    // point would no longer lie on it. The pane shows metres, hence 10 and not 1000.
    EXPECT_NEAR(PaneNumber(PaneAt(map, ClientOf(map, start), cmd::kPaneX)), paneBefore + 10.0,
                1e-9);
    EXPECT_NEAR(PaneNumber(PaneAt(map, ClientOf(map, 0), cmd::kPaneX)), otherPaneBefore, 1e-9);

    wxMenu* menu = nullptr;
    wxMenuItem* undo = BarItem(cmd::kEditUndo, &menu);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->GetItemLabel(), "&Undo Shift Line By");
    ASSERT_TRUE(menu->SendEvent(cmd::kEditUndo));
    // Undo must restore the whole array, so every position is compared, including those on lines
    // that the shift left alone.
    const std::vector<TPosition> undone = AllPositions(doc);
    ASSERT_EQ(undone.size(), before.size());
    for (std::size_t i = 0; i < undone.size(); ++i) {
        EXPECT_EQ(undone[i].GetX(), before[i].GetX()) << i;
        EXPECT_EQ(undone[i].GetY(), before[i].GetY()) << i;
    }
}

// GPS positions projected through a PROJ entry hold metres though they are not in UTM mode:
// Move Position To from the line's pop-up takes a target in metres.
TEST_F(GeometryEditCommands, MovePositionTakesMetresForASurveyProjectedOutsideUtmMode) {
    CTarvex96Doc* doc = OpenStation("map.stn", 0);
    CTarvex96View* map = MapOf(doc);
    ASSERT_NE(map, nullptr);
    // The position is flagged geographic, but its coordinates are already projected. The dialog
    // must go by the projection and not by the UTM flag alone when it chooses between degrees and
    // metres.
    doc->m_bGeographic = 1;
    doc->m_bProjected = 1;
    doc->m_bUtmMode = 0;
    const int start = doc->m_pGrid->GetLines()->GetFirstIndex(1);
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& d) {
        auto* move = dynamic_cast<CMoveToDlg*>(&d);
        ASSERT_NE(move, nullptr);
        // Both values are far outside the limits for degrees, so the transfer can succeed only if
        // the dialog takes metres. The quarter metre shows that fractions survive: 500000.25 × 100
        // is stored as 50000025.
        move->XField()->SetValue("500000.25");
        move->YField()->SetValue("4000000");
        EXPECT_TRUE(move->TransferDataFromWindow()) << "metres, not degrees";
    };
    ASSERT_TRUE(Choose(map, ClientOf(map, start), "Move Position To"));
    EXPECT_EQ(doc->m_pPositionArray->GetX(start), 50000025.0);
    EXPECT_EQ(doc->m_pPositionArray->GetY(start), 400000000.0);
}

TEST_F(GeometryEditCommands, DeleteLineAsksWithTheLineAndNoKeepsIt) {
    CTarvex96Doc* doc = OpenStation("map.stn", 0);
    CTarvex96View* map = MapOf(doc);
    ASSERT_NE(map, nullptr);
    const int start = doc->m_pGrid->GetLines()->GetFirstIndex(0);
    // The first round answers No, and neither the line nor the undo state may change. The same
    // inspection stays installed for the second round, which answers Yes.
    dialogs.answer = wxID_NO;
    dialogs.inspect = [](wxDialog& d) { EXPECT_NE(dynamic_cast<CDeleteLine*>(&d), nullptr); };
    ASSERT_TRUE(Choose(map, ClientOf(map, start), "Delete Line"));
    EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Delete line"});
    EXPECT_FALSE(doc->m_pGrid->GetLines()->IsDeleted(0));
    EXPECT_FALSE(doc->m_bUndoAvailable);

    MapOf(doc);
    dialogs.answer = wxID_YES;
    ASSERT_TRUE(Choose(map, ClientOf(map, start), "Delete Line"));
    // Deleting marks the line and keeps its entry, so index 0 can still be asked about afterwards.
    EXPECT_TRUE(doc->m_pGrid->GetLines()->IsDeleted(0));
    EXPECT_EQ(doc->m_strUndoText, "&Undo Delete Line");
}

TEST_F(GeometryEditCommands, ReverseEveryLineFromTheGridMenuAndShiftTheSelection) {
    CTarvex96Doc* doc = OpenStation("map.stn", 0);
    CTarvex96View* map = MapOf(doc);
    ASSERT_NE(map, nullptr);
    const std::vector<TPosition> before = AllPositions(doc);
    const int last = doc->m_pPositionArray->GetLastIndex();
    // Halfway between the first and last positions the click meets no position, so the pop-up is
    // the grid's and not a line's.
    const wxPoint between = (ClientOf(map, 0) + ClientOf(map, last)) / 2;
    // The Grid menu's first "Reverse In X Direction Only" is that of Reverse Every Line.
    ASSERT_TRUE(Choose(map, between, "Reverse In X Direction Only"));
    EXPECT_EQ(doc->m_strUndoText, "&Undo Reverse Every Line In X Direction");
    const std::vector<TPosition> after = AllPositions(doc);
    EXPECT_EQ(after[0].GetX(), before[1].GetX()) << "each two-position line mirrors onto itself";

    // With a selection the selection menu opens wherever the click is.
    MapOf(doc);
    // The selection is held twice, as a mark on the position and as a flag on the document. Both
    // are set here, and both must be cleared by the edit.
    doc->m_pPositionArray->SetSelected(0, 1);
    doc->m_bPositionsSelected = 1;
    const double y = doc->m_pPositionArray->GetY(0);
    dialogs.answer = wxID_OK;
    // The cast to a reference throws if another dialog opens, so a wrong dialog cannot pass
    // unnoticed. The 5 metres entered become 500 stored units.
    dialogs.inspect = [](wxDialog& d) { dynamic_cast<CShiftDlg&>(d).YField()->SetValue("5"); };
    ASSERT_TRUE(Choose(map, between, "Shift Selected Position(s) By"));
    EXPECT_EQ(dialogs.titles.back(), "Shift position(s)");
    EXPECT_EQ(doc->m_pPositionArray->GetY(0), y + 500);
    EXPECT_FALSE(doc->m_bPositionsSelected) << "the edit clears the selection";
    EXPECT_FALSE(doc->m_pPositionArray->IsSelected(0));
}

// ---- the dialogs' refusals -------------------------------------------------------------------

TEST_F(GeometryEditCommands, GeographicLimitsOfTheShiftAndMoveDialogs) {
    CShiftDlg geographic(frame, "Shift grid", "Shift grid by:", true);
    // Each field is tried with the other at 0, so the name in the message must be that of the
    // field at fault. Both range ends are allowed: 181 is refused and -180 accepted.
    for (auto [field, name] : {std::pair{geographic.XField(), "X"}, {geographic.YField(), "Y"}}) {
        geographic.XField()->SetValue("0");
        geographic.YField()->SetValue("0");
        field->SetValue("181");
        messages.Clear();
        EXPECT_FALSE(geographic.TransferDataFromWindow());
        EXPECT_EQ(messages.last(),
                  std::string("\"") + name + "\" must be a number from -180 to 180.");
        field->SetValue("-180");
        EXPECT_TRUE(geographic.TransferDataFromWindow());
    }
    // With the last argument false the limits for degrees do not apply and 181 is an ordinary
    // distance, yet text that is not a number is still refused.
    CShiftDlg metres(frame, "Shift grid", "Shift grid by:", false);
    metres.XField()->SetValue("181");
    EXPECT_TRUE(metres.TransferDataFromWindow());
    EXPECT_EQ(metres.m_dX, 181);
    metres.XField()->SetValue("abc");
    EXPECT_FALSE(metres.TransferDataFromWindow());

    CMoveToDlg move(frame, "Move the position at line 1 Mark 2", "X= 9.00000000", "Y= 45.00000000",
                    9, 45, true);
    // Y has the narrower limit of a latitude: 91 is refused and 90 accepted. X is then refused at
    // 181, and the last transfer succeeds with Y still at 90.
    move.YField()->SetValue("91");
    EXPECT_FALSE(move.TransferDataFromWindow());
    move.YField()->SetValue("90");
    move.XField()->SetValue("181");
    EXPECT_FALSE(move.TransferDataFromWindow());
    move.XField()->SetValue("-179.5");
    ASSERT_TRUE(move.TransferDataFromWindow());
    EXPECT_EQ(move.m_dX, -179.5);

    CRotateDlg rotate(frame, "Rotate Grid", 0, 0, 0);
    // A full turn either way is the limit, and the limit itself is allowed.
    rotate.AngleField()->SetValue("361");
    EXPECT_FALSE(rotate.TransferDataFromWindow());
    rotate.AngleField()->SetValue("-360");
    EXPECT_TRUE(rotate.TransferDataFromWindow());
}

TEST_F(GeometryEditCommands, IntersectDialogNeedsTwoDifferentPoints) {
    CIntersectDlg dialog(frame);
    EXPECT_EQ(dialog.GetTitle(), "Intersect Selected Position(s) With Line Defined By 2 Points");
    // All four fields equal make both points (12.5, 12.5), which defines no line. Changing the
    // last field gives (12.5, 13) for the second point: a difference in one coordinate is enough.
    for (int i = 0; i < 4; ++i) dialog.Field(i)->SetValue("12.5");
    EXPECT_FALSE(dialog.TransferDataFromWindow());
    // This has to stop the test when no message came, because back() on an empty list is
    // undefined.
    ASSERT_FALSE(messages.requests().empty());
    EXPECT_EQ(messages.last(), "Both points must have different coordinates.");
    EXPECT_EQ(messages.requests().back().icon, MsgIcon::Warning);
    dialog.Field(3)->SetValue("13");
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.m_dY2, 13);
}

}  // namespace
}  // namespace tarvex
