/*
 * Paints a finished MapPicture onto a DC layer by layer, so the order of the calls in
 * PaintMapPicture decides what covers what. The frame and smoothed-line helpers put back the pen
 * they found, which keeps one layer from colouring the next.
 */
#include "views/map/ui/map_picture.h"

#include <vector>

#include <wx/brush.h>
#include <wx/pen.h>

#include "views/map/ui/map_scene_painter.h"

namespace tarvex {

namespace {

void FrameRectangle(wxDC& dc, const DrawRect& r) {
    // DrawLines leaves a polyline open, so the fifth point repeats the first to close the frame.
    const wxPoint pts[5] = {{r.left, r.top},
                            {r.left, r.bottom},
                            {r.right, r.bottom},
                            {r.right, r.top},
                            {r.left, r.top}};
    dc.DrawLines(5, pts);
}

void PaintFrame(wxDC& dc, const MapPicture& p) {
    const wxPen oldPen = dc.GetPen();
    if (p.printing) {
        FrameRectangle(dc, p.frame.rect);
    } else {
        dc.SetPen(wxPen(wxColour(191, 191, 191), 1, wxPENSTYLE_SHORT_DASH));
        FrameRectangle(dc, p.frame.rect);
    }
    dc.SetPen(oldPen);
    const int oldMode = dc.GetBackgroundMode();
    // Transparent mode lets the map background show between the letters of the labels.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (const MapText& t : p.frame.texts) dc.DrawText(wxString::FromUTF8(t.text), t.x, t.y);
    dc.SetBackgroundMode(oldMode);
}

void PaintSmoothedLines(wxDC& dc, const std::vector<std::vector<DevicePoint>>& lines) {
    if (lines.empty()) return;
    const wxPen oldPen = dc.GetPen();
    dc.SetPen(wxPen(wxColour(255, 255, 0), 2));
    for (const auto& line : lines) {
        std::vector<wxPoint> points;
        points.reserve(line.size());
        for (const DevicePoint& p : line) points.emplace_back(p.x, p.y);
        // A polyline needs two points; a line smoothed down to one point or none is skipped.
        if (points.size() > 1) dc.DrawLines(static_cast<int>(points.size()), points.data());
    }
    dc.SetPen(oldPen);
}

}  // namespace

void PaintMapPicture(wxDC& dc, const MapPicture& p, const SceneRasteriser& rasterise) {
    if (!p.printing) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(p.background));
        dc.DrawRectangle(0, 0, p.total.x, p.total.y);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(wxNullBrush);
    }
    PaintFrame(dc, p);
    const MapScene& tracks = p.tracks ? *p.tracks : p.scene;
    // The DC paints the tracks when no rasteriser was given or when the one given returns false.
    if (!rasterise || !rasterise(tracks)) PaintMapScene(dc, tracks);
    PaintSmoothedLines(dc, p.smoothed);
    PaintGridPicture(dc, p.grid, p.mesh, true);
    // In the picture buffer the notes go over the flags; elsewhere the other order.
    const bool notesFirst = p.printing || p.direct;
    if (notesFirst) PaintFieldNotes(dc, tracks);
    // Flags come from p.scene even when the tracks and notes come from a scene kept elsewhere.
    PaintFlags(dc, p.scene.flags, p.connectFlags);
    if (!notesFirst) PaintFieldNotes(dc, tracks);
}

}  // namespace tarvex
