// The headless share of painting a full-size contour or 3-D window: 300 x 300 nodes in 197
// bands turned into 1920 x 1080 pixels, without any drawing library.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/chart/chart_model.h"
#include "platform/chart/chart_raster.h"
#include "platform/chart/plan_transform.h"
#include "platform/chart/surface_projection.h"

namespace tarvex::chart {
namespace {

ChartModel FullSizeChart(ChartMode mode) {
    constexpr int n = 300;
    auto grid = std::make_shared<GridData>(n, n);
    for (int i = 0; i < n; ++i) {
        grid->xs()[i] = 500000 + 2.0 * i;
        grid->ys()[i] = 6000000 + 2.0 * i;
        for (int j = 0; j < n; ++j)
            grid->setValue(i, j, 50000 + 40 * std::sin(i / 17.0) * std::cos(j / 23.0) + 0.05 * i);
    }
    ChartModel model;
    model.SetData(grid);
    model.SetMode(mode);
    double lo = 0, hi = 0;
    model.DataRange(lo, hi);
    std::vector<double> levels;
    for (int k = 1; k <= 197; ++k)
        levels.push_back(lo + (hi - lo) * k / 198.0);
    model.SetExplicitLevels(levels);
    model.SetScreenArea({0, 0, 1920, 1080}, FixedTextMeasure());
    return model;
}

void BM_RasterizePlan(benchmark::State& state) {
    const ChartModel model = FullSizeChart(ChartMode::Contour2D);
    const ChartLayout layout = model.ScreenLayout();
    const auto transform = PlanTransformOf(model, layout);
    for (auto _ : state)
        benchmark::DoNotOptimize(RasterizePlan(model, *transform, layout.dataBox));
}
BENCHMARK(BM_RasterizePlan)->Unit(benchmark::kMillisecond);

void BM_RasterizeSurface(benchmark::State& state) {
    ChartModel model = FullSizeChart(ChartMode::Surface3D);
    model.SetDraft(state.range(0) != 0);
    const ChartLayout layout = model.ScreenLayout();
    const auto projection = SurfaceProjectionOf(model, layout);
    for (auto _ : state)
        benchmark::DoNotOptimize(RasterizeSurface(model, *projection, layout.plot));
}
BENCHMARK(BM_RasterizeSurface)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex::chart
