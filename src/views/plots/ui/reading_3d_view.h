// The contour and 3-D window of a survey document: one channel's readings gridded over the
// survey and drawn as filled colour contours or as a surface that turns with the mouse. The
// readings come from the document along its positions, or, for a GPS track, from every
// reading document recorded against it, placed by time; a resistivity document shows the
// pseudosection its resistivity products build. The grid can be exported as a Surfer ASCII
// grid, printed, re-coloured by quantiles or shaded as a relief.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/docview.h>

#include "gui/main_window.h"
#include "gui/view_commands.h"
#include "model/ui/contour_view_hooks.h"
#include "views/plots/contour_channels.h"
#include "views/plots/contour_view_text.h"
#include "views/plots/grid/grid_nodes.h"

class wxFileDialog;
class wxMenu;

namespace tarvex {

class CTarvex96Doc;
namespace chart {
class ChartWindow;
class ChartModel;
class GridData;
}  // namespace chart

class CReading3DView : public wxView, public IStatusPaneSource {
public:
    // The window's commands, routed by one binding made with the window.
    static const ViewCommands<CReading3DView>& Commands();
    CReading3DView();
    ~CReading3DView() override;

    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    bool OnClose(bool deleteWindow) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    wxPrintout* OnCreatePrintout() override;
    bool StatusPaneText(int paneId, wxString& text) override;

    // What the document and the map run after a change: the grid again from the readings,
    // the cell sizes from the survey's bounds (after a geometry edit), the value range from
    // the nodes, the chart's values and colours from the nodes; then the data are attached.
    void RegridData();
    void ComputeGridSpacing();
    void UpdateChartData();
    void AttachData();
    // The whole sequence after a data or geometry change.
    void Recompute();

    // Commands (also reached from tests).
    void OnPlotSensorsSetup();
    void OnSetMinMaxField();
    void OnSetGrids();
    void OnExportGrid();
    void OnToggleLegend();
    // Writes the node table as a Surfer ASCII grid; 1 when written, 0 when cancelled or it
    // could not be written (and the user was told why).
    int WriteSurferGrid(const std::string& path, int titleFlag = 1);

    // The popup of a right click.
    std::unique_ptr<wxMenu> ContextMenu();
    // Follows the mouse at a chart-window pixel: the node under it and, in 2-D, the map
    // coordinates.
    void Hover(int x, int y);
    // Draws the chart for a page of the DC's size: white print look, the window's aspect
    // kept and centred; the screen look comes back afterwards.
    void PrintPage(wxDC& dc);
    // The chart as the window shows it, drawn into a bitmap of the window's size.
    wxBitmap RenderToBitmap();

    chart::ChartWindow* Chart() const { return m_pChart; }
    const GridNodes& Nodes() const { return m_nodes; }
    const std::string& Title() const { return m_strTitle; }
    int Sensor() const { return m_nSensor; }
    bool Is2D() const { return m_b2D; }
    bool Merged() const { return m_bMerge; }
    bool PickValid() const { return m_bPickValid; }
    bool Clipped() const { return m_bClipped; }
    bool Shaded() const { return m_bShaded; }
    bool LegendWanted() const { return m_bLegend; }
    bool ColoursReversed() const { return m_bReverseColours; }
    double ShownMin() const { return m_dShownMin; }
    double ShownMax() const { return m_dShownMax; }
    double DataMin() const { return m_dDataMin; }
    double DataMax() const { return m_dDataMax; }
    const std::vector<int>& SensorFlags() const { return m_aSensorShown; }
    const MergedChannels& MergedDocuments() const { return m_merged; }
    // Contour colours turned end for end, once per change of the wanted state.
    void ReverseContourColours(bool wanted);

private:
    CTarvex96Doc* Doc() const;
    bool CollectMergedDocuments(CTarvex96Doc& gps);
    bool BuildPseudosection(CTarvex96Doc& doc);
    bool CreateChartWindow();
    void SetScreenLook(chart::ChartModel& model) const;
    void SetUpChart();
    std::string ChannelName(int index) const;
    void RebuildHeader();
    void ApplyZRange();
    // The data range from the nodes; with alsoShown the shown range becomes it too.
    void ReadDataRange(bool alsoShown);
    // The document the picked reading belongs to and its channel.
    const SurveyDoc* ReadingDocument(int& channel) const;
    void AfterRangeChange();

    chart::ChartWindow* m_pChart = nullptr;
    std::shared_ptr<chart::GridData> m_pGridData;
    GridNodes m_nodes;
    std::string m_strTitle;
    int m_nSensor = 0;
    bool m_bQuantileLevels = false;
    int m_nColourCount = 20;
    bool m_bLegend = true;
    bool m_bPickValid = false;
    std::vector<int> m_aSensorShown;
    bool m_b2D = true;
    bool m_bClipped = false;
    int numSensor = 2;
    double m_dShownMin = 0.0, m_dShownMax = 0.0;
    double m_dDataMin = 0.0, m_dDataMax = 0.0;
    int m_nPickX = -1, m_nPickY = -1;
    // Merged mode: the GPS track is the view's document; the readings are those of the
    // documents recorded against it.
    bool m_bMerge = false;
    int m_nOwnChannels = 0;
    MergedChannels m_merged;
    int m_nMergeDoc = 0;
    int m_nMergeChannel = 0;
    // A resistivity document's pseudosection (from the resistivity products).
    bool m_bPseudosection = false;
    PseudosectionGrid m_section;
    bool m_bReverseColours = false;
    bool m_bShaded = false;
    double m_dSunAzimuth = 45.0, m_dSunElevation = 45.0, m_dDataScale = 0.01;
    double m_dMouseX = 0.0, m_dMouseY = 0.0;
    bool m_bInitialised = false;

    wxDECLARE_DYNAMIC_CLASS(CReading3DView);
};

// Asks for the grid file's path with the save dialog; tests replace the runner to answer it.
using GridPathRunner = std::function<int(wxFileDialog& dialog, wxString& path)>;
GridPathRunner& GridPathRunnerHook();

}  // namespace tarvex
