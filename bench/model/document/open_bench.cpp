// Opening a big survey, and tying many pauses to many lines; and the memory a survey takes
// once it is open, against its packed records.
#include <array>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "../../process_memory.h"
#include "instruments/station/import_430_ascii.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/importer_registry.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "model/records/reading.h"
#include "platform/message_box.h"
#include "platform/temp_file.h"

namespace tarvex {
namespace {

int g_readings = 0;
int g_positions = 0;
int g_lines = 0;
int g_pauses = 0;

// Readings of three channels, positions in lines of equal length, pauses spread over them.
int SyntheticImporter(SurveyDoc& doc, const std::string&, DocumentLoad&) {
    doc.SetDocKindByte(kDocMappedSurvey);
    for (int r = 0; r < g_readings; ++r) {
        const double values[3] = {48000.0 + r % 100, 48010.0, 10.0};
        doc.m_pReadingArray->Add(TReading(doc.m_pSensorArray.get(), 0, 3, values, r, -1));
    }
    const int perLine = g_positions / g_lines;
    for (int i = 0; i < g_positions; ++i) {
        const int reading = static_cast<int>(static_cast<long long>(i) * g_readings / g_positions);
        doc.m_pPositionArray->Add(TPosition(0, 0, (i % perLine) * 100.0, (i / perLine) * 500.0,
                                            i / perLine, i % perLine, reading, reading, 1, 0, 0, 0,
                                            0));
    }
    for (int j = 0; j < g_pauses; ++j) {
        const int position = static_cast<int>(static_cast<long long>(j) * g_positions / g_pauses);
        doc.m_pPauseArray->Add(TPause(0, position, position, position, 9));
    }
    return 1;
}

class QuietMessages : public IMessageSink {
public:
    MsgAnswer Show(const MessageRequest& request) override { return request.defaultAnswer; }
};

void OpenSurvey(benchmark::State& state, int readings, int positions, int lines, int pauses) {
    g_readings = readings;
    g_positions = positions;
    g_lines = lines;
    g_pauses = pauses;
    QuietMessages quiet;
    SetMessageSink(&quiet);
    TempFile file = TempFile::Create("survey", TempFile::Lifetime::RemoveOnDestroy);
    RegisterT430AsciiImporter();  // the station unit, reading the synthetic survey
    ReplaceImporterRead("t430-ascii", SyntheticImporter);
    std::FILE* silenced = std::freopen("/dev/null", "w", stderr);
    for (auto _ : state) {
        DocumentLoad load;
        load.options.importer = "t430-ascii";
        load.options.format = T430OpenOptions{-1};
        SurveyDoc doc;
        benchmark::DoNotOptimize(doc.OpenDocument(file.path(), load));
    }
    (void)silenced;
    RemoveImporter("t430-ascii");
    SetMessageSink(nullptr);
}

// A million readings of three channels, 100,000 positions in 2,000 lines: import, lines,
// pauses and notes, and the first undo copies.
void BM_OpenMillionReadings(benchmark::State& state) {
    OpenSurvey(state, 1'000'000, 100'000, 2'000, 0);
}
BENCHMARK(BM_OpenMillionReadings)->Unit(benchmark::kMillisecond);

// 20,000 lines and 20,000 pauses: each pause is tied to its line by halving.
void BM_OpenManyPausesOnManyLines(benchmark::State& state) {
    OpenSurvey(state, 100'000, 100'000, 20'000, 20'000);
}
BENCHMARK(BM_OpenManyPausesOnManyLines)->Unit(benchmark::kMillisecond);

// Opens the survey in a child process (so that nothing earlier counts in its peak) and
// reports what the open added to its memory: resident afterwards and at the peak, each
// against the bytes of the records the document holds (readings, their values, positions).
// Scaled to 4,000,000 readings of three channels: 10^7 would take gigabytes on a shared
// machine, and the ratios do not depend on the size.
void BM_MemoryAfterOpen(benchmark::State& state) {
    const int readings = static_cast<int>(state.range(0));
    bench::ChildMemory<2> memory;  // figures: packed bytes, readings
    for (auto _ : state) {
        const bool measured = bench::MeasureInChild<2>(
            [readings](const auto& take) {
                g_readings = readings;
                g_positions = readings / 10;
                g_lines = 2'000;
                g_pauses = 0;
                QuietMessages quiet;
                SetMessageSink(&quiet);
                TempFile file = TempFile::Create("survey", TempFile::Lifetime::RemoveOnDestroy);
                RegisterT430AsciiImporter();  // the station unit, reading the synthetic survey
                ReplaceImporterRead("t430-ascii", SyntheticImporter);
                DocumentLoad load;
                load.options.importer = "t430-ascii";
                load.options.format = T430OpenOptions{-1};
                SurveyDoc doc;
                doc.OpenDocument(file.path(), load);
                take();
                return std::array<double, 2>{
                    static_cast<double>(doc.m_pReadingArray->GetStoredCount()) * sizeof(TReading) +
                        static_cast<double>(doc.m_pSensorArray->GetStoredCount()) *
                            sizeof(TSensor) +
                        static_cast<double>(doc.m_pPositionArray->GetStoredCount()) *
                            sizeof(TPosition),
                    static_cast<double>(doc.m_pReadingArray->GetStoredCount())};
            },
            memory);
        if (!measured) state.SkipWithError("the child reported nothing");
    }
    ReportMemoryAgainstPacked(state, memory);
}
BENCHMARK(BM_MemoryAfterOpen)
    ->Arg(1'000'000)
    ->Arg(4'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace tarvex
