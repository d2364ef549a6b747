// Decoding a maximal compressed T-430 dump (256 full blocks, about 5.6 million readings) to a
// station file: the instrument's largest data set should convert in a few seconds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "instruments/dump/dump_layout.h"
#include "instruments/dump/dump_text_decoder.h"
#include "maximal_dump.h"
#include "platform/temp_file.h"

namespace {

using namespace tarvex::dump;

void BM_DecodeMaximalDump(benchmark::State& state) {
    const std::string path = tarvex::bench::WriteMaximalDump();
    const std::string outPath = tarvex::TempDirectory() + "/tarvex-bench-dump.stn";
    std::vector<uint8_t> buffer(TextDecoder::kBlockBufferSize);
    long long bytes = 0;
    for (auto _ : state) {
        TextDecoder d;
        std::FILE* in = std::fopen(path.c_str(), "rb");
        std::FILE* out = std::fopen(outPath.c_str(), "wb");
        d.ReadHeader(in);
        d.ReadSetup(in);
        d.ReadStateTable(in);
        d.Decode(in, out, buffer);
        bytes += std::ftell(out);
        std::fclose(out);
        std::fclose(in);
        if (d.HasError()) state.SkipWithError(d.errorText().c_str());
    }
    state.SetBytesProcessed(bytes);
    std::remove(path.c_str());
    std::remove(outPath.c_str());
}
BENCHMARK(BM_DecodeMaximalDump)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
