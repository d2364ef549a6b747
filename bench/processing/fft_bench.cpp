// The transforms behind spectra, upward continuation and the gradiometer reconstruction:
// a forward plus inverse transform of 2^20 points (target well under 0.2 s), and the many
// short transforms of a spectrum view, where the twiddle table cache pays off.
#include <cmath>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "processing/fft.h"
#include "processing/spectral_filters.h"

namespace tarvex {
namespace {

std::vector<double> Profile(int n) {
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] =
            48000.0 + 25.0 * std::sin(i * 0.013) + (static_cast<long long>(i) * 7919 % 101) * 0.01;
    return v;
}

// Forward plus inverse transform of a profile, restarting from the data each round.
void RoundTrips(benchmark::State& state) {
    const int N = static_cast<int>(state.range(0));
    const std::vector<double> data = Profile(N);
    std::vector<double> re(N), im(N);
    for (auto _ : state) {
        re = data;
        std::fill(im.begin(), im.end(), 0.0);
        FftForward(re.data(), im.data(), N);
        FftInverse(re.data(), im.data(), N);
        benchmark::DoNotOptimize(re.data());
    }
    state.SetItemsProcessed(state.iterations() * N);
}

void BM_FftForwardInverse(benchmark::State& state) { RoundTrips(state); }
BENCHMARK(BM_FftForwardInverse)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FftForwardInverse)->Arg(512)->Unit(benchmark::kMicrosecond);

void BM_FftForwardInverseCachedTables(benchmark::State& state) {
    FftPrepareTables(static_cast<int>(state.range(0)));
    RoundTrips(state);
    FftReleaseTables();
}
BENCHMARK(BM_FftForwardInverseCachedTables)->Arg(512)->Unit(benchmark::kMicrosecond);

void BM_UpwardContinueLongProfile(benchmark::State& state) {
    const std::vector<double> data = Profile(500000);
    for (auto _ : state) {
        std::vector<double> v = data;
        benchmark::DoNotOptimize(
            UpwardContinue(v.data(), static_cast<int>(v.size()), 0.1, 2.0, nullptr));
    }
}
BENCHMARK(BM_UpwardContinueLongProfile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex
