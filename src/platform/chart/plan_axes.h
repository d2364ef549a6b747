// The ticks of the 2-D plan's coordinate axes and their labels. Coordinates such as UTM
// northings (about 4,500,000) are labelled as plain numbers with the decimals the step
// between ticks needs, as the map labels its grid, never in exponent form.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvex::chart {

class ChartModel;

struct AxisTick {
    double value = 0;
    std::string text;
};

// About four round values strictly inside lo..hi (as the contour levels are chosen), each
// with its label.
std::vector<AxisTick> PlanAxisTicks(double lo, double hi);

struct PlanAxes {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // the window drawn
    std::vector<AxisTick> x, y;
};

// The axes of the model's plan as drawn: the data's extent, or the zoom window when one is
// set. None without data.
std::optional<PlanAxes> PlanAxesOf(const ChartModel& model);

}  // namespace tarvex::chart
