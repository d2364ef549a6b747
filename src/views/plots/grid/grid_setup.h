// Where the node grid lies: the survey grid's bounds in coordinate units and the spacing
// of the nodes over them.
#pragma once

#include "views/plots/grid/grid_nodes.h"

namespace tarvex {

class SurveyDoc;

// Origin (left, bottom) and extents from the bounds of the document's survey grid divided
// by its coordinate scale; nothing changes for a document without a grid.
void SetGridFrame(GridNodes& nodes, const SurveyDoc& doc);

// Cell sizes that spread the nx x ny nodes over the extents: extent / (n - 1). An axis of
// zero extent gets a cell of one coordinate unit, so every sample lands in its first node.
void DeriveCellSizes(GridNodes& nodes);

// After an edit of the survey's geometry: the frame again and cells derived from the counts.
void ComputeGridSpacing(GridNodes& nodes, const SurveyDoc& doc);

// The frame of a gridding: the frame again; cells derived only when either one is blank
// (user-set widths stay as they are).
void PrepareGridFrame(GridNodes& nodes, const SurveyDoc& doc);

}  // namespace tarvex
