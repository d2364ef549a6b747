/*
 * Draws the mouse cursors of the view tools in code instead of loading them. ToolCursor looks a
 * tool up in a cache and on a miss calls Make, which paints the shape from the small drawing
 * helpers onto a bitmap, turns the background transparent and sets the hot spot.
 */
#include "views/map/ui/tool_cursors.h"

#include <map>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/pen.h>

namespace tarvex {

namespace {

constexpr int kSide = 32;
// Pixels of exactly this colour become transparent, so no shape may be drawn in it.
const wxColour kMaskColour(255, 0, 255);

void Magnifier(wxDC& dc) {
    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawCircle(11, 11, 8);
    dc.SetPen(wxPen(*wxBLACK, 3));
    dc.DrawLine(17, 17, 27, 27);
}

void Plus(wxDC& dc) {
    dc.SetPen(wxPen(*wxBLACK, 2));
    // DrawLine leaves out its end point, so 7 to 16 covers 7 to 15 and is centred on 11, the
    // middle of the lens.
    dc.DrawLine(7, 11, 16, 11);
    dc.DrawLine(11, 7, 11, 16);
}

void Minus(wxDC& dc) {
    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.DrawLine(7, 11, 16, 11);
}

// A double arrow along one axis below or right of the lens.
void AxisArrow(wxDC& dc, bool horizontal) {
    dc.SetPen(wxPen(*wxBLACK, 1));
    if (horizontal) {
        dc.DrawLine(2, 29, 16, 29);
        dc.DrawLine(2, 29, 5, 26);
        dc.DrawLine(2, 29, 5, 32);
        dc.DrawLine(16, 29, 13, 26);
        dc.DrawLine(16, 29, 13, 32);
    } else {
        dc.DrawLine(29, 2, 29, 16);
        dc.DrawLine(29, 2, 26, 5);
        dc.DrawLine(29, 2, 32, 5);
        dc.DrawLine(29, 16, 26, 13);
        dc.DrawLine(29, 16, 32, 13);
    }
}

// The lines cross at (8, 8), the hot spot Make sets for the tools that use this shape; move both
// together.
void Crosshair(wxDC& dc) {
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.DrawLine(0, 8, 17, 8);
    dc.DrawLine(8, 0, 8, 17);
}

void Band(wxDC& dc) {
    Crosshair(dc);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    // A filled rectangle would cover the mask colour and make the inside of the band opaque.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(12, 12, 18, 14);
}

void Brackets(wxDC& dc) {
    Crosshair(dc);
    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.DrawLine(14, 13, 28, 13);
    dc.DrawLine(14, 27, 28, 27);
    dc.DrawLine(21, 13, 21, 27);
}

void Ruler(wxDC& dc) {
    Crosshair(dc);
    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.DrawLine(12, 28, 30, 12);
}

wxCursor Make(ViewTool tool) {
    wxBitmap bitmap(kSide, kSide, 24);
    // The default hot spot is the centre of the lens, which suits the six zoom tools drawn with
    // Magnifier.
    int hotX = 11, hotY = 11;
    {
        // The block ends the DC, and so frees the bitmap from it, before ConvertToImage reads the
        // pixels.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kMaskColour));
        dc.Clear();
        switch (tool) {
            case ViewTool::ZoomInXY:
                Magnifier(dc);
                Plus(dc);
                break;
            case ViewTool::ZoomOutXY:
                Magnifier(dc);
                Minus(dc);
                break;
            case ViewTool::ZoomInX:
                Magnifier(dc);
                Plus(dc);
                AxisArrow(dc, true);
                break;
            case ViewTool::ZoomInY:
                Magnifier(dc);
                Plus(dc);
                AxisArrow(dc, false);
                break;
            case ViewTool::ZoomOutX:
                Magnifier(dc);
                Minus(dc);
                AxisArrow(dc, true);
                break;
            case ViewTool::ZoomOutY:
                Magnifier(dc);
                Minus(dc);
                AxisArrow(dc, false);
                break;
            case ViewTool::WindowZoom:
                Band(dc);
                hotX = hotY = 8;
                break;
            case ViewTool::RangeSelect:
                Brackets(dc);
                hotX = hotY = 8;
                break;
            case ViewTool::Slope:
                Ruler(dc);
                hotX = hotY = 8;
                break;
            case ViewTool::None:
                break;
        }
    }
    wxImage image = bitmap.ConvertToImage();
    image.SetMaskColour(kMaskColour.Red(), kMaskColour.Green(), kMaskColour.Blue());
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotY);
    wxCursor cursor(image);
    // If the platform cannot make a cursor from the image, the stock cross stands in.
    return cursor.IsOk() ? cursor : wxCursor(wxCURSOR_CROSS);
}

}  // namespace

wxCursor ToolCursor(ViewTool tool) {
    if (tool == ViewTool::None) return wxCursor(wxCURSOR_ARROW);
    // Each cursor is made once, on first use, and kept until the program ends. The map has no
    // lock, so calls belong on the GUI thread.
    static std::map<ViewTool, wxCursor> made;
    auto it = made.find(tool);
    if (it == made.end()) it = made.emplace(tool, Make(tool)).first;
    return it->second;
}

}  // namespace tarvex
