// Sorting a million positions by line and time: the container's sort in memory, and the
// in-place comb sort it falls back to in a temporary file short of memory, against std::sort.
#include <algorithm>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/containers/array_memory.h"
#include "model/containers/position_array.h"

namespace tarvex {
namespace {

constexpr int kPositions = 1'000'000;

std::vector<TPosition> ShuffledPositions() {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> line(1, 2000);
    std::uniform_int_distribution<int> time(0, 10'000'000);
    std::vector<TPosition> positions;
    positions.reserve(kPositions);
    for (int i = 0; i < kPositions; ++i) {
        positions.emplace_back(0, 0, i, i, line(random), i, time(random), i, 1, 1, 1.0f, 0.0f, 0.0);
    }
    return positions;
}

// Sorts the shuffled positions held in memory, or in a temporary file without memory to
// spare (the in-place fallback).
void SortInContainer(benchmark::State& state, bool shortOfMemory) {
    const auto input = ShuffledPositions();
    for (auto _ : state) {
        state.PauseTiming();
        if (shortOfMemory) FailNextArrayAllocations(1);  // in its temporary file from the start
        TPositionArray positions;
        for (const auto& p : input) positions.Add(p);
        if (shortOfMemory) FailNextArrayAllocations(1);  // no room for a scratch copy
        state.ResumeTiming();
        positions.SortByLineAndTime();
        benchmark::DoNotOptimize(positions.GetLine(0));
    }
}

void BM_SortByLineAndTime(benchmark::State& state) { SortInContainer(state, false); }
BENCHMARK(BM_SortByLineAndTime)->Unit(benchmark::kMillisecond);

void BM_SortByLineAndTimeShortOfMemory(benchmark::State& state) { SortInContainer(state, true); }
BENCHMARK(BM_SortByLineAndTimeShortOfMemory)->Unit(benchmark::kMillisecond);

void BM_SortReferenceStdSort(benchmark::State& state) {
    const auto input = ShuffledPositions();
    for (auto _ : state) {
        state.PauseTiming();
        auto positions = input;
        state.ResumeTiming();
        std::sort(positions.begin(), positions.end(), [](const TPosition& a, const TPosition& b) {
            return a.GetLine() != b.GetLine() ? a.GetLine() < b.GetLine()
                                              : a.GetTime() < b.GetTime();
        });
        benchmark::DoNotOptimize(positions.data());
    }
}
BENCHMARK(BM_SortReferenceStdSort)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex
