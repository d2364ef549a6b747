/*
 * Checks how DetectFormat sorts an open file: old or new format, projected or geographic
 * positions, no position at all, or not KVR. KvrFileBuilder makes the bytes in memory, and Detect
 * passes them through a temporary file because the function under test reads a FILE. Later tests
 * pin down which data records are sampled.
 */
#include "kvr/kvr_detect.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "support/kvr_file_builder.h"
#include "support/temp_dir.h"

namespace tarvex::kvr {
namespace {

using test::KvrFileBuilder;

// The file is closed before dir goes out of scope and takes the folder with it.
int Detect(const std::string& bytes) {
    test::TempDir dir;
    const auto path = dir.Write("f.kvr", bytes);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    const int kind = DetectFormat(f);
    std::fclose(f);
    return kind;
}

// All n records share one position, a second apart from 10:00:00. Keep n at 60 or less, as the
// seconds are simply added to 100000.
std::vector<DataRecord> Records(int n, float x, float y) {
    std::vector<DataRecord> v;
    for (int i = 0; i < n; ++i) v.push_back(KvrFileBuilder::Record(i + 1.0f, x, y, 100000.0f + i));
    return v;
}

TEST(KvrDetect, KindsFromFormatAndPositions) {
    struct Case {
        const char* name;
        KvrFileBuilder file;
        int expected;
    };
    // In the "no positions" case Y is present but X is not, and a record with half a position does
    // not count.
    Case cases[] = {
        {"projected", KvrFileBuilder().Line(5, Records(3, 500000.0f, 4500000.0f)), kNewProjected},
        {"geographic", KvrFileBuilder().Line(5, Records(3, 12.5f, 45.1f)), kNewGeographic},
        {"old projected", KvrFileBuilder().OldFormat().Line(5, Records(3, 500000.0f, 4500000.0f)),
         kOldProjected},
        {"old geographic", KvrFileBuilder().OldFormat().Line(5, Records(3, 12.5f, 45.1f)),
         kOldGeographic},
        {"no positions", KvrFileBuilder().Line(5, Records(6, kNoValue, 4500000.0f)), kNoPosition},
        {"no data", KvrFileBuilder().Line(5, {}), kNoPosition},
        // Y alone beyond 90 is projected too.
        {"just beyond", KvrFileBuilder().Line(5, Records(1, 12.0f, 90.5f)), kNewProjected},
    };
    for (Case& c : cases) EXPECT_EQ(c.expected, Detect(c.file.Bytes())) << c.name;
}

TEST(KvrDetect, SamplingFollowsTheLineChainAndStopsAfterFiveRecords) {
    // Two data records without position, then the next line's projected records.
    const std::string crossing = KvrFileBuilder()
                                     .Line(5, Records(2, kNoValue, kNoValue))
                                     .Line(7, Records(2, 500000.0f, 10.0f))
                                     .Bytes();
    EXPECT_EQ(kNewProjected, Detect(crossing));
    // A projected position as the sixth data record is not seen.
    auto records = Records(6, kNoValue, kNoValue);
    // Y stays within 90, so X alone would make this record projected if it were sampled.
    records[5][kXLocation] = 500000.0f;
    records[5][kYLocation] = 10.0f;
    EXPECT_EQ(kNoPosition, Detect(KvrFileBuilder().Line(5, records).Bytes()));
}

TEST(KvrDetect, EmptyLineIsSteppedOver) {
    const std::string bytes =
        KvrFileBuilder().Line(5, {}).Line(7, Records(2, 500000.0f, 10.0f)).Bytes();
    EXPECT_EQ(kNewProjected, Detect(bytes));
}

TEST(KvrDetect, NotKvr) {
    std::string noLag = KvrFileBuilder().Line(5, Records(2, 1.0f, 1.0f)).Bytes();
    // Byte 64 begins the second record, where the first line's LAG text must stand.
    noLag[64] = 'X';
    EXPECT_EQ(kNotKvr, Detect(noLag));
    EXPECT_EQ(kNotKvr, Detect(std::string(100, '\0')));
    EXPECT_EQ(kNotKvr, Detect(""));
    // An old file must hold a header and a LAG record after its file header.
    EXPECT_EQ(kNotKvr, Detect(KvrFileBuilder().OldFormat().Line(5, {}).Bytes().substr(0, 128)));
    EXPECT_EQ(kNotKvr, DetectFormat(nullptr));
}

}  // namespace
}  // namespace tarvex::kvr
