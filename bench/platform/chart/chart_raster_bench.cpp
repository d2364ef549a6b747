// The headless share of painting a full-size contour or 3-D window: 300 x 300 nodes in 197
// bands turned into 1920 x 1080 pixels, without any drawing library.
#include <benchmark/benchmark.h>

#include "full_size_chart.h"
#include "platform/chart/chart_model.h"
#include "platform/chart/chart_raster.h"
#include "platform/chart/plan_transform.h"
#include "platform/chart/surface_projection.h"

namespace tarvex::chart {
namespace {

void BM_RasterizePlan(benchmark::State& state) {
    const ChartModel model = FullSizeChart(ChartMode::Contour2D);
    const ChartLayout layout = model.ScreenLayout();
    const auto transform = PlanTransformOf(model, layout);
    for (auto _ : state) benchmark::DoNotOptimize(RasterizePlan(model, *transform, layout.dataBox));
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
