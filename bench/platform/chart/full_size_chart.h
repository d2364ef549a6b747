// The largest chart a user meets: 300 x 300 nodes (2 m apart, in UTM metres) of a smooth
// magnetic anomaly, in 197 equal bands, on a 1920 x 1080 screen.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "platform/chart/chart_model.h"

namespace tarvex::chart {

inline ChartModel FullSizeChart(ChartMode mode) {
    constexpr int n = 300;
    auto grid = std::make_shared<GridData>(n, n);
    for (int i = 0; i < n; ++i) {
        grid->xs()[i] = 500000 + 2.0 * i;
        grid->ys()[i] = 6000000 + 2.0 * i;
        for (int j = 0; j < n; ++j)
            grid->setValue(i, j, 50000 + 40 * std::sin(i / 17.0) * std::cos(j / 23.0) + 0.05 * i);
    }
    ChartModel model;
    model.SetData(grid);
    model.SetMode(mode);
    double lo = 0, hi = 0;
    model.DataRange(lo, hi);
    std::vector<double> levels;
    for (int k = 1; k <= 197; ++k) levels.push_back(lo + (hi - lo) * k / 198.0);
    model.SetExplicitLevels(levels);
    model.SetLabelFormatter(LinearValueLabel);
    model.SetHeader({"Plotting Mag Field in 2D Contours for Mag1"});
    model.SetScreenArea({0, 0, 1920, 1080}, FixedTextMeasure());
    return model;
}

}  // namespace tarvex::chart
