/*
 * Carries the drawing calls of the core to a wxDC, keeping the current point here because DrawLine
 * wants both ends.
 */
#include "views/drawing/ui/wx_draw_surface.h"

namespace tarvex {

void WxDrawSurface::LineTo(int x, int y) {
    const wxPoint to(x, y);
    m_dc.DrawLine(m_current, to);
    m_current = to;
}

void WxDrawSurface::GetTextExtent(const std::string& text, int& width, int& height) {
    wxCoord w = 0, h = 0;
    m_dc.GetTextExtent(wxString::FromUTF8(text), &w, &h);
    width = w;
    height = h;
}

// A wxRect made from two points includes both, so 0 to 10 is passed as 0 to 9, ten pixels wide.
void WxDrawSurface::DrawCentredText(const std::string& text, const DrawRect& rect) {
    // DrawLabel neither clips nor wraps: one line, centred across the rectangle.
    const wxRect r(wxPoint(rect.left, rect.top), wxPoint(rect.right - 1, rect.bottom - 1));
    m_dc.DrawLabel(wxString::FromUTF8(text), r, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_TOP);
}

}  // namespace tarvex
