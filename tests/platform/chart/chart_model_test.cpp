/*
 * Checks the state a chart model holds and the values it derives from it. Attached data supplies
 * the z range, that range supplies the automatic levels, and the levels set the number of bands
 * and so the length of the style list. Explicit ranges, levels and styles override each stage
 * until they are reset. The view is separate: rotation and magnification change what is shown, and
 * a reset returns to the camera's settings.
 */
#include "platform/chart/chart_model.h"

#include <gtest/gtest.h>

#include "platform/chart/chart_test_grids.h"

namespace tarvex::chart {
namespace {

TEST(ChartModel, AttachingDataSetsTheRangeAndReleasesTheOldBlock) {
    ChartModel model;
    double lo = 0, hi = 0;
    EXPECT_FALSE(model.DataRange(lo, hi));

    auto first = test::MakeGrid(3, 2, [](double x, double y) { return 10 * x - y; });
    // The values 10x - y peak at 20 on node (2, 0). Making it a hole leaves 19 at (2, 1) as the
    // maximum, while the minimum stays -1 at (0, 1).
    first->setValue(2, 0, kHoleValue);
    std::weak_ptr<GridData> firstAlive = first;
    model.SetData(first);
    // The weak pointer does not keep the grid alive. After this reset the model has to hold it,
    // and its expiry further down shows that attaching new data let it go.
    first.reset();
    ASSERT_TRUE(model.DataRange(lo, hi));
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, 19);  // the hole at (2, 0) is not the maximum
    EXPECT_EQ(model.ZMin(), -1);
    EXPECT_EQ(model.ZMax(), 19);

    model.SetData(test::PlaneZEqualsX(4, 4));
    EXPECT_TRUE(firstAlive.expired());
    ASSERT_TRUE(model.DataRange(lo, hi));
    EXPECT_EQ(hi, 3);

    auto blank = std::make_shared<GridData>(2, 2);
    model.SetData(blank);
    // A grid whose values were never set has no range, just like a model without data.
    EXPECT_FALSE(model.DataRange(lo, hi));
}

TEST(ChartModel, AnExplicitZRangeWinsOverTheData) {
    ChartModel model;
    model.SetData(test::PlaneZEqualsX(11, 2));
    // The data spans 0 to 10, so the range set here meets it only at 10. Levels taken from the
    // data would fail the checks below.
    model.SetZMax(20);
    model.SetZMin(10);
    EXPECT_EQ(model.ZMax(), 20);
    EXPECT_EQ(model.ZMin(), 10);
    // Automatic levels follow the shown range, not the data.
    for (double level : model.Levels()) {
        EXPECT_GT(level, 10);
        EXPECT_LT(level, 20);
    }
    model.SetZRangeFollowsData();
    EXPECT_EQ(model.ZMax(), 10);
    EXPECT_EQ(model.ZMin(), 0);
}

TEST(ChartModel, ExplicitLevelsAreUsedWhenSet) {
    ChartModel model;
    model.SetData(test::PlaneZEqualsX(11, 2));
    EXPECT_EQ(model.LevelCount(), 10);
    EXPECT_EQ(model.Levels(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Given out of order on purpose: the model returns the levels sorted, as band lookup needs
    // them.
    model.SetExplicitLevels({7, 0.5, 3});
    EXPECT_TRUE(model.HasExplicitLevels());
    EXPECT_EQ(model.Levels(), (std::vector<double>{0.5, 3, 7}));
    EXPECT_EQ(model.BandCount(), 4);
    EXPECT_EQ(model.Styles().size(), 4u);
    model.UseAutomaticLevels();
    model.SetLevelCount(4);
    // A target of 4 over 0..10 gives steps of 2, with both ends left out.
    EXPECT_EQ(model.Levels(), (std::vector<double>{2, 4, 6, 8}));
}

TEST(ChartModel, StylesAreReadReplacedByACopyAndReset) {
    ChartModel model;
    model.SetData(test::PlaneZEqualsX(11, 2));
    model.SetExplicitLevels({2, 4, 6});
    ContourStyles styles = model.Styles();
    ASSERT_EQ(styles.size(), 4u);
    EXPECT_EQ(styles, DefaultColourRamp(4));
    EXPECT_EQ(styles.front().fillColour, 0xFF0000);  // blue, as 0x00BBGGRR
    EXPECT_EQ(styles.back().fillColour, 0x0000E6);   // red
    for (std::size_t j = 0; j < styles.size(); ++j) {
        // Gives 0, 85, 170 and 255, so the bands become greys from black to white. Equal channels
        // make the byte order irrelevant.
        const int g = static_cast<int>(85 * j);
        styles[j].fillColour = g | (g << 8) | (g << 16);
    }
    model.SetStyles(styles);
    EXPECT_EQ(model.BandColour(3), 0xFFFFFF);
    // The list follows the band count: cut when levels go, default colours when they come.
    model.SetExplicitLevels({5});
    EXPECT_EQ(model.Styles().size(), 2u);
    // One level leaves two bands, which keep the first two greys; 85 is 0x55.
    EXPECT_EQ(model.BandColour(1), 0x555555);
    model.SetExplicitLevels({1, 2, 3, 4, 5});
    EXPECT_EQ(model.Styles().size(), 6u);
    // The added band takes its colour from the ramp for six bands, the new count, not from the
    // ramp for the old one.
    EXPECT_EQ(model.BandColour(5), DefaultColourRamp(6)[5].fillColour);
    model.ResetStyles();
    EXPECT_EQ(model.Styles(), DefaultColourRamp(6));
}

TEST(ChartModel, SettingsKeepTheirValues) {
    ChartModel model;
    EXPECT_TRUE(model.LegendShown());
    EXPECT_EQ(model.Camera().perspectiveDepth, 10.0);
    EXPECT_EQ(model.Camera().elevation, 25.8883);
    EXPECT_EQ(model.Camera().zBoxScale, 0.34);
    EXPECT_EQ(model.Camera().azimuth, 310.0);
    EXPECT_TRUE(model.SetHeaderFont("Arial, 8, Bold"));
    // The size is not a number, so the font is refused and the axis font remains not bold.
    EXPECT_FALSE(model.SetAxisFont("Arial, x, Normal"));
    EXPECT_TRUE(model.HeaderFont().bold);
    EXPECT_FALSE(model.AxisFont().bold);
    model.SetLabelFormatter(LinearValueLabel);
    // The leading \r marks the label as right-aligned, and 10.5 rounds up to 11. Without a
    // formatter the plain number is written.
    EXPECT_EQ(model.FormatLabel(10.5), "\\r11");
    model.SetLabelFormatter(nullptr);
    EXPECT_EQ(model.FormatLabel(10.5), "10.5");
    model.AddNodeLabel(1, 2, "3");
    ASSERT_EQ(model.NodeLabels().size(), 1u);
    model.ClearNodeLabels();
    EXPECT_TRUE(model.NodeLabels().empty());
}

TEST(ChartModel, RotationAndMagnificationResetToTheCamera) {
    ChartModel model;
    model.Rotate(60, 100);
    // Azimuth wraps at 360: 310 + 60 becomes 10, and 20 less becomes 350. Elevation stops at 90
    // instead, since 25.8883 + 100 would pass the vertical.
    EXPECT_EQ(model.ViewCamera().azimuth, 10.0);
    EXPECT_EQ(model.ViewCamera().elevation, 90.0);
    model.Rotate(-20, 0);
    EXPECT_EQ(model.ViewCamera().azimuth, 350.0);
    model.Magnify(2);
    EXPECT_EQ(model.Magnification(), 2);
    model.ResetView();
    EXPECT_EQ(model.ViewCamera().azimuth, 310.0);
    EXPECT_EQ(model.ViewCamera().elevation, 25.8883);
    EXPECT_EQ(model.Magnification(), 1);
}

}  // namespace
}  // namespace tarvex::chart
