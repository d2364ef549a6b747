#include "views/plots/grid/shaded_relief.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "views/plots/grid/grid_nodes.h"

namespace tarvex {
namespace {

constexpr double kDeg = 0.017453292519943278;

std::vector<double> Relief(const std::vector<double>& z, int nx, int ny, double azimuth, double elevation = 30.0,
                           double dx = 1.0, double dy = 1.0, double scale = 1.0) {
    std::vector<double> out(z.size());
    ComputeShadedRelief(z.data(), nx, ny, dx, dy, azimuth, elevation, scale, kGridBlank, out.data());
    return out;
}

TEST(ShadedRelief, AzimuthIsBroughtIntoTheCircleWithItsQuadrant) {
    struct Case {
        double in, normalised;
        int quadrant;
    } cases[] = {{0, 0, 0}, {90, 90, 0}, {90.001, 90.001, 1}, {180, 180, 1}, {270.5, 270.5, 3},
                 {360, 360, 3}, {-30, 330, 3}, {720, 360, 3}, {-360, 360, 3}};
    for (const Case& c : cases) {
        const double a = NormaliseAzimuth(c.in);
        EXPECT_NEAR(a, c.normalised, 1e-9) << c.in;
        EXPECT_EQ(AzimuthQuadrant(a), c.quadrant) << c.in;
    }
}

TEST(ShadedRelief, FlatGridIsLitByTheSineOfTheElevationEverywhere) {
    for (double azimuth : {0.0, 45.0, 135.0, 200.0, 300.0}) {
        for (double elevation : {10.0, 45.0, 80.0}) {
            const int nx = 5, ny = 3;
            const std::vector<double> out = Relief(std::vector<double>(nx * ny, 7.0), nx, ny, azimuth, elevation, 2.0, 0.5);
            const double se = std::sin(elevation * kDeg);
            for (double v : out) EXPECT_NEAR(v, se / std::sqrt(1.0 + se * se), 1e-12) << azimuth << " " << elevation;
        }
    }
}

// A tilted plane must shade the same at every node, edges and corners included, whichever
// neighbours each node uses.
TEST(ShadedRelief, TiltedPlaneShadesUniformlyUpToItsEdges) {
    const int nx = 6, ny = 4;
    std::vector<double> z(nx * ny);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) z[i * ny + j] = 3.0 * i - 2.0 * j;
    for (double azimuth : {30.0, 120.0, 210.0, 300.0}) {
        const std::vector<double> out = Relief(z, nx, ny, azimuth, 40.0, 1.5, 2.0, 0.7);
        for (int k = 0; k < nx * ny; ++k) {
            EXPECT_NEAR(out[k], out[2 * ny + 1], 1e-12) << "azimuth " << azimuth << " node " << k / ny << "," << k % ny;
            EXPECT_GE(out[k], -1.0);
            EXPECT_LE(out[k], 1.0);
        }
    }
}

// Edge nodes of a grid wider than it is tall take their neighbours by the x count for the
// x index and by the y count for the y index: the node one column before the right edge
// is an interior node, the last column is the edge.
TEST(ShadedRelief, EdgesFollowTheCountOfTheirOwnAxis) {
    const int nx = 5, ny = 3;
    std::vector<double> z(nx * ny);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) z[i * ny + j] = i * i + 10.0 * j * j;  // curved: neighbours matter
    const std::vector<double> out = Relief(z, nx, ny, 45.0);  // quadrant 0
    const double se = std::sin(30.0 * kDeg), sa = std::sin(45.0 * kDeg), ca = std::cos(45.0 * kDeg);
    const double ln = std::sqrt(sa * sa + ca * ca + se * se);
    auto lit = [&](double p, double q) { return (p * sa + q * ca + se) / ln / std::sqrt(p * p + q * q + 1.0); };
    auto Z = [&](int i, int j) { return z[i * ny + j]; };
    // (2, 1) interior, quadrant 0: up and right, case 0.
    EXPECT_NEAR(out[2 * ny + 1], lit(-(Z(2, 2) - Z(2, 1)), -(Z(3, 1) - Z(2, 1))), 1e-12);
    // (4, 1) right edge, quadrant 0: left and up, case 1.
    EXPECT_NEAR(out[4 * ny + 1], lit(-(Z(4, 2) - Z(4, 1)), Z(3, 1) - Z(4, 1)), 1e-12);
    // (2, 2) top edge, quadrant 0: right and down, case 3.
    EXPECT_NEAR(out[2 * ny + 2], lit(Z(2, 1) - Z(2, 2), -(Z(3, 2) - Z(2, 2))), 1e-12);
    // (4, 2) top right corner: down and left, case 2.
    EXPECT_NEAR(out[4 * ny + 2], lit(Z(4, 1) - Z(4, 2), Z(3, 2) - Z(4, 2)), 1e-12);
}

TEST(ShadedRelief, BlankNodesAndNodesWithoutANeighbourPairAreBlank) {
    const int nx = 3, ny = 3;
    const double B = kGridBlank;
    // Only the centre and one corner hold values: no pair around the centre is whole.
    std::vector<double> z = {B, B, B, B, 5.0, B, B, B, 1.0};
    std::vector<double> out = Relief(z, nx, ny, 45.0);
    EXPECT_EQ(out[4], B);
    EXPECT_EQ(out[0], B);
    // With its left and lower neighbours in place the centre falls back to that pair.
    z = {B, 2.0, B, 3.0, 5.0, B, B, B, B};
    out = Relief(z, nx, ny, 45.0);
    EXPECT_LT(out[4], B);
    EXPECT_EQ(out[8], B);
}

}  // namespace
}  // namespace tarvex
