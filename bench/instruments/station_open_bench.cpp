// Opening a station file of 10^4 to 10^6 readings (10^6 is about 50 MB, a mark every 100
// readings) as File > Open does it. A long
// walking-magnetometer survey should load in well under a second; bench/side_by_side.sh sets
// the ns/line figure beside a peer's.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "../kept_input.h"
#include "../process_memory.h"
#include "instruments/station/import_430_ascii.h"
#include "instruments/station/station_line_writer.h"
#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/doc_ui.h"
#include "model/document/importer_registry.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "support/generated_text_file.h"
#include "support/loader_open.h"
#include "support/station/sample_station.h"

namespace {

using namespace tarvex;

std::string WriteSurvey(int kReadings) {
    tarvex::test::GeneratedTextFile file("stnbench");
    std::string& text = file.text;
    AppendSurveyHeaderLine(text, 1, 0);
    for (int i = 0; i < kReadings; ++i) {
        test::AppendWalkingSurveyReading(text, i);
        file.Spill();
    }
    return file.Close();
}

// File > Open's work on the file: the station importer's steps before and around the read, as
// the document loader runs them (the serial channel is asked for only when the file holds a
// serial record). Returns the readings it read.
int OpenAsFileOpenDoes(const std::string& path) {
    RegisterT430AsciiImporter();
    const DocumentImporter* importer = FindImporter("t430-ascii");
    const std::unique_ptr<SurveyDoc> survey = test::EmptySurvey();
    SurveyDoc& doc = *survey;
    OpenOptions options;
    options.importer = "t430-ascii";
    options.format = T430OpenOptions{kT430HeaderMapped};
    DocumentLoad load(options);
    importer->beforeLoad(doc, path, load);
    doc.m_pOpenFile = std::fopen(path.c_str(), "rb");
    benchmark::DoNotOptimize(importer->Load(doc, path, load));
    std::fclose(doc.m_pOpenFile);
    doc.m_pOpenFile = nullptr;
    return doc.m_pReadingArray->GetLastIndex() + 1;
}

void BM_OpenStationFile(benchmark::State& state) {
    const int readings = static_cast<int>(state.range(0));
    const std::string path = WriteSurvey(readings);
    const int lines = readings + readings / 100 + 1;
    double cpu = 0;
    for (auto _ : state) {
        const double cpuBefore = bench::ProcessCpuSeconds();
        const int read = OpenAsFileOpenDoes(path);
        cpu += bench::ProcessCpuSeconds() - cpuBefore;
        state.counters["readings"] = read;
    }
    // The CPU time of every thread of the open, per line.
    state.counters["process_cpu_ns_per_line"] =
        benchmark::Counter(cpu * 1e9 / lines, benchmark::Counter::kAvgIterations);
    bench::RemoveOrKeepInput(path, "station_" + std::to_string(readings) + ".stn");
    state.counters["ns_per_line"] = benchmark::Counter(
        static_cast<double>(lines) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenStationFile)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same open, once, of the file TARVEX_BENCH_STATION_FILE names (one a benchmark kept, say,
// or the very file a peer reads): the process then does nothing but that open, so a timer of
// whole processes can set it beside a peer's. Registered only when the variable is set.
const bool kGivenFileRegistered = [] {
    const char* given = std::getenv("TARVEX_BENCH_STATION_FILE");
    if (!given || !*given) return false;
    const std::string path = given;
    benchmark::RegisterBenchmark("BM_OpenGivenStationFile",
                                 [path](benchmark::State& state) {
                                     for (auto _ : state)
                                         state.counters["readings"] = OpenAsFileOpenDoes(path);
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

// The whole open without the window, as bench/in_program_open.sh sets it beside the program's:
// the document loader (import, lines and what the document derives from them).
void BM_OpenStationFileThroughLoader(benchmark::State& state) {
    const int readings = static_cast<int>(state.range(0));
    const std::string path = WriteSurvey(readings);
    NullDocUi ui;
    RegisterT430AsciiImporter();
    for (auto _ : state) {
        OpenOptions options;
        options.format = T430OpenOptions{kT430HeaderMapped};
        const auto doc = test::OpenThroughLoader(path, "t430-ascii", ui, options);
        if (!doc) {
            state.SkipWithError("open failed");
            break;
        }
        state.counters["readings"] = doc->m_pReadingArray->GetLastIndex() + 1;
    }
    RemoveImporter("t430-ascii");
    bench::RemoveOrKeepInput(path, "station_" + std::to_string(readings) + ".stn");
}
BENCHMARK(BM_OpenStationFileThroughLoader)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
