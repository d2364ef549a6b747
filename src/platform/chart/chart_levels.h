// Contour levels the chart chooses itself: about `count` round values (steps of 1, 2, 2.5
// or 5 times a power of ten) strictly inside the value range.
#pragma once

#include <vector>

namespace tarvex::chart {

inline constexpr int kDefaultLevelCount = 10;

// Ascending levels inside (lo, hi). An empty or degenerate range gives the single level lo;
// a count below 1 is taken as 1.
std::vector<double> NiceLevels(double lo, double hi, int count);

// Index of the band that holds v for the ascending levels: 0 below levels[0], k for
// levels[k-1] <= v < levels[k], levels.size() at or above the last.
int BandOf(const std::vector<double>& levels, double v);

}  // namespace tarvex::chart
