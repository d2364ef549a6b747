// Gridding a million readings into the largest node grid (300 x 300) with gap filling:
// along the survey's own positions (1000 lines of 1000 positions, one reading each), and
// merged by time along a GPS track of 100,000 fixes; the relief and the grid file of it.
#include <cstdio>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/progress.h"
#include "support/time_merged_set.h"
#include "support/views/plots/grid_survey.h"
#include "views/plots/grid/grid_from_positions.h"
#include "views/plots/grid/merged_gridding.h"
#include "views/plots/grid/shaded_relief.h"
#include "views/plots/grid/surfer_grid_writer.h"

namespace tarvex {
namespace {

constexpr int kLines = 1000;
constexpr int kPerLine = 1000;

SurveyDoc& OwnPositionsSurvey() {
    static std::unique_ptr<SurveyDoc> doc = [] {
        std::vector<test::SurveyPoint> points;
        std::vector<double> values;
        points.reserve(kLines * kPerLine);
        values.reserve(kLines * kPerLine);
        for (int line = 0; line < kLines; ++line)
            for (int k = 0; k < kPerLine; ++k) {
                const int r = line * kPerLine + k;
                // Lines 1 m apart, alternately up and down, a position every metre.
                points.push_back({static_cast<double>(line),
                                  line % 2 ? kPerLine - 1.0 - k : k * 1.0, r, line + 1});
                values.push_back(50000.0 + 0.01 * k + line);
            }
        return test::MakeGridSurvey(points, values);
    }();
    return *doc;
}

struct MergedSet {
    std::unique_ptr<SurveyDoc> gps, data;
};

MergedSet& Merged() {
    static MergedSet set = [] {
        // A zig-zag track of 100 lines, 1000 fixes each one second apart; ten readings a second.
        std::vector<test::TrackPoint> track;
        for (int line = 0; line < 100; ++line)
            for (int k = 0; k < 1000; ++k)
                track.push_back({10.0 * line, line % 2 ? 999.0 - k : 1.0 * k,
                                 10.0 * (line * 1000 + k), line + 1});
        std::vector<test::TimedValues> readings;
        readings.reserve(1000000);
        for (int r = 0; r < 1000000; ++r) readings.push_back({1.0 * r, {50000.0 + 0.001 * r}});
        MergedSet s{test::MakeGpsDocument(track, true), test::MakeDataDocument({"MAG"}, readings)};
        s.gps->m_bUtmMode = 1;
        s.gps->m_pPositionArray->m_nOffsetMode = 0;
        s.gps->m_pPositionArray->m_dAlongOffset = 1.5;
        s.gps->m_pPositionArray->m_nLookBack = 2;
        s.gps->m_pPositionArray->m_nLookForward = 2;
        s.gps->m_pPositionArray->m_dHeadingThreshold = 1.0;
        s.gps->m_pPositionArray->m_dMinHeadingDistance = 1.0;
        test::SetSurveyBox(*s.gps, 0, 0, 990, 999);
        return s;
    }();
    return set;
}

GridNodes Largest() {
    GridNodes n;
    n.nx = n.ny = 300;
    return n;
}

void BM_GridFromPositions(benchmark::State& state) {
    SurveyDoc& doc = OwnPositionsSurvey();
    GridNodes nodes = Largest();
    for (auto _ : state) benchmark::DoNotOptimize(GridFromPositions(nodes, doc, 0));
    state.SetItemsProcessed(state.iterations() * kLines * kPerLine);
}
BENCHMARK(BM_GridFromPositions)->Unit(benchmark::kMillisecond);

void BM_MergedGridding(benchmark::State& state) {
    MergedSet& s = Merged();
    GridNodes nodes = Largest();
    for (auto _ : state) benchmark::DoNotOptimize(MergedGridding(nodes, *s.gps, *s.data, 0));
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_MergedGridding)->Unit(benchmark::kMillisecond);

void BM_ShadedRelief(benchmark::State& state) {
    GridNodes nodes = Largest();
    GridFromPositions(nodes, OwnPositionsSurvey(), 0);
    std::vector<double> out(nodes.value.size());
    for (auto _ : state) {
        ComputeShadedRelief(nodes.value.data(), 300, 300, 1.0, 1.0, 315.0, 45.0, 1.0, kGridBlank,
                            out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ShadedRelief)->Unit(benchmark::kMillisecond);

// The text of a full grid file, without the disk.
void BM_SurferGridText(benchmark::State& state) {
    GridNodes nodes = Largest();
    GridFromPositions(nodes, OwnPositionsSurvey(), 0);
    std::FILE* out = std::fopen("/dev/null", "wb");
    SilentProgress progress;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteSurferGridTo(out, nodes, SurferGridHeader{}, progress));
    std::fclose(out);
}
BENCHMARK(BM_SurferGridText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex
