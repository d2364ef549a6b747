// Natural cubic smoothing spline of n points with one smoothing weight.
//
// Method: C. H. Reinsch, "Smoothing by spline functions", Numerische Mathematik 10
// (1967) 177-183; matrix form as in P. J. Green and B. W. Silverman, "Nonparametric
// Regression and Generalized Linear Models", Chapman & Hall 1994, section 2.3.
//
// The spline g minimises  p * sum_i (y_i - g(x_i))^2 + integral g''(x)^2 dx  over natural
// cubic splines with knots x_i (g'' = 0 at both ends). A larger p follows the data more
// closely; p = +infinity gives the interpolating natural spline, p -> 0 the least-squares
// straight line. Cost is linear in n (banded LDL^T without pivoting).
//
// Units: x and y in any units; p in 1/(units of y)^2 times (units of x)^3.
// Valid range: x strictly increasing after the repair described below, n >= 3, p > 0.
// Anything else comes back unsmoothed (value = y, slope = chord slope, no curvature),
// so no NaN or infinity ever reaches the caller's data.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tarvex {

// On [x_i, x_i+1] the spline is  value_i + slope_i*u + halfCurvature_i*u^2 + cubic_i*u^3
// with u = x - x_i. Named members, because the positional order of these four arrays is
// written (cubic, quadratic, linear, constant) by some callers and the reverse by others.
struct SplineCoefficients {
    std::vector<double> value;          // smoothed value at x_i (also at the last knot)
    std::vector<double> slope;          // g'(x_i); the last entry is the slope at the right end
    std::vector<double> halfCurvature;  // g''(x_i) / 2; 0 at both ends
    std::vector<double> cubic;          // (g''(x_i+1) - g''(x_i)) / (6 h_i); 0 at the last knot

    double Evaluate(std::size_t i, double u) const {
        return ((cubic[i] * u + halfCurvature[i]) * u + slope[i]) * u + value[i];
    }
};

// Fills `out` (resized to n = x.size()). Inner repeated abscissas (x_k+1 == x_k for
// k = 1 .. n-3) are repaired in the caller's array: x_k becomes (x_k-1 + x_k+1) / 2 and
// "Duplicate time!\n" goes to stderr once per repair.
// Returns true when the data were smoothed, false when they came back unsmoothed
// (fewer than 3 points, p not positive, an interval that is zero or negative after the
// repair, or a singular system).
bool smoothing_spline(std::span<double> x, std::span<const double> y, double p,
                      SplineCoefficients& out);

}  // namespace tarvex
