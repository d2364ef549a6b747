// Linear interpolation of scattered (x, y, z) points onto a regular grid through their
// Delaunay triangles, and the small geometric helpers it is built from.
//
// Grid layout: nx * ny doubles on the C heap (free() them); node (i, j) lies at
// x0 + i*dx, y0 + j*dy with dx = (x1 - x0)/(nx - 1), dy = (y1 - y0)/(ny - 1), and is stored at
// i + j*nx (rows of constant y).
#pragma once

namespace tarvex {

// Nodes covered by no triangle keep `blank`. Nodes exactly on a triangle edge are filled
// too, so a grid spanning exactly the data has its top row and right column. Triangles
// with an edge shorter than 1e-5 (caller's units) fill nothing. Returns null when nx or ny
// is below 2, the corners coincide, memory is short or there is no triangle.
double* GridByTriangulation(double x0, double x1, double y0, double y1, int nx, int ny,
                            double blank, const double* x, const double* y, const double* z, int n);

// The same over given triangles (3 * count indices into x, y, z, as DelaunayTriangulate
// lists them). Null as above, and for no triangle.
double* GridTriangles(double x0, double x1, double y0, double y1, int nx, int ny, double blank,
                      const double* x, const double* y, const double* z, const int* list,
                      int count);

// Even-odd test with half-open edges: a point on a lower edge is inside, on an upper edge
// outside. 1 inside, 0 outside.
int PointInPolygon(int n, const double* xs, const double* ys, double x, double y);

// 1 when all three edges of the triangle are at least minLength long.
int TriangleEdgesAtLeast(const double* xs, const double* ys, double minLength);

// Node index box of a triangle, widened by half a cell and one node each way and clamped
// to the grid.
void TriangleNodeRange(double x0, double y0, double dx, double dy, int nx, int ny, const double* xs,
                       const double* ys, int* i0, int* i1, int* j0, int* j1);

// Value at (x, y) of the plane through the three vertices; returns 1.
int PlaneValueAt(const double* xs, const double* ys, const double* zs, double x, double y,
                 double* z);

}  // namespace tarvex
