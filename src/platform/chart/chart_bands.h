// Filled colour bands and contour lines of a grid. Each cell is split along its diagonal
// from (i, j) to (i + 1, j + 1) into two triangles over which the value is linear; a band
// is the part of a triangle between two neighbouring levels. A cell with a hole at any
// corner yields nothing, so holes show as gaps.
#pragma once

#include <vector>

#include "platform/chart/grid_data.h"

namespace tarvex::chart {

struct Point3 {
    double x = 0;
    double y = 0;
    double z = 0;  // the interpolated value
};

struct BandPolygon {
    int band = 0;  // index into the style list (see BandOf)
    int i = 0;     // the cell's lower-left node
    int j = 0;
    std::vector<Point3> points;
};

struct ContourSegment {
    int level = 0;
    Point3 a;
    Point3 b;
};

// Column or row indices of the cells drawn with the given stride (1 = every cell): 0,
// stride, 2 stride, ... and always the last node.
std::vector<int> StrideNodes(int count, int stride);

std::vector<BandPolygon> BandPolygons(const GridData& data, const std::vector<double>& levels,
                                      int stride = 1);
// The bands of one cell, between nodes (i0, j0) and (i1, j1); appended to `out`.
void CellBandPolygons(const GridData& data, const std::vector<double>& levels, int i0, int j0,
                      int i1, int j1, std::vector<BandPolygon>& out);

std::vector<ContourSegment> ContourLines(const GridData& data, const std::vector<double>& levels,
                                         int stride = 1);

}  // namespace tarvex::chart
