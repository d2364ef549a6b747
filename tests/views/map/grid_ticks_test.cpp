/*
 * Checks the spacing and placing of the map's grid lines, from the choice of a round step to the
 * pixels of lines and labels. MapGridAxes turns mesh settings, a world rectangle and a plot
 * rectangle into a GridAxesInput, and LayOutGridAxes turns that into lines and labels. Automatic
 * steps and decimals are written back into the settings, so they are read only after that call. A
 * range without extent, a zero step or too many intervals must give no lines.
 */
#include "views/map/grid_ticks.h"

#include <gtest/gtest.h>

#include "views/map/map_grid_steps.h"

namespace tarvex {
namespace {

// lo, hi and n are the arguments, the rest is the expected result. count is the number of
// intervals, not of lines: 0 to 1500 by 500 gives 3.
struct StepCase {
    double lo, hi;
    int n;
    int step;
    double first, last;
    int count, decimals;
};

TEST(NiceGridStep, RoundStepsOverTheRange) {
    // 123 to 987 in 4 parts asks for 216 a step, which becomes 500; the ends then move outward to
    // multiples of it, 0 and 1000, leaving 2 intervals.
    const StepCase cases[] = {
        {0, 1500, 5, 500, 0, 1500, 3, 0},
        {0, 4, 10, 0, 0, 4, 10, 1},  // finer than one unit: lo..hi in n parts
        {123, 987, 4, 500, 0, 1000, 2, 0},
        {0, 1000, 10, 100, 0, 1000, 10, 0},  // mantissa exactly 1
        {0, 150000, 4, 50000, 0, 150000, 3, 0},
    };
    for (const auto& c : cases) {
        const NiceStep s = NiceGridStep(c.lo, c.hi, c.n);
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi << " / " << c.n);
        EXPECT_EQ(s.step, c.step);
        EXPECT_DOUBLE_EQ(s.first, c.first);
        EXPECT_DOUBLE_EQ(s.last, c.last);
        EXPECT_EQ(s.count, c.count);
        EXPECT_EQ(s.decimals, c.decimals);
    }
}

TEST(NiceGridStep, EmptyOrDegenerateRangesKeepTheRange) {
    for (auto [lo, hi, n] :
         {std::tuple{5.0, 5.0, 4}, std::tuple{9.0, 1.0, 4}, std::tuple{0.0, 100.0, 0}}) {
        const NiceStep s = NiceGridStep(lo, hi, n);
        EXPECT_EQ(s.step, 0);
        EXPECT_EQ(s.first, lo);
        EXPECT_EQ(s.last, hi);
    }
}

TEST(AxisLabelFormat, DecimalsOutsideTheRangeGiveWholeNumbers) {
    EXPECT_EQ(AxisLabelFormat(3), "%.3lf");
    // 10 is the largest number of decimals accepted.
    EXPECT_EQ(AxisLabelFormat(10), "%.10lf");
    EXPECT_EQ(AxisLabelFormat(11), "%.0lf");
    EXPECT_EQ(AxisLabelFormat(-1), "%.0lf");
}

// A map 150000 units (1500 m at scale 100) wide and high on a 450-pixel plot.
GridAxesInput SquareMap(TMeshSettings& mesh, bool printing = false) {
    WorldRect world{0, 150000, 150000, 0};
    return MapGridAxes(mesh, world, 100.0, 100, 550, 30, 480, printing);
}

TEST(MapGridAxes, AutoStepGivesRoundMetresAndNoLineOnTheFarEdges) {
    TMeshSettings mesh;
    mesh.drawX = mesh.drawY = 1;
    mesh.autoStepX = mesh.autoStepY = 1;
    const GridAxesInput in = SquareMap(mesh);
    EXPECT_DOUBLE_EQ(mesh.stepX, 500.0);
    EXPECT_EQ(mesh.decimalsX, 0);
    EXPECT_DOUBLE_EQ(mesh.stepY, 500.0);

    const GridPicture pic = LayOutGridAxes(in);
    std::vector<int> xs, ys;
    for (const auto& l : pic.lines) (l.x1 == l.x2 ? xs : ys).push_back(l.x1 == l.x2 ? l.x1 : l.y1);
    // 0, 500 and 1000 m; 1500 m lies on the right edge, 0 m on the bottom edge.
    EXPECT_EQ(xs, (std::vector<int>{100, 250, 400}));
    // 1500 m on 450 pixels makes 500 m 150 pixels, counted up from the bottom edge at 480: 480 -
    // 150 = 330.
    EXPECT_EQ(ys, (std::vector<int>{330, 180, 30}));
    ASSERT_FALSE(pic.labels.empty());
    EXPECT_EQ(pic.labels[0].text, "0");
    EXPECT_EQ(pic.labels[0].anchor, GridLabelAnchor::CentredAbove);
}

TEST(MapGridAxes, PrintingKeepsTheScreenStepsAndDropsTopLabels) {
    TMeshSettings mesh;
    mesh.drawX = 1;
    mesh.autoStepX = 1;
    mesh.stepX = 250.0;
    const GridAxesInput in = SquareMap(mesh, true);
    // autoStepX is set, yet the stored 250 survives because printing chooses no new step.
    EXPECT_DOUBLE_EQ(in.stepX, 250.0);
    for (const auto& label : LayOutGridAxes(in).labels)
        EXPECT_NE(label.anchor, GridLabelAnchor::CentredAbove);
}

TEST(LayOutGridAxes, RefusesStepsThatWouldDrawTooManyOrNoLines) {
    GridAxesInput in{100, 600, 10, 510, 0, 0, 2000, 2000, 1.0, 1.0, 0, 0, true, true};
    EXPECT_TRUE(LayOutGridAxes(in).lines.empty());  // 2000 intervals
    in.stepX = in.stepY = 2.0;                      // exactly 1000 intervals
    EXPECT_FALSE(LayOutGridAxes(in).lines.empty());
    // Only the X step changes from here on. Y keeps 2.0, so one refused step leaves no lines in
    // either direction.
    in.stepX = 1e-21;
    EXPECT_TRUE(LayOutGridAxes(in).lines.empty());
    in.stepX = 0;
    EXPECT_TRUE(LayOutGridAxes(in).lines.empty());
}

TEST(LayOutGridAxes, InvertedYRangeDrawsLikeTheUprightOne) {
    GridAxesInput up{100, 600, 10, 510, 0, 0, 100, 100, 10.0, 10.0, 0, 0, false, true};
    GridAxesInput down = up;
    // World and pixel ends are swapped together, so each world value keeps its pixel row.
    std::swap(down.worldBottom, down.worldTop);
    std::swap(down.dyT, down.dyB);
    const auto a = LayOutGridAxes(up), b = LayOutGridAxes(down);
    ASSERT_EQ(a.lines.size(), 10u);
    ASSERT_EQ(b.lines.size(), a.lines.size());
    for (std::size_t i = 0; i < a.lines.size(); ++i) EXPECT_EQ(a.lines[i].y1, b.lines[i].y1);
}

TEST(MapGridAxes, ASinglePointSurveyDrawsNothingAndDoesNotCrash) {
    TMeshSettings mesh;
    mesh.drawX = mesh.drawY = 1;
    mesh.autoStepX = mesh.autoStepY = 1;
    WorldRect world{500, 500, 500, 500};
    const GridAxesInput in = MapGridAxes(mesh, world, 100.0, 100, 550, 30, 480, false);
    EXPECT_TRUE(LayOutGridAxes(in).lines.empty());
}

}  // namespace
}  // namespace tarvex
