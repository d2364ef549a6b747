// The map's grid steps: in auto mode a round step in metres (or degrees) about every 100
// pixels of plot height, stored back into the view's settings so the dialog shows it.
#pragma once

#include "settings/mesh_settings.h"
#include "views/map/grid_ticks.h"

namespace tarvex {

struct WorldRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // top is the largest Y
};

// The part of the layout input every plot kind fills the same way: device edges, which
// families are on, and whether it is for paper.
GridAxesInput GridAxesFrame(const TMeshSettings& mesh, int dxL, int dxR, int dyT, int dyB,
                            bool printing);

// Device edges are those of the world rectangle's sides; scale is the document's
// coordinate scale (world units per metre or degree). Returns what to lay out.
GridAxesInput MapGridAxes(TMeshSettings& mesh, const WorldRect& world, double scale, int dxL,
                          int dxR, int dyT, int dyB, bool printing);

}  // namespace tarvex
