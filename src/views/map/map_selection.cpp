/*
 * Turns a dragged band or a click into changed selected bits, and reports what has to be drawn
 * again. A band takes interiors and line ends in one pass and asks for a full redraw if it touched
 * anything. A click works in two passes, interiors first, and reaches the line ends only when the
 * first pass changed nothing. It lists single positions to redraw, and a coincident line end
 * raises the full redraw instead.
 */
#include "views/map/map_selection.h"

#include <algorithm>

#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/numeric/trunc_to_int.h"

namespace tarvex {

namespace {

// Compares exactly, without tolerance, so two positions count as one place only if line and mark
// agree as well as both coordinates.
bool SamePlace(const TPosition& a, const TPosition& b) {
    return a.GetLine() == b.GetLine() && a.GetMark() == b.GetMark() && a.GetX() == b.GetX() &&
           a.GetY() == b.GetY();
}

// Inverts the bit of position i and notes what became of it.
void Invert(TPositionArray& positions, int i, SelectionChange& change) {
    // anySelected is only ever raised here: an operation that does nothing but clear bits ends
    // with changed true and anySelected false.
    const int on = positions.IsSelected(i) ? 0 : 1;
    positions.SetSelected(i, on);
    change.changed = true;
    if (on) change.anySelected = true;
}

}  // namespace

SelectionChange SelectInBand(TGrid& grid, const MapTransform& t, int smallHalf, DevicePoint a,
                             DevicePoint b, bool toggle) {
    SelectionChange change;
    // The drag may run in any direction, so the corners are sorted first. Without this the overlap
    // test would find nothing for a band drawn leftwards or upwards.
    const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    TLineArray& lines = *grid.GetLines();
    TPositionArray& positions = *lines.GetPositions();
    for (int line = grid.GetFirstLine(); line <= grid.GetLastLine(); ++line) {
        if (lines.IsDeleted(line)) continue;
        const int last = lines.GetLastIndex(line);
        for (int i = lines.GetFirstIndex(line); i <= last; ++i) {
            const TPosition p = positions.GetAt(i);
            if (p.IsDeleted()) continue;
            const DevicePoint d = t.ToDevice(TruncToInt(p.GetX()), TruncToInt(p.GetY()));
            // The square [d - h, d + h) meets the band [left, right) x [top, bottom).
            const bool meets = std::max(d.x - smallHalf, left) < std::min(d.x + smallHalf, right) &&
                               std::max(d.y - smallHalf, top) < std::min(d.y + smallHalf, bottom);
            // With d.x = 100 and smallHalf = 4 the square covers 96 to 103, so a band starting at
            // 104 misses it. A band without width or height meets nothing, as both comparisons are
            // strict.
            if (!meets) continue;
            if (toggle) {
                Invert(positions, i, change);
            } else {
                // Sets the bit whatever it was, so changed also becomes true when the position was
                // selected already.
                positions.SetSelected(i, 1);
                change.changed = change.anySelected = true;
            }
        }
    }
    change.fullRedraw = change.changed;
    return change;
}

SelectionChange SelectAtPoint(TGrid& grid, const MapHitTester& hits, int smallHalf, DevicePoint p) {
    SelectionChange change;
    if (!hits.IsNearGrid(p)) return change;
    TLineArray& lines = *grid.GetLines();
    TPositionArray& positions = *lines.GetPositions();
    for (int line = grid.GetLastLine(); line >= grid.GetFirstLine(); --line) {
        if (!hits.IsNearLine(line, p)) continue;
        const int first = lines.GetFirstIndex(line), last = lines.GetLastIndex(line);
        const TPosition f = positions.GetAt(first), l = positions.GetAt(last);
        // Runs strictly between the two ends, which are left to the second pass. A line of one or
        // two positions has no interior.
        for (int h = last - 1; h > first; --h) {
            const TPosition q = positions.GetAt(h);
            // An interior position that repeats a line end is passed over, otherwise it would take
            // the click and keep the second pass from reaching that end.
            if (q.IsDeleted() || SamePlace(q, f) || SamePlace(q, l)) continue;
            if (!hits.InBox(q.GetX(), q.GetY(), smallHalf, p)) continue;
            Invert(positions, h, change);
            change.redrawn.push_back(h);
        }
    }
    if (change.changed) return change;
    auto invertEnd = [&](int i) {
        Invert(positions, i, change);
        // A coincident end lies under other symbols: only a whole redraw shows it right.
        if (positions.IsCoincident(i))
            change.fullRedraw = true;
        else
            change.redrawn.push_back(i);
    };
    // The start's index is read from pos and the end's from pos2, so one click can invert both
    // ends of a line and those of several lines.
    for (int line = grid.GetLastLine(); line >= grid.GetFirstLine(); --line) {
        MapHit hit;
        if (hits.IsOnLineStart(line, p, hit)) invertEnd(hit.pos);
        if (hits.IsOnLineEnd(line, p, hit)) invertEnd(hit.pos2);
    }
    return change;
}

}  // namespace tarvex
