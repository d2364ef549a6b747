// The map's grid steps: in auto mode a round step in metres (or degrees) about every 100
// pixels of plot height, stored back into the view's settings so the dialog shows it.
#pragma once

#include "views/map/grid_ticks.h"
#include "views/map/mesh_settings.h"

namespace tarvex {

struct WorldRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // top is the largest Y
};

// Device edges are those of the world rectangle's sides; scale is the document's
// coordinate scale (world units per metre or degree). Returns what to lay out.
GridAxesInput MapGridAxes(TMeshSettings& mesh, const WorldRect& world, double scale, int dxL,
                          int dxR, int dyT, int dyB, bool printing);

}  // namespace tarvex
