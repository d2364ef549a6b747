/*
 * Checks the gridding of scattered points: they are joined into triangles, a grid node on or
 * inside a triangle gets the height of the plane through its three corners, and the rest keep the
 * blank value. Results are compared with known planes and, exactly, with a slow reference that
 * tests every node against every triangle. The fast fill looks just at the nodes near each
 * triangle, so its node box must not be too small, and it must follow the list order because later
 * triangles overwrite earlier ones.
 */
#include "processing/triangle_grid.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

constexpr double kBlank = 1.70141e38;

// Owns the array a gridding call returns and releases it with free, not delete; a null array is
// fine there too. A copy would release it twice, so hand it on by reference. Rows follow each
// other: node (2, 1) of a grid 3 wide is values[5].
struct Grid {
    double* values;
    int nx;
    ~Grid() { std::free(values); }
    double at(int i, int j) const { return values[i + j * nx]; }
};

TEST(TriangulationGrid, InsertionOrderDecidesTheDiagonalAndSoTheCentreValue) {
    // Unit square with z = 1 at (1, 1) only, gridded on 3 x 3 nodes over the data.
    const double x1[] = {0, 1, 0, 1}, y1[] = {0, 0, 1, 1}, z1[] = {0, 0, 0, 1};
    // A square can be cut along either diagonal, and the order of the points settles which. Cut
    // from (0,0) to (1,1), the centre lies halfway between z = 0 and z = 1; cut the other way, it
    // lies between two zeros.
    Grid first{GridByTriangulation(0, 1, 0, 1, 3, 3, kBlank, x1, y1, z1, 4), 3};
    ASSERT_NE(first.values, nullptr);
    EXPECT_NEAR(first.at(1, 1), 0.5, 1e-12);  // diagonal from (0,0) to (1,1)

    const double x2[] = {1, 1, 0, 0}, y2[] = {1, 0, 0, 1}, z2[] = {1, 0, 0, 0};
    Grid second{GridByTriangulation(0, 1, 0, 1, 3, 3, kBlank, x2, y2, z2, 4), 3};
    ASSERT_NE(second.values, nullptr);
    EXPECT_NEAR(second.at(1, 1), 0.0, 1e-12);  // diagonal from (1,0) to (0,1)

    // A grid spanning exactly the data fills its top row and right column too (the
    // half-open polygon test alone leaves them blank).
    const double expected[3][3] = {{0, 0, 0}, {0, 0.5, 0.5}, {0, 0.5, 1}};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(first.at(i, j), expected[j][i], 1e-12) << i << j;
}

TEST(TriangulationGrid, ReproducesAPlaneInsideTheHullAndLeavesTheRestBlank) {
    std::mt19937 rng(200);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> x(200), y(200), z(200);
    for (int i = 0; i < 200; ++i) {
        x[i] = 10 + 80 * u(rng), y[i] = 20 + 60 * u(rng);
        // Linear interpolation returns a plane whichever way the points are joined, so the check
        // does not depend on the triangulation chosen.
        z[i] = 2 * x[i] + 3 * y[i] + 1;
    }
    const int nx = 51, ny = 41;
    Grid g{GridByTriangulation(0, 100, 0, 100, nx, ny, kBlank, x.data(), y.data(), z.data(), 200),
           nx};
    ASSERT_NE(g.values, nullptr);
    int filled = 0;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const double X = i * 2.0, Y = j * 2.5;
            if (g.at(i, j) == kBlank) continue;
            ++filled;
            EXPECT_NEAR(g.at(i, j), 2 * X + 3 * Y + 1, 1e-9) << X << " " << Y;
            EXPECT_TRUE(X >= 10 && X <= 90 && Y >= 20 && Y <= 80) << "filled outside the data";
        }
    }
    EXPECT_GT(filled, 600);  // the data cover 40 x 24 node cells
}

TEST(TriangulationGrid, CornersGivenInAnyOrderFillEveryNodeOverTheData) {
    // Scattered points over the square 0..30 with its corners, on the plane z = 2x - y + 4.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0.0, 30.0);
    // The square's four corners are data points, so the triangles cover it all and a node left
    // blank would fail the comparison.
    std::vector<double> x{0, 30, 0, 30}, y{0, 0, 30, 30};
    for (int i = 0; i < 60; ++i) x.push_back(u(rng)), y.push_back(u(rng));
    std::vector<double> z;
    for (std::size_t i = 0; i < x.size(); ++i) z.push_back(2 * x[i] - y[i] + 4);
    struct Corners {
        double x0, x1, y0, y1;
    };
    const int nx = 16, ny = 11;
    for (const Corners c : {Corners{0, 30, 0, 30}, Corners{30, 0, 0, 30}, Corners{0, 30, 30, 0},
                            Corners{30, 0, 30, 0}}) {
        Grid g{GridByTriangulation(c.x0, c.x1, c.y0, c.y1, nx, ny, kBlank, x.data(), y.data(),
                                   z.data(), static_cast<int>(x.size())),
               nx};
        ASSERT_NE(g.values, nullptr);
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const double X = c.x0 + i * (c.x1 - c.x0) / (nx - 1),
                             Y = c.y0 + j * (c.y1 - c.y0) / (ny - 1);
                EXPECT_NEAR(g.at(i, j), 2 * X - Y + 4, 1e-9)
                    << "node " << i << "," << j << " with corners " << c.x0 << ".." << c.x1 << ", "
                    << c.y0 << ".." << c.y1;
            }
    }
}

// The fill's reference: every node tested against every triangle, in list order, with the
// half-open polygon test or the edge-inclusive barycentric one.
std::vector<double> FillByTestingEveryNode(double x0, double x1, double y0, double y1, int nx,
                                           int ny, const std::vector<double>& x,
                                           const std::vector<double>& y,
                                           const std::vector<double>& z,
                                           const std::vector<int>& list) {
    std::vector<double> grid(static_cast<size_t>(nx) * ny, kBlank);
    const double dx = (x1 - x0) / (nx - 1), dy = (y1 - y0) / (ny - 1);
    for (size_t t = 0; t + 2 < list.size(); t += 3) {
        const double xs[3] = {x[list[t]], x[list[t + 1]], x[list[t + 2]]};
        const double ys[3] = {y[list[t]], y[list[t + 1]], y[list[t + 2]]};
        const double zs[3] = {z[list[t]], z[list[t + 1]], z[list[t + 2]]};
        if (!TriangleEdgesAtLeast(xs, ys, 1e-5)) continue;
        // d is twice the signed area; dividing by it makes l1 and l2, the weights of the second
        // and third corner, independent of the turning direction. For (0,0), (2,0), (0,2) and the
        // point (1, 0.5): d = 4, l1 = 2 / 4 = 0.5, l2 = 1 / 4 = 0.25, which leaves 0.25 for the
        // first corner.
        const double d = (xs[1] - xs[0]) * (ys[2] - ys[0]) - (ys[1] - ys[0]) * (xs[2] - xs[0]);
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const double X = x0 + i * dx, Y = y0 + j * dy;
                const double l1 =
                    ((X - xs[0]) * (ys[2] - ys[0]) - (Y - ys[0]) * (xs[2] - xs[0])) / d;
                const double l2 =
                    ((xs[1] - xs[0]) * (Y - ys[0]) - (ys[1] - ys[0]) * (X - xs[0])) / d;
                // Slightly negative weights are let in so that a node on an edge is not lost to
                // rounding. A flat triangle has d = 0 and is turned away before its weights,
                // infinite or not a number, are compared.
                const bool onOrInside =
                    d != 0 && l1 >= -1e-12 && l2 >= -1e-12 && 1.0 - l1 - l2 >= -1e-12;
                if (PointInPolygon(3, xs, ys, X, Y) || onOrInside)
                    PlaneValueAt(xs, ys, zs, X, Y, &grid[i + static_cast<size_t>(j) * nx]);
            }
    }
    return grid;
}

TEST(TriangulationGrid, FillsTheNodesThatTestingEveryNodeFills) {
    // Each triangle tests only the nodes near it; these must be all it accepts. Points on the
    // nodes (vertices and edges through nodes), a rotated lattice far from the origin, long
    // slivers and nearly level edges, and corners given right to left and top to bottom.
    struct Case {
        const char* name;
        double x0, x1, y0, y1;
        int nx, ny;
        std::vector<double> x, y, z;
        std::vector<int> list;
    };
    std::vector<Case> cases;
    // Appends columns x rows points and cuts each cell along the diagonal from a to d. The indices
    // start at 0, so the case must hold no points yet when it is passed in.
    const auto lattice = [](Case& c, int columns, int rows, auto place) {
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                const auto [px, py] = place(i, j);
                c.x.push_back(px), c.y.push_back(py);
                c.z.push_back(std::sin(i * 0.7) + std::cos(j * 0.3) + 0.01 * i * j);
            }
        for (int j = 0; j + 1 < rows; ++j)
            for (int i = 0; i + 1 < columns; ++i) {
                const int a = i + j * columns, b = a + 1, c2 = a + columns, d = c2 + 1;
                c.list.insert(c.list.end(), {a, b, d, a, d, c2});
            }
    };
    cases.push_back({"points on the nodes", 0, 20, 0, 12, 41, 25, {}, {}, {}, {}});
    lattice(cases.back(), 11, 7, [](int i, int j) { return std::pair{2.0 * i, 2.0 * j}; });
    cases.push_back({"rotated lattice far from the origin",
                     512000,
                     512012,
                     6100000,
                     6100012,
                     49,
                     49,
                     {},
                     {},
                     {},
                     {}});
    const double angle = 20.0 * std::acos(-1.0) / 180.0;
    // Doubles near 6100000 are about 1e-9 apart, so rounding weighs more here than near 0. The
    // corner i = 0, j = 11 lands near x = 511999.2, left of the grid, so the limits of the node
    // box are tried as well.
    lattice(cases.back(), 12, 12, [&](int i, int j) {
        return std::pair{512002 + 0.75 * (i * std::cos(angle) - j * std::sin(angle)),
                         6100001 + 0.75 * (i * std::sin(angle) + j * std::cos(angle))};
    });
    cases.push_back({"corners reversed", 20, 0, 12, 0, 41, 25, {}, {}, {}, {}});
    lattice(cases.back(), 11, 7, [](int i, int j) { return std::pair{2.0 * i, 2.0 * j}; });
    // Random triangles, many of them slivers or with a nearly level edge, some with
    // vertices on node rows.
    cases.push_back({"slivers and level edges", 0, 10, 0, 10, 51, 51, {}, {}, {}, {}});
    std::mt19937 rng(31);
    std::uniform_real_distribution<double> u(0.0, 10.0), tiny(-1e-7, 1e-7);
    for (int t = 0; t < 300; ++t) {
        Case& c = cases.back();
        // Rounding to fifths puts ay on a node row, as the rows are 0.2 apart. For t = 0, 12, 24
        // and so on, the level edge also stays within 1e-7 of that row.
        const double ax = u(rng), ay = t % 3 ? u(rng) : std::round(u(rng) * 5) / 5;
        const double bx = u(rng), cx = u(rng);
        double by = u(rng), cy = u(rng);
        if (t % 4 == 0) by = ay + tiny(rng);                                      // a level edge
        if (t % 4 == 1) cy = ay + (by - ay) * (cx - ax) / (bx - ax) + tiny(rng);  // a sliver
        for (const auto& [px, py] : {std::pair{ax, ay}, std::pair{bx, by}, std::pair{cx, cy}}) {
            c.list.push_back(static_cast<int>(c.x.size()));
            c.x.push_back(px), c.y.push_back(py), c.z.push_back(u(rng));
        }
    }
    for (const Case& c : cases) {
        const std::vector<double> expected =
            FillByTestingEveryNode(c.x0, c.x1, c.y0, c.y1, c.nx, c.ny, c.x, c.y, c.z, c.list);
        Grid g{GridTriangles(c.x0, c.x1, c.y0, c.y1, c.nx, c.ny, kBlank, c.x.data(), c.y.data(),
                             c.z.data(), c.list.data(), static_cast<int>(c.list.size() / 3)),
               c.nx};
        ASSERT_NE(g.values, nullptr) << c.name;
        int filled = 0, differing = 0;
        for (size_t k = 0; k < expected.size(); ++k) {
            filled += expected[k] != kBlank;
            // The comparison is exact, blanks included: on a shared edge two planes agree just up
            // to rounding, so a different fill order could show here too.
            differing += g.values[k] != expected[k];
        }
        // Rules out that two nearly blank grids pass as equal.
        EXPECT_GT(filled, static_cast<int>(expected.size()) / 4) << c.name;
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST(TriangulationGrid, RefusalsAndTinyTriangles) {
    const double x[] = {0, 1, 0}, y[] = {0, 0, 1}, z[] = {1, 2, 3};
    // A single column or no row gives no node step, equal x corners give no width, and two points
    // give no triangle; each is answered with null, not with a blank grid.
    EXPECT_EQ(GridByTriangulation(0, 1, 0, 1, 1, 3, kBlank, x, y, z, 3), nullptr);
    EXPECT_EQ(GridByTriangulation(0, 1, 0, 1, 3, 0, kBlank, x, y, z, 3), nullptr);
    EXPECT_EQ(GridByTriangulation(0, 0, 0, 1, 3, 3, kBlank, x, y, z, 3), nullptr);
    EXPECT_EQ(GridByTriangulation(0, 1, 0, 1, 3, 3, kBlank, x, y, z, 2), nullptr);  // no triangle

    // A triangle with an edge below 1e-5 fills nothing.
    const double sx[] = {0, 5e-6, 0}, sy[] = {0, 0, 1};
    // Nodes (0, 0), (0, 0.5) and (0, 1) lie on this triangle's long edge, so it is the length
    // limit that keeps them blank.
    Grid g{GridByTriangulation(0, 1, 0, 1, 3, 3, kBlank, sx, sy, z, 3), 3};
    ASSERT_NE(g.values, nullptr);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(g.values[k], kBlank);
}

TEST(TriangulationGrid, PointInPolygonIsHalfOpen) {
    const double xs[] = {0, 1, 1, 0}, ys[] = {0, 0, 1, 1};
    struct Case {
        double x, y;
        int inside;
    };
    // Left and bottom edges count as inside, right and top edges do not, so of two squares side by
    // side just one claims a node on their common edge.
    const Case cases[] = {{0.5, 0.5, 1}, {0.5, 0.0, 1}, {0.5, 1.0, 0},  {0.0, 0.5, 1},
                          {1.0, 0.5, 0}, {1.5, 0.5, 0}, {-0.1, 0.5, 0}, {0.5, -1e-9, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PointInPolygon(4, xs, ys, c.x, c.y), c.inside) << c.x << " " << c.y;
}

TEST(TriangulationGrid, TriangleHelpers) {
    const double xs[] = {1, 3, 2}, ys[] = {1, 1, 4}, zs[] = {10, 14, 21};
    double z = 0;
    EXPECT_EQ(PlaneValueAt(xs, ys, zs, 2, 2, &z), 1);
    EXPECT_NEAR(z, 10 + 2 * 1 + 3 * 1, 1e-12);  // z = 2x + 3y + 5

    EXPECT_EQ(TriangleEdgesAtLeast(xs, ys, 2.0), 1);
    EXPECT_EQ(TriangleEdgesAtLeast(xs, ys, 2.0001), 0);

    int i0, i1, j0, j1;
    // The box reaches half a step and one more node beyond the triangle on each side and is then
    // held within the grid: -1 becomes 0.
    TriangleNodeRange(0, 0, 1, 1, 10, 10, xs, ys, &i0, &i1, &j0, &j1);
    EXPECT_EQ(i0, 0);  // trunc(0.5) - 1
    EXPECT_EQ(i1, 4);  // trunc(3.5) + 1
    EXPECT_EQ(j0, 0);
    EXPECT_EQ(j1, 5);
    // Corners right to left and top to bottom: the same triangle, the mirrored box.
    TriangleNodeRange(9, 9, -1, -1, 10, 10, xs, ys, &i0, &i1, &j0, &j1);
    EXPECT_EQ(i0, 4);  // nodes 6..8 hold x 3..1: trunc(5.5) - 1
    EXPECT_EQ(i1, 9);
    EXPECT_EQ(j0, 3);
    EXPECT_EQ(j1, 9);
    // Converting 1e300 to int is undefined in C++, so the limits have to be applied while the
    // position is still a double; both ends then stop at the last node.
    const double far[] = {1e300, 2e300, 3e300};
    TriangleNodeRange(0, 0, 1, 1, 10, 10, far, far, &i0, &i1, &j0, &j1);
    EXPECT_EQ(i0, 9);
    EXPECT_EQ(i1, 9);
}

}  // namespace
}  // namespace tarvex
