/*
 * Chooses the tick values and label texts for the two axes of the plan, over the data's extent or
 * the zoom window.
 */
#include "platform/chart/plan_axes.h"

#include <algorithm>
#include <cmath>

#include "platform/axis_label_text.h"
#include "platform/chart/chart_levels.h"
#include "platform/chart/chart_model.h"

namespace tarvex::chart {

namespace {

constexpr int kTicksPerAxis = 4;

// Decimals of a lone tick (a range too narrow for two): enough to tell it within the range.
int LoneTickDecimals(double lo, double hi) {
    const double span = std::fabs(hi - lo);
    if (!(span > 0) || !std::isfinite(span)) return 0;
    // One decimal beyond the span's leading digit: a span of 0.03 has a log10 of about -1.5,
    // floored to -2, so 3 decimals. Spans of 10 and more give 0.
    return std::clamp(1 - static_cast<int>(std::floor(std::log10(span))), 0, 10);
}

}  // namespace

std::vector<AxisTick> PlanAxisTicks(double lo, double hi) {
    const std::vector<double> values = NiceLevels(lo, hi, kTicksPerAxis);
    // The first gap sets the decimals for the whole axis, so its labels all have the same form.
    const int decimals =
        values.size() > 1 ? StepDecimals(values[1] - values[0]) : LoneTickDecimals(lo, hi);
    const std::string format = AxisLabelFormat(decimals);
    std::vector<AxisTick> ticks;
    ticks.reserve(values.size());
    for (double v : values) ticks.push_back({v, FormatAxisValue(format, v)});
    return ticks;
}

std::optional<PlanAxes> PlanAxesOf(const ChartModel& model) {
    const ConstGridDataPtr& data = model.Data();
    if (!data || data->xs().empty() || data->ys().empty()) return std::nullopt;
    PlanAxes axes;
    axes.x0 = data->xs().front();
    axes.x1 = data->xs().back();
    axes.y0 = data->ys().front();
    axes.y1 = data->ys().back();
    // The full extent goes in first because it is what remains when no zoom is set; the ticks must
    // come after this call.
    model.ZoomWindow(axes.x0, axes.x1, axes.y0, axes.y1);
    axes.x = PlanAxisTicks(axes.x0, axes.x1);
    axes.y = PlanAxisTicks(axes.y0, axes.y1);
    return axes;
}

}  // namespace tarvex::chart
