#include "positioning/vincenty.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "settings/cs_info.h"

namespace tarvex {
namespace {

constexpr double kA = 6378137.0;
constexpr double kF = 1 / 298.257223563;
constexpr double kRad = std::numbers::pi / 180;
constexpr double kPi = std::numbers::pi;

// References from `geod +ellps=WGS84 -I` (PROJ 9.1).
TEST(Vincenty, InverseMatchesReference) {
    double az, baz, s;
    ASSERT_EQ(VincentyInverse(0, 0, 0, 1 * kRad, az, baz, s, kA, kF), 0);
    EXPECT_NEAR(s, 111319.491, 1e-3);
    EXPECT_NEAR(az, kPi / 2, 1e-12);
    EXPECT_NEAR(baz, 3 * kPi / 2, 1e-12);

    ASSERT_EQ(
        VincentyInverse(45.5 * kRad, -73.5 * kRad, 45.6 * kRad, -73.3 * kRad, az, baz, s, kA, kF),
        0);
    EXPECT_NEAR(s, 19168.751, 1e-3);
    EXPECT_NEAR(az / kRad, 54.491415211, 1e-8);
}

TEST(Vincenty, DirectReachesThePole) {
    double lat2, lon2, baz;
    ASSERT_EQ(VincentyDirect(0, 0, lat2, lon2, 0, baz, 10001965.73, kA, kF), 0);
    // 1 mm along the meridian near the pole is about 1.6e-10 rad.
    EXPECT_NEAR(lat2, kPi / 2, 1.6e-10);
}

TEST(Vincenty, IdenticalPointsAreZeroApart) {
    for (double lat : {0.0, 0.7, -1.2}) {
        double az = 1, baz = 1, s = 1;
        ASSERT_EQ(VincentyInverse(lat, 0.3, lat, 0.3, az, baz, s, kA, kF), 0);
        EXPECT_EQ(s, 0);
    }
}

TEST(Vincenty, DirectThenInverseRoundTrips) {
    const struct {
        double lat, lon, az, s;
    } cases[] = {{52 * kRad, 15 * kRad, 30 * kRad, 12345.678},
                 {-33 * kRad, 9.2 * kRad, 200 * kRad, 850000},
                 {10 * kRad, -170 * kRad, 95 * kRad, 5000000},
                 {70 * kRad, 0, 359 * kRad, 150}};
    for (const auto& c : cases) {
        double lat2, lon2, baz, az, baz2, s;
        ASSERT_EQ(VincentyDirect(c.lat, c.lon, lat2, lon2, c.az, baz, c.s, kA, kF), 0);
        ASSERT_EQ(VincentyInverse(c.lat, c.lon, lat2, lon2, az, baz2, s, kA, kF), 0);
        // Relative 1e-9, but no finer than a micrometre on short lines (rounding of the
        // series terms, the same in the independent reference).
        EXPECT_NEAR(s, c.s, std::max(1e-9 * c.s, 1e-6));
        EXPECT_NEAR(std::remainder(az - c.az, 2 * kPi), 0, 1e-9);
        EXPECT_NEAR(std::remainder(baz2 - baz, 2 * kPi), 0, 1e-9);
    }
}

// Nearly antipodal points used to hang the planner; now they come back as a failure.
TEST(Vincenty, NearlyAntipodalPointsFailWithinTheCap) {
    double az, baz, s;
    EXPECT_EQ(VincentyInverse(0, 0, 0.5 * kRad, 179.7 * kRad, az, baz, s, kA, kF), -1);
    EXPECT_TRUE(std::isnan(s));
    EXPECT_EQ(VincentyInverse(0, 0, 0, kPi, az, baz, s, kA, kF), -1);
}

TEST(Vincenty, GeodesicDistanceXYUsesCurrentEllipsoid) {
    ResetCsSettings();
    double ew, ns, total;
    ASSERT_EQ(GeodesicDistanceXY(15, 52, 15, 52.01, ew, ns, total), 0);
    EXPECT_EQ(ew, 0);  // same meridian
    EXPECT_NEAR(ns, total, 1e-9);
    EXPECT_NEAR(ns, 1113.0, 1.0);

    ASSERT_EQ(GeodesicDistanceXY(0, 0, 1, 0, ew, ns, total), 0);
    EXPECT_NEAR(ew, 111319.491, 1e-3);
    g_CsSettings.m_nEllipsoid = 5;  // International 1924: a larger equator
    ASSERT_EQ(GeodesicDistanceXY(0, 0, 1, 0, ew, ns, total), 0);
    EXPECT_NEAR(ew, 6378388.0 * kRad, 1e-3);
    ResetCsSettings();
}

}  // namespace
}  // namespace tarvex
