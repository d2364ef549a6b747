/*
 * Checks that TruncToInt drops the fraction toward zero, clamps what an int32_t cannot hold and
 * turns NaN into 0.
 */
#include "model/numeric/trunc_to_int.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(TruncToInt, TowardZeroAndClampedAtTheIntEnds) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // 2147483647.9 reaches kMax by truncation alone, while 2147483648.0 needs the clamp;
    // -2147483648.9 and -2147483649.0 split the same way at kMin.
    const struct {
        double x;
        int32_t expected;
    } cases[] = {
        {0.0, 0},
        {7.9, 7},
        {-7.9, -7},
        {-0.5, 0},
        {2147483647.9, kMax},
        {2147483648.0, kMax},
        {-2147483648.9, kMin},
        {-2147483649.0, kMin},
        {1e300, kMax},
        {-1e300, kMin},
        {INFINITY, kMax},
        {-INFINITY, kMin},
        {NAN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TruncToInt(c.x), c.expected) << c.x;
}

}  // namespace
}  // namespace tarvex
