/*
 * Checks the statistics helpers against small hand-worked sets: the median and its sort, then sum,
 * mean, spread and range for one array and for the columns of a matrix. VarianceAndStdDev takes
 * the mean from its caller, so SumAndMean runs first.
 */
#include "model/numeric/statistics.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(Median, SortsTheCallersValues) {
    std::vector<double> odd = {3, 1, 2};
    double median = 0;
    EXPECT_EQ(Median(odd.data(), 3, &median), 2.0);
    EXPECT_EQ(median, 2.0);
    std::vector<double> even = {4, 1, 3, 2};
    EXPECT_EQ(Median(even.data(), 4), 2.5);
    // Median sorts in place, so a caller that needs the original order must copy first.
    EXPECT_EQ(even, (std::vector<double>{1, 2, 3, 4}));
    double one = 7.5;
    EXPECT_EQ(Median(&one, 1), 7.5);
    EXPECT_EQ(Median(nullptr, 0, &median), 0.0);  // an empty line has no median
    EXPECT_EQ(median, 0.0);
}

TEST(InsertionSort, KeepsEqualValuesInOrder) {
    // -0.0 and 0.0 compare equal: their order shows stability.
    std::vector<double> v = {1, 0.0, -1, -0.0, 0.0};
    InsertionSort(v.data(), 5);
    EXPECT_EQ(v[0], -1);
    EXPECT_FALSE(std::signbit(v[1]));
    EXPECT_TRUE(std::signbit(v[2]));
    EXPECT_FALSE(std::signbit(v[3]));
}

TEST(Statistics, VarianceOfOneTwoThree) {
    const double v[] = {1, 2, 3};
    double variance, sd, sum, mean, lo, hi, range;
    SumAndMean(v, 3, &sum, &mean);
    EXPECT_EQ(sum, 6);
    EXPECT_EQ(mean, 2);
    // The divisor is n - 1: the squared deviations 1 + 0 + 1 over 2 give 1.
    VarianceAndStdDev(v, mean, 3, &variance, &sd);
    EXPECT_DOUBLE_EQ(variance, 1.0);
    EXPECT_DOUBLE_EQ(sd, 1.0);
    MinMaxRange(v, 3, &lo, &hi, &range);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 3);
    EXPECT_EQ(range, 2);
    VarianceAndStdDev(v, 1, 1, &variance, &sd);  // one value has no spread
    EXPECT_EQ(variance, 0.0);
}

TEST(Statistics, ColumnsOfAMatrix) {
    // Two columns: {5, 1, 3} and {2, 2, 8}.
    const double p[] = {5, 2, 1, 2, 3, 8};
    double mn[2], mx[2], rg[2], sm[2], mean[2], var[2], sd[2], se[2], med[2];
    // The matrix is stored row by row, 3 rows of 2. Column 0 has mean 3, so its variance is (4 + 4
    // + 0) / 2 = 4 and its standard error 2 / sqrt(3).
    ColumnStatistics(p, 3, 2, mn, mx, rg, sm, mean, var, sd, se, med);
    EXPECT_EQ(med[0], 3);
    EXPECT_EQ(med[1], 2);
    EXPECT_EQ(mn[0], 1);
    EXPECT_EQ(mx[1], 8);
    EXPECT_EQ(sm[1], 12);
    EXPECT_DOUBLE_EQ(var[0], 4.0);
    EXPECT_DOUBLE_EQ(se[0], 2.0 / std::sqrt(3.0));
}

}  // namespace
}  // namespace tarvex
