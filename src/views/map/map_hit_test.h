// What lies under a point of the plan map: a line's start or end symbol, an interior
// position, the middle of a segment, or the grid as a whole. Points are logical device
// points (client point plus scroll position). A position's box is its world point
// truncated to whole units, taken to the device and grown by a half size on every side;
// the box is half open, so a point on its right or bottom edge is outside.
//
// The tests read positions as copies, so they work on arrays held in a file as well.
#pragma once

#include "views/map/map_transform.h"

namespace tarvex {

class TGrid;
class TLineArray;
class TPositionArray;

// The kinds of hit the document keeps in m_nHitKind.
enum MapHitKind : int {
    kHitLineEnd = 0,
    kHitLineStart = 1,
    kHitInterior = 2,
    kHitSegment = 3,
    kHitGrid = 4
};

// Which line and positions a test found: a line start or end holds the line's first and
// last index, an interior position itself twice, a segment its start and end.
struct MapHit {
    int line = 0;
    int pos = 0;
    int pos2 = 0;
    bool operator==(const MapHit&) const = default;
};

struct MapSymbolSizes {
    int largeHalf = 12;  // line start and end symbols, and the grid's margin
    int smallHalf = 6;   // interior positions and the line's box
    int chevron = 7;     // the direction chevron; 0 (KVR) leaves segments unhittable
};

class MapHitTester {
public:
    MapHitTester(TGrid& grid, const MapTransform& transform, const MapSymbolSizes& sizes);

    bool IsNearGrid(DevicePoint p) const;
    bool IsNearLine(int line, DevicePoint p) const;
    bool IsOnLineStart(int line, DevicePoint p, MapHit& hit) const;
    bool IsOnLineEnd(int line, DevicePoint p, MapHit& hit) const;
    // The highest-indexed undeleted position strictly inside the line that is no copy of
    // the line's first or last position (same line, mark, X and Y).
    bool IsOnInteriorPosition(int line, DevicePoint p, MapHit& hit) const;
    // Only with the grid's spread-readings bit: the middle of a segment along which
    // readings were logged.
    bool IsOnSegment(int line, DevicePoint p, MapHit& hit) const;

    // Lines from last to first, each the point is near: an interior position (kind 2),
    // else a segment (kind 3). -1 when no line has either.
    int InteriorOrSegmentPass(DevicePoint p, MapHit& hit) const;
    // Lines from last to first: the start symbol (kind 1), else the end symbol (kind 0).
    // -1 when none.
    int EndPass(DevicePoint p, MapHit& hit) const;
    // Both passes in turn; -1 when neither hit. The tests leave the hit kind to the caller;
    // this returns the kind for it to store.
    int Find(DevicePoint p, MapHit& hit) const;

    // The index of the position a hit of `kind` stands for: the end itself for a line end.
    static int HoveredIndex(int kind, const MapHit& hit) {
        return kind == kHitLineEnd ? hit.pos2 : hit.pos;
    }

    // Whether the point lies in the box of world point (x, y) grown by half.
    bool InBox(double x, double y, int half, DevicePoint p) const;

private:
    // The start (end false) or end symbol; both store the line's first and last index.
    bool IsOnLineSymbol(int line, bool end, DevicePoint p, MapHit& hit) const;
    TLineArray& Lines() const;
    TPositionArray& Positions() const;

    TGrid& m_grid;
    MapTransform m_t;
    MapSymbolSizes m_sizes;
};

}  // namespace tarvex
