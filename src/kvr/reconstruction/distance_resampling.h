// Moving a profile between its own sample places and equal steps of distance along the
// track: the field reconstruction and the distance-based spectrum work on evenly spaced
// samples, while a towed sensor's samples are spaced as the boat's speed made them.
#pragma once

#include <vector>

namespace tarvex {

// Distance from the first point along the polyline through (x[i], y[i]), for each point.
std::vector<double> CumulativeDistance(const double* x, const double* y, int n);

// output[i] = the values interpolated linearly at start + step * i, for i < count, walking
// the intervals [position_k, position_k+1] forward. Outputs past the last interval are not
// written; returns how many were.
int ResampleToUniform(double* output, int count, const double* positions, const double* values,
                      int n, double step, double start);

// The inverse walk: output[k] = the uniform series (count values at start + step * i)
// interpolated at positions[k], taken in order. Positions past the series are not written;
// returns how many were.
int ResampleFromUniform(double* output, const double* positions, int n, const double* uniform,
                        int count, double step, double start);

}  // namespace tarvex
