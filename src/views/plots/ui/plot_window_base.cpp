/*
 * Runs a plot window around a view core that does the layout, zoom and range arithmetic. Commands
 * and resizes change the core, SyncLayout copies the new layout into the base view's scroll size
 * and world rectangle, and a refresh brings the paint. Painting goes through a kept off-screen
 * picture where there is one, with the derived window supplying the picture and the overlay.
 * Smoothing and scaling work on the document's readings, after which ranges and layout are
 * computed anew.
 */
#include "views/plots/ui/plot_window_base.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "gui/command_ids.h"
#include "model/ui/survey_document.h"
#include "platform/message_box.h"
#include "settings/processing_settings.h"
#include "views/map/ui/frame.h"
#include "views/map/ui/map_scene_painter.h"
#include "views/map/zoom_math.h"
#include "views/plots/profile_text.h"
#include "views/plots/ui/field_vert_scale.h"
#include "views/plots/ui/profile_painter.h"
#include "views/plots/ui/reading_view.h"
#include "views/plots/ui/scale_data_channel_dlg.h"
#include "views/plots/ui/smooth_base_station_dlg.h"

namespace tarvex {

template <class ViewCore>
bool PlotWindowBase<ViewCore>::OnCreate(wxDocument* doc, long flags) {
    // The base class must succeed first, since the frame and canvas used below are obtained
    // through it.
    if (!CTXView::OnCreate(doc, flags)) return false;
    if (auto* frame = dynamic_cast<CFrame*>(GetFrame()))
        frame->CarryMenus(CarriedMenus(), TitleWord());
    if (wxScrolledCanvas* canvas = GetCanvas()) {
        canvas->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
            wxPoint at = e.GetPosition();
            // A menu opened from the keyboard may carry no position and is then placed at the
            // client origin. Real positions arrive in screen coordinates, while the title test and
            // the popup need client ones.
            at = at == wxDefaultPosition ? wxPoint(0, 0) : GetCanvas()->ScreenToClient(at);
            if (EditTitleOnClick(at.x, at.y)) return;
            if (std::unique_ptr<wxMenu> menu = ContextMenuAt(at.x, at.y))
                GetCanvas()->PopupMenu(menu.get(), at);
        });
        canvas->Bind(wxEVT_SET_FOCUS, [](wxFocusEvent& e) {
            // Skipping lets the canvas's normal focus handling run as well.
            e.Skip();
            if (IMainWindow* main = TheMainWindow()) main->SetReadingIndicators();
        });
    }
    m_core.m_bFirstDraw = 1;
    return true;
}

template <class ViewCore>
ViewCommands<CTXView> PlotWindowBase<ViewCore>::SharedCommands() {
    using View = PlotWindowBase<ViewCore>;
    ViewCommands<View> shared = {
        {cmd::kFitInWindow, [](View& v) { v.FitInWindow(); },
         [](View& v) { return v.m_core.m_enables.fit; }},
        {cmd::kAlwaysFit, [](View& v) { v.OnAlwaysFit(); }, [](View&) { return true; },
         [](View& v) { return v.m_core.m_bAlwaysFit != 0; }},
        // Grids belong to the 2-D and 3-D plots.
        {cmd::kSetGrids, {}, [](View&) { return false; }},
    };
    // The pane ids carry no action, only an enable test that always says yes.
    for (const int id : {cmd::kPaneReading, cmd::kPaneField, cmd::kPaneDateTime})
        shared.push_back({id, {}, [](View&) { return true; }});
    return OwnThenBase(shared, ToolCommands());
}

template <class ViewCore>
void PlotWindowBase<ViewCore>::OnDraw(wxDC* dc) {
    CTarvex96Doc* doc = GetDocument();
    // Nothing is drawn until m_bInitialised is set; this class only reads the flag.
    if (!dc || !doc || !m_bInitialised) return;
    const wxColour blue = ColourFromColorref(kPlotSurroundColour);
    if (m_core.m_bFirstDraw) {
        // The first paint only fits the plot to the window; the fit paints again.
        m_core.m_bFirstDraw = 0;
        dc->SetBackground(wxBrush(blue));
        dc->Clear();
        FitInWindow();
        return;
    }
    bool redraw = false;
    // There are three outcomes. A returned DC means the picture must be painted into the bitmap
    // and then shown. Null with redraw false means the kept picture still holds and is only
    // copied. Null with redraw true means there is no bitmap to paint into, so the picture goes
    // straight to the window.
    if (wxMemoryDC* picture = GetOffscreenDC(*dc, redraw)) {
        wxBusyCursor wait;
        ClearOffscreen(blue);
        PaintPicture(*picture, false, GetTotalSize());
        // The bitmap is released from the memory DC before the copy, because wxWidgets does not
        // allow a bitmap selected into one DC to be used freely elsewhere.
        DeselectOffscreenBitmap();
        BlitOffscreen(*dc, blue, false);
    } else if (!redraw) {
        BlitOffscreen(*dc, blue, false);
    } else {
        wxBusyCursor wait;
        PaintPicture(*dc, false, GetTotalSize());
    }
    // Drawn on the window's DC and not into the kept picture, so the overlay can change without
    // the curves being painted again.
    PaintOverlay(*dc);
}

template <class ViewCore>
void PlotWindowBase<ViewCore>::OnActivateView(bool activate, wxView*, wxView*) {
    if (!activate) return;
    if (IMainWindow* main = TheMainWindow()) main->SetReadingIndicators();
}

// ---- the base view's plot operations ------------------------------------------------------

template <class ViewCore>
void PlotWindowBase<ViewCore>::SetPlotSize(int cx, int cy) {
    // Changes the core's layout only; the base view's scroll size follows at the next SyncLayout.
    m_core.m_layout.cx = cx;
    m_core.m_layout.cy = cy;
}

template <class ViewCore>
void PlotWindowBase<ViewCore>::FormatAxisLabel(std::string& text, const std::string&, double value,
                                               double lineValue) {
    // A time grid line sits on a whole step of the time the window shows (the clock bias in
    // it) and is labelled with that time, where a reading is drawn under it.
    CTarvex96Doc* doc = GetDocument();
    // The core's label serves only as a test: when it is empty the line stays unlabelled. The text
    // itself is formatted from lineValue, not from value.
    text = doc && !m_core.AxisLabel(*doc, value).empty()
               ? FormatAxisTime(lineValue, doc->m_nBaseYear)
               : std::string();
}

template <class ViewCore>
void PlotWindowBase<ViewCore>::GetMargins(int& mx, int& my) const {
    mx = m_core.m_layout.marginX;
    my = m_core.m_layout.marginY;
}

template <class ViewCore>
bool PlotWindowBase<ViewCore>::IsToolEnabled(ViewTool tool) const {
    const ZoomEnables& e = m_core.m_enables;
    switch (tool) {
        case ViewTool::ZoomInXY:
        case ViewTool::WindowZoom:
            return e.inXY;
        case ViewTool::ZoomOutXY:
            return e.outXY;
        case ViewTool::ZoomInX:
            return e.inX;
        case ViewTool::ZoomInY:
            return e.inY;
        case ViewTool::ZoomOutX:
            return e.outX;
        case ViewTool::ZoomOutY:
            return e.outY;
        default:
            return IsOwnToolEnabled(tool);
    }
}

// ---- layout ----------------------------------------------------------------------------------

template <class ViewCore>
TextMetrics PlotWindowBase<ViewCore>::Metrics() {
    wxScrolledCanvas* canvas = GetCanvas();
    // Without a canvas there is nothing to measure on, so the metrics stored in the core are used.
    if (!canvas) return m_core.m_metrics;
    wxClientDC dc(canvas);
    dc.SetFont(canvas->GetFont());
    return MeasureText(dc);
}

template <class ViewCore>
void PlotWindowBase<ViewCore>::SyncLayout() {
    const PlotLayout& L = m_core.m_layout;
    // The margin counts on both sides: a plot 800 wide with a margin of 50 gives a total width of
    // 900. This must run after each layout change, or scrolling and the world rectangle keep
    // describing the old layout.
    SetTotalSize(L.cx + 2 * L.marginX, L.cy + 2 * L.marginY);
    m_rcWorld.left = L.left;
    m_rcWorld.top = L.top;
    m_rcWorld.right = L.right;
    m_rcWorld.bottom = L.bottom;
}

template <class ViewCore>
void PlotWindowBase<ViewCore>::ComputeSensorRanges() {
    if (CTarvex96Doc* doc = GetDocument()) m_core.ComputeSensorRanges(*doc);
}

template <class ViewCore>
void PlotWindowBase<ViewCore>::RecalcLayout() {
    // Leaves the repaint to the caller, which lets PrintPage use it to restore the screen layout.
    if (CTarvex96Doc* doc = GetDocument()) m_core.RecalcLayout(*doc, Metrics());
    SyncLayout();
}

template <class ViewCore>
void PlotWindowBase<ViewCore>::FitInWindow() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || !GetCanvas()) return;
    const wxSize client = GetClientSize();
    m_core.FitInWindow(*doc, client.x, client.y, Metrics());
    SyncLayout();
    Refresh(true);
}

template <class ViewCore>
void PlotWindowBase<ViewCore>::OnCanvasSize(wxSizeEvent& event) {
    event.Skip();
    AdaptToWindowSize();
}

template <class ViewCore>
void PlotWindowBase<ViewCore>::AdaptToWindowSize() {
    CTarvex96Doc* doc = GetDocument();
    // Before the first paint there is nothing to adapt, since OnDraw will fit the plot to the size
    // the window has by then.
    if (!doc || !m_bInitialised || m_core.m_bFirstDraw || !GetCanvas()) return;
    const wxSize client = GetClientSize();
    // A false result leaves the layout alone, so no repaint is requested.
    if (m_core.OnSize(*doc, client.x, client.y, Metrics())) {
        SyncLayout();
        Refresh(true);
    }
}

template <class ViewCore>
void PlotWindowBase<ViewCore>::ZoomAt(ProfileZoom step, int x, int y) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    // BeginZoomAt runs while the old layout still holds, and EndZoomAt only after SyncLayout has
    // handed over the new one. The pair brackets the change, so this order must stay.
    BeginZoomAt(x, y);
    m_core.Zoom(step, *doc, Metrics());
    SyncLayout();
    EndZoomAt();
    Refresh(true);
}

// ---- painting ----------------------------------------------------------------------------------

template <class ViewCore>
wxBitmap PlotWindowBase<ViewCore>::RenderToBitmap() {
    const wxSize total = GetTotalSize();
    // A bitmap needs at least one pixel each way, so an empty plot still gives a valid 1 by 1
    // picture.
    wxBitmap bitmap(std::max(total.x, 1), std::max(total.y, 1), 24);
    wxMemoryDC dc(bitmap);
    PaintPicture(dc, false, total);
    return bitmap;
}

template <class ViewCore>
void PlotWindowBase<ViewCore>::PrintPage(wxDC& dc) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    // This is a reference into the core, so the recalculation below also changes the margins read
    // through it. Only the plot size is saved, because the final RecalcLayout works out the rest
    // again.
    PlotLayout& L = m_core.m_layout;
    const std::int32_t savedCx = L.cx, savedCy = L.cy;
    if (wxScrolledCanvas* canvas = GetCanvas()) dc.SetFont(canvas->GetFont());
    // Text is measured on the page's DC, whose resolution differs from the screen's. The page size
    // is fitted afterwards because it depends on the margins that result.
    m_core.RecalcLayout(*doc, MeasureText(dc));
    const PlotSize page =
        FitPlotSize(dc.GetSize().x, dc.GetSize().y, L.marginX, L.marginY, false, 10);
    L.cx = page.cx;
    L.cy = page.cy;
    PaintPicture(dc, true, dc.GetSize());
    L.cx = savedCx;
    L.cy = savedCy;
    // The screen size is put back first, then the layout is recomputed with the canvas's text
    // metrics in place of the printer's.
    RecalcLayout();
}

template <class ViewCore>
std::unique_ptr<wxMenu> PlotWindowBase<ViewCore>::ContextMenuAt(int x, int y) {
    if (IsTitleClick(x, y, GetTotalSize().x, m_core.m_layout.marginY)) return nullptr;
    return BuildPlotContextMenu(ContextMenuMode(), m_core.m_bAllPlotted != 0);
}

// ---- commands ------------------------------------------------------------------------------

template <class ViewCore>
void PlotWindowBase<ViewCore>::ShowChangedReadings() {
    // Ranges come before the layout, so that the layout is computed with the new values in place.
    ComputeSensorRanges();
    RecalcLayout();
    Refresh(true);
}

template <class ViewCore>
void PlotWindowBase<ViewCore>::OnAlwaysFit() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || !GetCanvas()) return;
    ResetTool();
    const wxSize client = GetClientSize();
    m_core.ToggleAlwaysFit(*doc, client.x, client.y, Metrics());
    SyncLayout();
    Refresh(true);
}

template <class ViewCore>
bool PlotWindowBase<ViewCore>::AskFieldRange(const FieldRangeDefaults& defaults, float& minimum,
                                             float& maximum, FieldRangeVerdict& verdict) {
    // The core holds the range in thousandths of the dialog's unit: a stored 48500000 is shown as
    // 48500.
    minimum = static_cast<float>(m_core.m_dRangeMin / 1000.0);
    maximum = static_cast<float>(m_core.m_dRangeMax / 1000.0);
    for (;;) {
        // Each round makes a new dialog filled with the last values entered, so after a refusal
        // the user corrects them instead of starting over.
        CFieldVertScale dialog(GetCanvas());
        dialog.m_dDefaultMin = defaults.min;
        dialog.m_dDefaultMax = defaults.max;
        dialog.m_fMinField = minimum;
        dialog.m_fMaxField = maximum;
        // After a cancel the outputs are no answer: verdict may never have been set, and minimum
        // and maximum hold the starting values or the last refused ones.
        if (RunPlotDialog(dialog) != wxID_OK) return false;
        minimum = dialog.m_fMinField;
        maximum = dialog.m_fMaxField;
        verdict = JudgeFieldRange(minimum, maximum, defaults);
        if (verdict != FieldRangeVerdict::Refused) return true;
        ShowMessage(kFieldRangeRefused, MsgIcon::Warning);
    }
}

template <class ViewCore>
void PlotWindowBase<ViewCore>::SmoothWith(const ReadingsEditSetup& setup,
                                          const SmoothingState& state, bool showDialog) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    if (!EnsureSmoothingSelection(state, m_core.m_aPlotted, m_core.m_nSensorCount, setup)) return;
    ProcessingSettings& settings = AppProcessingSettings();
    SplineSmoothingChoice choice =
        SmoothingChoiceFor(state, settings.m_nBaseSmoothingDegree, setup);
    // This is the action that runs when the dialog is not shown.
    choice.action = SplineSmoothingAction::Preview;
    if (showDialog) {
        std::vector<std::string> names = ChannelNamesOf(*doc);
        // A negative listedChannels means no limit. Otherwise the list is only ever shortened: six
        // names with a limit of four leave the first four.
        if (setup.listedChannels >= 0 && static_cast<int>(names.size()) > setup.listedChannels)
            names.resize(static_cast<std::size_t>(setup.listedChannels));
        CSmoothBaseStationDlg dialog(GetCanvas(), choice, names);
        if (RunPlotDialog(dialog) != wxID_OK) return;
        TakeSmoothingChoice(choice, state);
        // Stored only after OK; the next call starts from this degree, with or without the dialog.
        settings.m_nBaseSmoothingDegree = choice.degree;
    }
    wxBusyCursor wait;
    const SmoothingOutcome outcome = RunSmoothing(*doc, setup, state, choice.action, choice.degree,
                                                  choice.acceptDifference != 0);
    // Removal needs just a repaint, with ranges and layout left as they are. Outcomes other than
    // this and Accepted fall through to the full recomputation at the end.
    if (outcome == SmoothingOutcome::Removed) return Refresh(true);
    // Accepted values are the document's: every window showing it follows.
    if (outcome == SmoothingOutcome::Accepted) return doc->RefreshAllViews();
    ShowChangedReadings();
}

template <class ViewCore>
void PlotWindowBase<ViewCore>::ScaleChannelBetween(int first, int last) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    ProcessingSettings& settings = AppProcessingSettings();
    CScaleDataChannelDlg dialog(GetCanvas(), ChannelNamesOf(*doc),
                                FirstPlottedChannel(m_core.m_aPlotted), settings.m_dBaseDataScale,
                                settings.m_dBaseDataBias);
    // The check gets the same first and last as the scaling below, so the values are judged
    // against the very readings they would change.
    dialog.SetCheck([doc, first, last](int channel, double scale, double bias) {
        return ScalingRefusal(*doc, channel, scale, bias, first, last);
    });
    if (RunPlotDialog(dialog) != wxID_OK) return;
    wxBusyCursor wait;
    ScaleChannelReadings(*doc, dialog.channel(), dialog.scale(), dialog.bias(), first, last);
    // Remembered only after OK, so the next dialog opens with the scale and bias last applied, and
    // a cancel leaves them as they were.
    settings.m_dBaseDataScale = dialog.scale();
    settings.m_dBaseDataBias = dialog.bias();
    ShowChangedReadings();
}

// The member bodies live in this file and the header declares these two instantiations extern. A
// window with another core type needs its own line here, or its members will not link.
template class PlotWindowBase<ProfileViewCore>;
template class PlotWindowBase<TimeViewCore>;

}  // namespace tarvex
