// The record file's fallback when it cannot be mapped: reads and writes go through a few
// blocks held in memory, changed blocks reach the file when they are evicted, and a scan
// costs a system call per block, not per record.
#include "model/containers/record_block_cache.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/containers/array_memory.h"
#include "model/containers/position_array.h"
#include "model/containers/record_file.h"
#include "platform/temp_file.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

constexpr std::size_t kBlock = RecordBlockCache::kBlockBytes;

// Bytes that tell every offset from its neighbours.
unsigned char Pattern(std::size_t offset, int round) {
    return static_cast<unsigned char>(
        (offset * 131 + offset / 251 + static_cast<std::size_t>(round) * 7) & 0xff);
}

TEST(RecordBlockCache, WritesReadBackAndEvictedBlocksReachTheFile) {
    test::TempDir tmp(true);
    TempFile file = TempFile::Create("TVX", TempFile::Lifetime::DeleteOnClose);
    ASSERT_TRUE(file.ok());
    // Twice as many blocks as the cache holds, in records that straddle block edges.
    const std::size_t bytes = 2 * RecordBlockCache::kBlocks * kBlock + 77;
    constexpr std::size_t kRecord = 33;
    std::vector<unsigned char> expected(bytes);
    RecordBlockCache cache;
    for (std::size_t at = 0; at < bytes; at += kRecord) {
        const std::size_t size = std::min(kRecord, bytes - at);
        for (std::size_t i = 0; i < size; ++i) expected[at + i] = Pattern(at + i, 0);
        ASSERT_TRUE(cache.Write(file.fd(), at, expected.data() + at, size)) << at;
    }
    // The first blocks were evicted by the later ones: they are in the file itself.
    std::vector<unsigned char> onDisk(2 * kBlock);
    ASSERT_TRUE(ReadAllAt(file.fd(), 0, onDisk.data(), onDisk.size()));
    EXPECT_TRUE(std::equal(onDisk.begin(), onDisk.end(), expected.begin()));

    // Scattered rewrites, one of them across two blocks, then everything read back.
    std::uint32_t seed = 12345;
    for (int n = 0; n < 2000; ++n) {
        seed = seed * 1664525u + 1013904223u;
        const std::size_t at = n == 0 ? 3 * kBlock - 5 : seed % (bytes - kRecord);
        for (std::size_t i = 0; i < kRecord; ++i) expected[at + i] = Pattern(at + i, n + 1);
        ASSERT_TRUE(cache.Write(file.fd(), at, expected.data() + at, kRecord));
    }
    std::vector<unsigned char> back(bytes);
    for (std::size_t at = 0; at < bytes; at += 1000) {
        const std::size_t size = std::min<std::size_t>(1000, bytes - at);
        ASSERT_TRUE(cache.Read(file.fd(), at, back.data() + at, size));
    }
    EXPECT_TRUE(back == expected);
    // One read across the whole file, larger than a block.
    std::vector<unsigned char> whole(bytes);
    ASSERT_TRUE(cache.Read(file.fd(), 0, whole.data(), bytes));
    EXPECT_TRUE(whole == expected);
}

// The system's count of read calls this process made.
long ReadCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = 0;
    while (io >> key >> value)
        if (key == "syscr:") return value;
    return -1;
}

TEST(RecordBlockCache, AnUnmappedArrayScansABlockPerSystemCall) {
    test::TempDir tmp(true);
    RefuseRecordFileMappings(true);
    FailNextArrayAllocations(1);
    TPositionArray positions;
    FailNextArrayAllocations(0);
    ASSERT_FALSE(positions.IsInMemory());
    constexpr int kCount = 200000;  // several blocks of records
    for (int i = 0; i < kCount; ++i)
        positions.Add(TPosition(0, 0, i, -i, 1, i, i * 10.0, i, 1, 1, 1.5f, 0.0f, 0.0));
    positions.SetAt(77, TPosition(0, 0, 5, 5, 1, 999, 0.0, 0, 1, 1, 1.5f, 0.0f, 0.0));
    ASSERT_EQ(positions.InsertAt(1, TPosition(0, 0, 7, 7, 1, 998, 0.0, 0, 1, 1, 1.5f, 0.0f, 0.0)),
              1);

    const long before = ReadCalls();
    if (before < 0) GTEST_SKIP() << "/proc/self/io cannot be read here";
    long marks = 0;
    for (int i = 0; i <= positions.GetLastIndex(); ++i) marks += positions.GetMark(i);
    const long calls = ReadCalls() - before;
    RefuseRecordFileMappings(false);

    const long expectedMarks = static_cast<long>(kCount - 1) * kCount / 2 - 77 + 999 + 998;
    EXPECT_EQ(marks, expectedMarks);
    const long blocks = static_cast<long>(kCount * sizeof(TPosition) / kBlock) + 1;
    EXPECT_LE(calls, blocks + 4) << "read calls for " << kCount << " records";
}

}  // namespace
}  // namespace tarvex
