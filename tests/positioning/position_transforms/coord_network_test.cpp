// The triangulated reference network and the plane-geometry tests it rests on.
#include "positioning/transforms/coord_network.h"

#include <cmath>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// Three reference points: local (0,0), (100,0), (0,100) to a rotated and shifted frame.
void AddTriangle(TCoordNetwork& network) {
    network.AddPoint(5000, 7000, 0, 0);
    network.AddPoint(5000, 6900, 100, 0);  // x -> -Y
    network.AddPoint(5100, 7000, 0, 100);  // y -> +X
}

TEST(CoordNetwork, MapsInsideAndNearTheEdgesOnlyAndCornersExactly) {
    TCoordNetwork network;
    ASSERT_EQ(network.Allocate(4), 1);
    AddTriangle(network);
    EXPECT_EQ(network.AddPoint(1, 1, 0, 0), 0);  // same local place as a stored point
    ASSERT_EQ(network.Build(), 1);
    EXPECT_EQ(network.TriangleCount(), 1);

    double X = 0, Y = 0;
    ASSERT_EQ(network.LocalToGlobal(X, Y, 100, 0), 1);
    EXPECT_EQ(X, 5000);
    EXPECT_EQ(Y, 6900);
    ASSERT_EQ(network.LocalToGlobal(X, Y, 20, 30), 1);
    EXPECT_NEAR(X, 5030, 1e-9);
    EXPECT_NEAR(Y, 6980, 1e-9);
    ASSERT_EQ(network.LocalToGlobal(X, Y, 50, -0.0005), 1);  // 0.0005 outside an edge
    EXPECT_NEAR(Y, 6950, 1e-6);
    EXPECT_EQ(network.LocalToGlobal(X, Y, 50, -0.01), 0);
    EXPECT_EQ(network.LocalToGlobal(X, Y, 60, 60), 0);
}

TEST(CoordNetwork, RefusesWhatCannotBeTriangulated) {
    TCoordNetwork network;
    double X, Y;
    EXPECT_EQ(network.LocalToGlobal(X, Y, 0, 0), 0);  // not built
    ASSERT_EQ(network.Allocate(3), 1);
    network.AddPoint(0, 0, 0, 0);
    network.AddPoint(1, 1, 1, 1);
    EXPECT_EQ(network.Build(), 0);  // two points
    network.AddPoint(2, 2, 2, 2);
    EXPECT_EQ(network.AddPoint(3, 3, 3, 3), 0);  // full
    EXPECT_EQ(network.Build(), 0);               // all on one line
    EXPECT_EQ(network.Allocate(1u << 29), 0);
    EXPECT_EQ(network.PointCount(), 0);
}

TEST(CoordNetwork, PolygonTestAndSegmentDistance) {
    const double x[] = {0, 10, 10, 0, 0}, y[] = {0, 0, 10, 10, 0};
    double d = 0;
    EXPECT_EQ(PointInPolygonWithDistance(5, x, y, 5, 5, &d), 1);
    EXPECT_DOUBLE_EQ(d, 5);
    EXPECT_EQ(PointInPolygonWithDistance(5, x, y, 13, 14, &d), 0);
    EXPECT_DOUBLE_EQ(d, 5);  // to the corner (10, 10)
    EXPECT_EQ(PointInPolygonWithDistance(5, x, y, -1, 5, nullptr), 0);
    // The open ring has no closing segment: a square passed with four vertices lacks its
    // left side, so a point 1 from it is 5 from the polyline.
    EXPECT_DOUBLE_EQ((PointInPolygonWithDistance(4, x, y, 1, 5, &d), d), 5);
    EXPECT_DOUBLE_EQ(PointToSegmentDistance(0, 0, 0, 0, 3, 4), 5);
    EXPECT_DOUBLE_EQ(PointToSegmentDistance(0, 0, 10, 0, 4, -2), 2);
    EXPECT_DOUBLE_EQ(PointToSegmentDistance(0, 0, 10, 0, 13, 4), 5);
}

}  // namespace
}  // namespace tarvex
