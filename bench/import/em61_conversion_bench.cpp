// Converting a 100 MB EM61 Mark II log (2.4 million 41-byte records, the logger's date and
// time on every one) to text, as File > Utilities > EM61MII ->ASCII does. Target: under 5 s.
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "import/em61/em61_conversion.h"
#include "platform/temp_file.h"
#include "support/em61_log_builder.h"

namespace tarvex {
namespace {

constexpr int kRecords = 2400000;
constexpr int kRecordsPerChunk = 10000;

std::string WriteLog() {
    // Keep and Release leave the file on disk after this object is gone; the benchmark deletes it
    // at the end.
    TempFile file = TempFile::Create("em61bench", TempFile::Lifetime::Keep);
    const std::string path = file.Release();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::vector<test::Em61Record> chunk(kRecordsPerChunk);
    // Only one chunk of records is in memory at a time, and its records are overwritten for the
    // next. kRecords must be a multiple of the chunk size, or the last chunk would write too many.
    for (int written = 0; written < kRecords; written += kRecordsPerChunk) {
        for (int i = 0; i < kRecordsPerChunk; ++i) {
            const int n = written + i;
            test::Em61Record& r = chunk[i];
            // Gives each channel its own sawtooth between -10000 and 9999.
            for (int k = 0; k < 4; ++k) r.raws[k] = (n * (k + 3)) % 20000 - 10000;
            r.milliseconds = n % 1000;
            // n counts tenths of a second, and the hours wrap at 24: record 1,234,567 is second
            // 123,456 and gets 10:17:36.70.
            const int s = n / 10;
            char time[16];
            std::snprintf(time, sizeof time, "%02d:%02d:%02d.%02d", s / 3600 % 24, s / 60 % 60,
                          s % 60, n % 10 * 10);
            r.time = time;
        }
        const std::string bytes = test::Em61Log(chunk);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
    }
    std::fclose(out);
    return path;
}

void BM_ConvertEm61Log(benchmark::State& state) {
    const std::string input = WriteLog();
    const std::string output = input + ".txt";
    std::string message;
    for (auto _ : state) {
        const int result = ConvertEm61Mk2Log(input, output, false, message, 0, nullptr);
        benchmark::DoNotOptimize(result);
    }
    // The size of the input in millions of bytes, not a rate; it has to be read before the file is
    // removed.
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(input)) / 1e6;
    std::filesystem::remove(input);
    std::filesystem::remove(output);
}
BENCHMARK(BM_ConvertEm61Log)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tarvex
