#include "views/map/map_scene_raster.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// Every kind of shape, crowded so that they overlap, some running off the picture.
MapScene CrowdedScene(int width, int height, int count) {
    std::mt19937 rng(11);
    const auto x = [&] { return std::uniform_int_distribution<int>(-20, width + 20)(rng); };
    const auto y = [&] { return std::uniform_int_distribution<int>(-20, height + 20)(rng); };
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    MapScene scene;
    for (int i = 0; i < count; ++i) {
        MapPrimitive m;
        m.kind = static_cast<MapPrimitive::Kind>(pick(5));
        m.a = {x(), y()};
        // Mostly short strokes, as tracks are, and now and then one across the picture.
        m.b = pick(20) == 0 ? DevicePoint{x(), y()}
                            : DevicePoint{m.a.x + pick(41) - 20, m.a.y + pick(41) - 20};
        m.symbol = static_cast<MapSymbolKind>(pick(3));
        m.selected = pick(4) == 0;
        m.coincident = pick(6) == 0;
        m.half = 1 + pick(8);
        m.colour = static_cast<int>(rng() & 0xFFFFFF);
        scene.items.push_back(m);
    }
    return scene;
}

// A scene big enough to be drawn in bands of rows on several threads makes the picture it
// makes drawn in order on one, a few hundred shapes at a time.
TEST(MapSceneRaster, ABigSceneDrawnInBandsIsTheSceneDrawnInOrder) {
    constexpr int kWidth = 320, kHeight = 203;  // rows that do not share out evenly
    const MapScene scene = CrowdedScene(kWidth, kHeight, 40000);
    RgbImage banded(kWidth, kHeight, {127, 127, 0});
    RasteriseMapScene(banded.Canvas(), scene);
    RgbImage inOrder(kWidth, kHeight, {127, 127, 0});
    for (std::size_t from = 0; from < scene.items.size(); from += 500) {
        MapScene part;
        part.items.append(scene.items.data() + from,
                          std::min<std::size_t>(500, scene.items.size() - from));
        RasteriseMapScene(inOrder.Canvas(), part);
    }
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differing += !(banded.At(x, y) == inOrder.At(x, y));
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace tarvex
