// Notation (Snyder): φ latitude, λ longitude, e² first and e′² second eccentricity
// squared, N radius of curvature in the prime vertical, T = tan²φ, C = e′² cos²φ,
// A = (λ − λ0) cos φ, M meridian distance from the equator; in the inverse μ rectifying
// latitude, φ1 footprint latitude, R1 meridional radius of curvature at φ1.
#include "positioning/transverse_mercator.h"

#include <cmath>

namespace tarvex {

namespace {

// Multiplying by π / 180 turns degrees into radians, and the inverse divides by it to return
// degrees.
constexpr double kDegToRad = 0.017453292519943295;

struct Eccentricity {
    double e2;   // e²
    double ep2;  // e′²
};

// inverseFlattening must not be 0, since it is a divisor. The WGS 84 value 298.257223563 gives f ≈
// 0.00335281, e² ≈ 0.00669438 and e′² ≈ 0.00673950.
Eccentricity EccentricityOf(double inverseFlattening) {
    const double f = 1.0 / inverseFlattening;
    const double e2 = 2 * f - f * f;
    return {e2, e2 / (1 - e2)};
}

// Snyder 3-21.
double MeridianDistance(double a, double e2, double phi) {
    // The series stops at e⁶. Each term is odd in phi, so the distance is 0 at the equator and
    // negative south of it.
    const double e4 = e2 * e2, e6 = e4 * e2;
    return a * ((1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256) * phi -
                (3 * e2 / 8 + 3 * e4 / 32 + 45 * e6 / 1024) * std::sin(2 * phi) +
                (15 * e4 / 256 + 45 * e6 / 1024) * std::sin(4 * phi) -
                (35 * e6 / 3072) * std::sin(6 * phi));
}

}  // namespace

void TmForward(const TmParameters& p, double lat, double lon, double& x, double& y, double& k) {
    const auto [e2, ep2] = EccentricityOf(p.inverseFlattening);
    const double phi = lat * kDegToRad;
    const double lambda = lon * kDegToRad;
    const double lambda0 = p.lon0 * kDegToRad;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi), tanPhi = std::tan(phi);

    // Snyder 4-20, 8-13, 8-14, 8-15.
    const double N = p.a / std::sqrt(1 - e2 * sinPhi * sinPhi);
    const double T = tanPhi * tanPhi;
    const double C = ep2 * cosPhi * cosPhi;
    // The difference is taken as it stands: lon 179 with lon0 −177 gives 356°, not −4°, so both
    // must be given on the same turn.
    const double A = (lambda - lambda0) * cosPhi;
    const double M = MeridianDistance(p.a, e2, phi);
    // Subtracting M0 makes y zero where the central meridian meets lat0.
    const double M0 = MeridianDistance(p.a, e2, p.lat0 * kDegToRad);
    // x uses only odd powers of A, y and k only even ones, so points mirrored across the central
    // meridian differ only in the sign of x.
    const double A2 = A * A, A3 = A2 * A, A4 = A3 * A, A5 = A4 * A, A6 = A5 * A;

    // Snyder 8-9.
    x = N * (A + (1 - T + C) * A3 / 6 + (5 - 18 * T + T * T + 72 * C - 58 * ep2) * A5 / 120);
    // Snyder 8-10.
    y = M - M0 +
        N * tanPhi *
            (A2 / 2 + (5 - T + 9 * C + 4 * C * C) * A4 / 24 +
             (61 - 58 * T + T * T + 600 * C - 330 * ep2) * A6 / 720);
    // Snyder 8-11.
    k = 1 + (1 + C) * A2 / 2 + (5 - 4 * T + 42 * C + 13 * C * C - 28 * ep2) * A4 / 24 +
        (61 - 148 * T + 16 * T * T) * A6 / 720;
}

// x and y must come without false easting and northing, and k0 must not be 0. With x = 0, D is 0
// and the result is lon0 and the footprint latitude itself.
void TmInverse(const TmParameters& p, double x, double y, double k0, double& lat, double& lon) {
    const auto [e2, ep2] = EccentricityOf(p.inverseFlattening);
    const double e4 = e2 * e2, e6 = e4 * e2;
    const double M0 = MeridianDistance(p.a, e2, p.lat0 * kDegToRad);

    // Snyder 8-24, 8-19, 8-20, 3-24.
    const double sq = std::sqrt(1 - e2);
    const double e1 = (1 - sq) / (1 + sq);
    // M0 is an unscaled length, so y is freed of k0 before the two are added. The divisor repeats
    // the phi coefficient of MeridianDistance; the two must keep the same terms.
    const double mu = (M0 + y / k0) / (p.a * (1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256));
    const double e1_2 = e1 * e1, e1_3 = e1_2 * e1, e1_4 = e1_3 * e1;
    const double phi1 = mu + (3 * e1 / 2 - 27 * e1_3 / 32) * std::sin(2 * mu) +
                        (21 * e1_2 / 16 - 55 * e1_4 / 32) * std::sin(4 * mu) +
                        (151 * e1_3 / 96) * std::sin(6 * mu);

    // Snyder 8-21 to 8-25.
    const double sinPhi1 = std::sin(phi1), cosPhi1 = std::cos(phi1), tanPhi1 = std::tan(phi1);
    // These are taken at the footprint latitude, as the point's own latitude is not known yet.
    const double C1 = ep2 * cosPhi1 * cosPhi1;
    const double T1 = tanPhi1 * tanPhi1;
    const double w = 1 - e2 * sinPhi1 * sinPhi1;
    const double N1 = p.a / std::sqrt(w);
    const double R1 = p.a * (1 - e2) / std::pow(w, 1.5);
    // Here x is freed of k0 too: on the equator, x = 100000 with k0 = 1 gives D ≈ 0.01568.
    const double D = x / (N1 * k0);
    const double D2 = D * D, D3 = D2 * D, D4 = D3 * D, D5 = D4 * D, D6 = D5 * D;

    // Snyder 8-17.
    const double phi =
        phi1 - (N1 * tanPhi1 / R1) *
                   (D2 / 2 - (5 + 3 * T1 + 10 * C1 - 4 * C1 * C1 - 9 * ep2) * D4 / 24 +
                    (61 + 90 * T1 + 298 * C1 + 45 * T1 * T1 - 252 * ep2 - 3 * C1 * C1) * D6 / 720);
    // Snyder 8-18.
    const double lambda =
        p.lon0 * kDegToRad +
        (D - (1 + 2 * T1 + C1) * D3 / 6 +
         (5 - 2 * C1 + 28 * T1 - 3 * C1 * C1 + 8 * ep2 + 24 * T1 * T1) * D5 / 120) /
            cosPhi1;

    lat = phi / kDegToRad;
    // The longitude is not wrapped: 4° east of lon0 = 177 comes out as 181.
    lon = lambda / kDegToRad;
}

}  // namespace tarvex
