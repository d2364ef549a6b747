// The map under the pointer on a large survey: the hover hit test run on every mouse move,
// and a band selecting a hundred thousand positions. 20 lines of 50,000 positions each
// (a million), readings along every segment, the map fitted to a 1200 x 900 window.
#include <random>

#include <benchmark/benchmark.h>

#include "support/views/map/grid_fixture.h"
#include "views/map/map_hit_test.h"
#include "views/map/map_selection.h"

namespace tarvex {
namespace {

constexpr int kLines = 20;
constexpr int kPerLine = 50000;

struct LargeSurvey {
    test::GridFixture f;
    MapTransform t;
    LargeSurvey() {
        // Lines 10 m apart running east, a position every 0.2 m (world units of 1 cm).
        for (int line = 0; line < kLines; ++line)
            for (int k = 0; k < kPerLine; ++k) f.Add(line + 1, k, 20.0 * k, 1000.0 * line, 4);
        f.Build(true);
        const TIntRect& b = f.grid.GetBounds();
        t.view = {b.left, b.top, b.right, b.bottom};
        ComputeSpans(t.view, false, t.spanX, t.spanY);
        t.cx = 1100;
        t.cy = 800;
        t.mx = t.my = 50;
    }
};

LargeSurvey& Survey() {
    static LargeSurvey survey;
    return survey;
}

void BM_HoverHitTest(benchmark::State& state) {
    LargeSurvey& s = Survey();
    const MapHitTester hits(s.f.grid, s.t, {});
    std::mt19937 random(5);
    std::uniform_int_distribution<int> x(40, 1160), y(40, 860);
    for (auto _ : state) {
        const DevicePoint p{x(random), y(random)};
        MapHit hit;
        benchmark::DoNotOptimize(hits.IsNearGrid(p) ? hits.Find(p, hit) : -1);
    }
}
BENCHMARK(BM_HoverHitTest)->Unit(benchmark::kMillisecond);

void BM_BandSelectsHundredThousand(benchmark::State& state) {
    LargeSurvey& s = Survey();
    // Two lines' worth of positions: the band spans the width and two lines' height.
    const DevicePoint a{0, s.t.ToDeviceY(1500)}, b{1200, s.t.ToDeviceY(-500)};
    for (auto _ : state) {
        const SelectionChange c = SelectInBand(s.f.grid, s.t, 6, a, b, true);
        benchmark::DoNotOptimize(c.changed);
    }
}
BENCHMARK(BM_BandSelectsHundredThousand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex
