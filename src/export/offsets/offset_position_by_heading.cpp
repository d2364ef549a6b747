/*
 * Rotates an along and across offset by the heading into east and north parts and adds them to the
 * point, directly or converted to degrees.
 */
#include "export/offsets/offset_position_by_heading.h"

#include <cmath>

#include "export/offsets/legacy_constants.h"

namespace tarvex {
namespace {
constexpr double kEquatorFactor = 6378533.0;
constexpr double kPoleFactor = 6356912.0;
}  // namespace

double OffsetPositionByHeading(double x, double y, double hx, double hy, double along,
                               double across, double& outX, double& outY, double scale,
                               int planar) {
    // Heading (0, 1) with along 10 and across 2 gives east -2 and north 10: positive across goes
    // left.
    const double east = along * hx - across * hy;
    const double north = along * hy + across * hx;
    if (planar) {
        outX = x + scale * east;
        outY = y + scale * north;
        return 0.0;
    }
    const double phi = kLegacyPi * y / (180.0 * scale);
    const double s = std::sin(phi) / kEquatorFactor, c = std::cos(phi) / kPoleFactor;
    const double r = 1.0 / std::sqrt(s * s + c * c);
    const double degreesPerMetre = 180.0 / (kLegacyPi * r);
    outX = x + scale * east * degreesPerMetre;
    outY = y + scale * north * degreesPerMetre;
    return r;
}

}  // namespace tarvex
