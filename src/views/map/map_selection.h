// Selecting positions on the plan map with the mouse: by a dragged band, at a clicked
// point, and clearing. The selection is the selected bit of each position, so it is part
// of the document and of its geometry undo; deleted positions are never touched. The
// operations report what changed; the view redraws from that.
#pragma once

#include <vector>

#include "model/grid/position_selection.h"
#include "views/map/map_hit_test.h"

namespace tarvex {

struct SelectionChange {
    bool changed = false;      // some bit was inverted or set
    bool anySelected = false;  // some bit became 1: the document's selection flag goes on
    bool fullRedraw = false;   // a coincident line end changed: every track is drawn again
    std::vector<int> redrawn;  // positions whose symbol alone is drawn again
};

// Every undeleted position of the undeleted lines, ends included, whose symbol square
// (half side smallHalf) meets the band between the two logical corners (in any order):
// selected, or with toggle inverted.
SelectionChange SelectInBand(TGrid& grid, const MapTransform& transform, int smallHalf,
                             DevicePoint a, DevicePoint b, bool toggle);

// Inverts every interior position under the point, in every line; only when there is
// none, the line start and end symbols under it. Nothing away from the grid.
SelectionChange SelectAtPoint(TGrid& grid, const MapHitTester& hits, int smallHalf, DevicePoint p);

}  // namespace tarvex
