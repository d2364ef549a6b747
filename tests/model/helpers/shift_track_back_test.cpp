#include "model/shift_track_back.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(ShiftTrackBack, TwoPointsMoveBackAlongTheTrack) {
    double x[] = {0, 1}, y[] = {0, 0};
    ASSERT_EQ(ShiftTrackBack(x, y, 2, 2.0), 1);
    EXPECT_DOUBLE_EQ(x[0], -2);
    EXPECT_DOUBLE_EQ(x[1], -1);
    EXPECT_DOUBLE_EQ(y[0], 0);
    EXPECT_DOUBLE_EQ(y[1], 0);
}

TEST(ShiftTrackBack, StraightTrackMovesEveryPointBackByTheDistance) {
    // A diagonal track, 5 m between points, first point first.
    std::vector<double> x, y;
    for (int i = 0; i < 6; ++i) {
        x.push_back(100 + 3.0 * i);
        y.push_back(200 + 4.0 * i);
    }
    const auto x0 = x, y0 = y;
    ASSERT_EQ(ShiftTrackBack(x.data(), y.data(), 6, 1.0), 1);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(x[i], x0[i] - 0.6, 1e-9) << i;
        EXPECT_NEAR(y[i], y0[i] - 0.8, 1e-9) << i;
    }
}

TEST(ShiftTrackBack, APointCloserThanTheDistanceLandsOnItsPredecessor) {
    // The track turns back at its end: the last point is 0.5 m from the moved one before it.
    double x[] = {0, 1, 2, 3, 4, 2.5}, y[] = {0, 0, 0, 0, 0, 0};
    ASSERT_EQ(ShiftTrackBack(x, y, 6, 2.0), 1);
    const double expected[] = {-2, -1, 0, 1, 2, 2};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(x[i], expected[i], 1e-9) << i;
}

TEST(ShiftTrackBack, DegenerateInputLeavesThePointsAlone) {
    double x1[] = {5}, y1[] = {6};
    EXPECT_EQ(ShiftTrackBack(x1, y1, 1, 1.0), 0);
    EXPECT_EQ(x1[0], 5);
    double x[] = {3, 3, 3}, y[] = {4, 4, 4};  // no direction to fit
    EXPECT_EQ(ShiftTrackBack(x, y, 3, 1.0), 0);
    EXPECT_EQ(x[0], 3);
    EXPECT_EQ(y[0], 4);
    EXPECT_EQ(ShiftTrackBack(nullptr, nullptr, 3, 1.0), 0);
}

}  // namespace
}  // namespace tarvex
