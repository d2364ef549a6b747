// The map under the pointer, driven by synthetic mouse events on its canvas: the hover
// read-out, selecting by Ctrl+drag and by Ctrl+click, clearing with a plain click, the
// field-note tool tip and the pop-up menus' choice.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/modalhook.h>

#include "gui/command_ids.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/time/time_code.h"
#include "model/ui/doc_view_classes.h"
#include "model/ui/survey_document.h"
#include "support/ui/map_paint.h"
#include "views/map/ui/map_view.h"
#include "views/map/ui/no_more_positions_dlg.h"

namespace tarvex {
namespace {

// Lines 1 to 3, 15 m apart in Y; marks 1 to 5 along each, 10 m apart in X from 0: the
// position of line L and mark k lies at ((k - 1) * 10, L * 15) metres.
void FillSurvey(CTarvex96Doc& doc) {
    doc.m_dCoordScale = 100.0;
    doc.m_pPositionArray = std::make_unique<TPositionArray>();
    doc.m_pLineArray = std::make_unique<TLineArray>(doc.m_pPositionArray.get());
    doc.m_pGrid = std::make_unique<TGrid>(doc.m_pLineArray.get());
    doc.m_pReadingArray = std::make_unique<TReadingArray>();
    doc.m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
    for (int line = 1; line <= 3; ++line)
        for (int k = 1; k <= 5; ++k)
            doc.m_pPositionArray->Add(TPosition(0, 0, (k - 1) * 1000.0, line * 1500.0, line, k,
                                                TimeCodeFromFields(10, line, k, 0, 3, 4, 96, 94),
                                                -1, 0, 0, 0.0f, 0.0f, 0.0));
    doc.m_pGrid->BuildLines();
}

class TestMapView : public CTarvex96View {
public:
    int notices = 0;
    int titleAsked = 0;

protected:
    void ShowNoMorePositions() override { ++notices; }
    bool AskTitle(std::string&) override {
        ++titleAsked;
        return false;
    }
};

class MapInteraction : public ::testing::Test {
protected:
    virtual void Fill(CTarvex96Doc& d) { FillSurvey(d); }
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "map", wxDefaultPosition, wxSize(700, 560));
        doc = new CTarvex96Doc;
        Fill(*doc);
        // As the program's templates register it: the document finds its map windows.
        savedIsA = HooksOf(ViewClass::Map).isA;
        HooksOf(ViewClass::Map).isA = [](wxView* v) {
            return dynamic_cast<CTarvex96View*>(v) != nullptr;
        };
        view = new TestMapView;
        view->CreateCanvas(frame);
        view->SetDocument(doc);
        frame->Show();
        wxYield();
        view->OnUpdate(nullptr, nullptr);
        view->FitInWindow();
        MapHoverState() = MapHover{};
    }
    void TearDown() override {
        doc->Modify(false);
        delete view;
        HooksOf(ViewClass::Map).isA = savedIsA;
        frame->Destroy();
        wxYield();
        MapHoverState() = MapHover{};
    }
    // The client point of a world point in metres.
    wxPoint ClientOf(double xm, double ym) const {
        const DevicePoint d =
            view->Transform().ToDevice(static_cast<int>(xm * 100), static_cast<int>(ym * 100));
        return wxPoint(d.x, d.y) - view->GetScrollPosition();
    }
    void Mouse(wxEventType type, wxPoint at, int modifiers = 0) {
        wxMouseEvent e(type);
        e.SetPosition(at);
        e.m_leftDown = type == wxEVT_LEFT_DOWN || (type == wxEVT_MOTION && buttonDown);
        e.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        e.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
        e.SetEventObject(view->GetCanvas());
        view->GetCanvas()->GetEventHandler()->ProcessEvent(e);
    }
    void Drag(wxPoint from, wxPoint to, int modifiers) {
        buttonDown = true;
        Mouse(wxEVT_LEFT_DOWN, from, modifiers);
        Mouse(wxEVT_MOTION, (from + to) / 2, modifiers);
        Mouse(wxEVT_MOTION, to, modifiers);
        buttonDown = false;
        Mouse(wxEVT_LEFT_UP, to, modifiers);
    }
    void Click(wxPoint at, int modifiers = 0) { Drag(at, at, modifiers); }
    wxString Pane(int id) {
        wxString text;
        EXPECT_TRUE(view->StatusPaneText(id, text));
        return text;
    }
    wxImage Paint(const char* file = nullptr) { return test::PaintWholeMap(*view, file); }
    // The face colour of the symbol of line L, mark k (a little off centre, away from the
    // track through it).
    wxColour Face(const wxImage& image, int line, int k) {
        const DevicePoint d = view->Transform().ToDevice((k - 1) * 1000, line * 1500);
        const int x = d.x + 3, y = d.y + 3;
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    int SelectedCount() {
        int n = 0;
        for (int i = 0; i <= doc->m_pPositionArray->GetLastIndex(); ++i)
            n += doc->m_pPositionArray->IsSelected(i);
        return n;
    }

    wxFrame* frame = nullptr;
    CTarvex96Doc* doc = nullptr;
    TestMapView* view = nullptr;
    bool buttonDown = false;
    std::function<bool(wxView*)> savedIsA;
};

const wxColour kSilver(192, 192, 192), kBlue(0, 0, 255), kRed(255, 0, 0), kGreen(0, 255, 0);

TEST_F(MapInteraction, HoverShowsThePositionUnderThePointerAndTheWorldPointElsewhere) {
    Mouse(wxEVT_MOTION, ClientOf(20, 30));
    EXPECT_EQ(Pane(cmd::kPaneLine), "LN: 2");
    EXPECT_EQ(Pane(cmd::kPaneMark), "MK: 3");
    EXPECT_EQ(Pane(cmd::kPaneX), "X: 20.00");
    EXPECT_EQ(Pane(cmd::kPaneY), "Y: 30.00");
    EXPECT_EQ(Pane(cmd::kPaneDateTime), "03/04/96 10:02:03.00");
    EXPECT_EQ(doc->m_nHitKind, kHitInterior);
    EXPECT_EQ(doc->m_nHitPos, 7);
    // The line's end: the hovered position is the end itself.
    Mouse(wxEVT_MOTION, ClientOf(40, 30));
    EXPECT_EQ(Pane(cmd::kPaneMark), "MK: 5");
    EXPECT_EQ(doc->m_nHitKind, kHitLineEnd);
    // Between lines: no position, the world point.
    Mouse(wxEVT_MOTION, ClientOf(25, 37.5));
    EXPECT_EQ(Pane(cmd::kPaneLine), "");
    double x = 0;
    ASSERT_TRUE(Pane(cmd::kPaneX).AfterFirst(' ').ToCDouble(&x));
    EXPECT_NEAR(x, 25.0, 0.2);
    // Away from the grid: blank.
    Mouse(wxEVT_MOTION, wxPoint(2, 2));
    EXPECT_EQ(Pane(cmd::kPaneX), "");
    EXPECT_EQ(Pane(cmd::kPaneDateTime), "");
}

TEST_F(MapInteraction, CtrlDragTurnsALineSilverAndAPlainClickTurnsItBack) {
    // The survey is stored oldest first: its lines start (red) at their newest mark, as they
    // would read newest first.
    const wxImage before = Paint();
    EXPECT_EQ(Face(before, 2, 5), kRed);
    Drag(ClientOf(-5, 25), ClientOf(45, 35), wxMOD_CONTROL);
    EXPECT_EQ(SelectedCount(), 5);
    EXPECT_EQ(doc->m_bPositionsSelected, 1);
    const wxImage selected = Paint("map_selected.png");
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(Face(selected, 2, k), kSilver) << "mark " << k;
    EXPECT_EQ(Face(selected, 1, 3), kBlue) << "line 1 is not selected";

    Click(ClientOf(25, 37.5));
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_EQ(doc->m_bPositionsSelected, 0);
    const wxImage cleared = Paint();
    EXPECT_EQ(Face(cleared, 2, 5), kRed);
    EXPECT_EQ(Face(cleared, 2, 3), kBlue);
    EXPECT_EQ(Face(cleared, 2, 1), kGreen);
}

TEST_F(MapInteraction, BandReadsOutItsCornerAndEscapeDropsIt) {
    buttonDown = true;
    Mouse(wxEVT_LEFT_DOWN, ClientOf(-5, 25), wxMOD_CONTROL);
    Mouse(wxEVT_MOTION, ClientOf(20, 30), wxMOD_CONTROL);
    ASSERT_TRUE(view->IsSelecting());
    // The moving corner over line 2, mark 3: its time without milliseconds.
    EXPECT_EQ(Pane(cmd::kPaneDateTime), "03/04/96 10:02:03");
    EXPECT_EQ(Pane(cmd::kPaneMark), "MK: 3");
    Mouse(wxEVT_MOTION, ClientOf(25, 37.5), wxMOD_CONTROL);
    EXPECT_EQ(Pane(cmd::kPaneDateTime), "");
    EXPECT_FALSE(Pane(cmd::kPaneX).empty());
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    view->GetCanvas()->GetEventHandler()->ProcessEvent(escape);
    EXPECT_FALSE(view->IsSelecting());
    buttonDown = false;
    Mouse(wxEVT_LEFT_UP, ClientOf(45, 35), wxMOD_CONTROL);
    EXPECT_EQ(SelectedCount(), 0);
}

TEST_F(MapInteraction, RightClickInTheTitleAreaAsksForATitleInstead) {
    const int centre = view->GetTotalSize().x / 2;
    view->OnContextMenuAt(centre, 2);
    EXPECT_EQ(view->titleAsked, 1);
}

TEST_F(MapInteraction, CtrlClickTogglesOnePositionAndAPlainClickSelectsNothing) {
    Click(ClientOf(10, 15), wxMOD_CONTROL);
    EXPECT_TRUE(doc->m_pPositionArray->IsSelected(1));
    EXPECT_EQ(SelectedCount(), 1);
    Click(ClientOf(10, 15), wxMOD_CONTROL);
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_EQ(doc->m_bPositionsSelected, 1) << "the flag stays until a plain click";
    Click(ClientOf(10, 15));
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_EQ(doc->m_bPositionsSelected, 0);
    // A plain drag selects the ends too.
    Drag(ClientOf(-5, 40), ClientOf(15, 50), 0);
    EXPECT_TRUE(doc->m_pPositionArray->IsSelected(10));
    EXPECT_TRUE(doc->m_pPositionArray->IsSelected(11));
    EXPECT_EQ(SelectedCount(), 2);
}

TEST_F(MapInteraction, CtrlShiftClickNoticesOnlyAnEmptySurvey) {
    Click(ClientOf(10, 15), wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(view->notices, 0);
    EXPECT_EQ(SelectedCount(), 0);
    doc->m_pGrid->SetLineRange(0, -1);
    Click(ClientOf(10, 15), wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(view->notices, 1);
}

TEST_F(MapInteraction, NoteTipFollowsTheNoteAfterItMoves) {
    // A note written at line 2, mark 3.
    TFieldNote note(2, doc->m_pPositionArray->GetTime(7), 7, 0, 0);
    note.SetText("fence");
    note.SetX(2000);
    note.SetY(3000);
    doc->m_pFieldNoteArray->Add(note);
    view->RecalcLayout();
    // The marker sits up and right of the note's point.
    const wxPoint marker = ClientOf(20, 30) + wxPoint(6, -6);
    Mouse(wxEVT_MOTION, marker);
    EXPECT_EQ(view->NoteTip(), "fence 10:02:03.00 03/04/96");
    Mouse(wxEVT_MOTION, marker + wxPoint(0, 12));
    EXPECT_EQ(view->NoteTip(), "");
    // Line 2 moves 5 m east; after the edit the note is where its position went.
    for (int i = 5; i <= 9; ++i)
        doc->m_pPositionArray->SetX(i, doc->m_pPositionArray->GetX(i) + 500);
    doc->m_pGrid->UpdateBounds();
    view->OnGeometryEdited();
    ASSERT_EQ(doc->m_pFieldNoteArray->GetAt(0).GetX(), 2500);
    Mouse(wxEVT_MOTION, ClientOf(25, 30) + wxPoint(6, -6));
    EXPECT_EQ(view->NoteTip(), "fence 10:02:03.00 03/04/96");
}

TEST_F(MapInteraction, RightClickMenusFollowWhatLiesUnderThePoint) {
    struct Case {
        const char* name;
        wxPoint at;
        const char* first;  // first item, or null for no menu
        int kind;
    } cases[] = {
        {"interior", ClientOf(20, 30), "Move Position To", kHitInterior},
        {"start", ClientOf(0, 30), "Shift Line By", kHitLineStart},
        {"grid", ClientOf(25, 37.5), "Shift Grid", kHitGrid},
        {"outside", wxPoint(2, 300), nullptr, -1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<wxMenu> menu = view->ContextMenuAt(c.at.x, c.at.y);
        ASSERT_EQ(menu != nullptr, c.first != nullptr) << c.name;
        if (!menu) continue;
        EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), c.first) << c.name;
        EXPECT_EQ(doc->m_nHitKind, c.kind) << c.name;
    }
    // A selection anywhere opens the selection menu.
    Click(ClientOf(10, 15), wxMOD_CONTROL);
    std::unique_ptr<wxMenu> menu = view->ContextMenuAt(2, 300);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "Shift Selected Position(s) By");
}

// GPS positions projected through a PROJ entry are metres but not UTM mode: the pop-ups
// offer what needs UTM mode only in UTM mode.
TEST_F(MapInteraction, GpsPopUpsFollowUtmModeNotEveryProjection) {
    doc->m_bGeographic = 1;
    doc->m_bProjected = 1;
    const struct {
        int utmMode;
        bool offered;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        doc->m_bUtmMode = c.utmMode;
        std::unique_ptr<wxMenu> position =
            view->ContextMenuAt(ClientOf(20, 30).x, ClientOf(20, 30).y);
        ASSERT_TRUE(position);
        EXPECT_EQ(position->FindItem("Move Position To") != wxNOT_FOUND, c.offered) << c.utmMode;
        std::unique_ptr<wxMenu> line = view->ContextMenuAt(ClientOf(0, 30).x, ClientOf(0, 30).y);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->FindItem("Shift line by a X and Y offset") != wxNOT_FOUND, c.offered)
            << c.utmMode;
    }
}

// The same lines with 4000 positions each, a centimetre apart: several on every pixel of
// the fitted map.
class CrowdedMapInteraction : public MapInteraction {
protected:
    void Fill(CTarvex96Doc& d) override {
        FillSurvey(d);
        TPositionArray& positions = *d.m_pPositionArray;
        auto crowded = std::make_unique<TPositionArray>();
        for (int i = 0; i <= positions.GetLastIndex(); i += 5)
            for (int k = 0; k < 4000; ++k) {
                TPosition p = positions.GetAt(i);
                p.SetMark(k + 1);
                p.SetX(k);
                crowded->Add(p);
            }
        d.m_pGrid.reset();
        d.m_pLineArray.reset();
        d.m_pPositionArray = std::move(crowded);
        d.m_pLineArray = std::make_unique<TLineArray>(d.m_pPositionArray.get());
        d.m_pGrid = std::make_unique<TGrid>(d.m_pLineArray.get());
        d.m_pGrid->BuildLines();
    }
    // The picture of a map that has kept nothing from earlier passes.
    wxImage PaintAfresh() {
        view->OnUpdate(nullptr, nullptr);
        return Paint();
    }
};

bool SamePicture(const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// A redraw keeps each position's point for the next: a selection made between two redraws,
// ending among the positions of one pixel, is drawn as a map that kept nothing draws it.
TEST_F(CrowdedMapInteraction, TheNextPictureShowsASelectionMadeSinceTheLast) {
    const wxImage first = Paint();
    EXPECT_TRUE(SamePicture(first, PaintAfresh()));
    Drag(ClientOf(-5, 25), ClientOf(20.005, 35), wxMOD_CONTROL);
    ASSERT_GT(SelectedCount(), 1000);
    ASSERT_LT(SelectedCount(), 3000);
    const wxImage selected = Paint("map_crowded_selected.png");
    EXPECT_FALSE(SamePicture(selected, first));
    EXPECT_TRUE(SamePicture(selected, PaintAfresh()));
    // True map coordinates fit the survey anew: the kept points serve the new layout too.
    const MapTransform before = view->Transform();
    view->ToggleTrueMapCoords();
    ASSERT_NE(view->Transform().spanY, before.spanY);
    EXPECT_TRUE(SamePicture(Paint(), PaintAfresh()));
}

}  // namespace
}  // namespace tarvex
