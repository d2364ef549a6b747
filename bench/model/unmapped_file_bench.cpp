// A survey of 2,000,000 readings x 3 channels whose arrays fell back to their temporary files
// and could not map them either (the address space is limited while it loads, as on a
// machine whose memory has run out), against the same survey in memory: a scan of every
// reading and value, and the reading filters. Argument: 0 = in memory, 1 = unmapped files.
// The limit is lifted once the survey is loaded; the files stay unmapped from then on.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

#include "model/containers/array_memory.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "processing/filters/despike_readings.h"
#include "processing/filters/interpolate_drop_outs.h"
#include "processing/filters/remove_drop_outs.h"

namespace tarvex {
namespace {

constexpr int kReadings = 2'000'000;
constexpr int kChannels = 3;
constexpr rlim_t kHeadroom = rlim_t{48} << 20;

struct Survey {
    std::unique_ptr<TSensorArray> pool;
    std::unique_ptr<TReadingArray> readings;
};

std::size_t AddressSpaceBytes() {
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm && std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    if (statm) std::fclose(statm);
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

Survey Load(bool unmapped) {
    rlimit before{};
    ::getrlimit(RLIMIT_AS, &before);
    if (unmapped) {
        const rlimit limited{AddressSpaceBytes() + kHeadroom, before.rlim_max};
        ::setrlimit(RLIMIT_AS, &limited);
        FailNextArrayAllocations(2);
    }
    Survey s{std::make_unique<TSensorArray>(), std::make_unique<TReadingArray>()};
    FailNextArrayAllocations(0);
    for (int r = 0; r < kReadings; ++r) {
        double values[kChannels];
        for (int c = 0; c < kChannels; ++c) {
            values[c] = 50000000.0 + static_cast<double>((r * 7919LL + c * 104729LL) % 2000);
            if (r % 997 == 500) values[c] += 8000000.0;
            if (r % 1999 == 1000) values[c] = 0.0;
        }
        s.readings->Add(TReading(s.pool.get(), 0, kChannels, values, r * 1.0, -1));
    }
    ::setrlimit(RLIMIT_AS, &before);
    return s;
}

Survey& Shared(bool unmapped) {
    if (unmapped) {
        static Survey files = Load(true);
        return files;
    }
    static Survey memory = Load(false);
    return memory;
}

void Describe(benchmark::State& state, const Survey& s) {
    state.SetLabel(s.readings->IsInMemory() && s.pool->IsInMemory() ? "memory" : "unmapped files");
    state.counters["readings"] = s.readings->GetLastIndex() + 1;
}

void BM_ScanReadingsAndValues(benchmark::State& state) {
    Survey& s = Shared(state.range(0) != 0);
    for (auto _ : state) {
        double sum = 0;
        for (int r = 0; r <= s.readings->GetLastIndex(); ++r) {
            const TReading reading = s.readings->GetAt(r);
            sum += reading.GetTime();
            for (int c = 0; c < kChannels; ++c) sum += reading.GetValue(c);
        }
        benchmark::DoNotOptimize(sum);
    }
    Describe(state, s);
}

void BM_DespikeUnmapped(benchmark::State& state) {
    Survey& s = Shared(state.range(0) != 0);
    for (auto _ : state) DespikeReadings(kChannels, s.readings.get(), 10, 5000000.0);
    Describe(state, s);
}

void BM_InterpolateDropOutsUnmapped(benchmark::State& state) {
    Survey& s = Shared(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(InterpolateDropOuts(kChannels, s.readings.get()));
    Describe(state, s);
}

void BM_RemoveDropOutsUnmapped(benchmark::State& state) {
    Survey& s = Shared(state.range(0) != 0);
    for (auto _ : state) RemoveDropOuts(kChannels, s.readings.get());
    Describe(state, s);
}

BENCHMARK(BM_ScanReadingsAndValues)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DespikeUnmapped)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InterpolateDropOutsUnmapped)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_RemoveDropOutsUnmapped)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tarvex
