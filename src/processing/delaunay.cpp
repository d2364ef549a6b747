#include "processing/delaunay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "model/containers/huge_page_vector.h"

namespace tarvex {
namespace {

// A point as the triangulation holds it: normalised coordinates and its place in input
// order (0 .. 2 the super triangle's corners, then the points, duplicates left out). The
// points are stored in the order they are inserted, so that the points of the triangles an
// insertion works on lie close together in memory; every tie is settled by input order.
struct Vertex {
    double x, y;
    int order;
};

struct Triangle {
    int v[3];  // vertices, ascending in input order
    int n[3];  // n[i]: the triangle across the edge opposite v[i], -1 on the outer edge
    double cx, cy, r2;
};

// A boundary edge of an insertion's cavity: its two vertices and the triangle outside it
// that stays, -1 on the super triangle's outer edges.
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
    Watson(HugePageVector<Vertex> vertices, int points) : vertices_(std::move(vertices)) {
        spoke_.assign(vertices_.size(), Spoke{});
        grid_ = std::max(1, static_cast<int>(std::sqrt(points / 4.0)));
        recent_.assign(static_cast<size_t>(grid_) * grid_, -1);
        coarseGrid_ = (grid_ + kCoarse - 1) / kCoarse;
        coarse_.assign(static_cast<size_t>(coarseGrid_) * coarseGrid_, -1);
        triangles_.reserve(static_cast<size_t>(points) * 2 + 64);
        live_.reserve(static_cast<size_t>(points) * 2 + 64);
        const int t = Add(0, 1, 2, 20.0, 20.0, 1800.0);
        for (int& n : triangles_[t].n) n = -1;
    }

    void Insert(int p) {
        const int seed = Locate(p);
        Cavity(seed, p);
        Fill(p);
    }

    const HugePageVector<Triangle>& Triangles() const { return triangles_; }
    bool Live(int t) const { return live_[t] != 0; }
    const Vertex& At(int vertex) const { return vertices_[vertex]; }

private:
    bool Before(int a, int b) const { return vertices_[a].order < vertices_[b].order; }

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
        const Vertex& q = vertices_[p];
        const double dx = q.x - t.cx, dy = q.y - t.cy;
        const double rx = t.r2 - dx * dx;
        if (q.order > vertices_[t.v[2]].order) return rx >= 0 && rx - dy * dy >= 0;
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
        const double dx = vertices_[p].x - t.cx, dy = vertices_[p].y - t.cy;
        if (sideOfLast == 0 || sideOfP == 0) return t.r2 - dx * dx - dy * dy > 0;
        const Circle c = CircleThrough(InInputOrder(a, b, p));
        const double lx = vertices_[last].x - c.cx, ly = vertices_[last].y - c.cy;
        const double rx = c.r2 - lx * lx;
        const bool lastInside = c.r2 >= 0 && rx >= 0 && rx - ly * ly >= 0;
        return (sideOfLast > 0) != (sideOfP > 0) ? lastInside : !lastInside;
    }

    int CellOf(double v) const {
        const double c = std::floor(v * grid_);
        if (!(c > 0)) return 0;
        return c >= grid_ ? grid_ - 1 : static_cast<int>(c);
    }
    int CellOf(int p) const { return CellOf(vertices_[p].x) + grid_ * CellOf(vertices_[p].y); }
    // Cells of a grid kCoarse times coarser, where walks start while the fine cell has no
    // triangle yet.
    int CoarseCellOf(int p) const {
        return CellOf(vertices_[p].x) / kCoarse + coarseGrid_ * (CellOf(vertices_[p].y) / kCoarse);
    }
    void Remember(int vertex, int t) {
        recent_[CellOf(vertex)] = t;
        coarse_[CoarseCellOf(vertex)] = t;
    }

    // Side of p relative to the directed edge a->b: > 0 on the left.
    double Side(int a, int b, int p) const {
        const Vertex &va = vertices_[a], &vb = vertices_[b], &vp = vertices_[p];
        return (vb.x - va.x) * (vp.y - va.y) - (vb.y - va.y) * (vp.x - va.x);
    }

    // A live triangle whose circle holds p: walk from a triangle made near p towards p,
    // stepping over an edge that has p strictly on its far side. The triangle that contains
    // p holds it, so the walk ends there at the latest. Where rounding lets that triangle's
    // circle miss a point on its edge (or the walk meets a flat triangle), the triangles
    // around the walk's end are searched, and only then every triangle.
    int Locate(int p) {
        int t = last_;
        for (int start : {recent_[CellOf(p)], coarse_[CoarseCellOf(p)]})
            if (start >= 0 && live_[start]) {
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
            if (live_[k] && triangles_[k].r2 >= 0 && Holds(triangles_[k], p))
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
        live_[from] = 0;  // marks visited; restored below
        int found = -1;
        for (size_t k = 0; k < visited_.size() && found < 0 && visited_.size() < kMaxVisited; ++k) {
            const Triangle& tri = triangles_[visited_[k]];
            if (tri.r2 >= 0 && Holds(tri, p)) found = visited_[k];
            for (int across : tri.n)
                if (across >= 0 && live_[across]) {
                    live_[across] = 0;
                    visited_.push_back(across);
                }
        }
        for (int t : visited_) live_[t] = 1;
        return found;
    }

    // Removes the connected patch of triangles whose circle holds p, starting at seed, and
    // keeps its boundary.
    void Cavity(int seed, int p) {
        boundary_.clear();
        stack_.clear();
        live_[seed] = 0;
        stack_.push_back(seed);
        while (!stack_.empty()) {
            const int t = stack_.back();
            stack_.pop_back();
            free_.push_back(t);
            const Triangle& tri = triangles_[t];
            for (int i = 0; i < 3; ++i) {
                const int across = tri.n[i];
                if (across >= 0 && !live_[across]) continue;  // inside the cavity
                if (across >= 0 && triangles_[across].r2 >= 0 && Holds(triangles_[across], p)) {
                    live_[across] = 0;
                    stack_.push_back(across);
                    continue;
                }
                boundary_.push_back({tri.v[(i + 1) % 3], tri.v[(i + 2) % 3], across});
            }
        }
    }

    // Joins every boundary edge to p and links the new triangles to their neighbours.
    void Fill(int p) {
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

    // The circle through u, v, w (in input order), worked out from w as input order inserts
    // it last, so that a triangle's circle is the same to the last bit whatever order made
    // it. A flat triangle has none (r2 < 0): it never contains a point and is not reported
    // (it can only arise from rounding of nearly collinear points).
    Circle CircleThrough(int u, int v, int w) const {
        const Vertex &vu = vertices_[u], &vv = vertices_[v], &vw = vertices_[w];
        const double ax = vu.x - vw.x, ay = vu.y - vw.y;
        const double bx = vv.x - vw.x, by = vv.y - vw.y;
        const double d = 2.0 * (ax * by - ay * bx);
        if (d == 0.0) return {0.0, 0.0, -1.0};
        const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
        const double ux = (a2 * by - b2 * ay) / d, uy = (ax * b2 - bx * a2) / d;
        return {vw.x + ux, vw.y + uy, ux * ux + uy * uy};
    }

    struct Three {
        int first, second, last;
    };
    // Three vertices in input order.
    Three InInputOrder(int a, int b, int c) const {
        if (Before(b, a)) std::swap(a, b);
        if (Before(c, b)) std::swap(b, c);
        if (Before(b, a)) std::swap(a, b);
        return {a, b, c};
    }
    Circle CircleThrough(Three t) const { return CircleThrough(t.first, t.second, t.last); }

    // New triangle on the edge (u, v) and p.
    int AddThrough(int u, int v, int p) {
        const Three t = InInputOrder(u, v, p);
        const Circle c = CircleThrough(t);
        return Add(t.first, t.second, t.last, c.cx, c.cy, c.r2);
    }

    int Add(int a, int b, int c, double cx, double cy, double r2) {
        const Triangle t{{a, b, c}, {-1, -1, -1}, cx, cy, r2};
        if (free_.empty()) {
            triangles_.push_back(t);
            live_.push_back(1);
            return static_cast<int>(triangles_.size()) - 1;
        }
        const int id = free_.back();
        free_.pop_back();
        triangles_[id] = t;
        live_[id] = 1;
        return id;
    }

    struct Spoke {
        int t = -1, side = 0;
    };

    HugePageVector<Vertex> vertices_;
    HugePageVector<Spoke> spoke_;  // per vertex, a new triangle waiting for its neighbour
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
    HugePageVector<Triangle> triangles_;
    HugePageVector<unsigned char> live_;  // per triangle, 1 while it is in the triangulation
    std::vector<BoundaryEdge> boundary_;
    std::vector<int> stack_, made_, visited_;
};

// A cell's place along a Hilbert curve over the unit square, 2^16 cells a side.
std::uint32_t HilbertKey(double x, double y) {
    constexpr std::uint32_t kSide = 1u << 16;
    const auto cell = [](double v) {
        const double c = std::floor(v * kSide);
        if (!(c > 0)) return std::uint32_t{0};
        return c >= kSide ? kSide - 1 : static_cast<std::uint32_t>(c);
    };
    std::uint32_t cx = cell(x), cy = cell(y);
    std::uint32_t key = 0;
    for (std::uint32_t s = kSide / 2; s > 0; s /= 2) {
        const std::uint32_t rx = (cx & s) ? 1 : 0, ry = (cy & s) ? 1 : 0;
        key += s * s * ((3 * rx) ^ ry);
        if (ry == 0) {  // turns the quadrant so the curve runs on through it
            if (rx == 1) cx = kSide - 1 - cx, cy = kSide - 1 - cy;
            std::swap(cx, cy);
        }
    }
    return key;
}

// The points to insert, first occurrences only, in the order they are inserted: along a
// Hilbert curve, so that each insertion walks and rebuilds where the one before did, in
// memory already at hand (in input order every insertion lands in a cold part of a large
// triangle array). Which triangles come out does not depend on the order (see
// Watson::Holds). Equal points share a cell of the curve, so the sort brings every
// duplicate next to the point it repeats.
HugePageVector<std::uint64_t> InsertionOrder(const double* x, const double* y, int n, double xmin,
                                             double ymin, double s) {
    HugePageVector<std::uint64_t> keyed;
    keyed.resize_for_overwrite(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        keyed[i] = std::uint64_t{HilbertKey((x[i] - xmin) * s, (y[i] - ymin) * s)} << 32 |
                   static_cast<std::uint32_t>(i);
    std::sort(keyed.begin(), keyed.end());
    const auto index = [&](size_t k) { return static_cast<int>(keyed[k] & 0xffffffffu); };
    size_t kept = 0;
    std::vector<int> cell;
    for (size_t from = 0; from < keyed.size();) {
        size_t to = from + 1;
        while (to < keyed.size() && keyed[to] >> 32 == keyed[from] >> 32) ++to;
        if (to - from == 1) {
            keyed[kept++] = keyed[from];
        } else {
            // Several points in one cell: by coordinates, then input order, the first of
            // each equal run kept; then back in input order.
            cell.clear();
            for (size_t k = from; k < to; ++k) cell.push_back(index(k));
            std::sort(cell.begin(), cell.end(), [&](int a, int b) {
                return x[a] < x[b] || (x[a] == x[b] && (y[a] < y[b] || (y[a] == y[b] && a < b)));
            });
            const std::uint64_t key = keyed[from] >> 32 << 32;
            size_t first = kept;
            for (size_t k = 0; k < cell.size(); ++k) {
                const int i = cell[k];
                if (k == 0 || x[i] != x[cell[k - 1]] || y[i] != y[cell[k - 1]])
                    keyed[kept++] = key | static_cast<std::uint32_t>(i);
            }
            std::sort(keyed.begin() + first, keyed.begin() + kept);
        }
        from = to;
    }
    keyed.resize_for_overwrite(kept);
    return keyed;
}

// Whether every point lies on the line through the points 0 and `second`.
bool AllOnOneLine(const double* x, const double* y, int n, int second) {
    for (int q = second + 1; q < n; ++q)
        if ((x[q] - x[0]) * (y[second] - y[0]) - (y[q] - y[0]) * (x[second] - x[0]) != 0.0)
            return false;
    return true;
}

int Triangulate(const double* x, const double* y, int n, int** list) {
    int second = 1;  // the first point that differs from the first
    while (second < n && x[second] == x[0] && y[second] == y[0]) ++second;
    if (second >= n || AllOnOneLine(x, y, n, second)) return 0;
    double xmin = x[0], xmax = xmin, ymin = y[0], ymax = ymin;
    for (int i = 0; i < n; ++i) {
        xmin = std::min(xmin, x[i]), xmax = std::max(xmax, x[i]);
        ymin = std::min(ymin, y[i]), ymax = std::max(ymax, y[i]);
    }
    const double range = std::max(xmax - xmin, ymax - ymin);
    if (!(range > 0) || !std::isfinite(range)) return 0;
    const double s = 1.0 / range;
    const HugePageVector<std::uint64_t> order = InsertionOrder(x, y, n, xmin, ymin, s);
    const int k = static_cast<int>(order.size());
    HugePageVector<Vertex> vertices;
    vertices.resize_for_overwrite(static_cast<size_t>(k) + 3);
    vertices[0] = {-10, -10, 0}, vertices[1] = {-10, 50, 1}, vertices[2] = {50, -10, 2};
    for (int r = 0; r < k; ++r) {
        const int i = static_cast<int>(order[r] & 0xffffffffu);
        vertices[r + 3] = {(x[i] - xmin) * s, (y[i] - ymin) * s, i + 3};
    }
    Watson watson(std::move(vertices), k);
    for (int r = 0; r < k; ++r) watson.Insert(r + 3);

    const auto reported = [&](size_t t) {
        const Triangle& tri = watson.Triangles()[t];
        return watson.Live(static_cast<int>(t)) && tri.v[0] >= 3 && tri.r2 >= 0;
    };
    const size_t all = watson.Triangles().size();
    int count = 0;
    for (size_t t = 0; t < all; ++t) count += reported(t);
    if (count == 0) return 0;
    auto* block =
        static_cast<int*>(TriangulationAlloc(nullptr, 3 * count, sizeof(int), "delaunay"));
    if (block == nullptr) return 0;
    int* out = block;
    for (size_t t = 0; t < all; ++t)
        if (reported(t))
            for (int v : watson.Triangles()[t].v) *out++ = watson.At(v).order - 3;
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
