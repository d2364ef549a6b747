// The map's frame: the rectangle round the shown world area, the axis names, the corner
// coordinates and the title, placed from the font's metrics.
#pragma once

#include <string>
#include <vector>

#include "views/map/map_transform.h"

namespace tarvex {

struct MapText {
    std::string text;
    int x = 0, y = 0;  // top-left
};

struct MapFrameInput {
    WorldRect world;               // grid bounds, or the zoom rectangle
    double coordScale = 100;       // world units per metre or degree
    bool geographicNames = false;  // "Lon"/"Lat": GPS data still in degrees
    // Corner values with eight decimals: -1 when the coordinate scale exceeds 100 (screen),
    // else 0 or 1 as given (paper follows whether the survey carries GPS coordinates).
    int longLabels = -1;
    int charWidth = 7, lineHeight = 15, marginX = 0, largeHalf = 12;
    std::string title;
};

struct MapFrame {
    DrawRect rect;               // device corners, left/top/right/bottom
    std::vector<MapText> texts;  // axis names, corner values, title (when not empty)
};

MapFrame LayOutMapFrame(const MapTransform& t, const MapFrameInput& in);

// The world a map shows for its data's bounds. An axis on which every mark has one value (a
// single fix, marks sharing one Y) would put both its edges, and their labels, on one line:
// it gets room on either side, half the other axis's span, or where that is nothing too, one
// metre (a thousandth of a degree where the scale is of degrees).
WorldRect MapWorldOf(WorldRect data, double coordScale);

}  // namespace tarvex
