/*
 * Checks DelaunayTriangulate against small known answers, the empty-circle property, Qhull where
 * it is built in, and a plain scan of the live triangles that must agree tie for tie. Triangulate
 * turns the returned list into a set of index triples, so the order of the triangles does not
 * matter but the order of vertices inside one does. PlainWatson yields the same kind of set, and
 * the two gridding tests pass it to GridTriangles to check the grid of GridByTriangulation node by
 * node. Point coordinates sit in parallel vectors, and the random engines have fixed seeds.
 */
#include "processing/delaunay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "processing/triangle_grid.h"

#ifdef TARVEX_HAVE_QHULL
extern "C" {
#include <libqhull_r/libqhull_r.h>
#include <libqhull_r/poly_r.h>
#include <libqhull_r/qset_r.h>
}
#endif

namespace tarvex {
namespace {

using Tri = std::array<int, 3>;

// Triples go in exactly as listed, unsorted, so a change of vertex order inside a triangle fails
// the comparisons. The set would swallow a repeated triangle, which is why its size is checked
// against the count. The list belongs to the caller, and std::free accepts the null list of an
// empty result.
std::set<Tri> Triangulate(const std::vector<double>& x, const std::vector<double>& y) {
    int* list = nullptr;
    const int count = DelaunayTriangulate(x.data(), y.data(), static_cast<int>(x.size()), &list);
    std::set<Tri> out;
    for (int t = 0; t < count; ++t) out.insert({list[3 * t], list[3 * t + 1], list[3 * t + 2]});
    EXPECT_EQ(static_cast<int>(out.size()), count) << "a triangle was listed twice";
    if (count == 0) {
        EXPECT_EQ(list, nullptr);
    }
    std::free(list);
    return out;
}

TEST(TriangulationDelaunay, SmallReferenceSets) {
    struct Case {
        std::vector<double> x, y;
        std::set<Tri> expected;
    };
    // In the square (0,0), (1,0), (0,1), the first triangle has its circle at (0.5, 0.5) with
    // squared radius 0.5. Point 3 at (1, 1) lies at exactly 0.5, counts as inside and breaks that
    // triangle up, which leaves the diagonal 0-3. At (1, 1.2) the squared distance is 0.25 + 0.49
    // = 0.74, so triangle 0 1 2 survives.
    const Case cases[] = {
        {{0, 1, 0}, {0, 0, 1}, {{0, 1, 2}}},
        {{0, 1, 0, 1}, {0, 0, 1, 1.2}, {{0, 1, 2}, {1, 2, 3}}},
        {{0}, {0}, {}},
        {{0, 1}, {0, 1}, {}},
        {{}, {}, {}},
        // The tie rule: a point on a circumcircle counts as inside, so the insertion order
        // decides the diagonal of a square.
        {{0, 1, 0, 1}, {0, 0, 1, 1}, {{0, 1, 3}, {0, 2, 3}}},
        {{1, 1, 0, 0}, {1, 0, 0, 1}, {{0, 1, 3}, {1, 2, 3}}},
        // Exact duplicates are dropped; the first one is used.
        {{0, 1, 0, 0}, {0, 0, 0, 1}, {{0, 1, 3}}},
        // All equal, or all on one line: no triangle and no division by zero.
        {{2, 2, 2, 2}, {5, 5, 5, 5}, {}},
        {{0, 1, 2, 3}, {7, 7, 7, 7}, {}},
        {{0, 1, 2, 3}, {0, 2, 4, 6}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Triangulate(c.x, c.y), c.expected) << c.x.size();
}

TEST(TriangulationDelaunay, ResultDoesNotDependOnCoordinateScale) {
    // The points are normalised first, so a survey far from the origin triangulates like
    // the same lattice near it (offset and scale chosen to normalise without rounding).
    std::vector<double> x, y;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 6; ++i) x.push_back(i), y.push_back(j);
    const auto small = Triangulate(x, y);
    // The offsets are powers of two and the factor is 4, so the sums are exact and subtracting the
    // minimum gives back 4 times the small lattice. With the normalisation PlainWatson uses, 1/20
    // rounds to exactly a quarter of the rounded 1/5, so both sets normalise to the same bits and
    // even the cocircular squares split alike.
    for (double& v : x) v = 524288.0 + v * 4.0;
    for (double& v : y) v = 4194304.0 + v * 4.0;
    EXPECT_EQ(Triangulate(x, y), small);
    // Six columns by five rows of points make 5 * 4 = 20 squares.
    EXPECT_EQ(small.size(), 40u);  // every lattice square split in two
}

bool InCircle(const std::vector<double>& x, const std::vector<double>& y, const Tri& t, int p) {
    // Orientation-independent strict in-circle determinant, scaled tolerance.
    auto row = [&](int v) {
        // Taking coordinates relative to p first keeps the squared terms small, which matters for
        // survey-like offsets in the thousands.
        const double dx = x[v] - x[p], dy = y[v] - y[p];
        return std::array<double, 3>{dx, dy, dx * dx + dy * dy};
    };
    const auto a = row(t[0]), b = row(t[1]), c = row(t[2]);
    const double det = a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                       a[2] * (b[0] * c[1] - b[1] * c[0]);
    // The determinant is positive for an inside point only when the triangle runs
    // counterclockwise, so the sign of its area corrects it. For (0,0), (1,0), (0,1) and p = (0.5,
    // 0.5), orient is 1 and det is 0.5: inside.
    const double orient =
        (x[t[1]] - x[t[0]]) * (y[t[2]] - y[t[0]]) - (y[t[1]] - y[t[0]]) * (x[t[2]] - x[t[0]]);
    // A point on the circle gives about 0 and is not reported, unlike in the insertion, so either
    // diagonal of a cocircular quad passes this check.
    return det * (orient > 0 ? 1 : -1) > 1e-12;
}

// Monotone chain: points sorted by x, then y, are walked once forward for the lower hull and once
// back for the upper. Popping on a cross product of 0 as well drops points in the middle of a hull
// edge, so only corners remain. It needs at least two distinct points.
std::set<int> HullVertices(const std::vector<double>& x, const std::vector<double>& y) {
    const int n = static_cast<int>(x.size());
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i) idx[i] = i;
    std::sort(idx.begin(), idx.end(),
              [&](int a, int b) { return x[a] < x[b] || (x[a] == x[b] && y[a] < y[b]); });
    auto cross = [&](int o, int a, int b) {
        return (x[a] - x[o]) * (y[b] - y[o]) - (y[a] - y[o]) * (x[b] - x[o]);
    };
    // Each of the two passes pushes at most n entries.
    std::vector<int> h(2 * n);
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], idx[i]) <= 0) --k;
        h[k++] = idx[i];
    }
    // The bound lower = k + 1 stops the second pass from popping the finished lower chain.
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(h[k - 2], h[k - 1], idx[i]) <= 0) --k;
        h[k++] = idx[i];
    }
    // The second pass ends on the starting point again, so the last entry is left out.
    return std::set<int>(h.begin(), h.begin() + k - 1);
}

#ifdef TARVEX_HAVE_QHULL
// Independent triangulation with sorted vertex indices, so that its triples match the ascending
// ones of Triangulate. A Qhull failure yields an empty set, which the caller's size assertion
// catches.
std::set<Tri> QhullDelaunay(const std::vector<double>& x, const std::vector<double>& y) {
    std::vector<coordT> points;
    for (size_t i = 0; i < x.size(); ++i) points.push_back(x[i]), points.push_back(y[i]);
    qhT context;
    // Qhull's macros below refer to variables named qh, facet, vertex and vertexp, so these names
    // must stay.
    qhT* qh = &context;
    QHULL_LIB_CHECK
    qh_zero(qh, nullptr);
    char options[] = "qhull d Qt Qbb Qz";
    std::set<Tri> out;
    // False tells Qhull that the point array is not its own to free; the vector keeps it, and it
    // must outlive the qh_pointid calls.
    const int failed = qh_new_qhull(qh, 2, static_cast<int>(x.size()), points.data(), False,
                                    options, nullptr, stderr);
    if (!failed) {
        facetT* facet;
        // Qhull finds the Delaunay triangles as the lower hull of the points lifted to a
        // paraboloid; upperdelaunay facets belong to the other side and are not triangles of the
        // result. Option Qt makes the facets simplicial, so three slots in t suffice.
        FORALLfacets {
            if (facet->upperdelaunay) continue;
            Tri t{};
            int k = 0;
            vertexT *vertex, **vertexp;
            FOREACHvertex_(facet->vertices) t[k++] = qh_pointid(qh, vertex->point);
            std::sort(t.begin(), t.end());
            out.insert(t);
        }
    }
    // The long memory blocks go first and the short ones after, the order in which Qhull expects
    // its memory to be released.
    qh_freeqhull(qh, !qh_ALL);
    int curlong, totlong;
    qh_memfreeshort(qh, &curlong, &totlong);
    return out;
}
#endif

TEST(TriangulationDelaunay, RandomPointsAreDelaunayAndAgreeWithAnIndependentTriangulation) {
    std::mt19937 rng(500);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> x(500), y(500);
    // The comma operator fixes the order of the draws, x before y.
    for (int i = 0; i < 500; ++i) x[i] = 1000 + 300 * u(rng), y[i] = 2000 + 200 * u(rng);
    const auto triangles = Triangulate(x, y);
    // A full triangulation of n points with h on the hull has 2n - 2 - h triangles, here 998 - h,
    // so 900 leaves ample room for the hull and still catches a result with large holes.
    ASSERT_GT(triangles.size(), 900u);
    for (const Tri& t : triangles) {
        // Ascending indices are what makes the lookup in Qhull's sorted triples valid.
        ASSERT_TRUE(t[0] < t[1] && t[1] < t[2] && t[0] >= 0 && t[2] < 500);
        for (int p = 0; p < 500; ++p) {
            if (p == t[0] || p == t[1] || p == t[2]) continue;
            ASSERT_FALSE(InCircle(x, y, t, p))
                << t[0] << " " << t[1] << " " << t[2] << " holds " << p;
        }
    }
#ifdef TARVEX_HAVE_QHULL
    const auto oracle = QhullDelaunay(x, y);
    ASSERT_GT(oracle.size(), 900u);
    // The comparison is one-way here: a triangle we list must be Qhull's too, while the loop after
    // it accepts extra Qhull triangles only if they touch the hull with two or more corners.
    for (const Tri& t : triangles)
        EXPECT_TRUE(oracle.count(t)) << t[0] << " " << t[1] << " " << t[2];
    // What the finite super triangle loses are flat triangles along the hull.
    const std::set<int> hull = HullVertices(x, y);
    for (const Tri& t : oracle) {
        if (triangles.count(t)) continue;
        EXPECT_GE(hull.count(t[0]) + hull.count(t[1]) + hull.count(t[2]), 2u)
            << t[0] << " " << t[1] << " " << t[2];
    }
#endif
}

// Watson's insertion exactly as defined, testing every live triangle for every point: the
// reference for the neighbour search, which must not change a single tie.
std::set<Tri> PlainWatson(const std::vector<double>& x, const std::vector<double>& y) {
    // The points must not all coincide, or the scale below divides by zero.
    const int n = static_cast<int>(x.size());
    const double xmin = *std::min_element(x.begin(), x.end()),
                 xmax = *std::max_element(x.begin(), x.end());
    const double ymin = *std::min_element(y.begin(), y.end()),
                 ymax = *std::max_element(y.begin(), y.end());
    const double s = 1.0 / std::max(xmax - xmin, ymax - ymin);
    // The super triangle takes indices 0 to 2 and reaches far beyond the unit square that holds
    // the normalised points. Its circle has centre (20, 20) and squared radius 30² + 30² = 1800,
    // the values that seed the live list.
    std::vector<double> vx{-10, -10, 50}, vy{-10, 50, -10};
    for (int i = 0; i < n; ++i) vx.push_back((x[i] - xmin) * s), vy.push_back((y[i] - ymin) * s);
    struct T {
        int a, b, c;
        double cx, cy, r2;
    };
    std::vector<T> live{{0, 1, 2, 20, 20, 1800}};
    for (int p = 3; p < n + 3; ++p) {
        std::vector<std::pair<int, int>> edges;
        std::vector<T> keep;
        for (const T& t : live) {
            const double dx = vx[p] - t.cx, dy = vy[p] - t.cy;
            // The >= makes a point on the circle count as inside. Rounding depends on this order
            // of subtractions, so an algebraically equal form could settle ties differently.
            if (t.r2 - dx * dx >= 0 && t.r2 - dx * dx - dy * dy >= 0) {
                // Vertices stay ascending within a triangle, so a shared edge is the same pair
                // from both sides. Its second sighting cancels it, and what remains is the
                // boundary of the cavity around p.
                for (auto e : {std::pair{t.a, t.b}, std::pair{t.a, t.c}, std::pair{t.b, t.c}}) {
                    auto it = std::find(edges.begin(), edges.end(), e);
                    if (it != edges.end())
                        edges.erase(it);
                    else
                        edges.push_back(e);
                }
            } else {
                keep.push_back(t);
            }
        }
        for (auto [u, v] : edges) {
            const double ax = vx[u] - vx[p], ay = vy[u] - vy[p], bx = vx[v] - vx[p],
                         by = vy[v] - vy[p];
            // Circumcentre relative to p. With p at the origin, u = (1,0) and v = (0,1), d is 2
            // and the centre is (0.5, 0.5), with squared radius 0.5.
            const double d = 2 * (ax * by - ay * bx), a2 = ax * ax + ay * ay,
                         b2 = bx * bx + by * by;
            const double ux = (a2 * by - b2 * ay) / d, uy = (ax * b2 - bx * a2) / d;
            // p is the highest index so far, so putting it last keeps a < b < c.
            keep.push_back({u, v, p, vx[p] + ux, vy[p] + uy, ux * ux + uy * uy});
        }
        live = keep;
    }
    std::set<Tri> out;
    // As a is the smallest index, this one test rejects every triangle that touches the super
    // triangle; subtracting 3 restores the input numbering.
    for (const T& t : live)
        if (t.a >= 3) out.insert({t.a - 3, t.b - 3, t.c - 3});
    return out;
}

TEST(TriangulationDelaunay, NeighbourSearchKeepsEveryTieOfTheFullScan) {
    // A resistivity-like lattice (whole lines collinear, every quad cocircular) inserted
    // line by line and in a scrambled order, and scattered points.
    std::vector<double> x, y;
    for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 30; ++i) x.push_back(i * 2.5), y.push_back(j * 1.0);
    EXPECT_EQ(Triangulate(x, y), PlainWatson(x, y));
    std::mt19937 rng(3);
    // A hand-written shuffle, because the result of std::shuffle may differ between standard
    // libraries while the mt19937 sequence is fixed. Both vectors swap with the same j, so the
    // points stay whole.
    for (size_t k = x.size() - 1; k > 0; --k) {
        const size_t j = rng() % (k + 1);
        std::swap(x[k], x[j]);
        std::swap(y[k], y[j]);
    }
    EXPECT_EQ(Triangulate(x, y), PlainWatson(x, y));
    std::uniform_real_distribution<double> u(0.0, 1.0);
    // The scattered points join the shuffled lattice and reach slightly past its 72.5 by 11
    // extent, so some may fall outside its hull.
    for (int i = 0; i < 300; ++i) x.push_back(75 * u(rng)), y.push_back(12 * u(rng));
    EXPECT_EQ(Triangulate(x, y), PlainWatson(x, y));
}

TEST(TriangulationDelaunay, SurveyLinesOffTheAxesKeepEveryTieOfTheFullScan) {
    // Survey lines laid 30 degrees off the map axes, far from the origin, walked one after
    // the other in alternate directions (points outside the hull so far, as each new line
    // starts), then the same lines as a whole-number lattice that rounding leaves cocircular
    // only in places, and scattered points in no spatial order.
    const double angle = 30.0 * std::acos(-1.0) / 180.0;
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> jitter(-0.05, 0.05), u(0.0, 1.0);
    std::vector<double> x, y, lx, ly, sx, sy;
    for (int line = 0; line < 15; ++line)
        for (int k = 0; k < 60; ++k) {
            const double along = (line % 2 ? 59 - k : k) * 0.5, across = line * 2.0;
            const double ex = 512000 + along * std::cos(angle) - across * std::sin(angle);
            const double ny = 6100000 + along * std::sin(angle) + across * std::cos(angle);
            x.push_back(ex + jitter(rng)), y.push_back(ny + jitter(rng));
            lx.push_back(ex), ly.push_back(ny);
            // The three point sets share one generator, so adding or dropping a draw changes the
            // others as well.
            sx.push_back(300 * u(rng)), sy.push_back(200 * u(rng));
        }
    EXPECT_EQ(Triangulate(x, y), PlainWatson(x, y));
    EXPECT_EQ(Triangulate(lx, ly), PlainWatson(lx, ly));
    EXPECT_EQ(Triangulate(sx, sy), PlainWatson(sx, sy));
}

TEST(TriangulationDelaunay, GridsMatchThoseOfTheInputOrderTriangles) {
    // A survey lattice whose coordinates do not normalise exactly (so that rounding, not
    // geometry, settles its cocircular quads) and scattered points, each with a curved field
    // gridded on nodes that fall inside the lattice's cells: every diagonal shows in the
    // grid. Inserted in whatever order, the grid is the one of the input-order triangles.
    struct Case {
        const char* name;
        std::vector<double> x, y, z;
    };
    std::vector<Case> cases(2);
    cases[0].name = "lattice";
    cases[1].name = "scattered";
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int j = 0; j < 30; ++j)
        for (int i = 0; i < 40; ++i) {
            // The lattice spans 39 * 2.5 = 97.5 by 29 * 1.7 = 49.3, the extent given to the
            // scattered points and to the grid.
            cases[0].x.push_back(431207.3 + i * 2.5);
            cases[0].y.push_back(6120411.1 + j * 1.7);
            cases[1].x.push_back(431207.3 + 97.5 * u(rng));
            cases[1].y.push_back(6120411.1 + 49.3 * u(rng));
        }
    for (Case& c : cases)
        for (size_t k = 0; k < c.x.size(); ++k) {
            const double a = c.x[k] - 431207.3, b = c.y[k] - 6120411.1;
            // The product term keeps a cell's four corners off a common plane: alone it makes the
            // two diagonals differ by 0.01 * 2.5 * 1.7 / 2, about 0.021, at the centre, against a
            // tolerance near 1e-7.
            c.z.push_back(48000 + 30 * std::sin(a / 7) * std::cos(b / 5) + 0.01 * a * b);
        }
    constexpr double kBlank = 1.70141e38;
    // 172 steps over 39 by 29 cells give about 4.4 by 5.9 steps per cell, so nodes do land inside
    // them.
    constexpr int kNodes = 173;
    for (const Case& c : cases) {
        const std::set<Tri> reference = PlainWatson(c.x, c.y);
        std::vector<int> list;
        for (const Tri& t : reference) list.insert(list.end(), t.begin(), t.end());
        const double x0 = 431207.3, x1 = x0 + 97.5, y0 = 6120411.1, y1 = y0 + 49.3;
        const int n = static_cast<int>(c.x.size());
        double* expected =
            GridTriangles(x0, x1, y0, y1, kNodes, kNodes, kBlank, c.x.data(), c.y.data(),
                          c.z.data(), list.data(), static_cast<int>(reference.size()));
        double* grid = GridByTriangulation(x0, x1, y0, y1, kNodes, kNodes, kBlank, c.x.data(),
                                           c.y.data(), c.z.data(), n);
        ASSERT_NE(expected, nullptr);
        ASSERT_NE(grid, nullptr);
        const auto [low, high] = std::minmax_element(c.z.begin(), c.z.end());
        const double tolerance = 1e-9 * (*high - *low);
        int filled = 0, differing = 0;
        for (int k = 0; k < kNodes * kNodes; ++k) {
            filled += expected[k] != kBlank;
            // A node must be blank in both grids or in neither; the tolerance then applies to the
            // values.
            const bool same = (expected[k] == kBlank) == (grid[k] == kBlank) &&
                              std::abs(grid[k] - expected[k]) <= tolerance;
            differing += !same;
        }
        std::free(expected);
        std::free(grid);
        // Two grids that are blank throughout would also agree, so a minimum of filled nodes is
        // required.
        EXPECT_GT(filled, kNodes * kNodes / 2) << c.name;
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST(TriangulationDelaunay, SurveyLatticesGridTheSameEveryRunAndAsInInputOrder) {
    // Regular survey lattices, where every cell's corners lie on one circle, along the map
    // axes and laid off them, far from the origin: gridded twice, the grids are the same to
    // the last bit; a curved field comes out as over the input-order triangles, within 1e-9
    // of the data range; a planar field comes out as the plane itself, whatever the
    // diagonals.
    struct Case {
        const char* name;
        double degrees, along, across;  // the lines' bearing off the x axis, the spacings
    };
    const Case cases[] = {
        {"square lattice on the axes", 0, 1.0, 1.0},    {"lines on the axes", 0, 0.5, 2.0},
        {"square lattice at 45 degrees", 45, 1.0, 1.0}, {"lines at 30 degrees", 30, 0.5, 2.0},
        {"lines at 112.5 degrees", 112.5, 0.25, 1.0},
    };
    constexpr double kBlank = 1.70141e38;
    constexpr int kNodes = 97;
    for (const Case& c : cases) {
        const double angle = c.degrees * std::acos(-1.0) / 180.0;
        std::vector<double> x, y, curved, planar;
        for (int line = 0; line < 16; ++line)
            for (int k = 0; k < 40; ++k) {
                const double along = k * c.along, across = line * c.across;
                x.push_back(431207.3 + along * std::cos(angle) - across * std::sin(angle));
                y.push_back(6120411.1 + along * std::sin(angle) + across * std::cos(angle));
                // The field depends on the point's place in the lattice, not on the map, so it is
                // the same for each bearing. The k * line term separates the diagonals by 0.5 at a
                // cell's centre.
                curved.push_back(48000 + 30 * std::sin(k / 3.0) * std::cos(line / 2.0) + k * line);
                planar.push_back(48000 + 2.5 * (x.back() - 431207.3) -
                                 1.5 * (y.back() - 6120411.1));
            }
        const int n = static_cast<int>(x.size());
        const auto [xlow, xhigh] = std::minmax_element(x.begin(), x.end());
        const auto [ylow, yhigh] = std::minmax_element(y.begin(), y.end());
        // Plain doubles, because a lambda cannot capture structured bindings before C++20.
        const double x0 = *xlow, x1 = *xhigh, y0 = *ylow, y1 = *yhigh;
        const auto grid = [&](const std::vector<double>& z) {
            double* g = GridByTriangulation(x0, x1, y0, y1, kNodes, kNodes, kBlank, x.data(),
                                            y.data(), z.data(), n);
            // A null grid becomes an empty vector, which the size assertion below reports.
            std::vector<double> out(g, g + (g ? kNodes * kNodes : 0));
            std::free(g);
            return out;
        };
        const std::vector<double> first = grid(curved), second = grid(curved);
        ASSERT_EQ(first.size(), static_cast<size_t>(kNodes * kNodes)) << c.name;
        EXPECT_EQ(first, second) << c.name;

        const std::set<Tri> reference = PlainWatson(x, y);
        std::vector<int> list;
        for (const Tri& t : reference) list.insert(list.end(), t.begin(), t.end());
        double* expected =
            GridTriangles(x0, x1, y0, y1, kNodes, kNodes, kBlank, x.data(), y.data(), curved.data(),
                          list.data(), static_cast<int>(reference.size()));
        ASSERT_NE(expected, nullptr) << c.name;
        const auto [zlow, zhigh] = std::minmax_element(curved.begin(), curved.end());
        const double tolerance = 1e-9 * (*zhigh - *zlow);
        int filled = 0, differing = 0;
        for (int k = 0; k < kNodes * kNodes; ++k) {
            filled += expected[k] != kBlank;
            differing += (expected[k] == kBlank) != (first[k] == kBlank) ||
                         std::abs(first[k] - expected[k]) > tolerance;
        }
        std::free(expected);
        // A quarter, not half, because a turned lattice fills less of its bounding box: at 45
        // degrees 39 * 15 = 585 of about 1458 square units, or 40%.
        EXPECT_GT(filled, kNodes * kNodes / 4) << c.name;
        EXPECT_EQ(differing, 0) << c.name;

        const std::vector<double> plane = grid(planar);
        const auto [plow, phigh] = std::minmax_element(planar.begin(), planar.end());
        int off = 0;
        for (int j = 0; j < kNodes; ++j)
            for (int i = 0; i < kNodes; ++i) {
                const double v = plane[i + j * kNodes];
                if (v == kBlank) continue;
                // Nodes run from x0 to x1 inclusive with x fastest. Subtracting the same origin as
                // in planar leaves X and Y in the terms of the plane's formula.
                const double X = x0 + i * (x1 - x0) / (kNodes - 1) - 431207.3,
                             Y = y0 + j * (y1 - y0) / (kNodes - 1) - 6120411.1;
                off += std::abs(v - (48000 + 2.5 * X - 1.5 * Y)) > 1e-9 * (*phigh - *plow);
            }
        EXPECT_EQ(off, 0) << c.name;
    }
}

// A request for zero elements gives null, a new block is zeroed, and growing keeps the old
// contents. The old pointer is replaced at once, since the block may move.
TEST(TriangulationDelaunay, AllocationHelper) {
    EXPECT_EQ(TriangulationAlloc(nullptr, 0, 4, "test"), nullptr);
    auto* block = static_cast<int*>(TriangulationAlloc(nullptr, 6, sizeof(int), "test"));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(block[i], 0);
    block[5] = 42;
    block = static_cast<int*>(TriangulationAlloc(block, 12, sizeof(int), "test"));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[5], 42);
    std::free(block);
}

}  // namespace
}  // namespace tarvex
