/*
 * Checks RangeQuantiles, which fills an array with evenly spread levels taken from the values that
 * lie in [lo, hi] and below the blank value.
 */
#include "model/numeric/range_quantiles.h"

#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(RangeQuantiles, SpreadsLevelsOverTheValuesInRange) {
    const double row0[] = {10, 1e30, 3, 4, 5, 6};
    const double row1[] = {0, 1, 2, 7, 8, 9};
    const double row2[] = {-5, 50, 1e31, 2e30, 5, 5};
    const double* rows[] = {row0, row1};
    double levels[3] = {-1, -1, -1};
    // With hi at 1e31, the 1e30 in row0 is dropped by the blank limit alone. That leaves 0 to 10,
    // eleven values whose middle one is 5.
    EXPECT_EQ(RangeQuantiles(rows, 2, 6, 1e30, levels, 0, 1e31, 3), 0);
    EXPECT_EQ(levels[0], 0);
    EXPECT_EQ(levels[1], 5);
    EXPECT_EQ(levels[2], 10);

    // Out of [lo, hi] and at or above blank: skipped.
    const double* three[] = {row0, row1, row2};
    EXPECT_EQ(RangeQuantiles(three, 3, 6, 1e30, levels, 0, 10, 3), 0);
    EXPECT_EQ(levels[0], 0);
    EXPECT_EQ(levels[2], 10);
}

TEST(RangeQuantiles, OneValueOrOneLevelStaysInsideTheData) {
    const double row[] = {-1, 4, 99};
    const double* rows[] = {row};
    double levels[4] = {-7, -7, -7, -7};
    RangeQuantiles(rows, 1, 3, 1e30, levels, 0, 10, 4);
    EXPECT_EQ(levels[0], 4);
    EXPECT_EQ(levels[3], 4);

    double one = -7;
    // A single level takes the lowest value in range, here -1, not the middle value 4.
    RangeQuantiles(rows, 1, 3, 1e30, &one, -10, 200, 1);
    EXPECT_EQ(one, -1);

    double untouched[2] = {-7, -7};
    RangeQuantiles(rows, 1, 3, 1e30, untouched, 100, 200, 2);  // nothing in range
    EXPECT_EQ(untouched[0], -7);
}

}  // namespace
}  // namespace tarvex
