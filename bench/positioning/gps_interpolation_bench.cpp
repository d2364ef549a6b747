// Position interpolation of a survey data file against 1 Hz GGA fixes, with UTM output:
// should stream at disk speed (the fixes are read once a run and held in time order, each
// record finds its pair at a cursor or by halving, the projection is set up once per run),
// with memory bounded by one data block and the fixes. Records newest first (as the column
// export writes them) should cost what records oldest first cost.
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "positioning/gps_interpolation/formatted_interpolator.h"
#include "positioning/projection.h"
#include "settings/settings.h"
#include "support/interpolation_files.h"

namespace {

namespace fs = std::filesystem;

class QuietInterpolator : public tarvex::CFormattedInterpolator {
protected:
    int OnProgress(double, int, int) override { return 0; }
};

// A record's date and time text, ten records a second from second 0 of 31 Dec 2019; the day
// after that is 1 Jan 2020, as a logger writes it.
std::string RecordStamp(long tenth) {
    const long day = tenth / 864000, ofDay = tenth % 864000;
    return std::string(day == 0 ? "12/31/19 " : "01/01/20 ") +
           tarvex::test::ClockText(int(ofDay / 10)) + "." + std::to_string(ofDay % 10) + "0";
}

// Fixes every second over the days the records span.
void WriteGpsLog(const fs::path& gps, int days) {
    std::FILE* f = std::fopen(gps.c_str(), "wb");
    if (!f) return;
    for (int s = 0; s < 86400 * days; ++s) {
        std::string line =
            tarvex::test::GgaLine(s % 86400, 52.0 + s * 1e-6, 15.5 + s * 1e-6, 100.0);
        if (s >= 86400) line.replace(line.find(" 12/31/19 "), 10, " 01/01/20 ");
        std::fprintf(f, "%s\r\n", line.c_str());
    }
    std::fclose(f);
}

// Runs the interpolation of the data file `stamp(i)` dates for records i in UTM.
template <typename Stamp>
void RunInterpolation(benchmark::State& state, int gpsDays, Stamp stamp) {
    tarvex::test::UseGpsPatterns(false);
    const fs::path folder = fs::temp_directory_path() / "tarvex-bench-interpolation";
    fs::create_directories(folder);
    const fs::path gps = folder / "gps.txt", data = folder / "data.txt",
                   output = folder / "out.txt";
    WriteGpsLog(gps, gpsDays);
    const long records = state.range(0);
    if (std::FILE* f = std::fopen(data.c_str(), "wb")) {
        for (long i = 0; i < records; ++i)
            std::fprintf(f, "%ld 48123.25 -12.5 %s\r\n", i, stamp(i).c_str());
        std::fclose(f);
    }
    QuietInterpolator engine;
    if (!engine.Load(data.string(), gps.string(), "", output.string(), 100000.0, 32768)) {
        state.SkipWithError("load failed");
        return;
    }
    tarvex::TGpsProjection utm;
    utm.projectInput = 1;
    utm.projectedOutput = 1;
    for (auto _ : state) {
        engine.Gps().SetProjection(utm);
        engine.SetFormat(0, 2);
        if (!engine.Run()) state.SkipWithError("run failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(fs::file_size(data)));
    tarvex::ReleaseProjection();
    fs::remove_all(folder);
}

// A survey that goes on past midnight into the next day.
void BM_InterpolateUtm(benchmark::State& state) {
    RunInterpolation(state, 2, [](long i) { return RecordStamp(i); });
}
BENCHMARK(BM_InterpolateUtm)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same records newest first: every block lies before the one read last.
void BM_InterpolateUtmNewestFirst(benchmark::State& state) {
    const long last = state.range(0) - 1;
    RunInterpolation(state, 2, [last](long i) { return RecordStamp(last - i); });
}
BENCHMARK(BM_InterpolateUtmNewestFirst)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A logger whose times go back: from noon on, and at midnight its clock starts the same date
// again, so that the later half of the records lie before the GPS fixes still held. Each of
// them should cost as little as a record with a position.
void BM_InterpolateTimesThatGoBack(benchmark::State& state) {
    RunInterpolation(state, 1, [](long i) { return RecordStamp((432000 + i) % 864000); });
}
BENCHMARK(BM_InterpolateTimesThatGoBack)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
