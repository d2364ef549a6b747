/*
 * Shows a survey document as a scrollable, zoomable map and prints it. RecalcLayout turns the data
 * extent, zoom and plot size into the spans, margins and scroll area, and Transform packs these
 * for drawing and for hit positions. A change therefore runs RecalcLayout first and asks for a
 * repaint second. OnDraw then goes through PaintPicture and BuildPicture, which reuse the kept
 * screen scene while its key still matches. Printing borrows the same layout members for the page
 * and sets them back afterwards.
 */
#include "views/map/ui/map_view.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include "gui/command_ids.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/run_session.h"
#include "model/grid/grid.h"
#include "model/ui/doc_view_classes.h"
#include "model/ui/survey_document.h"
#include "platform/draw_timing.h"
#include "platform/message_box.h"
#include "positioning/document_projection.h"
#include "settings/instrument_file_settings.h"
#include "settings/positioning_settings.h"
#include "views/map/map_frame.h"
#include "views/map/map_scene_raster.h"
#include "views/map/map_selection.h"
#include "views/map/map_status_text.h"
#include "views/map/position_smoothing.h"
#include "views/map/ui/frame.h"
#include "views/map/ui/map_printout.h"
#include "views/map/ui/map_scene_painter.h"
#include "views/map/ui/no_more_positions_dlg.h"
#include "views/map/ui/smooth_dlg.h"
#include "views/plots/ui/plot_sens_sel_dlg.h"

namespace tarvex {

wxIMPLEMENT_DYNAMIC_CLASS(CTarvex96View, CTXView);

namespace {
// Gives null for a view of another class, and the hooks below then do nothing.
CTarvex96View* MapViewOf(wxView* view) { return dynamic_cast<CTarvex96View*>(view); }

// What the document needs of its map views after a change.
const bool kHooksFilled = [] {
    // Runs during static initialisation, so the hooks are in place before a map window exists. The
    // constant serves only to make that happen.
    ViewClassHooks& hooks = HooksOf(ViewClass::Map);
    hooks.redraw = [](wxView* v) {
        if (CTarvex96View* map = MapViewOf(v)) map->Refresh(true);
    };
    hooks.recalcLayout = [](wxView* v) {
        if (CTarvex96View* map = MapViewOf(v)) map->RecalcLayout();
    };
    hooks.recompute = [](wxView* v) {
        if (CTarvex96View* map = MapViewOf(v)) map->OnDataChanged();
    };
    hooks.profileCount = [](wxView* v) {
        CTarvex96View* map = MapViewOf(v);
        return map ? map->m_MapProfiles.PlottedCount() : 0;
    };
    return true;
}();

// Geographic coordinates still in degrees: not projected to metres.
bool ShowsDegrees(const SurveyDoc& doc) { return doc.m_bGeographic && !doc.m_bProjected; }

}  // namespace

CTarvex96View::CTarvex96View()
    : m_commands(
          OwnThenBase(JoinedCommands(JoinedCommands(GeometryEditCommandsOfMap(), MapCommands()),
                                     RegisteredCommands()),
                      ToolCommands())) {}

CTarvex96View::~CTarvex96View() {
    // The smoothing window works on this view: it goes with it.
    if (m_pSmoothDialog) EndSmoothing();
    // Another window made at this address must not take this one's read-out for its own.
    ForgetHoverOf(this);
}

const ViewCommands<CTXView>& CTarvex96View::Commands() const { return m_commands; }

ViewCommands<CTarvex96View> CTarvex96View::RegisteredCommands() {
    ViewCommands<CTarvex96View> registered;
    // The lambdas take copies of the run and enabled functions, so the commands do not refer back
    // into the registry.
    for (const auto& [id, command] : MapWindowCommands()) {
        // A registration without a handler still takes the menu event of its id.
        registered.push_back({id, [run = command.run](CTarvex96View& v) {
                                  if (run) run(v);
                              }});
        if (command.enabled)
            registered.back().enabled = [enabled = command.enabled](CTarvex96View& v) {
                return enabled(v);
            };
    }
    return registered;
}

// ---- framework ---------------------------------------------------------------------------

bool CTarvex96View::OnCreate(wxDocument* doc, long flags) {
    // When the base class fails, no menus or canvas handlers are attached.
    if (!CTXView::OnCreate(doc, flags)) return false;
    if (auto* frame = dynamic_cast<CFrame*>(GetFrame())) frame->CarryMenus(WindowKind::Map);
    if (CTXCanvas* canvas = GetCanvas()) {
        canvas->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
            wxPoint at = e.GetPosition();
            // wx passes wxDefaultPosition when the menu was asked for from the keyboard; it then
            // opens at the top-left corner of the canvas. A mouse position comes in screen
            // coordinates and has to be converted.
            at = at == wxDefaultPosition ? wxPoint(0, 0) : GetCanvas()->ScreenToClient(at);
            OnContextMenuAt(at.x, at.y);
        });
        canvas->Bind(wxEVT_SET_FOCUS, [](wxFocusEvent& e) {
            // Lets the default focus handling go on as well.
            e.Skip();
            if (IMainWindow* main = TheMainWindow()) main->SetMapIndicators();
        });
    }
    // A new map first fits itself to its window.
    m_bFitOnDraw = true;
    // Starting values that hold until the first RecalcLayout computes the real ones.
    m_zoom = ZoomEnables{false, false, false, false, false, false, true};
    return true;
}

// A geographic survey opened while the program works in UTM is shown in UTM when it lies in
// the chosen zone.
void CTarvex96View::ProjectOnOpening(CTarvex96Doc& doc) {
    // Remembered because the call below can change the mode without reporting a projection; the
    // bounds are taken again in either case.
    const int utmBefore = doc.m_bUtmMode;
    std::string error;
    const bool projected = AutoProjectAtOpen(doc, error);
    if (!error.empty()) ShowMessage(error, MsgIcon::Warning);
    if ((projected || utmBefore != doc.m_bUtmMode) && doc.m_pGrid) doc.m_pGrid->UpdateBounds();
}

void CTarvex96View::OnUpdate(wxView*, wxObject*) {
    // The document says anything may be new, its containers too: what the passes kept of
    // the old positions goes.
    m_keptTrackPoints.Forget();
    // The set-up inside runs on the first update only, so later updates keep the antenna offsets
    // and sensor choice the user has made since.
    if (!m_bInitialUpdateDone) {
        m_bInitialUpdateDone = true;
        m_bAlwaysFit = true;
        if (CTarvex96Doc* doc = GetDocument()) {
            // The antenna offsets start from the settings of the run.
            if (TPositionArray* positions = doc->m_pPositionArray.get()) {
                positions->m_nOffsetMode = ThisRun().gpsOffsetMode;
                positions->m_dTimeOffset = positions->m_dAlongOffset = positions->m_dAcrossOffset =
                    0.0;
                positions->m_nLookForward = AppPositioningSettings().g_nLookForwardPoints;
                positions->m_nLookBack = AppPositioningSettings().g_nLookBackwardPoints;
                positions->m_dHeadingThreshold = 20.0;
                positions->m_dMinHeadingDistance = 0.3;
                positions->m_dLineOffset = positions->m_dOriginX = positions->m_dOriginY = 0.0;
            }
            doc->m_nHitKind = 0;
            // Done before the sensor selection and RecalcLayout, so both see the bounds in the
            // coordinates that will be shown.
            ProjectOnOpening(*doc);
        }
        m_MapProfiles.InitSensorSelection(ProfileDoc());
        wxToolTip::Enable(true);
        wxToolTip::SetDelay(200);
    }
    RecalcLayout();
    Refresh(true);
}

void CTarvex96View::OnActivateView(bool activate, wxView*, wxView*) {
    if (!activate) return;
    if (IMainWindow* frame = TheMainWindow()) frame->SetMapIndicators();
}

void CTarvex96View::OnCanvasSize(wxSizeEvent& event) {
    event.Skip();
    // Size events that come before the first update are ignored, as there is no layout to fit yet.
    if (m_bAlwaysFit && m_bInitialUpdateDone) FitInWindow();
}

void CTarvex96View::OnDataChanged() {
    RecalcLayout();
    Refresh(true);
}

void CTarvex96View::OnGridSettingsChanged() {
    RecalcLayout();
    // The grid settings affect lines and labels but not the tracks, which is why they are not part
    // of the scene key.
    RefreshPicture(true);
}

// ---- layout ------------------------------------------------------------------------------

MapTransform CTarvex96View::Transform() const {
    // A snapshot of the layout members, so it is right only once RecalcLayout has run after the
    // last change.
    MapTransform t;
    t.view = m_rcView;
    t.spanX = m_nSpanX;
    t.spanY = m_nSpanY;
    t.cx = m_sizePlot.cx;
    t.cy = m_sizePlot.cy;
    t.mx = m_nMarginX;
    t.my = m_nMarginY;
    return t;
}

DevicePoint CTarvex96View::DeviceToWorld(int px, int py) const {
    // The pixel is relative to the visible part of the canvas; the scroll position relates it to
    // the whole picture.
    const wxPoint s = GetScrollPosition();
    return Transform().ToWorld(px, py, s.x, s.y);
}

void CTarvex96View::DeviceToWorldF(int px, int py, double& x, double& y) const {
    const wxPoint s = GetScrollPosition();
    Transform().ToWorldF(px, py, s.x, s.y, x, y);
}

void CTarvex96View::GetMargins(int& mx, int& my) const {
    mx = m_nMarginX;
    my = m_nMarginY;
}

void CTarvex96View::UpdateZoomCommands() {
    m_zoom = ComputeZoomEnables(m_sizePlot.cx, m_sizePlot.cy, m_nMarginX, m_nMarginY,
                                m_bTrueMapCoords, m_bAlwaysFit);
    m_bFitEnabled = m_zoom.fit;
}

// Gives the world rectangle that holds the grid and, when shown, the profile curves, which can
// swing out beyond the outer lines. It also brings the value range and extent in m_MapProfiles up
// to date. Callers must have checked the document and its grid.
WorldRect CTarvex96View::DataExtent() {
    CTarvex96Doc* doc = GetDocument();
    const ProfileDocument profileDoc = ProfileDoc();
    const GridSceneSource geometry(*doc->m_pGrid, doc->m_pReadingArray.get());
    const ReadingArrayValues values(doc->m_pReadingArray.get());
    // No transform is passed, since this pass measures and draws nothing.
    const ProfileContext context{geometry, values, profileDoc, nullptr};
    m_MapProfiles.ComputeValueRange(context);
    const bool profilesShown = m_MapProfiles.ComputeExtent(context) != 0;
    const TIntRect& b = doc->m_pGrid->GetBounds();
    WorldRect r{b.left, b.top, b.right, b.bottom};
    // An extent whose minimum exceeds its maximum is empty and must not widen the rectangle.
    if (profilesShown && m_MapProfiles.m_dMinX <= m_MapProfiles.m_dMaxX) {
        // Converting a double outside the 32-bit range to an integer is undefined, so it is
        // limited first: 3e9 becomes 2147483647.
        auto whole = [](double v) {
            return static_cast<std::int32_t>(std::clamp(v, -2147483647.0, 2147483647.0));
        };
        r.left = std::min(r.left, whole(m_MapProfiles.m_dMinX));
        r.right = std::max(r.right, whole(m_MapProfiles.m_dMaxX));
        // World y grows upwards, so top is the larger value: a grid top of 500 and a curve
        // reaching 620 give 620.
        r.top = std::max(r.top, whole(m_MapProfiles.m_dMaxY));
        r.bottom = std::min(r.bottom, whole(m_MapProfiles.m_dMinY));
    }
    return MapWorldOf(r, doc->m_dCoordScale);
}

// Derives the layout from the present data, zoom and plot size. The order matters: spans come from
// the view rectangle, margins from its labels and the character size, and the scroll area from the
// margins. Without a document or grid the old layout stays.
void CTarvex96View::RecalcLayout() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || !doc->m_pGrid) return;
    // Called even while zoomed, when the rectangle itself goes unused, because it also renews the
    // profile ranges.
    const WorldRect data = DataExtent();
    if (!m_bZoomed) {
        m_rcView = data;
        m_rcFull = m_rcView;
    }
    ComputeSpans(m_rcView, m_bTrueMapCoords, m_nSpanX, m_nSpanY);
    UpdateZoomCommands();
    if (CTXCanvas* canvas = GetCanvas()) {
        // The floor of 1 keeps a zero font measure out of the margin arithmetic.
        m_nCharWidth = std::max(1, canvas->GetCharWidth());
        m_nLineHeight = std::max(1, canvas->GetCharHeight());
    }
    m_nLargeSymbolHalf = 12;
    m_nSmallSymbolHalf = 6;
    m_nChevronSize = 7;
    // A chevron size of 0 and a half of 2 apply to these documents; PaintSymbol draws so small a
    // symbol as a plain block.
    if (doc->m_bKvrDatabase) {
        m_nChevronSize = 0;
        if (!AppInstrumentFileSettings().m_bStandardPositionMark) m_nSmallSymbolHalf = 2;
    }
    const double scale = doc->m_dCoordScale;
    const MapMargins m = ComputeMapMargins(EdgeLabelChars(m_rcView, scale, scale > 100),
                                           m_nCharWidth, m_nLineHeight);
    m_nMarginX = m.mx;
    m_nMarginY = m.my;
    // The margin counts on both sides: a plot 800 wide with margins of 60 needs 920.
    SetTotalSize(m_sizePlot.cx + 2 * m_nMarginX, m_sizePlot.cy + 2 * m_nMarginY);
    // Edits and projections move the notes; the tool tip looks them up where they are now.
    m_noteTree.Rebuild(doc->m_pFieldNoteArray.get());
}

// Lays the map out for a page in the same members the screen uses, so it must be followed by the
// restoring steps in PrintPage.
void CTarvex96View::RecalcPrintLayout(wxDC& dc, wxSize page) {
    CTarvex96Doc* doc = GetDocument();
    // Saved ahead of the early return, because PrintPage puts this value back in any case.
    m_sizePlotScreen = m_sizePlot;
    if (!doc || !doc->m_pGrid) return;
    // The page frames what the screen frames: the stacked profiles' curves as well.
    if (!m_bZoomed) m_rcView = DataExtent();
    ComputeSpans(m_rcView, m_bTrueMapCoords, m_nSpanX, m_nSpanY);
    m_nCharWidth = std::max(1, dc.GetCharWidth());
    m_nLineHeight = std::max(1, dc.GetCharHeight());
    m_nLargeSymbolHalf = 12;
    m_nSmallSymbolHalf = 6;
    m_nChevronSize = 7;
    const MapMargins m =
        ComputeMapMargins(EdgeLabelChars(m_rcView, doc->m_dCoordScale, doc->m_bGeographic != 0),
                          m_nCharWidth, m_nLineHeight);
    m_nMarginX = m.mx;
    m_nMarginY = m.my;
    PlotSize s = FitPlotSize(page.x, page.y, m_nMarginX, m_nMarginY, false, 10);
    // True map coordinates need a square plot: 1000 by 700 becomes 700 by 700.
    if (m_bTrueMapCoords) s.cx = s.cy = std::min(s.cx, s.cy);
    m_sizePlot = s;
}

void CTarvex96View::FitInWindow() {
    if (FitPlotToCanvas()) Refresh(true);
}

// Drops a window zoom and sizes the plot to the canvas, without asking for a repaint. That lets
// OnDraw call it in the middle of a paint, while FitInWindow adds the refresh for other callers.
// False means there was nothing to fit.
bool CTarvex96View::FitPlotToCanvas() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || !doc->m_pPositionArray || !GetCanvas()) return false;
    m_bZoomed = false;
    const wxSize outer = GetCanvas()->GetSize();
    // Uses the margins of the last layout; RecalcLayout then computes them anew.
    m_sizePlot = FitPlotSize(outer.x, outer.y, m_nMarginX, m_nMarginY, m_bTrueMapCoords, 20);
    RecalcLayout();
    return true;
}

void CTarvex96View::ToggleAlwaysFit() {
    ResetTool();
    m_bAlwaysFit = !m_bAlwaysFit;
    // Runs whichever way the switch went, so turning it off also leaves the map fitted once.
    FitInWindow();
}

void CTarvex96View::ToggleTrueMapCoords() {
    m_bTrueMapCoords = !m_bTrueMapCoords;
    FitInWindow();
}

// ---- zoom --------------------------------------------------------------------------------

void CTarvex96View::ZoomTo(int x, int y, PlotSize size) {
    // BeginZoomAt runs while the old plot size still holds and EndZoomAt once the new layout is
    // ready. Keep the resizing between the two.
    BeginZoomAt(x, y);
    SetPlotSize(size.cx, size.cy);
    RecalcLayout();
    EndZoomAt();
    Refresh(true);
}

void CTarvex96View::ZoomInXY(int x, int y) {
    // Both sizes are worked out from the old plot before ZoomTo changes it.
    ZoomTo(x, y, {ZoomInSize(m_sizePlot.cx, m_nMarginX), ZoomInSize(m_sizePlot.cy, m_nMarginY)});
}

void CTarvex96View::ZoomOutXY(int x, int y) {
    ZoomTo(x, y, {ZoomOutSize(m_sizePlot.cx, m_nMarginX), ZoomOutSize(m_sizePlot.cy, m_nMarginY)});
}

void CTarvex96View::ZoomInX(int x, int y) {
    ZoomTo(x, y, {ZoomInSize(m_sizePlot.cx, m_nMarginX), m_sizePlot.cy});
}

void CTarvex96View::ZoomInY(int x, int y) {
    ZoomTo(x, y, {m_sizePlot.cx, ZoomInSize(m_sizePlot.cy, m_nMarginY)});
}

void CTarvex96View::ZoomOutX(int x, int y) {
    ZoomTo(x, y, {ZoomOutSize(m_sizePlot.cx, m_nMarginX), m_sizePlot.cy});
}

void CTarvex96View::ZoomOutY(int x, int y) {
    ZoomTo(x, y, {m_sizePlot.cx, ZoomOutSize(m_sizePlot.cy, m_nMarginY)});
}

void CTarvex96View::ZoomToRect(int x1, int y1, int x2, int y2) {
    // A band without width or height, such as a click that was not dragged, is ignored.
    if (!GetDocument() || x1 == x2 || y1 == y2) return;
    // A band wholly outside the data selects nothing: keep the present view.
    const std::optional<WorldRect> r = WindowZoomRect(Transform(), m_rcFull, x1, y1, x2, y2);
    if (!r) return;
    // The plot keeps its pixel size and shows a smaller piece of the world. Setting m_bZoomed
    // stops RecalcLayout from going back to the full extent.
    m_rcView = *r;
    m_bZoomed = true;
    RecalcLayout();
    Refresh(true);
}

bool CTarvex96View::IsToolEnabled(ViewTool tool) const {
    switch (tool) {
        case ViewTool::ZoomInXY:
        case ViewTool::WindowZoom:
            return m_zoom.inXY;
        case ViewTool::ZoomOutXY:
            return m_zoom.outXY;
        case ViewTool::ZoomInX:
            return m_zoom.inX;
        case ViewTool::ZoomInY:
            return m_zoom.inY;
        case ViewTool::ZoomOutX:
            return m_zoom.outX;
        case ViewTool::ZoomOutY:
            return m_zoom.outY;
        // Tools that do not zoom stay available.
        default:
            return true;
    }
}

// ---- drawing -----------------------------------------------------------------------------

wxColour CTarvex96View::BackgroundColour() const {
    const CTarvex96Doc* doc = GetDocument();
    return MapBackgroundColour(doc && doc->m_bGeographic, doc && doc->m_bRemoteBaseStation);
}

void CTarvex96View::SetDefaultTitle(bool gpsDocument) {
    // The default is chosen once, and an empty title counts as set, so later pictures leave
    // m_strTitle alone.
    if (m_bTitleSet) return;
    m_bTitleSet = true;
    m_strTitle = gpsDocument ? "Plotting of map using GPS" : "";
}

// The DC is not used: flags wait in the queue so that BuildPicture can place them above the other
// layers.
void CTarvex96View::DrawFlag(wxDC&, int x, int y, int n) { QueueFlag(x, y, n); }

void CTarvex96View::QueueFlag(int x, int y, int n) {
    // The first place queued for a number wins, and repeats from overlapping passes are dropped.
    for (const QueuedFlag& f : m_flagQueue)
        if (f.number == n) return;
    m_flagQueue.push_back({x, y, n});
}

MapSceneOptions CTarvex96View::SceneOptions(bool printing) const {
    const CTarvex96Doc* doc = GetDocument();
    MapSceneOptions opt;
    // Callers must have made sure that the document and its grid exist.
    opt.spreadReadings = doc->m_pGrid->HasSpreadReadings();
    opt.foreignDocument = doc->m_bNoSavePrompt != 0;
    opt.hasFlags = !doc->m_aFlagReadings.empty();
    opt.printing = printing;
    opt.largeHalf = m_nLargeSymbolHalf;
    opt.smallHalf = m_nSmallSymbolHalf;
    opt.chevron = m_nChevronSize;
    return opt;
}

// Fills the scene with tracks, profile curves, flags and field notes for one transform.
// ScreenScene calls it when its key has changed, while printing calls it for each picture.
void CTarvex96View::BuildScene(MapScene& scene, const MapTransform& t, const MapSceneOptions& opt) {
    ++m_nSceneBuilds;
    CTarvex96Doc* doc = GetDocument();
    const GridSceneSource source(*doc->m_pGrid, doc->m_pReadingArray.get());
    MapSceneBuilder builder(source, t, opt, scene);
    // Track points kept here save work in later passes; OnUpdate forgets them when positions may
    // be new.
    builder.KeepTrackPointsIn(&m_keptTrackPoints);
    const ProfileDocument profileDoc = ProfileDoc();
    const ReadingArrayValues values(doc->m_pReadingArray.get());
    const ProfileContext context{source, values, profileDoc, &t};
    // Set only when sensors are plotted, which spares the ordinary map a call per segment. The
    // hook refers to the local context, so it must not be used after this method returns.
    if (m_MapProfiles.PlottedCount() > 0)
        builder.SetSegmentHook([this, &context, &scene](const TPosition& a, const TPosition& b,
                                                        int lineStart, int last) {
            return m_MapProfiles.DrawSegment(context, a, b, lineStart, last, &scene);
        });
    builder.BuildTracks();
    // Has to follow BuildTracks, which feeds the curves their segments through the hook.
    if (m_MapProfiles.PlottedCount() > 0) m_MapProfiles.FinishDrawing(scene);
    if (doc->m_pFieldNoteArray) {
        TFieldNoteArray& notes = *doc->m_pFieldNoteArray;
        for (int i = 0; i <= notes.GetLastIndex(); ++i) {
            const TFieldNote note = notes.GetAt(i);
            builder.AddFieldNote(note.GetX(), note.GetY(), note.GetSymbol());
        }
    }
}

// Returns the scene for the screen and rebuilds it only when something in the key differs. The
// reference is to m_keptScene and its content changes with the next rebuild.
const MapScene& CTarvex96View::ScreenScene(const MapTransform& t, const MapSceneOptions& opt) {
    // Whatever influences BuildScene must have a field here, or a stale scene would be shown after
    // it changes. The printing option is left out because paper does not come this way.
    SceneKey key;
    key.generation = DataGeneration();
    key.left = t.view.left;
    key.top = t.view.top;
    key.right = t.view.right;
    key.bottom = t.view.bottom;
    key.cx = t.cx;
    key.cy = t.cy;
    key.mx = t.mx;
    key.my = t.my;
    key.spanX = t.spanX;
    key.spanY = t.spanY;
    key.spread = opt.spreadReadings;
    key.foreign = opt.foreignDocument;
    key.flags = opt.hasFlags;
    key.largeHalf = opt.largeHalf;
    key.smallHalf = opt.smallHalf;
    key.chevron = opt.chevron;
    key.profiles = m_MapProfiles.PlottedCount();
    key.profileScale = m_MapProfiles.Scale();
    if (m_keptSceneKey != key) {
        // Cleared before building, so if the build throws, no key vouches for a half-filled scene.
        m_keptSceneKey.reset();
        // Built where the last scene was: a big survey's next pass finds its memory ready.
        m_keptScene.Clear();
        BuildScene(m_keptScene, t, opt);
        m_keptSceneKey = key;
    }
    return m_keptScene;
}

// Collects the layers of one picture for the current layout. On screen the result points into the
// kept scene, so it must be painted before another scene is built.
MapPicture CTarvex96View::BuildPicture(bool printing) {
    MapPicture p;
    p.printing = printing;
    p.background = BackgroundColour();
    p.total = GetTotalSize();
    p.connectFlags = m_bConnectFlags;
    p.mesh = m_Mesh;
    CTarvex96Doc* doc = GetDocument();
    // Without a document or grid, the picture holds little more than its background and size.
    if (!doc || !doc->m_pGrid) return p;
    const MapTransform t = Transform();

    SetDefaultTitle(doc->m_bGeographic != 0);
    MapFrameInput fi;
    fi.world = m_rcView;
    fi.coordScale = doc->m_dCoordScale;
    // Labels use geographic names only while the coordinates are still in degrees; a projected
    // survey is in metres.
    fi.geographicNames = ShowsDegrees(*doc);
    fi.charWidth = m_nCharWidth;
    fi.lineHeight = m_nLineHeight;
    fi.marginX = m_nMarginX;
    fi.largeHalf = m_nLargeSymbolHalf;
    fi.title = m_strTitle;
    if (printing) fi.longLabels = doc->m_bGeographic != 0;
    p.frame = LayOutMapFrame(t, fi);

    // Paper draws its own pass: selected positions print unselected.
    const MapSceneOptions opt = SceneOptions(printing);
    if (printing)
        BuildScene(p.scene, t, opt);
    else
        p.tracks = &ScreenScene(t, opt);
    // Flags met by this pass join those still waiting from partial redraws; each number once.
    for (const QueuedFlag& f : (p.tracks ? *p.tracks : p.scene).flags)
        QueueFlag(f.x, f.y, f.number);
    // The queue is handed over and emptied, so the next picture starts with no flags from this
    // one. The explicit clear is needed because a moved-from vector has no guaranteed content.
    p.scene.flags = std::move(m_flagQueue);
    m_flagQueue.clear();

    if (doc->m_pSmooth)
        p.smoothed = SmoothedPolylines(*doc->m_pSmooth, t, doc->m_dCoordScale, opt.guard);

    // The grid lines end at the frame, so the frame has to be laid out first.
    const DrawRect& r = p.frame.rect;
    p.grid = LayOutGridAxes(MapGridAxes(m_Mesh, m_rcView, doc->m_dCoordScale, r.left, r.right,
                                        r.top, r.bottom, printing));
    p.mesh = m_Mesh;
    return p;
}

void CTarvex96View::PaintPicture(wxDC& dc, bool printing, bool direct) {
    MapPicture p = BuildPicture(printing);
    p.direct = direct;
    // The frame on paper is drawn with whatever pen the DC holds.
    if (printing) dc.SetPen(*wxBLACK_PEN);
    // Into the picture buffer the tracks go pixel by pixel, at the cost of the pixels they
    // touch; paper and the window itself get them as strokes through the DC.
    SceneRasteriser rasterise;
    // When DrawOffscreenPixels returns false, PaintMapPicture falls back to drawing the tracks
    // through the DC.
    if (!printing && !direct)
        rasterise = [this](const MapScene& scene) {
            return DrawOffscreenPixels(
                [&scene](const PixelCanvas& canvas) { RasteriseMapScene(canvas, scene); });
        };
    PaintMapPicture(dc, p, rasterise);
}

void CTarvex96View::OnDraw(wxDC* dc) {
    if (!dc) return;
    if (m_bFitOnDraw) {
        // The window has its size by its first paint: the plot fits it, and this same paint
        // draws it. (A refresh to paint again would keep the user waiting one more round of
        // the event loop for the first picture.)
        m_bFitOnDraw = false;
        // Must come before GetOffscreenDC, as it changes the size of the picture to be buffered.
        FitPlotToCanvas();
    }
    const wxColour background = BackgroundColour();
    bool redraw = false;
    // Three outcomes follow. A memory DC means the buffer needs a new picture, which is painted
    // and then copied. No DC with redraw false means the buffer is still good and is just copied.
    // No DC with redraw true means there is no buffer to use, so the map is painted straight onto
    // the window.
    if (wxMemoryDC* mem = GetOffscreenDC(*dc, redraw)) {
        wxBusyCursor wait;
        PaintPicture(*mem, false, false);
        // wx allows a bitmap to be selected into one DC at a time, so it is released before the
        // copy.
        DeselectOffscreenBitmap();
        BlitOffscreen(*dc, background);
    } else if (!redraw) {
        BlitOffscreen(*dc, background);
    } else {
        PaintPicture(*dc, false, true);
    }
    MapPictureDrawn();
}

void CTarvex96View::PrintPage(wxDC& dc, wxSize page) {
    RecalcPrintLayout(dc, page);
    PaintPicture(dc, true, true);
    // Undoes the page layout: the screen's plot size comes back first, then RecalcLayout derives
    // the rest from it.
    m_sizePlot = m_sizePlotScreen;
    RecalcLayout();
}

wxPrintout* CTarvex96View::OnCreatePrintout() { return new CMapPrintout(this); }

// ---- stacked profiles --------------------------------------------------------------------

ProfileDocument CTarvex96View::ProfileDoc() const {
    ProfileDocument d;
    const CTarvex96Doc* doc = GetDocument();
    // Without a document the default values are returned, so callers need no check of their own.
    if (!doc) return d;
    d.mapProfiles = doc->m_bMapProfiles != 0;
    d.noSavePrompt = doc->m_bNoSavePrompt != 0;
    d.sarvo = doc->m_bSarvo != 0;
    d.kvrDatabase = doc->m_bKvrDatabase != 0;
    d.extraChannel = doc->m_bExtraChannel != 0;
    d.channelCount = ChannelCountOf(*doc);
    if (doc->m_pGrid) {
        d.spreadReadings = doc->m_pGrid->HasSpreadReadings();
        const TIntRect& b = doc->m_pGrid->GetBounds();
        d.gridBounds = {b.left, b.top, b.right, b.bottom};
    }
    d.channelNames.reserve(d.channelCount);
    for (int i = 0; i < d.channelCount; ++i) d.channelNames.emplace_back(doc->m_aChannelNames[i]);
    return d;
}

void CTarvex96View::OnProfilesChanged(bool changed) {
    // The profile object reports whether anything changed; if not, the costly layout and repaint
    // are spared.
    if (!changed) return;
    RecalcLayout();
    Refresh(true);
}

bool CTarvex96View::AskSensors(std::vector<SensorEntry>& entries) {
    std::vector<std::string> names;
    std::vector<int> selection;
    for (const SensorEntry& e : entries) {
        names.push_back(e.name);
        selection.push_back(e.ticked ? 1 : 0);
    }
    CPlotSensSelDlg dialog(GetCanvas(), static_cast<int>(entries.size()), names, selection);
    // Cancel leaves the entries as they came.
    if (dialog.ShowModal() != wxID_OK) return false;
    const std::vector<int>& chosen = dialog.Selection();
    // An entry beyond the end of the returned selection counts as not ticked.
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].ticked = i < chosen.size() && chosen[i] != 0;
    return true;
}

void CTarvex96View::OnProfilesCommand(int id) {
    // One snapshot of the document serves whichever command runs; an id outside the chain does
    // nothing.
    const ProfileDocument doc = ProfileDoc();
    if (id == cmd::kProfilesAll)
        OnProfilesChanged(m_MapProfiles.PlotAllSensors(doc));
    else if (id == cmd::kProfilesNone)
        OnProfilesChanged(m_MapProfiles.PlotNoSensors(doc));
    else if (id == cmd::kProfilesZoomIn)
        OnProfilesChanged(m_MapProfiles.ZoomIn(doc));
    else if (id == cmd::kProfilesZoomOut)
        OnProfilesChanged(m_MapProfiles.ZoomOut(doc));
    else if (id == cmd::kProfilesSetup)
        OnProfilesChanged(m_MapProfiles.SetupSensors(
            doc, [this](std::vector<SensorEntry>& entries) { return AskSensors(entries); }));
}

// ---- commands ----------------------------------------------------------------------------

void CTarvex96View::OnGeometryEdited() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    wxBusyCursor wait;
    // The shared steps run first, then the 3-D reading views compute again, which OnDataEdited
    // leaves out.
    AfterDocumentEdit();
    doc->RecomputeViews(ViewClass::Reading3D);
}

void CTarvex96View::OnDataEdited() {
    if (!GetDocument()) return;
    wxBusyCursor wait;
    AfterDocumentEdit();
}

void CTarvex96View::AfterDocumentEdit() {
    // The callers have already checked that there is a document.
    CTarvex96Doc* doc = GetDocument();
    doc->SetModifiedFlag(true);
    doc->UpdateFieldNotes();
    if (doc->m_bPositionsSelected && doc->m_pGrid) {
        // An edit ends the selection; the flag and the marks in the grid are cleared together so
        // they cannot disagree.
        doc->m_bPositionsSelected = 0;
        ClearPositionSelection(*doc->m_pGrid);
    }
    // Comes last, so the map views lay out with the updated notes and without the old selection.
    doc->RecalcMapViews();
}

void CTarvex96View::FitIfZoomed() {
    if (!m_bZoomed) return;
    // Cleared here as well, because FitInWindow may return before it reaches its own reset.
    m_bZoomed = false;
    FitInWindow();
}

void CTarvex96View::OnUndo() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || !doc->m_bUndoAvailable) return;
    wxBusyCursor wait;
    // Read before Undo, which may change it.
    const int kind = doc->m_nUndoKind;
    doc->Undo();
    // Undoing readings skips the map recalculation and refreshes the views. Undoing geometry
    // recalculates the maps and stops at the next test. Another kind does both.
    if (kind != kUndoReadings) doc->RecalcMapViews();
    if (kind == kUndoGeometry) return;
    // Profiles take their ranges again and 3-D windows grid again.
    doc->RefreshAllViews();
}

void CTarvex96View::ShowNoMorePositions() {
    CGReenGuy notice(GetCanvas());
    notice.ShowModal();
}

void CTarvex96View::OnGridSetting() {
    CTarvex96Doc* doc = GetDocument();
    // A false result from ApplyGridSetting leaves the document unmodified and the views as they
    // are.
    if (doc && doc->ApplyGridSetting(1)) OnGeometryEdited();
}

}  // namespace tarvex
