// Despike, drop-out fill and drop-out removal over 1,000,000 readings x 3 channels with a
// window of 10, with the arrays in memory and in their temporary files.
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "processing/filters/despike_readings.h"
#include "processing/filters/interpolate_drop_outs.h"
#include "processing/filters/remove_drop_outs.h"
#include "support/reading_fixture.h"

namespace tarvex {
namespace {

constexpr int kReadings = 1000000;
constexpr int kChannels = 3;

// Noisy field with a spike every 997 readings and a drop-out every 1999.
test::ReadingFixture MakeSurvey(test::Storage storage) {
    std::vector<std::vector<double>> channels(kChannels, std::vector<double>(kReadings));
    std::srand(7);
    for (int r = 0; r < kReadings; ++r) {
        for (int c = 0; c < kChannels; ++c) {
            double& value = channels[c][r];
            value = 50000000.0 + (std::rand() % 2000);
            if (r % 997 == 500) value += 8000000.0;
            if (r % 1999 == 1000) value = 0.0;
        }
    }
    return test::ReadingFixture(storage, channels);
}

test::ReadingFixture& Shared(bool inFile) {
    if (inFile) {
        static test::ReadingFixture file = MakeSurvey(test::Storage::TempFile);
        return file;
    }
    static test::ReadingFixture memory = MakeSurvey(test::Storage::Memory);
    return memory;
}

void BM_Despike(benchmark::State& state) {
    test::ReadingFixture& s = Shared(state.range(0) != 0);
    for (auto _ : state) DespikeReadings(kChannels, s.readings.get(), 10, 5000000.0);
}

void BM_InterpolateDropOuts(benchmark::State& state) {
    test::ReadingFixture& s = Shared(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(InterpolateDropOuts(kChannels, s.readings.get()));
}

void BM_RemoveDropOuts(benchmark::State& state) {
    test::ReadingFixture& s = Shared(state.range(0) != 0);
    for (auto _ : state) RemoveDropOuts(kChannels, s.readings.get());
}

// Argument: 0 = arrays in memory, 1 = arrays in their temporary files.
BENCHMARK(BM_Despike)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InterpolateDropOuts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RemoveDropOuts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tarvex
