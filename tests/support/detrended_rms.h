// How far apart two profiles are once a straight line is taken out of their difference: the
// regional level and tilt, which no gradiometer processing can tell from the geology.
#pragma once

#include <cmath>
#include <vector>

namespace tarvex::test {

inline double DetrendedRms(const std::vector<double>& a, const std::vector<double>& b) {
    const int n = static_cast<int>(a.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        const double y = a[i] - b[i];
        sx += i;
        sy += y;
        sxx += double(i) * i;
        sxy += i * y;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double offset = (sy - slope * sx) / n;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double r = a[i] - b[i] - offset - slope * i;
        sum += r * r;
    }
    return std::sqrt(sum / n);
}

}  // namespace tarvex::test
