// Opening a profiler data file of 1,000,000 records (100 lines of 10,000, a mark every 10
// records) through the document loader: the file is read once and its records laid out on
// the header's grid.
#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "import/gssi/gssi_import.h"
#include "model/containers/reading_array.h"
#include "model/document/doc_ui.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "platform/temp_file.h"
#include "settings/settings.h"
#include "support/loader_open.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

constexpr int kLines = 100;
constexpr int kRecordsPerLine = 10000;
constexpr int kRecordsPerMark = 10;

std::string WriteProfilerFile() {
    TempFile file = TempFile::Create("gssibench", TempFile::Lifetime::Keep);
    const std::string path = file.Release();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    // The header shares the buffer with the first line's records, so both go out in the first
    // write. Its limits must match the loops below: stations reach 4999.5 under XMax 5000, lines
    // run from 0 to YMax 99, and a mark every 10 records of 0.5 gives the mark spacing of 5.0.
    std::string text =
        "GSSI Profiler benchmark file\nProject Name,Bench\nDate,05/12/2010\nGPS Status,Disabled\n"
        "Collection Mode,Continuous\nGrid Type,XLBZ\nLine Spacing,1.0\nStation Spacing,0.5\n"
        "Mark Spacing,5.0\nXMin,0\nYMin,0\nXMax,5000\nYMax,99\n"
        "Record #,LineCoord,StationCoord,Time,C1,C2,C3,Remark\n";
    char row[160];
    int record = 0;
    for (int line = 0; line < kLines; ++line) {
        // i restarts on each line and sets the station and the marks; record runs on through the
        // whole file and sets the number, time and channel values.
        for (int i = 0; i < kRecordsPerLine; ++i, ++record) {
            const int tenths = (360000 + record) % 864000;
            const int s = tenths / 10;
            // The line end is tested first because the last record, i = 9999, would also be due a
            // mark. Each line thus has 999 marks and one LE. The comma belongs to the remark, so a
            // plain record ends after C3.
            const char* remark = i + 1 == kRecordsPerLine                     ? ",LE"
                                 : i % kRecordsPerMark == kRecordsPerMark - 1 ? ",M"
                                                                              : "";
            const int n =
                std::snprintf(row, sizeof row, "%d,%d,%.1f,%02d:%02d:%02d.%d,%.3f,%.3f,%.3f%s\n",
                              record + 1, line, i * 0.5, s / 3600, s / 60 % 60, s % 60, tenths % 10,
                              10.0 + (record % 977) * 0.01, 20.0 + (record % 613) * 0.02,
                              30.0 - (record % 311) * 0.03, remark);
            text.append(row, static_cast<size_t>(n));
        }
        // Writing once per line keeps the buffer to 10,000 records instead of the whole file.
        std::fwrite(text.data(), 1, text.size(), out);
        text.clear();
    }
    std::fclose(out);
    return path;
}

void BM_OpenMillionRecordProfilerFile(benchmark::State& state) {
    const std::string path = WriteProfilerFile();
    test::ScriptedMessages messages;
    NullDocUi ui;
    ResetSettings();
    // The importer must be registered before the loader is asked for it by name; the same name
    // removes it after the loop.
    RegisterGssiImporter();
    for (auto _ : state) {
        ResetThisRun();
        // Declared inside the loop, so each pass also pays for freeing the document.
        const auto doc = test::OpenThroughLoader(path, "gssi-profiler", ui);
        if (!doc) {
            state.SkipWithError(("open failed: " + messages.last()).c_str());
            break;
        }
        state.counters["readings"] = doc->m_pReadingArray->GetLastIndex() + 1;
    }
    RemoveImporter("gssi-profiler");
    std::remove(path.c_str());
}
BENCHMARK(BM_OpenMillionRecordProfilerFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tarvex
