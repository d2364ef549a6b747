#include "model/numeric/round_half_even.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvex {
namespace {

TEST(RoundHalfEven, Table) {
    const struct {
        double x;
        int32_t expected;
    } cases[] = {
        {2.5, 2},   {3.5, 4},   {-2.5, -2},  {-1.5, -2}, {0.5, 0},   {-0.5, 0},
        {-0.4, 0},  {-0.6, -1}, {1.5, 2},    {0.0, 0},   {7.2, 7},   {-7.8, -8},
        {123456.5, 123456},     {-123457.5, -123458},    {2147483647.4, 2147483647},
        {2147483646.5, 2147483646}, {-2147483647.5, std::numeric_limits<int32_t>::min()},
        {-2147483648.5, std::numeric_limits<int32_t>::min()}, {0.49999999999999994, 0},
        {1e12, std::numeric_limits<int32_t>::max()},
        {-1e12, std::numeric_limits<int32_t>::min()},
        {INFINITY, std::numeric_limits<int32_t>::max()},
        {-INFINITY, std::numeric_limits<int32_t>::min()},
        {NAN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.expected) << c.x;
}

}  // namespace
}  // namespace tarvex
