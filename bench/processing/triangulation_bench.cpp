// Gridding a resistivity section: 20,000 scattered points reduced per cell and
// triangulated onto 500 x 200 nodes, as the pseudosection and depth-slice products do.
// Testing every live triangle for every point takes seconds; the bucketed search should
// stay near 0.1 s.
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "processing/delaunay.h"
#include "processing/scattered_points.h"
#include "processing/triangle_grid.h"

namespace tarvex {
namespace {

struct Section {
    std::vector<double> x, y, z;
};

// Survey-style input: points along lines with jitter, in line order.
Section MakeSection(int points) {
    Section s;
    std::mt19937 rng(20000);
    std::uniform_real_distribution<double> jitter(-0.2, 0.2);
    const int perLine = 200;
    for (int i = 0; i < points; ++i) {
        const int line = i / perLine, k = i % perLine;
        s.x.push_back(k * 2.5 + jitter(rng));
        s.y.push_back(line * 1.0 + jitter(rng));
        s.z.push_back(100.0 + 10.0 * std::sin(k * 0.05) + line * 0.3);
    }
    return s;
}

void BM_DelaunayTriangulate(benchmark::State& state) {
    const Section s = MakeSection(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int* list = nullptr;
        benchmark::DoNotOptimize(
            DelaunayTriangulate(s.x.data(), s.y.data(), static_cast<int>(s.x.size()), &list));
        std::free(list);
    }
}
BENCHMARK(BM_DelaunayTriangulate)->Arg(20000)->Unit(benchmark::kMillisecond);

// The points after block reduction sit exactly on grid nodes: whole lines of collinear
// points and cocircular lattice quads, the hard case for the insertion.
void BM_DelaunayReducedSection(benchmark::State& state) {
    Section s = MakeSection(20000);
    int kept = 0;
    int* index = BlockReducePoints(0, 497.5, 0, 99, 500, 200, 1.70141e38, s.x.data(), s.y.data(),
                                   s.z.data(), static_cast<int>(s.x.size()), 0, &kept, nullptr);
    Section reduced;
    for (int k = 0; k < kept; ++k) {
        reduced.x.push_back(s.x[index[k]]);
        reduced.y.push_back(s.y[index[k]]);
    }
    std::free(index);
    for (auto _ : state) {
        int* list = nullptr;
        benchmark::DoNotOptimize(
            DelaunayTriangulate(reduced.x.data(), reduced.y.data(), kept, &list));
        std::free(list);
    }
}
BENCHMARK(BM_DelaunayReducedSection)->Unit(benchmark::kMillisecond);

void BM_GridResistivitySection(benchmark::State& state) {
    const Section s = MakeSection(20000);
    const double x0 = 0, x1 = 497.5, y0 = 0, y1 = 99;
    for (auto _ : state) {
        Section work = s;
        int kept = 0;
        int* index =
            BlockReducePoints(x0, x1, y0, y1, 500, 200, 1.70141e38, work.x.data(), work.y.data(),
                              work.z.data(), static_cast<int>(work.x.size()), 0, &kept, nullptr);
        Section reduced;
        for (int k = 0; k < kept; ++k) {
            reduced.x.push_back(work.x[index[k]]);
            reduced.y.push_back(work.y[index[k]]);
            reduced.z.push_back(work.z[index[k]]);
        }
        std::free(index);
        double* grid = GridByTriangulation(x0, x1, y0, y1, 500, 200, 1.70141e38, reduced.x.data(),
                                           reduced.y.data(), reduced.z.data(), kept);
        benchmark::DoNotOptimize(grid);
        std::free(grid);
    }
}
BENCHMARK(BM_GridResistivitySection)->Unit(benchmark::kMillisecond);

// A million (and ten million) scattered measuring points gridded by triangulation onto
// 1000 x 1000 nodes.
// The points follow a low-discrepancy sequence that bench/side_by_side.sh writes out the
// same way for gdal_grid's linear (Delaunay) interpolation, its peer.
void BM_GridScatteredPoints(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> x(n), y(n), z(n);
    for (int i = 0; i < n; ++i) {
        const double a = i * 0.6180339887498949, b = i * 0.7548776662466927;
        x[i] = (a - static_cast<long long>(a)) * 1000.0;
        y[i] = (b - static_cast<long long>(b)) * 1000.0;
        z[i] = 100.0 * std::sin(x[i] / 50.0) * std::cos(y[i] / 70.0);
    }
    constexpr double kBlank = 1.70141e38;
    for (auto _ : state) {
        double* grid = GridByTriangulation(0, 1000, 0, 1000, 1000, 1000, kBlank, x.data(), y.data(),
                                           z.data(), n);
        benchmark::DoNotOptimize(grid);
        state.PauseTiming();
        // What the grid holds, so that runs of different builds can be seen to agree: the
        // sum of the filled nodes (equal to about 1e-9 of it) and the blank nodes (exactly).
        double sum = 0;
        int blank = 0;
        for (int k = 0; grid != nullptr && k < 1000 * 1000; ++k) {
            if (grid[k] == kBlank)
                ++blank;
            else
                sum += grid[k];
        }
        state.counters["checksum"] = sum;
        state.counters["blank_nodes"] = blank;
        state.ResumeTiming();
        std::free(grid);
    }
}
BENCHMARK(BM_GridScatteredPoints)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
}  // namespace tarvex
