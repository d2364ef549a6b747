// Opening a KVR database of a million data records (about 64 MB) through the document
// loader, as the open dialog does: records, lines and the first undo copies. A big airborne
// database should open in a couple of seconds.
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "../kept_input.h"
#include "../process_memory.h"
#include "kvr/kvr_import.h"
#include "million_record_database.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/doc_ui.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "settings/settings.h"
#include "support/loader_open.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

// pauseSeconds: how long the machine idles before the open (untimed). Memory handed out
// right after other work costs differently from memory asked for after a pause, as a user's
// open comes: both are measured.
void OpenMillionRecordDatabase(benchmark::State& state, int pauseSeconds) {
    const std::string path = bench::WriteMillionRecordDatabase();
    test::ScriptedMessages messages;
    NullDocUi ui;
    ResetSettings();
    RegisterKvrImporter();
    double cpu = 0;
    for (auto _ : state) {
        if (pauseSeconds > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::seconds(pauseSeconds));
            state.ResumeTiming();
        }
        const double cpuBefore = bench::ProcessCpuSeconds();
        ResetThisRun();
        const auto doc = test::OpenThroughLoader(path, "kvr", ui, test::KvrLoadOptions(path));
        cpu += bench::ProcessCpuSeconds() - cpuBefore;
        if (!doc) {
            state.SkipWithError(("open failed: " + messages.last()).c_str());
            break;
        }
        state.counters["readings"] = doc->m_pReadingArray->GetLastIndex() + 1;
    }
    // The CPU time of every thread of the open, per open.
    state.counters["process_cpu_ms"] =
        benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
    // The database's size, for bench/side_by_side.sh to time cat on a file as big.
    std::error_code error;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path, error));
    RemoveImporter("kvr");
    bench::RemoveOrKeepInput(path, "million_records.kvr");
}
void BM_OpenMillionRecordDatabase(benchmark::State& state) { OpenMillionRecordDatabase(state, 0); }
BENCHMARK(BM_OpenMillionRecordDatabase)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenMillionRecordDatabaseAfterPause(benchmark::State& state) {
    OpenMillionRecordDatabase(state, 3);
}
BENCHMARK(BM_OpenMillionRecordDatabaseAfterPause)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the same open adds to the memory (in a child process, so that writing the database
// does not count), resident afterwards and at its peak, against the bytes of the records the
// document holds: the open should touch little more than the records it fills.
void BM_MemoryOfMillionRecordOpen(benchmark::State& state) {
    const std::string path = bench::WriteMillionRecordDatabase();
    bench::ChildMemory<2> memory;  // figures: packed bytes, readings
    for (auto _ : state) {
        const bool measured = bench::MeasureInChild<2>(
            [&path](const auto& take) {
                test::ScriptedMessages messages;
                NullDocUi ui;
                ResetSettings();
                RegisterKvrImporter();
                ResetThisRun();
                const auto doc =
                    test::OpenThroughLoader(path, "kvr", ui, test::KvrLoadOptions(path));
                if (!doc) return std::array<double, 2>{0, 0};
                take();
                const TReadingArray& readings = *doc->m_pReadingArray;
                return std::array<double, 2>{
                    static_cast<double>(readings.GetStoredCount()) *
                            static_cast<double>(readings.IsCompact() ? sizeof(TCompactReading)
                                                                     : sizeof(TReading)) +
                        static_cast<double>(doc->m_pSensorArray->GetStoredBytes()) +
                        static_cast<double>(doc->m_pPositionArray->GetStoredCount()) *
                            static_cast<double>(doc->m_pPositionArray->IsCompact()
                                                    ? sizeof(TCompactPosition)
                                                    : sizeof(TPosition)),
                    static_cast<double>(doc->m_pReadingArray->GetStoredCount())};
            },
            memory);
        if (!measured || memory.figures[1] == 0) {
            state.SkipWithError("the open failed");
            break;
        }
    }
    std::remove(path.c_str());
    ReportMemoryAgainstPacked(state, memory);
}
BENCHMARK(BM_MemoryOfMillionRecordOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same open, once, of the database TARVEX_BENCH_KVR_FILE names (the one the benchmarks
// above keep with TARVEX_BENCH_KEEP_INPUTS, say): the process then does nothing but that
// open, so a timer of whole processes can set it beside a peer reading the same file.
// Registered only when the variable is set.
const bool kGivenDatabaseRegistered = [] {
    const char* given = std::getenv("TARVEX_BENCH_KVR_FILE");
    if (!given || !*given) return false;
    const std::string path = given;
    benchmark::RegisterBenchmark(
        "BM_OpenGivenKvrDatabase",
        [path](benchmark::State& state) {
            test::ScriptedMessages messages;
            NullDocUi ui;
            ResetSettings();
            RegisterKvrImporter();
            for (auto _ : state) {
                ResetThisRun();
                const auto doc =
                    test::OpenThroughLoader(path, "kvr", ui, test::KvrLoadOptions(path));
                if (!doc) {
                    state.SkipWithError(("open failed: " + messages.last()).c_str());
                    break;
                }
                state.counters["readings"] = doc->m_pReadingArray->GetLastIndex() + 1;
            }
            RemoveImporter("kvr");
        })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace tarvex
