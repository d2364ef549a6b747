// Preparing scattered points for gridding: reduction to at most one point per grid cell,
// projection of map points onto a profile direction, and the major-axis direction of a
// point set.
#pragma once

namespace tarvex {

// Reduces points to one per cell of the grid over (xmin..xmax) x (ymin..ymax) with nx * ny
// nodes (dx = (xmax - xmin)/(nx - 1), likewise dy). A point belongs to the cell of its
// nearest node, i = floor((x - xmin)/dx + 1/2), j likewise, and is dropped outside the grid.
// Cells are visited with i outer and j inner; for an occupied cell with node (X, Y) and
// first point f:
//   mode 0: z[f] := cell mean, (x[f], y[f]) := (X, Y);
//   mode 1: the point nearest the node (the earliest on ties) is kept unchanged;
//   mode 2: z[f] := median of the first (at most 100) z values, (x[f], y[f]) := (X, Y);
//   other modes keep nothing.
// Returns a C-heap array (room for nx * ny; free() it) of the kept point indices with
// their count in *keptCount, and the cell index i + j*nx of each in cellIndex when given
// (room for nx * ny). Null when nx or ny is below 2, dx or dy is 0, or memory is short.
// `blank` is not used: a reduction leaves no node blank.
int* BlockReducePoints(double xmin, double xmax, double ymin, double ymax, int nx, int ny,
                       double blank, double* x, double* y, double* z, int n, int mode,
                       int* keptCount, int* cellIndex);

// x[i] := a (x[i] - x0) + b (y[i] - y0) minus the smallest such value, y[i] := 0. The sign
// of (a, b) is first made a > 0, or b > 0 when a = 0. *maximum := the largest projection
// before the shift, never below 0. (a, b) is used as given: pass a unit vector for
// distances. Returns 0.
int ProjectPointsOnAzimuth(double* x, double* y, int n, double a, double b, double x0, double y0,
                           double* maximum);

// Unit direction of the major axis (orthogonal regression line) through the centroid,
// with ux >= 0; (1, 0) when the points spread equally or not at all. Returns 1, or 0 for
// n < 1 (outputs untouched).
int FitLineDirection(const double* x, const double* y, int n, double* ux, double* uy, double* meanX,
                     double* meanY);

}  // namespace tarvex
