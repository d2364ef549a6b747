/*
 * Checks how grid node values become chart data: the clipped copy and its range, quantile levels,
 * grey ramp, colour order, header text and log-scale limits. The tests share no state; the first
 * two build their grids with NodesOf. A kGridBlank node has to survive clipping unchanged and stay
 * out of every range computed here.
 */
#include "views/plots/grid/chart_fill.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "model/numeric/range_quantiles.h"
#include "views/plots/grid/value_range.h"

namespace tarvex {
namespace {

// Values run along y first: node (i, j) is values[i * ny + j], so with ny = 3 the second value is
// node (0, 1). Reset comes first because it blanks the values.
GridNodes NodesOf(int nx, int ny, const std::vector<double>& values) {
    GridNodes n;
    n.nx = nx;
    n.ny = ny;
    n.Reset();
    n.value = values;
    return n;
}

TEST(ChartValues, ClippingChangesTheChartCopyOnly) {
    const GridNodes n = NodesOf(2, 3, {12.0, 25.0, kGridBlank, 5.0, 20.0, 10.0});
    const ChartValues clipped = ChartValuesFromNodes(n, true, 10.0, 20.0);
    // 25 drops to 20 and 5 rises to 10, but the blank stays blank. The running range below is
    // still 5 to 25, taken before clipping.
    EXPECT_EQ(clipped.values, (std::vector<double>{12.0, 20.0, kGridBlank, 10.0, 20.0, 10.0}));
    EXPECT_DOUBLE_EQ(n.Value(0, 1), 25.0);
    EXPECT_DOUBLE_EQ(clipped.running.min, 5.0);
    EXPECT_DOUBLE_EQ(clipped.running.max, 25.0);

    const ChartValues whole = ChartValuesFromNodes(n, false, 10.0, 20.0);
    EXPECT_EQ(whole.values, n.value);
}

TEST(ChartValues, RunningRangeTestsEveryValueAgainstBothEnds) {
    // Each value here is a new maximum, so a scan that skipped the minimum test after raising the
    // maximum would never find 1.
    const GridNodes n = NodesOf(1, 4, {1.0, 2.0, 3.0, 4.0});  // strictly increasing
    const ChartValues v = ChartValuesFromNodes(n, false, 0, 0);
    EXPECT_DOUBLE_EQ(v.running.min, 1.0);
    EXPECT_DOUBLE_EQ(v.running.max, 4.0);
    EXPECT_TRUE(
        ChartValuesFromNodes(NodesOf(1, 2, {kGridBlank, kGridBlank}), false, 0, 0).running.Empty());
}

TEST(QuantileLevels, AreTheRangeQuantilesOfTheChartValues) {
    std::vector<double> values;
    for (int k = 0; k < 30; ++k) values.push_back(k * k % 17 + 0.5 * k);
    values[7] = kGridBlank;
    const std::vector<double> levels = QuantileLevels(values, 5, 6, 2.0, 15.0, 12);
    ASSERT_EQ(levels.size(), 12u);
    // RangeQuantiles takes one pointer per column of six values, so the flat array is split at
    // every sixth element.
    std::vector<const double*> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(values.data() + i * 6);
    std::vector<double> expected(12);
    RangeQuantiles(rows.data(), 5, 6, kGridBlank, expected.data(), 2.0, 15.0, 12);
    EXPECT_EQ(levels, expected);
}

TEST(QuantileLevels, FallBackToTheChartsOwnLevels) {
    // Colour counts the level table cannot hold take the chart's own count.
    EXPECT_EQ(QuantileLevelCount(12, 10), 12);
    EXPECT_EQ(QuantileLevelCount(197, 10), 197);
    // 197 is the largest count the table accepts; 198 and 0 both give way to the chart's 10.
    EXPECT_EQ(QuantileLevelCount(198, 10), 10);
    EXPECT_EQ(QuantileLevelCount(0, 10), 10);
    // Fewer than two levels or two values in range: no table, the chart chooses.
    const std::vector<double> values = {1.0, 2.0, 3.0, kGridBlank};
    EXPECT_TRUE(QuantileLevels(values, 2, 2, 0.0, 10.0, 1).empty());
    // Only 3.0 lies within 2.5 to 10, one value too few.
    EXPECT_TRUE(QuantileLevels(values, 2, 2, 2.5, 10.0, 5).empty());
    EXPECT_EQ(QuantileLevels(values, 2, 2, 0.0, 10.0, 197).size(), 197u);
}

TEST(GreyStyleColours, RampFromBlackToWhite) {
    EXPECT_EQ(GreyStyleColours(2), (std::vector<uint32_t>{0x000000, 0xFFFFFF}));
    const std::vector<uint32_t> eleven = GreyStyleColours(11);
    // Grey j is j * 255 / 10 cut to a whole number: 25.5 gives 25. Multiplying by 0x010101 repeats
    // it in all three channels.
    const uint32_t greys[] = {0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
    ASSERT_EQ(eleven.size(), 11u);
    for (int j = 0; j < 11; ++j) EXPECT_EQ(eleven[j], greys[j] * 0x010101u) << j;
    EXPECT_EQ(GreyStyleColours(1), (std::vector<uint32_t>{0x808080}));
}

TEST(ReverseContourColours, OnlyWhenTheWantedStateDiffers) {
    std::vector<uint32_t> colours = {1, 2, 3};
    int reversed = 0;
    // The second pass finds the wanted state already reached and must not turn the colours back.
    for (int k = 0; k < 2; ++k) {
        ReverseContourColours(colours, reversed, 1);
        reversed = 1;
    }
    EXPECT_EQ(colours, (std::vector<uint32_t>{3, 2, 1}));
    EXPECT_TRUE(ReverseContourColours(colours, reversed, 0));
    EXPECT_EQ(colours, (std::vector<uint32_t>{1, 2, 3}));
}

TEST(Reading3DHeader, ByAurixMethod) {
    EXPECT_EQ(Reading3DHeader(0, false, "EM1"), "Plotting EM Field in 2D Contours for EM1");
    EXPECT_EQ(Reading3DHeader(1, true, "EM1"), "Median removed and add absolute values.");
    // With -1 the flag chooses between the 2D and 3D wording.
    EXPECT_EQ(Reading3DHeader(-1, true, "MAG"), "Plotting Mag Field in 2D Contours for MAG");
    EXPECT_EQ(Reading3DHeader(-1, false, "MAG"), "Plotting Mag Field in 3D Surface for MAG");
}

TEST(ValueRange, LogScaleLimitsAndClipping) {
    EXPECT_DOUBLE_EQ(LimitShownOnLogScale(2.0), 100.0);
    EXPECT_EQ(LimitStoredOnLogScale(100.0), 2.0);
    EXPECT_EQ(LimitStoredOnLogScale(3.0), static_cast<double>(static_cast<float>(std::log10(3.0))));
    EXPECT_NE(LimitStoredOnLogScale(3.0), std::log10(3.0));  // single precision
    // Zero and negative limits have no logarithm and are stored as 0.
    EXPECT_EQ(LimitStoredOnLogScale(0.0), 0.0);
    EXPECT_EQ(LimitStoredOnLogScale(-5.0), 0.0);
    EXPECT_FALSE(IsRangeClipped(1.0, 2.0, 1.0, 2.0));
    EXPECT_TRUE(IsRangeClipped(1.0, 1.5, 1.0, 2.0));
    EXPECT_TRUE(IsRangeClipped(1.1, 2.0, 1.0, 2.0));
    const double values[] = {4.0, kGridBlank, -3.0, 8.0};
    const ValueRange r = NodeValueRange(values, 4, kGridBlank);
    EXPECT_DOUBLE_EQ(r.min, -3.0);
    EXPECT_DOUBLE_EQ(r.max, 8.0);
}

}  // namespace
}  // namespace tarvex
