// CTarvex96View: the plan map of a survey. The survey lines' tracks with their positions,
// flags and field notes over a coloured background, inside a frame with coordinate labels
// and grid lines; zoom, fit, window zoom and printing. The drawing decisions are made by the
// headless map passes (layout, transform, scene, grid axes); this class holds the view's
// state and puts their result on the window, the off-screen picture or paper.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>  // wx/weakref.h needs it first
#include <vector>

#include <wx/weakref.h>

#include "gui/main_window.h"
#include "model/ui/map_window.h"
#include "views/map/map_hit_test.h"
#include "views/map/map_menus.h"
#include "views/map/map_profiles.h"
#include "views/map/map_scene.h"
#include "views/map/map_status_text.h"
#include "views/map/map_transform.h"
#include "views/map/note_tree.h"
#include "views/map/ui/map_picture.h"
#include "views/ui/plot_view.h"

namespace tarvex {

class CSmoothDlg;

class CTarvex96View : public CTXView, public IStatusPaneSource, public IMapWindow {
public:
    // The window class's own commands, with their items in the menus.
    static ViewCommands<CTarvex96View> MapCommands();
    CTarvex96View();
    ~CTarvex96View() override;

    // ---- framework ---------------------------------------------------------------------------
    bool OnCreate(wxDocument* doc, long flags) override;
    // The first update after creation is the initial update.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    void OnDraw(wxDC* dc) override;
    wxPrintout* OnCreatePrintout() override;

    // ---- plot operations ---------------------------------------------------------------------
    wxSize GetPlotSize() const override { return wxSize(m_sizePlot.cx, m_sizePlot.cy); }
    void SetPlotSize(int cx, int cy) override { m_sizePlot = {cx, cy}; }
    int WorldToDeviceX(std::int32_t x) const override { return Transform().ToDeviceX(x); }
    int WorldToDeviceY(std::int32_t y) const override { return Transform().ToDeviceY(y); }
    WorldRect* GetWorldRect() override { return &m_rcView; }
    // Lays out again (extents may have changed) and redraws.
    void OnDataChanged() override;
    int GetPlotType() const override { return kPlotMap; }
    void ZoomInXY(int x, int y) override;
    void ZoomOutXY(int x, int y) override;
    void ZoomInX(int x, int y) override;
    void ZoomInY(int x, int y) override;
    void ZoomOutX(int x, int y) override;
    void ZoomOutY(int x, int y) override;
    void ZoomToRect(int x1, int y1, int x2, int y2) override;
    void GetMargins(int& mx, int& my) const override;
    // Queues the flag (once per flag number); the queue is drawn over the tracks.
    void DrawFlag(wxDC& dc, int x, int y, int n) override;
    bool IsConnectFlags() const override { return m_bConnectFlags; }
    bool IsToolEnabled(ViewTool tool) const override;

    // ---- layout
    // ----------------------------------------------------------------------------------
    void RecalcLayout();
    // Page layout for printing onto a page of `page` device units measured on `dc`.
    void RecalcPrintLayout(wxDC& dc, wxSize page);
    void UpdateZoomCommands();
    void FitInWindow();
    // Fit In Window's layout without the repaint; false when there is nothing to fit.
    bool FitPlotToCanvas();
    void ToggleAlwaysFit();
    void ToggleTrueMapCoords();
    MapTransform Transform() const;
    // Client point (plus the scroll position) to world units.
    DevicePoint DeviceToWorld(int px, int py) const;
    void DeviceToWorldF(int px, int py, double& x, double& y) const;

    // ---- drawing
    // -----------------------------------------------------------------------------------
    wxColour BackgroundColour() const;
    // One whole picture of the map as it stands, for the screen or for paper.
    MapPicture BuildPicture(bool printing);
    // A page: print layout, the picture straight onto the DC, then the screen layout again.
    void PrintPage(wxDC& dc, wxSize page);
    // Chooses the default title once per view.
    void SetDefaultTitle(bool gpsDocument);
    // How many scene passes have run (a repaint of a current picture runs none).
    int SceneBuildCount() const { return m_nSceneBuilds; }
    const std::vector<QueuedFlag>& FlagQueue() const { return m_flagQueue; }

    // ---- what the commands of other areas ask of the window (model/ui/map_window.h) ---------
    CTarvex96Doc* GetDocument() const override { return CTXView::GetDocument(); }
    wxWindow* GetFrame() const override { return CTXView::GetFrame(); }
    void FitIfZoomed() override;
    std::string& LastChannelExport() override { return m_strLastChannelExport; }

    // ---- state
    // -------------------------------------------------------------------------------------
    PlotSize m_sizePlot{450, 450};
    PlotSize m_sizePlotScreen{0, 0};
    std::int32_t m_nMarginX = 0, m_nMarginY = 0;
    int m_nLineHeight = 15, m_nCharWidth = 7;
    std::int64_t m_nSpanX = 1, m_nSpanY = 1;
    WorldRect m_rcView, m_rcFull;
    int m_nLargeSymbolHalf = 12, m_nSmallSymbolHalf = 6, m_nChevronSize = 7;
    bool m_bFitOnDraw = false;
    bool m_bFitEnabled = true;
    bool m_bAlwaysFit = false;
    bool m_bTrueMapCoords = false;
    ZoomEnables m_zoom;
    bool m_bZoomed = false;
    bool m_bConnectFlags = false;
    TMapProfiles m_MapProfiles;

    // ---- stacked profiles
    // ------------------------------------------------------------------------
    ProfileDocument ProfileDoc() const;
    // Lays out and redraws when the overlay command changed something.
    void OnProfilesChanged(bool changed);

    // ---- after a change of the geometry ----------------------------------------------------
    // Marks the document modified, brings its field notes to the new positions, clears the
    // selection, lays out and redraws every map window of the document and grids its 3-D
    // windows again.
    void OnGeometryEdited() override;
    // The same after an edit that moved positions within the lines' boxes (the mirrors):
    // the 3-D windows keep their grid.
    void OnDataEdited();
    // The geometry edit with that program command number on the last hit or the selection
    // (map_view_edits.cpp); true when it changed the survey.
    bool RunEdit(int command);

    // ---- pointer, read-out and selection (map_view_pointer.cpp) -----------------------
    bool StatusPaneText(int paneId, wxString& text) override;
    void OnMouseMove(wxMouseEvent& event) override;
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;
    void OnKeyDown(wxKeyEvent& event) override;
    // "+" and "-" zoom the stacked profiles, as their pop-up items say.
    void OnChar(wxKeyEvent& event) override;
    void OnMouseCaptureLost() override;
    void PaintOverlay(wxDC& dc) override;
    // The hit tests on the present layout; null without a survey.
    std::optional<MapHitTester> HitTester() const;
    // The pop-up menu a right click at the client point opens, with the hit stored in the
    // document for its commands; null for no menu.
    std::unique_ptr<wxMenu> ContextMenuAt(int x, int y);
    // A right click: the title first, else the pop-up menu.
    void OnContextMenuAt(int x, int y);
    // The tool tip the pointer shows now (empty: none).
    const wxString& NoteTip() const { return m_strNoteTip; }
    bool IsSelecting() const { return m_band.pending; }

    // ---- commands of the map window and its pop-up menus (map_view_commands.cpp) ------
    // Profile of the hit line or segment; of the whole grid.
    void OnPlotLine();
    void OnPlotGrid() override;
    // The profile of the line numbered `lineNumber` (the last such line); nothing when none.
    void OpenLineProfile(int lineNumber) override;
    // The 3-D window as contours (1) or a surface (0).
    void OnPlotSurface(int kind);
    void OnPlotSpectrum();
    void OnSetFlag();
    void OnStandardPositionSize();
    // Survey Setup > Aurix: the method, applied to the readings as loaded.
    void OnAurixSetup();

    // ---- position smoothing (smoothing_commands.cpp) ---------------------------------------
    // Gps > Smooth position: the smoothing window over the document's lines.
    void OnSmoothPosition();
    // Reloads the points from the positions, smooths them and shows the smoothed tracks.
    void LoadSmoothingPoints();
    // Writes the smoothed tracks into the positions and drops the smoothing. When the
    // positions changed since they were smoothed, smooths them again instead, says so and
    // returns false (the window stays).
    bool ApplySmoothing();
    // The smoothing window has gone.
    void EndSmoothing();
    CSmoothDlg* SmoothDialog() const { return m_pSmoothDialog; }

    // The field notes as the tool tip looks them up, rebuilt with every layout.
    NoteTree m_noteTree;

protected:
    void OnCanvasSize(wxSizeEvent& event) override;
    // Grid lines change neither the survey nor the zoom: the kept scene stays.
    void OnGridSettingsChanged() override;
    // The channel choice of Plot Sensors Setup; false on Cancel. Tests replace it.
    virtual bool AskSensors(std::vector<SensorEntry>& entries);
    // Ctrl+Shift+click on a survey without lines.
    virtual void ShowNoMorePositions();
    // The Aurix method dialog; false on Cancel.
    virtual bool AskAurixMethod(int& method, bool locked);

private:
    // The grid bounds, widened by the stacked profiles' curves while they are shown; also
    // brings the overlay's value range and extent up to date.
    WorldRect DataExtent();
    void ZoomTo(int x, int y, PlotSize size);
    void QueueFlag(int x, int y, int n);
    MapSceneOptions SceneOptions(bool printing) const;
    // One track pass (tracks, stacked profiles, field notes) for the present layout, into an
    // empty scene (whose memory a scene kept from an earlier pass may lend).
    void BuildScene(MapScene& scene, const MapTransform& t, const MapSceneOptions& opt);
    // The screen's scene: the kept one while neither the data nor the layout has changed.
    const MapScene& ScreenScene(const MapTransform& t, const MapSceneOptions& opt);
    void PaintPicture(wxDC& dc, bool printing, bool direct);
    void ProjectOnOpening(CTarvex96Doc& doc);
    // The window's commands: its geometry edits, its own, those other areas registered when it
    // was made, then the plot base's.
    const ViewCommands<CTXView>& Commands() const override;
    static ViewCommands<CTarvex96View> GeometryEditCommandsOfMap();
    static ViewCommands<CTarvex96View> RegisteredCommands();
    void OnProfilesCommand(int id);
    void OnUndo();
    void OnGridSetting();
    // Brings notes, selection and every map window of the document up to date.
    void AfterDocumentEdit();
    MapTextDoc TextDoc() const;
    MapMenuDoc MenuDoc() const;
    DevicePoint Logical(int x, int y) const;
    void StoreHit(int kind, const MapHit& hit);
    // The note tool tip for a pointer at the client point.
    void UpdateNoteTip(int x, int y);
    void BeginSelectionBand(int x, int y, bool toggle);
    void TrackSelectionBand(const wxPoint& client);
    void EndSelectionBand(const wxPoint& client);
    void CancelSelectionBand();
    void RedrawAllMaps();
    // The read-out of the band's moving corner.
    void TrackerReadOut(const wxPoint& client);

    // The selection band: waits for the pointer to pass the drag threshold (pending), then
    // follows it (active) until the button comes up.
    struct SelectionBand {
        bool pending = false;
        bool active = false;
        bool toggle = false;
        wxPoint anchorClient;
        wxPoint anchor, current;  // logical
    } m_band;
    TrackerPanes m_tracker;
    wxString m_strNoteTip;
    // Path of the last channel export: the default name of the next one.
    std::string m_strLastChannelExport;

    // Weak: the window may go with the frame before this view does.
    wxWeakRef<CSmoothDlg> m_pSmoothDialog;
    bool m_bInitialUpdateDone = false;
    int m_nSceneBuilds = 0;
    std::vector<QueuedFlag> m_flagQueue;
    // What the kept screen scene was built from.
    struct SceneKey {
        std::uint64_t generation = 0;
        std::int32_t left = 0, top = 0, right = 0, bottom = 0, cx = 0, cy = 0, mx = 0, my = 0;
        std::int64_t spanX = 0, spanY = 0;
        bool spread = false, foreign = false, flags = false;
        int largeHalf = 0, smallHalf = 0, chevron = 0, profiles = 0;
        double profileScale = 0;
        bool operator==(const SceneKey&) const = default;
    };
    std::optional<SceneKey> m_keptSceneKey;
    MapScene m_keptScene;
    // What the track passes keep of a big survey's positions for the next, at any zoom.
    KeptTrackPoints m_keptTrackPoints;

    ViewCommands<CTXView> m_commands;

    wxDECLARE_DYNAMIC_CLASS(CTarvex96View);
};

}  // namespace tarvex
