#include "platform/chart/chart_levels.h"

#include <algorithm>
#include <cmath>

namespace tarvex::chart {

namespace {

// The round step nearest above `raw`: 1, 2, 2.5 or 5 times a power of ten.
double NiceStep(double raw) {
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= raw * (1 - 1e-9)) return m * power;
    return 10 * power;
}

}  // namespace

std::vector<double> NiceLevels(double lo, double hi, int count) {
    count = std::max(count, 1);
    if (!(hi > lo) || !std::isfinite(hi - lo)) return {lo};
    // A step that puts about `count` levels strictly inside the range, which divides it
    // into count + 1 bands.
    const double step = NiceStep((hi - lo) / (count + 1));
    std::vector<double> levels;
    const double eps = step * 1e-9;
    const double first = std::floor(lo / step) + 1;
    // Counted, not open-ended: where the range is tiny beside the values, first + n may not
    // even change in floating point.
    const int cap = 4 * count + 8;
    for (int n = -1; n < cap; ++n) {
        double v = (first + n) * step;
        if (std::abs(v) < eps) v = 0;  // no "-0" or 1e-17 labels
        if (v <= lo + eps || (!levels.empty() && v <= levels.back())) continue;
        if (v >= hi - eps) break;
        levels.push_back(v);
    }
    if (levels.empty()) levels.push_back((lo + hi) / 2);
    return levels;
}

int BandOf(const std::vector<double>& levels, double v) {
    return static_cast<int>(std::upper_bound(levels.begin(), levels.end(), v) - levels.begin());
}

}  // namespace tarvex::chart
