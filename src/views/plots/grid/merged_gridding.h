// Gridding the readings of a survey recorded without positions against the time track of
// a GPS document: each reading is placed between the two fixes around its time.
#pragma once

#include "views/plots/grid/grid_nodes.h"

namespace tarvex {

class SurveyDoc;

// Grids channel `channel` of `data`'s readings along `gps`'s fixes (frame and scale from the
// GPS document). Reading times include the readings' clock bias, fix times the positions'
// time offset and position time offset. With the along/across offset mode (0) each fix is
// first moved back along the local heading by the antenna offsets. Readings newer than the
// newest fix are extrapolated along the last segment; those of a segment without duration
// are put at its fix. Values are display units plus the readings' field bias.
// 0 with the message "No overlap between positions and readings" when the two time spans
// do not meet (nodes unchanged), or when the work distances cannot be had.
int MergedGridding(GridNodes& nodes, const SurveyDoc& gps, const SurveyDoc& data, int channel);

}  // namespace tarvex
