// Device and world coordinates of the time/field plots on fixed metrics.
#include "views/plots/plot_layout.h"

#include <cmath>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

PlotLayout Layout(int a, int b, int top, int bottom, int cx, int cy, int mx, int my) {
    PlotLayout L;
    L.SetEnds(a, b);
    L.SetValues(top, bottom);
    L.cx = cx;
    L.cy = cy;
    L.marginX = mx;
    L.marginY = my;
    return L;
}

TEST(PlotLayout, LargerEndSitsAtTheLeftMargin) {
    const PlotLayout L = Layout(0, 99, 1000, 0, 200, 100, 50, 20);
    EXPECT_EQ(L.left, 99);
    EXPECT_EQ(L.right, 0);
    // Both ends count, so 100 indices share 200 pixels, two each, and index 0 lies 99 * 2 = 198
    // pixels from the margin, not 200.
    EXPECT_EQ(L.spanX, 100);
    EXPECT_EQ(L.spanY, 1001);
    EXPECT_EQ(L.WorldToDeviceX(99), 50);
    EXPECT_EQ(L.WorldToDeviceX(0), 50 + 198);
    // 1000 * 100 / 1001 is 99.9, which rounds to 100.
    EXPECT_EQ(L.WorldToDeviceY(0), 20 + 100);
}

// Index 2 tells the rules apart: rounding halves up would turn its 10.5 into 11.
TEST(PlotLayout, ExactHalvesRoundToEven) {
    // spanX 4 over cx 2: each step of one index is half a pixel.
    const PlotLayout L = Layout(0, 3, 0, 0, 2, 2, 10, 10);
    struct Case {
        int world;
        int device;
    } cases[] = {
        {3, 10},  // 0.0 + 10
        {2, 10},  // 10.5 -> 10
        {1, 11},  // 11.0
        {0, 12},  // 11.5 -> 12
    };
    for (const auto& c : cases) EXPECT_EQ(L.WorldToDeviceX(c.world), c.device) << c.world;
}

TEST(PlotLayout, DeviceToWorldRoundTrips) {
    const PlotLayout L = Layout(100, 499, 50000, -50000, 400, 300, 120, 26);
    for (int r = 100; r <= 499; r += 7) {
        const int x = L.WorldToDeviceX(r);
        // The returned index counts from the opposite end: the left margin shows 499 but yields
        // 100, so it is subtracted from the sum of the ends.
        const int e = L.MirroredIndexAt(x, 0);
        EXPECT_EQ(100 + 499 - e, r);
    }
    // Scrolling shifts the client point, not the answer.
    EXPECT_EQ(L.MirroredIndexAt(L.WorldToDeviceX(300) - 40, 40), 100 + 499 - 300);
    for (int v = -50000; v <= 50000; v += 12500) {
        const int y = L.WorldToDeviceY(v);
        EXPECT_NEAR(L.WorldValueAt(y, 0), v, 334);  // one pixel is 100001 / 300 world units
    }
}

TEST(PlotLayout, HitTestReportsTheEdges) {
    const PlotLayout L = Layout(0, 9, 100, 0, 100, 100, 30, 20);
    const int l = L.WorldToDeviceX(9), r = L.WorldToDeviceX(0);
    const int t = L.WorldToDeviceY(100), b = L.WorldToDeviceY(0);
    EXPECT_EQ(L.HitTest(l, 50, 0, 0), kHitLeftEdge);
    EXPECT_EQ(L.HitTest(r, 50, 0, 0), kHitRightEdge);
    // The top and bottom rows belong to the inside; only the left and right columns are reported
    // as edges.
    EXPECT_EQ(L.HitTest(l + 1, t, 0, 0), kHitInside);
    EXPECT_EQ(L.HitTest(l + 1, b, 0, 0), kHitInside);
    EXPECT_EQ(L.HitTest(l - 1, 50, 0, 0), kHitOutside);
    EXPECT_EQ(L.HitTest(r + 1, 50, 0, 0), kHitOutside);
    EXPECT_EQ(L.HitTest(50, t - 1, 0, 0), kHitOutside);
    EXPECT_EQ(L.HitTest(50, b + 1, 0, 0), kHitOutside);
    // The scroll offset is added to the client point, so l - 5 scrolled by 5 is the left edge
    // again.
    EXPECT_EQ(L.HitTest(l - 5, 50, 5, 0), kHitLeftEdge);
}

TEST(PlotLayout, MarginsFollowTheLongerRangeLabel) {
    const TextMetrics m{7, 15};
    // "12.345" is short: at least twelve characters.
    PlotMargins short_ = ComputePlotMargins(12345, -1000, m);
    // Stored values are thousandths, so 12345 is labelled with six characters and the minimum of
    // twelve applies: 12 * 7 + 10 = 94.
    EXPECT_EQ(short_.x, 12 * 7 + 10);
    EXPECT_EQ(short_.y, 25);
    // "-1234567890.123" has 15 characters: 16 of room.
    PlotMargins long_ = ComputePlotMargins(1000, -1234567890123.0, m);
    EXPECT_EQ(long_.x, 16 * 7 + 10);
}

TEST(PlotLayout, SpansAndWorldValuesNeverOverflow) {
    EXPECT_EQ(ClampToWorld(1e38), kWorldLimit);
    EXPECT_EQ(ClampToWorld(-1e38), -kWorldLimit);
    // This is a multiple of 2^32, so wrapping to 32 bits would give 0 instead of the limit.
    EXPECT_EQ(ClampToWorld(4294967296.0 * 1000), kWorldLimit);
    // Cut towards zero; rounding down would give -3.
    EXPECT_EQ(ClampToWorld(-2.9), -2);
    // Converting NaN to an integer is undefined in C++, so it needs a result of its own.
    EXPECT_EQ(ClampToWorld(std::nan("")), 0);
    PlotLayout L;
    L.SetValues(kWorldLimit, -kWorldLimit);
    // Twice 2,000,000,000 plus one exceeds 32 bits, so the span must be held in a wider type.
    EXPECT_EQ(L.spanY, 4000000001LL);
    EXPECT_EQ(L.WorldToDeviceY(kWorldLimit), L.marginY);
}

}  // namespace
}  // namespace tarvex
