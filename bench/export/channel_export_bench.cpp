// The channel export of a long airborne set: 500,000 readings of three sensors against a
// longitude/latitude GPS track, each sensor moved from the antenna by its own offset on the
// ellipsoid, one coordinate pair per sensor. A day's flying should export in seconds.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "export/channels/channel_export.h"
#include "export/channels/channel_text.h"
#include "model/containers/position_array.h"
#include "model/grid/grid.h"
#include "platform/progress.h"
#include "platform/temp_file.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/time_merged_set.h"

namespace tarvex {
namespace {

constexpr int kReadingsPerFix = 10;
constexpr int kFixesPerLine = 1000;

// One fix a second along east-west lines about 8 km long, flown back and forth 100 m
// apart near 45° N, ten readings per fix.
struct AirborneSet {
    explicit AirborneSet(int kReadings) {
        std::vector<test::TrackPoint> track;
        const int fixes = kReadings / kReadingsPerFix + 2;
        track.reserve(fixes);
        for (int i = 0; i < fixes; ++i) {
            const int line = i / kFixesPerLine;
            const int along = line % 2 ? kFixesPerLine - i % kFixesPerLine : i % kFixesPerLine;
            track.push_back(
                {10.0 + along * 0.0001, 45.0 + line * 0.0009, 1000.0 + i * 10.0, line + 1});
        }
        gps = test::MakeGpsDocument(track, false);
        std::vector<test::TimedValues> readings;
        readings.reserve(kReadings);
        for (int i = 0; i < kReadings; ++i) {
            const double v = 48000.0 + (i * 7919 % 1000) * 0.01;
            readings.push_back({1005.0 + i, {v, v + 1.5, v - 2.25}});
        }
        data = test::MakeDataDocument({"S1", "S2", "S3"}, readings);
        const char* names[] = {"LEFT", "MID", "RIGHT"};
        for (int i = 0; i < 3; ++i) {
            TAdditionalShift s;
            std::strcpy(s.m_szName, names[i]);
            s.m_dRight = (i - 1) * 4.0;
            s.m_dBack = 2.5;
            s.m_bSelected = 1;
            gps->m_aAdditionalShifts.push_back(s);
        }
        gps->m_pPositionArray->m_nLookBack = 2;
        gps->m_pPositionArray->m_nLookForward = 1;
        gps->m_bCoordinatePairs = 1;
        gps->m_pGrid->m_channelExport.m_aTakingPart = {data.get()};
        data->m_bSelectedForExport = 1;
    }
    std::unique_ptr<SurveyDoc> gps, data;
};

void BM_ExportThreeSensorsWithGeodeticOffsets(benchmark::State& state) {
    ResetSettings();
    test::ScriptedMessages messages;
    const int kReadings = static_cast<int>(state.range(0));
    AirborneSet set(kReadings);
    const std::string path =
        TempDirectory() + "/tarvex_bench_" + std::to_string(::getpid()) + "_channels.dat";
    for (auto _ : state) {
        SilentProgress progress;
        if (!ExportChannelFiles(*set.gps, kFormatSurfer, 0, path, progress)) {
            state.SkipWithError(("export failed: " + messages.last()).c_str());
            break;
        }
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * kReadings);
}
BENCHMARK(BM_ExportThreeSensorsWithGeodeticOffsets)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace tarvex
