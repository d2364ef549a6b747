#include "processing/delaunay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numeric>
#include <utility>
#include <vector>

namespace tarvex {
namespace {

struct Triangle {
    int v[3];  // vertex indices, ascending
    int n[3];  // n[i]: the triangle across the edge opposite v[i], -1 on the outer edge
    double cx, cy, r2;
    bool live;
};

// A boundary edge of an insertion's cavity: its two vertices (ascending) and the triangle
// outside it that stays, -1 on the super triangle's outer edges.
struct BoundaryEdge {
    int u, v, outside;
};

// Watson's insertion: every triangle whose circumcircle holds the new point is removed and
// the cavity's boundary edges are joined to the point. The triangles that hold
// the point form one connected patch around it, so the search walks there over triangle
// neighbours (starting from a triangle made near the point) and then spreads through
// neighbours, instead of testing every triangle; the circle test itself is the one a full
// scan would use, so every tie is decided as before. Deleted slots are reused, so storage
// stays proportional to the live triangles.
class Watson {
public:
    explicit Watson(std::vector<double> vx, std::vector<double> vy, int points)
        : vx_(std::move(vx)), vy_(std::move(vy)), spoke_(vx_.size()) {
        grid_ = std::max(1, static_cast<int>(std::sqrt(points / 4.0)));
        recent_.assign(static_cast<size_t>(grid_) * grid_, -1);
        coarseGrid_ = (grid_ + kCoarse - 1) / kCoarse;
        coarse_.assign(static_cast<size_t>(coarseGrid_) * coarseGrid_, -1);
        triangles_.reserve(static_cast<size_t>(points) * 2 + 64);
        const int t = Add(0, 1, 2, 20.0, 20.0, 1800.0);
        for (int& n : triangles_[t].n) n = -1;
    }

    void Insert(int p) {
        const int seed = Locate(p);
        Cavity(seed, p);
        Fill(p);
    }

    const std::vector<Triangle>& Triangles() const { return triangles_; }

private:
    // Whether p counts as inside t's circle, decided as inserting the points in input order
    // decides it: there every triangle's vertices come before the point tested, whose closed
    // circle test (a point on the circle is inside) then settles each tie. Inserted in
    // another order, a point may come before a vertex of the triangle; wherever the answer is
    // not plain, that vertex is tested instead against the circle through the point and the
    // triangle's other two vertices, just as input order tests it. So every cocircular
    // quad's diagonal, and every rounding-close call, comes out as in input order, whatever
    // order the points go in.
    bool Holds(const Triangle& t, int p) const {
        if (t.r2 < 0) return false;
        const double dx = vx_[p] - t.cx, dy = vy_[p] - t.cy;
        const double rx = t.r2 - dx * dx;
        const int last = t.v[2];
        if (p > last) return rx >= 0 && rx - dy * dy >= 0;
        const double margin = rx - dy * dy;
        if (std::abs(margin) > kPlainMargin * t.r2 + kPlainFloor) return margin > 0;
        return HoldsAsInInputOrder(t, p);
    }

    // Triangle (a, b, last) against p, where last comes after p: input order tested last
    // against the circle through a, b and p. Across the edge (a, b) from last, p is inside
    // the one circle when last is inside the other; on last's side of it, when it is not.
    bool HoldsAsInInputOrder(const Triangle& t, int p) const {
        const int a = t.v[0], b = t.v[1], last = t.v[2];
        const double sideOfLast = Side(a, b, last), sideOfP = Side(a, b, p);
        const double dx = vx_[p] - t.cx, dy = vy_[p] - t.cy;
        if (sideOfLast == 0 || sideOfP == 0) return t.r2 - dx * dx - dy * dy > 0;
        const Circle c = CircleThrough(Ascending(a, b, p));
        const double lx = vx_[last] - c.cx, ly = vy_[last] - c.cy;
        const double rx = c.r2 - lx * lx;
        const bool lastInside = c.r2 >= 0 && rx >= 0 && rx - ly * ly >= 0;
        return (sideOfLast > 0) != (sideOfP > 0) ? lastInside : !lastInside;
    }

    int CellOf(double v) const {
        const double c = std::floor(v * grid_);
        if (!(c > 0)) return 0;
        return c >= grid_ ? grid_ - 1 : static_cast<int>(c);
    }
    int CellOf(int p) const { return CellOf(vx_[p]) + grid_ * CellOf(vy_[p]); }
    // Cells of a grid kCoarse times coarser, where walks start while the fine cell has no
    // triangle yet (scattered points inserted in no spatial order).
    int CoarseCellOf(int p) const {
        return CellOf(vx_[p]) / kCoarse + coarseGrid_ * (CellOf(vy_[p]) / kCoarse);
    }
    void Remember(int vertex, int t) {
        recent_[CellOf(vertex)] = t;
        coarse_[CoarseCellOf(vertex)] = t;
    }

    // Side of p relative to the directed edge a->b: > 0 on the left.
    double Side(int a, int b, int p) const {
        return (vx_[b] - vx_[a]) * (vy_[p] - vy_[a]) - (vy_[b] - vy_[a]) * (vx_[p] - vx_[a]);
    }

    // A live triangle whose circle holds p: walk from a triangle made near p towards p,
    // stepping over an edge that has p strictly on its far side. The triangle that contains
    // p holds it, so the walk ends there at the latest. Where rounding lets that triangle's
    // circle miss a point on its edge (or the walk meets a flat triangle), the triangles
    // around the walk's end are searched, and only then every triangle.
    int Locate(int p) {
        int t = last_;
        for (int start : {recent_[CellOf(p)], coarse_[CoarseCellOf(p)]})
            if (start >= 0 && triangles_[start].live) {
                t = start;
                break;
            }
        const size_t limit = 64 + 4 * static_cast<size_t>(std::sqrt(triangles_.size()));
        for (size_t step = 0; step < limit; ++step) {
            const Triangle& tri = triangles_[t];
            if (tri.r2 >= 0 && Holds(tri, p)) return t;
            const int next = StepTowards(tri, p);
            if (next < 0) break;
            t = next;
        }
        const int near = SearchAround(t, p);
        if (near >= 0) return near;
        for (size_t k = 0; k < triangles_.size(); ++k)
            if (triangles_[k].live && triangles_[k].r2 >= 0 && Holds(triangles_[k], p))
                return static_cast<int>(k);
        return -1;  // cannot happen: the super triangle's circle covers every point
    }

    // The neighbour across an edge that has p strictly on its far side, or -1.
    int StepTowards(const Triangle& tri, int p) const {
        const int* v = tri.v;
        const double orient = Side(v[0], v[1], v[2]);
        if (orient == 0) return -1;
        for (int i = 0; i < 3; ++i) {
            if (tri.n[i] < 0) continue;
            // Edge opposite v[i]: p is beyond it when it lies on the other side from v[i].
            const double side = Side(v[(i + 1) % 3], v[(i + 2) % 3], p);
            if (orient > 0 ? side < 0 : side > 0) return tri.n[i];
        }
        return -1;
    }

    // Breadth-first over the neighbours of `from` for a triangle whose circle holds p.
    int SearchAround(int from, int p) {
        constexpr size_t kMaxVisited = 4096;
        visited_.clear();
        visited_.push_back(from);
        triangles_[from].live = false;  // marks visited; restored below
        int found = -1;
        for (size_t k = 0; k < visited_.size() && found < 0 && visited_.size() < kMaxVisited; ++k) {
            const Triangle& tri = triangles_[visited_[k]];
            if (tri.r2 >= 0 && Holds(tri, p)) found = visited_[k];
            for (int across : tri.n)
                if (across >= 0 && triangles_[across].live) {
                    triangles_[across].live = false;
                    visited_.push_back(across);
                }
        }
        for (int t : visited_) triangles_[t].live = true;
        return found;
    }

    // Removes the connected patch of triangles whose circle holds p, starting at seed, and
    // keeps its boundary.
    void Cavity(int seed, int p) {
        boundary_.clear();
        stack_.clear();
        removed_.clear();
        triangles_[seed].live = false;
        stack_.push_back(seed);
        while (!stack_.empty()) {
            const int t = stack_.back();
            stack_.pop_back();
            removed_.push_back(t);
            const Triangle& tri = triangles_[t];
            for (int i = 0; i < 3; ++i) {
                const int across = tri.n[i];
                if (across >= 0 && !triangles_[across].live) continue;  // inside the cavity
                if (across >= 0 && triangles_[across].r2 >= 0 && Holds(triangles_[across], p)) {
                    triangles_[across].live = false;
                    stack_.push_back(across);
                    continue;
                }
                const int a = tri.v[(i + 1) % 3], b = tri.v[(i + 2) % 3];
                boundary_.push_back({std::min(a, b), std::max(a, b), across});
            }
        }
    }

    // Joins every boundary edge to p and links the new triangles to their neighbours.
    void Fill(int p) {
        for (int t : removed_) free_.push_back(t);
        made_.clear();
        for (const BoundaryEdge& e : boundary_) {
            const int t = AddThrough(e.u, e.v, p);
            Triangle& tri = triangles_[t];
            // p faces the edge (u, v).
            const int at = tri.v[0] == p ? 0 : tri.v[1] == p ? 1 : 2;
            tri.n[0] = tri.n[1] = tri.n[2] = -1;
            tri.n[at] = e.outside;
            if (e.outside >= 0) {
                Triangle& out = triangles_[e.outside];
                for (int i = 0; i < 3; ++i)
                    if (out.v[i] != e.u && out.v[i] != e.v) out.n[i] = t;
            }
            made_.push_back(t);
            Remember(e.u, t);
        }
        // The new triangles around p meet in pairs at the edges (w, p): the first triangle
        // met at vertex w waits in spoke_[w] for the second.
        for (int t : made_) {
            const Triangle& tri = triangles_[t];
            const int at = tri.v[0] == p ? 0 : tri.v[1] == p ? 1 : 2;
            // The edge (v[i], p) is opposite the third vertex.
            for (int i = 0; i < 3; ++i)
                if (i != at) Link(tri.v[i], t, 3 - at - i);
        }
        if (!made_.empty()) last_ = made_.back();
        Remember(p, last_);
    }

    void Link(int w, int t, int side) {
        Spoke& waiting = spoke_[w];
        if (waiting.t < 0) {
            waiting = {t, side};
            return;
        }
        triangles_[waiting.t].n[waiting.side] = t;
        triangles_[t].n[side] = waiting.t;
        waiting.t = -1;
    }

    struct Circle {
        double cx, cy, r2;
    };

    // The circle through u < v < w, worked out from w as input order inserts it last, so
    // that a triangle's circle is the same to the last bit whatever order made it. A flat
    // triangle has none (r2 < 0): it never contains a point and is not reported (it can
    // only arise from rounding of nearly collinear points).
    Circle CircleThrough(int u, int v, int w) const {
        const double ax = vx_[u] - vx_[w], ay = vy_[u] - vy_[w];
        const double bx = vx_[v] - vx_[w], by = vy_[v] - vy_[w];
        const double d = 2.0 * (ax * by - ay * bx);
        if (d == 0.0) return {0.0, 0.0, -1.0};
        const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
        const double ux = (a2 * by - b2 * ay) / d, uy = (ax * b2 - bx * a2) / d;
        return {vx_[w] + ux, vy_[w] + uy, ux * ux + uy * uy};
    }

    struct Three {
        int lo, mid, hi;
    };
    // u < v and a third vertex p, in ascending order.
    static Three Ascending(int u, int v, int p) {
        return {std::min(u, p), p < u ? u : p > v ? v : p, std::max(v, p)};
    }
    Circle CircleThrough(Three t) const { return CircleThrough(t.lo, t.mid, t.hi); }

    // New triangle on the edge (u, v), u < v, and p.
    int AddThrough(int u, int v, int p) {
        const Three t = Ascending(u, v, p);
        const Circle c = CircleThrough(t);
        return Add(t.lo, t.mid, t.hi, c.cx, c.cy, c.r2);
    }

    int Add(int a, int b, int c, double cx, double cy, double r2) {
        const Triangle t{{a, b, c}, {-1, -1, -1}, cx, cy, r2, true};
        if (free_.empty()) {
            triangles_.push_back(t);
            return static_cast<int>(triangles_.size()) - 1;
        }
        const int id = free_.back();
        free_.pop_back();
        triangles_[id] = t;
        return id;
    }

    struct Spoke {
        int t = -1, side = 0;
    };

    std::vector<double> vx_, vy_;
    std::vector<Spoke> spoke_;  // per vertex, a new triangle waiting for its neighbour
    static constexpr int kCoarse = 16;
    // A circle test closer than this (relative to the squared radius, plus a floor for tiny
    // circles) to a tie is settled as input order settles it; rounding stays far inside it.
    static constexpr double kPlainMargin = 1e-9;
    static constexpr double kPlainFloor = 1e-15;
    int grid_ = 1, coarseGrid_ = 1;
    std::vector<int> recent_;  // per cell, a triangle made lately near it: where walks start
    std::vector<int> coarse_;
    int last_ = 0;
    std::vector<int> free_;
    std::vector<Triangle> triangles_;
    std::vector<BoundaryEdge> boundary_;
    std::vector<int> stack_, removed_, made_, visited_;
};

// Indices of the first occurrence of every distinct point, in input order.
std::vector<int> DistinctPoints(const double* x, const double* y, int n) {
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int i, int j) { return x[i] < x[j] || (x[i] == x[j] && y[i] < y[j]); });
    std::vector<char> keep(n, 0);
    for (int k = 0; k < n; ++k) {
        const int i = order[k];
        keep[i] = k == 0 || x[i] != x[order[k - 1]] || y[i] != y[order[k - 1]];
    }
    std::vector<int> distinct;
    for (int i = 0; i < n; ++i)
        if (keep[i]) distinct.push_back(i);
    return distinct;
}

// A cell's place along a Hilbert curve over the unit square, 2^16 cells a side.
std::uint64_t HilbertKey(double x, double y) {
    constexpr std::uint32_t kSide = 1u << 16;
    const auto cell = [](double v) {
        const double c = std::floor(v * kSide);
        if (!(c > 0)) return std::uint32_t{0};
        return c >= kSide ? kSide - 1 : static_cast<std::uint32_t>(c);
    };
    std::uint32_t cx = cell(x), cy = cell(y);
    std::uint64_t key = 0;
    for (std::uint32_t s = kSide / 2; s > 0; s /= 2) {
        const std::uint32_t rx = (cx & s) ? 1 : 0, ry = (cy & s) ? 1 : 0;
        key += std::uint64_t{s} * s * ((3 * rx) ^ ry);
        if (ry == 0) {  // turns the quadrant so the curve runs on through it
            if (rx == 1) cx = kSide - 1 - cx, cy = kSide - 1 - cy;
            std::swap(cx, cy);
        }
    }
    return key;
}

// The points 3 .. count + 2 in the order they are inserted: along a Hilbert curve, so that
// each insertion walks and rebuilds where the one before did, in memory already at hand
// (in input order every insertion lands in a cold part of a large triangle array). Which
// triangles come out does not depend on the order (see Watson::Holds).
std::vector<int> InsertionOrder(const std::vector<double>& vx, const std::vector<double>& vy,
                                int count) {
    std::vector<std::pair<std::uint64_t, int>> keyed(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) keyed[i] = {HilbertKey(vx[i + 3], vy[i + 3]), i + 3};
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[i] = keyed[i].second;
    return order;
}

bool AllOnOneLine(const double* x, const double* y, const std::vector<int>& pts) {
    const int p0 = pts[0], p1 = pts[1];
    for (size_t k = 2; k < pts.size(); ++k) {
        const int q = pts[k];
        if ((x[q] - x[p0]) * (y[p1] - y[p0]) - (y[q] - y[p0]) * (x[p1] - x[p0]) != 0.0)
            return false;
    }
    return true;
}

int Triangulate(const double* x, const double* y, int n, int** list) {
    const std::vector<int> pts = DistinctPoints(x, y, n);
    const int k = static_cast<int>(pts.size());
    if (k < 3 || AllOnOneLine(x, y, pts)) return 0;
    double xmin = x[pts[0]], xmax = xmin, ymin = y[pts[0]], ymax = ymin;
    for (int i : pts) {
        xmin = std::min(xmin, x[i]), xmax = std::max(xmax, x[i]);
        ymin = std::min(ymin, y[i]), ymax = std::max(ymax, y[i]);
    }
    const double range = std::max(xmax - xmin, ymax - ymin);
    if (!(range > 0) || !std::isfinite(range)) return 0;
    const double s = 1.0 / range;
    std::vector<double> vx(k + 3), vy(k + 3);
    vx[0] = -10, vy[0] = -10, vx[1] = -10, vy[1] = 50, vx[2] = 50, vy[2] = -10;
    for (int i = 0; i < k; ++i) {
        vx[i + 3] = (x[pts[i]] - xmin) * s;
        vy[i + 3] = (y[pts[i]] - ymin) * s;
    }
    const std::vector<int> order = InsertionOrder(vx, vy, k);
    Watson watson(std::move(vx), std::move(vy), k);
    for (int p : order) watson.Insert(p);

    std::vector<int> out;
    out.reserve(6 * static_cast<size_t>(k));
    for (const Triangle& t : watson.Triangles()) {
        if (!t.live || t.v[0] < 3 || t.r2 < 0) continue;
        // Dropping duplicates keeps input order, so the mapped indices stay ascending.
        out.insert(out.end(), {pts[t.v[0] - 3], pts[t.v[1] - 3], pts[t.v[2] - 3]});
    }
    const int count = static_cast<int>(out.size() / 3);
    if (count == 0) return 0;
    auto* block =
        static_cast<int*>(TriangulationAlloc(nullptr, 3 * count, sizeof(int), "delaunay"));
    if (block == nullptr) return 0;
    std::memcpy(block, out.data(), out.size() * sizeof(int));
    *list = block;
    return count;
}

}  // namespace

int DelaunayTriangulate(const double* x, const double* y, int n, int** list) {
    *list = nullptr;
    if (n < 3) return 0;
    try {
        return Triangulate(x, y, n, list);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "GMT Fatal Error: %s could not allocate memory, n = %d\n", "delaunay",
                     n);
        return 0;
    }
}

void* TriangulationAlloc(void* old, int count, int size, const char* name) {
    if (count <= 0 || size <= 0) return nullptr;
    const size_t bytes = static_cast<size_t>(count) * static_cast<size_t>(size);
    if (old == nullptr) {
        void* block = std::calloc(static_cast<size_t>(count), static_cast<size_t>(size));
        if (block == nullptr)
            std::fprintf(stderr, "GMT Fatal Error: %s could not allocate memory, n = %d\n", name,
                         count);
        return block;
    }
    void* block = std::realloc(old, bytes);
    if (block == nullptr)
        std::fprintf(stderr, "GMT Fatal Error: %s could not reallocate more memory, n = %d\n", name,
                     count);
    return block;
}

}  // namespace tarvex
