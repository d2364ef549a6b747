// Importing a big column file as data through the document loader: 2,000,000 lines of ten
// columns (time, date, line and seven channels, about 150 MB). A day of fast logging should
// import in a few seconds.
#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "import/surfer/column_file_load.h"
#include "import/surfer/import_surfer.h"
#include "import/surfer/surfer_import_settings.h"
#include "model/containers/reading_array.h"
#include "model/document/doc_ui.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "settings/settings.h"
#include "support/generated_text_file.h"
#include "support/loader_open.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

constexpr int kRows = 2000000;
constexpr int kRowsPerLine = 10000;
constexpr int kChannels = 7;

// Ten readings a second from 00:00 on 5 December 2010, a line every 10,000 readings.
std::string WriteColumnFile() {
    test::GeneratedTextFile file("colbench");
    file.text = "TIME DATE LINE C1 C2 C3 C4 C5 C6 C7\n";
    char row[160];
    for (int i = 0; i < kRows; ++i) {
        const int tenths = i % 864000;
        const int s = tenths / 10;
        const int day = 5 + i / 864000;
        int n = std::snprintf(row, sizeof row, "%02d:%02d:%02d.%d0 %02d/12/10 %d", s / 3600,
                              s / 60 % 60, s % 60, tenths % 10, day, 1 + i / kRowsPerLine);
        // Each channel has its own base and multiplier, so the columns differ. The largest
        // product, about 18 million, still fits an int, and a full row stays under 100 characters
        // of the 160.
        for (int c = 0; c < kChannels; ++c)
            n += std::snprintf(row + n, sizeof row - n, " %.3f",
                               48000.0 + c * 100 + ((i * (c + 3)) % 9973) * 0.017);
        // The newline replaces the terminating zero, so the append must be given the length.
        row[n++] = '\n';
        file.text.append(row, n);
        file.Spill();
    }
    return file.Close();
}

void BM_ImportTwoMillionRowsAsData(benchmark::State& state) {
    const std::string path = WriteColumnFile();
    test::ScriptedMessages messages;
    NullDocUi ui;
    ResetSettings();
    RegisterColumnFileImporter();
    for (auto _ : state) {
        ResetThisRun();
        // A reference to the shared import settings: the assignment below puts the defaults back
        // before every import, and the lines after it change only what this file needs.
        TSurferImportSettings& s = SurferImportSettings();
        s = TSurferImportSettings();
        s.iTimeColumn = 0;
        s.iDateColumn = 1;
        s.iLineColumn = 2;
        s.astrChannels.clear();
        // The column indexes above count from 0, but these labels count from 1: C1 is the fourth
        // column, so the list runs from "4: C1" to "10: C7".
        for (int c = 0; c < kChannels; ++c)
            s.astrChannels.push_back(std::to_string(4 + c) + ": C" + std::to_string(c + 1));
        s.iLoadMode = kSurferDataOnly;
        s.iImporterMode = kSurferReadData;
        OpenOptions options;
        // The load choice is given here as well as in the settings and the two must agree; the use
        // of lines keeps its default.
        options.format =
            ColumnImportChoice{.loadChoice = kSurferDataOnly, .useLines = s.bUseLines != 0};
        // The document lives for one pass, so freeing it is part of the measured time.
        const auto doc = test::OpenThroughLoader(path, "column-file", ui, options);
        if (!doc) {
            state.SkipWithError(("import failed: " + messages.last()).c_str());
            break;
        }
        state.counters["readings"] = doc->m_pReadingArray->GetLastIndex() + 1;
    }
    // Reached after a failed import too, so the importer and the big file do not outlive the
    // benchmark.
    RemoveImporter("column-file");
    std::remove(path.c_str());
}
BENCHMARK(BM_ImportTwoMillionRowsAsData)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tarvex
