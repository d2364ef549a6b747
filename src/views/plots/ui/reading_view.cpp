#include "views/plots/ui/reading_view.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/mdi.h>
#include <wx/textdlg.h>

#include <algorithm>

#include "app/settings.h"
#include "app/ui/menus.h"
#include "model/containers/reading_array.h"
#include "model/ui/doc_view_classes.h"
#include "model/ui/tarvex96_doc.h"
#include "platform/message_box.h"
#include "views/map/ui/frame.h"
#include "views/map/zoom_math.h"
#include "views/plots/plot_state.h"
#include "views/plots/ui/field_vert_scale.h"
#include "views/plots/ui/plot_command_ids.h"
#include "views/plots/ui/plot_context_menu.h"
#include "views/plots/ui/plot_sens_sel_dlg.h"
#include "views/plots/ui/profile_menus.h"
#include "views/plots/ui/profile_painter.h"
#include "views/plots/ui/profile_printout.h"

namespace tarvex {

wxIMPLEMENT_DYNAMIC_CLASS(CReadingView, wxView);

namespace {

constexpr int kScrollUnit = 10;

// The scrolling drawing area; every event goes to the view.
class ProfileCanvas : public wxScrolledCanvas {
public:
    ProfileCanvas(CReadingView* view, wxWindow* parent)
        : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS),
          m_view(view) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetScrollRate(kScrollUnit, kScrollUnit);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            m_view->Paint(dc);
        });
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            e.Skip();
            m_view->OnCanvasSize();
        });
        Bind(wxEVT_MOTION, &CReadingView::OnMouseMove, m_view);
        Bind(wxEVT_LEFT_DOWN, &CReadingView::OnLeftDown, m_view);
        Bind(wxEVT_LEFT_UP, &CReadingView::OnLeftUp, m_view);
        Bind(wxEVT_CONTEXT_MENU, &CReadingView::OnContextMenu, m_view);
        Bind(wxEVT_KEY_DOWN, &CReadingView::OnKeyDown, m_view);
        Bind(wxEVT_KEY_UP, &CReadingView::OnKeyUp, m_view);
        Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
            e.Skip();
            m_view->OnFocus();
        });
    }

private:
    CReadingView* m_view;
};

CMainFrame* MainFrame() {
    return wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, CMainFrame);
}

// The document runs this on each profile window after its data changed.
const bool kRegistered = [] {
    HooksOf(ViewClass::Reading).recompute = [](wxView* view) {
        if (auto* reading = dynamic_cast<CReadingView*>(view)) {
            reading->ComputeSensorRanges();
            reading->RecalcLayout();
            reading->Refresh(true);
        }
    };
    return true;
}();

}  // namespace

PlotDialogRunner& PlotDialogRunnerHook() {
    static PlotDialogRunner runner;
    return runner;
}

int RunPlotDialog(wxDialog& dialog) {
    PlotDialogRunner& runner = PlotDialogRunnerHook();
    return runner ? runner(dialog) : dialog.ShowModal();
}

CReadingView::CReadingView() { (void)kRegistered; }

CReadingView::~CReadingView() = default;

CTarvex96Doc* CReadingView::GetDocument() const {
    return dynamic_cast<CTarvex96Doc*>(wxView::GetDocument());
}

bool CReadingView::OnCreate(wxDocument* doc, long) {
    auto* parent = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxMDIParentFrame);
    if (!parent) return false;
    auto* frame = new CFrame(doc, this, parent, doc->GetUserReadableName());
    // The window carries the profile template's menus while it is active.
    wxMenuBar* bar = BuildTemplateMenuBar(155);
    AddProfileMenus(*bar);
    frame->SetMenuBar(bar);
    m_canvas = new ProfileCanvas(this, frame);
    SetFrame(frame);
    BindCommands();
    m_core.m_bFirstDraw = 1;
    return true;
}

void CReadingView::OnDraw(wxDC* dc) {
    if (dc) Paint(*dc);
}

void CReadingView::OnUpdate(wxView*, wxObject*) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    if (!m_bInitialised) {
        m_bInitialised = true;
        m_core.InitialUpdate(*doc, Metrics());
        UpdateScrollSizes();
    }
    Refresh(true);
}

bool CReadingView::OnClose(bool deleteWindow) {
    if (!wxView::OnClose(deleteWindow)) return false;
    Activate(false);
    return true;
}

void CReadingView::OnActivateView(bool activate, wxView*, wxView*) {
    if (!activate) return;
    if (CMainFrame* main = MainFrame()) main->SetReadingIndicators();
}

wxPrintout* CReadingView::OnCreatePrintout() { return new ProfilePrintout(this); }

bool CReadingView::StatusPaneText(int paneId, wxString& text) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return false;
    switch (paneId) {
        case cmd::kPaneReading: text = m_core.ReadingNumberText(); return true;
        case cmd::kPaneField: text = m_core.FieldText(); return true;
        case cmd::kPaneDateTime: text = m_core.DateTimeText(*doc); return true;
        default: return false;
    }
}

// ---- layout ----------------------------------------------------------------------------------

TextMetrics CReadingView::Metrics() {
    if (!m_canvas) return m_core.m_metrics;
    wxClientDC dc(m_canvas);
    dc.SetFont(m_canvas->GetFont());
    return MeasureText(dc);
}

wxSize CReadingView::TotalSize() const {
    const PlotLayout& L = m_core.m_layout;
    return {L.cx + 2 * L.marginX, L.cy + 2 * L.marginY};
}

wxPoint CReadingView::ScrollOffset() const {
    return m_canvas ? m_canvas->CalcUnscrolledPosition(wxPoint(0, 0)) : wxPoint();
}

void CReadingView::UpdateScrollSizes() {
    if (m_canvas) m_canvas->SetVirtualSize(TotalSize());
}

void CReadingView::ComputeSensorRanges() {
    if (CTarvex96Doc* doc = GetDocument()) m_core.ComputeSensorRanges(*doc);
}

void CReadingView::RecalcLayout() {
    if (CTarvex96Doc* doc = GetDocument()) m_core.RecalcLayout(*doc, Metrics());
    UpdateScrollSizes();
}

void CReadingView::Refresh(bool) {
    m_bBufferValid = false;
    if (m_canvas) m_canvas->Refresh(false);
}

void CReadingView::FitInWindow() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || !m_canvas) return;
    const wxSize client = m_canvas->GetClientSize();
    m_core.FitInWindow(*doc, client.x, client.y, Metrics());
    UpdateScrollSizes();
    Refresh(true);
}

void CReadingView::OnCanvasSize() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || !m_bInitialised || m_core.m_bFirstDraw) return;
    const wxSize client = m_canvas->GetClientSize();
    if (m_core.OnSize(*doc, client.x, client.y, Metrics())) {
        UpdateScrollSizes();
        Refresh(true);
    }
}

// ---- painting ----------------------------------------------------------------------------------

wxBitmap CReadingView::RenderToBitmap() {
    const wxSize total = TotalSize();
    wxBitmap bitmap(std::max(total.x, 1), std::max(total.y, 1), 24);
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return bitmap;
    wxMemoryDC dc(bitmap);
    dc.SetFont(m_canvas ? m_canvas->GetFont() : *wxNORMAL_FONT);
    PaintProfile(dc, m_core, *doc, m_strTitle, false, total);
    return bitmap;
}

void CReadingView::Paint(wxDC& dc) {
    CTarvex96Doc* doc = GetDocument();
    const wxSize client = m_canvas ? m_canvas->GetClientSize() : wxSize();
    dc.SetBackground(wxBrush(wxColour(0, 0, 255)));
    dc.Clear();
    if (!doc || !m_bInitialised) return;
    if (m_core.m_bFirstDraw) {
        // The first paint only fits the plot to the window; the fit paints again.
        m_core.m_bFirstDraw = 0;
        FitInWindow();
        return;
    }
    const wxSize total = TotalSize();
    const wxPoint origin = ScrollOffset();
    if (!m_bBufferValid && BufferFitsMemory(total.x, total.y, AvailablePhysicalMemory())) {
        wxBusyCursor wait;
        m_buffer = RenderToBitmap();
        m_bBufferValid = m_buffer.IsOk();
    }
    if (m_bBufferValid) {
        wxMemoryDC source(m_buffer);
        const int w = std::min(client.x, total.x - origin.x), h = std::min(client.y, total.y - origin.y);
        if (w > 0 && h > 0) dc.Blit(0, 0, w, h, &source, origin.x, origin.y);
    } else {
        // Too large for a picture in memory: draw straight onto the window.
        wxBusyCursor wait;
        dc.SetDeviceOrigin(-origin.x, -origin.y);
        dc.SetFont(m_canvas->GetFont());
        PaintProfile(dc, m_core, *doc, m_strTitle, false, total);
        dc.SetDeviceOrigin(0, 0);
    }
    if (m_bBand) {
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(wxRect(m_bandAnchor - origin, m_bandEnd - origin));
    }
}

void CReadingView::PrintPage(wxDC& dc) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    PlotLayout& L = m_core.m_layout;
    const std::int32_t savedCx = L.cx, savedCy = L.cy;
    dc.SetFont(m_canvas ? m_canvas->GetFont() : *wxNORMAL_FONT);
    m_core.RecalcLayout(*doc, MeasureText(dc));
    const PlotSize page = FitPlotSize(dc.GetSize().x, dc.GetSize().y, L.marginX, L.marginY, false, 10);
    L.cx = page.cx;
    L.cy = page.cy;
    PaintProfile(dc, m_core, *doc, m_strTitle, true, dc.GetSize());
    L.cx = savedCx;
    L.cy = savedCy;
    RecalcLayout();
}

// ---- mouse and keys -------------------------------------------------------------------------

void CReadingView::OnMouseMove(wxMouseEvent& event) {
    const wxPoint origin = ScrollOffset();
    m_core.Hover(event.GetX(), event.GetY(), origin.x, origin.y);
    if (m_bBand && event.LeftIsDown()) {
        m_bandEnd = event.GetPosition() + origin;
        m_canvas->Refresh(false);
    }
    event.Skip();
}

void CReadingView::ZoomAtPoint(ProfileZoom step, wxPoint client) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    ZoomStepStart start;
    const wxSize before = TotalSize();
    const wxPoint origin = ScrollOffset();
    start.oldW = before.x;
    start.oldH = before.y;
    start.scrollX = origin.x;
    start.scrollY = origin.y;
    start.clickX = client.x;
    start.clickY = client.y;
    m_core.Zoom(step, *doc, Metrics());
    UpdateScrollSizes();
    const wxSize after = TotalSize();
    const wxSize size = m_canvas->GetClientSize();
    const ZoomScroll scroll = EndZoomScroll(start, after.x, after.y, m_core.m_layout.marginX,
                                            m_core.m_layout.marginY, size.x, size.y);
    if (scroll.scroll) m_canvas->Scroll(scroll.x / kScrollUnit, scroll.y / kScrollUnit);
    Refresh(true);
}

void CReadingView::OnLeftDown(wxMouseEvent& event) {
    m_canvas->SetFocus();
    const wxPoint at = event.GetPosition();
    switch (m_tool.Tool()) {
        case ViewTool::ZoomInXY: ZoomAtPoint(ProfileZoom::InXY, at); return;
        case ViewTool::ZoomOutXY: ZoomAtPoint(ProfileZoom::OutXY, at); return;
        case ViewTool::ZoomInX: ZoomAtPoint(ProfileZoom::InX, at); return;
        case ViewTool::ZoomInY: ZoomAtPoint(ProfileZoom::InY, at); return;
        case ViewTool::ZoomOutX: ZoomAtPoint(ProfileZoom::OutX, at); return;
        case ViewTool::ZoomOutY: ZoomAtPoint(ProfileZoom::OutY, at); return;
        case ViewTool::WindowZoom:
            m_bBand = true;
            m_bandAnchor = m_bandEnd = at + ScrollOffset();
            if (!m_canvas->HasCapture()) m_canvas->CaptureMouse();
            return;
        default: event.Skip();
    }
}

void CReadingView::OnLeftUp(wxMouseEvent& event) {
    if (!m_bBand) {
        event.Skip();
        return;
    }
    m_bBand = false;
    if (m_canvas->HasCapture()) m_canvas->ReleaseMouse();
    m_bandEnd = event.GetPosition() + ScrollOffset();
    CTarvex96Doc* doc = GetDocument();
    if (doc && BandHasArea(m_bandAnchor.x, m_bandAnchor.y, m_bandEnd.x, m_bandEnd.y) &&
        m_core.ZoomToRect(*doc, m_bandAnchor.x, m_bandAnchor.y, m_bandEnd.x, m_bandEnd.y, Metrics()))
        UpdateScrollSizes();
    Refresh(true);
}

void CReadingView::OnContextMenu(wxContextMenuEvent& event) {
    wxPoint at = event.GetPosition();
    at = at == wxDefaultPosition ? wxPoint(0, 0) : m_canvas->ScreenToClient(at);
    std::unique_ptr<wxMenu> menu = ContextMenuAt(at.x, at.y);
    if (!menu) {
        EditTitle();
        return;
    }
    m_canvas->PopupMenu(menu.get(), at);
}

std::unique_ptr<wxMenu> CReadingView::ContextMenuAt(int x, int y) {
    const wxPoint origin = ScrollOffset();
    if (IsTitleClick(x + origin.x, y + origin.y, TotalSize().x, m_core.m_layout.marginY))
        return nullptr;
    return BuildPlotContextMenu(m_core.m_bSpectrum ? PlotMenuMode::Spectrum : PlotMenuMode::Profile,
                                m_core.m_bAllPlotted != 0);
}

void CReadingView::EditTitle() {
    wxTextEntryDialog dialog(m_canvas, "Plot title:", "Plot Title", wxString::FromUTF8(m_strTitle));
    if (RunPlotDialog(dialog) != wxID_OK) return;
    m_strTitle = dialog.GetValue().utf8_string();
    Refresh(true);
}

void CReadingView::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_SHIFT) {
        m_tool.ShiftDown();
        return;
    }
    const bool ctrl = event.ControlDown();
    const wxSize client = m_canvas->GetClientSize();
    const wxSize total = TotalSize();
    wxPoint origin = ScrollOffset();
    const int lineX = client.x / 10 + 1, lineY = client.y / 10 + 1;
    switch (key) {
        case WXK_PAGEUP: (ctrl ? origin.x : origin.y) -= ctrl ? client.x : client.y; break;
        case WXK_PAGEDOWN: (ctrl ? origin.x : origin.y) += ctrl ? client.x : client.y; break;
        case WXK_HOME: (ctrl ? origin.x : origin.y) = 0; break;
        case WXK_END: (ctrl ? origin.x : origin.y) = ctrl ? total.x : total.y; break;
        case WXK_LEFT: origin.x -= lineX; break;
        case WXK_RIGHT: origin.x += lineX; break;
        case WXK_UP: origin.y -= lineY; break;
        case WXK_DOWN: origin.y += lineY; break;
        default: event.Skip(); return;
    }
    origin.x = std::clamp(origin.x, 0, std::max(0, total.x - client.x));
    origin.y = std::clamp(origin.y, 0, std::max(0, total.y - client.y));
    m_canvas->Scroll(origin.x / kScrollUnit, origin.y / kScrollUnit);
}

void CReadingView::OnKeyUp(wxKeyEvent& event) {
    // Releasing Shift swaps the zoom direction back, as the time views do.
    if (event.GetKeyCode() == WXK_SHIFT) m_tool.ShiftUp();
    event.Skip();
}

void CReadingView::OnFocus() {
    if (CMainFrame* main = MainFrame()) main->SetReadingIndicators();
}

// ---- commands ------------------------------------------------------------------------------

void CReadingView::ChooseTool(ViewTool tool) { m_tool.Choose(tool); }

void CReadingView::OnAlwaysFit() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || !m_canvas) return;
    m_tool.Reset();
    const wxSize client = m_canvas->GetClientSize();
    m_core.ToggleAlwaysFit(*doc, client.x, client.y, Metrics());
    UpdateScrollSizes();
    Refresh(true);
}

void CReadingView::OnPlotAllSensors() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    m_core.PlotAllSensors(*doc, Metrics());
    UpdateScrollSizes();
    Refresh(true);
}

void CReadingView::OnPlotSensorsSetup() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || m_core.m_bSpectrum) return;  // the spectral set-up comes with the spectrum
    m_core.m_nSensorCount = std::clamp(doc->m_nChannelCount, 0, kMaxChannels);
    SensorSetupInput in;
    in.channelCount = m_core.m_nSensorCount;
    in.columnData = doc->m_bXyzData != 0;
    in.resistivity = HasLineNotes(*doc);
    in.multiReceiver = doc->m_bMultiReceiver != 0;
    in.receivers = doc->m_nReceivers;
    in.aurixData = AppSettings().document.g_bAurixData != 0;
    in.aurixMethod = doc->m_nAurixMethod;
    std::vector<std::string> names;
    for (int i = 0; i < m_core.m_nSensorCount; ++i) names.emplace_back(doc->m_aChannelNames[i]);
    SensorSetupEntries entries = MakeSensorSetupEntries(in, m_core.m_aPlotted, names);

    CPlotSensSelDlg dialog(m_canvas, entries.entryCount, entries.names, entries.selection);
    if (RunPlotDialog(dialog) != wxID_OK) return;
    m_core.m_bAllPlotted =
        ApplySensorSetup(dialog.Selection(), entries.offered, m_core.m_aPlotted, PlotState());
    m_core.m_aColors = ProfileViewColours();
    RecalcLayout();
    Refresh(true);
}

void CReadingView::OnSetMinMaxField() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    m_core.m_nSensorCount = std::clamp(doc->m_nChannelCount, 0, kMaxChannels);
    const FieldRangeDefaults defaults = DefaultFieldRange(m_core.m_aPlotted, m_core.m_adMin, m_core.m_adMax);
    float minimum = static_cast<float>(m_core.m_dRangeMin / 1000.0);
    float maximum = static_cast<float>(m_core.m_dRangeMax / 1000.0);
    for (;;) {
        CFieldVertScale dialog(m_canvas);
        dialog.m_dDefaultMin = defaults.min;
        dialog.m_dDefaultMax = defaults.max;
        dialog.m_fMinField = minimum;
        dialog.m_fMaxField = maximum;
        if (RunPlotDialog(dialog) != wxID_OK) return;
        minimum = dialog.m_fMinField;
        maximum = dialog.m_fMaxField;
        const FieldRangeVerdict verdict = JudgeFieldRange(minimum, maximum, defaults);
        if (verdict == FieldRangeVerdict::Refused) {
            ShowMessage(kFieldRangeRefused, MsgIcon::Warning);
            continue;
        }
        ApplyFieldRange(m_core, minimum, maximum, verdict);
        RecalcLayout();
        Refresh(true);
        return;
    }
}

void CReadingView::OnNewWindow() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    // The new window shows this window's stretch; this window stays as it is.
    doc->m_posPlotFirst = m_core.m_posFirst;
    doc->m_posPlotSecond = m_core.m_posSecond;
    doc->OpenReadingView();
}

void CReadingView::BindCommands() {
    const auto noDocument = [this] { return GetDocument() == nullptr; };
    const auto tool = [this](int id, ViewTool t, bool ZoomEnables::*enabled) {
        Bind(wxEVT_MENU, [this, t](wxCommandEvent&) { ChooseTool(t); }, id);
        Bind(wxEVT_UPDATE_UI, [this, enabled](wxUpdateUIEvent& e) {
            e.Enable(m_core.m_enables.*enabled);
        }, id);
    };
    tool(cmd::kZoomInXY, ViewTool::ZoomInXY, &ZoomEnables::inXY);
    tool(cmd::kZoomOutXY, ViewTool::ZoomOutXY, &ZoomEnables::outXY);
    tool(cmd::kZoomInX, ViewTool::ZoomInX, &ZoomEnables::inX);
    tool(cmd::kZoomInY, ViewTool::ZoomInY, &ZoomEnables::inY);
    tool(cmd::kZoomOutX, ViewTool::ZoomOutX, &ZoomEnables::outX);
    tool(cmd::kZoomOutY, ViewTool::ZoomOutY, &ZoomEnables::outY);
    tool(cmd::kWindowZoom, ViewTool::WindowZoom, &ZoomEnables::inXY);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { FitInWindow(); }, cmd::kFitInWindow);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_core.m_enables.fit); },
         cmd::kFitInWindow);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAlwaysFit(); }, cmd::kAlwaysFit);
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, cmd::kAlwaysFit);
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, cmd::kTrueCoordinates);

    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSetMinMaxField(); }, cmd::kSetMinMaxField);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnPlotAllSensors(); }, cmd::kPlotAllSensors);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        e.Enable(!m_core.m_bSpectrum);
        if (!m_core.m_bSpectrum) e.Check(m_core.m_bAllPlotted != 0);
    }, cmd::kPlotAllSensors);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnPlotSensorsSetup(); }, cmd::kPlotSensorsSetup);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnNewWindow(); }, cmd::kNewWindow);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (CTarvex96Doc* doc = GetDocument()) doc->ShowMapView();
    }, cmd::kViewMapWindow);

    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (CTarvex96Doc* doc = GetDocument()) doc->UndoAndRefresh();
    }, cmd::kEditUndo);
    Bind(wxEVT_UPDATE_UI, [this, noDocument](wxUpdateUIEvent& e) {
        if (noDocument()) return e.Enable(false);
        CTarvex96Doc* doc = GetDocument();
        if (doc->m_nUndoKind == 1) {
            e.SetText("&Undo");
            e.Enable(false);
            return;
        }
        e.SetText(wxString::FromUTF8(doc->m_strUndoText));
        e.Enable(doc->m_bUndoAvailable != 0);
    }, cmd::kEditUndo);

    // The readings edits, flags, spectrum set-up and grid lines arrive with their own work.
    for (int id : {cmd::kEditOffset, cmd::kRangeDespike, cmd::kSmoothSpline, cmd::kScaleChannel,
                   cmd::kSetFlag, cmd::kRemoveAllFlags, cmd::kSetFrequencyRange, cmd::kSlopeTool,
                   cmd::kGridLines, cmd::kSetGrids})
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, id);
    for (int id : {cmd::kPaneReading, cmd::kPaneField, cmd::kPaneDateTime})
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, id);
}

}  // namespace tarvex
