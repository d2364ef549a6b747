// What the status panes of the contour and 3-D view show for the node under the mouse.
#pragma once

#include <string>

#include "platform/chart/chart_geometry.h"
#include "views/plots/grid/grid_nodes.h"

namespace tarvex {

class SurveyDoc;

using PixelPoint = chart::Pixel;
using MapPoint = chart::PointD;  // coordinate units

// The map point under the mouse in a 2-D plot, from the pixels of node (0, 0) and node
// (nx - 1, ny - 1): linear between them (equal pixels are moved one apart first).
MapPoint MouseToMap(const GridNodes& nodes, PixelPoint firstNode, PixelPoint lastNode,
                    PixelPoint mouse);

// The picked node is inside the grid and holds both a position and a reading.
bool IsPickValid(const GridNodes& nodes, int i, int j);

struct PickPaneTexts {
    std::string line, mark, x, y, reading, field, date;
};

// Pane texts for node (i, j). X and Y follow the mouse in 2-D (`mouse`) and the picked
// node's column and row in 3-D; the others are empty unless the pick is valid. Line and mark
// come from `viewDoc`'s positions; the reading's value (channel `channel`, display units)
// and time from `readingDoc` (the merged document in merged mode, else the view's own);
// the time is shifted by the whole part of the clock bias of `viewDoc`'s readings.
PickPaneTexts PickPanes(const GridNodes& nodes, int i, int j, bool twoD, MapPoint mouse,
                        const SurveyDoc& viewDoc, const SurveyDoc& readingDoc, int channel);

}  // namespace tarvex
