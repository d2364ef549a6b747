// Whole-document projection: a million positions to UTM and back, by the series and
// through PROJ (one set-up, one operation object for all points). Target: well under 1 s
// for 1 M points either way. Also the start-up cost of the catalogue.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "positioning/cs_catalog.h"
#include "positioning/projection.h"

namespace {

// Sets the projection up once, before timing. The two conversions take no handle: they work on the
// state SetupProjection leaves behind, so ReleaseProjection must wait until the loop is done.
void ProjectForthAndBack(benchmark::State& state, const char* definition) {
    std::string error;
    // The WGS 84 ellipsoid and the 15 degree meridian of UTM zone 33, which is also what
    // EPSG:32633 describes, so both variants project the same points alike.
    if (!tarvex::SetupProjection(15, 6378137.0, 298.257223563, definition, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const long n = state.range(0);
    for (auto _ : state) {
        double sum = 0;
        for (long i = 0; i < n; ++i) {
            // The points repeat after 100000 steps and stay within 52 to 52.1 degrees north and 14
            // to 14.2 east, inside the zone.
            const double lat = 52 + 1e-6 * static_cast<double>(i % 100000);
            const double lon = 14 + 2e-6 * static_cast<double>(i % 100000);
            double x, y, k = 0, lat2, lon2;
            tarvex::GeoToTransverseMercator(lat, lon, x, y, k);
            tarvex::TransverseMercatorToGeo(x, y, 1.0, lat2, lon2);
            sum += lat2 + lon2;
        }
        benchmark::DoNotOptimize(sum);
    }
    // One item is a point taken both ways, hence two conversions.
    state.SetItemsProcessed(state.iterations() * n);
    tarvex::ReleaseProjection();
}

void BM_SeriesForthAndBack(benchmark::State& state) { ProjectForthAndBack(state, nullptr); }
void BM_ProjForthAndBack(benchmark::State& state) {
    ProjectForthAndBack(state, "+init=epsg:32633");
}

void BM_LoadCatalogue(benchmark::State& state) {
    std::vector<std::string> catalog;
    for (auto _ : state) benchmark::DoNotOptimize(tarvex::LoadCsCatalog(catalog, "", ""));
    state.counters["entries"] = static_cast<double>(catalog.size());
}

// Loads the catalogue before the loop, so only the search is timed; the result vector is reused
// from pass to pass.
void BM_FindInCatalogue(benchmark::State& state) {
    std::vector<std::string> catalog, result;
    tarvex::LoadCsCatalog(catalog, "", "");
    for (auto _ : state)
        benchmark::DoNotOptimize(tarvex::FilterCsCatalog("utm zone 33", catalog, result));
}

}  // namespace

// The argument is the number of points in one pass, read back through state.range(0).
BENCHMARK(BM_SeriesForthAndBack)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjForthAndBack)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindInCatalogue)->Unit(benchmark::kMillisecond);
