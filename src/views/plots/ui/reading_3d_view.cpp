/*
 * Shows gridded survey values as a 2-D contour or 3-D surface and serves the hover readout,
 * printing and grid export from the same nodes. Data runs one way: RegridData fills m_nodes,
 * UpdateChartData turns nodes and display settings into m_pGridData, and AttachData gives that to
 * the chart and repaints, so a change has to enter the chain at the step it affects. The nodes
 * come from the document's own positions, from a track merged with another open document's
 * readings, or from a ready-made pseudosection that is not regridded. OnCreate settles which of
 * these applies.
 */
#include "views/plots/ui/reading_3d_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "export/channels/collect_open_documents.h"
#include "gui/command_ids.h"
#include "gui/exported_file.h"
#include "model/document/document_registry.h"
#include "model/document/new_window_failure.h"
#include "model/document/survey_doc.h"
#include "model/files/save_proposal.h"
#include "model/ui/doc_view_classes.h"
#include "model/ui/export_progress_dlg.h"
#include "model/ui/survey_document.h"
#include "model/view_state/plot_state.h"
#include "platform/chart/ui/chart_window.h"
#include "platform/message_box.h"
#include "settings/view_settings.h"
#include "views/map/ui/frame.h"
#include "views/plots/contour_plot_state.h"
#include "views/plots/grid/chart_data.h"
#include "views/plots/grid/chart_fill.h"
#include "views/plots/grid/grid_from_positions.h"
#include "views/plots/grid/grid_setup.h"
#include "views/plots/grid/merged_gridding.h"
#include "views/plots/grid/pick_panes.h"
#include "views/plots/grid/surfer_grid_writer.h"
#include "views/plots/grid/value_range.h"
#include "views/plots/profile_view_core.h"
#include "views/plots/ui/field_vert_scale.h"
#include "views/plots/ui/one_page_printout.h"
#include "views/plots/ui/plot_context_menu.h"
#include "views/plots/ui/plot_sens_sel_dlg.h"
#include "views/plots/ui/reading_view.h"
#include "views/plots/ui/set_grids_dlg.h"

namespace tarvex {

wxIMPLEMENT_DYNAMIC_CLASS(CReading3DView, wxView);

namespace {

constexpr const char* kHeaderFont = "Arial, 8, Bold";
constexpr const char* kAxisFont = "Arial, 8, Normal";
constexpr const char* kMinAboveMaxText =
    "minimum field value cannot be greater than maximum field value  ";

// The document and the map run this after the readings or the survey's geometry changed.
const bool kRegistered = [] {
    // The hook is installed as a side effect of initialising the constant. The cast makes it
    // ignore views of other classes.
    HooksOf(ViewClass::Reading3D).recompute = [](wxView* view) {
        if (auto* contour = dynamic_cast<CReading3DView*>(view)) contour->Recompute();
    };
    return true;
}();

// Whether the document still exists (a merged reading document may be closed while the
// window is open).
bool StillOpen(const SurveyDoc* doc) {
    const std::vector<SurveyDoc*>& all = AllDocuments();
    // The pointer is only compared, not dereferenced, so one left over from a closed document may
    // be passed in; null gives false.
    return doc && std::find(all.begin(), all.end(), doc) != all.end();
}

void PaneText(wxString& text, const std::string& value) { text = wxString::FromUTF8(value); }

}  // namespace

// Stands in for the modal file dialog in OnExportGrid: when set, it receives the prepared dialog,
// fills in the path and returns the answer. Callers assign through the returned reference; an
// empty function means the dialog is really shown.
GridPathRunner& GridPathRunnerHook() {
    static GridPathRunner runner;
    return runner;
}

CReading3DView::CReading3DView() {
    (void)kRegistered;
    // The display settings are copied, so each window keeps its own from here on. OnSetMinMaxField
    // writes the user's choices back, and the next window starts from them.
    const ViewSettings& s = AppViewSettings();
    m_bQuantileLevels = s.m_bEqualization != 0;
    m_nColourCount = s.m_nTotalColors;
    m_dSunAzimuth = s.m_dShadeAzimuth;
    m_dSunElevation = s.m_dShadeHeight;
    m_dDataScale = s.m_dShadeVerticalScale;
    // Surface kind 1 opens the window as a 2-D contour, any other value as a 3-D surface.
    m_b2D = PlotState().nSurfaceKind == 1;
    m_nSensor = LastMarkedChannel(ContourState());
    m_aSensorShown = ContourState().g_a3DPlotSensors;
}

CReading3DView::~CReading3DView() = default;

// Null when the view has no document or one of another class, which is why the methods test the
// result before using it.
CTarvex96Doc* CReading3DView::Doc() const { return dynamic_cast<CTarvex96Doc*>(GetDocument()); }

// ---- creation ------------------------------------------------------------------------------

bool CReading3DView::OnCreate(wxDocument* document, long) {
    auto* doc = dynamic_cast<CTarvex96Doc*>(document);
    auto* parent = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxMDIParentFrame);
    // The frame is an MDI child, so without an MDI parent as the application's top window there is
    // nowhere to put it.
    if (!doc || !parent) return false;
    wxBusyCursor wait;
    // What refuses the window is settled before any window exists.
    if (doc->m_bNoSavePrompt) {
        if (!CollectMergedDocuments(*doc)) {
            // CollectMergedDocuments has already told the user the reason in a message box,
            // whichever way it failed.
            SetReportNewWindowFailure(0);
            return false;
        }
    }
    // Both the points and an installed builder are needed; without a builder the document goes on
    // to the ordinary path, where RegridData decides whether it can be gridded.
    if (doc->m_nResvPoints != 0 && GetPseudosectionBuilder()) {
        if (!BuildPseudosection(*doc)) {
            SetReportNewWindowFailure(0);
            return false;
        }
    }

    auto* frame = new CFrame(doc, this, parent, doc->GetUserReadableName());
    SetFrame(frame);
    // The pseudosection name wins over "2-D", since a section may be shown in either mode; a plain
    // 3-D surface passes no name.
    frame->CarryMenus(WindowKind::Reading3D, m_bPseudosection ? "Pseudosection"
                                             : m_b2D          ? "2-D"
                                                              : nullptr);
    // The chart has to exist before SetUpChart, which configures its model. If it cannot be made,
    // m_pChart stays null and the calls below pass over it.
    CreateChartWindow();
    BindViewCommands(*this, &CReading3DView::Commands);
    SetUpChart();

    if (m_bPseudosection) {
        m_nodes.nx = m_section.nx;
        m_nodes.ny = m_section.ny;
        // The counts are set before Reset and the section's arrays are copied after it, so that
        // the copies are what remains.
        m_nodes.Reset();
        m_nodes.value = m_section.values;
        // Readings and positions are taken only as a pair and only with one entry per node,
        // because they are matched to the values by node index. Otherwise the state left by Reset
        // stays.
        if (m_section.readings.size() == m_section.values.size() &&
            m_section.positions.size() == m_section.values.size()) {
            m_nodes.reading = m_section.readings;
            m_nodes.position = m_section.positions;
        }
        if (!m_section.x.empty()) m_nodes.x0 = m_section.x.front();
        if (!m_section.y.empty()) m_nodes.y0 = m_section.y.front();
        // The mean spacing: 7 columns from 0 to 30 give 30 / 6 = 5. A single column would divide
        // by zero and leaves the cell size alone. The true, possibly uneven, coordinates reach the
        // chart in UpdateChartData.
        if (m_section.nx > 1)
            m_nodes.cellX = (m_section.x.back() - m_section.x.front()) / (m_section.nx - 1);
        if (m_section.ny > 1)
            m_nodes.cellY = (m_section.y.back() - m_section.y.front()) / (m_section.ny - 1);
    } else {
        RegridData();
    }
    UpdateChartData();
    AttachData();
    // Also seeds the shown limits, which the min and max dialog offers and the exported grid's
    // header carries.
    if (!m_bClipped) ReadDataRange(true);
    frame->Show(true);
    return true;
}

// Pairs this document, which supplies the track, with the other open survey documents, which
// supply the readings. It runs on creation and again before each sensor dialog, so documents
// opened or closed in between are taken into account. False means the user has been told why.
bool CReading3DView::CollectMergedDocuments(CTarvex96Doc& gps) {
    m_bMerge = true;
    // The merged names follow the document's own in one name table: with 4 own channels, merged
    // channel 2 is found at index 6.
    m_nOwnChannels = gps.m_nChannelCount;
    int count = 0;
    SurveyDoc* surveys[kMaxCollectedDocuments] = {};
    SurveyDoc* track = &gps;
    CollectOpenDocuments(&count, surveys, nullptr, nullptr, &track);
    std::vector<SurveyDoc*> found;
    // The track document can itself be among those collected and must not be merged with itself.
    for (int i = 0; i < count; ++i)
        if (surveys[i] && surveys[i] != &gps) found.push_back(surveys[i]);
    if (found.empty()) {
        ShowMessage(kNoMergeDocumentsText, MsgIcon::Information);
        return false;
    }
    if (!AppendMergedChannelNames(gps, m_nOwnChannels, found, m_merged)) {
        ShowMessage(MergedChannelsTooManyText(), MsgIcon::Stop);
        return false;
    }
    // From here on numSensor counts the merged channels only, without the document's own.
    numSensor = m_merged.count;
    m_nMergeDoc = 0;
    m_nMergeChannel = 0;
    // m_nSensor is a flat number over all merged documents; this splits it into a document and a
    // channel within it. A number that no longer fits falls back to the first channel of the first
    // document.
    if (!MergedChannelOf(m_merged, m_nSensor, m_nMergeDoc, m_nMergeChannel))
        m_nMergeDoc = m_nMergeChannel = 0;
    return true;
}

bool CReading3DView::BuildPseudosection(CTarvex96Doc& doc) {
    PseudosectionGrid section;
    // The builder fills a local section, which replaces m_section only after its sizes have been
    // checked, so a refused one leaves the view unchanged.
    if (!GetPseudosectionBuilder()(doc, section)) return false;
    // Clamping at 0 keeps a negative count from turning into a huge unsigned size. A section of 7
    // by 4 must bring exactly 28 values, 7 x and 4 y coordinates, because later code takes front()
    // and back() and indexes by node without checking again.
    const std::size_t nodes =
        static_cast<std::size_t>(std::max(section.nx, 0)) * std::max(section.ny, 0);
    if (section.nx < 1 || section.ny < 1 ||
        section.x.size() != static_cast<std::size_t>(section.nx) ||
        section.y.size() != static_cast<std::size_t>(section.ny) ||
        section.values.size() != nodes) {
        ShowMessage("The resistivity pseudosection could not be gridded.", MsgIcon::Stop);
        return false;
    }
    m_section = std::move(section);
    m_bPseudosection = true;
    return true;
}

bool CReading3DView::CreateChartWindow() {
    wxWindow* frame = GetFrame();
    m_pChart = chart::ChartWindow::Create(frame, wxPoint(0, 0), frame->GetClientSize());
    if (!m_pChart) return false;
    m_pChart->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        // Skipping the event lets the chart window's own mouse handling run as well.
        e.Skip();
        Hover(e.GetX(), e.GetY());
    });
    m_pChart->Bind(wxEVT_SET_FOCUS, [](wxFocusEvent& e) {
        e.Skip();
        if (IMainWindow* main = TheMainWindow()) main->SetAllIndicators();
    });
    m_pChart->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
        wxPoint at = e.GetPosition();
        // A context menu opened from the keyboard has no mouse position; it then appears at the
        // chart's top left corner.
        at = at == wxDefaultPosition ? wxPoint(0, 0) : m_pChart->ScreenToClient(at);
        std::unique_ptr<wxMenu> menu = ContextMenu();
        // PopupMenu returns only after the menu has closed, so the menu may be destroyed at the
        // end of this handler.
        m_pChart->PopupMenu(menu.get(), at);
    });
    // The chart is an ordinary child placed at the origin; this keeps it covering the whole client
    // area when the frame is resized.
    GetFrame()->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        if (m_pChart)
            m_pChart->SetSize(0, 0, GetFrame()->GetClientSize().x, GetFrame()->GetClientSize().y);
    });
    return true;
}

// The single source of the on-screen appearance. PrintPage overwrites colours, frame style and
// footer on the same model and calls this to get them back, so a screen property changed for
// printing has to be set here too.
void CReading3DView::SetScreenLook(chart::ChartModel& model) const {
    model.SetColours({0xCCBBAA, 0xEEDDDD, 0xDDCCBB});
    chart::ChartFrameStyle style;
    style.borderWidth = 5;
    style.headerBevel = 3;
    style.legendBevel = 8;
    model.SetFrameStyle(style);
    model.SetFooter({kContourFooter});
}

void CReading3DView::SetUpChart() {
    // Called before the chart test so that m_strTitle is set even without a chart.
    RebuildHeader();
    if (!m_pChart) return;
    chart::ChartModel& model = m_pChart->Model();
    SetScreenLook(model);
    model.SetCamera({10.0, 25.8883, 0.34, 310.0});
    model.SetMode(m_b2D ? chart::ChartMode::Contour2D : chart::ChartMode::Surface3D);
    model.SetHeaderFont(kHeaderFont);
    if (m_b2D) model.SetAxisFont(kAxisFont);
    // A log10 section holds logarithms in its nodes, so its axis needs the other label formatter.
    // OnSetMinMaxField converts its limits under the same condition.
    const bool logScale = m_bPseudosection && m_section.log10;
    model.SetLabelFormatter(logScale ? chart::LogValueLabel : chart::LinearValueLabel);
}

std::string CReading3DView::ChannelName(int index) const {
    const CTarvex96Doc* doc = Doc();
    if (!doc || index < 0 || index >= kMaxChannels) return {};
    const char* name = doc->m_aChannelNames[index];
    // A name that fills its whole slot has no terminating zero, so the length is bounded by the
    // slot size.
    return std::string(name, strnlen(name, kChannelNameSize));
}

// Composes the title from the current channel and must run again whenever m_nSensor changes. In a
// merged window the channel's name is looked up behind the document's own channels.
void CReading3DView::RebuildHeader() {
    const CTarvex96Doc* doc = Doc();
    if (!doc) return;
    if (m_bPseudosection)
        m_strTitle = ResistivityHeader(m_section.kind, m_section.nFactors, m_section.log10);
    else
        m_strTitle = Reading3DHeader(doc->m_nAurixMethod, m_b2D,
                                     ChannelName(m_nSensor + (m_bMerge ? m_nOwnChannels : 0)));
    if (m_pChart) m_pChart->Model().SetHeader({m_strTitle});
}

// ---- gridding and chart data ------------------------------------------------------------

void CReading3DView::RegridData() {
    CTarvex96Doc* doc = Doc();
    // A pseudosection already has its values from the builder, and a document with line notes is
    // not gridded by position at all.
    if (!doc || m_bPseudosection || HasLineNotes(*doc)) return;
    wxBusyCursor wait;
    if (m_bMerge) {
        if (m_nMergeDoc < 0 || m_nMergeDoc >= static_cast<int>(m_merged.docs.size())) return;
        const SurveyDoc* data = m_merged.docs[static_cast<std::size_t>(m_nMergeDoc)];
        // The reading document may have been closed since it was collected. The nodes then keep
        // their last values and the picture stays.
        if (!StillOpen(data)) return;
        MergedGridding(m_nodes, *doc, *data, m_nMergeChannel);
    } else {
        GridFromPositions(m_nodes, *doc, m_nSensor);
    }
}

void CReading3DView::ComputeGridSpacing() {
    if (CTarvex96Doc* doc = Doc()) {
        wxBusyCursor wait;
        // The qualifier is needed: without it the name would find this member function, which
        // takes no arguments. The same holds for UpdateChartData and WriteSurferGrid below.
        tarvex::ComputeGridSpacing(m_nodes, *doc);
    }
}

// Rebuilds the chart's data object from the nodes and the display settings. Every display choice
// is passed anew, so a setting changed in a member takes effect here without regridding.
void CReading3DView::UpdateChartData() {
    CTarvex96Doc* doc = Doc();
    if (!doc || !m_nodes.HasNodes()) return;
    wxBusyCursor wait;
    if (doc->m_nAurixMethod == 0 || doc->m_nAurixMethod == 1)
        m_strTitle =
            Reading3DHeader(doc->m_nAurixMethod, true, ChannelName(m_nOwnChannels + m_nSensor));
    if (!m_pChart) return;
    chart::ChartModel& model = m_pChart->Model();
    model.SetHeader({m_strTitle});
    ChartDataSettings settings;
    settings.twoD = m_b2D;
    settings.shaded = m_bShaded;
    settings.sunAzimuth = m_dSunAzimuth;
    settings.sunElevation = m_dSunElevation;
    settings.dataScale = m_dDataScale;
    settings.clipped = m_bClipped;
    settings.shownMin = m_dShownMin;
    settings.shownMax = m_dShownMax;
    settings.quantileLevels = m_bQuantileLevels;
    settings.colourCount = m_nColourCount;
    settings.legend = m_bLegend;
    settings.reversedColours = m_bReverseColours;
    // The new object reaches the chart through AttachData, so each call of this method is followed
    // by one of that.
    m_pGridData = tarvex::UpdateChartData(model, m_nodes, settings);
    if (m_bPseudosection && m_pGridData) {
        // A pseudosection's nodes need not lie evenly spaced.
        m_pGridData->xs() = m_section.x;
        m_pGridData->ys() = m_section.y;
    }
    ApplyZRange();
}

void CReading3DView::ReverseContourColours(bool wanted) {
    // The old state is passed along with the wanted one, so the member may change only afterwards.
    // It is recorded even without a chart, for the next UpdateChartData.
    if (m_pChart) ReverseChartColours(m_pChart->Model(), m_bReverseColours, wanted);
    m_bReverseColours = wanted;
}

void CReading3DView::ApplyZRange() {
    if (!m_pChart) return;
    chart::ChartModel& model = m_pChart->Model();
    // A relief holds lighting values, not field values: its axis follows them.
    if (m_bClipped && !(m_bShaded && m_b2D)) {
        model.SetZMax(m_dShownMax);
        model.SetZMin(m_dShownMin);
    } else {
        model.SetZRangeFollowsData();
    }
}

void CReading3DView::AttachData() {
    if (!m_pChart) return;
    m_pChart->Model().SetData(m_pGridData);
    m_pChart->Refresh(false);
}

// Takes the data range from the nodes, leaving blank ones out. With `alsoShown` the shown limits
// are reset to it as well; a caller that must keep the user's clipping passes false. Without nodes
// both ranges stay as they were.
void CReading3DView::ReadDataRange(bool alsoShown) {
    if (!m_nodes.HasNodes()) return;
    const ValueRange range =
        NodeValueRange(m_nodes.value.data(), static_cast<int>(m_nodes.value.size()), kGridBlank);
    // With every node blank there is no smallest or largest value, and both limits become 0.
    if (range.Empty()) {
        m_dDataMin = m_dDataMax = 0.0;
    } else {
        m_dDataMin = range.min;
        m_dDataMax = range.max;
    }
    if (!alsoShown) return;
    m_dShownMin = m_dDataMin;
    m_dShownMax = m_dDataMax;
}

// Runs the whole chain again after the document changed. A pseudosection is left as it was built.
void CReading3DView::Recompute() {
    CTarvex96Doc* doc = Doc();
    if (!doc || m_bPseudosection) return;
    // A geometry edit that moves the survey's bounds brings a spacing derived from them; a
    // change of the readings alone keeps a spacing the user set.
    const double x0 = m_nodes.x0, y0 = m_nodes.y0, extentX = m_nodes.extentX,
                 extentY = m_nodes.extentY;
    SetGridFrame(m_nodes, *doc);
    if (m_nodes.x0 != x0 || m_nodes.y0 != y0 || m_nodes.extentX != extentX ||
        m_nodes.extentY != extentY)
        ComputeGridSpacing();
    RegridData();
    UpdateChartData();
    AttachData();
    // A range the user set survives the recomputation; otherwise the shown limits follow the new
    // data.
    if (!m_bClipped) ReadDataRange(true);
}

// ---- framework ---------------------------------------------------------------------------------

// The chart window paints itself; a repaint of the view only passes the request on.
void CReading3DView::OnDraw(wxDC*) {
    if (m_pChart) m_pChart->Refresh(false);
}

void CReading3DView::OnUpdate(wxView*, wxObject*) {
    CTarvex96Doc* doc = Doc();
    if (!doc) return;
    // Only the first update fills in the sensor count and brings the window's channel flags into
    // line with it; later updates just repaint. A merged window already got its count in
    // CollectMergedDocuments. New readings arrive through Recompute, not through here.
    if (!m_bInitialised) {
        m_bInitialised = true;
        if (!m_bMerge) numSensor = doc->m_nChannelCount;
        SettleChannelFlags(m_aSensorShown, ContourState(), numSensor);
    }
    if (m_pChart) m_pChart->Refresh(false);
}

bool CReading3DView::OnClose(bool deleteWindow) { return CloseDocumentWindow(*this, deleteWindow); }

void CReading3DView::OnActivateView(bool activate, wxView*, wxView*) {
    if (!activate) return;
    if (IMainWindow* main = TheMainWindow()) main->SetAllIndicators();
}

wxPrintout* CReading3DView::OnCreatePrintout() {
    // The printing framework takes ownership of the printout. The lambda refers to this view,
    // which must therefore live as long as the printout does.
    return new OnePagePrintout("Contour", [this](wxDC& dc) { PrintPage(dc); });
}

// ---- picking and panes ---------------------------------------------------------------------

void CReading3DView::Hover(int x, int y) {
    // Only stores what lies under the mouse; StatusPaneText turns it into text when it is asked.
    if (!m_pChart || !m_nodes.HasNodes()) return;
    if (m_b2D) {
        // The pixels of the first and last node fix the scale between screen and map, so the mouse
        // position can fall between nodes. On a 3-D surface no such plain scale exists, and only
        // the picked node is used.
        const chart::Pixel first = m_pChart->Unpick(0, 0);
        const chart::Pixel last = m_pChart->Unpick(m_nodes.nx - 1, m_nodes.ny - 1);
        const MapPoint mouse = MouseToMap(m_nodes, {first.x, first.y}, {last.x, last.y}, {x, y});
        m_dMouseX = mouse.x;
        m_dMouseY = mouse.y;
    }
    const chart::NodeIndex pick = m_pChart->Pick(x, y);
    m_nPickX = pick.i;
    m_nPickY = pick.j;
    // The pick is checked against the grid because the mouse may be outside the surface.
    m_bPickValid = IsPickValid(m_nodes, pick.i, pick.j);
}

// Names the document and channel the displayed values come from: the view's own, or the merged
// reading document. Null means that the latter is gone; `channel` is set in either case.
const SurveyDoc* CReading3DView::ReadingDocument(int& channel) const {
    if (!m_bMerge) {
        channel = m_nSensor;
        return Doc();
    }
    channel = m_nMergeChannel;
    if (m_nMergeDoc < 0 || m_nMergeDoc >= static_cast<int>(m_merged.docs.size())) return nullptr;
    const SurveyDoc* doc = m_merged.docs[static_cast<std::size_t>(m_nMergeDoc)];
    return StillOpen(doc) ? doc : nullptr;
}

bool CReading3DView::StatusPaneText(int paneId, wxString& text) {
    const CTarvex96Doc* doc = Doc();
    if (!doc) return false;
    PickPaneTexts panes;
    int channel = 0;
    const SurveyDoc* readingDoc = ReadingDocument(channel);
    if (m_nodes.HasNodes()) {
        // PickPanes takes a reference, so the view's own document stands in for a closed reading
        // document. The three texts that would then come from the wrong document are emptied
        // below; the position texts stay valid.
        panes = PickPanes(m_nodes, m_nPickX, m_nPickY, m_b2D, {m_dMouseX, m_dMouseY}, *doc,
                          readingDoc ? *readingDoc : *doc, channel);
        // A reading document closed since: its readings are not there to read.
        if (!readingDoc) panes.reading = panes.field = panes.date = "";
    }
    // A known pane returns true even if its text is empty, as it is before there are any nodes;
    // false is kept for panes this view does not fill.
    switch (paneId) {
        case cmd::kPaneLine:
            PaneText(text, panes.line);
            return true;
        case cmd::kPaneMark:
            PaneText(text, panes.mark);
            return true;
        case cmd::kPaneX:
            PaneText(text, panes.x);
            return true;
        case cmd::kPaneY:
            PaneText(text, panes.y);
            return true;
        case cmd::kPaneDateTime:
            PaneText(text, panes.date);
            return true;
        case cmd::kPaneField:
            PaneText(text, panes.field);
            return true;
        case cmd::kPaneReading:
            PaneText(text, panes.reading);
            return true;
        default:
            return false;
    }
}

// ---- drawing and printing ----------------------------------------------------------------

wxBitmap CReading3DView::RenderToBitmap() {
    const wxSize size = m_pChart ? m_pChart->GetClientSize() : wxSize(1, 1);
    // A bitmap cannot have a zero side, so a collapsed or absent chart gives at least one pixel.
    wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
    wxMemoryDC dc(bitmap);
    if (m_pChart) m_pChart->DrawTo(dc, wxRect(0, 0, size.x, size.y));
    return bitmap;
}

// Prints with the live window's own model, switched to a white outline look for the time of the
// drawing. The last step restores the screen look, so no return may be added in between.
void CReading3DView::PrintPage(wxDC& dc) {
    if (!m_pChart) return;
    chart::ChartModel& model = m_pChart->Model();
    model.SetColours({0xFFFFFF, 0xFFFFFF, 0xFFFFFF});
    chart::ChartFrameStyle print;
    print.printLook = true;
    print.printOutlines = true;
    model.SetFrameStyle(print);
    model.SetFooter({});
    // The window's shape, as large as the page allows and centred on it.
    const wxSize client = m_pChart->GetClientSize();
    const wxSize page = dc.GetSize();
    const int w = std::max(client.x, 1), h = std::max(client.y, 1);
    wxRect rect;
    // Compares the two shapes by cross-multiplying; doubles keep large printer sizes from
    // overflowing an int. A window of 800 by 600 on a page of 3000 by 2000 gives 1,600,000 <
    // 1,800,000, so the height limits: scale 3.33, width 2666, left edge (3000 - 2666) / 2 = 167.
    if (static_cast<double>(page.y) * w < static_cast<double>(h) * page.x) {
        const double scale = static_cast<double>(page.y) / h;
        rect.width = static_cast<int>(w * scale);
        rect.height = page.y;
        rect.x = (page.x - rect.width) / 2;
    } else {
        const double scale = static_cast<double>(page.x) / w;
        rect.width = page.x;
        rect.height = static_cast<int>(h * scale);
        rect.y = (page.y - rect.height) / 2;
    }
    m_pChart->DrawTo(dc, rect);
    SetScreenLook(model);
}

// ---- commands ------------------------------------------------------------------------------

std::unique_ptr<wxMenu> CReading3DView::ContextMenu() {
    const CTarvex96Doc* doc = Doc();
    return BuildContourContextMenu(doc && HasLineNotes(*doc), m_bLegend, m_bShaded);
}

void CReading3DView::OnToggleLegend() {
    m_bLegend = !m_bLegend;
    if (m_pChart) {
        // The legend is switched directly on the model, without new data. The member carries the
        // choice into the next UpdateChartData.
        m_pChart->Model().SetLegendShown(m_bLegend);
        m_pChart->Refresh(false);
    }
}

// Lets the user choose the channel to show. The names offered depend on the kind of document, and
// the choice is stored in this window and in the shared contour state before the chain is run for
// the new channel.
void CReading3DView::OnPlotSensorsSetup() {
    CTarvex96Doc* doc = Doc();
    if (!doc) return;
    std::vector<std::string> names;
    std::vector<int> selection;
    if (m_bMerge) {
        // Collected afresh, so the list matches the documents open now; if none is left, the user
        // has been told and the dialog does not appear.
        if (!CollectMergedDocuments(*doc)) return;
        for (int k = 0; k < m_merged.count; ++k) names.push_back(ChannelName(m_nOwnChannels + k));
    } else {
        // With m_bXyzData set the last channel is not offered: 5 channels give 4 names. The clamp
        // covers a document with none.
        const int offered =
            std::clamp(doc->m_nChannelCount - (doc->m_bXyzData ? 1 : 0), 0, kMaxChannels);
        for (int k = 0; k < offered; ++k) names.push_back(ChannelName(k));
    }
    const bool aurix = doc->HoldsAurixData();
    // These two methods replace the document's channel names with fixed choices; the second has a
    // single one, which is preselected below.
    if (aurix && doc->m_nAurixMethod == 0) names = {"Aurix Channel 1", "Aurix Channel 2"};
    if (aurix && doc->m_nAurixMethod == 1) names = {"Remove median & abs(1)+abs(2)"};
    // The selection gets one entry per name; names beyond the stored flags start unmarked.
    for (std::size_t k = 0; k < names.size(); ++k)
        selection.push_back(k < m_aSensorShown.size() ? m_aSensorShown[k] : 0);
    if (aurix && doc->m_nAurixMethod == 1) selection = {1};

    CPlotSensSelDlg dialog(m_pChart ? static_cast<wxWindow*>(m_pChart) : GetFrame(),
                           static_cast<int>(names.size()), names, selection, false,
                           "Plot Sensors Setup");
    if (RunPlotDialog(dialog) != wxID_OK) return;
    // Cut to the number of names, in case the dialog returns more entries than were offered.
    std::vector<int> chosen(
        dialog.Selection().begin(),
        dialog.Selection().begin() + std::min(dialog.Selection().size(), names.size()));
    const int previous = m_nSensor;
    int first = m_nSensor;
    const int marked = ApplyChannelChoice(chosen, m_aSensorShown, ContourState(), first);
    // With nothing marked the current channel stays.
    if (marked > 0) m_nSensor = first;
    // The flat channel number may have changed, and gridding and the panes work with the document
    // and channel derived from it.
    if (m_bMerge) MergedChannelOf(m_merged, m_nSensor, m_nMergeDoc, m_nMergeChannel);
    if (marked > 1 && !(aurix && doc->m_nAurixMethod == 1)) {
        ShowMessage(kOneSensorOnlyText);
        return;
    }
    RebuildHeader();
    // The node values depend on the channel, not on the clipping, so a clipped window that keeps
    // its channel can reuse them.
    if (m_nSensor != previous || !m_bClipped) RegridData();
    if (m_bClipped) {
        // The new channel's data range; its values stay clipped to the range the user set.
        ReadDataRange(false);
        UpdateChartData();
        AttachData();
    } else {
        UpdateChartData();
        AttachData();
        ReadDataRange(true);
    }
    if (m_pChart) m_pChart->Refresh(false);
}

void CReading3DView::OnSetMinMaxField() {
    if (!Doc()) return;
    const bool logScale = m_bPseudosection && m_section.log10;
    // The data's own limits in the units the user sees. They are what the dialog can revert to and
    // what decides at the end whether the range counts as clipped.
    const double passedMin = logScale ? LimitShownOnLogScale(m_dDataMin) : m_dDataMin;
    const double passedMax = logScale ? LimitShownOnLogScale(m_dDataMax) : m_dDataMax;
    float minimum = static_cast<float>(logScale ? LimitShownOnLogScale(m_dShownMin) : m_dShownMin);
    float maximum = static_cast<float>(logScale ? LimitShownOnLogScale(m_dShownMax) : m_dShownMax);
    bool shaded = m_bShaded, equalize = m_bQuantileLevels, reverse = m_bReverseColours;
    int colours = m_nColourCount;
    double azimuth = m_dSunAzimuth, elevation = m_dSunElevation, scale = m_dDataScale;
    // All choices live in locals until a valid OK, so Cancel leaves the view untouched at any
    // point. A minimum above the maximum reopens the dialog with the values just entered; equal
    // limits are accepted.
    for (;;) {
        CFieldVertScale dialog(m_pChart ? static_cast<wxWindow*>(m_pChart) : GetFrame());
        // The colour choices are blocked only for a 3-D surface on a linear scale.
        dialog.m_bDisableColours = !m_b2D && !logScale ? 1 : 0;
        dialog.m_dDefaultMin = passedMin;
        dialog.m_dDefaultMax = passedMax;
        dialog.m_bShowRevert = 1;
        dialog.m_bShadedRelief = shaded;
        dialog.m_dAzimuth = azimuth;
        dialog.m_dElevation = elevation;
        dialog.m_dReliefScale = scale;
        dialog.m_bRevertColours = reverse;
        dialog.m_fMaxField = maximum;
        dialog.m_fMinField = minimum;
        dialog.m_bEqualize = equalize;
        dialog.m_nColours = colours;
        if (RunPlotDialog(dialog) != wxID_OK) return;
        minimum = dialog.m_fMinField;
        maximum = dialog.m_fMaxField;
        shaded = dialog.m_bShadedRelief != 0;
        equalize = dialog.m_bEqualize != 0;
        reverse = dialog.m_bRevertColours != 0;
        colours = dialog.m_nColours;
        azimuth = dialog.m_dAzimuth;
        elevation = dialog.m_dElevation;
        scale = dialog.m_dReliefScale;
        if (maximum < minimum) {
            ShowMessage(kMinAboveMaxText, MsgIcon::Warning);
            continue;
        }
        break;
    }
    // The reverse of the conversion made for the dialog: the members hold limits in the units of
    // the nodes.
    if (logScale) {
        m_dShownMax = LimitStoredOnLogScale(maximum);
        m_dShownMin = LimitStoredOnLogScale(minimum);
    } else {
        m_dShownMax = maximum;
        m_dShownMin = minimum;
    }
    m_bQuantileLevels = equalize;
    m_nColourCount = colours;
    m_bShaded = shaded;
    m_dSunAzimuth = azimuth;
    m_dSunElevation = elevation;
    m_dDataScale = scale;
    ViewSettings& s = AppViewSettings();
    s.m_bEqualization = equalize ? 1 : 0;
    s.m_nTotalColors = colours;
    s.m_bShadedRelief = shaded ? 1 : 0;
    s.m_dShadeAzimuth = azimuth;
    s.m_dShadeHeight = elevation;
    s.m_dShadeVerticalScale = scale;
    // Both sides are compared as floats because the dialog holds floats. An untouched limit of
    // 47123.4 comes back as about 47123.398 and would differ from the double, marking the range as
    // clipped.
    m_bClipped = IsRangeClipped(minimum, maximum, static_cast<float>(passedMin),
                                static_cast<float>(passedMax));
    UpdateChartData();
    AttachData();
    // Comes after UpdateChartData, which still ran with the old flag; the colours in the chart
    // therefore match m_bReverseColours until this call changes both.
    ReverseContourColours(reverse);
    if (m_pChart) m_pChart->Refresh(true);
}

void CReading3DView::OnSetGrids() {
    CTarvex96Doc* doc = Doc();
    // A pseudosection's grid is given by its builder and cannot be respaced.
    if (!doc || m_bPseudosection) return;
    // A window whose grid has not been laid out yet offers the derived spacing.
    if (m_nodes.cellX >= kGridBlank || m_nodes.cellY >= kGridBlank) PrepareGridFrame(m_nodes, *doc);
    CSetGrids dialog(m_pChart ? static_cast<wxWindow*>(m_pChart) : GetFrame());
    dialog.m_dExtentX = m_nodes.extentX;
    dialog.m_dExtentY = m_nodes.extentY;
    dialog.m_nPointsX = m_nodes.nx;
    dialog.m_nPointsY = m_nodes.ny;
    dialog.m_fWidthX = static_cast<float>(m_nodes.cellX);
    dialog.m_fWidthY = static_cast<float>(m_nodes.cellY);
    if (RunPlotDialog(dialog) == wxID_CANCEL) return;
    // The entered spacing goes straight into the nodes, and ComputeGridSpacing is not called,
    // since it would replace it with the derived one. Recompute keeps these values until the
    // survey's bounds move.
    m_nodes.cellX = dialog.m_fWidthX;
    m_nodes.cellY = dialog.m_fWidthY;
    m_nodes.nx = dialog.m_nPointsX;
    m_nodes.ny = dialog.m_nPointsY;
    RegridData();
    UpdateChartData();
    AttachData();
}

void CReading3DView::OnExportGrid() {
    CTarvex96Doc* doc = Doc();
    if (!doc) return;
    // Documents with line notes have no position grid to write. Their section goes to the
    // inversion exporter instead, if one is installed and the section has its points; otherwise
    // the command does nothing.
    if (HasLineNotes(*doc)) {
        if (m_bPseudosection && m_section.points && GetInversionExporter())
            GetInversionExporter()(*doc, m_section, GetFrame());
        return;
    }
    const SaveProposal proposal = ProposeExportBeside(doc->GetPathName(), "grd");
    wxFileDialog dialog(GetFrame(), "Save As", wxString::FromUTF8(proposal.folder),
                        wxString::FromUTF8(proposal.name), "ASCII GRID Files (*.grd)|*.grd",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    dialog.SetFilterIndex(0);
    wxString path;
    int answer = wxID_CANCEL;
    if (GridPathRunner& runner = GridPathRunnerHook()) {
        answer = runner(dialog, path);
    } else {
        answer = dialog.ShowModal();
        path = dialog.GetPath();
    }
    if (answer != wxID_OK || path.empty()) return;
    // Added only if the name has no extension at all: "site" becomes "site.grd", while "site.v2"
    // stays as typed.
    if (wxFileName(path).GetExt().empty()) path += ".grd";
    TellExported(path.utf8_string(), WriteSurferGrid(path.utf8_string()));
}

// Writes the current nodes under a progress display. Without a document or nodes the result is 0
// and no file is touched. The header carries the shown limits, so a clipped range appears in it.
int CReading3DView::WriteSurferGrid(const std::string& path, int titleFlag) {
    const CTarvex96Doc* doc = Doc();
    if (!doc || !m_nodes.HasNodes()) return 0;
    const SurferGridHeader header = SurferGridHeaderFor(*doc, m_dShownMin, m_dShownMax);
    return RunWithProgress(GetFrame(), [&](IProgress& progress) {
        return tarvex::WriteSurferGrid(path, m_nodes, header, progress, titleFlag);
    });
}

const ViewCommands<CReading3DView>& CReading3DView::Commands() {
    using View = CReading3DView;
    // A resistivity survey's surface is its lines' pseudosection: no sensors, no grids.
    const auto resistivity = [](View& v) {
        const CTarvex96Doc* doc = v.Doc();
        return doc && HasLineNotes(*doc);
    };
    const auto always = [](View&) { return true; };
    // Built once and shared by all windows of this class. Handlers therefore get the view as an
    // argument and must not capture one.
    static const ViewCommands<View> commands = [&] {
        constexpr WindowKinds k3D = KindsOf(WindowKind::Reading3D);
        // "Plot All Sensors" is listed without a handler and stays disabled, as this view shows
        // one channel at a time. The condition on "Set Grids" mirrors the early returns in
        // OnSetGrids and RegridData.
        ViewCommands<View> own = {
            {.id = cmd::kPlotSensorsSetup,
             .run = [](View& v) { v.OnPlotSensorsSetup(); },
             .enabled = [resistivity](View& v) { return !resistivity(v); },
             .places = {{slot::kPlot, k3D, "Plot Sensors S&etup", false, false, 20}}},
            {.id = cmd::kPlotAllSensors,
             .enabled = [](View&) { return false; },
             .places = {{slot::kPlot, k3D, "Plot &All Sensors", true, false, 10}}},
            // The 3-D window zooms and turns with the mouse; its Scale menu sets the values and
            // the grid.
            {.id = cmd::kSetMinMaxField,
             .run = [](View& v) { v.OnSetMinMaxField(); },
             .enabled = always,
             .places = {{slot::kScale, k3D, "&Set Min and Max Field", false, false, 200}}},
            {.id = cmd::kSetGrids,
             .run = [](View& v) { v.OnSetGrids(); },
             .enabled = [resistivity](View& v) { return !resistivity(v) && !v.m_bPseudosection; },
             .places = {{slot::kScale, k3D, "Set &Grids (2D/3D Plot Only)", false, false, 230}}},
            {.id = cmd::kExportGrid,
             .run = [](View& v) { v.OnExportGrid(); },
             .enabled = always,
             .places = {{slot::kFileExport, k3D, "&Export File", false, false, 0}}},
            {cmd::kPlotColourLegend, [](View& v) { v.OnToggleLegend(); },
             [](View& v) { return !v.m_bShaded; }, [](View& v) { return v.m_bLegend; }},
            {.id = cmd::kViewMapWindow,
             .run =
                 [](View& v) {
                     if (CTarvex96Doc* doc = v.Doc()) doc->ShowMapView();
                 },
             .places = {{slot::kWindow, k3D, "&View Map Window", false, false, 20}}},
        };
        // Panes have nothing to run, only an enabled state; their text comes from StatusPaneText.
        // A new pane needs an entry in both places.
        for (const int id : {cmd::kPaneLine, cmd::kPaneMark, cmd::kPaneX, cmd::kPaneY,
                             cmd::kPaneDateTime, cmd::kPaneField, cmd::kPaneReading})
            own.push_back({id, {}, always});
        return own;
    }();
    return commands;
}

}  // namespace tarvex
