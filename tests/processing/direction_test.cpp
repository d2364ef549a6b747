/*
 * Checks two small vector helpers. get_direction fits x and y as straight lines in t and gives the
 * unit vector from the fitted end back to the start, returning 0 and leaving the caller's values
 * alone when no direction exists. get_normal turns a vector by 90 degrees and scales it to length
 * 1, or returns -1 for a zero vector.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "model/numeric/get_direction.h"
#include "processing/get_normal.h"

namespace tarvex {
namespace {

TEST(Direction, PointsBackFromTheFittedLastPointToTheFirst) {
    const double x[] = {0, 1, 2}, y[] = {0, 0, 0}, t[] = {0, 1, 2};
    double dx = 9, dy = 9;
    ASSERT_EQ(get_direction(x, y, t, 3, dx, dy), 1);
    EXPECT_DOUBLE_EQ(dx, -1.0);
    EXPECT_DOUBLE_EQ(dy, 0.0);
}

TEST(Direction, FollowsTheFitAndIgnoresCoordinateMagnitude) {
    // Noisy diagonal at large UTM-like coordinates; hand-worked slopes 99.8 and 100.2.
    const double x[] = {5e8, 5e8 + 101, 5e8 + 199, 5e8 + 300};
    const double y[] = {7e8, 7e8 + 99, 7e8 + 201, 7e8 + 300};
    const double t[] = {10, 11, 12, 13};
    double dx = 0, dy = 0;
    // The t offsets are -1.5, -0.5, 0.5 and 1.5, with squares summing to 5. For x, (-0.5 * 101 +
    // 0.5 * 199 + 1.5 * 300) / 5 = 99.8.
    ASSERT_EQ(get_direction(x, y, t, 4, dx, dy), 1);
    const double length = std::hypot(99.8, 100.2);
    EXPECT_NEAR(dx, -99.8 / length, 1e-12);
    EXPECT_NEAR(dy, -100.2 / length, 1e-12);
    EXPECT_NEAR(std::hypot(dx, dy), 1.0, 1e-12);
}

TEST(Direction, DegenerateRunsReturnZeroAndKeepTheCallersDirection) {
    const double x[] = {0, 1, 2}, y[] = {0, 1, 2};
    const double sameT[] = {5, 5, 5};
    const double t[] = {0, 1, 2};
    const double still[] = {3, 3, 3};
    double dx = 0.25, dy = 0.75;
    EXPECT_EQ(get_direction(x, y, sameT, 3, dx, dy), 0);
    EXPECT_EQ(get_direction(x, y, t, 1, dx, dy), 0);
    EXPECT_EQ(get_direction(still, still, t, 3, dx, dy), 0);
    EXPECT_EQ(dx, 0.25);
    EXPECT_EQ(dy, 0.75);
}

TEST(Direction, NormalTurnsByPlusNinetyDegrees) {
    double nx = 0, ny = 0;
    ASSERT_EQ(get_normal(1, 0, nx, ny), 1);
    EXPECT_EQ(nx, 0.0);
    // The result is (-y, x) over the length, so y = 0 could give -0.0, which EXPECT_EQ would
    // accept.
    EXPECT_FALSE(std::signbit(nx));
    EXPECT_EQ(ny, 1.0);
    ASSERT_EQ(get_normal(0, -3, nx, ny), 1);
    EXPECT_EQ(nx, 1.0);
    EXPECT_EQ(ny, 0.0);
    ASSERT_EQ(get_normal(3, 4, nx, ny), 1);
    EXPECT_DOUBLE_EQ(nx, -0.8);
    EXPECT_DOUBLE_EQ(ny, 0.6);
}

TEST(Direction, NormalOfTheZeroVectorFailsWithItsMessage) {
    double nx = 7, ny = 7;
    testing::internal::CaptureStderr();
    EXPECT_EQ(get_normal(0, 0, nx, ny), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error get_normal: max component X = 0\n");
    EXPECT_EQ(nx, 7);
}

}  // namespace
}  // namespace tarvex
