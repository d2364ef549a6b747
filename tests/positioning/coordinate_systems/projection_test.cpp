/*
 * Checks conversion between latitude/longitude and projected coordinates in two modes: a
 * Transverse Mercator series and a definition handed to PROJ. SetupProjection picks the mode and
 * keeps it as shared state for GeoToTransverseMercator and TransverseMercatorToGeo, so a set-up
 * has to come before these calls. The series gives unscaled metres from the central meridian,
 * which the caller turns into UTM; PROJ mode gives finished coordinates of the target system. The
 * fixture resets the settings around each test and releases the projection afterwards.
 */
#include "positioning/projection.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "settings/cs_info.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/real_fixtures.h"

namespace tarvex {
namespace {

constexpr double kWgs84A = 6378137.0;
constexpr double kWgs84Rf = 298.257223563;

struct UtmCase {
    const char* what;
    double lon, lat, cm;
    bool south;
    double easting, northing;  // cs2cs, WGS 84, k0 0.9996
};

// References from `cs2cs +proj=latlong +datum=WGS84 +to +proj=utm …` (PROJ 9.1).
const UtmCase kUtmCases[] = {
    {"zone 33 meridian", 15, 52, 15, false, 500000.0000, 5761038.2126},
    {"equator, zone 31 edge", 0, 0, 3, false, 166021.4431, 0},
    {"Eiffel Tower", 2.294481, 48.858370, 3, false, 448250.5768, 5411951.5880},
    {"southern zone 32", 9.2, -33, 9, true, 518683.1823, 6348695.2962},
};

// The UTM rule every caller applies to the series.
void SeriesToUtm(double lat, double lon, bool south, double& X, double& Y) {
    // The series knows nothing of the UTM scale, the false easting or the southern false northing,
    // so they are added here. For the southern zone 32 case the scaled y is -3651304.7038, and
    // adding 10000000 gives 6348695.2962.
    double x, y, k;
    ASSERT_TRUE(GeoToTransverseMercator(lat, lon, x, y, k));
    X = 0.9996 * x + 500000;
    Y = 0.9996 * y + (south ? 10000000 : 0);
}

class Projection : public ::testing::Test {
protected:
    void SetUp() override { ResetSettings(); }
    void TearDown() override {
        ReleaseProjection();
        ResetSettings();
    }
};

TEST_F(Projection, SeriesMatchesReferenceWithinAMillimetre) {
    for (const auto& c : kUtmCases) {
        // The central meridian is part of the set-up and differs between the cases, so the set-up
        // is repeated for each one.
        ASSERT_TRUE(SetupProjection(c.cm, kWgs84A, kWgs84Rf, nullptr));
        double X, Y;
        SeriesToUtm(c.lat, c.lon, c.south, X, Y);
        EXPECT_NEAR(X, c.easting, 1e-3) << c.what;
        EXPECT_NEAR(Y, c.northing, 1e-3) << c.what;
    }
}

TEST_F(Projection, SeriesOriginHasUnitScale) {
    ASSERT_TRUE(SetupProjection(3, kWgs84A, kWgs84Rf, nullptr));
    // The start values are all wrong on purpose, so the exact results below must have been written
    // by the call.
    double x = 1, y = 1, k = 0;
    ASSERT_TRUE(GeoToTransverseMercator(0, 3, x, y, k));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(k, 1);
    double X, Y;
    SeriesToUtm(0, 3, false, X, Y);
    EXPECT_EQ(X, 500000);
    EXPECT_EQ(Y, 0);
    SeriesToUtm(0, 3, true, X, Y);
    EXPECT_EQ(Y, 10000000);
}

TEST_F(Projection, SeriesRoundTripWithinAZone) {
    const double cm = 21;
    ASSERT_TRUE(SetupProjection(cm, kWgs84A, kWgs84Rf, nullptr));
    for (double lat = -80; lat <= 80; lat += 5) {
        for (double dlon = -3; dlon <= 3; dlon += 0.75) {
            double x, y, k, lat2, lon2;
            ASSERT_TRUE(GeoToTransverseMercator(lat, cm + dlon, x, y, k));
            // The forward result is scaled by hand and the same 0.9996 is passed to the inverse,
            // which has to divide it out again. Passing 1 here would shift the latitude and the
            // longitude offset by about 0.04 percent.
            ASSERT_TRUE(TransverseMercatorToGeo(0.9996 * x, 0.9996 * y, 0.9996, lat2, lon2));
            // The tolerance is in degrees: 1e-8 degrees of latitude is about a millimetre on the
            // ground. It is doubled beyond 75 degrees.
            const double tol = std::fabs(lat) <= 75 ? 1e-8 : 2e-8;
            EXPECT_NEAR(lat2, lat, tol) << lat << " " << dlon;
            EXPECT_NEAR(lon2, cm + dlon, tol) << lat << " " << dlon;
        }
    }
}

TEST_F(Projection, KilometreConveniencesUseUtmScale) {
    float x, y, lat, lon;
    // This call takes the central meridian 15 as an argument and works without a set-up made by
    // the test; the set-up below serves SeriesToUtm.
    EXPECT_EQ(GeoToUtmKm(52, 16, x, y, 0, 15), 0);
    ASSERT_TRUE(SetupProjection(15, kWgs84A, kWgs84Rf, nullptr));
    double X, Y;
    SeriesToUtm(52, 16, false, X, Y);
    // The kilometre x is counted from the central meridian, so the false easting of 500000 is
    // taken off before comparing.
    EXPECT_NEAR(x, (X - 500000) / 1000, 1e-3);
    // The tolerance is wider than for x because these are floats: near 5760 km neighbouring float
    // values lie about half a metre apart.
    EXPECT_NEAR(y, Y / 1000, 1e-2);
    EXPECT_EQ(UtmKmToGeo(lat, lon, x, y, 0, 15), 0);
    EXPECT_NEAR(lat, 52, 1e-4);
    EXPECT_NEAR(lon, 16, 1e-4);
}

// Reference pairs from other software, where the series is meant to hold (one zone).
TEST_F(Projection, SeriesAgreesWithPublishedUtmPairs) {
    TARVEX_REAL_FIXTURE_OR_SKIP(file, "proj_utm/utm_reference_pairs.csv");
    std::ifstream in(file);
    ASSERT_TRUE(in) << "cannot read " << file;
    std::string line;
    std::getline(in, line);
    int checked = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, ',');) f.push_back(cell);
        // Column ten holds the direction of the pair. Rows with fewer than ten cells or another
        // direction are passed over.
        if (f.size() < 10 || f[9] != "forward") continue;
        const bool grs80 = f[3].find("GRS80") != std::string::npos;
        if (!grs80 && f[3].find("WGS84") == std::string::npos) continue;
        const double lat = std::stod(f[1]), lon = std::stod(f[2]);
        const int zone = std::stoi(f[4]);
        // Zones are six degrees wide and zone 1 is centred on -177, so zone 33 gives 6 * 33 - 183
        // = 15.
        const double cm = 6.0 * zone - 183;
        // References outside their own zone's three degrees, or beyond 80 degrees of latitude, are
        // not what the series is held to here.
        if (std::fabs(lon - cm) > 3 || std::fabs(lat) > 80) continue;
        const bool south = f[5] == "south";
        // GRS80 and WGS 84 share the semi-major axis, so the inverse flattening is the one value
        // that changes.
        ASSERT_TRUE(SetupProjection(cm, kWgs84A, grs80 ? 298.257222101 : kWgs84Rf, nullptr));
        double X, Y;
        SeriesToUtm(lat, lon, south, X, Y);
        // Some references are printed to the centimetre only.
        const double tol = f[8].starts_with("0.01 m") ? 0.01 : 1e-3;
        EXPECT_NEAR(X, std::stod(f[6]), tol) << f[0];
        EXPECT_NEAR(Y, std::stod(f[7]), tol) << f[0];
        ++checked;
    }
    // Without this count, a fixture whose rows were all filtered out would pass without comparing
    // anything.
    EXPECT_GT(checked, 5);
}

TEST_F(Projection, ProjModeMatchesReferenceWithinATenthOfAMillimetre) {
    const struct {
        const char* def;
        const UtmCase& c;
    } cases[] = {{"+init=epsg:32633", kUtmCases[0]},
                 {"+init=epsg:32631", kUtmCases[1]},
                 {"+init=epsg:32631", kUtmCases[2]},
                 {"+init=epsg:32732", kUtmCases[3]}};
    for (const auto& [def, c] : cases) {
        std::string error;
        ASSERT_TRUE(SetupProjection(0, kWgs84A, kWgs84Rf, def, &error)) << error;
        ASSERT_TRUE(IsProjMode());
        double x, y, k = 42;
        ASSERT_TRUE(GeoToTransverseMercator(c.lat, c.lon, x, y, k));
        EXPECT_EQ(k, 42) << "PROJ mode leaves the scale alone";
        EXPECT_NEAR(x, c.easting, 1e-4) << def << " " << c.what;
        EXPECT_NEAR(y, c.northing, 1e-4) << def << " " << c.what;
        double lat, lon;
        // The scale argument 123 is absurd on purpose: in PROJ mode the definition holds the
        // scale, so the argument must have no effect on the way back.
        ASSERT_TRUE(TransverseMercatorToGeo(x, y, 123, lat, lon));
        EXPECT_NEAR(lat, c.lat, 1e-9);
        EXPECT_NEAR(lon, c.lon, 1e-9);
    }
}

TEST_F(Projection, ProjModeKeepsTheSystemsUnits) {
    ASSERT_TRUE(SetupProjection(0, kWgs84A, kWgs84Rf, "+init=epsg:2263"));
    double x, y, k;
    ASSERT_TRUE(GeoToTransverseMercator(40.748433, -73.985656, x, y, k));
    EXPECT_NEAR(x, 988224.4267, 1e-3);  // US survey feet
    EXPECT_NEAR(y, 211951.3035, 1e-3);

    // The target is itself a latitude/longitude system, so nothing is projected and the point must
    // come back unchanged, though with x as the longitude while the call takes the latitude first.
    ASSERT_TRUE(SetupProjection(0, kWgs84A, kWgs84Rf, "+init=epsg:4326"));
    EXPECT_TRUE(IsProjTargetLatLong());
    ASSERT_TRUE(GeoToTransverseMercator(52.25, 15.5, x, y, k));
    EXPECT_NEAR(x, 15.5, 1e-12);  // degrees, longitude first
    EXPECT_NEAR(y, 52.25, 1e-12);
}

TEST_F(Projection, ProjModeUsesTheGpsDatum) {
    PositioningSettings& s = AppPositioningSettings();
    s.m_bUseWgs84 = 0;
    s.m_dDatumA = 6378137;
    s.m_dDatumInvFlattening = 298.257223563;
    // A shift of 100 m along the geocentric X axis moves a point at longitude 15 by -100 *
    // sin(15°), about 25.9 m to the west. That is why the easting below is 499974.13 and not
    // 500000.
    s.m_dDatumDx = 100;
    ASSERT_TRUE(SetupProjection(0, kWgs84A, kWgs84Rf, "+init=epsg:32633"));
    double x, y, k;
    ASSERT_TRUE(GeoToTransverseMercator(52, 15, x, y, k));
    EXPECT_NEAR(x, 499974.1287, 1e-3);
    EXPECT_NEAR(y, 5760962.1278, 1e-3);
}

TEST_F(Projection, CatalogueSourcesInitialise) {
    // The part before the colon names a different catalogue in each of these definitions, so the
    // test also needs those catalogues to be installed where PROJ looks for them.
    for (const char* def : {"+init=esri:102100", "+init=IGNF:LAMB93", "+init=nad83:3001",
                            "+init=world:bng", "+init=epsg:4326"}) {
        std::string error;
        EXPECT_TRUE(SetupProjection(0, kWgs84A, kWgs84Rf, def, &error)) << def << ": " << error;
    }
}

// A refused definition must not quietly turn into UTM coordinates labelled as PROJ ones.
TEST_F(Projection, RefusedDefinitionFailsConversions) {
    const struct {
        const char* def;
        const char* reason;
    } cases[] = {{"+proj=foo", "Unknown projection"},
                 {"+init=epsg:999999", ""},
                 {"+proj=utm +zone=99", "utm: Invalid value for zone"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SetupProjection(3, kWgs84A, kWgs84Rf, c.def, &error)) << c.def;
        EXPECT_TRUE(error.starts_with("PROJ definition error: ")) << error;
        EXPECT_GT(error.size(), std::string("PROJ definition error: ").size()) << c.def;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A refusal leaves a third state: PROJ mode is off, yet the conversions below fail instead
        // of falling back to the series.
        EXPECT_FALSE(IsProjMode());
        // The variables start at zero so that HUGE_VAL in x can come only from the failed call.
        double x = 0, y = 0, k = 0, lat = 0, lon = 0;
        EXPECT_FALSE(GeoToTransverseMercator(0, 3, x, y, k));
        EXPECT_EQ(x, HUGE_VAL);
        EXPECT_FALSE(TransverseMercatorToGeo(0, 0, 0.9996, lat, lon));
    }
    // A later set-up without a definition is the series again.
    ASSERT_TRUE(SetupProjection(3, kWgs84A, kWgs84Rf, nullptr));
    double x, y, k;
    EXPECT_TRUE(GeoToTransverseMercator(0, 3, x, y, k));
    EXPECT_EQ(x, 0);
}

// An untransformable point comes back as a failure, never as finite garbage.
TEST_F(Projection, PointOutsideTheWorldIsFlagged) {
    ASSERT_TRUE(SetupProjection(0, kWgs84A, kWgs84Rf, "+init=epsg:32633"));
    double x = 0, y = 0, k = 0;
    // Latitude 95 lies beyond the pole. Both outputs are set to HUGE_VAL, so a caller that ignores
    // the return value still gets no plausible coordinate.
    EXPECT_FALSE(GeoToTransverseMercator(95, 15, x, y, k));
    EXPECT_EQ(x, HUGE_VAL);
    EXPECT_EQ(y, HUGE_VAL);
    // The next point converts normally.
    EXPECT_TRUE(GeoToTransverseMercator(52, 15, x, y, k));
    EXPECT_NEAR(x, 500000, 1e-4);
}

TEST_F(Projection, SetupWithoutDefinitionReturnsToSeries) {
    ASSERT_TRUE(SetupProjection(15, kWgs84A, kWgs84Rf, "+init=epsg:32633"));
    ASSERT_TRUE(IsProjMode());
    ASSERT_TRUE(SetupProjection(15, kWgs84A, kWgs84Rf, nullptr));
    EXPECT_FALSE(IsProjMode());
    double x, y, k;
    ASSERT_TRUE(GeoToTransverseMercator(52, 15, x, y, k));
    // The x value tells the modes apart: on the central meridian the series gives 0, where the
    // PROJ definition used above would give 500000.
    EXPECT_NEAR(x, 0, 1e-9);
}

// Minutes come back without a sign and the degrees are an int, so for -0.5 the numbers are 0 and
// 30, the same as for 0.5. The minus sign survives in the text alone, which is why a caller must
// not rebuild the value from the two numbers.
TEST(FormatDegMin, SignAndText) {
    const struct {
        double value;
        int degrees;
        double minutes;
        const char* text;
    } cases[] = {{12.5, 12, 30.0, "12:30.000000'"},
                 {-12.25, -12, 15.0, "-12:15.000000'"},
                 {-0.5, 0, 30.0, "-0:30.000000'"},
                 {0.5, 0, 30.0, "0:30.000000'"},
                 {0, 0, 0, "0:0.000000'"}};
    for (const auto& c : cases) {
        int d = 99;
        double m = 99;
        std::string text;
        const int n = FormatDegMin(c.value, d, m, &text);
        EXPECT_EQ(d, c.degrees) << c.value;
        EXPECT_NEAR(m, c.minutes, 1e-9) << c.value;
        EXPECT_EQ(text, c.text);
        // The return value is the length of the text.
        EXPECT_EQ(n, static_cast<int>(text.size()));
    }
}

}  // namespace
}  // namespace tarvex
