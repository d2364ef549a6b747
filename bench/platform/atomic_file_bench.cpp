// Cost of the safe-save path for an export-sized file (write to temp, sync, rename).
#include <string>

#include <benchmark/benchmark.h>

#include "platform/atomic_file.h"
#include "platform/temp_file.h"

static void BM_AtomicSave(benchmark::State& state) {
    std::string line(62, '1');
    line += "\r\n";
    std::filesystem::path target = tarvex::TempDirectory() + "/tarvex-bench.txt";
    for (auto _ : state) {
        tarvex::AtomicFile out(target);
        out.Open();
        for (long i = 0; i < state.range(0); ++i) out.Write(line);
        out.Commit();
    }
    std::filesystem::remove(target);
    state.SetBytesProcessed(state.iterations() * state.range(0) * 64);
}
BENCHMARK(BM_AtomicSave)->Arg(1000)->Arg(100000);
