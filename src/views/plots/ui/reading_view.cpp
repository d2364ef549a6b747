/*
 * Handles painting, updates, mouse input and menu commands for a window that shows either a
 * profile or a spectrum. The state and decisions sit in m_core, and the mode flag
 * m_core.m_bSpectrum steers tools, menus and set-up alike. The first OnUpdate fills the core from
 * the document; from then on commands change the core, bring the scroll layout into line and
 * repaint. The two-click slope tool runs through OnLeftDown, OnMouseMove and PaintOverlay, which
 * share m_nSlopeState and the two slope points.
 */
#include "views/plots/ui/reading_view.h"

#include <algorithm>
#include <optional>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

#include "gui/command_ids.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/ui/doc_view_classes.h"
#include "model/ui/survey_document.h"
#include "model/view_state/plot_state.h"
#include "platform/message_box.h"
#include "views/map/ui/frame.h"
#include "views/map/ui/map_scene_painter.h"
#include "views/map/zoom_math.h"
#include "views/plots/profile_readings_edits.h"
#include "views/plots/spectrum_view_math.h"
#include "views/plots/ui/field_vert_scale.h"
#include "views/plots/ui/one_page_printout.h"
#include "views/plots/ui/plot_context_menu.h"
#include "views/plots/ui/plot_sens_sel_dlg.h"
#include "views/plots/ui/profile_painter.h"

namespace tarvex {

wxIMPLEMENT_DYNAMIC_CLASS(CReadingView, CTXView);

namespace {

// The document runs this on each profile window after its data changed.
const bool kRegistered = [] {
    // The hook receives a plain wxView, so the cast filters it: a null pointer or a view of
    // another class is passed over silently.
    HooksOf(ViewClass::Reading).recompute = [](wxView* view) {
        if (auto* reading = dynamic_cast<CReadingView*>(view)) reading->ShowChangedReadings();
    };
    // The value carries no information; initialising the constant is what runs the lambda and
    // installs the hook before any window asks for it.
    return true;
}();

}  // namespace

// The runner is a function-local static, so it exists from the first call, whichever source file
// makes it. It starts empty, and RunPlotDialog then shows the dialog modally.
PlotDialogRunner& PlotDialogRunnerHook() {
    static PlotDialogRunner runner;
    return runner;
}

int RunPlotDialog(wxDialog& dialog) {
    PlotDialogRunner& runner = PlotDialogRunnerHook();
    return runner ? runner(dialog) : dialog.ShowModal();
}

CReadingView::CReadingView() {
    (void)kRegistered;
    LoadMeshSettings(3);
}

CReadingView::~CReadingView() = default;

void CReadingView::PaintOverlay(wxDC& dc) {
    if (GetTool() == ViewTool::Slope && m_nSlopeState == 2) {
        // The rubber line of the slope tool, drawn over the picture; moving the mouse repaints
        // from the picture, which takes the old line away.
        dc.SetPen(*wxWHITE_PEN);
        // A solid white line goes under the dotted black one, so the gaps between the dots are
        // white and the line stays visible on dark and light parts of the picture.
        dc.DrawLine(m_ptSlopeStart, m_ptSlopeEnd);
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.DrawLine(m_ptSlopeStart, m_ptSlopeEnd);
    }
}

void CReadingView::PaintPicture(wxDC& dc, bool printing, wxSize total) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    // The DC may belong to a bitmap or a printer and bring its own font; the canvas font replaces
    // it before anything is measured or drawn.
    if (wxScrolledCanvas* canvas = GetCanvas()) dc.SetFont(canvas->GetFont());
    std::vector<QueuedFlag> flags;
    PaintProfile(dc, m_core, *doc, m_strTitle, printing, total, flags);
    // This member outlives one painting, so it is cleared here; otherwise the first flag would be
    // drawn with a position left from an earlier picture. The flags are queued by PaintProfile and
    // drawn after it, which puts them on top of the curves.
    m_ptPrevFlag = wxPoint(-1, -1);
    for (const QueuedFlag& f : flags) DrawFlag(dc, f.x, f.y, f.number);
    DrawGridLines(dc, printing);
}

// Only the first call with a document sets the window up; later calls just repaint. Changed
// readings arrive through the recompute hook instead.
void CReadingView::OnUpdate(wxView*, wxObject*) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    if (!m_bInitialised) {
        m_bInitialised = true;
        m_core.InitialUpdate(*doc, Metrics());
        if (m_core.m_nLineEnd1 >= 0 && m_core.m_nLineEnd2 >= 0) {
            // Opened on a line: the set-up offers the whole line, so a narrowed spectrum
            // can be widened again.
            m_nHitPosition1 = m_core.m_nLineEnd1;
            m_nHitPosition2 = m_core.m_nLineEnd2;
        } else if (doc->m_pPositionArray) {
            // Without line ends, the positions are looked up from the reading indices of the shown
            // stretch. If the document has no position array, both stay at -1.
            m_nHitPosition1 =
                PositionOfReading(*doc->m_pPositionArray, m_core.m_posFirst.m_nReadingIndex);
            m_nHitPosition2 =
                PositionOfReading(*doc->m_pPositionArray, m_core.m_posSecond.m_nReadingIndex);
        }
        int from = 0, to = 0;
        // The order matters: the spectrum first, then its model, then the ranges taken from them,
        // and the layout last because it depends on the ranges.
        if (m_core.m_bSpectrum && m_core.SpectrumReadings(from, to)) {
            RunComputeSpectrum(m_core.m_nSpectrumChannel, from, to);
            // RunComputeSpectrum can end without a spectrum, after an estimation error, or without
            // a model; in both cases the model is computed here.
            if (!m_core.HasSpectrum() || m_core.m_pdModel.empty())
                m_core.ComputeSpectrumModel(*doc);
            m_core.ComputeSensorRanges(*doc);
            m_core.RecalcLayout(*doc, Metrics());
        }
        SyncLayout();
    }
    Refresh(true);
}

wxPrintout* CReadingView::OnCreatePrintout() {
    // The printout calls back into this view for its page, so the view must outlive it.
    return new OnePagePrintout("Profile", [this](wxDC& dc) { PrintPage(dc); });
}

bool CReadingView::StatusPaneText(int paneId, wxString& text) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return false;
    switch (paneId) {
        case cmd::kPaneReading:
            text = m_core.ReadingNumberText();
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

int CReadingView::GetPlotType() const { return m_core.m_bSpectrum ? kPlotSpectrum : kPlotProfile; }

// In profile mode a comes from m_posSecond and b from m_posFirst, and nothing is sorted. With
// m_posFirst at time 100 and m_posSecond at 160, a is 160 and b is 100.
void CReadingView::GetValueRange(double& a, double& b) const {
    if (m_core.m_bSpectrum) {
        a = m_core.m_fFreqMin;
        b = m_core.m_fFreqMax;
    } else {
        a = m_core.m_posSecond.m_dTime;
        b = m_core.m_posFirst.m_dTime;
    }
}

// The two tools exclude each other: slope needs a computed spectrum, range selection needs profile
// mode and a document. The slope condition matches the one on the kSlopeTool command, and the two
// should change together.
bool CReadingView::IsOwnToolEnabled(ViewTool tool) const {
    switch (tool) {
        case ViewTool::Slope:
            return m_core.m_bSpectrum && m_core.HasSpectrum();
        case ViewTool::RangeSelect:
            return !m_core.m_bSpectrum && GetDocument() != nullptr;
        default:
            return false;
    }
}

void CReadingView::ZoomToRect(int x1, int y1, int x2, int y2) {
    CTarvex96Doc* doc = GetDocument();
    // When the core turns the rectangle down it returns false, and the scroll layout is left
    // alone.
    if (doc && m_core.ZoomToRect(*doc, x1, y1, x2, y2, Metrics())) SyncLayout();
}

// ---- mouse -------------------------------------------------------------------------------------

void CReadingView::OnMouseMove(wxMouseEvent& event) {
    const wxPoint scroll = GetScrollPosition();
    m_core.Hover(event.GetX(), event.GetY(), scroll.x, scroll.y);
    if (GetTool() == ViewTool::Slope && m_nSlopeState == 2 && GetCanvas()) {
        m_ptSlopeEnd = ClientToLogical(event.GetPosition());
        // Repainting without erasing the background avoids flicker; the repaint reaches
        // PaintOverlay, which draws the line to the new end point.
        GetCanvas()->Refresh(false);
    }
    CTXView::OnMouseMove(event);
}

void CReadingView::OnLeftDown(wxMouseEvent& event) {
    // Switching to another tool between the two clicks leaves the state at 1 or 2. The next click
    // then lands here, resets it to 0 and is handled as an ordinary click by the base view.
    if (GetTool() != ViewTool::Slope || m_nSlopeState == 0) {
        m_nSlopeState = 0;
        CTXView::OnLeftDown(event);
        return;
    }
    if (GetCanvas()) GetCanvas()->SetFocus();
    m_ptSlopeEnd = ClientToLogical(event.GetPosition());
    if (m_nSlopeState == 1) {
        // Both ends start at the same point, so the line has no length until the mouse moves.
        m_ptSlopeStart = m_ptSlopeEnd;
        m_nSlopeState = 2;
        return;
    }
    // The state is cleared before the tool is switched and the slope applied, so a repaint during
    // either step no longer draws the rubber line.
    m_nSlopeState = 0;
    ToggleSlopeTool();
    DefineSlope(m_ptSlopeStart, m_ptSlopeEnd);
}

PlotMenuMode CReadingView::ContextMenuMode() const {
    return m_core.m_bSpectrum ? PlotMenuMode::Spectrum : PlotMenuMode::Profile;
}

// ---- commands ------------------------------------------------------------------------------

void CReadingView::OnPlotAllSensors() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    m_core.PlotAllSensors(*doc, Metrics());
    // Core calls that are given Metrics() are followed by SyncLayout; where only core fields were
    // changed, as in the dialog commands below, RecalcLayout is used.
    SyncLayout();
    Refresh(true);
}

void CReadingView::OnPlotSensorsSetup() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    if (m_core.m_bSpectrum) return OnSpectrumSetup();
    // The count is read from the document again each time, since its channels may have changed
    // since the window opened.
    m_core.m_nSensorCount = ChannelCountOf(*doc);
    SensorSetupInput in;
    in.channelCount = m_core.m_nSensorCount;
    in.columnData = doc->m_bXyzData != 0;
    in.resistivity = HasLineNotes(*doc);
    in.multiReceiver = doc->HasMultipleReceivers();
    in.receivers = doc->ReceiverCount();
    in.aurixData = doc->HoldsAurixData();
    in.aurixMethod = doc->m_nAurixMethod;
    SensorSetupEntries entries =
        MakeSensorSetupEntries(in, m_core.m_aPlotted, ChannelNamesOf(*doc));

    CPlotSensSelDlg dialog(GetCanvas(), entries.entryCount, entries.names, entries.selection);
    if (RunPlotDialog(dialog) != wxID_OK) return;
    // The dialog reports ticks by row, and entries.offered ties the rows back to channels. A
    // cancelled dialog never gets here, so m_aPlotted keeps its old choice.
    m_core.m_bAllPlotted =
        ApplySensorSetup(dialog.Selection(), entries.offered, m_core.m_aPlotted, PlotState());
    // The colours are fetched again after the dialog was accepted, before the repaint that uses
    // them.
    m_core.m_aColors = ProfileViewColours();
    RecalcLayout();
    Refresh(true);
}

void CReadingView::OnSetMinMaxField() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    m_core.m_nSensorCount = ChannelCountOf(*doc);
    const FieldRangeDefaults defaults =
        DefaultFieldRange(m_core.m_aPlotted, m_core.m_adMin, m_core.m_adMax);
    float minimum = 0.0f, maximum = 0.0f;
    FieldRangeVerdict verdict = FieldRangeVerdict::Automatic;
    // Cancelling returns before the core's range is touched. The verdict travels with the two
    // numbers, so ApplyFieldRange can tell an automatic range from an entered one.
    if (!AskFieldRange(defaults, minimum, maximum, verdict)) return;
    ApplyFieldRange(m_core, minimum, maximum, verdict);
    RecalcLayout();
    Refresh(true);
}

void CReadingView::OnNewWindow() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    // The new window shows this window's stretch; this window stays as it is.
    doc->m_posPlotFirst = m_core.m_posFirst;
    doc->m_posPlotSecond = m_core.m_posSecond;
    // The stretch is handed over through the document, so both fields have to be set before this
    // call.
    doc->OpenReadingView();
}

ViewCommands<CReadingView> CReadingView::OwnCommands() {
    using View = CReadingView;
    constexpr WindowKinds kProfile = KindsOf(WindowKind::Profile);
    const auto spectrum = [](View& v) { return v.m_core.m_bSpectrum != 0; };
    // An entry without places gets no menu item from this table, and one without enabled sets no
    // condition here. The callbacks receive the view as an argument and capture none, so one table
    // can serve several windows.
    return {
        {.id = cmd::kTrueCoordinates, .enabled = [](View&) { return false; }},
        {.id = cmd::kSetMinMaxField,
         .run = [](View& v) { v.OnSetMinMaxField(); },
         .places = {{slot::kScale, kProfile, "&Set Min and Max Field", false, false, 200, true}}},
        // A spectrum shows no sensors to tick.
        {.id = cmd::kPlotAllSensors,
         .run = [](View& v) { v.OnPlotAllSensors(); },
         .enabled = [](View& v) { return !v.m_core.m_bSpectrum; },
         .checked = [](View& v) { return !v.m_core.m_bSpectrum && v.m_core.m_bAllPlotted != 0; },
         .places = {{slot::kPlot, kProfile, "Plot &All Sensors", true, false, 10}}},
        {.id = cmd::kPlotSensorsSetup,
         .run = [](View& v) { v.OnPlotSensorsSetup(); },
         .places = {{slot::kPlot, kProfile, "Plot Sensors S&etup", false, false, 20}}},
        {.id = cmd::kNewWindow,
         .run = [](View& v) { v.OnNewWindow(); },
         .places = {{slot::kWindow, kProfile, "&New Window", false, false, 10}}},
        {.id = cmd::kViewMapWindow,
         .run =
             [](View& v) {
                 if (CTarvex96Doc* doc = v.GetDocument()) doc->ShowMapView();
             },
         .places = {{slot::kWindow, kProfile, "&View Map Window", false, false, 20}}},
        // An undo of the map's geometry is the map's: this window names none.
        {.id = cmd::kEditUndo,
         .run = [](View& v) { v.OnUndo(); },
         .enabled =
             [](View& v) {
                 const CTarvex96Doc* doc = v.GetDocument();
                 return doc && doc->m_nUndoKind != kUndoGeometry && UndoAvailable(v);
             },
         .text = [](View& v) -> std::optional<wxString> {
             // This tests the same undo kind as the enabled callback, so the greyed item shows the
             // plain word and not the name of a map edit.
             const CTarvex96Doc* doc = v.GetDocument();
             if (doc && doc->m_nUndoKind == kUndoGeometry) return wxString("&Undo");
             return UndoLabel(v);
         },
         .places = {{slot::kEdit, kProfile, "&Undo", false, false, 10}}},
        {cmd::kSetFrequencyRange, [](View& v) { v.OnSetFrequencyRange(); }, spectrum},
        {cmd::kSlopeTool, [](View& v) { v.OnDefineSlope(); },
         [](View& v) { return v.m_core.m_bSpectrum != 0 && v.m_core.HasSpectrum(); }},
    };
}

const ViewCommands<CTXView>& CReadingView::Commands() const {
    // The joined table is built on the first call and then shared by all profile windows, so it
    // must not depend on the state of the view that happens to ask first.
    static const ViewCommands<CTXView> commands =
        OwnThenBase(JoinedCommands(EditCommands(), OwnCommands()), SharedCommands());
    return commands;
}

}  // namespace tarvex
