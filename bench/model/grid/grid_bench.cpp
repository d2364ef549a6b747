// Costs that grow with the survey: building lines (of positions held whole and compact, as a
// database's are) and laying them out when a survey opens, and a segment edit with two anchors on a
// large position array, in memory and in the temporary file the array falls back to.
#include <memory>

#include <benchmark/benchmark.h>

#include "model/containers/array_memory.h"
#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"

namespace tarvex {
namespace {

struct BenchSurvey {
    TPositionArray positions;
    TLineArray lines{&positions};
    TGrid grid{&lines};

    // compact: the positions are held as a database's are, each its own reading's.
    BenchSurvey(int lineCount, int marksPerLine, bool fileMode, bool compact = false) {
        if (fileMode) FailNextArrayAllocations(1);  // the first growth moves it into its file
        CompactPositionForm form{100.0, TPosition{}};
        form.shared.SetReadingCount(1);
        if (compact) positions.UseCompactForm(form);
        for (int l = 0; l < lineCount; ++l)
            for (int m = 0; m < marksPerLine; ++m) {
                const int i = positions.GetLastIndex() + 1;
                positions.Add(TPosition(0, 0, m * 100.0, l * 500.0, l, m, 0.0, compact ? i : 0, 1,
                                        0, 0.0f, 0.0f, 0.0));
            }
        lines.SetCapacity(lineCount + 1);
        grid.BuildLines();
    }
};

void BM_BuildLines(benchmark::State& state) {
    BenchSurvey s(2000, static_cast<int>(state.range(0)) / 2000, false);
    for (auto _ : state) {
        s.grid.BuildLines();
        benchmark::DoNotOptimize(s.grid.GetLastLine());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildLines)->Arg(100000)->Unit(benchmark::kMillisecond);

// A database of a million positions in 100 lines, as its open builds the lines.
void BM_BuildLinesOfMillionCompactPositions(benchmark::State& state) {
    BenchSurvey s(100, 10000, false, true);
    if (!s.positions.IsCompact()) state.SkipWithError("the positions are not compact");
    for (auto _ : state) {
        s.grid.BuildLines();
        benchmark::DoNotOptimize(s.grid.GetLastLine());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_BuildLinesOfMillionCompactPositions)->Unit(benchmark::kMillisecond);

void BM_LayOutPositions(benchmark::State& state) {
    BenchSurvey s(2000, static_cast<int>(state.range(0)) / 2000, false);
    for (auto _ : state) s.grid.LayOutPositions(0, 0, 2000, 500, 0, 1, 0, 0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayOutPositions)->Arg(100000)->Unit(benchmark::kMillisecond);

// A segment in the middle of a 1,000,000-position survey, with readings on both sides.
void BM_ShiftSegmentWithAnchors(benchmark::State& state) {
    const bool fileMode = state.range(0) != 0;
    BenchSurvey s(1000, 1000, fileMode);
    const int line = 500;
    for (auto _ : state) {
        const int first = s.lines.GetFirstIndex(line);
        benchmark::DoNotOptimize(s.grid.ShiftSegment(line, first + 100, first + 200, 10, 10));
    }
    state.SetLabel(fileMode ? "temporary file" : "memory");
}
BENCHMARK(BM_ShiftSegmentWithAnchors)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
}  // namespace tarvex
