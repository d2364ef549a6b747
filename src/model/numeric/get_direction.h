// Least-squares direction of a run of points x(t), y(t).
//
// Each coordinate is fitted by a straight line against the curve parameter t (ordinary
// least squares on values taken relative to the first point, which keeps large survey
// coordinates from losing precision). The result is the unit vector from the fitted last
// point to the fitted first point, i.e. it points back along the run.
//
// Units: x and y in any common unit, t in any unit (time, distance, index).
#pragma once

namespace tarvex {

// Returns 1 and the unit direction in (dx, dy); returns 0 and leaves dx, dy untouched
// when n <= 1, when the parameter does not vary (|n*Suu - Su^2| < 1e-7) or when the
// fitted run has no length (< 1e-7).
int get_direction(const double* x, const double* y, const double* t, int n, double& dx, double& dy);

}  // namespace tarvex
