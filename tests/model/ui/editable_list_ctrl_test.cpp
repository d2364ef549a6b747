/*
 * Drives an editable list control with synthetic mouse and key events and checks which editor
 * opens over a cell and what ends up in the cell. The fixture builds a shown frame with a three by
 * three list. A test declares column kinds, sends a click to the window that holds the rows, and
 * then asks the list for its active editor. Events go straight to the handlers, so the fixture
 * pumps pending and idle work after each one before anything is checked.
 */
#include "model/ui/editable_list_ctrl.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "model/ui/in_place_edit.h"
#include "model/ui/in_place_list.h"

namespace tarvex {
namespace {

// The frame owns the panel and the panel owns the list, so destroying the frame frees all three
// and the tests delete nothing.
class MyListCtrlTest : public ::testing::Test {
protected:
    // Three columns of 120 px take 360 of the 480 px width, which leaves an editor in the last
    // column some room to grow. Each cell's text names its own row and column, so a value stored
    // in the wrong cell would show.
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(0, 0), wxSize(500, 300));
        auto* panel = new wxPanel(frame);
        list = new CMyListCtrl(panel, wxID_ANY, wxPoint(0, 0), wxSize(480, 260));
        for (int c = 0; c < 3; ++c)
            list->InsertColumn(c, wxString::Format("C%d", c), wxLIST_FORMAT_LEFT, 120);
        for (int r = 0; r < 3; ++r) {
            list->InsertItem(r, wxString::Format("r%d c0", r));
            list->SetItem(r, 1, wxString::Format("r%d c1", r));
            list->SetItem(r, 2, wxString::Format("r%d c2", r));
        }
        frame->Show();
        Pump();
    }
    void TearDown() override {
        // Destroy only queues a top-level window for deletion. Pumping carries it out before the
        // next test builds its own frame.
        frame->Destroy();
        Pump();
    }
    // Several rounds are run because handling one event can queue another, which a single round
    // could leave waiting.
    static void Pump() {
        for (int i = 0; i < 3; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
    }
    // Adds up the widths of the columns to the left. With 120 px columns, column 1 gives rect.x +
    // 120 + 60. Widths are read at the time of the call, so a resized column still gives its true
    // centre.
    wxPoint CellCentre(long row, int column) const {
        wxRect rect;
        list->GetItemRect(row, rect);
        int left = rect.x;
        for (int c = 0; c < column; ++c) left += list->GetColumnWidth(c);
        return {left + list->GetColumnWidth(column) / 2, rect.y + rect.height / 2};
    }
    // Sends both press and release, so it does not matter which of the two the control reacts to.
    // Position and event object are filled in by hand because no real pointer is involved.
    void Click(const wxPoint& point) {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(point);
        down.SetEventObject(list->ClickWindow());
        list->ClickWindow()->GetEventHandler()->ProcessEvent(down);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(point);
        up.SetEventObject(list->ClickWindow());
        list->ClickWindow()->GetEventHandler()->ProcessEvent(up);
        Pump();
    }
    // Enter and Escape end the edit, so the editor pointer must not be used after this returns.
    // The tests ask the list for ActiveEditor again.
    static void Key(wxWindow* editor, int code) {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = code;
        key.SetEventObject(editor);
        editor->GetEventHandler()->ProcessEvent(key);
        Pump();
    }
    wxFrame* frame = nullptr;
    CMyListCtrl* list = nullptr;
};

TEST_F(MyListCtrlTest, CellClickOpensAnEditBoxThatStoresOnEnterAndKeepsOnEscape) {
    // If both were the same window, the clicks below would not be testing the path a user's click
    // takes.
    ASSERT_NE(list->ClickWindow(), list);  // rows live in the inner window
    Click(CellCentre(1, 1));
    auto* edit = dynamic_cast<CInPlaceEdit*>(list->ActiveEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetId(), CMyListCtrl::kEditorId);
    EXPECT_EQ(edit->row(), 1);
    EXPECT_EQ(edit->column(), 1);
    EXPECT_EQ(edit->GetValue(), "r1 c1");
    wxRect row;
    list->GetItemRect(1, row);
    // 120 is the width of column 0 and 4 the inset from the cell's left edge. The box also starts
    // 3 px above the row.
    EXPECT_EQ(edit->GetPosition().x, row.x + 120 + 4);  // over the cell
    EXPECT_EQ(edit->GetPosition().y, row.y - 3);
    EXPECT_TRUE(list->GetItemState(1, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED);

    // ChangeValue sends no text event, so this part tests storing alone and leaves the growth of
    // the box out of it.
    edit->ChangeValue("abc");
    Key(edit, WXK_RETURN);
    EXPECT_EQ(list->GetItemText(1, 1), "abc");
    EXPECT_EQ(list->ActiveEditor(), nullptr);

    Click(CellCentre(2, 0));
    auto* second = dynamic_cast<CInPlaceEdit*>(list->ActiveEditor());
    ASSERT_NE(second, nullptr);
    second->ChangeValue("lost");
    Key(second, WXK_ESCAPE);
    EXPECT_EQ(list->GetItemText(2, 0), "r2 c0");
    EXPECT_EQ(list->ActiveEditor(), nullptr);
}

TEST_F(MyListCtrlTest, EditBoxGrowsWithItsTextUpToTheClientEdge) {
    CInPlaceEdit* edit = list->EditSubLabel(0, 2);
    ASSERT_NE(edit, nullptr);
    const int before = edit->GetSize().GetWidth();
    // 200 wide letters need far more than the space left of the client area, so the limit at its
    // right edge is reached as well as the growth.
    edit->SetValue(wxString('W', 200));  // emits the text event, as typing does
    const int after = edit->GetSize().GetWidth();
    EXPECT_GT(after, before);
    EXPECT_LE(edit->GetPosition().x + after, list->ClickWindow()->GetClientSize().GetWidth());
    edit->Finish();
}

TEST_F(MyListCtrlTest, ComboCellOpensOnTheMatchingChoiceOrTheFirst) {
    const int combo[] = {1};
    list->SetComboColumns(1, combo);
    const char* texts[] = {"zero", "one", "r2 c1", "three"};
    // Reads as column 1, first text 1, last text 3, both ends included. The cell therefore offers
    // "one", "r2 c1" and "three", and "zero" is left out.
    const int ranges[] = {1, 1, 3};
    list->SetComboOptions(4, 3, ranges, texts);

    Click(CellCentre(0, 1));  // "r0 c1" is not a choice
    auto* choice = dynamic_cast<CInPlaceList*>(list->ActiveEditor());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetCount(), 3u);
    EXPECT_EQ(choice->GetSelection(), 0);
    // Selections count from the start of the range, so 2 is texts[3], "three".
    choice->SetSelection(2);
    Key(choice, WXK_RETURN);
    EXPECT_EQ(list->GetItemText(0, 1), "three");

    Click(CellCentre(2, 1));  // "r2 c1" is choice 1 of the range
    choice = dynamic_cast<CInPlaceList*>(list->ActiveEditor());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetSelection(), 1);
    // Picks "one" before Escape, so an unchanged cell proves that the choice was dropped and not
    // merely that nothing had been chosen.
    choice->SetSelection(0);
    Key(choice, WXK_ESCAPE);
    EXPECT_EQ(list->GetItemText(2, 1), "r2 c1");
}

TEST_F(MyListCtrlTest, ClicksOutsideRowsAndOnReadOnlyCellsOpenNothing) {
    wxRect last;
    list->GetItemRect(2, last);
    Click(wxPoint(60, last.GetBottom() + 20));
    EXPECT_EQ(list->ActiveEditor(), nullptr);
    EXPECT_EQ(list->GetSelectedItemCount(), 0);  // not even the default selection

    const int readOnly[] = {0};
    list->SetReadOnlyColumns(1, readOnly);
    Click(CellCentre(1, 0));
    EXPECT_EQ(list->ActiveEditor(), nullptr);
}

TEST_F(MyListCtrlTest, DeclaringOneKindAgainKeepsTheOthers) {
    const int readOnly[] = {0};
    const int comboA[] = {1};
    const int comboB[] = {2};
    list->SetReadOnlyColumns(1, readOnly);
    list->SetComboColumns(1, comboA);
    // Replaces the earlier combo declaration and does not add to it: column 1 goes back to plain
    // text and column 2 becomes the combo, while column 0 stays read-only.
    list->SetComboColumns(1, comboB);
    const char* texts[] = {"a", "b"};
    const int ranges[] = {2, 0, 1};
    list->SetComboOptions(2, 3, ranges, texts);

    Click(CellCentre(0, 0));
    EXPECT_EQ(list->ActiveEditor(), nullptr);  // still read-only
    Click(CellCentre(0, 1));
    EXPECT_NE(dynamic_cast<CInPlaceEdit*>(list->ActiveEditor()), nullptr);  // plain text now
    Key(list->ActiveEditor(), WXK_ESCAPE);
    Click(CellCentre(0, 2));
    EXPECT_NE(dynamic_cast<CInPlaceList*>(list->ActiveEditor()), nullptr);
    Key(list->ActiveEditor(), WXK_ESCAPE);

    list->ClearReadOnlyColumns();
    Click(CellCentre(0, 0));
    EXPECT_NE(dynamic_cast<CInPlaceEdit*>(list->ActiveEditor()), nullptr);
    Key(list->ActiveEditor(), WXK_ESCAPE);
}

TEST_F(MyListCtrlTest, TooNarrowColumnsGetNoEditor) {
    list->SetColumnWidth(1, 4);
    EXPECT_EQ(list->EditSubLabel(0, 1), nullptr);
    list->SetColumnWidth(1, 9);
    // At 9 px the choice list is refused, yet the text box below opens, so the two editors have
    // different minimum widths.
    EXPECT_EQ(list->ShowInPlaceList(0, 1, {"a"}, 0), nullptr);
    EXPECT_EQ(list->EditSubLabel(0, 7), nullptr);   // no such column
    CInPlaceEdit* edit = list->EditSubLabel(0, 1);  // 9 px is enough for text
    ASSERT_NE(edit, nullptr);
    edit->Finish();
}

TEST_F(MyListCtrlTest, ColourCellsChooseThroughTheRowsColour) {
    std::uint32_t colour = 0x000000FF;  // red, 0x00BBGGRR
    // The item data is the address of the row's colour, and the control writes the new colour
    // through it. The variable therefore has to stay alive as long as the row can be clicked.
    list->SetItemPtrData(1, reinterpret_cast<wxUIntPtr>(&colour));
    int asked = 0;
    // Stands in for the colour dialog, which would block the test. It gets the current colour by
    // reference, changes it in place and returns true to accept.
    list->SetColourChooser([&](wxWindow*, std::uint32_t& c) {
        ++asked;
        EXPECT_EQ(c, 0x000000FFu);
        c = 0x00FF0000;  // blue
        return true;
    });
    const int colours[] = {2};
    list->SetColorColumns(1, colours);
    EXPECT_EQ(list->GetItemText(1, 2), "");  // the swatch replaces the text

    Click(CellCentre(0, 2));  // no item data: nothing
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(list->ActiveEditor(), nullptr);
    Click(CellCentre(1, 2));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(colour, 0x00FF0000u);
    EXPECT_EQ(wxColour(static_cast<unsigned long>(colour)), *wxBLUE);
}

TEST_F(MyListCtrlTest, CheckedRowsAreYellowOnRed) {
    list->EnableCheckBoxes();
    list->CheckItem(1, true);
    Pump();
    EXPECT_EQ(list->GetItemTextColour(1), wxColour(255, 255, 0));
    EXPECT_EQ(list->GetItemBackgroundColour(1), wxColour(255, 0, 0));
    list->CheckItem(1, false);
    // The colours are read only after pumping, so an update the control puts off until idle time
    // is included.
    Pump();
    EXPECT_NE(list->GetItemBackgroundColour(1), wxColour(255, 0, 0));
}

}  // namespace
}  // namespace tarvex
