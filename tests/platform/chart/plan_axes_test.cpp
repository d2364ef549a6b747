// The 2-D plan's coordinate axes: plain-number labels with the decimals their step needs,
// and room left of the data box for the widest Y label.
#include "platform/chart/plan_axes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_model.h"
#include "platform/chart/chart_test_grids.h"

namespace tarvex::chart {
namespace {

std::vector<std::string> Texts(const std::vector<AxisTick>& ticks) {
    std::vector<std::string> texts;
    for (const AxisTick& t : ticks) texts.push_back(t.text);
    return texts;
}

TEST(PlanAxes, LargeCoordinatesAreLabelledAsPlainNumbers) {
    struct Case {
        double lo, hi;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        // UTM northings and eastings of a 100 m block.
        {4500000, 4500100, {"4500020", "4500040", "4500060", "4500080"}},
        {500000, 500100, {"500020", "500040", "500060", "500080"}},
        // A 1 m block: the step of 0.2 needs one decimal.
        {4500000, 4500001, {"4500000.2", "4500000.4", "4500000.6", "4500000.8"}},
        // A step of 2.5 needs one decimal, on every label alike.
        {4500000, 4500012.5, {"4500002.5", "4500005.0", "4500007.5", "4500010.0"}},
        // Southern-hemisphere northings near ten million.
        {9999000, 10000000, {"9999200", "9999400", "9999600", "9999800"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        const std::vector<AxisTick> ticks = PlanAxisTicks(c.lo, c.hi);
        EXPECT_EQ(Texts(ticks), c.labels);
        for (const AxisTick& t : ticks) EXPECT_NEAR(std::stod(t.text), t.value, 1e-6) << t.text;
    }
}

TEST(PlanAxes, TheWidestYLabelFitsLeftOfTheDataBox) {
    struct Case {
        double x0, y0, size;
    };
    const Case cases[] = {{500000, 4500000, 100},
                          {500000, 4500000, 1},
                          {500000, 123456789, 1},  // a local grid's long false northing
                          {0, 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y0);
        ChartModel model;
        model.SetData(test::CoordinateBlock(c.x0, c.y0, c.size));
        model.SetMode(ChartMode::Contour2D);
        const TextMeasure measure = FixedTextMeasure(7, 14);
        const PixelRect area{0, 0, 600, 400};
        const ChartLayout layout = ComputeLayout(model, area, measure);
        const std::optional<PlanAxes> axes = PlanAxesOf(model);
        ASSERT_TRUE(axes);
        ASSERT_FALSE(axes->y.empty());
        for (const AxisTick& tick : axes->y) {
            EXPECT_EQ(tick.text.find('e'), std::string::npos) << tick.text;
            const int left =
                layout.dataBox.left - kAxisLabelGap - measure(tick.text, FontRole::Axis).x;
            EXPECT_GE(left, area.left) << tick.text << " is cut at the window's left edge";
        }
        EXPECT_GT(layout.dataBox.width, 0);
    }
}

}  // namespace
}  // namespace tarvex::chart
