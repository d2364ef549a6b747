/*
 * Turns headless drawing data into strokes on a wxDC: a scene's primitives, grid lines with
 * labels, and numbered flags. PaintMapScene passes over the field notes, which PaintFieldNotes
 * draws from the same scene in a separate pass, so a caller can put other layers between the two.
 * The public painters save the DC state they change and restore it at the end, and the small
 * symbol and note helpers rely on their callers for that.
 */
#include "views/map/ui/map_scene_painter.h"

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include "views/map/map_scene_raster.h"

namespace tarvex {

wxColour MapBackgroundColour(bool gpsDocument, bool remoteBaseStation) {
    // The base station matters only for a GPS document.
    if (!gpsDocument) return wxColour(127, 127, 0);
    return remoteBaseStation ? wxColour(7, 175, 171) : wxColour(57, 177, 5);
}

wxColour ColourFromColorref(std::int32_t c) {
    const Rgb rgb = RgbFromColorref(c);
    return wxColour(rgb.r, rgb.g, rgb.b);
}

std::int32_t ColorrefFromColour(const wxColour& c) {
    // Red goes into the low byte: (57, 177, 5) gives 0x0005B139. Alpha is dropped.
    return static_cast<std::int32_t>(c.Red() | (c.Green() << 8) | (c.Blue() << 16));
}

namespace {

wxColour ToWx(Rgb c) { return wxColour(c.r, c.g, c.b); }

// A square face with a one-pixel bevel: light top-left and dark bottom-right when raised,
// the reverse when sunken (selected); coincident positions get a small hollow box inside.
void PaintSymbol(wxDC& dc, const MapPrimitive& m) {
    // The square is centred on the position: a half of 12 gives a side of 24 that starts 12 pixels
    // left of and above it.
    const int h = m.half, x0 = m.a.x - h, y0 = m.a.y - h, side = 2 * h;
    const Rgb face = SymbolFaceColour(m);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWx(face)));
    dc.DrawRectangle(x0, y0, side, side);
    if (side < 6) return;  // the small KVR symbols are plain blocks
    const wxColour light = ToWx(ChangeLightness(face, 160));
    const wxColour dark = ToWx(ChangeLightness(face, 50));
    const wxColour& topLeft = m.selected ? dark : light;
    const wxColour& bottomRight = m.selected ? light : dark;
    dc.SetPen(wxPen(topLeft));
    // wxDC::DrawLine leaves out its end point. The top and left edges thus stop short of the far
    // corners, and the bottom and right edges run one further to fill them.
    dc.DrawLine(x0, y0, x0 + side - 1, y0);
    dc.DrawLine(x0, y0, x0, y0 + side - 1);
    dc.SetPen(wxPen(bottomRight));
    dc.DrawLine(x0, y0 + side - 1, x0 + side, y0 + side - 1);
    dc.DrawLine(x0 + side - 1, y0, x0 + side - 1, y0 + side);
    if (m.coincident) {
        dc.SetPen(wxPen(*wxBLACK));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // With side 24, b is 6, so the box starts 4 pixels before the centre and is 8 wide.
        const int b = side / 4;
        dc.DrawRectangle(m.a.x - b / 2 - 1, m.a.y - b / 2 - 1, b + 2, b + 2);
    }
}

// The "FN" badge of a field note in its colour, filling (x, y - 2h) to (x + 2h - 1, y - 1).
void PaintNote(wxDC& dc, const MapPrimitive& m) {
    // m.colour indexes this table directly, so it must lie between 0 and 8.
    static const wxColour kColours[9] = {{255, 0, 0},   {0, 0, 255},   {0, 160, 0},
                                         {255, 0, 255}, {0, 255, 255}, {0, 255, 0},
                                         {128, 128, 0}, {0, 128, 128}, {0, 0, 128}};
    const int side = 2 * m.half;
    dc.SetPen(wxPen(*wxBLACK));
    dc.SetBrush(wxBrush(kColours[m.colour]));
    dc.DrawRoundedRectangle(m.a.x, m.a.y - side, side, side, side / 4.0);
    // Below 10 pixels there is no room for letters, and the note stays a plain coloured badge.
    if (side < 10) return;
    dc.SetPen(wxPen(*wxWHITE));
    // Only the height of the letters follows the badge; their widths are fixed. A half of 6 gives
    // side 12 and letters 6 high, with F starting at x + 2 and N running from x + 7 to x + 10.
    const int x0 = m.a.x + 2, y0 = m.a.y - side + 3, hgt = side - 6;
    dc.DrawLine(x0, y0, x0, y0 + hgt);  // F
    dc.DrawLine(x0, y0, x0 + 3, y0);
    dc.DrawLine(x0, y0 + hgt / 2, x0 + 2, y0 + hgt / 2);
    dc.DrawLine(x0 + 5, y0, x0 + 5, y0 + hgt);  // N
    dc.DrawLine(x0 + 5, y0, x0 + 8, y0 + hgt);
    dc.DrawLine(x0 + 8, y0, x0 + 8, y0 + hgt);
}

}  // namespace

void PaintMapScene(wxDC& dc, const MapScene& scene) {
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    // Setting a pen costs more than drawing a short line: keep the one in the DC while
    // consecutive primitives want the same.
    enum class PenInDc { Other, Track, Profile } inDc = PenInDc::Other;
    std::int32_t profileColour = 0;
    // Tracks and curves are drawn crisp, pixel for pixel, as the map has always looked;
    // smoothed edges would also make a big survey's hundreds of thousands of strokes take a
    // half again as long.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    // A DC without a graphics context gives null here, and its smoothing mode is left alone.
    const wxAntialiasMode oldAntialias = gc ? gc->GetAntialiasMode() : wxANTIALIAS_DEFAULT;
    if (gc) gc->SetAntialiasMode(wxANTIALIAS_NONE);
    auto usePen = [&](PenInDc want, std::int32_t colour) {
        // Track pens are all alike, but a profile pen can be reused only for the same colour.
        if (inDc == want && (want != PenInDc::Profile || profileColour == colour)) return;
        if (want == PenInDc::Track)
            dc.SetPen(wxPen(*wxBLACK, 2));
        else
            dc.SetPen(wxPen(ColourFromColorref(colour), 2));
        inDc = want;
        profileColour = colour;
    };
    for (const MapPrimitive& m : scene.items) {
        switch (m.kind) {
            case MapPrimitive::Kind::Symbol:
                PaintSymbol(dc, m);
                // PaintSymbol leaves its own pen in the DC, so the next line must set one again.
                inDc = PenInDc::Other;
                break;
            case MapPrimitive::Kind::Line:
                usePen(PenInDc::Track, 0);
                dc.DrawLine(m.a.x, m.a.y, m.b.x, m.b.y);
                break;
            case MapPrimitive::Kind::Dot:
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(*wxBLACK_BRUSH);
                dc.DrawRectangle(m.a.x - 1, m.a.y - 1, 2, 3);
                // The dot has replaced the pen as well.
                inDc = PenInDc::Other;
                break;
            case MapPrimitive::Kind::ProfileLine:
                usePen(PenInDc::Profile, m.colour);
                dc.DrawLine(m.a.x, m.a.y, m.b.x, m.b.y);
                break;
            case MapPrimitive::Kind::Note:
                break;
        }
    }
    if (gc) gc->SetAntialiasMode(oldAntialias);
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
}

void PaintFieldNotes(wxDC& dc, const MapScene& scene) {
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    for (const MapPrimitive& m : scene.items)
        if (m.kind == MapPrimitive::Kind::Note) PaintNote(dc, m);
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
}

void PaintGridPicture(wxDC& dc, const GridPicture& picture, const TMeshSettings& mesh,
                      bool mapPlot) {
    if (picture.lines.empty() && picture.labels.empty()) return;
    const wxPen oldPen = dc.GetPen();
    const wxFont oldFont = dc.GetFont();
    const wxColour oldText = dc.GetTextForeground();
    const int oldMode = dc.GetBackgroundMode();

    wxPen pen(mapPlot ? wxColour(191, 191, 191) : *wxBLACK, 1, wxPENSTYLE_DOT);
    // Tenths of a point through the target's own resolution, so paper scales the labels.
    const int ppiY = dc.GetPPI().y > 0 ? dc.GetPPI().y : 96;
    // 720 is 72 points per inch times ten: a size of 100 at 96 pixels per inch gives 13 pixels,
    // and at 600 it gives 83. The floor of 1 covers a zero or tiny size.
    const int pixels = std::max(1, mesh.fontSize * ppiY / 720);
    wxFont font(wxFontInfo(wxSize(0, pixels))
                    .FaceName(mesh.fontName)
                    .Italic(mesh.fontItalic != 0)
                    .Weight(mesh.fontWeight > 0 ? mesh.fontWeight : wxFONTWEIGHT_NORMAL));
    // Nothing in the DC has been changed yet, so leaving here needs no restoring.
    if (!pen.IsOk() || !font.IsOk()) return;
    dc.SetPen(pen);
    dc.SetFont(font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(ColourFromColorref(mesh.fontColor));
    for (const GridLine& l : picture.lines) dc.DrawLine(l.x1, l.y1, l.x2, l.y2);
    for (const GridLabel& label : picture.labels) {
        const wxString text = wxString::FromUTF8(label.text);
        // Measured after SetFont, because the anchoring below depends on the size in the label
        // font.
        const wxSize size = dc.GetTextExtent(text);
        int x = label.x, y = label.y;
        // Moves the anchor point to the top-left corner that DrawText expects. A label of 30 by 12
        // at (100, 50) is drawn at (85, 38) when CentredAbove and at (70, 44) when RightAlignedAt.
        switch (label.anchor) {
            case GridLabelAnchor::CentredAbove:
                x -= size.x / 2;
                y -= size.y;
                break;
            case GridLabelAnchor::CentredBelow:
                x -= size.x / 2;
                break;
            case GridLabelAnchor::RightAlignedAt:
                x -= size.x;
                y -= size.y / 2;
                break;
            case GridLabelAnchor::LeftAlignedAt:
                y -= size.y / 2;
                break;
        }
        dc.DrawText(text, x, y);
    }
    dc.SetPen(oldPen);
    dc.SetFont(oldFont);
    dc.SetTextForeground(oldText);
    dc.SetBackgroundMode(oldMode);
}

void PaintFlag(wxDC& dc, int x, int y, int number, wxPoint& previous, bool connectFlags) {
    const wxPen oldPen = dc.GetPen();
    const int oldMode = dc.GetBackgroundMode();
    const wxColour oldTextBackground = dc.GetTextBackground();
    const wxColour oldText = dc.GetTextForeground();
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetTextBackground(*wxWHITE);
    dc.SetTextForeground(*wxBLACK);
    // A negative coordinate in previous means there is no flag to join to.
    if (connectFlags && previous.x >= 0 && previous.y >= 0) {
        dc.SetPen(wxPen(wxColour(255, 255, 0), 2));
        dc.DrawLine(previous.x, previous.y, x, y);
    }
    const wxString text = wxString::Format("%d", number + 1);
    const wxSize size = dc.GetTextExtent(text);
    dc.DrawText(text, x + 2, y - 2 - size.y);  // bottom-left at (x + 2, y - 2)
    dc.SetPen(*wxBLACK_PEN);
    // With the end points left out, the arms reach 3 pixels to each side of the centre.
    dc.DrawLine(x - 3, y, x + 4, y);
    dc.DrawLine(x, y - 3, x, y + 4);
    // Recorded even when flags are not connected, after the joining line has used the old value.
    previous = wxPoint(x, y);
    dc.SetPen(oldPen);
    dc.SetBackgroundMode(oldMode);
    dc.SetTextBackground(oldTextBackground);
    dc.SetTextForeground(oldText);
}

void PaintFlags(wxDC& dc, const std::vector<QueuedFlag>& flags, bool connectFlags) {
    // Starts with no previous flag; the joining lines then follow the order of the vector.
    wxPoint previous(-1, -1);
    for (const QueuedFlag& f : flags) PaintFlag(dc, f.x, f.y, f.number, previous, connectFlags);
}

}  // namespace tarvex
