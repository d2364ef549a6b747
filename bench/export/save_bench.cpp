// Saving a big survey as a station file, and exporting it as a Surfer column file with
// gradient and diurnal columns.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_survey.h"
#include "export/column_export/column_export.h"
#include "export/column_export/column_header.h"
#include "export/station_save/stn_save.h"
#include "model/grid/grid.h"
#include "platform/progress.h"

namespace tarvex {
namespace {

std::string OutputPath(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvex_bench_" + std::to_string(::getpid()) +
           name;
}

void BM_SaveStation(benchmark::State& state) {
    bench::BenchSurvey data(static_cast<int>(state.range(0)));
    const std::string path = OutputPath(".stn");
    for (auto _ : state) {
        SilentProgress progress;
        if (!WriteStnFile(*data.survey, path, 0, progress)) state.SkipWithError("save failed");
    }
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (!error) state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
// Real time: the writing to disk is part of what the user waits for, as it is for cat.
BENCHMARK(BM_SaveStation)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportSurferWithGradientAndDiurnal(benchmark::State& state) {
    bench::BenchSurvey data(static_cast<int>(state.range(0)));
    TExportSettings& e = data.survey->m_pGrid->m_export;
    e.m_nSensorType = 2;
    e.m_nColumnMask = static_cast<int32_t>(0xFFE7FFFFu);
    e.m_nAllowedMask = static_cast<int32_t>(0xFFE7FFFFu);
    const std::string path = OutputPath(".dat");
    for (auto _ : state) {
        SilentProgress progress;
        if (!ExportSurfer(*data.survey, path, progress)) state.SkipWithError("export failed");
    }
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Bytes per second, to be set beside cat copying a file of the same size.
    if (!error) state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
// Real time, as for the save: the writing to disk is part of what the user waits for.
BENCHMARK(BM_ExportSurferWithGradientAndDiurnal)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tarvex
