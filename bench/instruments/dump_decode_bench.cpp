// Decoding a maximal compressed T-430 dump (256 full blocks, about 5.6 million readings) to a
// station file: the instrument's largest data set should convert in a few seconds. The
// decoder alone, and the console converter `unspool` as a user runs it (its own process, its
// messages, the output moved into place and synced); bench/side_by_side.sh sets the bytes
// per second of both beside cat copying a file of the same size.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "instruments/dump/dump_layout.h"
#include "instruments/dump/dump_text_decoder.h"
#include "maximal_dump.h"
#include "platform/child_process.h"
#include "platform/refused_lines.h"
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
        tarvex::RefusedLines refused;
        tarvex::RefusedLines flagged;
        d.Decode(in, out, buffer, refused, flagged);
        bytes += std::ftell(out);
        std::fclose(out);
        std::fclose(in);
        if (d.HasError()) state.SkipWithError(d.errorText().c_str());
    }
    state.SetBytesProcessed(bytes);
    std::remove(path.c_str());
    std::remove(outPath.c_str());
}
// Real time: the text is formatted and written on threads beside the decoding one.
BENCHMARK(BM_DecodeMaximalDump)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The unspool program of the same build, found beside this benchmark program.
void BM_UnspoolMaximalDump(benchmark::State& state) {
    std::error_code error;
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "unspool";
    if (error || !std::filesystem::exists(program)) {
        state.SkipWithError("no unspool program beside the benchmark");
        return;
    }
    const std::string path = tarvex::bench::WriteMaximalDump();
    const std::string outPath =
        tarvex::TempDirectory() + "/tarvex-bench-unspool-" + std::to_string(::getpid()) + ".stn";
    long long bytes = 0;
    for (auto _ : state) {
        tarvex::ChildProcess child;
        if (!child.Start(program, {path, outPath})) {
            state.SkipWithError("unspool could not be started");
            break;
        }
        while (!child.WaitStep(50)) {
        }
        if (child.exitCode() != 0) {
            state.SkipWithError(("unspool failed: " + child.output()).c_str());
            break;
        }
        bytes += static_cast<long long>(std::filesystem::file_size(outPath, error));
    }
    state.SetBytesProcessed(bytes);
    std::remove(path.c_str());
    std::remove(outPath.c_str());
}
// Real time: the child's work is not this process's CPU time.
BENCHMARK(BM_UnspoolMaximalDump)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
