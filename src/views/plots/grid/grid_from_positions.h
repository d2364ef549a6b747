// Gridding a survey's own readings along its positions: the readings of each position
// pair are spread evenly between the two positions.
#pragma once

#include "views/plots/grid/grid_nodes.h"

namespace tarvex {

class SurveyDoc;

// Grids channel `channel` of the document into `nodes` (frame from its survey grid, cells
// derived when blank; labels of user flags at their nodes; holes filled). Every consecutive
// position pair takes part, across line changes, deleted positions and switched-off lines
// too. Flagged values are left out; in a KVR database a value of 1e23 or more (display
// units) is not gridded but still sets the node's indices. 0 when the work distances cannot
// be had (the message is shown, the nodes keep what they held).
int GridFromPositions(GridNodes& nodes, const SurveyDoc& doc, int channel);

}  // namespace tarvex
