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

// The plane through a triangle's three vertices, worked out once for all its nodes.
class Plane {
public:
    Plane(const double* xs, const double* ys, const double* zs)
        : x1_(xs[1]), y1_(ys[1]), z1_(zs[1]) {
        const double d = (xs[1] - xs[0]) * (ys[2] - ys[0]) - (ys[1] - ys[0]) * (xs[2] - xs[0]);
        gx_ = ((zs[1] - zs[0]) * (ys[2] - ys[0]) - (zs[2] - zs[0]) * (ys[1] - ys[0])) / d;
        gy_ = ((zs[2] - zs[0]) * (xs[1] - xs[0]) - (zs[1] - zs[0]) * (xs[2] - xs[0])) / d;
    }
    double At(double x, double y) const { return z1_ + gx_ * (x - x1_) + gy_ * (y - y1_); }

private:
    double x1_, y1_, z1_, gx_ = 0, gy_ = 0;
};

struct NodeSpan {
    int first = 0, last = -1;  // empty when last < first
};

// The nodes with a coordinate in [lo, hi], on an axis of `count` nodes at origin + k * step.
NodeSpan NodesBetween(double lo, double hi, double origin, double step, int count) {
    double a = (lo - origin) / step, b = (hi - origin) / step;
    if (a > b) std::swap(a, b);
    a = std::ceil(a), b = std::floor(b);
    if (!(b >= 0 && a <= count - 1)) return {};
    return {a > 0 ? static_cast<int>(a) : 0, b < count - 1 ? static_cast<int>(b) : count - 1};
}

// The nodes a triangle's inside test can accept, row by row: those within a margin of the
// triangle. The margin is far wider than the rounding that lets the tests accept a node
// just outside, yet far narrower than a cell, so that each triangle tests the few nodes it
// covers instead of the box around it, and accepts just what the box's tests accepted.
class NodeReach {
public:
    NodeReach(const double* xs, const double* ys, double x0, double x1, double y0, double y1)
        : xs_(xs), ys_(ys) {
        const auto [xlo, xhi] = std::minmax({xs[0], xs[1], xs[2]});
        const auto [ylo, yhi] = std::minmax({ys[0], ys[1], ys[2]});
        ylo_ = ylo, yhi_ = yhi;
        const double size = std::max(xhi - xlo, yhi - ylo);
        const double magnitude =
            std::max({std::abs(xlo), std::abs(xhi), std::abs(ylo), std::abs(yhi), std::abs(x0),
                      std::abs(x1), std::abs(y0), std::abs(y1)});
        margin_ = 1e-9 * magnitude + 1e-6 * size;
    }

    NodeSpan Rows(double y0, double dy, int ny) const {
        return NodesBetween(ylo_ - 2 * margin_, yhi_ + 2 * margin_, y0, dy, ny);
    }

    // The columns within the margin of the triangle's part within the margin of the row.
    NodeSpan ColumnsAt(double nodeY, double x0, double dx, int nx) const {
        const double lo = std::max(nodeY - margin_, ylo_), hi = std::min(nodeY + margin_, yhi_);
        if (!(lo <= hi)) return {};
        double left = HUGE_VAL, right = -HUGE_VAL;
        const auto take = [&](double v) { left = std::min(left, v), right = std::max(right, v); };
        for (int k = 0; k < 3; ++k) {
            if (ys_[k] >= lo && ys_[k] <= hi) take(xs_[k]);
            const int e = (k + 1) % 3;
            const double ya = ys_[k], yb = ys_[e];
            if (ya == yb) continue;
            for (const double at : {lo, hi})
                if (at >= std::min(ya, yb) && at <= std::max(ya, yb)) {
                    const double share = std::clamp((at - ya) / (yb - ya), 0.0, 1.0);
                    take(xs_[k] + (xs_[e] - xs_[k]) * share);
                }
        }
        if (!(left <= right)) return {};
        return NodesBetween(left - 2 * margin_, right + 2 * margin_, x0, dx, nx);
    }

private:
    const double *xs_, *ys_;
    double ylo_ = 0, yhi_ = 0, margin_ = 0;
};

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
        const double ex = xs[j] - xs[i], ey = ys[j] - ys[i];
        // Squared lengths settle all but the close calls, which hypot settles as before.
        const double squared = ex * ex + ey * ey;
        if (squared >= minLength * minLength * (1 + 1e-6)) continue;
        if (!(std::hypot(ex, ey) >= minLength)) return 0;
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
    *z = Plane(xs, ys, zs).At(x, y);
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
        const Plane plane(xs, ys, zs);
        const NodeReach reach(xs, ys, x0, x1, y0, y1);
        const NodeSpan rows = reach.Rows(y0, dy, ny);
        for (int j = rows.first; j <= rows.last; ++j) {
            const double nodeY = y0 + j * dy;
            const NodeSpan columns = reach.ColumnsAt(nodeY, x0, dx, nx);
            for (int i = columns.first; i <= columns.last; ++i) {
                const double nodeX = x0 + i * dx;
                if (PointInPolygon(3, xs, ys, nodeX, nodeY) || OnOrInside(xs, ys, nodeX, nodeY))
                    grid[i + static_cast<size_t>(j) * nx] = plane.At(nodeX, nodeY);
            }
        }
    }
    return grid;
}

}  // namespace tarvex
