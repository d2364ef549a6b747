// IDrawSurface over a wxDC, for the core's drawing routines.
#pragma once

#include <wx/dc.h>

#include "views/drawing/draw_surface.h"

namespace tarvex {

class WxDrawSurface final : public IDrawSurface {
public:
    explicit WxDrawSurface(wxDC& dc) : m_dc(dc) {}
    void MoveTo(int x, int y) override { m_current = wxPoint(x, y); }
    void LineTo(int x, int y) override;
    void GetTextExtent(const std::string& text, int& width, int& height) override;
    void DrawCentredText(const std::string& text, const DrawRect& rect) override;

private:
    wxDC& m_dc;
    wxPoint m_current;
};

}  // namespace tarvex
