/*
 * Gathers the sums of both coordinate fits in one pass, then turns the two slopes into a unit
 * vector, writing the outputs only on success.
 */
#include "model/numeric/get_direction.h"

#include <cmath>

namespace tarvex {

int get_direction(const double* x, const double* y, const double* t, int n, double& dx,
                  double& dy) {
    if (n <= 1) return 0;
    // u_i = t_i - t_0, w_i = c_i - c_0; slope beta = (n Suw - Su Sw) / (n Suu - Su^2)
    double su = 0.0, suu = 0.0, sux = 0.0, suy = 0.0, sx = 0.0, sy = 0.0;
    for (int i = 0; i < n; ++i) {
        const double u = t[i] - t[0];
        const double wx = x[i] - x[0];
        const double wy = y[i] - y[0];
        su += u;
        suu += u * u;
        sx += wx;
        sy += wy;
        sux += u * wx;
        suy += u * wy;
    }
    const double D = n * suu - su * su;
    if (std::fabs(D) < 1e-7) return 0;
    const double betaX = (n * sux - su * sx) / D;
    const double betaY = (n * suy - su * sy) / D;
    const double span = t[n - 1] - t[0];
    // The minus sign makes the vector point back: x = t = 0, 1, 2 with constant y gives slope 1,
    // span 2, vx = -2 and dx = -1.
    const double vx = -betaX * span;
    const double vy = -betaY * span;
    const double length = std::hypot(vx, vy);
    // Written as a negation so that a NaN length is refused too.
    if (!(length >= 1e-7)) return 0;
    dx = vx / length;
    dy = vy / length;
    return 1;
}

}  // namespace tarvex
