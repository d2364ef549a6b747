// The map view under the pointer: the hover read-out in the status bar, the field-note tool
// tip, selecting positions by band and by click, and the pop-up menus.
#include <algorithm>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

#include "gui/command_ids.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "model/ui/survey_document.h"
#include "views/map/map_selection.h"
#include "views/map/ui/map_popup_commands.h"
#include "views/map/ui/map_view.h"

namespace tarvex {

namespace {

// For an id outside these five panes the result is false and pane stays unset, so a caller must
// test the result before using it.
bool PaneOf(int paneId, MapPane& pane) {
    switch (paneId) {
        case cmd::kPaneDateTime:
            pane = MapPane::DateTime;
            return true;
        case cmd::kPaneLine:
            pane = MapPane::Line;
            return true;
        case cmd::kPaneMark:
            pane = MapPane::Mark;
            return true;
        case cmd::kPaneX:
            pane = MapPane::X;
            return true;
        case cmd::kPaneY:
            pane = MapPane::Y;
            return true;
    }
    return false;
}

// Returns a reference into t, so t has to outlive the use of the text. The return after the switch
// only serves a value outside the enumeration.
const std::string& TrackerText(const TrackerPanes& t, MapPane pane) {
    switch (pane) {
        case MapPane::DateTime:
            return t.dateTime;
        case MapPane::Line:
            return t.line;
        case MapPane::Mark:
            return t.mark;
        case MapPane::X:
            return t.x;
        case MapPane::Y:
            return t.y;
    }
    return t.dateTime;
}

void AppendItems(wxMenu& menu, const std::vector<PopupItem>& items) {
    for (const PopupItem& item : items) {
        switch (item.kind) {
            case PopupItem::Kind::Separator:
                menu.AppendSeparator();
                break;
            case PopupItem::Kind::SubMenu: {
                auto* sub = new wxMenu;
                // Nested menus are built by recursion, to whatever depth the model has. The parent
                // menu owns the sub-menu once it is appended, so nothing here deletes it.
                AppendItems(*sub, item.children);
                menu.AppendSubMenu(sub, wxString::FromUTF8(item.text));
                break;
            }
            case PopupItem::Kind::Command: {
                // wx reads what follows a tab as a shortcut; "+ " is none it knows, so the
                // text goes in as the label and the shortcut stays the overlay's own key.
                wxMenuItem* added =
                    menu.Append(MenuIdOf(item.command), wxString::FromUTF8(item.text));
                if (!item.enabled) added->Enable(false);
                break;
            }
        }
    }
}

// GetMetric gives -1 for a metric the platform does not know. The minimum of 1 keeps a press
// without movement a click, where a threshold of 0 or less would turn it into a drag.
int DragThreshold(wxSystemMetric metric) {
    return std::max(1, wxSystemSettings::GetMetric(metric));
}

}  // namespace

// ---- read-out --------------------------------------------------------------------------

MapTextDoc CTarvex96View::TextDoc() const {
    MapTextDoc t;
    if (const CTarvex96Doc* doc = GetDocument()) {
        t.geographic = doc->m_bGeographic != 0;
        t.foreign = doc->m_bNoSavePrompt != 0;
        t.coordScale = doc->m_dCoordScale;
        t.baseYear = doc->m_nBaseYear;
        if (doc->m_pPositionArray)
            t.positionTimeOffset = doc->m_pPositionArray->m_dPositionTimeOffset;
    }
    return t;
}

// While a band is being dragged the panes show the read-out kept by TrackerReadOut; otherwise they
// show the hover. Panes other than the map's own give false and leave text alone.
bool CTarvex96View::StatusPaneText(int paneId, wxString& text) {
    MapPane pane;
    if (!GetDocument() || !PaneOf(paneId, pane)) return false;
    const std::string t = m_band.active ? TrackerText(m_tracker, pane)
                                        : MapPaneText(pane, HoverSeenBy(this), TextDoc());
    text = wxString::FromUTF8(t);
    return true;
}

// Built afresh on each call, so it follows the current scale, grid and symbol sizes. A value also
// proves that the document, its grid and its lines exist, which callers rely on when they use
// GetDocument() untested.
std::optional<MapHitTester> CTarvex96View::HitTester() const {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || !doc->m_pGrid || !doc->m_pGrid->GetLines()) return std::nullopt;
    return MapHitTester(*doc->m_pGrid, Transform(),
                        {m_nLargeSymbolHalf, m_nSmallSymbolHalf, m_nChevronSize});
}

// Adds the scroll offset. Hit testing works on these logical points, while DeviceToWorld is given
// the client coordinates as they come from the mouse.
DevicePoint CTarvex96View::Logical(int x, int y) const {
    const wxPoint p = ClientToLogical(wxPoint(x, y));
    return {p.x, p.y};
}

void CTarvex96View::StoreHit(int kind, const MapHit& hit) {
    CTarvex96Doc* doc = GetDocument();
    doc->m_nHitKind = kind;
    // A hit on the grid itself names no line or position, so the ones from the last real hit stay
    // in the document. The plot commands read them from there.
    if (kind == kHitGrid) return;
    doc->m_nHitLine = doc->m_nHitLine2 = hit.line;
    doc->m_nHitPos = hit.pos;
    doc->m_nHitPos2 = hit.pos2;
}

void CTarvex96View::UpdateNoteTip(int x, int y) {
    CTXCanvas* canvas = GetCanvas();
    if (!canvas || m_noteTree.Empty()) return;
    double wx = 0, wy = 0;
    DeviceToWorldF(x, y, wx, wy);
    TreeNote note;
    // The tree finds the nearest note however far away it is; whether the pointer is really on its
    // marker is decided below in screen units.
    if (!m_noteTree.Nearest(wx, wy, note)) return;
    const MapTransform t = Transform();
    const wxPoint s = GetScrollPosition();
    const wxString tip =
        IsOverNoteMarker(t.ToDeviceX(note.x), t.ToDeviceY(note.y), s.x, s.y, x, y)
            ? wxString::FromUTF8(NoteToolTipText(note.text, note.time, GetDocument()->m_nBaseYear))
            : wxString();
    // The mouse sends many moves over one marker; setting the tip only when its text changes
    // avoids renewing it on each of them.
    if (tip == m_strNoteTip) return;
    // GTK has no tools for parts of a window: the tip comes and goes with the marker.
    m_strNoteTip = tip;
    if (tip.empty())
        canvas->UnsetToolTip();
    else
        canvas->SetToolTip(tip);
}

void CTarvex96View::OnMouseMove(wxMouseEvent& event) {
    // A pressed button owns the moves until it is released or cancelled, so the hover and the
    // stored hit stay as they were during a drag.
    if (m_band.pending) {
        TrackSelectionBand(event.GetPosition());
        return;
    }
    MapHover& hover = MapHoverState();
    // The hover state is not a member of the view, so the window under the pointer signs it as
    // owner; HoverSeenBy is later asked with the view.
    hover.owner = this;
    const int x = event.GetX(), y = event.GetY();
    // While a zoom rectangle is dragged only the cursor's map coordinates are followed; no
    // position is searched for.
    if (GetTool() == ViewTool::WindowZoom && IsBandActive()) {
        hover.cursorWorld = DeviceToWorld(x, y);
        hover.cursorWorldValid = true;
        CTXView::OnMouseMove(event);
        return;
    }
    // Both marks are cleared before the tests, so a pointer that leaves the grid does not leave an
    // old read-out behind.
    hover.valid = false;
    hover.cursorWorldValid = false;
    const std::optional<MapHitTester> hits = HitTester();
    const DevicePoint p = Logical(x, y);
    if (!hits || !hits->IsNearGrid(p)) {
        CTXView::OnMouseMove(event);
        return;
    }
    UpdateNoteTip(x, y);
    MapHit hit;
    const int kind = hits->Find(p, hit);
    // A negative kind means nothing was hit. Then the bare map coordinates are shown, so at most
    // one of valid and cursorWorldValid is set here.
    if (kind >= 0) {
        StoreHit(kind, hit);
        hover.position =
            GetDocument()->m_pPositionArray->GetAt(MapHitTester::HoveredIndex(kind, hit));
        hover.valid = true;
    } else {
        hover.cursorWorld = DeviceToWorld(x, y);
        hover.cursorWorldValid = true;
    }
    CTXView::OnMouseMove(event);
}

// ---- left button and selection -----------------------------------------------------------

void CTarvex96View::OnLeftDown(wxMouseEvent& event) {
    if (CTXCanvas* canvas = GetCanvas()) canvas->SetFocus();
    // An active tool gets the click first; a click it uses neither changes the selection nor
    // starts a band.
    if (HandleToolClick(true, event.GetX(), event.GetY())) return;
    event.Skip();
    CTarvex96Doc* doc = GetDocument();
    if (!doc || !doc->m_pGrid) return;
    const int modifiers = event.GetModifiers();
    // The modifiers are compared as a whole, so Ctrl with Alt is not a Ctrl click and falls
    // through to the plain case below.
    if (modifiers == wxMOD_CONTROL) {
        BeginSelectionBand(event.GetX(), event.GetY(), true);
        return;
    }
    if (modifiers == (wxMOD_CONTROL | wxMOD_SHIFT)) {
        if (doc->m_pGrid->GetLastLine() < 0) ShowNoMorePositions();
        return;
    }
    // A plain press drops the old selection at once, before it is known whether a drag follows.
    // The document's mark and the marks in the grid are cleared together.
    if (doc->m_bPositionsSelected) {
        doc->m_bPositionsSelected = 0;
        ClearPositionSelection(*doc->m_pGrid);
        RedrawAllMaps();
    }
    BeginSelectionBand(event.GetX(), event.GetY(), false);
}

void CTarvex96View::BeginSelectionBand(int x, int y, bool toggle) {
    // The band starts pending but not active: it becomes active only once the pointer passes the
    // drag threshold. The anchor is kept in client units for that test, and in logical units so
    // that it stays on the map when the window scrolls.
    m_band = SelectionBand{true,
                           false,
                           toggle,
                           wxPoint(x, y),
                           ClientToLogical(wxPoint(x, y)),
                           ClientToLogical(wxPoint(x, y))};
    if (CTXCanvas* canvas = GetCanvas(); canvas && !canvas->HasCapture()) canvas->CaptureMouse();
}

void CTarvex96View::TrackSelectionBand(const wxPoint& client) {
    if (!m_band.active) {
        const wxPoint d = client - m_band.anchorClient;
        // With a threshold of 4, a move of 3 by 3 is still a click and a move of 4 by 0 starts the
        // band. Once active it stays so, even if the pointer returns to its anchor.
        if (std::abs(d.x) < DragThreshold(wxSYS_DRAG_X) &&
            std::abs(d.y) < DragThreshold(wxSYS_DRAG_Y))
            return;
        m_band.active = true;
    }
    const wxPoint old = m_band.current;
    m_band.current = ClientToLogical(client);
    // Two areas are repainted: the old rectangle to erase it and the new one to draw it.
    RefreshBandArea(m_band.anchor, old);
    RefreshBandArea(m_band.anchor, m_band.current);
    TrackerReadOut(client);
}

void CTarvex96View::TrackerReadOut(const wxPoint& client) {
    const std::optional<MapHitTester> hits = HitTester();
    const DevicePoint p = Logical(client.x, client.y);
    // Emptied first, so that off the grid the panes are blank instead of showing the last point.
    m_tracker = TrackerPanes{};
    if (!hits || !hits->IsNearGrid(p)) return;
    MapHit hit;
    const int kind = hits->Find(p, hit);
    if (kind >= 0)
        m_tracker = TrackerPositionPanes(
            GetDocument()->m_pPositionArray->GetAt(MapHitTester::HoveredIndex(kind, hit)),
            TextDoc());
    else
        m_tracker = TrackerPointPanes(DeviceToWorld(client.x, client.y), TextDoc());
}

void CTarvex96View::OnLeftUp(wxMouseEvent& event) {
    if (m_band.pending) {
        EndSelectionBand(event.GetPosition());
        return;
    }
    CTXView::OnLeftUp(event);
}

void CTarvex96View::EndSelectionBand(const wxPoint& client) {
    // The copy is needed because CancelSelectionBand resets m_band. Cancelling first also releases
    // the mouse and erases the rectangle before the selection is worked out.
    const SelectionBand band = m_band;
    CancelSelectionBand();
    CTarvex96Doc* doc = GetDocument();
    const std::optional<MapHitTester> hits = HitTester();
    if (!doc || !hits) return;
    // A plain click without a drag leaves this change as constructed; its work, clearing the old
    // selection, was done in OnLeftDown.
    SelectionChange change;
    if (band.active) {
        const wxPoint end = ClientToLogical(client);
        change = SelectInBand(*doc->m_pGrid, Transform(), m_nSmallSymbolHalf,
                              {band.anchor.x, band.anchor.y}, {end.x, end.y}, band.toggle);
    } else if (band.toggle) {
        // A Ctrl+click that dragged nothing selects at the point.
        change = SelectAtPoint(*doc->m_pGrid, *hits, m_nSmallSymbolHalf,
                               Logical(band.anchorClient.x, band.anchorClient.y));
    }
    if (change.anySelected) doc->m_bPositionsSelected = 1;
    if (change.changed) RedrawAllMaps();
}

// Every map window of the survey shows the selection, this one included.
void CTarvex96View::RedrawAllMaps() {
    Refresh(true);
    if (CTarvex96Doc* doc = GetDocument()) doc->RedrawMapViews();
}

void CTarvex96View::CancelSelectionBand() {
    // The corners are still needed to repaint the rectangle, so this comes before the reset.
    if (m_band.active) RefreshBandArea(m_band.anchor, m_band.current);
    m_band = SelectionBand{};
    if (CTXCanvas* canvas = GetCanvas(); canvas && canvas->HasCapture()) canvas->ReleaseMouse();
}

void CTarvex96View::OnMouseCaptureLost() {
    if (m_band.pending) {
        m_band.pending = false;  // the capture is gone already
        if (m_band.active) RefreshBandArea(m_band.anchor, m_band.current);
        m_band = SelectionBand{};
        return;
    }
    CTXView::OnMouseCaptureLost();
}

void CTarvex96View::OnKeyDown(wxKeyEvent& event) {
    // Escape drops the band without selecting anything. A selection that a plain press has already
    // cleared does not come back.
    if (m_band.pending && event.GetKeyCode() == WXK_ESCAPE) {
        CancelSelectionBand();
        return;
    }
    CTXView::OnKeyDown(event);
}

void CTarvex96View::OnChar(wxKeyEvent& event) {
    int id = 0;
    switch (event.GetKeyCode()) {
        case '+':
        case WXK_ADD:
        case WXK_NUMPAD_ADD:
            id = cmd::kProfilesZoomIn;
            break;
        case '-':
        case WXK_SUBTRACT:
        case WXK_NUMPAD_SUBTRACT:
            id = cmd::kProfilesZoomOut;
            break;
        default:
            event.Skip();
            return;
    }
    // The key does what the item does, and nothing while the item is greyed.
    CTXCanvas* canvas = GetCanvas();
    if (!canvas) return;
    // Asks the command's own enabled rule by sending the update event a menu would send. If no
    // handler set a state, GetSetEnabled is false and the command runs.
    wxUpdateUIEvent update(id);
    update.SetEventObject(canvas);
    canvas->ProcessWindowEvent(update);
    if (update.GetSetEnabled() && !update.GetEnabled()) return;
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(canvas);
    canvas->ProcessWindowEvent(command);
}

void CTarvex96View::PaintOverlay(wxDC& dc) {
    if (m_band.active) PaintBandRect(dc, m_band.anchor, m_band.current);
}

// ---- pop-up menus ------------------------------------------------------------------------

MapMenuDoc CTarvex96View::MenuDoc() const {
    MapMenuDoc m;
    const CTarvex96Doc* doc = GetDocument();
    if (!doc) return m;
    m.geographic = doc->m_bGeographic != 0;
    // The pop-ups follow UTM mode: a survey projected through a PROJ entry holds metres but
    // is not in UTM mode, and the commands that need UTM mode stay away from it.
    m.projected = doc->m_bUtmMode != 0;
    m.projectedAtOpen = doc->m_bGpsCorrected != 0;
    m.foreign = doc->m_bNoSavePrompt != 0;
    m.mapProfiles = doc->m_bMapProfiles != 0;
    m.kvrDatabase = doc->m_bKvrDatabase != 0;
    m.resistivity = HasLineNotes(*doc);
    m.aurixMethod = doc->m_nAurixMethod;
    return m;
}

// Gives null when there is no survey, no grid or no menu for the point. Otherwise the caller owns
// the menu.
std::unique_ptr<wxMenu> CTarvex96View::ContextMenuAt(int x, int y) {
    CTarvex96Doc* doc = GetDocument();
    const std::optional<MapHitTester> hits = HitTester();
    if (!doc || !hits) return nullptr;
    const std::optional<MenuChoice> choice =
        ChooseMapMenu(*doc->m_pGrid, *hits, Logical(x, y), doc->m_bPositionsSelected);
    if (!choice) return nullptr;
    // The hit is stored before the menu opens, because commands chosen from it, such as the line
    // plot, take their positions from the document. A negative kind leaves the earlier hit in
    // place.
    if (choice->kind >= 0) StoreHit(choice->kind, choice->hit);
    const PopupMenu model = BuildMapMenu(choice->menu, MenuDoc());
    auto menu = std::make_unique<wxMenu>();
    AppendItems(*menu, model.items);
    return menu;
}

void CTarvex96View::OnContextMenuAt(int x, int y) {
    // A click that edits the title is used up here and opens no menu.
    if (EditTitleOnClick(x, y)) return;
    std::unique_ptr<wxMenu> menu = ContextMenuAt(x, y);
    // PopupMenu returns only after the menu has closed, so the local pointer may free it
    // afterwards.
    if (menu && GetCanvas()) GetCanvas()->PopupMenu(menu.get(), x, y);
}

}  // namespace tarvex
