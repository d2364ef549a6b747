// The plot base view on a real canvas: tool commands and cursors, the Shift swap, tool
// clicks and the rubber band driven by synthetic mouse events, the zoom step's scroll, the
// off-screen picture, the title click, flags and the grid-lines command.
#include "views/ui/plot_view.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "gui/command_ids.h"
#include "model/ui/survey_document.h"
#include "settings/view_settings.h"
#include "support/scripted_messages.h"
#include "views/map/mesh_families.h"

namespace tarvex {
namespace {

// One recorded operation. Operations at a point leave x2 and y2 at 0, and what points to a string
// literal, so it stays valid for as long as the record is kept.
struct Call {
    const char* what;
    int x1, y1, x2, y2;
};

// A plot of cx × cy inside 50-pixel margins whose zooms double or halve the plot, as the
// derived views do, recording every operation the base calls.
class ProbeView : public CTXView {
public:
    std::vector<Call> calls;
    // With these defaults the total size is 400 + 2 * 50 by 300 + 2 * 50, that is 500 × 400,
    // larger than the 300 × 240 frame, so the view has room to scroll.
    int cx = 400, cy = 300, margin = 50;
    int plotType = kPlotProfile;
    std::string titleAnswer;
    // Plays the dialog's OK button: while false, AskTitle leaves the title untouched and reports a
    // cancel. meshOk does the same for the grid settings.
    bool titleOk = false;
    bool meshOk = false;
    TMeshSettings meshAnswer;
    int dataChanged = 0;

    // Has to be called after any change to cx, cy or margin, since the base view learns the new
    // size only through SetTotalSize.
    void Layout() { SetTotalSize(cx + 2 * margin, cy + 2 * margin); }
    void GetMargins(int& mx, int& my) const override { mx = my = margin; }
    int GetPlotType() const override { return plotType; }
    // The only zoom here that really changes the plot. BeginZoomAt comes while cx and cy still
    // describe the old plot, and EndZoomAt after Layout has set the new total size, so the scroll
    // can be worked out from both.
    void ZoomInXY(int x, int y) override {
        calls.push_back({"in", x, y, 0, 0});
        BeginZoomAt(x, y);
        cx *= 2;
        cy *= 2;
        Layout();
        EndZoomAt();
    }
    void ZoomOutXY(int x, int y) override { calls.push_back({"out", x, y, 0, 0}); }
    void ZoomInX(int x, int y) override { calls.push_back({"inX", x, y, 0, 0}); }
    void ZoomOutY(int x, int y) override { calls.push_back({"outY", x, y, 0, 0}); }
    void ZoomToRect(int a, int b, int c, int d) override { calls.push_back({"rect", a, b, c, d}); }
    void OnRangeSelected(int a, int b, int c, int d) override {
        calls.push_back({"range", a, b, c, d});
    }
    void OnDataChanged() override { ++dataChanged; }

protected:
    // The call is recorded even when the answer is a cancel, so a test can tell an opened dialog
    // from a click that was ignored.
    bool AskTitle(std::string& title) override {
        calls.push_back({"title", 0, 0, 0, 0});
        if (titleOk) title = titleAnswer;
        return titleOk;
    }
    bool AskMeshSettings(TMeshSettings& mesh) override {
        if (meshOk) mesh = meshAnswer;
        return meshOk;
    }
};

class TXViewTest : public ::testing::Test {
protected:
    // The canvas needs the frame as its parent, and the yield lets the pending size events run, so
    // that tests read a settled client size and scroll range.
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "plot", wxDefaultPosition, wxSize(300, 240));
        view = new ProbeView;
        view->CreateCanvas(frame);
        frame->Show();
        view->Layout();
        wxYield();
    }
    void TearDown() override {
        // The view goes before the frame that holds its canvas. Destroy only schedules a top-level
        // window for deletion, so the yield gives the event loop a turn before the next test.
        delete view;
        frame->Destroy();
        wxYield();
    }
    // Positions are in client pixels, not scrolled ones. The button counts as held during a press
    // and a motion but not on release. ProcessEvent runs the handlers before it returns, so the
    // result can be checked at once.
    void Mouse(wxEventType type, int x, int y) {
        wxMouseEvent e(type);
        e.SetPosition(wxPoint(x, y));
        e.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION;
        e.SetEventObject(view->GetCanvas());
        view->GetCanvas()->GetEventHandler()->ProcessEvent(e);
    }
    void Key(wxEventType type, int code) {
        wxKeyEvent e(type);
        e.m_keyCode = code;
        e.SetEventObject(view->GetCanvas());
        view->GetCanvas()->GetEventHandler()->ProcessEvent(e);
    }
    // wxEventType is an int, so the second argument alone selects the overload: a bool comes here
    // with a key code first, while a key code goes to the version above with the event type first.
    void Key(int code, bool ctrl) {
        wxKeyEvent e(wxEVT_KEY_DOWN);
        e.m_keyCode = code;
        e.m_controlDown = ctrl;
        e.SetEventObject(view->GetCanvas());
        view->GetCanvas()->GetEventHandler()->ProcessEvent(e);
    }
    // Goes to the view itself, whereas mouse and key events go to its canvas.
    void Command(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        view->ProcessEvent(e);
    }

    wxFrame* frame = nullptr;
    ProbeView* view = nullptr;
};

TEST_F(TXViewTest, ToolCommandsToggleAndReplaceAndSetTheCursorOnlyWhileActive) {
    Command(cmd::kZoomInXY);
    EXPECT_EQ(view->GetToolMode(), 1);
    EXPECT_TRUE(view->GetCanvas()->GetCursor().IsOk());
    Command(cmd::kWindowZoom);
    EXPECT_EQ(view->GetToolMode(), 7);
    // The same command a second time switches the tool off, while a different command, as just
    // above, replaces the active tool without passing through mode 0.
    Command(cmd::kWindowZoom);
    EXPECT_EQ(view->GetToolMode(), 0);
    // An invalid cursor means that the canvas has none of its own and falls back to the default.
    EXPECT_FALSE(view->GetCanvas()->GetCursor().IsOk());
    view->ToggleSlopeTool();
    EXPECT_EQ(view->GetToolMode(), 9);
}

TEST_F(TXViewTest, RangeDespikeTellsWhatTheBandDoesOnlyWhenTurnedOn) {
    // Must exist before the command runs, because turning the tool on shows a message that the
    // script has to catch.
    test::ScriptedMessages messages;
    Command(cmd::kRangeDespike);
    EXPECT_EQ(view->GetToolMode(), 8);
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.last(),
              "Please specify  limits by selecting rectangular area\nwith the mouse. Readings "
              "above maximum value and below\nminimum value will be deleted from the data. "
              "Readings inside\nselected area are not changed.");
    EXPECT_EQ(messages.requests()[0].icon, MsgIcon::Information);
    Command(cmd::kRangeDespike);
    EXPECT_EQ(view->GetToolMode(), 0);
    // Still one request: turning the tool off shows nothing.
    EXPECT_EQ(messages.requests().size(), 1u);
}

TEST_F(TXViewTest, ShiftSwapsZoomDirectionOncePerPressWhateverTheAutoRepeat) {
    Command(cmd::kZoomInXY);
    Key(wxEVT_KEY_DOWN, WXK_SHIFT);
    Key(wxEVT_KEY_DOWN, WXK_SHIFT);  // auto-repeat
    Key(wxEVT_KEY_DOWN, WXK_SHIFT);
    // Mode 2 is the zoom-out partner of mode 1, which is why the click below records "out"
    // although the zoom-in command was chosen.
    EXPECT_EQ(view->GetToolMode(), 2);
    Mouse(wxEVT_LEFT_DOWN, 30, 40);
    ASSERT_EQ(view->calls.size(), 1u);
    EXPECT_STREQ(view->calls[0].what, "out");
    Key(wxEVT_KEY_UP, WXK_SHIFT);
    EXPECT_EQ(view->GetToolMode(), 1);
    // Shift does nothing to the other tools.
    Command(cmd::kZoomInX);
    Key(wxEVT_KEY_DOWN, WXK_SHIFT);
    EXPECT_EQ(view->GetToolMode(), 3);
    Key(wxEVT_KEY_UP, WXK_SHIFT);
}

TEST_F(TXViewTest, ToolClickRunsTheModesOperationAndOtherwiseLeavesTheClick) {
    // With no tool active the click is refused, leaving it free for the view's other uses.
    EXPECT_FALSE(view->HandleToolClick(true, 5, 6));
    EXPECT_FALSE(view->WasToolHandled());
    Command(cmd::kZoomInX);
    EXPECT_FALSE(view->HandleToolClick(false, 5, 6));  // not the left button
    EXPECT_TRUE(view->HandleToolClick(true, 5, 6));
    Command(cmd::kZoomOutY);
    EXPECT_TRUE(view->HandleToolClick(true, 7, 8));
    view->ToggleSlopeTool();  // the profile view handles its own slope clicks
    EXPECT_FALSE(view->HandleToolClick(true, 7, 8));
    // Only the two accepted clicks reached an operation; the refused ones, including the one with
    // the slope tool on, recorded nothing.
    ASSERT_EQ(view->calls.size(), 2u);
    EXPECT_STREQ(view->calls[0].what, "inX");
    EXPECT_EQ(view->calls[0].x1, 5);
    EXPECT_STREQ(view->calls[1].what, "outY");
}

TEST_F(TXViewTest, BandGivesAnchorAndEndInLogicalCoordinatesAndStaysActive) {
    view->ScrollToPosition(20, 10);
    wxYield();
    // Read back instead of assuming (20, 10), so the expected values hold even if the view adjusts
    // the requested position.
    const wxPoint scroll = view->GetScrollPosition();
    Command(cmd::kWindowZoom);
    Mouse(wxEVT_LEFT_DOWN, 10, 20);
    EXPECT_TRUE(view->IsBandActive());
    Mouse(wxEVT_MOTION, 60, 70);
    Mouse(wxEVT_MOTION, 5000, 70);  // outside the client area: ignored
    Mouse(wxEVT_LEFT_UP, 80, 90);
    EXPECT_FALSE(view->IsBandActive());
    ASSERT_EQ(view->calls.size(), 1u);
    const Call& c = view->calls[0];
    EXPECT_STREQ(c.what, "rect");
    // Client pixels plus scroll give logical coordinates: with a scroll of (20, 10), the press at
    // (10, 20) becomes (30, 30) and the release at (80, 90) becomes (100, 100).
    EXPECT_EQ(c.x1, 10 + scroll.x);
    EXPECT_EQ(c.y1, 20 + scroll.y);
    EXPECT_EQ(c.x2, 80 + scroll.x);
    EXPECT_EQ(c.y2, 90 + scroll.y);
    // The tool stays on after a finished band, so another can be drawn without choosing the
    // command again.
    EXPECT_EQ(view->GetToolMode(), 7);

    // The range tool hands its band to OnRangeSelected.
    test::ScriptedMessages messages;
    // Replaces the window zoom, and shows its message on the way, which is why a script is set up
    // first.
    Command(cmd::kRangeDespike);
    Mouse(wxEVT_LEFT_DOWN, 10, 20);
    // No motion comes between press and release: the position of the release alone fixes the end
    // of the band.
    Mouse(wxEVT_LEFT_UP, 40, 50);
    ASSERT_EQ(view->calls.size(), 2u);
    EXPECT_STREQ(view->calls[1].what, "range");
}

TEST_F(TXViewTest, BandWithoutWidthOrHeightDoesNothing) {
    Command(cmd::kWindowZoom);
    // The three ends give a band with neither width nor height, one without width and one without
    // height.
    for (const wxPoint end : {wxPoint(10, 20), wxPoint(10, 90), wxPoint(70, 20)}) {
        Mouse(wxEVT_LEFT_DOWN, 10, 20);
        Mouse(wxEVT_LEFT_UP, end.x, end.y);
    }
    EXPECT_TRUE(view->calls.empty());
}

TEST_F(TXViewTest, LostCaptureEndsTheBandWithoutAResult) {
    Command(cmd::kWindowZoom);
    Mouse(wxEVT_LEFT_DOWN, 10, 20);
    view->OnMouseCaptureLost();
    EXPECT_FALSE(view->IsBandActive());
    // The release may still arrive after the capture is gone. It must not finish a band that has
    // already been dropped.
    Mouse(wxEVT_LEFT_UP, 80, 90);
    EXPECT_TRUE(view->calls.empty());
}

TEST_F(TXViewTest, ZoomStepKeepsTheClickedPlotPointUnderTheMouse) {
    const wxSize client = view->GetClientSize();
    // If the whole plot fitted in the client area there would be nothing to scroll, and the check
    // would be meaningless.
    ASSERT_LT(client.x, view->GetTotalSize().x);
    for (const wxPoint scrollTo : {wxPoint(0, 0), wxPoint(40, 30)}) {
        // The zoom of the previous round doubled the plot, so the size is set back before the next
        // starting scroll is tried.
        view->cx = 400;
        view->cy = 300;
        view->Layout();
        view->ScrollToPosition(scrollTo.x, scrollTo.y);
        const wxPoint before = view->GetScrollPosition();
        const int clickX = 120, clickY = 90;
        // Plot fraction under the click before the zoom.
        const double fx = double(before.x + clickX - 50) / view->cx;
        const double fy = double(before.y + clickY - 50) / view->cy;
        // From scroll (0, 0) the click at x = 120 lies 70 pixels into a plot 400 wide, a fraction
        // of 0.175. After doubling that point is at 140, so the scroll must become 140 + 50 - 120
        // = 70. The tolerance of one pixel allows for rounding to whole scroll positions.
        view->ZoomInXY(clickX, clickY);
        const wxPoint after = view->GetScrollPosition();
        EXPECT_NEAR(after.x + clickX - 50, fx * view->cx, 1.0);
        EXPECT_NEAR(after.y + clickY - 50, fy * view->cy, 1.0);
        EXPECT_FALSE(view->IsZoomPending());
    }
}

TEST_F(TXViewTest, OffscreenPictureIsKeptUntilRefreshAndRefusedWhenTooBig) {
    wxBitmap target(10, 10, 24);
    wxMemoryDC dc(target);
    bool redraw = true;
    // The result has three forms: a DC means the picture has to be drawn into it, null with redraw
    // false means the kept picture is current, and null with redraw true means drawing straight to
    // the window.
    EXPECT_NE(view->GetOffscreenDC(dc, redraw), nullptr);
    EXPECT_FALSE(redraw);
    // Ends the drawing into the bitmap, after which the picture counts as finished and the next
    // request has only to copy it.
    view->DeselectOffscreenBitmap();
    EXPECT_EQ(view->GetOffscreenDC(dc, redraw), nullptr);
    EXPECT_FALSE(redraw);  // current: only copy it
    view->Refresh(true);
    EXPECT_FALSE(view->HasOffscreen());
    EXPECT_NE(view->GetOffscreenDC(dc, redraw), nullptr);

    // 500 × 400 pixels with 100 kB free: straight to the window, nothing kept.
    auto saved = OffscreenBuffer::MemoryProbe();
    // The picture has 200,000 pixels, so it would not fit in 100,000 bytes even at one byte a
    // pixel.
    OffscreenBuffer::MemoryProbe() = [] { return std::uint64_t{100000}; };
    EXPECT_EQ(view->GetOffscreenDC(dc, redraw), nullptr);
    EXPECT_TRUE(redraw);
    EXPECT_FALSE(view->HasOffscreen());
    // The probe is shared beyond this test, so it must be put back. The checks in between are
    // EXPECTs, which do not return early and skip this line.
    OffscreenBuffer::MemoryProbe() = saved;

    // A side cairo cannot draw: no buffer either.
    view->SetTotalSize(40000, 100);
    // The real memory probe is in place again, so this refusal comes from the width of 40000 and
    // not from the memory limit set above.
    EXPECT_EQ(view->GetOffscreenDC(dc, redraw), nullptr);
    EXPECT_TRUE(redraw);
}

TEST_F(TXViewTest, BlitCopiesThePictureAndFillsTheRestOfTheClientArea) {
    view->cx = 60;
    view->cy = 40;
    view->margin = 10;
    view->Layout();  // 80 × 60, smaller than the client area
    const wxSize client = view->GetClientSize();
    wxBitmap target(client.x, client.y, 24);
    wxMemoryDC dc(target);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    bool redraw = false;
    ASSERT_NE(view->GetOffscreenDC(dc, redraw), nullptr);
    // Blue for the picture and (127, 127, 0) for the surroundings share no channel, so a single
    // channel of a pixel shows which of the two painted it.
    view->ClearOffscreen(wxColour(0, 0, 255));
    view->DeselectOffscreenBitmap();
    view->BlitOffscreen(dc, wxColour(127, 127, 0));
    // The bitmap has to be released from the DC before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage im = target.ConvertToImage();
    EXPECT_EQ(im.GetBlue(40, 30), 255);
    EXPECT_EQ(im.GetRed(client.x - 2, 10), 127);            // right strip
    EXPECT_EQ(im.GetRed(10, client.y - 2), 127);            // bottom strip
    EXPECT_EQ(im.GetRed(client.x - 2, client.y - 2), 127);  // corner
}

TEST_F(TXViewTest, TitleClickCountsWithinAHundredPixelsOfTheCentreInTheTopMargin) {
    view->titleOk = true;
    view->titleAnswer = "Line 7";
    const int centre = view->GetTotalSize().x / 2;
    // The distance must be less than 100: with a total width of 500 the centre is 250, so x from
    // 151 to 349 counts and 150 does not.
    EXPECT_FALSE(view->EditTitleOnClick(centre - 100, 10));
    EXPECT_FALSE(view->EditTitleOnClick(centre, 50));  // y not above the margin
    EXPECT_TRUE(view->EditTitleOnClick(centre - 99, 10));
    EXPECT_EQ(view->GetTitle(), "Line 7");
    view->titleOk = false;
    // The result says that the click fell on the title, not that the title changed: a cancelled
    // dialog still returns true and keeps the old text.
    EXPECT_TRUE(view->EditTitleOnClick(centre + 99, 49));
    EXPECT_EQ(view->GetTitle(), "Line 7");
}

TEST_F(TXViewTest, FlagDrawsCrossAndNumberAndPutsTheDcBack) {
    wxBitmap bitmap(80, 60, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(0, 0, 255)));
    dc.Clear();
    const wxPen pen(wxColour(1, 2, 3), 3);
    dc.SetPen(pen);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // A point unlike the one drawn below, so the later comparison shows that DrawFlag stored it.
    view->m_ptPrevFlag = wxPoint(-1, -1);
    // The flag index counts from zero, so 4 is drawn as the number 5.
    view->DrawFlag(dc, 20, 40, 4);
    EXPECT_EQ(dc.GetPen().GetColour(), wxColour(1, 2, 3));
    EXPECT_EQ(dc.GetBackgroundMode(), wxBRUSHSTYLE_TRANSPARENT);
    EXPECT_EQ(view->m_ptPrevFlag, wxPoint(20, 40));
    dc.SelectObject(wxNullBitmap);
    const wxImage im = bitmap.ConvertToImage();
    // The ground has blue at 255, so a low value three pixels from the point can only come from
    // the dark lines of the cross.
    EXPECT_LT(im.GetBlue(23, 40), 128);  // the cross's arm
    EXPECT_LT(im.GetBlue(20, 37), 128);
    // The "5" sits on white above and right of the point.
    int white = 0;
    for (int y = 20; y < 38; ++y)
        for (int x = 22; x < 40; ++x) white += im.GetRed(x, y) == 255 && im.GetGreen(x, y) == 255;
    // The ground has no red, so white pixels in this box belong to the label. The threshold is
    // kept low because the exact count depends on the font.
    EXPECT_GT(white, 10);
}

TEST_F(TXViewTest, GridLinesCommandStoresTheFamilyAndLeavesTheSurveyUnmodified) {
    auto* doc = new CTarvex96Doc;
    view->SetDocument(doc);
    // A copy, not a reference, so it keeps the old values if the command should write to the map
    // family.
    const TMeshSettings mapBefore = AppViewSettings().g_MeshMap;
    view->meshOk = true;
    view->meshAnswer.drawX = view->meshAnswer.drawY = 1;
    view->meshAnswer.stepX = 250;
    view->OnGridLines();
    EXPECT_EQ(view->m_Mesh.stepX, 250);
    // The probe reports a profile plot, which belongs to the time-field family, so the new step
    // lands there and the map block below keeps its own.
    EXPECT_EQ(FamilyMeshSettings(MeshFamily::TimeField).stepX, 250);
    EXPECT_EQ(AppViewSettings().g_MeshMap.stepX, mapBefore.stepX);
    EXPECT_EQ(view->dataChanged, 1);
    // Grid lines are stored in the view settings and not in the survey, so changing them must not
    // lead to a prompt to save.
    EXPECT_FALSE(doc->IsModified());
    // A view of another family loads its own block.
    view->LoadMeshSettings(0);
    EXPECT_EQ(view->m_Mesh.stepX, mapBefore.stepX);
    view->LoadMeshSettings(3);
    EXPECT_EQ(view->m_Mesh.stepX, 250);
    // Cancel changes nothing.
    view->meshOk = false;
    view->OnGridLines();
    EXPECT_EQ(view->dataChanged, 1);
    // These settings outlive the view and the test, so the family is set back to default values
    // for the tests that follow.
    FamilyMeshSettings(MeshFamily::TimeField) = TMeshSettings{};
    // The document goes with its last view.
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

TEST_F(TXViewTest, KeysScrollByLinesAndPagesAndCtrlTurnsPagesSideways) {
    // With the margins the total is 2100 × 2100, which leaves room for a full page in both
    // directions, so no step is cut short at the edge.
    view->cx = 2000;
    view->cy = 2000;
    view->Layout();
    wxYield();
    const wxSize client = view->GetClientSize();
    // The cases form one walk: each starts where the previous one ended, so their order matters.
    // An arrow moves 12 pixels and a page moves one client size. Ctrl turns Page Up, Page Down and
    // Home to the horizontal axis, so Ctrl+Home clears only x and plain Home then clears y.
    struct Case {
        int key;
        bool ctrl;
        wxPoint expected;
    } cases[] = {
        {WXK_DOWN, false, {0, 12}},
        {WXK_RIGHT, false, {12, 12}},
        {WXK_PAGEDOWN, false, {12, 12 + client.y}},
        {WXK_PAGEDOWN, true, {12 + client.x, 12 + client.y}},
        {WXK_PAGEUP, true, {12, 12 + client.y}},
        {WXK_PAGEUP, false, {12, 12}},
        {WXK_HOME, true, {0, 12}},
        {WXK_HOME, false, {0, 0}},
    };
    for (const Case& c : cases) {
        Key(c.key, c.ctrl);
        EXPECT_EQ(view->GetScrollPosition(), c.expected) << c.key << (c.ctrl ? " with Ctrl" : "");
    }
}

}  // namespace
}  // namespace tarvex
