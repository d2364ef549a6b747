// Filling the chart of a contour or 3-D view from its node table: the data block (values
// clipped to the shown range, or a grey shaded relief in 2-D), the levels (the chart's own
// or quantiles of the data), the band styles and the legend; and the z range taken from the
// nodes.
#pragma once

#include "platform/chart/chart_model.h"
#include "platform/chart/grid_data.h"
#include "views/plots/grid/grid_nodes.h"
#include "views/plots/grid/value_range.h"

namespace tarvex {

// The view's colour-scale state the fill reads.
struct ChartDataSettings {
    bool twoD = true;
    bool shaded = false;  // shaded relief (drawn only in 2-D)
    double sunAzimuth = 0.0;
    double sunElevation = 0.0;
    double dataScale = 0.0;
    bool clipped = false;  // draw the values clipped to the shown range
    double shownMin = 0.0;
    double shownMax = 0.0;
    bool quantileLevels = false;
    int colourCount = 0;
    bool legend = true;
    bool reversedColours = false;  // the band colours run the other way
};

// Builds the data block from the nodes, attaches it to the chart (so the styles follow its
// band count; attaching it again afterwards changes nothing) and sets levels, styles,
// legend and the node labels of the last gridding. Returns the block; null when the nodes
// hold no grid (the chart is then left as it was).
//  - shaded in 2-D: the relief of the nodes, grey bands over colourCount levels spread
//    evenly across the relief's values, no legend;
//  - otherwise the node values (clipped when asked), the default band colours and the
//    legend as set; with quantile levels (and no shading) colourCount levels (the chart's
//    own count when that is outside 1..197) spread by count over the shown range (clipped)
//    or the values' range, or the chart's own levels when fewer than two values or two
//    levels would make them.
// Reversed colours stay reversed through every fill.
chart::GridDataPtr UpdateChartData(chart::ChartModel& chart, const GridNodes& nodes,
                                   const ChartDataSettings& settings);

// Reverses the chart's band colours when `wanted` differs from `current`; true when it did.
bool ReverseChartColours(chart::ChartModel& chart, int current, int wanted);

// The smallest and largest node values become the chart's z range; the range is returned
// for the view to keep as both its data and its shown range. All nodes blank: the chart's
// range follows its data and the returned range is empty.
ValueRange SetZRangeFromGrid(chart::ChartModel& chart, const GridNodes& nodes);

}  // namespace tarvex
