// Converting a T-440 survey of a million magnetometer records, a million GPS sentences and
// a hundred thousand key events into one station file: a long day's survey should convert
// in a few seconds.
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "instruments/t440/t440_converter.h"
#include "platform/temp_file.h"
#include "support/t440_survey_set.h"

namespace {

// Turns tenths of a second into a stamp with a fixed date: 12345 gives 05/06/10 00:20:34.500. The
// time starts at character 9, which the key events rely on when they cut the date off.
std::string Stamp(long tenths) {
    char text[32];
    const long seconds = tenths / 10;
    std::snprintf(text, sizeof text, "05/06/10 %02ld:%02ld:%02ld.%03ld", seconds / 3600 % 24,
                  seconds / 60 % 60, seconds % 60, tenths % 10 * 100);
    return text;
}

// The survey is generated and written before the loop, so only the conversion and the size lookup
// are timed.
void BM_ConvertT440Survey(benchmark::State& state) {
    const std::filesystem::path folder = tarvex::TempDirectory() + "/tarvex-bench-t440";
    std::filesystem::create_directories(folder);
    tarvex::test::T440SurveySet set;
    const std::string gga = "$GPGGA,100001.00,4530.0000,N,07515.0000,W,1,08,1.0,100.0,M,,,,*47";
    for (long i = 0; i < 1000000; ++i) {
        set.mag.push_back(
            tarvex::test::T440MagLine(48000000 + i % 5000, 47000000 + i % 3000, Stamp(i)));
        set.gps.push_back(tarvex::test::T440GpsLine(gga, Stamp(i)));
        // One key event for every ten records makes 100,000, a second apart.
        if (i % 10 == 0)
            set.keys.push_back("3 100.25 200.5 " + Stamp(i).substr(9) +
                               " 05/06/10 5 1 2 0 0 0\r\n");
    }
    const std::string survey = set.Write(folder, "day1").string();
    const std::string output = (folder / "day1.stn").string();
    long long bytes = 0;
    for (auto _ : state) {
        std::string message;
        if (tarvex::ConvertT440Survey(survey, output, message, nullptr) != tarvex::kT440Completed)
            state.SkipWithError(message.c_str());
        // Summed over the passes, since SetBytesProcessed takes the total for the whole run.
        bytes += static_cast<long long>(std::filesystem::file_size(output));
    }
    state.SetBytesProcessed(bytes);
    std::filesystem::remove_all(folder);
}
// A fixed single iteration keeps the library from calling the function again with larger counts,
// which would rebuild the whole survey each time.
BENCHMARK(BM_ConvertT440Survey)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
