// The time plots of a document's readings: the airborne window (any logger or column data
// opened as readings only) and the base-station window (a diurnal recording). Both show the
// whole readings array as one curve per chosen channel against time, with zoom, window
// zoom, the channel dialog, the hand-set value range, printing, the reading panes of the
// status bar and the readings edits (range despike, spline smoothing, channel scaling,
// undo). What they show and decide lives in TimeViewCore; the plot base view supplies the
// scrolling, the off-screen picture, the mouse tools, grid lines, title and flags.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/bitmap.h>

#include "platform/local_time_zone.h"
#include "views/plots/readings_edit_engine.h"
#include "views/plots/readings_time_bias.h"
#include "views/plots/time_view_core.h"
#include "views/plots/ui/plot_window_base.h"

class wxMenu;
class wxWindow;

namespace tarvex {

// The time-offset dialog of these windows (Diurnal Parameters of the base station, Time Bias
// Setup of the airborne window) is the positioning windows' dialog, so the shell installs it
// at start-up. It opens on `fields` and the base station's `fieldBias`, and on OK leaves the
// user's choice in them. False when cancelled; an empty slot is a cancelled dialog.
using TimeOffsetDialog =
    std::function<bool(wxWindow* parent, bool baseStation, const LocalTimeZone& local,
                       TimeBiasDialogStart& fields, double& fieldBias)>;
TimeOffsetDialog& TimeOffsetDialogSlot();

class CTimePlotView : public PlotWindowBase<TimeViewCore> {
public:
    // The window class's own commands, with their items in the menus.
    static ViewCommands<CTimePlotView> OwnCommands();
    explicit CTimePlotView(TimePlotKind kind);
    ~CTimePlotView() override;

    void OnUpdate(wxView* sender, wxObject* hint) override;
    wxPrintout* OnCreatePrintout() override;
    bool StatusPaneText(int paneId, wxString& text) override;

    // ---- the plot operations of the base view
    int GetPlotType() const override;
    void ZoomToRect(int x1, int y1, int x2, int y2) override;
    void OnRangeSelected(int x1, int y1, int x2, int y2) override;

    // Commands (also reached from tests).
    void OnPlotAllSensors();
    void OnPlotSensorsSetup();
    void OnSetMinMaxField();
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
    // In a time-merged set the flag shows the number the set's GPS document gives it.
    void DrawFlag(wxDC& dc, int x, int y, int n) override;

protected:
    bool TryBefore(wxEvent& event) override;

private:
    WindowKind CarriedMenus() const override;
    PlotMenuMode ContextMenuMode() const override;
    const ViewCommands<CTXView>& Commands() const override;
    void PaintPicture(wxDC& dc, bool printing, wxSize total) override;
    bool IsOwnToolEnabled(ViewTool tool) const override { return tool == ViewTool::RangeSelect; }
    // The windows of this kind on the document recompute and repaint.
    void RefreshViewsOfKind();

    // The plotting text the title last took. While the title is still that text it follows
    // the biases it states; a title the user edited stays as it is.
    std::string m_strAutoTitle;

    wxDECLARE_ABSTRACT_CLASS(CTimePlotView);
};

}  // namespace tarvex
