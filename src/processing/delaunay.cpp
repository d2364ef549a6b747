#include "processing/delaunay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numeric>
#include <vector>

namespace tarvex {
namespace {

struct Triangle {
    int a, b, c;  // vertex indices, ascending
    double cx, cy, r2;
    bool live;
    unsigned generation;  // bumped when the slot is reused
};

// A candidate-list entry names a slot and the generation it was registered for, so an
// entry left behind by a deleted triangle never matches the slot's next occupant.
struct Entry {
    int slot;
    unsigned generation;
};

struct Edge {
    int u, v;
};

// Watson's insertion with a bucket grid over the unit square that narrows the circle
// tests to the triangles whose (slightly widened) circumcircle box covers the new point's
// cell. The exact circle test below still decides, so the result is the same as testing
// every live triangle; only triangles whose box spans many cells are always tested.
// Deleted slots are reused, so storage stays proportional to the live triangles.
class Watson {
public:
    explicit Watson(std::vector<double> vx, std::vector<double> vy, int points)
        : vx_(std::move(vx)), vy_(std::move(vy)) {
        grid_ = std::max(1, static_cast<int>(std::sqrt(points / 2.0)));
        cells_.resize(static_cast<size_t>(grid_) * grid_);
        triangles_.reserve(static_cast<size_t>(points) * 2 + 64);
        Add(0, 1, 2, 20.0, 20.0, 1800.0);
    }

    void Insert(int p) {
        const double px = vx_[p], py = vy_[p];
        edges_.clear();
        const int cell = CellOf(px) + grid_ * CellOf(py);
        Scan(big_, p);
        Scan(cells_[cell], p);
        BoundaryEdges();
        for (const Edge& e : edges_) AddThrough(e.u, e.v, p);
    }

    const std::vector<Triangle>& Triangles() const { return triangles_; }

private:
    static constexpr int kBigCells = 64;

    int CellOf(double v) const {
        const double c = std::floor(v * grid_);
        if (!(c > 0)) return 0;
        return c >= grid_ ? grid_ - 1 : static_cast<int>(c);
    }

    // Tests the live triangles of one candidate list against vertex p, dropping dead
    // entries from the list on the way.
    void Scan(std::vector<Entry>& list, int p) {
        const double px = vx_[p], py = vy_[p];
        size_t kept = 0;
        for (size_t k = 0; k < list.size(); ++k) {
            Triangle& t = triangles_[list[k].slot];
            if (!t.live || t.generation != list[k].generation) continue;
            const double dx = px - t.cx, dy = py - t.cy;
            const double rx = t.r2 - dx * dx;
            if (rx >= 0 && rx - dy * dy >= 0) {
                t.live = false;
                free_.push_back(list[k].slot);
                edges_.insert(edges_.end(), {{t.a, t.b}, {t.a, t.c}, {t.b, t.c}});
                continue;
            }
            list[kept++] = list[k];
        }
        list.resize(kept);
    }

    // The cavity's boundary: an edge that two deleted triangles share lies inside the
    // cavity and is dropped; each remaining edge joins the new vertex.
    void BoundaryEdges() {
        std::sort(edges_.begin(), edges_.end(), [](const Edge& l, const Edge& r) {
            return l.u < r.u || (l.u == r.u && l.v < r.v);
        });
        size_t kept = 0;
        for (size_t k = 0; k < edges_.size(); ++k) {
            if (k + 1 < edges_.size() && edges_[k].u == edges_[k + 1].u &&
                edges_[k].v == edges_[k + 1].v) {
                ++k;
                continue;
            }
            edges_[kept++] = edges_[k];
        }
        edges_.resize(kept);
    }

    // New triangle (u, v, p): circumcentre from the perpendicular bisectors through p.
    void AddThrough(int u, int v, int p) {
        const double ax = vx_[u] - vx_[p], ay = vy_[u] - vy_[p];
        const double bx = vx_[v] - vx_[p], by = vy_[v] - vy_[p];
        const double d = 2.0 * (ax * by - ay * bx);
        if (d == 0.0) {
            // A flat triangle has no circumcircle; it never contains a point and is not
            // reported (it can only arise from rounding of nearly collinear points).
            Add(u, v, p, 0.0, 0.0, -1.0);
            return;
        }
        const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
        const double ux = (a2 * by - b2 * ay) / d, uy = (ax * b2 - bx * a2) / d;
        Add(u, v, p, vx_[p] + ux, vy_[p] + uy, ux * ux + uy * uy);
    }

    void Add(int a, int b, int c, double cx, double cy, double r2) {
        int id;
        if (free_.empty()) {
            id = static_cast<int>(triangles_.size());
            triangles_.push_back({a, b, c, cx, cy, r2, true, 0});
        } else {
            id = free_.back();
            free_.pop_back();
            const unsigned generation = triangles_[id].generation + 1;
            triangles_[id] = {a, b, c, cx, cy, r2, true, generation};
        }
        if (r2 < 0) return;
        const Entry entry{id, triangles_[id].generation};
        const double r = std::sqrt(r2) * (1.0 + 1e-9) + 1e-12;
        const int i0 = CellOf(cx - r), i1 = CellOf(cx + r);
        const int j0 = CellOf(cy - r), j1 = CellOf(cy + r);
        if ((i1 - i0 + 1) * (j1 - j0 + 1) > kBigCells) {
            big_.push_back(entry);
            return;
        }
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) cells_[i + grid_ * j].push_back(entry);
    }

    std::vector<double> vx_, vy_;
    int grid_ = 1;
    std::vector<std::vector<Entry>> cells_;
    std::vector<Entry> big_;
    std::vector<int> free_;
    std::vector<Triangle> triangles_;
    std::vector<Edge> edges_;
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
    Watson watson(std::move(vx), std::move(vy), k);
    for (int p = 3; p < k + 3; ++p) watson.Insert(p);

    std::vector<int> out;
    for (const Triangle& t : watson.Triangles()) {
        if (!t.live || t.a < 3 || t.r2 < 0) continue;
        // Dropping duplicates keeps input order, so the mapped indices stay ascending.
        out.insert(out.end(), {pts[t.a - 3], pts[t.b - 3], pts[t.c - 3]});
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
