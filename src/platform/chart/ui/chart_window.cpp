/*
 * Shows a chart model in a window and turns mouse and key input into model changes. A left press
 * chooses the kind of drag and captures the mouse, motion turns the surface or moves the zoom
 * band, and the release or a lost capture ends in EndDrag. The handlers change state and ask for a
 * repaint; OnPaint then draws from the model, or from the snapshot while a zoom rectangle is
 * dragged.
 */
#include "platform/chart/ui/chart_window.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include "platform/chart/ui/chart_renderer.h"

namespace tarvex::chart {

namespace {

bool g_failCreation = false;

// Degrees the surface turns per pixel of drag.
constexpr double kDegreesPerPixel = 0.5;

}  // namespace

ChartWindow* ChartWindow::Create(wxWindow* parent, const wxPoint& pos, const wxSize& size,
                                 wxWindowID id) {
    if (g_failCreation || !parent) return nullptr;
    auto* window = new ChartWindow();
    // wxAutoBufferedPaintDC requires this style, and it is set before the native window exists.
    window->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Qualified because the static Create of this class hides the inherited one. After success the
    // parent owns the window and destroys it with its other children.
    if (!window->wxWindow::Create(parent, id, pos, size,
                                  wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE)) {
        delete window;
        return nullptr;
    }
    window->Bind(wxEVT_PAINT, &ChartWindow::OnPaint, window);
    window->Bind(wxEVT_SIZE, &ChartWindow::OnSize, window);
    window->Bind(wxEVT_LEFT_DOWN, &ChartWindow::OnLeftDown, window);
    window->Bind(wxEVT_LEFT_UP, &ChartWindow::OnLeftUp, window);
    window->Bind(wxEVT_MOTION, &ChartWindow::OnMotion, window);
    window->Bind(wxEVT_MOUSE_CAPTURE_LOST, &ChartWindow::OnCaptureLost, window);
    window->Bind(wxEVT_CHAR, &ChartWindow::OnChar, window);
    // The area goes first, since MeasureTextInWindowFonts hands the model's current area back to
    // it.
    window->UpdateScreenArea();
    window->MeasureTextInWindowFonts();
    return window;
}

void ChartWindow::FailCreationForTests(bool fail) { g_failCreation = fail; }

void ChartWindow::DrawTo(wxDC& dc, const wxRect& rect) const { DrawChart(dc, m_model, rect); }

void ChartWindow::UpdateScreenArea() {
    const wxSize size = GetClientSize();
    m_model.SetScreenArea({0, 0, size.x, size.y}, nullptr);
}

void ChartWindow::MeasureTextInWindowFonts() {
    // Text is measured in the window's own fonts, as the paint will draw it.
    const ChartWindow* self = this;
    // The fonts are looked up at each call, so a font changed in the model is measured correctly
    // later. The function holds this window's pointer, which is valid as long as the model, a
    // member of the window.
    m_model.SetScreenArea(m_model.ScreenArea(), [self](const std::string& text, FontRole role) {
        const wxFont font = WxFontOf(role == FontRole::Header ? self->m_model.HeaderFont()
                                                              : self->m_model.AxisFont());
        int w = 0, h = 0;
        self->GetTextExtent(wxString::FromUTF8(text), &w, &h, nullptr, nullptr, &font);
        return Pixel{w, h};
    });
}

void ChartWindow::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    UpdateScreenArea();
    const wxSize size = GetClientSize();
    if (m_drag == Drag::Zoom && m_snapshot.IsOk()) {
        // Only the picture and the band are drawn here, so moving the band does not compute the
        // chart again.
        dc.DrawBitmap(m_snapshot, 0, 0);
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // Built from two corners, wxRect sorts them, so a drag may go in any direction: (50,40) to
        // (20,10) gives a rectangle at (20,10).
        dc.DrawRectangle(wxRect(m_dragStart, m_dragLast));
        return;
    }
    DrawChart(dc, m_model, wxRect(0, 0, size.x, size.y));
}

void ChartWindow::OnSize(wxSizeEvent& event) {
    UpdateScreenArea();
    Refresh(false);
    event.Skip();
}

void ChartWindow::OnLeftDown(wxMouseEvent& event) {
    SetFocus();
    m_dragStart = m_dragLast = event.GetPosition();
    if (event.ControlDown()) {
        m_drag = Drag::Zoom;
        // The chart is drawn once; the rubber band moves over this picture.
        const wxSize size = GetClientSize();
        // A bitmap needs at least one pixel each way, even when the client area is empty.
        m_snapshot.Create(std::max(size.x, 1), std::max(size.y, 1));
        wxMemoryDC memory(m_snapshot);
        DrawChart(memory, m_model, wxRect(0, 0, size.x, size.y));
    } else if (m_model.Mode() == ChartMode::Surface3D && m_model.Data()) {
        m_drag = Drag::Rotate;
        m_model.SetDraft(true);
    } else {
        event.Skip();
        return;
    }
    // With the mouse captured, motion and the release still arrive when the pointer leaves the
    // window.
    if (!HasCapture()) CaptureMouse();
}

void ChartWindow::OnMotion(wxMouseEvent& event) {
    const wxPoint at = event.GetPosition();
    if (m_drag == Drag::Rotate && event.LeftIsDown()) {
        // The turn follows the movement since the previous event, not since the press: 10 pixels
        // to the right change the first angle by -5 degrees.
        m_model.Rotate(-(at.x - m_dragLast.x) * kDegreesPerPixel,
                       (at.y - m_dragLast.y) * kDegreesPerPixel);
        Refresh(false);
    } else if (m_drag == Drag::Zoom) {
        Refresh(false);
    }
    // Refresh only queues a paint, so the paint already sees this new position as the band's
    // corner.
    m_dragLast = at;
    event.Skip();
}

void ChartWindow::OnLeftUp(wxMouseEvent& event) {
    if (m_drag == Drag::Zoom) {
        const wxRect r(m_dragStart, event.GetPosition());
        // The zoom has to come before EndDrag, which resets the drag kind.
        m_model.ZoomToPixels({r.x, r.y, r.width, r.height});
    }
    EndDrag();
    event.Skip();
}

// A zoom interrupted this way is dropped without being applied.
void ChartWindow::OnCaptureLost(wxMouseCaptureLostEvent&) { EndDrag(); }

void ChartWindow::EndDrag() {
    // Also reached by releases that end no drag, which must not cause a repaint.
    if (m_drag == Drag::None) return;
    m_drag = Drag::None;
    // Cleared before the refresh, so the next paint computes the surface at full detail.
    m_model.SetDraft(false);
    m_snapshot = wxBitmap();
    if (HasCapture()) ReleaseMouse();
    Refresh(false);
}

void ChartWindow::OnChar(wxKeyEvent& event) {
    if (event.GetKeyCode() == 'r' || event.GetKeyCode() == 'R') {
        m_model.ResetView();
        Refresh(false);
        return;
    }
    event.Skip();
}

}  // namespace tarvex::chart
