// What the user waits for when a contour or 3-D window paints a full-size grid: 300 x 300
// nodes in 197 bands drawn into a 1920 x 1080 picture, as a plan, as a surface, and as the
// thinned surface drawn while a turn is dragged. Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "../../../wx_bench_main.h"
#include "../full_size_chart.h"
#include "platform/chart/ui/chart_renderer.h"

namespace tarvex::chart {
namespace {

void Paint(benchmark::State& state, const ChartModel& model) {
    wxBitmap bitmap(1920, 1080, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) DrawChart(dc, model, wxRect(0, 0, 1920, 1080));
}

void BM_PlanOf300x300In197Bands(benchmark::State& state) {
    Paint(state, FullSizeChart(ChartMode::Contour2D));
}
BENCHMARK(BM_PlanOf300x300In197Bands)->Unit(benchmark::kMillisecond);

void BM_SurfaceOf300x300In197Bands(benchmark::State& state) {
    Paint(state, FullSizeChart(ChartMode::Surface3D));
}
BENCHMARK(BM_SurfaceOf300x300In197Bands)->Unit(benchmark::kMillisecond);

void BM_SurfaceWhileTurning(benchmark::State& state) {
    ChartModel model = FullSizeChart(ChartMode::Surface3D);
    model.SetDraft(true);
    Paint(state, model);
}
BENCHMARK(BM_SurfaceWhileTurning)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex::chart
