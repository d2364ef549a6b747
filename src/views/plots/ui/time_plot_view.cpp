/*
 * Shows readings plotted over time, for airborne and base-station windows alike; the kind held by
 * m_core decides which menus, settings and edits apply. The core keeps the layout, the shown
 * stretch and the plotted channels, while this class turns commands, mouse input and paint
 * requests into calls on it. A command that changes the view alone updates the core, brings the
 * window's layout into step and repaints. A command that changes readings goes through the
 * document and then refreshes the other windows that show them.
 */
#include "views/plots/ui/time_plot_view.h"

#include <algorithm>
#include <optional>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "export/user_flags.h"
#include "gui/command_ids.h"
#include "model/containers/reading_array.h"
#include "model/document/document_registry.h"
#include "model/ui/doc_view_classes.h"
#include "model/ui/survey_document.h"
#include "model/view_state/plot_state.h"
#include "platform/message_box.h"
#include "settings/positioning_settings.h"
#include "settings/processing_settings.h"
#include "views/drawing/ui/wx_draw_surface.h"
#include "views/map/ui/frame.h"
#include "views/map/ui/map_scene_painter.h"
#include "views/plots/profile_readings_edits.h"
#include "views/plots/readings_time_bias.h"
#include "views/plots/time_curves.h"
#include "views/plots/ui/field_vert_scale.h"
#include "views/plots/ui/one_page_printout.h"
#include "views/plots/ui/plot_context_menu.h"
#include "views/plots/ui/plot_sens_sel_dlg.h"
#include "views/plots/ui/profile_painter.h"
#include "views/plots/ui/reading_view.h"
#include "views/plots/ui/smooth_base_station_dlg.h"

namespace tarvex {

wxIMPLEMENT_ABSTRACT_CLASS(CTimePlotView, CTXView);

namespace {

// The document's views can be of other classes or of the other time plot kind; the cast and the
// kind test pass over those. The busy cursor lasts until the loop has ended.
void RefreshTimePlotViews(CTarvex96Doc& doc, TimePlotKind kind) {
    wxBusyCursor wait;
    for (wxView* view : doc.GetViewsVector()) {
        auto* plot = dynamic_cast<CTimePlotView*>(view);
        if (plot && plot->Core().Kind() == kind) plot->ShowChangedReadings();
    }
}

// The document runs this on each airborne and base-station window after its data changed.
const bool kRegistered = [] {
    // One hook serves both window classes. It receives a plain wxView, so the cast decides whether
    // there is a time plot to update.
    for (ViewClass viewClass : {ViewClass::Airborne, ViewClass::BaseStation})
        HooksOf(viewClass).recompute = [](wxView* view) {
            if (auto* plot = dynamic_cast<CTimePlotView*>(view)) plot->ShowChangedReadings();
        };
    return true;
}();

}  // namespace

// Created at the first call and shared by the time plots, so whatever is set on the returned
// source holds for each of them.
LocalTimeZoneSource& CTimePlotView::ZoneSource() {
    static LocalTimeZoneSource source;
    return source;
}

// Holds the callable that OnTimeOffset runs to ask the user. While the slot is empty that command
// ends without a change, so the dialog has to be assigned through this reference beforehand.
TimeOffsetDialog& TimeOffsetDialogSlot() {
    static TimeOffsetDialog dialog;
    return dialog;
}

// The base is given the kind first because GetPlotType answers from the core, and the mesh
// settings are loaded for that plot type.
CTimePlotView::CTimePlotView(TimePlotKind kind) : PlotWindowBase(kind) {
    (void)kRegistered;
    LoadMeshSettings(GetPlotType());
}

CTimePlotView::~CTimePlotView() = default;

WindowKind CTimePlotView::CarriedMenus() const {
    return m_core.IsBaseStation() ? WindowKind::BaseStation : WindowKind::Airborne;
}

PlotMenuMode CTimePlotView::ContextMenuMode() const {
    return m_core.IsBaseStation() ? PlotMenuMode::BaseStation : PlotMenuMode::Airborne;
}

// The first update sets up the core from the document; later ones only repaint, so an update does
// not throw away a zoom or a channel choice. The flag is raised before the setup, so an update
// arriving meanwhile does not start it again.
void CTimePlotView::OnUpdate(wxView*, wxObject*) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    if (!m_bInitialised) {
        m_bInitialised = true;
        // A base-station window also gets the shared plot state, the one in which the channel
        // commands store their choice; an airborne window gets none.
        m_core.InitialUpdate(*doc, Metrics(),
                             m_core.IsBaseStation() ? &BaseStnPlotState() : nullptr);
        SyncLayout();
    }
    Refresh(true);
}

// The page is drawn by a call back into this view, so the view must live as long as the printout.
wxPrintout* CTimePlotView::OnCreatePrintout() {
    return new OnePagePrintout("Readings", [this](wxDC& dc) { PrintPage(dc); });
}

// False means that this view has nothing for the pane, and the text is then left untouched.
bool CTimePlotView::StatusPaneText(int paneId, wxString& text) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return false;
    switch (paneId) {
        case cmd::kPaneReading:
            text = m_core.ReadingNumberText(*doc);
            return true;
        case cmd::kPaneField:
            text = m_core.FieldText();
            return true;
        case cmd::kPaneDateTime:
            text = m_core.DateTimeText(*doc);
            return true;
        default:
            return false;
    }
}

// ---- the base view's plot operations ------------------------------------------------------

int CTimePlotView::GetPlotType() const {
    return m_core.IsBaseStation() ? kPlotBaseStation : kPlotAirborne;
}

void CTimePlotView::DrawFlag(wxDC& dc, int x, int y, int n) {
    CTarvex96Doc* doc = GetDocument();
    if (doc && doc->m_bNoSavePrompt) {
        // In a time-merged set the set's GPS document numbers the flags of all its members.
        n = MergedSetFlagNumber(*doc, n);
        // PaintPicture resets this point once before its first flag; here it is reset for each
        // flag, so no flag in such a set is drawn with the position of the one before it.
        m_ptPrevFlag = wxPoint(-1, -1);
    }
    CTXView::DrawFlag(dc, x, y, n);
}

void CTimePlotView::ZoomToRect(int x1, int y1, int x2, int y2) {
    CTarvex96Doc* doc = GetDocument();
    // A rectangle the core refuses changes nothing, so the window is not repainted.
    if (doc && m_core.ZoomToRect(*doc, x1, y1, x2, y2, Metrics())) {
        SyncLayout();
        Refresh(true);
    }
}

// Gathers what the reading edits need: the initial stretch of readings and the field bias, which
// counts as 0 without a reading array. Airborne edits also take the GPS document and the plot
// scale. It is built afresh at each use, so it follows changes to the document.
ReadingsEditSetup CTimePlotView::EditSetup() const {
    const CTarvex96Doc* doc = GetDocument();
    const double fieldBias = doc && doc->m_pReadingArray ? doc->m_pReadingArray->m_dFieldBias : 0.0;
    if (m_core.IsBaseStation())
        return BaseStationEditSetup(m_core.m_nFirstReading, m_core.m_nLastReading, fieldBias);
    return AirborneEditSetup(m_core.m_nFirstReading, m_core.m_nLastReading, FindGpsDocument(),
                             m_core.m_dPlotScale, fieldBias);
}

void CTimePlotView::OnRangeSelected(int x1, int y1, int x2, int y2) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    const ReadingsEditSetup setup = EditSetup();
    DespikeBand band;
    // The rectangle is matched against the stretch now shown, which may be zoomed, while the setup
    // describes the initial one. If no band results, or the despike does not go through, the tool
    // stays active for another try.
    if (!DespikeBandFromRect(m_core.m_layout, m_core.GetFirstIndex(), m_core.GetLastIndex(), x1, y1,
                             x2, y2, setup, band))
        return;
    if (!RangeDespike(*doc, band, setup, m_core.m_aPlotted)) return;
    ResetTool();
    doc->RefreshAllViews();
}

// ---- painting ----------------------------------------------------------------------------------

void CTimePlotView::PaintPicture(wxDC& dc, bool printing, wxSize total) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    if (wxScrolledCanvas* canvas = GetCanvas()) dc.SetFont(canvas->GetFont());
    const PlotFrameTexts texts{m_core.TopRangeLabel(), m_core.BottomRangeLabel(),
                               m_core.LeftEndLabel(*doc), m_core.RightEndLabel(*doc),
                               m_core.TitleText(*doc)};
    // A title equal to the one last recorded as automatic is emptied before the frame is painted,
    // so an outdated default does not linger. A title that differs from it, such as one the user
    // entered, passes through unchanged.
    if (!m_strAutoTitle.empty() && m_strTitle == m_strAutoTitle) m_strTitle.clear();
    PaintPlotFrame(dc, m_core.m_layout, m_core.m_metrics, texts, m_strTitle, printing, total);
    // Recorded only when the title matches this painting's default, which lets the next painting
    // recognise it as automatic.
    if (m_strTitle == texts.defaultTitle) m_strAutoTitle = m_strTitle;
    WxDrawSurface surface(dc);
    std::vector<QueuedFlag> flags;
    // The curves are drawn first and their flags merely collected, so the flags come to lie over
    // the curves. The pen callback returns false when no valid pen could be made, and the previous
    // pen then stays in place.
    DrawTimeCurves(
        surface, m_core, *doc,
        [&dc](std::int32_t colour, int width) {
            wxPen pen(ColourFromColorref(colour), width);
            if (!pen.IsOk()) return false;
            dc.SetPen(pen);
            return true;
        },
        flags);
    // Start each painting without a previous flag, or the first one would be placed in relation to
    // the last flag of the painting before.
    m_ptPrevFlag = wxPoint(-1, -1);
    for (const QueuedFlag& f : flags) DrawFlag(dc, f.x, f.y, f.number);
    DrawGridLines(dc, printing);
}

// ---- mouse -------------------------------------------------------------------------------------

void CTimePlotView::OnMouseMove(wxMouseEvent& event) {
    const wxPoint scroll = GetScrollPosition();
    // The core is told the pointer position before the base handler runs, so the reading under the
    // pointer is current from then on. The scroll offset goes in separately, as the event's
    // position is relative to the visible window.
    m_core.Hover(event.GetX(), event.GetY(), scroll.x, scroll.y);
    CTXView::OnMouseMove(event);
}

// ---- commands ------------------------------------------------------------------------------

void CTimePlotView::RefreshViewsOfKind() {
    if (CTarvex96Doc* doc = GetDocument()) RefreshTimePlotViews(*doc, m_core.Kind());
}

void CTimePlotView::OnPlotAllSensors() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    m_core.PlotAllSensors(*doc, Metrics());
    // Base-station windows store the choice in the shared state that OnUpdate passes to a new
    // window's setup; airborne windows do not share theirs.
    if (m_core.IsBaseStation())
        RememberBaseStationChannels(m_core.m_aPlotted, true, BaseStnPlotState());
    SyncLayout();
    Refresh(true);
}

void CTimePlotView::OnPlotSensorsSetup() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    const int count = ChannelCountOf(*doc);
    // One entry of 0 or 1 per document channel, starting from what is plotted now.
    std::vector<int> selection(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i)
        selection[static_cast<std::size_t>(i)] = m_core.IsPlotted(i) ? 1 : 0;
    CPlotSensSelDlg dialog(GetCanvas(), count, ChannelNamesOf(*doc), selection);
    if (RunPlotDialog(dialog) != wxID_OK) return;
    // The remembering below reads the core's list and its all-plotted flag, so the new selection
    // has to be applied first.
    m_core.SetPlotted(dialog.Selection(), *doc, Metrics());
    if (m_core.IsBaseStation())
        RememberBaseStationChannels(m_core.m_aPlotted, m_core.m_bAllPlotted != 0,
                                    BaseStnPlotState());
    SyncLayout();
    Refresh(true);
}

void CTimePlotView::OnSetMinMaxField() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    const FieldRangeDefaults defaults = m_core.FieldDefaults();
    float minimum = 0.0f, maximum = 0.0f;
    FieldRangeVerdict verdict = FieldRangeVerdict::Automatic;
    if (!AskFieldRange(defaults, minimum, maximum, verdict)) return;
    m_core.ApplyFieldRange(minimum, maximum, verdict);
    // ApplyFieldRange is not given the metrics, unlike the channel commands' calls, so the layout
    // is recalculated here instead of only being synchronised.
    RecalcLayout();
    Refresh(true);
}

void CTimePlotView::OnSetFlag() {
    CTarvex96Doc* doc = GetDocument();
    // The reading last found under the pointer by Hover; a negative number means there is none,
    // and no flag is set.
    const int reading = m_core.HoverReading();
    // The flag list's owner redraws every window that shows flags.
    if (doc && reading >= 0 && !m_core.IsBaseStation()) SetFlag(*doc, reading, 1);
}

void CTimePlotView::OnRemoveAllFlags() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || m_core.IsBaseStation()) return;
    RemoveAllFlags(*doc);
    doc->RefreshAllViews();
}

void CTimePlotView::OnScaleChannel() {
    // The readings of the window's initial stretch, not a zoomed part of it.
    ScaleChannelBetween(m_core.m_nFirstReading, m_core.m_nLastReading);
}

void CTimePlotView::OnUndo() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    // The undo comes first because the preview is computed from the restored readings. The refresh
    // at the end then shows the plots with the recomputed preview.
    doc->UndoAndRefresh();
    // A smoothing preview follows the restored readings (it returns even after Remove).
    RecomputePreviewAfterUndo(*doc, EditSetup(), {m_core.m_pSmoothSelect, m_core.m_ppPreview});
    RefreshViewsOfKind();
}

void CTimePlotView::SmoothReadings(bool showDialog) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    // The channel count is taken anew each time, since the document's channels may have changed
    // after the window was set up.
    m_core.m_nSensorCount = ChannelCountOf(*doc);
    SmoothWith(EditSetup(), {m_core.m_pSmoothSelect, m_core.m_ppPreview}, showDialog);
}

// One command body for two dialogs: the base station edits the diurnal parameters kept in the
// processing settings, an airborne window the time bias kept in the positioning settings. The
// dialog works on local copies, so a cancel leaves the document and the settings as they were.
void CTimePlotView::OnTimeOffset() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || !doc->m_pReadingArray) return;
    const LocalTimeZone local = CurrentLocalTimeZone(ZoneSource());
    const bool base = m_core.IsBaseStation();
    TimeBiasDialogStart fields = base
                                     ? DiurnalParametersStart(*doc, AppProcessingSettings(), local)
                                     : ReadingsTimeBiasStart(*doc, AppPositioningSettings(), local);
    double fieldBias = doc->m_pReadingArray->m_dFieldBias;
    const TimeOffsetDialog& dialog = TimeOffsetDialogSlot();
    if (!dialog || !dialog(GetCanvas(), base, local, fields, fieldBias)) return;
    // From here on the user has confirmed. The base station applies the field bias along with the
    // time choice; an airborne window instead passes on whether positions shift too, and the GPS
    // document.
    const TimeBiasChoice choice{fields.bias, fields.unit, fields.utc, fields.zone};
    if (base)
        ApplyDiurnalParameters(choice, fieldBias, *doc, AppProcessingSettings(), local);
    else
        ApplyReadingsTimeBias(choice, fields.applyToPositions != 0, *doc, FindGpsDocument(),
                              AppPositioningSettings(), local);
    RefreshViewsOfKind();
}

bool CTimePlotView::TryBefore(wxEvent& event) {
    // A document carrying diurnal channel slots cannot be written as a station file. The
    // document answers Save's update itself before its views, so this window speaks first.
    const int id = event.GetId();
    // The event type is tested before the cast, because a menu command with the same id is a
    // different event class. Returning true ends the processing, so the document cannot enable the
    // item again.
    if (event.GetEventType() == wxEVT_UPDATE_UI &&
        (id == cmd::kFileSave || id == cmd::kFileSaveAs)) {
        const CTarvex96Doc* doc = GetDocument();
        if (doc && doc->m_bDiurnalChannels) {
            static_cast<wxUpdateUIEvent&>(event).Enable(false);
            return true;
        }
    }
    return CTXView::TryBefore(event);
}

// Lists the commands both kinds of time plot add to the shared ones. Smoothing and the time offset
// each appear twice, with one body but different ids and labels; their handles test lets a window
// answer only for its own kind.
ViewCommands<CTimePlotView> CTimePlotView::OwnCommands() {
    using View = CTimePlotView;
    constexpr WindowKinds kAirborne = KindsOf(WindowKind::Airborne);
    constexpr WindowKinds kBaseStation = KindsOf(WindowKind::BaseStation);
    constexpr WindowKinds kTimePlots = kAirborne | kBaseStation;
    const auto withDocument = [](View& v) { return v.GetDocument() != nullptr; };
    const auto baseStation = [](View& v) { return v.m_core.IsBaseStation(); };
    const auto airborne = [](View& v) { return !v.m_core.IsBaseStation(); };
    // The base-station plot carries no user flags: their items stay greyed there.
    const auto carriesFlags = airborne;
    const auto smooth = [](View& v) { v.SmoothReadings(true); };
    const auto timeOffset = [](View& v) { v.OnTimeOffset(); };
    return {
        {.id = cmd::kSetMinMaxField,
         .run = [](View& v) { v.OnSetMinMaxField(); },
         .places = {{slot::kScale, kTimePlots, "&Set Min and Max Field", false, false, 200, true}}},
        {.id = cmd::kPlotAllSensors,
         .run = [](View& v) { v.OnPlotAllSensors(); },
         .checked = [](View& v) { return v.m_core.m_bAllPlotted != 0; },
         .places = {{slot::kPlot, kTimePlots, "Plot &All Sensors", true, false, 10}}},
        // The time plots' menu keeps its own spelling of the channel dialog's item.
        {.id = cmd::kPlotSensorsSetup,
         .run = [](View& v) { v.OnPlotSensorsSetup(); },
         .places = {{slot::kPlot, kTimePlots, "Plot Sesnors S&etup", false, false, 20}}},
        {.id = cmd::kScaleChannel,
         .run = [](View& v) { v.OnScaleChannel(); },
         .places = {{slot::kTimeOffset, kTimePlots, "&Scale data...", false, false, 20}}},
        {.id = cmd::kSetFlag,
         .run =
             [carriesFlags](View& v) {
                 // Repeats the enabled test, so the command has no effect in a base-station plot
                 // even if it arrives without the menu state being consulted. The same holds for
                 // removing flags.
                 if (carriesFlags(v)) v.OnSetFlag();
             },
         .enabled = carriesFlags},
        {.id = cmd::kRemoveAllFlags,
         .run =
             [carriesFlags](View& v) {
                 if (carriesFlags(v)) v.OnRemoveAllFlags();
             },
         .enabled = carriesFlags},
        {.id = cmd::kEditUndo,
         .run = [](View& v) { v.OnUndo(); },
         .enabled = UndoAvailable,
         .text = UndoLabel,
         .places = {{slot::kEdit, kTimePlots, "&Undo", false, false, 10}}},
        // Smoothing and the time offset: the base station's own commands in its plot.
        {.id = cmd::kSmoothSpline,
         .run = smooth,
         .enabled = withDocument,
         .handles = airborne,
         .places = {{slot::kFilterWindow, kAirborne, "Smooth readings with spline...", false, false,
                     20}}},
        {.id = cmd::kSmoothBaseStation,
         .run = smooth,
         .enabled = withDocument,
         .handles = baseStation,
         .places = {{slot::kFilterWindow, kBaseStation, "Smooth base station readings", false,
                     false, 20}}},
        {.id = cmd::kTimeBias,
         .run = timeOffset,
         .enabled = withDocument,
         .handles = airborne,
         .places = {{slot::kTimeOffset, kAirborne, "&Time Bias Setup", false, false, 10}}},
        {.id = cmd::kDiurnalParameters,
         .run = timeOffset,
         .enabled = withDocument,
         .handles = baseStation,
         .places = {{slot::kTimeOffset, kBaseStation, "&Diurnal Parameters", false, false, 10}}},
    };
}

const ViewCommands<CTXView>& CTimePlotView::Commands() const {
    // Built at the first call and then shared by the windows of both kinds. The entries must
    // therefore take the view as an argument and test its kind when they run, and must not capture
    // a particular window.
    static const ViewCommands<CTXView> commands = OwnThenBase(OwnCommands(), SharedCommands());
    return commands;
}

}  // namespace tarvex
