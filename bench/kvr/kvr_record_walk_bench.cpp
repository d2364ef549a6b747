// The open's walk through a million data records on its own: each record read, decoded and
// checked as the open does it, without the containers it fills. The open's own benchmarks
// time the whole; this one tells the walk's share apart from the fill's.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "kvr/kvr_data_walk.h"
#include "kvr/kvr_record_fault.h"
#include "million_record_database.h"
#include "platform/refused_lines.h"

namespace tarvex {
namespace {

void BM_WalkAndCheckMillionRecords(benchmark::State& state) {
    const std::string path = bench::WriteMillionRecordDatabase();
    const auto fileSize = static_cast<int64_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                                   &std::fclose);
        RefusedLines refused;
        std::vector<kvr::LineStartAsRead> linesAsRead;
        kvr::DataRecordWalk walk(file.get(), fileSize, path, linesAsRead, refused);
        if (!walk.Begin()) {
            state.SkipWithError("the database's first line does not hold together");
            break;
        }
        long sound = 0;
        double seconds = 0.0;
        kvr::KvrRecord record(refused);
        while (walk.Next(record)) {
            if (kvr::IsSoundDataRecord(kvr::DecodeDataRecord(record.Data()), &seconds)) {
                ++sound;
                record.Keep();
            } else {
                record.Refuse("unsound");
            }
        }
        benchmark::DoNotOptimize(seconds);
        state.counters["sound"] = static_cast<double>(sound);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_WalkAndCheckMillionRecords)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex
