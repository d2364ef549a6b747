/*
 * Checks how a grid is cut into value bands and contour lines, and how the levels behind both are
 * chosen and looked up. Most tests use the plane z = x, where a level is also an x position, so
 * expected edges, lengths and areas follow from plain geometry. Pieces come back per cell and are
 * summed per band or level before comparing. The last tests cover the level functions on their
 * own: picking round levels for a range and finding the band of a value.
 */
#include "platform/chart/chart_bands.h"

#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "platform/chart/chart_levels.h"
#include "platform/chart/chart_test_grids.h"

namespace tarvex::chart {
namespace {

// Shoelace formula over x and y only. The modulo joins the last point to the first, and the
// absolute value makes the winding direction irrelevant.
double Area(const std::vector<Point3>& p) {
    double a = 0;
    for (std::size_t k = 0; k < p.size(); ++k)
        a += p[k].x * p[(k + 1) % p.size()].y - p[(k + 1) % p.size()].x * p[k].y;
    return std::abs(a) / 2;
}

TEST(ChartBands, BandsOfThePlaneZEqualsXLieBetweenTheirLevels) {
    const auto grid = test::PlaneZEqualsX(11, 4);  // x 0..10, y 0..3
    const std::vector<double> levels = {1.5, 4, 7.25};
    std::map<int, double> areaOfBand;
    for (const BandPolygon& polygon : BandPolygons(*grid, levels)) {
        // Band b lies between levels[b - 1] and levels[b]. The outermost bands have a level on one
        // side only, so the data's own ends, 0 and 10, close them.
        const double lo = polygon.band > 0 ? levels[polygon.band - 1] : 0.0;
        const double hi = polygon.band < 3 ? levels[polygon.band] : 10.0;
        for (const Point3& p : polygon.points) {
            EXPECT_GE(p.x, lo - 1e-9) << "band " << polygon.band;
            EXPECT_LE(p.x, hi + 1e-9) << "band " << polygon.band;
            EXPECT_NEAR(p.z, p.x, 1e-9);
        }
        // A band arrives as many pieces. Their summed area exposes gaps and overlaps, which the
        // bounds checked above would let through.
        areaOfBand[polygon.band] += Area(polygon.points);
    }
    // Each band is the full strip between its levels, three units high.
    EXPECT_NEAR(areaOfBand[0], 1.5 * 3, 1e-9);
    EXPECT_NEAR(areaOfBand[1], 2.5 * 3, 1e-9);
    EXPECT_NEAR(areaOfBand[2], 3.25 * 3, 1e-9);
    EXPECT_NEAR(areaOfBand[3], 2.75 * 3, 1e-9);
}

TEST(ChartBands, ContourLinesOfThePlaneRunAlongTheLevels) {
    const auto grid = test::PlaneZEqualsX(6, 3);
    const std::vector<double> levels = {0.5, 2.25};
    std::map<int, double> lengthOfLevel;
    for (const ContourSegment& s : ContourLines(*grid, levels)) {
        EXPECT_NEAR(s.a.x, levels[s.level], 1e-9);
        EXPECT_NEAR(s.b.x, levels[s.level], 1e-9);
        lengthOfLevel[s.level] += std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    }
    // Three rows of nodes span y from 0 to 2, so each line must add up to 2 whatever segments it
    // is made of.
    EXPECT_NEAR(lengthOfLevel[0], 2.0, 1e-9);
    EXPECT_NEAR(lengthOfLevel[1], 2.0, 1e-9);
}

TEST(ChartBands, AHoleAtANodeLeavesItsCellsEmpty) {
    const auto grid = test::PlaneZEqualsX(4, 4);
    grid->setValue(0, 0, kHoleValue);  // one cell touches this corner
    grid->setValue(2, 2, kHoleValue);  // four cells touch this inner node
    std::map<std::pair<int, int>, int> piecesOfCell;
    for (const BandPolygon& polygon : BandPolygons(*grid, {1.5}))
        ++piecesOfCell[{polygon.i, polygon.j}];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Cell (i, j) has its lower corner at node (i, j). Node (2, 2) is therefore shared by
            // columns 1 and 2 and rows 1 and 2.
            const bool hole = (i == 0 && j == 0) || ((i == 1 || i == 2) && (j == 1 || j == 2));
            EXPECT_EQ(piecesOfCell.count({i, j}) == 0, hole) << "cell " << i << "," << j;
        }
    }
    // The level x = 1.5 crosses column 1, whose cells above y = 1 touch the inner hole.
    const std::vector<ContourSegment> lines = ContourLines(*grid, {1.5});
    // Without this check the loop below would pass on an empty result.
    ASSERT_FALSE(lines.empty());
    for (const ContourSegment& s : lines) EXPECT_LE(std::max(s.a.y, s.b.y), 1.0 + 1e-9);
}

TEST(ChartBands, StrideKeepsTheLastNode) {
    // Steps of 4 reach 0, 4 and 8, and the last node, 9, is added. With nine nodes, 8 is already
    // the last and must not appear twice.
    EXPECT_EQ(StrideNodes(10, 4), (std::vector<int>{0, 4, 8, 9}));
    EXPECT_EQ(StrideNodes(9, 4), (std::vector<int>{0, 4, 8}));
    EXPECT_EQ(StrideNodes(3, 1), (std::vector<int>{0, 1, 2}));
    // A coarser stride still covers the whole plane.
    const auto grid = test::PlaneZEqualsX(10, 10);
    double area = 0;
    for (const BandPolygon& polygon : BandPolygons(*grid, {4.5}, 4)) area += Area(polygon.points);
    // Ten nodes span 0 to 9, hence 9 * 9 = 81. Stopping at node 8 would give only 64.
    EXPECT_NEAR(area, 81.0, 1e-9);
}

TEST(ChartLevels, NiceLevelsAreRoundValuesInsideTheRange) {
    struct Case {
        double lo, hi;
        int count;
        std::vector<double> levels;
    };
    // The count is a target, not a promise: 0..10 with 10 gives nine levels, because the ends are
    // left out. A range of zero width yields its single value.
    const Case cases[] = {
        {0, 10, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0, 100, 4, {20, 40, 60, 80}},
        {-1, 1, 3, {-0.5, 0, 0.5}},
        {47000.3, 47010.9, 4, {47002.5, 47005, 47007.5, 47010}},
        {5, 5, 10, {5}},
        // A range far below the values' own precision still ends, with one middle level.
        {4.7e17, 4.7e17 + 64, 10, {4.7e17 + 32}},
    };
    for (const Case& c : cases) {
        const std::vector<double> levels = NiceLevels(c.lo, c.hi, c.count);
        ASSERT_EQ(levels.size(), c.levels.size()) << c.lo << ".." << c.hi;
        for (std::size_t k = 0; k < levels.size(); ++k)
            EXPECT_NEAR(levels[k], c.levels[k], 1e-9) << c.lo << ".." << c.hi;
    }
}

TEST(ChartLevels, BandOfCountsTheLevelsAtOrBelowTheValue) {
    const std::vector<double> levels = {1, 2, 3};
    EXPECT_EQ(BandOf(levels, 0.5), 0);
    // A value equal to a level belongs to the band above it. Results run from 0 to the number of
    // levels, so a list indexed by band needs one entry more than there are levels.
    EXPECT_EQ(BandOf(levels, 1), 1);
    EXPECT_EQ(BandOf(levels, 2.5), 2);
    EXPECT_EQ(BandOf(levels, 3), 3);
    EXPECT_EQ(BandOf(levels, 1e30), 3);
}

}  // namespace
}  // namespace tarvex::chart
