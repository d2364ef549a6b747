#include "views/plots/grid/shaded_relief.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "views/plots/grid/grid_nodes.h"

namespace tarvex {
namespace {

constexpr double kDeg = 0.017453292519943278;

std::vector<double> Relief(const std::vector<double>& z, int nx, int ny, double azimuth,
                           double elevation = 30.0, double dx = 1.0, double dy = 1.0,
                           double scale = 1.0) {
    std::vector<double> out(z.size());
    ComputeShadedRelief(z.data(), nx, ny, dx, dy, azimuth, elevation, scale, kGridBlank,
                        out.data());
    return out;
}

TEST(ShadedRelief, AzimuthIsBroughtIntoTheCircleWithItsQuadrant) {
    struct Case {
        double in, normalised;
        int quadrant;
    } cases[] = {{0, 0, 0},     {90, 90, 0},       {90.001, 90.001, 1},
                 {180, 180, 1}, {270.5, 270.5, 3}, {360, 360, 3},
                 {-30, 330, 3}, {720, 360, 3},     {-360, 360, 3}};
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
            const std::vector<double> out =
                Relief(std::vector<double>(nx * ny, 7.0), nx, ny, azimuth, elevation, 2.0, 0.5);
            const double se = std::sin(elevation * kDeg);
            for (double v : out)
                EXPECT_NEAR(v, se / std::sqrt(1.0 + se * se), 1e-12) << azimuth << " " << elevation;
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
            EXPECT_NEAR(out[k], out[2 * ny + 1], 1e-12)
                << "azimuth " << azimuth << " node " << k / ny << "," << k % ny;
            EXPECT_GE(out[k], -1.0);
            EXPECT_LE(out[k], 1.0);
        }
    }
}

// The brightness of a surface whose slope is (a, b) (rise per unit east and north),
// exaggerated by k: the cosine between its normal (-a k, -b k, 1) and the light.
double Lit(double a, double b, double k, double azimuth, double elevation) {
    const double sa = std::sin(azimuth * kDeg), ca = std::cos(azimuth * kDeg),
                 se = std::sin(elevation * kDeg);
    return (-a * k * sa - b * k * ca + se) / std::sqrt(a * a * k * k + b * b * k * k + 1.0) /
           std::sqrt(1.0 + se * se);
}

// Slopes facing the sun are lit, those facing away are shaded: east under an eastern sun,
// north under a northern one, with cells that are not square.
TEST(ShadedRelief, SlopesFacingTheSunAreBright) {
    const int nx = 5, ny = 4;
    const double dx = 2.0, dy = 0.5, k = 1.5;
    for (auto [a, b] : {std::pair{-0.5, 0.0}, std::pair{0.0, -0.25}, std::pair{0.3, 0.7}}) {
        std::vector<double> z(nx * ny);
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) z[i * ny + j] = a * i * dx + b * j * dy;
        for (double azimuth : {0.0, 60.0, 90.0, 180.0, 250.0, 315.0}) {
            const std::vector<double> out = Relief(z, nx, ny, azimuth, 35.0, dx, dy, k);
            EXPECT_NEAR(out[2 * ny + 1], Lit(a, b, k, azimuth, 35.0), 1e-12)
                << a << "," << b << " at " << azimuth;
        }
    }
}

// Edge nodes of a grid wider than it is tall take their neighbours by the x count for the
// x index and by the y count for the y index: the node one column before the right edge
// is an interior node, the last column is the edge. Each node's slope is the one-sided
// difference towards the neighbours its place and the sun's quadrant choose.
TEST(ShadedRelief, EdgesFollowTheCountOfTheirOwnAxis) {
    const int nx = 5, ny = 3;
    std::vector<double> z(nx * ny);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            z[i * ny + j] = i * i + 10.0 * j * j;             // curved: neighbours matter
    const std::vector<double> out = Relief(z, nx, ny, 30.0);  // quadrant 0: north-east sun
    auto Z = [&](int i, int j) { return z[i * ny + j]; };
    // Slope at (i, j) from the x neighbour in column xi and the y neighbour in row yj.
    auto expected = [&](int i, int j, int xi, int yj) {
        return Lit((Z(xi, j) - Z(i, j)) / (xi - i), (Z(i, yj) - Z(i, j)) / (yj - j), 1.0, 30.0,
                   30.0);
    };
    EXPECT_NEAR(out[2 * ny + 1], expected(2, 1, 3, 2), 1e-12);  // interior: east and north
    EXPECT_NEAR(out[4 * ny + 1], expected(4, 1, 3, 2), 1e-12);  // right edge: west and north
    EXPECT_NEAR(out[2 * ny + 2], expected(2, 2, 3, 1), 1e-12);  // top edge: east and south
    EXPECT_NEAR(out[4 * ny + 2], expected(4, 2, 3, 1), 1e-12);  // top right corner
    EXPECT_NEAR(out[0], expected(0, 0, 1, 1), 1e-12);           // bottom left corner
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
