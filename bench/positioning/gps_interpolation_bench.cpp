// Position interpolation of a survey data file against a day of 1 Hz GGA fixes, with UTM
// output: should stream at disk speed (the two time-sorted files are merged with cursors,
// the projection is set up once per run), with memory bounded by one data block.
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

void BM_InterpolateUtm(benchmark::State& state) {
    tarvex::test::UseGpsPatterns(false);
    const fs::path folder = fs::temp_directory_path() / "tarvex-bench-interpolation";
    fs::create_directories(folder);
    const fs::path gps = folder / "gps.txt", data = folder / "data.txt",
                   output = folder / "out.txt";
    if (std::FILE* f = std::fopen(gps.c_str(), "wb")) {
        for (int s = 0; s < 86400; ++s)
            std::fprintf(f, "%s\r\n",
                         tarvex::test::GgaLine(s, 52.0 + s * 1e-6, 15.5 + s * 1e-6, 100.0).c_str());
        std::fclose(f);
    }
    const long records = state.range(0);
    if (std::FILE* f = std::fopen(data.c_str(), "wb")) {
        for (long i = 0; i < records; ++i) {
            const long tenth = i % 863990;
            std::fprintf(f, "%ld 48123.25 -12.5 12/31/19 %s.%ld0\r\n", i,
                         tarvex::test::ClockText(int(tenth / 10)).c_str(), tenth % 10);
        }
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
BENCHMARK(BM_InterpolateUtm)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
