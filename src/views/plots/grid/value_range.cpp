/*
 * Converts range limits to and from a log scale, tells whether a range was changed, and finds the
 * range that the nodes cover.
 */
#include "views/plots/grid/value_range.h"

#include <cmath>

namespace tarvex {

double LimitShownOnLogScale(double stored) { return std::pow(10.0, stored); }

double LimitStoredOnLogScale(double entered) {
    if (!(entered > 0.0)) return 0.0;
    return static_cast<float>(std::log10(entered));
}

bool IsRangeClipped(double enteredMin, double enteredMax, double passedMin, double passedMax) {
    return enteredMax != passedMax || enteredMin != passedMin;
}

ValueRange NodeValueRange(const double* values, int count, double blank) {
    ValueRange range;
    for (int k = 0; k < count; ++k) {
        const double v = values[k];
        // The negated test skips NaN as well as values at or above blank.
        if (!(v < blank)) continue;
        if (v > range.max) range.max = v;
        if (v < range.min) range.min = v;
    }
    return range;
}

}  // namespace tarvex
