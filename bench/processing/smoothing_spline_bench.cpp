// Smoothing a base-station day of 1,000,000 readings with the cubic smoothing spline, the
// cost behind a spline preview: one banded solve, linear in the number of readings.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "processing/smoothing_spline.h"

namespace tarvex {
namespace {

constexpr int kReadings = 1000000;

void BM_SmoothBaseStationDay(benchmark::State& state) {
    std::vector<double> x(kReadings), y(kReadings);
    for (int i = 0; i < kReadings; ++i) {
        x[i] = i * 0.0864;  // seconds over a day
        y[i] = 48000.0 + 30.0 * std::sin(x[i] / 13750.0) +
               ((static_cast<long long>(i) * 7919) % 1000) * 0.002;
    }
    SplineCoefficients out;
    for (auto _ : state) {
        std::vector<double> times = x;  // the spline may repair repeated times in place
        benchmark::DoNotOptimize(smoothing_spline(times, y, 1e-3, out));
    }
    state.SetItemsProcessed(state.iterations() * kReadings);
}
BENCHMARK(BM_SmoothBaseStationDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex
