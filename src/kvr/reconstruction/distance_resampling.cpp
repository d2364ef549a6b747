/*
 * Measures distance along a track and carries values between uneven places and even steps by
 * linear interpolation. Both resamplers walk two ascending series side by side without stepping
 * back, so their places must not decrease.
 */
#include "kvr/reconstruction/distance_resampling.h"

#include <cmath>

namespace tarvex {

std::vector<double> CumulativeDistance(const double* x, const double* y, int n) {
    std::vector<double> distance(n > 0 ? n : 0, 0.0);
    for (int i = 1; i < n; ++i)
        distance[i] = distance[i - 1] + std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
    return distance;
}

namespace {

double Interpolate(double at, double x0, double x1, double v0, double v1) {
    // An interval of no width, as between two samples at one spot, gives its first value instead
    // of dividing by zero.
    return x1 > x0 ? v0 + (v1 - v0) * (at - x0) / (x1 - x0) : v0;
}

}  // namespace

int ResampleToUniform(double* output, int count, const double* positions, const double* values,
                      int n, double step, double start) {
    int i = 0;
    for (int k = 0; k + 1 < n && i < count;) {
        const double at = start + step * i;
        // Positions 0, 3, 5 with values 0, 6, 10 and step 2 from 0 give 0, 4, 8; the place at 6
        // ends the walk.
        if (at >= positions[k] && at <= positions[k + 1]) {
            output[i] = Interpolate(at, positions[k], positions[k + 1], values[k], values[k + 1]);
            ++i;
        } else {
            ++k;
        }
    }
    return i;
}

int ResampleFromUniform(double* output, const double* positions, int n, const double* uniform,
                        int count, double step, double start) {
    int k = 0;
    for (int i = 0; i + 1 < count && k < n;) {
        const double x0 = start + step * i, x1 = start + step * (i + 1);
        // A position before start fits no interval, so the walk runs out and nothing from it on is
        // written.
        if (positions[k] >= x0 && positions[k] <= x1) {
            output[k] = Interpolate(positions[k], x0, x1, uniform[i], uniform[i + 1]);
            ++k;
        } else {
            ++i;
        }
    }
    return k;
}

}  // namespace tarvex
