/*
 * Checks RoundHalfEven in two ways: a table pins ties, signs, clamping at the int32 ends and NaN,
 * and a random run compares it with std::nearbyint. The random run stays inside the int32 range,
 * so the clamping and NaN rules rest on the table.
 */
#include "model/numeric/round_half_even.h"

#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(RoundHalfEven, Table) {
    // 0.49999999999999994 is the largest double below 0.5: adding 0.5 and taking the floor would
    // give 1, not 0.
    const struct {
        double x;
        int32_t expected;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-1.5, -2},
        {0.5, 0},
        {-0.5, 0},
        {-0.4, 0},
        {-0.6, -1},
        {1.5, 2},
        {0.0, 0},
        {7.2, 7},
        {-7.8, -8},
        {123456.5, 123456},
        {-123457.5, -123458},
        {2147483647.4, 2147483647},
        {2147483646.5, 2147483646},
        {-2147483647.5, std::numeric_limits<int32_t>::min()},
        {-2147483648.5, std::numeric_limits<int32_t>::min()},
        {0.49999999999999994, 0},
        {1e12, std::numeric_limits<int32_t>::max()},
        {-1e12, std::numeric_limits<int32_t>::min()},
        {INFINITY, std::numeric_limits<int32_t>::max()},
        {-INFINITY, std::numeric_limits<int32_t>::min()},
        {NAN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.expected) << c.x;
}

// The library's own rounding under the default mode rounds halves to even too: both agree on
// random values, on exact halves and on the doubles either side of them.
TEST(RoundHalfEven, AgreesWithTheLibraryAcrossTheIntRange) {
    std::mt19937_64 random(7);
    // Values within these bounds round to something an int32_t holds, as the cast of the nearbyint
    // result needs: casting a double that is out of range is undefined.
    std::uniform_real_distribution<double> wide(-2147483648.0, 2147483647.0);
    std::uniform_int_distribution<int> whole(-1000000, 1000000);
    for (int i = 0; i < 200000; ++i) {
        const double half = whole(random) + 0.5;
        for (double x : {wide(random), wide(random) / 4096.0, half, std::nextafter(half, 0.0),
                         std::nextafter(half, 1e9), std::nextafter(half, -1e9)})
            ASSERT_EQ(RoundHalfEven(x), static_cast<int32_t>(std::nearbyint(x))) << x;
    }
}

}  // namespace
}  // namespace tarvex
