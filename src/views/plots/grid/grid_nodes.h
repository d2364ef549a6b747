// The node table of the contour and 3-D view: a regular grid of nx x ny nodes over the
// survey, each node keeping the value of the nearest reading in its cell (display units)
// with the position (or GPS fix) and reading it came from. Node (i, j) lies at x0 + i cellX,
// y0 + j cellY in coordinate units (stored coordinates divided by the coordinate scale).
#pragma once

#include <string>
#include <vector>

#include "platform/chart/chart_model.h"

namespace tarvex {

// The value of an empty node, in the table, in the chart data and in the grid file.
inline constexpr double kGridBlank = chart::kHoleValue;
inline constexpr int kMinGridCount = 2;
inline constexpr int kMaxGridCount = 300;

// A text shown at a node: the 1-based number of a user flag on a reading gridded there.
using NodeLabel = chart::NodeLabel;

struct GridNodes {
    int nx = 100;
    int ny = 100;
    double x0 = 0.0;  // left and bottom of the survey grid, coordinate units
    double y0 = 0.0;
    double extentX = 0.0;  // width and height of the survey grid, coordinate units
    double extentY = 0.0;
    // Node spacing; blank until derived from the counts (or set by the user).
    double cellX = kGridBlank;
    double cellY = kGridBlank;
    // Per node, at Index(i, j): position or fix index (-1 none), reading index (-1 none),
    // value (kGridBlank none). Empty until the first gridding.
    std::vector<int> position;
    std::vector<int> reading;
    std::vector<double> value;
    // Labels of the last gridding (a new gridding starts with none).
    std::vector<NodeLabel> labels;
    // Readings of the last gridding whose values fell on a node.
    long gridded = 0;

    int Index(int i, int j) const { return i * ny + j; }
    bool Inside(int i, int j) const { return i >= 0 && i < nx && j >= 0 && j < ny; }
    bool HasNodes() const {
        return value.size() == static_cast<std::size_t>(nx) * ny && nx > 0 && ny > 0;
    }
    double X(int i) const { return x0 + i * cellX; }
    double Y(int j) const { return y0 + j * cellY; }
    double Value(int i, int j) const { return value[Index(i, j)]; }
    int Position(int i, int j) const { return position[Index(i, j)]; }
    int Reading(int i, int j) const { return reading[Index(i, j)]; }

    // Sizes the three tables for nx x ny and empties every node; clears the labels and the
    // count of readings gridded.
    void Reset();
    // Nodes that hold a value.
    long ValuedNodes() const;
};

}  // namespace tarvex
