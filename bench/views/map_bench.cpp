// What a large survey costs the plan map: the track pass of a fitted first paint over a
// million positions, numbered flags placed by time in a foreign GPS document, and the
// stacked-profile layout and drawing with eight channels.
#include <benchmark/benchmark.h>

#include "map_survey_fixture.h"
#include "views/map/map_scene_raster.h"
#include "views/map/pixel_canvas.h"

namespace tarvex {
namespace {

void BM_FittedMapTrackPass(benchmark::State& state) {
    const VectorSurvey survey(kReadingsPerPosition, 0);
    for (auto _ : state) {
        const MapScene scene = FittedTracks(survey);
        benchmark::DoNotOptimize(scene.items.size());
        state.counters["primitives"] = static_cast<double>(scene.items.size());
    }
    state.SetItemsProcessed(state.iterations() * kLines * kMarks);
}
BENCHMARK(BM_FittedMapTrackPass)->Unit(benchmark::kMillisecond);

// The same tracks drawn into a 1200 x 900 picture's pixels, the scene built once.
void BM_RasteriseFittedTracks(benchmark::State& state) {
    const VectorSurvey survey(kReadingsPerPosition, 0);
    const MapScene scene = FittedTracks(survey);
    RgbImage image(1200, 900, {127, 127, 0});
    for (auto _ : state) {
        RasteriseMapScene(image.Canvas(), scene);
        benchmark::DoNotOptimize(image.At(600, 450));
    }
    state.counters["primitives"] = static_cast<double>(scene.items.size());
}
BENCHMARK(BM_RasteriseFittedTracks)->Unit(benchmark::kMillisecond);

// A foreign GPS document: positions without readings, a million readings, 50 flags.
void BM_TimeBasedFlags(benchmark::State& state) {
    const VectorSurvey survey(0, 1000000);
    const MapTransform t = FittedTransform();
    MapSceneOptions opt;
    opt.foreignDocument = true;
    opt.hasFlags = true;
    for (auto _ : state) {
        MapScene scene;
        MapSceneBuilder(survey, t, opt, scene).BuildTracks();
        benchmark::DoNotOptimize(scene.flags.size());
    }
}
BENCHMARK(BM_TimeBasedFlags)->Unit(benchmark::kMillisecond);

// Layout (value range and extent) and one drawing of eight stacked profiles.
void BM_StackProfilesEightChannels(benchmark::State& state) {
    StackedOverlay overlay;
    for (auto _ : state) {
        const MapScene scene = overlay.LayOutAndDraw();
        benchmark::DoNotOptimize(scene.items.size());
        state.counters["primitives"] = static_cast<double>(scene.items.size());
    }
}
BENCHMARK(BM_StackProfilesEightChannels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex
