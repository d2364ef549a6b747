// Importing a maximal compressed T-430 dump (256 full blocks, about 5.6 million readings)
// straight into a survey document, block by block as the import window drives it.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "instruments/dump/dump_importer.h"
#include "maximal_dump.h"
#include "model/containers/reading_array.h"
#include "model/load/document_load.h"
#include "support/station/sample_station.h"

namespace {

using namespace tarvex;

void BM_ImportMaximalDump(benchmark::State& state) {
    const std::string path = tarvex::bench::WriteMaximalDump();
    long long readings = 0;
    for (auto _ : state) {
        auto doc = test::EmptySurvey();  // the import sets the dump's base year
        DocumentLoad load;
        if (ImportT430Dump(*doc, path, load) != 1) state.SkipWithError("import failed");
        readings += doc->m_pReadingArray->GetLastIndex() + 1;
    }
    state.SetItemsProcessed(readings);
    std::remove(path.c_str());
}
BENCHMARK(BM_ImportMaximalDump)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
