/*
 * Fits a direction to place the first point, then shifts the rest in one forward pass, overwriting
 * the caller's arrays.
 */
#include "model/shift_track_back.h"

#include <algorithm>
#include <cmath>

#include "model/numeric/get_direction.h"

namespace tarvex {

int ShiftTrackBack(double* x, double* y, int n, double d) {
    if (n <= 1 || !x || !y) return 0;
    const int fitted = std::min(n, 5);
    const double index[5] = {0, 1, 2, 3, 4};
    double ux = 0, uy = 0;
    if (!get_direction(x, y, index, fitted, ux, uy)) return 0;

    x[0] += d * ux;
    y[0] += d * uy;
    for (int k = 1; k < n; ++k) {
        const double dx = x[k] - x[k - 1], dy = y[k] - y[k - 1];
        const double l = std::hypot(dx, dy);
        // The zero test matters when d <= 0: coincident points would otherwise divide by zero.
        if (l == 0 || l < d) {
            x[k] = x[k - 1];
            y[k] = y[k - 1];
        } else {
            // With d 2, a point 10 from its moved predecessor ends 8 away.
            x[k] -= d * dx / l;
            y[k] -= d * dy / l;
        }
    }
    return 1;
}

}  // namespace tarvex
