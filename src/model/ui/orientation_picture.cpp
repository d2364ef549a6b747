#include "model/ui/orientation_picture.h"

#include <wx/dcmemory.h>

namespace tarvex {

namespace {

constexpr int kNear = 8;  // where lines start and end, from the picture's edges
constexpr int kFar = 30;
constexpr int kEdge = 3;  // where the line-to-line arrow runs

bool Vertical(EGridDirection d) { return d == EGridDirection::Up || d == EGridDirection::Down; }

EGridDirection Opposite(EGridDirection d) {
    switch (d) {
        case EGridDirection::Up:
            return EGridDirection::Down;
        case EGridDirection::Down:
            return EGridDirection::Up;
        case EGridDirection::Left:
            return EGridDirection::Right;
        case EGridDirection::Right:
            return EGridDirection::Left;
    }
    return d;
}

// A line from a to b with an arrowhead at b.
void Arrow(wxDC& dc, wxPoint a, wxPoint b) {
    dc.DrawLine(a, b);
    const int dx = (b.x > a.x) - (b.x < a.x);
    const int dy = (b.y > a.y) - (b.y < a.y);
    const wxPoint back(b.x - 4 * dx, b.y - 4 * dy);
    const wxPoint head[3] = {b, wxPoint(back.x - 3 * dy, back.y - 3 * dx),
                             wxPoint(back.x + 3 * dy, back.y + 3 * dx)};
    dc.DrawPolygon(3, head);
}

// Start and end of a line at cross-position c running in direction d (pixels, y down).
std::pair<wxPoint, wxPoint> LineEnds(EGridDirection d, int c) {
    switch (d) {
        case EGridDirection::Up:
            return {wxPoint(c, kFar), wxPoint(c, kNear)};
        case EGridDirection::Down:
            return {wxPoint(c, kNear), wxPoint(c, kFar)};
        case EGridDirection::Right:
            return {wxPoint(kNear, c), wxPoint(kFar, c)};
        case EGridDirection::Left:
            return {wxPoint(kFar, c), wxPoint(kNear, c)};
    }
    return {};
}

}  // namespace

wxBitmap DrawOrientationPicture(const TOrientationChoice& choice) {
    const int size = kOrientationPictureSize;
    wxBitmap bitmap(size, size);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(wxColour(160, 160, 160)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, size, size);

    const bool bidirectional = choice.nCode < 8;
    // Cross-positions of three lines, in the order they were walked.
    const bool forward =
        choice.eNextLine == EGridDirection::Right || choice.eNextLine == EGridDirection::Down;
    int cross[3] = {11, 19, 27};
    if (!forward) std::swap(cross[0], cross[2]);

    EGridDirection d = choice.eFirstLine;
    wxPoint firstPosition;
    for (int k = 0; k < 3; ++k) {
        const auto [from, to] = LineEnds(d, cross[k]);
        if (k == 0) firstPosition = from;
        const wxColour colour = k == 0 ? *wxBLACK : wxColour(110, 110, 110);
        dc.SetPen(wxPen(colour, k == 0 ? 2 : 1));
        dc.SetBrush(wxBrush(colour));
        Arrow(dc, from, to);
        if (bidirectional) d = Opposite(d);
    }

    // Line to line, along the edge where the lines start.
    dc.SetPen(wxPen(*wxBLUE));
    dc.SetBrush(*wxBLUE_BRUSH);
    const bool startNearEdge = firstPosition.x == kNear || firstPosition.y == kNear;
    const int edge = startNearEdge ? kEdge : size - 1 - kEdge;
    if (Vertical(choice.eFirstLine))
        Arrow(dc, wxPoint(cross[0], edge), wxPoint(cross[2], edge));
    else
        Arrow(dc, wxPoint(edge, cross[0]), wxPoint(edge, cross[2]));

    dc.SetPen(*wxRED_PEN);
    dc.SetBrush(*wxRED_BRUSH);
    dc.DrawCircle(firstPosition, 3);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

}  // namespace tarvex
