#include "million_record_database.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/temp_file.h"
#include "support/kvr_file_builder.h"

namespace tarvex::bench {

namespace {
constexpr int kLines = 200;
constexpr int kRecordsPerLine = 5000;
}  // namespace

// Projected lines flown back and forth 50 m apart, one record a second (times run on over
// midnight, so the days count up), a magnetic field that wanders a little.
std::string WriteMillionRecordDatabase() {
    test::KvrFileBuilder builder;
    int second = 36000;
    for (int line = 0; line < kLines; ++line) {
        std::vector<kvr::DataRecord> records;
        records.reserve(kRecordsPerLine);
        for (int i = 0; i < kRecordsPerLine; ++i, ++second) {
            const int s = second % 86400;
            const float hhmmss = static_cast<float>(s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60);
            const float along = static_cast<float>(line % 2 ? kRecordsPerLine - i : i) * 8.0f;
            kvr::DataRecord r = test::KvrFileBuilder::Record(
                static_cast<float>(second), 500000.0f + along, 4500000.0f + line * 50.0f, hhmmss);
            r[kvr::kSlvMagAdj] = 51000.0f + static_cast<float>((second * 7919) % 1000) * 0.01f;
            records.push_back(r);
        }
        builder.Line(1000 + line, std::move(records), 1.5f);
    }
    const std::string bytes = builder.Bytes();
    TempFile file = TempFile::Create("kvrbench", TempFile::Lifetime::Keep);
    const std::string path = file.Release();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return path;
}

}  // namespace tarvex::bench
