/*
 * Follows gridded nodes into the chart: the block of values it draws, its contour levels, fill
 * colours, legend, node labels and z range. The tests pass a small grid and a ChartDataSettings to
 * UpdateChartData, then read the result from the returned block and the ChartModel. The model
 * keeps its state between calls, so several tests fill the same chart twice to see what a later
 * fill replaces, keeps or restores.
 */
#include "views/plots/grid/chart_data.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "model/numeric/range_quantiles.h"
#include "views/plots/grid/chart_fill.h"

namespace tarvex {
namespace {

// 4 x 3 nodes one metre apart from (100, 200); node (i, j) = 10 + i + 4 j (10 .. 21), with
// node (3, 2) raised to 25 and node (0, 2) blank.
GridNodes Nodes() {
    GridNodes n;
    n.nx = 4;
    n.ny = 3;
    n.x0 = 100.0;
    n.y0 = 200.0;
    n.cellX = n.cellY = 1.0;
    // Reset has to come after the node counts and before the values: later tests use it to blank a
    // filled grid, so calling it last would wipe the values.
    n.Reset();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) n.value[n.Index(i, j)] = 10.0 + i + 4.0 * j;
    n.value[n.Index(3, 2)] = 25.0;
    n.value[n.Index(0, 2)] = kGridBlank;
    return n;
}

// Lists the fill colours in band order, so two fills can be compared as plain vectors.
std::vector<uint32_t> Colours(const chart::ChartModel& chart) {
    std::vector<uint32_t> c;
    for (const chart::ContourStyle& s : chart.Styles())
        c.push_back(static_cast<uint32_t>(s.fillColour));
    return c;
}

TEST(UpdateChartData, ClippingChangesOnlyTheChartsCopy) {
    chart::ChartModel chart;
    const GridNodes n = Nodes();
    ChartDataSettings s;
    s.clipped = true;
    s.shownMin = 12.0;
    s.shownMax = 20.0;
    const chart::GridDataPtr block = UpdateChartData(chart, n, s);
    ASSERT_TRUE(block);
    EXPECT_EQ(chart.Data(), block);
    // Values are held to 12 .. 20: the peak of 25 becomes 20, the corner of 10 becomes 12, and 10
    // + 2 + 4 = 16 passes unchanged. The blank node stays a hole instead of being pulled to a
    // limit.
    EXPECT_EQ(block->value(3, 2), 20.0);
    EXPECT_EQ(block->value(0, 0), 12.0);
    EXPECT_EQ(block->value(2, 1), 16.0);
    EXPECT_TRUE(block->isHoleAt(0, 2));
    EXPECT_EQ(n.Value(3, 2), 25.0);
    EXPECT_EQ(block->xs(), (std::vector<double>{100, 101, 102, 103}));
    EXPECT_EQ(block->ys(), (std::vector<double>{200, 201, 202}));
    EXPECT_TRUE(chart.LegendShown());
    EXPECT_FALSE(chart.HasExplicitLevels());
}

TEST(UpdateChartData, QuantileLevelsOverTheShownOrRunningRange) {
    const GridNodes n = Nodes();
    for (bool clipped : {false, true}) {
        chart::ChartModel chart;
        ChartDataSettings s;
        s.quantileLevels = true;
        s.colourCount = 5;
        s.clipped = clipped;
        s.shownMin = 12.0;
        s.shownMax = 20.0;
        const chart::GridDataPtr block = UpdateChartData(chart, n, s);
        const std::vector<const double*> rows = block->columnPointers();
        std::vector<double> expected(5);
        // The expected levels are worked out from the block's own columns, four of three nodes
        // each. The range is the shown one when clipping and otherwise the grid's real 10 .. 25.
        RangeQuantiles(rows.data(), 4, 3, kGridBlank, expected.data(), clipped ? 12.0 : 10.0,
                       clipped ? 20.0 : 25.0, 5);
        ASSERT_TRUE(chart.HasExplicitLevels());
        EXPECT_EQ(chart.Levels(), expected) << clipped;
    }
    // Above 197 colours the chart's own level count is used.
    chart::ChartModel chart;
    // Seven differs from the 198 colours asked for, so the size found below can only have come
    // from the chart's own setting.
    chart.SetLevelCount(7);
    ChartDataSettings s;
    s.quantileLevels = true;
    s.colourCount = 198;
    UpdateChartData(chart, n, s);
    EXPECT_EQ(chart.Levels().size(), 7u);
    // A single value: the chart's own levels.
    GridNodes single = n;
    // Blanking everything and setting one node leaves a range of zero width, with nothing to
    // spread quantiles over. The colour count is back at 5, so the limit on colours is not what
    // turns them off.
    single.Reset();
    single.value[single.Index(1, 1)] = 15.0;
    s.colourCount = 5;
    UpdateChartData(chart, single, s);
    EXPECT_FALSE(chart.HasExplicitLevels());
}

TEST(UpdateChartData, ShadedReliefIsGreyWithoutLegendIn2DOnly) {
    const GridNodes n = Nodes();
    // One colour gives two greys and ten give eleven. Step k of ten is 255 * k / 10 cut to a whole
    // number, so k = 1 gives 25 and k = 3 gives 76.
    for (auto [colours, greys] :
         {std::pair{1, std::vector<uint32_t>{0x000000, 0xFFFFFF}},
          std::pair{10, std::vector<uint32_t>{0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255}}}) {
        chart::ChartModel chart;
        ChartDataSettings s;
        s.shaded = true;
        s.sunAzimuth = 315.0;
        s.sunElevation = 45.0;
        s.dataScale = 1.0;
        s.colourCount = colours;
        s.legend = false;  // the relief is grey whether the legend was on or off
        const chart::GridDataPtr block = UpdateChartData(chart, n, s);
        // The second list holds single grey levels; the multiplication repeats each in all three
        // colour bytes, so 25 (0x19) becomes 0x191919. The first list already holds full colours.
        if (colours == 10)
            for (uint32_t& g : greys) g *= 0x010101u;
        EXPECT_EQ(Colours(chart), greys);
        EXPECT_FALSE(chart.LegendShown());
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j)
                if (!block->isHoleAt(i, j)) {
                    // The block now holds shading within -1 .. 1 instead of the nodes' 10 .. 25;
                    // holes are passed over because they carry no shade.
                    EXPECT_LE(std::abs(block->value(i, j)), 1.0);
                }

        // Shading off again: the default colours and the legend come back.
        s.shaded = false;
        s.legend = true;
        UpdateChartData(chart, n, s);
        std::vector<uint32_t> ramp;
        for (const chart::ContourStyle& c : chart::DefaultColourRamp(chart.BandCount()))
            ramp.push_back(static_cast<uint32_t>(c.fillColour));
        EXPECT_EQ(Colours(chart), ramp);
        EXPECT_TRUE(chart.LegendShown());
    }
    // In 3-D the surface keeps its values.
    chart::ChartModel chart;
    ChartDataSettings s;
    s.shaded = true;
    s.twoD = false;
    EXPECT_EQ(UpdateChartData(chart, n, s)->value(3, 2), 25.0);
}

TEST(UpdateChartData, ReversedColoursSurviveEveryFillAndReverseOncePerChange) {
    const GridNodes n = Nodes();
    chart::ChartModel chart;
    ChartDataSettings s;
    UpdateChartData(chart, n, s);
    const std::vector<uint32_t> plain = Colours(chart);
    // A single colour would read the same in both directions and the comparison would prove
    // nothing.
    ASSERT_GT(plain.size(), 1u);
    const std::vector<uint32_t> reversed(plain.rbegin(), plain.rend());

    int flag = 0;
    for (int k = 0; k < 2; ++k) {  // the same wanted flag twice
        // The second pass asks for the state already reached and must change nothing; a second
        // reversal would bring the plain order back.
        ReverseChartColours(chart, flag, 1);
        flag = 1;
    }
    EXPECT_EQ(Colours(chart), reversed);
    // A fill sets the colours anew, so the settings have to carry the reversal for it to survive.
    s.reversedColours = true;
    UpdateChartData(chart, n, s);  // a re-grid keeps them reversed
    EXPECT_EQ(Colours(chart), reversed);
    EXPECT_TRUE(ReverseChartColours(chart, flag, 0));
    EXPECT_EQ(Colours(chart), plain);
}

TEST(UpdateChartData, NodeLabelsAreThoseOfTheLastGridding) {
    GridNodes n = Nodes();
    chart::ChartModel chart;
    n.labels = {{1, 2, "3"}, {0, 0, "1"}};
    UpdateChartData(chart, n, {});
    ASSERT_EQ(chart.NodeLabels().size(), 2u);
    EXPECT_EQ(chart.NodeLabels()[0].text, "3");
    n.labels = {{2, 2, "7"}};
    UpdateChartData(chart, n, {});
    // The second fill replaces the two earlier labels with its own single one instead of adding to
    // them.
    ASSERT_EQ(chart.NodeLabels().size(), 1u);
    EXPECT_EQ(chart.NodeLabels()[0].i, 2);
}

TEST(SetZRangeFromGrid, FromTheNodesBelowTheBlank) {
    chart::ChartModel chart;
    const GridNodes n = Nodes();
    UpdateChartData(chart, n, {});
    // The range comes from the grid's values, blank node excluded, and is also stored in the chart
    // as its z limits.
    const ValueRange r = SetZRangeFromGrid(chart, n);
    EXPECT_EQ(r.min, 10.0);
    EXPECT_EQ(r.max, 25.0);
    EXPECT_EQ(chart.ZMin(), 10.0);
    EXPECT_EQ(chart.ZMax(), 25.0);

    GridNodes blank = n;
    blank.Reset();
    EXPECT_TRUE(SetZRangeFromGrid(chart, blank).Empty());
}

TEST(UpdateChartData, NothingWithoutAGridAndTheChartsLevelsForBlankNodes) {
    chart::ChartModel chart;
    // A grid without nodes yields a null block and leaves the chart without data, whereas the
    // sized but blank grid below still yields a block.
    EXPECT_FALSE(UpdateChartData(chart, GridNodes{}, {}));
    EXPECT_FALSE(chart.Data());

    GridNodes blank = Nodes();
    blank.Reset();
    ChartDataSettings s;
    s.quantileLevels = true;
    s.colourCount = 12;
    for (bool shaded : {false, true}) {
        s.shaded = shaded;
        ASSERT_TRUE(UpdateChartData(chart, blank, s)) << shaded;
        // Quantile levels were asked for, but with no values to place them the chart keeps its
        // own, shaded or not.
        EXPECT_FALSE(chart.HasExplicitLevels()) << shaded;
    }
}

}  // namespace
}  // namespace tarvex
