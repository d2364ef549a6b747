/*
 * Converts between geographic and plane coordinates through one shared state, in one of two modes.
 * SetupProjection must run first: without a definition the conversions use the transverse Mercator
 * series, with one they go through a pair of PROJ transformers. If PROJ refuses the set-up, both
 * general conversions fail until the next set-up or release. The kilometre functions use the
 * series in either mode.
 */
#include "positioning/projection.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/c_locale.h"
#include "positioning/gps_datum.h"
#include "positioning/proj_library.h"
#include "positioning/transverse_mercator.h"

namespace tarvex {

namespace {

struct ProjectionState {
    TmParameters series;
    std::unique_ptr<projlib::Crs> source;  // geographic system of the GPS datum
    std::unique_ptr<projlib::Crs> target;  // the chosen system
    std::unique_ptr<projlib::Transformer> forward;
    std::unique_ptr<projlib::Transformer> inverse;
    // Needed because a refused set-up leaves no transformer, which looks just like series mode;
    // without the flag the conversions would quietly return series coordinates.
    bool failed = false;  // the last set-up named a system PROJ refused
};

ProjectionState g_state;

void FreeProjObjects() {
    g_state.forward.reset();
    g_state.inverse.reset();
    g_state.source.reset();
    g_state.target.reset();
}

bool MakeCrs(const std::string& definition, std::unique_ptr<projlib::Crs>& crs,
             std::string* error) {
    std::string reason;
    crs = projlib::Crs::Create(definition, &reason);
    if (crs) return true;
    if (error) *error = "PROJ definition error: " + reason;
    return false;
}

}  // namespace

bool SetupProjection(double centralMeridian, double a, double inverseFlattening,
                     const char* definition, std::string* error) {
    g_state.series = TmParameters{a, inverseFlattening, 0.0, centralMeridian};
    g_state.failed = false;
    // The objects go before the caches: ClearCaches can clean up at once only when no PROJ object
    // is alive.
    FreeProjObjects();
    projlib::ClearCaches();
    if (definition == nullptr) return true;

    const std::string datum = BuildProjLatLongDefinition();
    // The target is tried only after the source succeeded, so the error text names the first
    // definition refused.
    bool ok = MakeCrs(datum, g_state.source, error) && MakeCrs(definition, g_state.target, error);
    if (g_state.source)
        std::fprintf(stderr, "proj_from = %s\n", g_state.source->Expansion().c_str());
    if (g_state.target)
        std::fprintf(stderr, "proj_to   = %s\n", g_state.target->Expansion().c_str());
    if (ok) {
        std::string reason;
        g_state.forward = projlib::Transformer::Create(*g_state.source, *g_state.target, &reason);
        if (g_state.forward)
            g_state.inverse =
                projlib::Transformer::Create(*g_state.target, *g_state.source, &reason);
        // The inverse is attempted only when the forward exists, so this one test covers both, and
        // reason comes from the one that failed.
        if (!g_state.inverse) {
            ok = false;
            if (error) *error = "PROJ definition error: " + reason;
        }
    }
    if (!ok) {
        FreeProjObjects();
        g_state.failed = true;
    }
    return ok;
}

void ReleaseProjection() {
    FreeProjObjects();
    g_state.failed = false;
    // This drops the current context, so the next call only has to empty the folder list.
    projlib::ClearCaches();
    projlib::ClearSearchFolders();
}

bool IsProjMode() { return g_state.forward != nullptr; }

bool IsProjTargetLatLong() { return g_state.target && g_state.target->IsLatLong(); }

// The scale k is handed to the series alone; in PROJ mode and on failure it keeps the caller's
// value.
bool GeoToTransverseMercator(double lat, double lon, double& x, double& y, double& k) {
    constexpr double kDegToRad = 0.017453292519943295;
    constexpr double kRadToDeg = 57.29577951308232;
    if (g_state.failed) {
        x = y = HUGE_VAL;
        return false;
    }
    if (!IsProjMode()) {
        TmForward(g_state.series, lat, lon, x, y, k);
        return true;
    }
    double u = lon * kDegToRad, v = lat * kDegToRad;
    if (!g_state.forward->Transform(u, v)) {
        x = y = HUGE_VAL;
        return false;
    }
    // Transform returns radians for a geographic target, so x becomes the longitude and y the
    // latitude in degrees.
    const double factor = g_state.target->IsLatLong() ? kRadToDeg : 1.0;
    x = factor * u;
    y = factor * v;
    return true;
}

bool TransverseMercatorToGeo(double x, double y, double k0, double& lat, double& lon) {
    constexpr double kDegToRad = 0.017453292519943295;
    constexpr double kRadToDeg = 57.29577951308232;
    if (g_state.failed) {
        lat = lon = HUGE_VAL;
        return false;
    }
    if (!IsProjMode()) {
        TmInverse(g_state.series, x, y, k0, lat, lon);
        return true;
    }
    double u = x, v = y;
    // Mirrors the forward direction: a geographic target's x and y arrive in degrees, and
    // Transform wants radians. k0 plays no part in PROJ mode.
    if (g_state.target->IsLatLong()) {
        u *= kDegToRad;
        v *= kDegToRad;
    }
    if (!g_state.inverse->Transform(u, v)) {
        lat = lon = HUGE_VAL;
        return false;
    }
    lon = kRadToDeg * u;
    lat = kRadToDeg * v;
    return true;
}

int GeoToUtmKm(float lat, float lon, float& x, float& y, float originLat, float centralMeridian) {
    // The ellipsoid comes from the last SetupProjection, while the origin given here is written
    // into the shared series and stays there.
    g_state.series.lat0 = originLat;
    g_state.series.lon0 = centralMeridian;
    double dx, dy, k;
    TmForward(g_state.series, lat, lon, dx, dy, k);
    // The factor is applied outside the series, so 100000 m gives 99.96 km. The inverse passes the
    // same factor to TmInverse instead.
    x = static_cast<float>(dx * 0.9996 / 1000.0);
    y = static_cast<float>(dy * 0.9996 / 1000.0);
    return 0;
}

int UtmKmToGeo(float& lat, float& lon, float x, float y, float originLat, float centralMeridian) {
    g_state.series.lat0 = originLat;
    g_state.series.lon0 = centralMeridian;
    double dlat, dlon;
    TmInverse(g_state.series, 1000.0 * x, 1000.0 * y, 0.9996, dlat, dlon);
    lat = static_cast<float>(dlat);
    lon = static_cast<float>(dlon);
    return 0;
}

int FormatDegMin(double value, int& degrees, double& minutes, std::string* text) {
    const double magnitude = std::fabs(value);
    const double whole = std::floor(magnitude);
    // The sign goes on the degrees only and minutes are never negative: -12.25 gives -12 and 15,
    // as text "-12:15.000000'".
    degrees = static_cast<int>(whole) * (value < 0 ? -1 : 1);
    minutes = (magnitude - whole) * 60.0;
    if (text == nullptr) return 0;
    CLocaleScope c;
    char buf[64];
    // "%d" of 0 drops the sign, so half a degree west must be spelt out.
    const char* sign = (value < 0 && degrees == 0) ? "-" : "";
    const int n = std::snprintf(buf, sizeof buf, "%s%d:%.6lf'", sign, degrees, minutes);
    *text = buf;
    return n;
}

}  // namespace tarvex
