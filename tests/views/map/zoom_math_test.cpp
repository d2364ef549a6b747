/*
 * Pins the arithmetic of a map zoom step: new plot sizes, which zoom commands stay enabled, the
 * fitted size, the scroll that follows, and the memory check for a buffer. Sizes are of the plot
 * alone, while the scroll step takes totals with a margin on both sides.
 */
#include "views/map/zoom_math.h"

#include <cmath>

#include <gtest/gtest.h>

#include "views/map/map_transform.h"

namespace tarvex {
namespace {

TEST(ZoomSizes, DoubleHalveAndLimits) {
    // Doubling 20000 would pass the ceiling, so the size stops at 31800, which is 32000 less two
    // margins of 100.
    EXPECT_EQ(ZoomInSize(20000, 100), 31800);
    EXPECT_EQ(ZoomInSize(450, 100), 900);
    EXPECT_EQ(ZoomInSize(15800, 100), 31600);  // exactly at the limit still doubles
    EXPECT_EQ(ZoomOutSize(1001, 100), 501);
    // Half of 300 is 150, below the floor of two margins, so 200 is returned.
    EXPECT_EQ(ZoomOutSize(300, 100), 200);
}

TEST(ZoomEnables, FollowSizesAndModes) {
    ZoomEnables e = ComputeZoomEnables(450, 450, 100, 30, false, false);
    EXPECT_TRUE(e.inX && e.inY && e.inXY && e.outX && e.outY && e.outXY && e.fit);
    // Here x sits on its floor of 2 * 100 and y on its ceiling of 32000 - 2 * 30; the joint
    // zoom-in stays enabled because x can still grow.
    e = ComputeZoomEnables(200, 31940, 100, 30, false, false);
    EXPECT_FALSE(e.outX);
    EXPECT_FALSE(e.inY);
    EXPECT_TRUE(e.inXY);
    e = ComputeZoomEnables(450, 450, 100, 30, true, false);
    EXPECT_FALSE(e.inX || e.inY || e.outX || e.outY);
    EXPECT_TRUE(e.inXY && e.fit);
    e = ComputeZoomEnables(450, 450, 100, 30, false, true);
    EXPECT_FALSE(e.inXY || e.outXY || e.fit);
}

TEST(FitPlotSize, FillsTheWindowSquareUnderTrueMap) {
    PlotSize s = FitPlotSize(1000, 700, 100, 30, false, 20);
    // 1000 - 2 * 100 - 20 gives 780, and 700 - 2 * 30 - 20 gives 620.
    EXPECT_EQ(s.cx, 780);
    EXPECT_EQ(s.cy, 620);
    s = FitPlotSize(1000, 700, 100, 30, true, 20);
    EXPECT_EQ(s.cy, 780);
    s = FitPlotSize(50, 50, 100, 30, false, 20);
    EXPECT_EQ(s.cx, 200);
    EXPECT_EQ(s.cy, 60);
}

TEST(EndZoomScroll, KeepsTheClickedWorldPointUnderTheMouse) {
    MapTransform t;
    t.view = {0, 100000, 100000, 0};
    t.spanX = t.spanY = 100001;
    t.cx = t.cy = 4000;
    t.mx = 100;
    t.my = 30;
    const ZoomStepStart start{t.cx + 2 * t.mx, t.cy + 2 * t.my, 1500, 900, 300, 200};
    double wx = 0, wy = 0;
    t.ToWorldF(start.clickX, start.clickY, start.scrollX, start.scrollY, wx, wy);

    MapTransform z = t;
    z.cx = ZoomInSize(t.cx, t.mx);
    z.cy = ZoomInSize(t.cy, t.my);
    const ZoomScroll s =
        EndZoomScroll(start, z.cx + 2 * z.mx, z.cy + 2 * z.my, z.mx, z.my, 800, 600);
    ASSERT_TRUE(s.scroll);
    double wx2 = 0, wy2 = 0;
    z.ToWorldF(start.clickX, start.clickY, s.x, s.y, wx2, wy2);
    // After the step one pixel spans 100001 / 8000, about 12.5 world units, and the point may
    // drift by no more than that.
    const double unitsPerPixel = static_cast<double>(z.spanX) / z.cx;
    EXPECT_LE(std::fabs(wx2 - wx), unitsPerPixel);
    EXPECT_LE(std::fabs(wy2 - wy), unitsPerPixel);
}

TEST(EndZoomScroll, ClampsAndStaysWhenTheWindowIsLarger) {
    const ZoomStepStart start{650, 510, 0, 0, 10, 10};
    ZoomScroll s = EndZoomScroll(start, 1100, 960, 100, 30, 800, 500);
    // The click at 10 is 90 left of the plot; doubled, that distance asks for a scroll of -90,
    // which is held at 0.
    EXPECT_EQ(s.x, 0);  // negative result
    EXPECT_TRUE(s.scroll);
    s = EndZoomScroll(start, 1100, 960, 100, 30, 1200, 600);
    EXPECT_FALSE(s.scroll);  // the window was wider than the old picture and margins
    EXPECT_EQ(s.x, 0);
}

TEST(BufferFitsMemory, EightyPercentRule) {
    EXPECT_FALSE(BufferFitsMemory(10000, 10000, 100000000ull));
    // 80 percent of 125000000 is exactly the 10000 * 10000 product, and equality still fits.
    EXPECT_TRUE(BufferFitsMemory(10000, 10000, 125000000ull));
    EXPECT_FALSE(BufferFitsMemory(32000, 32000, 0));
    EXPECT_GT(AvailablePhysicalMemory(), 0u);
}

}  // namespace
}  // namespace tarvex
