// GPS time work that grows with the data: looking up 100 k dump GPS records in a 24 h, 1 Hz
// correction table (bisection: the scan from the last record would be ~8.6e9 comparisons),
// and re-timing a day of 1 Hz base-station lines with GPS time.
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/pcre_dyn_wrapper.h"
#include "positioning/gps_time/gps_diff.h"
#include "positioning/gps_time/time_merge.h"

namespace {

// Fills the table once, outside the timed loop, with a line for each second of one day in rising
// order, so that a pass costs lookups only.
void BM_CorrectionLookup(benchmark::State& state) {
    tarvex::CGpsDiff table;
    char line[80];
    for (int s = 0; s < 86400; ++s) {
        // Both values follow from the second: s = 3661 gives 01:01:01 with 3661.5 and 3661.25.
        std::snprintf(line, sizeof line, "06/01/2023 %02d:%02d:%02d %d.5 %d.25", s / 3600,
                      s / 60 % 60, s % 60, s, s);
        table.AddLine(line);
    }
    const long queries = state.range(0);
    for (auto _ : state) {
        double sum = 0, a = 0, b = 0;
        for (long q = 0; q < queries; ++q) {
            // Spreads the queries evenly over the day: 100000 of them take s from 86399 down to 1,
            // some seconds coming up twice. The product grows to about 8.6e9, so q has to be a
            // 64-bit long.
            const int s = static_cast<int>(
                86399 - q * 86399 / queries);  // newest to oldest, as a dump is read
            // The half second puts a query between two table lines, or after the last one at
            // 23:59:59.5.
            if (table.GetCorrection(s / 3600, s / 60 % 60, s % 60 + 0.5, &a, &b)) sum += a;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * queries);
}
BENCHMARK(BM_CorrectionLookup)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TimeMerge(benchmark::State& state) {
    tarvex::CPcreDynWrapper pcre;
    // Comes before the folder is made, so a skipped run leaves nothing on disk.
    if (pcre.Load(tarvex::kPcre2LibraryName) != 1) {
        state.SkipWithError("PCRE2 is not installed");
        return;
    }
    const auto folder = std::filesystem::temp_directory_path() / "tarvex-bench-merge";
    std::filesystem::create_directories(folder);
    const std::string input = (folder / "base.txt").string();
    const long lines = state.range(0);
    if (std::FILE* f = std::fopen(input.c_str(), "w")) {
        for (long i = 0; i < lines; ++i) {
            const long s = i % 86400;
            std::fprintf(f, "%02ld:%02ld:%02ld.00 06/01/23 48%03ld.25\n", s / 3600, s / 60 % 60,
                         s % 60, i % 1000);
            // Every tenth line is followed by a GGA line under the same stamp whose own clock is 3
            // s ahead: at i = 10 the stamp is 00:00:10.00 and the GGA time 000013.
            if (i % 10 == 0)
                std::fprintf(f, "%02ld:%02ld:%02ld.00 06/01/23 $GPGGA,%02ld%02ld%02ld\n", s / 3600,
                             s / 60 % 60, s % 60, (s + 3) / 3600 % 24, (s + 3) / 60 % 60,
                             (s + 3) % 60);
        }
        std::fclose(f);
    }
    tarvex::TimeMergeSetup setup;
    setup.inputs = {input};
    setup.outputs = {(folder / "base.corr.txt").string()};
    // Matches the GGA lines too, since they begin with the same stamp. Month comes before day, as
    // in the lines written above.
    setup.dataPattern =
        R"(^(?<hh>\d\d):(?<mm>\d\d):(?<ss>\d\d\.\d\d) (?<mt>\d\d)/(?<dd>\d\d)/(?<yy>\d\d))";
    // Has no anchor, because GGA stands after the stamp in the line.
    setup.gpsPattern = R"(GGA,(?<hh>\d\d)(?<mm>\d\d)(?<ss>\d\d))";
    setup.defaultDate = "06/01/23";
    for (auto _ : state) {
        std::string error;
        if (tarvex::MergeGpsAndDataTimes(pcre, setup, error, {}) != 1)
            state.SkipWithError(error.c_str());
    }
    // Counts data lines only; the 8640 GGA lines among 86400 come on top.
    state.SetItemsProcessed(state.iterations() * lines);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TimeMerge)->Arg(86400)->Unit(benchmark::kMillisecond);

}  // namespace
