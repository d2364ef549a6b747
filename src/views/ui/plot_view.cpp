/*
 * Joins a scrolled canvas to the view base that the plot windows build on. The canvas passes
 * paint, mouse, key, size and menu events to its view, looking the view up at each event so that
 * either of the two may go first. A left press goes to the chosen tool, which zooms at the click
 * or starts a rubber band; motion stretches the band and the release turns it into a zoom or a
 * range selection. Mouse events carry client pixels, while bands and the off-screen picture use
 * logical pixels, which include the scroll offset. Painting runs in layers: the derived view's
 * picture, then the band, then the overlay.
 */
#include "views/ui/plot_view.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/cursor.h>
#include <wx/dcclient.h>
#include <wx/mdi.h>
#include <wx/pen.h>

#include "gui/command_ids.h"
#include "model/containers/reading_array.h"
#include "model/ui/survey_document.h"
#include "platform/message_box.h"
#include "views/map/mesh_families.h"
#include "views/map/ui/coordinate_mesh_dlg.h"
#include "views/map/ui/frame.h"
#include "views/map/ui/map_scene_painter.h"
#include "views/map/ui/plot_title_dlg.h"
#include "views/map/ui/scale_commands.h"
#include "views/map/ui/tool_cursors.h"

namespace tarvex {

// ---- canvas ------------------------------------------------------------------------------

CTXCanvas::CTXCanvas(CTXView* view, wxWindow* parent)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, parent->GetClientSize(),
                       wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      m_view(view) {
    // Made as large as its window (see CFrame), so its scroll bars never get less room than
    // they need. The views paint every pixel (picture plus background strips), so no erase.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // One scroll unit is one pixel, so the positions given to Scroll are the same numbers that
    // CalcUnscrolledPosition yields.
    SetScrollRate(1, 1);
    Bind(wxEVT_PAINT, &CTXCanvas::OnPaint, this);
    // Wraps a view handler so that m_view is read when the event arrives, not when it is bound.
    // After the view has detached itself the event is skipped and gets its default handling.
    auto mouse = [this](void (CTXView::*handler)(wxMouseEvent&)) {
        return [this, handler](wxMouseEvent& e) {
            if (m_view)
                (m_view->*handler)(e);
            else
                e.Skip();
        };
    };
    Bind(wxEVT_LEFT_DOWN, mouse(&CTXView::OnLeftDown));
    Bind(wxEVT_LEFT_UP, mouse(&CTXView::OnLeftUp));
    Bind(wxEVT_MOTION, mouse(&CTXView::OnMouseMove));
    Bind(wxEVT_RIGHT_DOWN, mouse(&CTXView::OnRightDown));
    Bind(wxEVT_LEFT_DCLICK, mouse(&CTXView::OnLeftDClick));
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        if (m_view)
            m_view->OnKeyDown(e);
        else
            e.Skip();
    });
    Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
        if (m_view)
            m_view->OnKeyUp(e);
        else
            e.Skip();
    });
    Bind(wxEVT_CHAR, [this](wxKeyEvent& e) {
        if (m_view)
            m_view->OnChar(e);
        else
            e.Skip();
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        if (m_view)
            m_view->OnCanvasSize(e);
        else
            e.Skip();
    });
    // wxWidgets demands a handler for this event from a window that captures the mouse, and
    // asserts without one.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        if (m_view) m_view->OnMouseCaptureLost();
    });
    // Commands of a pop-up menu arrive at the window that showed it: the view answers them
    // first, then they go up to the frame as every command does.
    auto toView = [this](wxEvent& e) {
        // ProcessEventLocally stays with the view's own handlers and does not climb to parent
        // windows. The skip leaves that climb to the canvas, so an unanswered command goes up just
        // once.
        if (!m_view || !m_view->ProcessEventLocally(e)) e.Skip();
    };
    Bind(wxEVT_MENU, toView);
    Bind(wxEVT_UPDATE_UI, toView);
}

void CTXCanvas::OnPaint(wxPaintEvent&) {
    // The paint DC has to be made even when there is no view: on Windows it is what marks the area
    // as painted, and without it paint events keep coming.
    wxPaintDC dc(this);
    // Shifts the DC's origin by the scroll offset, so the view draws in logical coordinates.
    DoPrepareDC(dc);
    if (m_view) m_view->PaintCanvas(dc);
}

// ---- view --------------------------------------------------------------------------------

wxIMPLEMENT_ABSTRACT_CLASS(CTXView, wxView);

namespace {

// Gives None for a command that picks no tool.
ViewTool ToolOfCommand(int id) {
    if (id == cmd::kZoomInXY) return ViewTool::ZoomInXY;
    if (id == cmd::kZoomOutXY) return ViewTool::ZoomOutXY;
    if (id == cmd::kZoomInX) return ViewTool::ZoomInX;
    if (id == cmd::kZoomInY) return ViewTool::ZoomInY;
    if (id == cmd::kZoomOutX) return ViewTool::ZoomOutX;
    if (id == cmd::kZoomOutY) return ViewTool::ZoomOutY;
    if (id == cmd::kWindowZoom) return ViewTool::WindowZoom;
    if (id == cmd::kRangeDespike) return ViewTool::RangeSelect;
    return ViewTool::None;
}

constexpr int kKeyLine = 12;  // pixels per arrow key

}  // namespace

namespace {

constexpr WindowKind kScaleKinds[] = {WindowKind::Main, WindowKind::Map, WindowKind::Profile,
                                      WindowKind::BaseStation, WindowKind::Airborne};
constexpr WindowKinds kPlotKinds =
    KindsOf(WindowKind::Profile) | KindsOf(WindowKind::BaseStation) | KindsOf(WindowKind::Airborne);

// The time plots have no true map coordinates, and the airborne menu no window zoom item (the
// command still works from the toolbar).
bool ShownInScaleMenu(int id, WindowKind kind) {
    const bool timePlot = kind == WindowKind::Airborne || kind == WindowKind::BaseStation;
    return !(timePlot && id == cmd::kTrueCoordinates) &&
           !(kind == WindowKind::Airborne && id == cmd::kWindowZoom);
}

// The items of a Scale command, in the order of the scale toolbar and with its separators
// between the items a kind shows. The tools and the two modes carry a check mark; Fit In
// Window is a plain command. The 3-D window has a Scale menu of its own.
std::vector<MenuPlace> ScaleMenuPlaces(int id) {
    // Builds the menu places of one command by walking the toolbar's list, where an entry with id
    // 0 is a separator.
    const auto& all = ScaleCommands();
    std::vector<MenuPlace> places;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].id != id) continue;
        for (const WindowKind kind : kScaleKinds) {
            if (!ShownInScaleMenu(id, kind)) continue;
            // Looks ahead to the next item this kind shows and notes whether a separator lies on
            // the way. For A, hidden B, separator, C, item A gets the separator that would
            // otherwise vanish with B. A separator with no shown item after it is dropped.
            bool separator = false, itemAfter = false;
            for (std::size_t j = i + 1; j < all.size() && !itemAfter; ++j) {
                if (all[j].id == 0)
                    separator = true;
                else
                    itemAfter = ShownInScaleMenu(all[j].id, kind);
            }
            const bool separatorAfter = separator && itemAfter;
            // Kinds that agree on the separator share one place with their kind bits joined, so
            // the result holds two places at most.
            const auto same = std::find_if(places.begin(), places.end(), [&](const MenuPlace& p) {
                return p.separatorAfter == separatorAfter;
            });
            if (same != places.end()) {
                same->kinds |= KindsOf(kind);
                continue;
            }
            // The order number is the list index times ten: the entry at index 3 gets 30.
            // Separators use up indexes too, which leaves gaps but keeps the order.
            places.push_back({slot::kScale, KindsOf(kind), all[i].menuText, id != cmd::kFitInWindow,
                              separatorAfter, static_cast<int>(i) * 10});
        }
    }
    return places;
}

}  // namespace

const ViewCommands<CTXView>& CTXView::ToolCommands() {
    // Built at the first call and shared by all views afterwards, so the entries take the view as
    // an argument and hold none. The loop's id is captured by value because the lambdas outlive
    // the loop.
    static const ViewCommands<CTXView> commands = [] {
        ViewCommands<CTXView> tools;
        // The Scale menu's zoom tools and the window zoom: checked while chosen.
        for (const int id : {cmd::kZoomInXY, cmd::kZoomOutXY, cmd::kZoomInX, cmd::kZoomInY,
                             cmd::kZoomOutX, cmd::kZoomOutY, cmd::kWindowZoom})
            tools.push_back(
                {.id = id,
                 .run = [id](CTXView& v) { v.ChooseTool(ToolOfCommand(id)); },
                 .enabled = [id](CTXView& v) { return v.IsToolEnabled(ToolOfCommand(id)); },
                 .checked = [id](CTXView& v) { return v.GetTool() == ToolOfCommand(id); },
                 .places = ScaleMenuPlaces(id)});
        // Fit In Window and the two modes: their items, which each plot view answers itself.
        for (const int id : {cmd::kFitInWindow, cmd::kAlwaysFit, cmd::kTrueCoordinates})
            tools.push_back({.id = id, .places = ScaleMenuPlaces(id)});
        MenuPlace rangeDespike{slot::kFilterWindow, kPlotKinds, "&Range Despike", true, false, 10};
        rangeDespike.separatorBefore = true;
        tools.push_back(
            {.id = cmd::kRangeDespike,
             .run = [](CTXView& v) { v.OnRangeDespike(); },
             .enabled = [](CTXView& v) { return v.IsToolEnabled(ViewTool::RangeSelect); },
             .checked = [](CTXView& v) { return v.GetTool() == ViewTool::RangeSelect; },
             .places = {rangeDespike}});
        // After the map's modes, set apart; after the plots' value range.
        MenuPlace mapGridLines{
            slot::kScale, KindsOf(WindowKind::Map), "Grid lines...", false, false, 210};
        mapGridLines.separatorBefore = true;
        tools.push_back(
            {.id = cmd::kGridLines,
             .run = [](CTXView& v) { v.OnGridLines(); },
             .places = {mapGridLines,
                        {slot::kScale, kPlotKinds, "Grid lines...", false, false, 210}}});
        return tools;
    }();
    return commands;
}

// During construction a virtual call would end here even for a derived view. That is why the
// constructor binds a lambda that asks later, not the table itself.
const ViewCommands<CTXView>& CTXView::Commands() const { return ToolCommands(); }

bool CTXView::UndoAvailable(CTXView& view) {
    const CTarvex96Doc* doc = view.GetDocument();
    return doc && doc->m_bUndoAvailable != 0;
}

// No document gives no label at all, which differs from an empty one. FromUTF8 yields an empty
// string when the bytes are not valid UTF-8.
std::optional<wxString> CTXView::UndoLabel(CTXView& view) {
    const CTarvex96Doc* doc = view.GetDocument();
    if (!doc) return std::nullopt;
    return wxString::FromUTF8(doc->m_strUndoText);
}

CTXView::CTXView() {
    // A starting value for each view; LoadMeshSettings replaces it with the settings of another
    // family.
    m_Mesh = FamilyMeshSettings(MeshFamily::Map);
    // Asked at each event: a derived view's table holds its own commands and these.
    BindViewCommands(*this, [this]() -> const ViewCommands<CTXView>& { return Commands(); });
}

// The canvas may outlive the view, so it must give up the mouse and its pointer to the view here.
// If the canvas went first, its destroy handler has already set m_pCanvas to null.
CTXView::~CTXView() {
    ReleaseOffscreen();
    if (m_pCanvas) {
        if (m_pCanvas->HasCapture()) m_pCanvas->ReleaseMouse();
        m_pCanvas->DetachView();
    }
}

// Returns false, which makes the framework give up the view, when there is no application or its
// top window is not an MDI parent. The new frame belongs to that parent window, so it is not
// deleted here.
bool CTXView::OnCreate(wxDocument* doc, long) {
    auto* parent = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxMDIParentFrame);
    if (!parent) return false;
    auto* frame = new CFrame(doc, this, parent, doc->GetUserReadableName());
    CreateCanvas(frame);
    SetFrame(frame);
    return true;
}

bool CTXView::OnClose(bool deleteWindow) { return CloseDocumentWindow(*this, deleteWindow); }

void CTXView::OnDraw(wxDC*) {}

CTXCanvas* CTXView::CreateCanvas(wxWindow* parent) {
    auto* canvas = new CTXCanvas(this, parent);
    m_pCanvas = canvas;
    // The canvas may go with its frame before the framework deletes the view, or after it: ask
    // the canvas for its view, which the view's destructor detaches, rather than keep the view.
    canvas->Bind(wxEVT_DESTROY, [canvas](wxWindowDestroyEvent& e) {
        // Destroy events also climb up from child windows, so the source is compared: the death of
        // a child must not clear the view's canvas pointer.
        if (e.GetEventObject() == canvas)
            if (CTXView* view = canvas->View()) view->m_pCanvas = nullptr;
        e.Skip();
    });
    return canvas;
}

CTarvex96Doc* CTXView::GetDocument() const {
    // Null when the view has no document or one of another class; the callers here test for that.
    return dynamic_cast<CTarvex96Doc*>(wxView::GetDocument());
}

void CTXView::FormatAxisLabel(std::string& text, const std::string& format, double value,
                              double /*lineValue*/) {
    text = FormatAxisValue(format, value);
}

// ---- repainting and buffer ---------------------------------------------------------------

void CTXView::Refresh(bool erase) {
    // The generation count tells a change of data from a mere repaint. A title edit goes through
    // RefreshPicture and leaves the count as it is.
    ++m_nDataGeneration;
    RefreshPicture(erase);
}

void CTXView::RefreshPicture(bool erase) {
    // Dropping the buffer forces the picture to be drawn anew at the next paint. RefreshBandArea
    // keeps the buffer, so moving a band costs no redraw.
    ReleaseOffscreen();
    if (m_pCanvas) m_pCanvas->Refresh(erase);
}

wxMemoryDC* CTXView::GetOffscreenDC(wxDC&, bool& redraw) {
    // The buffer is asked for at the size of the whole picture, not of the window, so a scroll can
    // be served by copying another part of it.
    return m_offscreen.Get(GetTotalSize(), redraw);
}

void CTXView::BlitOffscreen(wxDC& target, const wxColour& background, bool printing) {
    const wxPoint scroll = GetScrollPosition();
    // The shown part in logical pixels: scrolled to (100, 50), a 400 by 300 window shows the
    // rectangle at (100, 50) of that same size.
    const wxRect visible(scroll, GetClientSize());
    m_offscreen.Blit(target, GetTotalSize(), visible, background, printing);
}

void CTXView::ClearOffscreen(const wxColour& colour) { m_offscreen.Clear(colour); }
void CTXView::DeselectOffscreenBitmap() { m_offscreen.Deselect(); }
wxMemoryDC* CTXView::SelectOffscreenBitmap() { return m_offscreen.Select(); }
void CTXView::ReleaseOffscreen() { m_offscreen.Release(); }

// ---- scrolling ---------------------------------------------------------------------------

void CTXView::SetTotalSize(int w, int h) {
    // Kept here: the window reports at least its client size as its virtual size.
    m_sizeTotal = wxSize(std::max(w, 0), std::max(h, 0));
    if (m_pCanvas) m_pCanvas->SetVirtualSize(m_sizeTotal);
}

wxSize CTXView::GetTotalSize() const { return m_sizeTotal; }

wxPoint CTXView::GetScrollPosition() const {
    // The logical position of the client area's corner is the scroll offset itself. Without a
    // canvas the view counts as unscrolled.
    return m_pCanvas ? m_pCanvas->CalcUnscrolledPosition(wxPoint(0, 0)) : wxPoint(0, 0);
}

void CTXView::ScrollToPosition(int x, int y) {
    // Scroll takes -1 to mean that an axis stays where it is, so negative targets are raised to 0
    // first.
    if (m_pCanvas) m_pCanvas->Scroll(std::max(x, 0), std::max(y, 0));
}

wxSize CTXView::GetClientSize() const {
    return m_pCanvas ? m_pCanvas->GetClientSize() : wxSize(0, 0);
}

wxPoint CTXView::ClientToLogical(const wxPoint& p) const {
    return m_pCanvas ? m_pCanvas->CalcUnscrolledPosition(p) : p;
}

// ---- tools -------------------------------------------------------------------------------

void CTXView::ChooseTool(ViewTool tool) {
    // The tool is read back from m_tools below and not taken from the argument, because Choose
    // decides which tool results.
    const bool enteringRange = m_tools.Choose(tool);
    if (m_tools.Tool() != ViewTool::None) m_hToolCursor = ToolCursor(m_tools.Tool());
    ApplyToolCursor();
    // Comes last, so the tool and its cursor are already in place while the message is up.
    if (enteringRange) ShowMessage(kRangeDespikeInfo, MsgIcon::Information);
}

void CTXView::ResetTool() {
    m_tools.Reset();
    ApplyToolCursor();
}

void CTXView::ApplyToolCursor() {
    if (!m_pCanvas) return;
    // The null cursor brings back the window's default. The tool is tested as well because
    // m_hToolCursor keeps the last tool's cursor after the tool is put away.
    m_pCanvas->SetCursor(m_tools.Tool() != ViewTool::None && m_hToolCursor.IsOk() ? m_hToolCursor
                                                                                  : wxNullCursor);
}

void CTXView::OnRangeDespike() { ChooseTool(ViewTool::RangeSelect); }

void CTXView::ToggleSlopeTool() { ChooseTool(ViewTool::Slope); }

bool CTXView::HandleToolClick(bool leftButton, int x, int y) {
    // Set before the switch and taken back in its default branch, so the member also tells later
    // code whether the click was used. A right click counts as no tool and ends in that branch, as
    // does a left click with the slope tool.
    m_bToolHandled = true;
    switch (leftButton ? m_tools.Tool() : ViewTool::None) {
        case ViewTool::ZoomInXY:
            ZoomInXY(x, y);
            break;
        case ViewTool::ZoomOutXY:
            ZoomOutXY(x, y);
            break;
        case ViewTool::ZoomInX:
            ZoomInX(x, y);
            break;
        case ViewTool::ZoomInY:
            ZoomInY(x, y);
            break;
        case ViewTool::ZoomOutX:
            ZoomOutX(x, y);
            break;
        case ViewTool::ZoomOutY:
            ZoomOutY(x, y);
            break;
        case ViewTool::WindowZoom:
        case ViewTool::RangeSelect:
            StartBand(x, y);
            break;
        default:
            m_bToolHandled = false;
    }
    return m_bToolHandled;
}

// Call this before the picture changes size and EndZoomAt after it: the old size, scroll offset
// and click point must be recorded while they still hold.
void CTXView::BeginZoomAt(int x, int y) {
    const wxSize total = GetTotalSize();
    const wxPoint scroll = GetScrollPosition();
    m_zoomStart = ZoomStepStart{total.x, total.y, scroll.x, scroll.y, x, y};
    m_bZoomPending = true;
}

void CTXView::EndZoomAt() {
    // The presets stand unless GetMargins overwrites them through its reference parameters.
    int mx = kPresetZoomMarginX, my = kPresetZoomMarginY;
    GetMargins(mx, my);
    // Without a matching BeginZoomAt there is no start to reckon from, so the window is not
    // scrolled.
    if (m_bZoomPending) {
        const wxSize total = GetTotalSize();
        const wxSize client = GetClientSize();
        const ZoomScroll z =
            EndZoomScroll(m_zoomStart, total.x, total.y, mx, my, client.x, client.y);
        if (z.scroll) ScrollToPosition(z.x, z.y);
    }
    m_bZoomPending = false;
}

void CTXView::OnZoomKeyDown() {
    // Key-down events repeat while Shift is held; when ShiftDown reports no change the cursor is
    // left alone.
    if (!m_tools.ShiftDown()) return;
    m_hToolCursor = ToolCursor(m_tools.Tool());
    ApplyToolCursor();
}

void CTXView::OnZoomKeyUp() {
    if (!m_tools.ShiftUp()) return;
    m_hToolCursor = ToolCursor(m_tools.Tool());
    ApplyToolCursor();
}

// ---- rubber band -------------------------------------------------------------------------

void CTXView::StartBand(int x, int y) {
    const wxPoint p = ClientToLogical(wxPoint(x, y));
    m_ptBandStart = m_ptBandCurrent = m_ptBandAnchor = p;
    m_bBandActive = true;
    // The capture keeps motion and the release coming when the pointer leaves the window.
    // Capturing twice is an error in wxWidgets, hence the test.
    if (m_pCanvas && !m_pCanvas->HasCapture()) m_pCanvas->CaptureMouse();
}

void CTXView::RefreshBandArea(const wxPoint& a, const wxPoint& b) {
    if (!m_pCanvas) return;
    const wxPoint scroll = GetScrollPosition();
    // The band can be dragged in any direction, so the corners are sorted first. The rectangle
    // includes both corners: (50, 80) and (20, 10) give (20, 10) with size 31 by 71.
    wxRect r(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
             wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
    // RefreshRect wants client pixels, so the scroll offset is taken off again. Scrolled by (10,
    // 0), the rectangle above moves to (10, 10), and the inflation makes it 37 by 77 at (7, 7).
    r.Offset(-scroll.x, -scroll.y);
    r.Inflate(3, 3);
    // The repaint copies the picture back from the buffer, which takes the old band away.
    m_pCanvas->RefreshRect(r, false);
}

void CTXView::PaintBand(wxDC& dc) const { PaintBandRect(dc, m_ptBandStart, m_ptBandCurrent); }

void CTXView::PaintBandRect(wxDC& dc, const wxPoint& a, const wxPoint& b) {
    const wxRect r(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                   wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
    // The overlay is painted with the same DC after the band, so pen and brush are put back at the
    // end.
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Dots of black over white show on every background colour.
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawRectangle(r);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.DrawRectangle(r);
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
}

void CTXView::EndBand(const wxPoint& client) {
    if (m_pCanvas && m_pCanvas->HasCapture()) m_pCanvas->ReleaseMouse();
    // Cleared before the repaint is asked for, so that PaintCanvas leaves the band out.
    m_bBandActive = false;
    RefreshBandArea(m_ptBandStart, m_ptBandCurrent);
    // The end is the release point, not m_ptBandCurrent, which stays at the last motion inside the
    // client area. With the mouse captured, the release can lie outside the window.
    m_ptBandEnd = ClientToLogical(client);
    // A press and release without a real drag ends here: nothing is zoomed or selected and the
    // data generation stays the same.
    if (!BandHasArea(m_ptBandAnchor.x, m_ptBandAnchor.y, m_ptBandEnd.x, m_ptBandEnd.y)) return;
    if (m_tools.Tool() == ViewTool::WindowZoom)
        ZoomToRect(m_ptBandAnchor.x, m_ptBandAnchor.y, m_ptBandEnd.x, m_ptBandEnd.y);
    else
        OnRangeSelected(m_ptBandAnchor.x, m_ptBandAnchor.y, m_ptBandEnd.x, m_ptBandEnd.y);
    Refresh(true);
}

void CTXView::OnMouseCaptureLost() {
    // The capture is already gone, so it is not released here. The band is dropped without a zoom
    // or selection, and a later button release finds no active band and is skipped.
    if (!m_bBandActive) return;
    m_bBandActive = false;
    RefreshBandArea(m_ptBandStart, m_ptBandCurrent);
}

// ---- input -------------------------------------------------------------------------------

void CTXView::OnLeftDown(wxMouseEvent& event) {
    // A press that a tool uses is not skipped and so misses the default focus change. Setting the
    // focus here lets the canvas receive the arrow and Shift keys.
    if (m_pCanvas) m_pCanvas->SetFocus();
    if (!HandleToolClick(true, event.GetX(), event.GetY())) event.Skip();
}

void CTXView::OnMouseMove(wxMouseEvent& event) {
    // Skipped up front so that each early return below still passes the motion on.
    event.Skip();
    if (!m_bBandActive || !m_tools.UsesBand()) return;
    if (!m_pCanvas || !m_pCanvas->HasCapture()) return;
    const wxSize client = GetClientSize();
    if (!wxRect(client).Contains(event.GetPosition())) return;
    const wxPoint p = ClientToLogical(event.GetPosition());
    const wxPoint old = m_ptBandCurrent;
    m_ptBandCurrent = p;
    // Both the old and the new extent need repainting, as the band may shrink. Started at x 10 and
    // pulled back from 100 to 60, it would otherwise leave its old edge at 100.
    RefreshBandArea(m_ptBandStart, old);
    RefreshBandArea(m_ptBandStart, p);
}

void CTXView::OnLeftUp(wxMouseEvent& event) {
    if (m_bBandActive && m_tools.UsesBand()) {
        EndBand(event.GetPosition());
        return;
    }
    event.Skip();
}

void CTXView::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_SHIFT) {
        OnZoomKeyDown();
        event.Skip();
        return;
    }
    const wxPoint scroll = GetScrollPosition();
    const wxSize client = GetClientSize();
    const wxSize total = GetTotalSize();
    const bool ctrl = event.ControlDown();
    // The cases below may overshoot the picture freely; the clamp after the switch brings the
    // target back into range.
    int x = scroll.x, y = scroll.y;
    switch (key) {
        case WXK_UP:
            y -= kKeyLine;
            break;
        case WXK_DOWN:
            y += kKeyLine;
            break;
        case WXK_LEFT:
            x -= kKeyLine;
            break;
        case WXK_RIGHT:
            x += kKeyLine;
            break;
        // The page keys move by a whole window height, or with Ctrl by a window width sideways.
        // Home and End switch axes in the same way.
        case WXK_PAGEUP:
            (ctrl ? x : y) -= ctrl ? client.x : client.y;
            break;
        case WXK_PAGEDOWN:
            (ctrl ? x : y) += ctrl ? client.x : client.y;
            break;
        case WXK_HOME:
            (ctrl ? x : y) = 0;
            break;
        // Aims one window too far and relies on the clamp: with a picture 1000 high in a window of
        // 400, the target 1000 becomes 600.
        case WXK_END:
            (ctrl ? x : y) = ctrl ? total.x : total.y;
            break;
        default:
            // A key left unskipped produces no character event, so the keys that scroll do not
            // reach OnChar while the others can.
            event.Skip();
            return;
    }
    // The inner max keeps the upper bound from falling below 0, for which std::clamp is undefined.
    // A picture of 300 in a window of 400 gives -100, raised to 0.
    x = std::clamp(x, 0, std::max(total.x - client.x, 0));
    y = std::clamp(y, 0, std::max(total.y - client.y, 0));
    ScrollToPosition(x, y);
}

void CTXView::OnKeyUp(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_SHIFT) OnZoomKeyUp();
    event.Skip();
}

void CTXView::PaintCanvas(wxDC& dc) {
    OnDraw(&dc);
    // The band is painted straight to the window and not into the buffer, which is why copying the
    // buffer back wipes it out.
    if (m_bBandActive) PaintBand(dc);
    PaintOverlay(dc);
}

// ---- title, flags, grid lines ------------------------------------------------------------

bool CTXView::EditTitleOnClick(int x, int y) {
    int mx = 0, my = 0;
    GetMargins(mx, my);
    if (!IsTitleClick(x, y, GetTotalSize().x, my)) return false;
    // The dialog works on a copy, so a cancelled edit leaves the title alone. The click counts as
    // used either way, hence the true below.
    std::string title = m_strTitle;
    if (AskTitle(title)) {
        m_strTitle = title;
        RefreshPicture(true);
    }
    return true;
}

bool CTXView::AskTitle(std::string& title) {
    CPlotTitleDlg dialog(m_pCanvas, title);
    if (dialog.ShowModal() != wxID_OK) return false;
    title = dialog.m_strTitle;
    return true;
}

void CTXView::DrawFlag(wxDC& dc, int x, int y, int n) {
    PaintFlag(dc, x, y, n, m_ptPrevFlag, IsConnectFlags());
}

void CTXView::LoadMeshSettings(int family) {
    m_Mesh = FamilyMeshSettings(MeshFamilyOfNumber(family));
}

bool CTXView::AskMeshSettings(TMeshSettings& mesh) {
    CCoordinateMesh dialog(MeshDialogTemplate(GetPlotType()), m_pCanvas, mesh);
    if (dialog.ShowModal() != wxID_OK) return false;
    mesh = dialog.m_mesh;
    return true;
}

void CTXView::OnGridLines() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    // Edited as a copy, so cancelling changes neither this view nor the stored settings. On OK
    // they are also stored for the plot type's family.
    TMeshSettings edited = m_Mesh;
    if (!AskMeshSettings(edited)) return;
    m_Mesh = edited;
    StoreFamilyMeshSettings(GetPlotType(), m_Mesh);
    // Grid lines are a matter of the window, not of the survey.
    const bool modified = doc->IsModified();
    // The modified flag is read before this call and put back after it, so a change made along the
    // way does not stick. A document that was already modified stays so.
    OnGridSettingsChanged();
    doc->SetModifiedFlag(modified);
}

namespace {

std::string TimeAxisLabel(const char* format, double deviceX, double lineValue,
                          const void* context) {
    // The context is the CTXView pointer that GridLinesPicture passed, and must be cast back to
    // that same type. Dropping const is allowed because that method is not const, so the view is
    // not either.
    auto* view = const_cast<CTXView*>(static_cast<const CTXView*>(context));
    std::string text;
    view->FormatAxisLabel(text, format, deviceX, lineValue);
    return text;
}

}  // namespace

int CTXView::DrawGridLines(wxDC& dc, bool printing) {
    // Returns 0 when there is no document to draw for, and 1 once the grid is painted.
    if (!GetDocument()) return 0;
    PaintGridPicture(dc, GridLinesPicture(printing), m_Mesh, GetPlotType() == kPlotMap);
    return 1;
}

GridPicture CTXView::GridLinesPicture(bool printing) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return {};
    const int type = GetPlotType();
    const WorldRect world = *GetWorldRect();
    const int dxL = WorldToDeviceX(world.left), dxR = WorldToDeviceX(world.right);
    const int dyT = WorldToDeviceY(world.top), dyB = WorldToDeviceY(world.bottom);
    GridAxesInput in;
    if (type == kPlotMap) {
        in = MapGridAxes(m_Mesh, world, doc->m_dCoordScale, dxL, dxR, dyT, dyB, printing);
    } else {
        // Both ends stay 0 when the document holds no readings.
        double left = 0, right = 0;
        if (type == kPlotBaseStation || type == kPlotAirborne || type == kPlotProfile) {
            // Readings are held newest first: the last index is the earliest time.
            const TReadingArray* readings = doc->m_pReadingArray.get();
            if (readings) {
                // The clock bias is added to both ends, so it shifts the axis without changing its
                // length. With a bias of 30, times 1000 and 4600 give an axis from 1030 to 4630.
                left = readings->m_dClockBias + readings->GetTime(GetLastReading());
                right = readings->m_dClockBias + readings->GetTime(GetFirstReading());
            }
        } else {
            GetValueRange(left, right);
        }
        in = PlotGridAxes(m_Mesh, type, left, right, world.bottom, world.top, dxL, dxR, dyT, dyB,
                          printing);
    }
    // A range test on the type numbers: a new plot type numbered between these two would get time
    // labels as well.
    const bool timePlot = type >= kPlotBaseStation && type <= kPlotProfile;
    // For time plots the layout calls back into this view for its label texts; the other types
    // pass neither a callback nor a context.
    return LayOutGridAxes(in, timePlot ? TimeAxisLabel : nullptr, timePlot ? this : nullptr);
}

}  // namespace tarvex
