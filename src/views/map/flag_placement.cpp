/*
 * Finds the reading nearest a time by bisecting times that fall with the index.
 */
#include "views/map/flag_placement.h"

#include <cmath>

namespace tarvex {

int NearestReadingByTime(int last, double t, const std::function<double(int)>& timeOf) {
    if (last < 0) return -1;
    if (timeOf(last) >= t) return last;
    if (timeOf(0) <= t) return 0;
    int lo = 0, hi = last;
    // Holds timeOf(lo) > t >= timeOf(hi), so the loop ends on the neighbours around t.
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (timeOf(mid) > t)
            lo = mid;
        else
            hi = mid;
    }
    return std::abs(timeOf(hi) - t) > std::abs(timeOf(lo) - t) ? lo : hi;
}

}  // namespace tarvex
