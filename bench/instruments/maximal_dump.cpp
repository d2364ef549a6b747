/*
 * Builds a complete dump image in memory and writes it out in one go. The image starts as zeros;
 * the header, setup and state table are filled in first, then every block gets its length and the
 * same run of three-byte records. Only changes are stored in the records, so the starting values
 * come from the state table.
 */
#include "maximal_dump.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "instruments/dump/dump_layout.h"
#include "platform/temp_file.h"

namespace tarvex::bench {

using namespace tarvex::dump;

namespace {
constexpr int kBlocks = 256;
// With the 8-byte block header this makes 65,534 bytes, the most whole records whose length fits
// the two-byte field.
constexpr int kRecordsPerBlock = 21842;  // 3 bytes each
}  // namespace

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
    // An index, not a count: 255 is the largest a byte holds.
    setup[setup::kLastBlock] = kBlocks - 1;
    uint8_t* table = &file[kTableOffset];
    // The step comes first and the value four bytes after it; -10 tenths makes each reading 1 s
    // older than the last.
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
            // -7 is stored as 249, its two's complement byte.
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

}  // namespace tarvex::bench
