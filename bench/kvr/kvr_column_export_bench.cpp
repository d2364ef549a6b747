// A column export of the million-record KVR database, its positions held as the open holds
// them (compact) and held whole (a TPosition each), side by side in one run: the compact
// form must not make the export slower.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "export/column_export/column_export.h"
#include "export/column_export/column_header.h"
#include "export/column_export/column_rows.h"
#include "kvr/kvr_import.h"
#include "million_record_database.h"
#include "model/containers/position_array.h"
#include "model/document/doc_ui.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "platform/progress.h"
#include "settings/settings.h"
#include "support/loader_open.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

// Arg 0: the positions as the open holds them; 1: held whole.
void BM_ColumnExportOfMillionRecordDatabase(benchmark::State& state) {
    const std::string path = bench::WriteMillionRecordDatabase();
    test::ScriptedMessages messages;
    NullDocUi ui;
    ResetSettings();
    RegisterKvrImporter();
    ResetThisRun();
    const auto doc = test::OpenThroughLoader(path, "kvr", ui, test::KvrLoadOptions(path));
    std::remove(path.c_str());
    RemoveImporter("kvr");
    if (!doc) {
        state.SkipWithError(("open failed: " + messages.last()).c_str());
        return;
    }
    TPositionArray& positions = *doc->m_pPositionArray;
    if (state.range(0) == 1) {
        // A coordinate the compact form cannot hold turns the positions whole; then back.
        const double x = positions.GetX(0);
        positions.SetX(0, 0.1);
        positions.SetX(0, x);
    }
    TExportSettings& e = doc->m_pGrid->m_export;
    e.m_nColumnMask = static_cast<int32_t>(kColumnX | kColumnY | kColumnReading1 | kColumnTime |
                                           kColumnDate | kColumnLine | kColumnMark);
    e.m_nAllowedMask = static_cast<int32_t>(0xFFFFFFFFu);
    const char* tmp = std::getenv("TMPDIR");
    const std::string out = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvex_bench_" +
                            std::to_string(::getpid()) + "_kvr_columns.dat";
    for (auto _ : state) {
        SilentProgress progress;
        if (!ExportSurfer(*doc, out, progress)) state.SkipWithError("export failed");
    }
    std::error_code error;
    const auto bytes = std::filesystem::file_size(out, error);
    std::remove(out.c_str());
    state.counters["compact"] = positions.IsCompact() ? 1 : 0;
    state.counters["in_blocks"] = ColumnRowsGoInBlocks(*doc) ? 1 : 0;
    state.SetItemsProcessed(state.iterations() * (positions.GetLastIndex() + 1));
    if (!error) state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
// Real time: the writing to disk is part of what the user waits for.
BENCHMARK(BM_ColumnExportOfMillionRecordDatabase)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tarvex
