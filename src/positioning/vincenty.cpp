// Variable names follow the NGS routines: r = 1 − f; tu reduced-latitude tangent, su, cu
// its sine and cosine; sa sin α (azimuth at the equator), c2a cos²α; y, sy, cy the
// angular distance σ with its sine and cosine; cz cos 2σm; e = cos 2σ·… as in the source.
#include "positioning/vincenty.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "settings/cs_info.h"

namespace tarvex {

namespace {
constexpr double kEps = 5e-14;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;
}  // namespace

// The unknown is y: the loop feeds each estimate back into the series until two passes agree
// within kEps, then the end point follows in closed form. With f = 0, d is 0 and c is 1, so y is
// distance / a after one pass.
int VincentyDirect(double lat1, double lon1, double& lat2, double& lon2, double azimuth,
                   double& backAzimuth, double distance, double a, double f) {
    const double r = 1 - f;
    double tu = r * std::tan(lat1);
    const double sf = std::sin(azimuth), cf = std::cos(azimuth);
    double baz = 0;
    // Twice the angular distance from the equator crossing to the start point; baz + y in the loop
    // is then 2σm.
    if (cf != 0) baz = 2 * std::atan2(tu, cf);
    const double cu = 1 / std::sqrt(tu * tu + 1);
    const double su = tu * cu;
    const double sa = cu * sf;
    const double c2a = 1 - sa * sa;
    double x = std::sqrt((1 / r / r - 1) * c2a + 1) + 1;
    x = (x - 2) / x;
    double c = (x * x / 4 + 1) / (1 - x);
    double d = (0.375 * x * x - 1) * x;
    tu = distance / r / a / c;
    double y = tu;
    double sy, cy, cz, e;
    int iterations = 0;
    do {
        sy = std::sin(y);
        cy = std::cos(y);
        cz = std::cos(baz + y);
        e = 2 * cz * cz - 1;
        // c has done its work in tu and now keeps the previous y for the convergence test.
        c = y;
        x = e * cy;
        const double yy = 2 * e - 1;
        y = (((4 * sy * sy - 3) * yy * cz * d / 6 + x) * d / 4 - cz) * sy * d + tu;
        // The finite test is needed because a comparison with NaN is false, which would end the
        // loop as if it had converged.
        if (++iterations > kVincentyMaxIterations || !std::isfinite(y)) {
            lat2 = lon2 = backAzimuth = kNaN;
            return -1;
        }
    } while (std::fabs(y - c) > kEps);

    // From here baz is the north component of the course at the end point, used for both the
    // latitude and the back azimuth.
    baz = cu * cy * cf - su * sy;
    lat2 = std::atan2(su * cy + cu * sy * cf, r * std::sqrt(sa * sa + baz * baz));
    x = std::atan2(sy * sf, cu * cy - su * sy * cf);
    c = ((-3 * c2a + 4) * f + 4) * c2a * f / 16;
    d = ((e * cy * c + cz) * sy * c + y) * sa;
    // x is the longitude difference on the auxiliary sphere; the rest corrects it for the
    // flattening. The sum is not wrapped: lon1 = 3 and x = 1 give 4, beyond π.
    lon2 = lon1 + x - (1 - c) * d * f;
    backAzimuth = std::atan2(sa, baz) + kPi;
    return 0;
}

int VincentyInverse(double lat1, double lon1, double lat2, double lon2, double& azimuth,
                    double& backAzimuth, double& distance, double a, double f) {
    // The loop divides by sin σ, which is 0 here; the answer is known without it.
    if (lat1 == lat2 && lon1 == lon2) {
        azimuth = backAzimuth = distance = 0;
        return 0;
    }
    const double r = 1 - f;
    double tu1 = r * std::tan(lat1);
    double tu2 = r * std::tan(lat2);
    const double cu1 = 1 / std::sqrt(tu1 * tu1 + 1);
    const double su1 = cu1 * tu1;
    const double cu2 = 1 / std::sqrt(tu2 * tu2 + 1);
    // These are products of the reduced latitudes, not azimuths yet: s = cu1·cu2, baz = cu1·sin
    // U2, faz = su1·sin U2. They stay fixed while the loop refines the longitude difference x.
    double s = cu1 * cu2;
    const double baz = s * tu2;
    double faz = baz * tu1;
    double x = lon2 - lon1;
    double sx, cx, sy, cy, y, c2a, cz, e, c, d;
    int iterations = 0;
    do {
        sx = std::sin(x);
        cx = std::cos(x);
        tu1 = cu2 * sx;
        tu2 = baz - su1 * cu2 * cx;
        sy = std::sqrt(tu1 * tu1 + tu2 * tu2);
        cy = s * cx + faz;
        y = std::atan2(sy, cy);
        const double sa = s * sx / sy;
        c2a = 1 - sa * sa;
        cz = faz + faz;
        // Along the equator c2a is 0 and the division would be 0/0; cz then stays 0, which is
        // harmless because the series terms it enters vanish with c2a.
        if (c2a > 0) cz = -cz / c2a + cy;
        e = cz * cz * 2 - 1;
        c = ((-3 * c2a + 4) * f + 4) * c2a * f / 16;
        d = x;
        x = ((e * cy * c + cz) * sy * c + y) * sa;
        x = (1 - c) * x * f + lon2 - lon1;
        // Nearly antipodal points make λ oscillate for ever (or sin σ vanish).
        if (++iterations > kVincentyMaxIterations || !std::isfinite(x)) {
            azimuth = backAzimuth = distance = kNaN;
            return -1;
        }
    } while (std::fabs(d - x) > kEps);

    // tu1 and tu2 still hold the east and north components from the last pass. This azimuth lies
    // within ±π, the back azimuth between 0 and 2π.
    azimuth = std::atan2(tu1, tu2);
    backAzimuth = std::atan2(cu1 * sx, baz * cx - su1 * cu2) + kPi;
    x = std::sqrt((1 / r / r - 1) * c2a + 1) + 1;
    x = (x - 2) / x;
    c = 1 - x;
    c = (x * x / 4 + 1) / c;
    d = (0.375 * x * x - 1) * x;
    x = e * cy;
    s = 1 - e - e;
    distance = ((((sy * sy * 4 - 3) * s * cz * d / 6 - x) * d / 4 + cz) * sy * d + y) * c * a * r;
    return 0;
}

int GeodesicDistanceXY(double lon1, double lat1, double lon2, double lat2, double& eastWest,
                       double& northSouth, double& total) {
    // The degree factor of the exporters' files (π rounded to 3.141592654).
    constexpr double kDegToRad = 0.017453292522222223;
    const TEllipsoid& ell = EllipsoidOf(g_CsSettings);
    const double a = ell.a, f = 1 / ell.inverseFlattening;
    const double p1 = lat1 * kDegToRad, l1 = lon1 * kDegToRad;
    const double p2 = lat2 * kDegToRad, l2 = lon2 * kDegToRad;
    double az, baz;
    int rc = 0;
    // VincentyInverse takes latitude first, unlike this function. All three calls run even after a
    // failure, so just the distances that failed are NaN, and one -1 is enough to make rc nonzero.
    rc |= VincentyInverse(p1, l1, p1, l2, az, baz, eastWest, a, f);
    rc |= VincentyInverse(p1, l1, p2, l1, az, baz, northSouth, a, f);
    rc |= VincentyInverse(p1, l1, p2, l2, az, baz, total, a, f);
    return rc == 0 ? 0 : -1;
}

}  // namespace tarvex
