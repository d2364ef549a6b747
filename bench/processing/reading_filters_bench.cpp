// Despike, drop-out fill and drop-out removal over 1,000,000 readings x 3 channels with a
// window of 10, with the arrays in memory and in their temporary files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "model/containers/array_memory.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "processing/filters/despike_readings.h"
#include "processing/filters/interpolate_drop_outs.h"
#include "processing/filters/remove_drop_outs.h"

namespace tarvex {
namespace {

constexpr int kReadings = 1000000;
constexpr int kChannels = 3;

struct Survey {
    std::unique_ptr<TSensorArray> pool;
    std::unique_ptr<TReadingArray> readings;
};

// Noisy field with a spike every 997 readings and a drop-out every 1999.
Survey MakeSurvey(bool inFile) {
    if (inFile) FailNextArrayAllocations(2);
    Survey s{std::make_unique<TSensorArray>(), std::make_unique<TReadingArray>()};
    FailNextArrayAllocations(0);
    std::srand(7);
    for (int r = 0; r < kReadings; ++r) {
        double values[kChannels];
        for (int c = 0; c < kChannels; ++c) {
            values[c] = 50000000.0 + (std::rand() % 2000);
            if (r % 997 == 500) values[c] += 8000000.0;
            if (r % 1999 == 1000) values[c] = 0.0;
        }
        s.readings->Add(TReading(s.pool.get(), 0, kChannels, values, 10.0 * (kReadings - r), -1));
    }
    return s;
}

Survey& Shared(bool inFile) {
    if (inFile) {
        static Survey file = MakeSurvey(true);
        return file;
    }
    static Survey memory = MakeSurvey(false);
    return memory;
}

void BM_Despike(benchmark::State& state) {
    Survey& s = Shared(state.range(0) != 0);
    for (auto _ : state) DespikeReadings(kChannels, s.readings.get(), 10, 5000000.0);
}

void BM_InterpolateDropOuts(benchmark::State& state) {
    Survey& s = Shared(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(InterpolateDropOuts(kChannels, s.readings.get()));
}

void BM_RemoveDropOuts(benchmark::State& state) {
    Survey& s = Shared(state.range(0) != 0);
    for (auto _ : state) RemoveDropOuts(kChannels, s.readings.get());
}

// Argument: 0 = arrays in memory, 1 = arrays in their temporary files.
BENCHMARK(BM_Despike)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InterpolateDropOuts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RemoveDropOuts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tarvex
