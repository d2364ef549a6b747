#include "views/map/map_transform.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "model/numeric/round_half_even.h"

namespace tarvex {
namespace {

MapTransform Plot(WorldRect view, std::int32_t cx, std::int32_t cy) {
    MapTransform t;
    t.view = view;
    ComputeSpans(view, false, t.spanX, t.spanY);
    t.cx = cx;
    t.cy = cy;
    t.mx = 100;
    t.my = 30;
    return t;
}

TEST(MapTransform, HalvesRoundToEven) {
    // spanX 2 over 1 pixel: world 1 is half a pixel from the margin.
    MapTransform t = Plot({0, 1, 1, 0}, 1, 1);
    EXPECT_EQ(t.ToDeviceX(std::int32_t{1}), 100);  // 100.5 -> 100
    t.mx = 101;
    EXPECT_EQ(t.ToDeviceX(std::int32_t{1}), 102);  // 101.5 -> 102
    EXPECT_EQ(t.ToDeviceY(std::int32_t{1}), 30);   // 1 + 30 - 0.5 = 30.5 -> 30
}

// The arithmetic of every plot size before the transform ran in doubles: long double
// quotients, then rounded half to even.
DevicePoint LongDoubleReference(const MapTransform& t, std::int32_t x, std::int32_t y) {
    const std::int64_t dx = static_cast<std::int64_t>(x) - t.view.left;
    const std::int64_t dy = static_cast<std::int64_t>(y) - t.view.bottom;
    return {
        RoundHalfEven(static_cast<double>(static_cast<long double>(dx) * t.cx / t.spanX + t.mx)),
        RoundHalfEven(
            static_cast<double>(t.cy + t.my - t.cy * static_cast<long double>(dy) / t.spanY))};
}

TEST(MapTransform, PixelsAreThoseOfLongDoubleArithmetic) {
    std::mt19937_64 random(1213);
    const auto any = [&random] { return static_cast<std::int32_t>(random()); };
    for (int trial = 0; trial < 20000; ++trial) {
        // Wide and tiny views, plot sizes up to the largest zoom, points far outside.
        const std::int32_t left = any(), bottom = any();
        const std::int32_t width = trial % 3 == 0 ? static_cast<std::int32_t>(random() % 7) : any();
        const std::int32_t height = trial % 5 == 0 ? 1 : any();
        const WorldRect view{
            left,
            static_cast<std::int32_t>(bottom + static_cast<std::int64_t>(height) % 1000000000),
            static_cast<std::int32_t>(left + static_cast<std::int64_t>(width) % 1000000000),
            bottom};
        MapTransform t = Plot(view, 1 + static_cast<std::int32_t>(random() % 65536),
                              1 + static_cast<std::int32_t>(random() % 65536));
        t.mx = static_cast<std::int32_t>(random() % 400);
        t.my = static_cast<std::int32_t>(random() % 400);
        // Points on exact half pixels as well as anywhere.
        const std::int32_t x =
            trial % 2 ? any() : static_cast<std::int32_t>(view.left + t.spanX / 2);
        const std::int32_t y =
            trial % 2 ? any() : static_cast<std::int32_t>(view.bottom + t.spanY / 2);
        const DevicePoint expected = LongDoubleReference(t, x, y);
        ASSERT_EQ(t.ToDeviceX(x), expected.x) << "trial " << trial;
        ASSERT_EQ(t.ToDeviceY(y), expected.y) << "trial " << trial;
    }
}

TEST(MapTransform, RoundTripWithinHalfAPixel) {
    const WorldRect view{-5000, 90000, 120000, -3000};
    for (auto [cx, cy] : {std::pair{450, 450}, std::pair{200000, 200000}}) {
        const MapTransform t = Plot(view, cx, cy);
        const double tol = 0.5 * static_cast<double>(t.spanX) / cx + 1;
        for (auto [sx, sy] : {std::pair{0, 0}, std::pair{37, 11}, std::pair{1000, 4000}}) {
            for (auto [x, y] :
                 {std::pair{-5000, -3000}, std::pair{1234, 5678}, std::pair{120000, 90000}}) {
                const DevicePoint d = t.ToDevice(x, y);
                const DevicePoint w = t.ToWorld(d.x - sx, d.y - sy, sx, sy);
                if (cx >= t.spanX) {
                    EXPECT_EQ(w.x, x);
                    EXPECT_EQ(w.y, y);
                } else {
                    EXPECT_LE(std::abs(w.x - x), tol);
                    EXPECT_LE(std::abs(w.y - y), tol);
                }
            }
        }
    }
}

TEST(MapTransform, GeographicExtremesSaturateInsteadOfOverflowing) {
    // Longitudes in 1e-7 degrees: the two edges differ by more than 2^31.
    const MapTransform wide = Plot({-1800000000, 900000000, 1800000000, -900000000}, 450, 450);
    EXPECT_EQ(wide.ToDeviceX(std::int32_t{-1800000000}), 100);
    EXPECT_EQ(wide.ToDeviceX(std::int32_t{1800000000}), 550);
    EXPECT_EQ(wide.ToDeviceY(std::int32_t{-900000000}), 480);
    // Zoomed into a metre: far points map beyond any int and are clamped.
    MapTransform deep = Plot({0, 100, 100, 0}, 30000, 30000);
    EXPECT_EQ(deep.ToDeviceX(std::int32_t{1800000000}), INT32_MAX);
    EXPECT_EQ(deep.ToDeviceX(std::int32_t{-1800000000}), INT32_MIN);
    EXPECT_EQ(deep.ToDeviceY(std::int32_t{-1800000000}), INT32_MAX);
}

TEST(ComputeSpans, TrueMapTakesTheLarger) {
    std::int64_t sx = 0, sy = 0;
    ComputeSpans({0, 50, 200, 0}, false, sx, sy);
    EXPECT_EQ(sx, 201);
    EXPECT_EQ(sy, 51);
    ComputeSpans({0, 50, 200, 0}, true, sx, sy);
    EXPECT_EQ(sy, 201);
    ComputeSpans({5, 5, 5, 5}, false, sx, sy);
    EXPECT_EQ(sx, 1);
}

TEST(WindowZoomRect, ClampsToTheDataAndIgnoresBandsBesideIt) {
    const WorldRect full{0, 1000, 1000, 0};
    MapTransform t = Plot(full, 1001, 1001);
    // Band inside the data: device x 200..400 is world 100..300.
    auto r = WindowZoomRect(t, full, 400, 300, 200, 500);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->left, 100);
    EXPECT_EQ(r->right, 300);
    EXPECT_EQ(r->bottom, 531);
    EXPECT_EQ(r->top, 731);
    // Band partly outside is clamped.
    r = WindowZoomRect(t, full, 0, 0, 300, 300);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->left, 0);
    EXPECT_EQ(r->top, 1000);
    // Band wholly left of the data, or without width.
    EXPECT_FALSE(WindowZoomRect(t, full, 0, 100, 50, 300));
    EXPECT_FALSE(WindowZoomRect(t, full, 200, 100, 200, 300));
}

TEST(EdgeLabels, WidthAndMargins) {
    // "1500.00" is the longest at scale 100.
    EXPECT_EQ(EdgeLabelChars({0, 150000, 150000, -100}, 100, false), 8);
    // Degrees with eight decimals: "-179.12345670".
    EXPECT_EQ(EdgeLabelChars({-1791234567, 10, 0, 0}, 1e7, true), 14);
    const MapMargins m = ComputeMapMargins(8, 7, 15);
    EXPECT_EQ(m.mx, 8 * 7 + 22);
    EXPECT_EQ(m.my, 37);
}

}  // namespace
}  // namespace tarvex
