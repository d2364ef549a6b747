// What the user waits for when a contour or 3-D window paints a full-size grid: 300 x 300
// nodes in 197 bands drawn into a 1920 x 1080 picture, as a plan, as a surface, and as the
// thinned surface drawn while a turn is dragged. Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <cmath>
#include <cstdio>

#include "platform/chart/ui/chart_renderer.h"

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
    model.SetLabelFormatter(LinearValueLabel);
    model.SetHeader({"Plotting Mag Field in 2D Contours for Mag1"});
    return model;
}

void Paint(benchmark::State& state, const ChartModel& model) {
    wxBitmap bitmap(1920, 1080, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
        DrawChart(dc, model, wxRect(0, 0, 1920, 1080));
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

int main(int argc, char** argv) {
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start wxWidgets (no display? run under xvfb-run)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
