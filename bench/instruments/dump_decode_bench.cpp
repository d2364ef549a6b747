// Decoding a maximal compressed T-430 dump (256 full blocks, about 5.6 million readings) to a
// station file: the instrument's largest data set should convert in a few seconds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "instruments/dump/dump_layout.h"
#include "instruments/dump/dump_text_decoder.h"
#include "platform/temp_file.h"

namespace {

using namespace tarvex::dump;

constexpr int kBlocks = 256;
constexpr int kRecordsPerBlock = 21842;  // 3 bytes each

// Readings 1 s apart whose value 1 wanders by a few thousandths: F = A2 (time and value 1
// with one-byte codes), laid out backwards as the instrument packs them.
std::string WriteMaximalDump() {
    const size_t dataStart = kDataStartV3 * 128;
    std::vector<uint8_t> file(dataStart + kBlocks * kBlockSize, 0);
    file[1] = 3;
    std::copy(kMagicT430, kMagicT430 + kMagicLength, file.begin() + kMagicOffset);
    file[16] = '0';
    file[17] = '3';
    uint8_t* setup = &file[kSetupOffset];
    setup[setup::kMode] = kModeMapped;
    StoreI32(setup + setup::kReadingCount, kBlocks * kRecordsPerBlock);
    StoreI32(setup + setup::kRecordCount, kBlocks * kRecordsPerBlock);
    setup[setup::kLastBlock] = kBlocks - 1;
    uint8_t* table = &file[kTableOffset];
    StoreI32(table + table::kReadingTime, -10);
    StoreI32(table + table::kReadingTime + 4, 600000000);
    StoreI32(table + table::kReadingValue1 + 4, 48000000);
    StoreI32(table + table::kReadingValue2 + 4, 47000000);
    for (int b = 0; b < kBlocks; ++b) {
        uint8_t* block = &file[dataStart + static_cast<size_t>(b) * kBlockSize];
        const size_t used = 8 + 3 * kRecordsPerBlock;
        block[4] = static_cast<uint8_t>(used);
        block[5] = static_cast<uint8_t>(used >> 8);
        for (int r = 0; r < kRecordsPerBlock; ++r) {
            uint8_t* rec = block + 8 + 3 * r;
            rec[0] = static_cast<uint8_t>(r % 2 ? 7 : -7);  // value 1 step change
            rec[1] = 0;                                     // time step unchanged
            rec[2] = 0xA2;
        }
    }
    std::string path = tarvex::TempDirectory() + "/tarvex-bench-dump.bin";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    return path;
}

void BM_DecodeMaximalDump(benchmark::State& state) {
    const std::string path = WriteMaximalDump();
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
