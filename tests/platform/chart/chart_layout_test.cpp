/*
 * Checks where the chart's parts land for a given model and pixel area. Each test sets up a model,
 * passes it to ComputeLayout and compares the returned rectangles with one another rather than
 * with fixed coordinates. Covered are the stacking of header, plot and footer, the legend's
 * swatches and labels, the width gained without a legend, and the plot's aspect. Pixel y grows
 * downwards, so a higher band has a smaller top.
 */
#include "platform/chart/chart_layout.h"

#include <gtest/gtest.h>

#include "platform/chart/chart_model.h"
#include "platform/chart/chart_test_grids.h"

namespace tarvex::chart {
namespace {

TEST(ChartLayout, TheLegendHasASwatchPerBandAndALabelPerLevel) {
    ChartModel model;
    model.SetData(test::PlaneZEqualsX(11, 3));
    model.SetExplicitLevels({2, 4, 6});
    model.SetLabelFormatter(LinearValueLabel);
    model.SetHeader({"Header one", "Header two"});
    model.SetFooter({"Ctrl+left mouse: drag to Zoom. Press \"r\" to reset."});
    const ChartLayout layout = ComputeLayout(model, {0, 0, 600, 400}, FixedTextMeasure(7, 14));

    ASSERT_EQ(layout.headerLines.size(), 2u);
    EXPECT_LT(layout.headerLines[0].top, layout.headerLines[1].top);
    ASSERT_EQ(layout.footerLines.size(), 1u);
    EXPECT_GE(layout.footerLines[0].top, layout.plot.bottom());
    EXPECT_LE(layout.headerLines[1].bottom(), layout.plot.top);

    ASSERT_FALSE(layout.legend.empty());
    EXPECT_GE(layout.legend.left, layout.plot.right());
    // Three levels split the values into four bands, so there is one swatch more than there are
    // labels.
    ASSERT_EQ(layout.legendSwatches.size(), 4u);
    ASSERT_EQ(layout.legendLabels.size(), 3u);
    // Lowest band at the bottom; each label sits on the boundary above its band.
    for (std::size_t k = 1; k < 4; ++k)
        EXPECT_EQ(layout.legendSwatches[k].bottom(), layout.legendSwatches[k - 1].top);
    const char* texts[] = {"2.00", "4.00", "6.00"};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(layout.legendLabels[k].text, texts[k]);
        EXPECT_TRUE(layout.legendLabels[k].rightAligned);
        const PixelRect& box = layout.legendLabels[k].box;
        // Label k is centred on the top edge of swatch k, where level k separates two bands. One
        // pixel of tolerance absorbs the half pixel of an odd height.
        EXPECT_NEAR(box.top + box.height / 2.0, layout.legendSwatches[k].top, 1);
    }
}

TEST(ChartLayout, WithoutLegendThePlotTakesItsPlace) {
    ChartModel model;
    model.SetData(test::PlaneZEqualsX(11, 3));
    const ChartLayout with = ComputeLayout(model, {0, 0, 600, 400}, FixedTextMeasure());
    model.SetLegendShown(false);
    const ChartLayout without = ComputeLayout(model, {0, 0, 600, 400}, FixedTextMeasure());
    EXPECT_TRUE(without.legend.empty());
    EXPECT_TRUE(without.legendSwatches.empty());
    // Both layouts come from the same model and area, so the legend flag alone accounts for the
    // extra width.
    EXPECT_GT(without.plot.width, with.plot.width);
}

TEST(ChartLayout, ThePlotBoxAspectIsKeptInThePlan) {
    ChartModel model;
    model.SetData(test::PlaneZEqualsX(11, 3));
    model.SetLegendShown(false);
    model.SetPlotAspect(0.25);
    const ChartLayout layout = ComputeLayout(model, {0, 0, 600, 400}, FixedTextMeasure());
    // The cast avoids an integer division, and the tolerance allows for a box measured in whole
    // pixels.
    EXPECT_NEAR(static_cast<double>(layout.dataBox.height) / layout.dataBox.width, 0.25, 0.01);
}

}  // namespace
}  // namespace tarvex::chart

namespace tarvex::chart {
namespace {

TEST(ChartLayout, ThinBandsGetLabelsThatDoNotOverlap) {
    ChartModel model;
    model.SetData(test::PlaneZEqualsX(11, 3));
    std::vector<double> levels;
    // Levels run from 0.05 to 9.85, all inside the data's 0..10. Their 198 bands share at most 600
    // pixels, about 3 each, far too thin for a label per level.
    for (int k = 1; k <= 197; ++k) levels.push_back(k / 20.0);
    model.SetExplicitLevels(levels);
    const ChartLayout layout = ComputeLayout(model, {0, 0, 800, 600}, FixedTextMeasure(7, 14));
    ASSERT_EQ(layout.legendSwatches.size(), 198u);
    // Keeps the overlap check meaningful: a legend with hardly any labels would pass it too
    // easily.
    ASSERT_GT(layout.legendLabels.size(), 10u);
    for (std::size_t k = 1; k < layout.legendLabels.size(); ++k) {
        const LegendLabel& below = layout.legendLabels[k - 1];
        const LegendLabel& above = layout.legendLabels[k];
        EXPECT_LE(above.box.bottom(), below.box.top);
        // Once labels are skipped, a label's place in the list no longer equals its level, so the
        // swatch is found through the label's own level index.
        EXPECT_EQ(above.box.top + above.box.height / 2,
                  layout.legendSwatches[static_cast<std::size_t>(above.level)].top);
    }
}

}  // namespace
}  // namespace tarvex::chart
