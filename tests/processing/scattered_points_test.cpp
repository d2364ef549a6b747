/*
 * Checks three operations on scattered points: thinning them to one per grid cell, projecting them
 * onto a direction, and finding the direction in which they spread most. The first two rewrite the
 * caller's coordinate arrays, so the tests inspect those arrays as well as the results. Reduce
 * wraps the thinning call, copies the kept indices and their cells into vectors and releases the
 * returned array.
 */
#include "processing/scattered_points.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

struct Reduced {
    // Parallel lists: kept[k] is an index into the point arrays and cells[k] the grid cell that
    // this point stands for.
    std::vector<int> kept, cells;
};

// The vectors are taken by reference because the reduction writes averaged or median values and
// node positions into them. By default the grid has 5 by 3 nodes at unit spacing.
Reduced Reduce(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z, int mode,
               double x0 = 0, double x1 = 4, double y0 = 0, double y1 = 2, int nx = 5, int ny = 3) {
    int count = -1;
    // At most one point is kept per cell, so one slot per node is enough.
    std::vector<int> cells(nx * ny, -1);
    int* kept = BlockReducePoints(x0, x1, y0, y1, nx, ny, 0.0, x.data(), y.data(), z.data(),
                                  static_cast<int>(x.size()), mode, &count, cells.data());
    EXPECT_NE(kept, nullptr);
    Reduced r;
    if (kept == nullptr) return r;
    r.kept.assign(kept, kept + count);
    r.cells.assign(cells.begin(), cells.begin() + count);
    // The index array is handed over to the caller and must be released with free, not delete.
    std::free(kept);
    return r;
}

TEST(TriangulationBlockReduce, PointsGoToTheirNearestNode) {
    // Nodes at x = 0..4, y = 0..2 (dx = dy = 1).
    std::vector<double> x{1.0, 2.0, 0.49, 0.5, 3.6, 4.49, 4.5, -0.51};
    // With halves rounded up, 0.49 goes to column 0 and 0.5 to column 1. The last two points round
    // to columns 5 and -1, outside the grid, and are dropped.
    std::vector<double> y{0.0, 0.0, 0.0, 0.0, 1.2, 2.0, 0.0, 0.0};
    std::vector<double> z{10, 20, 30, 40, 50, 60, 70, 80};
    const Reduced r = Reduce(x, y, z, 0);
    // Cells visited with i outer, j inner; a point on node 1 is in cell 1 (not cell 0).
    EXPECT_EQ(r.cells, (std::vector<int>{0, 1, 2, 9, 14}));
    // A cell number is row * 5 + column: point 4 at (3.6, 1.2) is nearest to node (4, 1), which is
    // cell 9. Cell 1 collects points 0 and 3 and is represented by the earlier one.
    EXPECT_EQ(r.kept, (std::vector<int>{2, 0, 1, 4, 5}));
    EXPECT_DOUBLE_EQ(z[0], 25.0);  // cell 1 holds (1.0) and (0.5): mean 25
    EXPECT_DOUBLE_EQ(x[0], 1.0);
    EXPECT_DOUBLE_EQ(z[2], 30.0);
    EXPECT_DOUBLE_EQ(x[2], 0.0);  // moved onto its node
    EXPECT_DOUBLE_EQ(x[4], 4.0);
    EXPECT_DOUBLE_EQ(y[4], 1.0);
}

TEST(TriangulationBlockReduce, NearestAndMedianModes) {
    std::vector<double> x{2.3, 1.8, 2.2, 1.8}, y{1.0, 1.0, 1.0, 1.0}, z{5, 1, 9, 7};
    auto x1 = x, y1 = y, z1 = z;
    Reduced r = Reduce(x1, y1, z1, 1);
    EXPECT_EQ(r.kept, (std::vector<int>{1}));  // 1.8 and 2.2 tie at 0.2: the earlier wins
    // Mode 1 just selects; unlike the other two modes it moves no point and changes no value.
    EXPECT_EQ(x1, x);
    EXPECT_EQ(z1, z);

    auto x2 = x, y2 = y, z2 = z;
    r = Reduce(x2, y2, z2, 2);
    EXPECT_EQ(r.kept, (std::vector<int>{0}));
    // An even count averages the two middle values: sorted 1, 5, 7, 9 gives (5 + 7) / 2. The
    // result is stored in the first point of the cell, which moves to the node.
    EXPECT_DOUBLE_EQ(z2[0], 6.0);  // median of 5, 1, 9, 7
    EXPECT_EQ(x2[0], 2.0);
    EXPECT_EQ(z2[1], 1.0);  // the other values keep their order and value

    // The median looks at the first 100 points of a cell only.
    std::vector<double> mx(150, 1.0), my(150, 1.0), mz(150);
    for (int i = 0; i < 150; ++i) mz[i] = i < 100 ? 1.0 : 1000.0;
    r = Reduce(mx, my, mz, 2);
    EXPECT_DOUBLE_EQ(mz[0], 1.0);

    auto x3 = x, y3 = y, z3 = z;
    // An unknown mode is not refused like a bad grid: it gives a valid array with no entries.
    EXPECT_TRUE(Reduce(x3, y3, z3, 7).kept.empty());
}

TEST(TriangulationBlockReduce, RefusesDegenerateGrids) {
    std::vector<double> x{1}, y{1}, z{1};
    int count = 0;
    struct Corners {
        double x0, x1, y0, y1;
        int nx, ny;
    };
    // A single node in one direction or a zero extent leaves no usable node spacing, so the answer
    // is a null pointer.
    const Corners refused[] = {
        {0, 4, 0, 2, 1, 3}, {0, 4, 0, 2, 5, 1}, {3, 3, 0, 2, 5, 3}, {0, 4, 2, 2, 5, 3}};
    for (const Corners& c : refused)
        EXPECT_EQ(BlockReducePoints(c.x0, c.x1, c.y0, c.y1, c.nx, c.ny, 0, x.data(), y.data(),
                                    z.data(), 1, 0, &count, nullptr),
                  nullptr);
    // NaN coordinates are dropped like points outside the grid.
    std::vector<double> nx{NAN, 1}, ny{1, NAN}, nz{1, 2};
    int* kept = BlockReducePoints(0, 4, 0, 2, 5, 3, 0, nx.data(), ny.data(), nz.data(), 2, 0,
                                  &count, nullptr);
    ASSERT_NE(kept, nullptr);
    // An empty result differs from a refusal: the pointer is valid, the count is 0, and the array
    // still has to be freed.
    EXPECT_EQ(count, 0);
    std::free(kept);
}

TEST(TriangulationProjection, DirectionSignIsNormalisedAndTheMinimumShifted) {
    struct Case {
        double a, b;
        std::vector<double> expectedX;
        double maximum;
    };
    // Points (3,1), (1,2), (2,5) projected about the origin (1, 1).
    const Case cases[] = {
        {1, 0, {2, 0, 1}, 2},  {-1, 0, {2, 0, 1}, 2},           {0, 1, {0, 1, 4}, 4},
        {0, -1, {0, 1, 4}, 4}, {-0.6, 0.8, {3.8, 1.8, 0}, 1.2},  // behaves as (0.6, -0.8)
    };
    for (const Case& c : cases) {
        std::vector<double> x{3, 1, 2}, y{1, 2, 5};
        double maximum = -1;
        EXPECT_EQ(ProjectPointsOnAzimuth(x.data(), y.data(), 3, c.a, c.b, 1, 1, &maximum), 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(x[i], c.expectedX[i], 1e-12) << c.a << " " << c.b << " " << i;
        // The distance along the direction replaces x, and y is cleared.
        for (double v : y) EXPECT_EQ(v, 0.0);
        EXPECT_NEAR(maximum, c.maximum, 1e-12) << c.a << " " << c.b;
    }
    // All projections negative: the maximum stays 0.
    std::vector<double> x{-5, -3}, y{0, 0};
    double maximum = -1;
    ProjectPointsOnAzimuth(x.data(), y.data(), 2, 1, 0, 0, 0, &maximum);
    // The projections are -5 and -3, yet 0 is reported, so the maximum never falls below 0. The
    // shift still uses the true minimum of -5.
    EXPECT_EQ(maximum, 0.0);
    EXPECT_EQ(x, (std::vector<double>{0, 2}));
}

TEST(TriangulationProjection, FitLineDirectionFollowsTheMajorAxis) {
    struct Case {
        std::vector<double> x, y;
        double ux, uy;
    };
    const double r = 1 / std::sqrt(2.0);
    // The sign convention shows in the falling diagonal, reported as (r, -r) with a positive x
    // part. Coinciding points have no axis and get (1, 0).
    const Case cases[] = {
        {{0, 1, 2, 3}, {5, 5, 5, 5}, 1, 0},  // along x (Sxy = 0)
        {{2, 2, 2}, {0, 1, 3}, 0, 1},        // along y
        {{0, 1, 2}, {0, 1, 2}, r, r},
        {{0, 1, 2}, {0, -1, -2}, r, -r},
        {{0, 10, 20, 0, 10, 20},
         {0, 1, 2, 1, 2, 3},
         std::cos(std::atan(0.1)),
         std::sin(std::atan(0.1))},
        {{1, 1}, {1, 1}, 1, 0},  // no spread
    };
    for (const Case& c : cases) {
        double ux, uy, mx, my;
        ASSERT_EQ(FitLineDirection(c.x.data(), c.y.data(), static_cast<int>(c.x.size()), &ux, &uy,
                                   &mx, &my),
                  1);
        // The margin covers the fifth case, two parallel rows of slope 0.1. Their offset adds
        // spread in y, so the major axis lies at about 0.1000 rad, while atan(0.1) is 0.0997.
        EXPECT_NEAR(ux, c.ux, 1e-3) << c.x[1];
        EXPECT_NEAR(uy, c.uy, 1e-3) << c.x[1];
        EXPECT_NEAR(std::hypot(ux, uy), 1.0, 1e-12);
    }
    double ux = 7, uy = 7, mx = 7, my = 7;
    // With a count of 0 the null arrays are not read, and the outputs keep their earlier values.
    EXPECT_EQ(FitLineDirection(nullptr, nullptr, 0, &ux, &uy, &mx, &my), 0);
    EXPECT_EQ(ux, 7);
}

}  // namespace
}  // namespace tarvex
