// The time plots of a document's readings: the airborne window (any logger or column data
// opened as readings only) and the base-station window (a diurnal recording). Both show the
// whole readings array as one curve per chosen channel against time, with zoom, window
// zoom, the channel dialog, the hand-set value range, printing, the reading panes of the
// status bar and the readings edits (range despike, spline smoothing, channel scaling,
// undo). What they show and decide lives in TimeViewCore; the plot base view supplies the
// scrolling, the off-screen picture, the mouse tools, grid lines, title and flags.
#pragma once

#include <wx/bitmap.h>

#include <memory>
#include <string>

#include "app/ui/main_frame.h"
#include "app/ui/menu_tables.h"
#include "platform/local_time_zone.h"
#include "views/map/ui/tx_view.h"
#include "views/plots/readings_edit_engine.h"
#include "views/plots/time_view_core.h"

class wxMenu;

namespace tarvex {

class CTimePlotView : public CTXView, public IStatusPaneSource {
public:
    explicit CTimePlotView(TimePlotKind kind);
    ~CTimePlotView() override;

    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    wxPrintout* OnCreatePrintout() override;
    bool StatusPaneText(int paneId, wxString& text) override;

    // ---- the plot operations of the base view
    wxSize GetPlotSize() const override;
    void SetPlotSize(int cx, int cy) override;
    int WorldToDeviceX(std::int32_t x) const override;
    int WorldToDeviceY(std::int32_t y) const override;
    void OnDataChanged() override { Refresh(true); }
    int GetPlotType() const override;
    void FormatAxisLabel(std::string& text, const std::string& format, double value) override;
    void ZoomInXY(int x, int y) override { ZoomAt(ProfileZoom::InXY, x, y); }
    void ZoomOutXY(int x, int y) override { ZoomAt(ProfileZoom::OutXY, x, y); }
    void ZoomInX(int x, int y) override { ZoomAt(ProfileZoom::InX, x, y); }
    void ZoomInY(int x, int y) override { ZoomAt(ProfileZoom::InY, x, y); }
    void ZoomOutX(int x, int y) override { ZoomAt(ProfileZoom::OutX, x, y); }
    void ZoomOutY(int x, int y) override { ZoomAt(ProfileZoom::OutY, x, y); }
    void ZoomToRect(int x1, int y1, int x2, int y2) override;
    void OnRangeSelected(int x1, int y1, int x2, int y2) override;
    void GetMargins(int& mx, int& my) const override;
    int GetFirstReading() const override { return m_core.GetFirstIndex(); }
    int GetLastReading() const override { return m_core.GetLastIndex(); }
    bool IsToolEnabled(ViewTool tool) const override;

    TimeViewCore& Core() { return m_core; }
    wxScrolledCanvas* Canvas() const { return GetCanvas(); }

    // What the document runs after its data changed, and the Scale menu's fit.
    void ComputeSensorRanges();
    void RecalcLayout();
    void FitInWindow();

    // The whole picture as the window shows it, at full plot size.
    wxBitmap RenderToBitmap();
    // Lays the picture out for a printer page of the DC's size, draws it, and restores the
    // screen layout.
    void PrintPage(wxDC& dc);
    // The context menu as it pops up at (x, y) in client coordinates; null in the title area.
    std::unique_ptr<wxMenu> ContextMenuAt(int x, int y);

    // Commands (also reached from tests).
    void OnPlotAllSensors();
    void OnPlotSensorsSetup();
    void OnSetMinMaxField();
    void OnAlwaysFit();
    void OnSetFlag();
    void OnRemoveAllFlags();
    void OnScaleChannel();
    void OnUndo();
    // Airborne: Time Bias Setup. Base station: Diurnal Parameters.
    void OnTimeOffset();
    // Spline smoothing; from undo without its dialog, recomputing the preview.
    void SmoothReadings(bool showDialog);
    // What this window hands the readings-edit engine.
    ReadingsEditSetup EditSetup() const;

    // The zone that the time-offset dialogs' row 0 stands for; tests pin it.
    static LocalTimeZoneSource& ZoneSource();

    void OnMouseMove(wxMouseEvent& event) override;
    void OnCanvasSize(wxSizeEvent& event) override;
    // In a time-merged set the flag shows the number the set's GPS document gives it.
    void DrawFlag(wxDC& dc, int x, int y, int n) override;

protected:
    bool TryBefore(wxEvent& event) override;

private:
    void BindCommands();
    TextMetrics Metrics();
    void SyncLayout();
    void ZoomAt(ProfileZoom step, int x, int y);
    void PaintPicture(wxDC& dc, bool printing, wxSize total);
    // After the readings of this window changed: ranges, layout, repaint.
    void ShowChangedReadings();
    // The windows of this kind on the document recompute and repaint.
    void RefreshViewsOfKind();

    TimeViewCore m_core;
    bool m_bInitialised = false;

    wxDECLARE_ABSTRACT_CLASS(CTimePlotView);
};

// Every airborne (base-station) window of the document: ranges, layout and repaint, under a
// wait cursor.
void RefreshAirborneViews(CTarvex96Doc& doc);
void RefreshBaseStationViews(CTarvex96Doc& doc);

}  // namespace tarvex
