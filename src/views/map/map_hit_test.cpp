/*
 * Finds what a device point hits on the map: an interior position, a segment's middle or a line's
 * start or end. Find runs two passes over the lines, each from the last line to the first, so the
 * later line wins where symbols overlap. The first pass tries interior positions and segments, and
 * only when it finds nothing on any line does the second try the line ends. A hit is a line with
 * two position indices, written only on success, so a miss leaves the caller's value as it was.
 */
#include "views/map/map_hit_test.h"

#include <algorithm>
#include <cmath>

#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/numeric/trunc_to_int.h"

namespace tarvex {

namespace {

// Half open: [lo - half, hi + half).
bool InGrown(std::int64_t lo, std::int64_t hi, int half, std::int64_t v) {
    // Callers pass edges in world order, which may come out reversed in device pixels. With lo =
    // hi = 100 and half = 3, pixels 97 to 102 are inside and 103 is not.
    if (lo > hi) std::swap(lo, hi);
    return v >= lo - half && v < hi + half;
}

bool SamePlace(const TPosition& a, const TPosition& b) {
    return a.GetLine() == b.GetLine() && a.GetMark() == b.GetMark() && a.GetX() == b.GetX() &&
           a.GetY() == b.GetY();
}

}  // namespace

MapHitTester::MapHitTester(TGrid& grid, const MapTransform& transform, const MapSymbolSizes& sizes)
    : m_grid(grid), m_t(transform), m_sizes(sizes) {}

TLineArray& MapHitTester::Lines() const { return *m_grid.GetLines(); }
TPositionArray& MapHitTester::Positions() const { return *Lines().GetPositions(); }

bool MapHitTester::InBox(double x, double y, int half, DevicePoint p) const {
    const DevicePoint d = m_t.ToDevice(TruncToInt(x), TruncToInt(y));
    return InGrown(d.x, d.x, half, p.x) && InGrown(d.y, d.y, half, p.y);
}

bool MapHitTester::IsNearGrid(DevicePoint p) const {
    const TIntRect& b = m_grid.GetBounds();
    const int h = m_sizes.largeHalf;
    return InGrown(m_t.ToDeviceX(b.left), m_t.ToDeviceX(b.right), h, p.x) &&
           InGrown(m_t.ToDeviceY(b.top), m_t.ToDeviceY(b.bottom), h, p.y);
}

// A cheap box test that spares InteriorOrSegmentPass the walk through a line's positions.
bool MapHitTester::IsNearLine(int line, DevicePoint p) const {
    if (Lines().IsDeleted(line)) return false;
    const TIntRect b = Lines().GetBounds(line);
    const int h = m_sizes.smallHalf;
    return InGrown(m_t.ToDeviceX(b.left), m_t.ToDeviceX(b.right), h, p.x) &&
           InGrown(m_t.ToDeviceY(b.top), m_t.ToDeviceY(b.bottom), h, p.y);
}

bool MapHitTester::IsOnLineSymbol(int line, bool end, DevicePoint p, MapHit& hit) const {
    if (Lines().IsDeleted(line)) return false;
    const int first = Lines().GetFirstIndex(line), last = Lines().GetLastIndex(line);
    const TPosition q = Positions().GetAt(end ? last : first);
    if (q.IsDeleted() || !InBox(q.GetX(), q.GetY(), m_sizes.largeHalf, p)) return false;
    // Either end reports the whole line, first to last; the return value of the calling pass tells
    // which end it was.
    hit = {line, first, last};
    return true;
}

bool MapHitTester::IsOnLineStart(int line, DevicePoint p, MapHit& hit) const {
    return IsOnLineSymbol(line, false, p, hit);
}
bool MapHitTester::IsOnLineEnd(int line, DevicePoint p, MapHit& hit) const {
    return IsOnLineSymbol(line, true, p, hit);
}

bool MapHitTester::IsOnInteriorPosition(int line, DevicePoint p, MapHit& hit) const {
    if (Lines().IsDeleted(line)) return false;
    const int first = Lines().GetFirstIndex(line), last = Lines().GetLastIndex(line);
    const TPosition f = Positions().GetAt(first), l = Positions().GetAt(last);
    for (int h = last - 1; h > first; --h) {
        const TPosition q = Positions().GetAt(h);
        // Positions that coincide with the line's first or last one are left to the end pass, so a
        // click there can reach the whole line.
        if (q.IsDeleted() || SamePlace(q, f) || SamePlace(q, l)) continue;
        if (InBox(q.GetX(), q.GetY(), m_sizes.smallHalf, p)) {
            hit = {line, h, h};
            return true;
        }
    }
    return false;
}

bool MapHitTester::IsOnSegment(int line, DevicePoint p, MapHit& hit) const {
    if (!m_grid.HasSpreadReadings() || Lines().IsDeleted(line)) return false;
    const int first = Lines().GetFirstIndex(line);
    // Integer arithmetic: a chevron of 5 gives a half size of 7.
    const int half = 3 * m_sizes.chevron / 2;
    int i = Lines().GetLastIndex(line);
    while (i > first) {
        if (Positions().GetAt(i).IsDeleted()) {
            --i;
            continue;
        }
        int prev = i;
        // No undeleted position before this one means no segment is left on the line.
        if (!Lines().FindPreviousUndeleted(line, i, prev)) return false;
        bool readings = false;
        // Readings of deleted positions between the two ends count too. A pair without readings
        // cannot be hit, but the walk goes on past it.
        for (int k = prev + 1; k <= i && !readings; ++k)
            readings = Positions().GetAt(k).GetReadingCount() != 0;
        if (readings) {
            const TPosition a = Positions().GetAt(prev), b = Positions().GetAt(i);
            // The target is the midpoint cut to whole world units: 100 and 205 give 152.
            const double mx = std::trunc(a.GetX() + (b.GetX() - a.GetX()) * 0.5);
            const double my = std::trunc(a.GetY() + (b.GetY() - a.GetY()) * 0.5);
            if (InBox(mx, my, half, p)) {
                int start = prev, end = prev;
                Lines().FindSamePlaceStart(line, prev, start);
                Lines().FindSamePlaceEnd(line, prev, end);
                // The range ends at i unless the same-place search moved end beyond prev. With
                // prev = 7 and i = 8, start and end both at 7 give 7..8, while an end of 9 gives
                // 7..9.
                hit = {line, start, end > prev ? end : i};
                return true;
            }
        }
        // The earlier end becomes the later end of the next pair, so deleted positions are stepped
        // over.
        i = prev;
    }
    return false;
}

int MapHitTester::InteriorOrSegmentPass(DevicePoint p, MapHit& hit) const {
    for (int line = m_grid.GetLastLine(); line >= m_grid.GetFirstLine(); --line) {
        if (!IsNearLine(line, p)) continue;
        // Within one line a position beats a segment, but a segment on a later line beats a
        // position on an earlier one.
        if (IsOnInteriorPosition(line, p, hit)) return kHitInterior;
        if (IsOnSegment(line, p, hit)) return kHitSegment;
    }
    return -1;
}

int MapHitTester::EndPass(DevicePoint p, MapHit& hit) const {
    for (int line = m_grid.GetLastLine(); line >= m_grid.GetFirstLine(); --line) {
        // IsNearLine is not asked first: it grows the box by the small half size, while the end
        // symbols reach out by the large one. Start comes before end, so a line of one position
        // reports its start.
        if (IsOnLineStart(line, p, hit)) return kHitLineStart;
        if (IsOnLineEnd(line, p, hit)) return kHitLineEnd;
    }
    return -1;
}

int MapHitTester::Find(DevicePoint p, MapHit& hit) const {
    const int kind = InteriorOrSegmentPass(p, hit);
    // Relies on the hit kinds being zero or more, with -1 kept for no hit.
    return kind >= 0 ? kind : EndPass(p, hit);
}

}  // namespace tarvex
