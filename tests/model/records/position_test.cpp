/*
 * Checks that GetPoint cuts each coordinate toward zero and clamps it to the int32 range, with NaN
 * giving 0.
 */
#include "model/records/position.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(Position, WholePointSaturatesCoordinatesBeyondTheIntRange) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const struct {
        double x, y;
        TIntPoint expected;
    } cases[] = {
        {1234.9, -1234.9, {1234, -1234}},  // toward zero, as before
        {10.0, 3.09e9, {10, kMax}},        // a grid layout's far Y
        {-3.09e9, 0.0, {kMin, 0}},
        {std::nan(""), 1e300, {0, kMax}},  // a corrupt file
        {-std::numeric_limits<double>::infinity(), 2147483647.0, {kMin, kMax}},
    };
    // x and y are converted independently: in the second case x stays 10 while y, at 3.09e9 above
    // the limit of 2147483647, becomes kMax.
    for (const auto& c : cases) {
        TPosition p;
        p.m_dX = c.x;
        p.m_dY = c.y;
        const TIntPoint got = p.GetPoint();
        EXPECT_EQ(got.x, c.expected.x) << c.x;
        EXPECT_EQ(got.y, c.expected.y) << c.y;
    }
}

}  // namespace
}  // namespace tarvex
