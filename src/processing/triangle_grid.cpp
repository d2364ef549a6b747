#include "processing/triangle_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/numeric/trunc_to_int.h"
#include "processing/delaunay.h"

namespace tarvex {
namespace {

// Barycentric test that also accepts points on the edges; the half-open polygon test
// alone leaves nodes on a top or right hull edge blank.
bool OnOrInside(const double* xs, const double* ys, double x, double y) {
    const double d = (xs[1] - xs[0]) * (ys[2] - ys[0]) - (ys[1] - ys[0]) * (xs[2] - xs[0]);
    if (d == 0.0) return false;
    const double l1 = ((x - xs[0]) * (ys[2] - ys[0]) - (y - ys[0]) * (xs[2] - xs[0])) / d;
    const double l2 = ((xs[1] - xs[0]) * (y - ys[0]) - (ys[1] - ys[0]) * (x - xs[0])) / d;
    constexpr double kTolerance = -1e-12;
    return l1 >= kTolerance && l2 >= kTolerance && 1.0 - l1 - l2 >= kTolerance;
}

int ClampedNode(double v, int count) { return std::clamp(TruncToInt(v), 0, count - 1); }

}  // namespace

int PointInPolygon(int n, const double* xs, const double* ys, double x, double y) {
    int inside = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        if (((y >= ys[i] && y < ys[j]) || (y >= ys[j] && y < ys[i])) &&
            x < xs[i] + (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]))
            inside = !inside;
    }
    return inside;
}

int TriangleEdgesAtLeast(const double* xs, const double* ys, double minLength) {
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        if (!(std::hypot(xs[j] - xs[i], ys[j] - ys[i]) >= minLength)) return 0;
    }
    return 1;
}

void TriangleNodeRange(double x0, double y0, double dx, double dy, int nx, int ny, const double* xs,
                       const double* ys, int* i0, int* i1, int* j0, int* j1) {
    // In node units first: corners given right to left or top to bottom make dx or dy
    // negative, and then the triangle's smallest coordinate is its largest node index. The
    // widening by half a cell and one node must go outwards in node units either way.
    const auto [ia, ib] = std::minmax({(xs[0] - x0) / dx, (xs[1] - x0) / dx, (xs[2] - x0) / dx});
    const auto [ja, jb] = std::minmax({(ys[0] - y0) / dy, (ys[1] - y0) / dy, (ys[2] - y0) / dy});
    // The +-1 widening is done in double so a saturated box edge cannot overflow.
    *i0 = ClampedNode(std::trunc(ia - 0.5) - 1, nx);
    *i1 = ClampedNode(std::trunc(ib + 0.5) + 1, nx);
    *j0 = ClampedNode(std::trunc(ja - 0.5) - 1, ny);
    *j1 = ClampedNode(std::trunc(jb + 0.5) + 1, ny);
}

int PlaneValueAt(const double* xs, const double* ys, const double* zs, double x, double y,
                 double* z) {
    const double d = (xs[1] - xs[0]) * (ys[2] - ys[0]) - (ys[1] - ys[0]) * (xs[2] - xs[0]);
    const double gx = ((zs[1] - zs[0]) * (ys[2] - ys[0]) - (zs[2] - zs[0]) * (ys[1] - ys[0])) / d;
    const double gy = ((zs[2] - zs[0]) * (xs[1] - xs[0]) - (zs[1] - zs[0]) * (xs[2] - xs[0])) / d;
    *z = zs[1] + gx * (x - xs[1]) + gy * (y - ys[1]);
    return 1;
}

double* GridByTriangulation(double x0, double x1, double y0, double y1, int nx, int ny,
                            double blank, const double* x, const double* y, const double* z,
                            int n) {
    if (nx < 2 || ny < 2) return nullptr;
    int* list = nullptr;
    const int count = DelaunayTriangulate(x, y, n, &list);
    if (count == 0) return nullptr;
    double* grid = GridTriangles(x0, x1, y0, y1, nx, ny, blank, x, y, z, list, count);
    std::free(list);
    return grid;
}

double* GridTriangles(double x0, double x1, double y0, double y1, int nx, int ny, double blank,
                      const double* x, const double* y, const double* z, const int* list,
                      int count) {
    if (nx < 2 || ny < 2 || count <= 0) return nullptr;
    const double dx = (x1 - x0) / (nx - 1), dy = (y1 - y0) / (ny - 1);
    if (!(dx != 0.0 && std::isfinite(dx) && dy != 0.0 && std::isfinite(dy))) return nullptr;
    const size_t nodes = static_cast<size_t>(nx) * static_cast<size_t>(ny);
    auto* grid = static_cast<double*>(std::malloc(nodes * sizeof(double)));
    if (grid == nullptr) return nullptr;
    std::fill(grid, grid + nodes, blank);
    for (int t = 0; t < count; ++t) {
        const int* v = list + 3 * t;
        const double xs[3] = {x[v[0]], x[v[1]], x[v[2]]};
        const double ys[3] = {y[v[0]], y[v[1]], y[v[2]]};
        const double zs[3] = {z[v[0]], z[v[1]], z[v[2]]};
        if (!TriangleEdgesAtLeast(xs, ys, 1e-5)) continue;
        int i0, i1, j0, j1;
        TriangleNodeRange(x0, y0, dx, dy, nx, ny, xs, ys, &i0, &i1, &j0, &j1);
        for (int j = j0; j <= j1; ++j) {
            const double nodeY = y0 + j * dy;
            for (int i = i0; i <= i1; ++i) {
                const double nodeX = x0 + i * dx;
                if (PointInPolygon(3, xs, ys, nodeX, nodeY) || OnOrInside(xs, ys, nodeX, nodeY))
                    PlaneValueAt(xs, ys, zs, nodeX, nodeY, &grid[i + static_cast<size_t>(j) * nx]);
            }
        }
    }
    return grid;
}

}  // namespace tarvex
