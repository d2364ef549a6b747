// Importing a maximal compressed T-430 dump (256 full blocks, about 5.6 million readings)
// straight into a survey document, block by block as the import window drives it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "instruments/dump/dump_importer.h"
#include "maximal_dump.h"
#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/open_context.h"
#include "model/document/survey_doc.h"

namespace {

using namespace tarvex;

std::unique_ptr<SurveyDoc> EmptySurvey() {
    auto doc = std::make_unique<SurveyDoc>();
    doc->m_pReadingArray = std::make_unique<TReadingArray>();
    doc->m_pSensorArray = std::make_unique<TSensorArray>();
    doc->m_pPositionArray = std::make_unique<TPositionArray>();
    doc->m_pPauseArray = std::make_unique<TPauseArray>();
    doc->m_pLineNoteArray = std::make_unique<TFieldNoteArray>();
    doc->m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
    return doc;
}

void BM_ImportMaximalDump(benchmark::State& state) {
    const std::string path = tarvex::bench::WriteMaximalDump();
    long long readings = 0;
    for (auto _ : state) {
        auto doc = EmptySurvey();
        if (ImportT430Dump(*doc, path, OpenState()) != 1) state.SkipWithError("import failed");
        readings += doc->m_pReadingArray->GetLastIndex() + 1;
    }
    state.SetItemsProcessed(readings);
    std::remove(path.c_str());
}
BENCHMARK(BM_ImportMaximalDump)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
