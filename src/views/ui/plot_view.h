// CTXView: the scrolling base of the two-dimensional plot windows (the plan map and the
// profile, airborne and base-station plots). It owns what those plots share: the Scale
// menu's mouse tools and their cursors, the zoom step that keeps the clicked point under
// the mouse, the window-zoom and range rubber band, the off-screen picture, the grid lines
// with their labels, the plot title and the numbered flags.
//
// How a derived plot view uses it:
// - Construct, then let the framework call OnCreate (it makes the CFrame and the canvas).
//   Tests and embedders may call CreateCanvas(parent) instead.
// - Override OnDraw(wxDC*) to paint. The DC is already shifted by the scroll position, so
//   draw in logical (whole-plot) coordinates. A buffered paint goes:
//       bool redraw = false;
//       if (wxDC* mem = GetOffscreenDC(*dc, redraw)) { ClearOffscreen(blue); draw(*mem);
//           DeselectOffscreenBitmap(); BlitOffscreen(*dc, background, false); }
//       else if (!redraw) BlitOffscreen(*dc, background, false);   // picture is current
//       else draw(*dc);                                              // no buffer possible
// - Set the scrollable size with SetTotalSize after every layout; GetTotalSize reads it.
// - Override the plot operations below that the view needs (world rectangle, transforms,
//   margins, the six zoom operations, ZoomToRect, OnRangeSelected...). A zoom operation
//   calls BeginZoomAt(x, y), changes the plot size and lays out again, then EndZoomAt()
//   and Refresh(true).
// - Mouse and keys arrive in the virtual On* handlers below (already in logical and client
//   coordinates as stated). Call the base from an override to keep the tools working:
//   OnLeftDown's base runs HandleToolClick; OnMouseMove and OnLeftUp's bases drive the
//   rubber band; OnKeyDown/OnKeyUp's bases do the Shift swap of the zoom tools.
// - The tool commands (Scale menu, window zoom, range despike, grid lines) are handled
//   here; a view greys them through IsToolEnabled.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/scrolwin.h>

#include "gui/view_commands.h"
#include "settings/mesh_settings.h"
#include "views/map/grid_ticks.h"
#include "views/map/map_grid_steps.h"
#include "views/map/plot_grid_steps.h"
#include "views/map/ui/offscreen_buffer.h"
#include "views/map/view_tool.h"
#include "views/map/zoom_math.h"

namespace tarvex {

class CTarvex96Doc;
class CTXView;

// The window a CTXView draws in: scrolls by pixels and hands paint, mouse and keys on to
// its view.
class CTXCanvas : public wxScrolledCanvas {
public:
    CTXCanvas(CTXView* view, wxWindow* parent);
    CTXView* View() const { return m_view; }
    void DetachView() { m_view = nullptr; }

private:
    void OnPaint(wxPaintEvent& event);
    CTXView* m_view;
};

class CTXView : public wxView {
public:
    // The Scale menu's tools, range despike and the grid-lines dialog.
    static const ViewCommands<CTXView>& ToolCommands();
    CTXView();
    ~CTXView() override;

    // ---- framework ------------------------------------------------------------------------
    // Makes the child frame and the canvas for the document.
    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    // Draws nothing; the plot views paint here.
    void OnDraw(wxDC* dc) override;
    // The canvas inside `parent` (the frame, or any window in tests).
    CTXCanvas* CreateCanvas(wxWindow* parent);
    CTXCanvas* GetCanvas() const { return m_pCanvas; }

    // ---- the plot operations a derived view supplies ----------------------------------------
    // Draws the grid lines and their labels; 1 when drawn. Printing keeps the stored steps.
    virtual int DrawGridLines(wxDC& dc, bool printing = false);
    // The grid lines and labels DrawGridLines paints, laid out for the plot as last drawn.
    GridPicture GridLinesPicture(bool printing = false);
    // The survey document, null for a view without one.
    virtual CTarvex96Doc* GetDocument() const;
    virtual wxSize GetPlotSize() const { return wxSize(0, 0); }
    virtual void SetPlotSize(int /*cx*/, int /*cy*/) {}
    virtual int WorldToDeviceX(std::int32_t /*x*/) const { return 0; }
    virtual int WorldToDeviceY(std::int32_t /*y*/) const { return 0; }
    virtual WorldRect* GetWorldRect() { return &m_rcWorld; }
    virtual void OnDataChanged() {}
    // A TPlotType: -1 none, 0 map, 1 base station, 2 airborne, 3 profile, 4 spectrum.
    virtual int GetPlotType() const { return kPlotNone; }
    // Label of a grid line. Time plots get the line's device x as `value` and its time as
    // `lineValue` and turn them into a time themselves; the others get the world value.
    virtual void FormatAxisLabel(std::string& text, const std::string& format, double value,
                                 double lineValue = 0.0);
    // Zoom tool clicks, in client coordinates.
    virtual void ZoomInXY(int /*x*/, int /*y*/) {}
    virtual void ZoomOutXY(int /*x*/, int /*y*/) {}
    virtual void ZoomInX(int /*x*/, int /*y*/) {}
    virtual void ZoomInY(int /*x*/, int /*y*/) {}
    virtual void ZoomOutX(int /*x*/, int /*y*/) {}
    virtual void ZoomOutY(int /*x*/, int /*y*/) {}
    // Rubber-band results, corners in logical coordinates (anchor first).
    virtual void ZoomToRect(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) {}
    virtual void OnRangeSelected(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) {}
    // Left and top margins in device units; the base leaves both untouched.
    virtual void GetMargins(int& /*mx*/, int& /*my*/) const {}
    // Reading indexes at the ends of a time plot's X axis.
    virtual int GetFirstReading() const { return 0; }
    virtual int GetLastReading() const { return 0; }
    // X range of the profile and spectrum plots; the base leaves both untouched.
    virtual void GetValueRange(double& /*a*/, double& /*b*/) const {}
    // A cross and the number n + 1 on white at (x, y), joined to the previous flag when
    // IsConnectFlags; every DC setting is put back.
    virtual void DrawFlag(wxDC& dc, int x, int y, int n);
    virtual bool IsConnectFlags() const { return false; }
    // Whether a tool command may be chosen now (greys the menu item). Base: always.
    virtual bool IsToolEnabled(ViewTool /*tool*/) const { return true; }

    // ---- repainting ---------------------------------------------------------------------------
    // Drop the picture and repaint the window (erasing the background first when asked).
    // The data may have changed: drawing work a view keeps between repaints starts over.
    void Refresh(bool erase = true);
    // Drop the picture and repaint it over the same data and zoom (a new title, other grid
    // lines): drawing work kept between repaints stays good.
    void RefreshPicture(bool erase = true);
    // Counts the Refresh calls, so kept drawing work knows when it went stale.
    std::uint64_t DataGeneration() const { return m_nDataGeneration; }
    void Redraw(bool erase = true) { Refresh(erase); }

    // ---- off-screen picture -------------------------------------------------------------------
    // A memory DC of the whole scroll area to draw the picture into, or null: with redraw
    // false the picture is current (just blit it), with redraw true draw straight to the
    // target (too big for memory, or the bitmap could not be made).
    wxMemoryDC* GetOffscreenDC(wxDC& target, bool& redraw);
    // Copies the picture to (0, 0) of the target; on screen the rest of the client area is
    // filled with `background`.
    void BlitOffscreen(wxDC& target, const wxColour& background, bool printing = false);
    void ClearOffscreen(const wxColour& colour);
    void DeselectOffscreenBitmap();
    wxMemoryDC* SelectOffscreenBitmap();
    void ReleaseOffscreen();
    bool HasOffscreen() const { return m_offscreen.Exists(); }
    // Draws straight into the picture's pixels; false when it cannot (draw through the DC).
    bool DrawOffscreenPixels(const std::function<void(const PixelCanvas&)>& draw) {
        return m_offscreen.DrawPixels(draw);
    }

    // ---- scrolling ----------------------------------------------------------------------------
    void SetTotalSize(int w, int h);
    wxSize GetTotalSize() const;
    wxPoint GetScrollPosition() const;
    void ScrollToPosition(int x, int y);
    wxSize GetClientSize() const;
    // Client point to logical (whole-plot) point.
    wxPoint ClientToLogical(const wxPoint& p) const;

    // ---- tools ----------------------------------------------------------------------------------
    ViewTool GetTool() const { return m_tools.Tool(); }
    int GetToolMode() const { return static_cast<int>(m_tools.Tool()); }
    // A tool command: the same tool again leaves it, another replaces it.
    void ChooseTool(ViewTool tool);
    void ResetTool();
    // Runs the zoom tool at a left click (modes 1 to 6) or starts the band (7, 8); true when a
    // tool took the click. Client coordinates.
    bool HandleToolClick(bool leftButton, int x, int y);
    bool WasToolHandled() const { return m_bToolHandled; }
    void BeginZoomAt(int x, int y);
    void EndZoomAt();
    bool IsZoomPending() const { return m_bZoomPending; }
    // Shift swaps zoom in and out while held (once per press).
    void OnZoomKeyDown();
    void OnZoomKeyUp();
    // Command 32954: the range tool, with a notice when it turns on.
    void OnRangeDespike();
    // The profile view's slope tool (mode 9).
    void ToggleSlopeTool();
    bool IsBandActive() const { return m_bBandActive; }

    // ---- title ----------------------------------------------------------------------------------
    // A click in the title area (client point) asks for a new title; true when it did.
    bool EditTitleOnClick(int x, int y);
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title) { m_strTitle = title; }

    // ---- grid-line settings
    // ----------------------------------------------------------------------- 0 map, 4 spectrum,
    // any other value the time/field family.
    void LoadMeshSettings(int family);
    TMeshSettings& Mesh() { return m_Mesh; }
    // Command 32914: the grid-lines dialog on this view's settings.
    virtual void OnGridLines();

    // ---- input, forwarded by the canvas --------------------------------------------------------
    virtual void OnLeftDown(wxMouseEvent& event);
    virtual void OnLeftUp(wxMouseEvent& event);
    virtual void OnMouseMove(wxMouseEvent& event);
    virtual void OnRightDown(wxMouseEvent& event) { event.Skip(); }
    virtual void OnLeftDClick(wxMouseEvent& event) { event.Skip(); }
    virtual void OnKeyDown(wxKeyEvent& event);
    virtual void OnKeyUp(wxKeyEvent& event);
    // Typed characters (the key as the keyboard layout gives it: "+" whatever the keys).
    virtual void OnChar(wxKeyEvent& event) { event.Skip(); }
    virtual void OnCanvasSize(wxSizeEvent& event) { event.Skip(); }
    virtual void OnMouseCaptureLost();
    // Paints the canvas: OnDraw on the scrolled DC, then the band over it.
    void PaintCanvas(wxDC& dc);
    // Drawn over the picture after every paint (logical coordinates); the base draws nothing.
    virtual void PaintOverlay(wxDC& /*dc*/) {}

    // Device point of the last flag drawn, for joining flags; views reset it to (-1, -1)
    // before each channel's flags.
    wxPoint m_ptPrevFlag{0, 0};
    TMeshSettings m_Mesh;
    WorldRect m_rcWorld;
    std::string m_strTitle;
    bool m_bTitleSet = false;

protected:
    // Asks for a new plot title; false on Cancel. Tests replace it.
    virtual bool AskTitle(std::string& title);
    // Runs the grid-lines dialog on `mesh`; false on Cancel. Tests replace it.
    virtual bool AskMeshSettings(TMeshSettings& mesh);
    // After new grid-line settings: lays out and redraws as after a data change, unless the
    // view knows better.
    virtual void OnGridSettingsChanged() { OnDataChanged(); }
    void ApplyToolCursor();
    // A dotted band between two logical corners, and the repaint that takes one away.
    static void PaintBandRect(wxDC& dc, const wxPoint& a, const wxPoint& b);
    void RefreshBandArea(const wxPoint& a, const wxPoint& b);

    // The window's commands, looked up at each menu and update event: a derived view lists
    // its own before the base's (AsCommandsOf), so its command of an id wins.
    virtual const ViewCommands<CTXView>& Commands() const;
    // Edit > Undo's rules: enabled while the document holds an undo, labelled with what it
    // undoes (the label stays as it is without a document).
    static bool UndoAvailable(CTXView& view);
    static std::optional<wxString> UndoLabel(CTXView& view);

private:
    void StartBand(int x, int y);
    void EndBand(const wxPoint& client);
    void PaintBand(wxDC& dc) const;

    CTXCanvas* m_pCanvas = nullptr;
    wxSize m_sizeTotal{0, 0};
    ViewToolState m_tools;
    wxCursor m_hToolCursor;
    bool m_bToolHandled = false;
    bool m_bZoomPending = false;
    ZoomStepStart m_zoomStart;
    OffscreenBuffer m_offscreen;
    std::uint64_t m_nDataGeneration = 0;
    bool m_bBandActive = false;
    wxPoint m_ptBandStart, m_ptBandCurrent, m_ptBandAnchor, m_ptBandEnd;

    wxDECLARE_ABSTRACT_CLASS(CTXView);
};

}  // namespace tarvex
