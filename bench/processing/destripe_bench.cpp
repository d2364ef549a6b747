// A whole destripe run from file to file on a large survey: 1000 lines of 1000 points,
// cell 0.5 m, 200 iterations (target under 10 s and under 1 GB).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "platform/progress.h"
#include "processing/destripe/destripe_job.h"
#include "support/striped_survey.h"

namespace tarvex {
namespace {

void BM_DestripeRun(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time out of each other's files.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tarvex-destripe-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    DestripeSetup setup;
    setup.inputFile = (folder / "survey.dat").string();
    setup.outputFile = (folder / "output.dat").string();
    setup.hasHeader = true;
    setup.splitByDistance = false;
    setup.lineColumn = 3;
    setup.linesFound = 1000;
    setup.xmin = 0;
    setup.xmax = 999;
    setup.ymin = 0;
    setup.ymax = 1998;
    // Over this extent, 0.5 m cells give 999 / 0.5 = 1998 by 1998 / 0.5 = 3996 intervals, close to
    // eight million cells.
    setup.cellSize = 0.5;
    setup.azimuth = 0;
    setup.iterations = 200;
    setup.step = 0.01;
    setup.maxChange = 1000;
    setup.smooth = false;
    {
        // The inner scope closes the stream, so the whole text is flushed before the job opens the
        // file; being ahead of the loop, the writing is not timed.
        std::ofstream out(setup.inputFile, std::ios::binary);
        out << test::StripedSurveyText({.lines = 1000, .pointsPerLine = 1000});
    }
    for (auto _ : state) {
        SilentProgress progress;
        DestripeJob job(setup, progress);
        benchmark::DoNotOptimize(job.Run());
    }
    // One item is one survey point, 1000 lines x 1000 points, whatever the number of destriping
    // iterations.
    state.SetItemsProcessed(state.iterations() * 1000000);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DestripeRun)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace tarvex
