#include "export/offsets/along_track_offset.h"

#include <cmath>
#include <vector>

#include "export/offsets/legacy_constants.h"
#include "model/containers/position_array.h"
#include "model/numeric/get_direction.h"
#include "positioning/vincenty.h"
#include "processing/get_normal.h"
#include "settings/cs_info.h"

namespace tarvex {
namespace {

enum RunOff { kInside = 0, kHighEnd = 1, kLowEnd = -1 };

bool OnLine(const TPositionArray& p, int i, int line) {
    return i >= 0 && i <= p.GetLastIndex() && p.GetLine(i) == line;
}

// The next undeleted position of the line after i by step; -1 once the line has ended.
int NextOnLine(const TPositionArray& p, int i, int step, int line) {
    for (i += step; OnLine(p, i, line); i += step)
        if (!p.IsDeleted(i)) return i;
    return -1;
}

// Up to n undeleted positions of the line, from `from` (itself when undeleted) by step.
std::vector<int> Collect(const TPositionArray& p, int from, int step, int n, int line) {
    std::vector<int> out;
    for (int i = from; OnLine(p, i, line) && static_cast<int>(out.size()) < n; i += step)
        if (!p.IsDeleted(i)) out.push_back(i);
    return out;
}

// Direction fitted to the points in the order given: it points from the last towards the
// first. Zero when no direction can be fitted.
void FitDirection(const TrackFrame& frame, const std::vector<int>& points, double& dx, double& dy) {
    dx = dy = 0.0;
    std::vector<double> x, y, t;
    for (int i : points) {
        x.push_back(frame.positions.GetX(i) / frame.coordScale);
        y.push_back(frame.positions.GetY(i) / frame.coordScale);
        t.push_back(frame.positions.GetTime(i));
    }
    get_direction(x.data(), y.data(), t.data(), static_cast<int>(points.size()), dx, dy);
}

// The fit points used inside a line: up to nBack positions after the reached one in time,
// then up to nBack + nForward back in time from the farthest of them.
std::vector<int> FitPointsAround(const TPositionArray& p, int reached, int nBack, int nForward,
                                 int line) {
    const std::vector<int> ahead = Collect(p, reached, -1, nBack, line);
    const int from = ahead.empty() ? reached : ahead.back();
    return Collect(p, from, +1, nBack + nForward, line);
}

struct Geo {
    double lat, lon;
};

}  // namespace

void OffsetPositionPlanar(const TrackFrame& frame, double along, double across, int index,
                          int nBack, int nForward, double* outX, double* outY) {
    const TPositionArray& p = frame.positions;
    if (nBack < 1) nBack = 1;
    if (nForward < 1) nForward = 1;
    const int line = p.GetLine(index);
    double rx = p.GetX(index), ry = p.GetY(index);
    int reached = index;
    RunOff runOff = kInside;
    double dirX = 0.0, dirY = 0.0;

    if (along != 0.0) {
        const int s = along >= 0.0 ? 1 : -1;
        const double target = std::fabs(along);
        double length = 0.0, px = rx, py = ry;
        int prev = index;
        for (int i = NextOnLine(p, index, s, line);; i = NextOnLine(p, i, s, line)) {
            if (i < 0) {
                runOff = s > 0 ? kHighEnd : kLowEnd;
                break;
            }
            const double xi = p.GetX(i), yi = p.GetY(i);
            const double d = std::hypot(xi - px, yi - py);
            if (length + d >= target) {
                const double f = d > 0.0 ? (target - length) / d : 0.0;
                rx = px + f * (xi - px);
                ry = py + f * (yi - py);
                reached = i;
                break;
            }
            length += d;
            prev = i;
            px = xi;
            py = yi;
        }
        if (runOff != kInside) {
            FitDirection(frame, Collect(p, prev, -s, s > 0 ? nBack : nForward, line), dirX, dirY);
            rx = px + (target - length) * dirX;
            ry = py + (target - length) * dirY;
            reached = prev;
        }
    }
    if (across != 0.0) {
        if (runOff == kInside)
            FitDirection(frame, FitPointsAround(p, reached, nBack, nForward, line), dirX, dirY);
        double nx = 0.0, ny = 0.0;
        get_normal(dirX, dirY, nx, ny);
        // The high-end fit points against the travel; its normal is turned round so that a
        // positive across offset stays on the same side everywhere.
        if (runOff == kHighEnd) {
            nx = -nx;
            ny = -ny;
        }
        rx -= across * nx;
        ry -= across * ny;
    }
    *outX = rx;
    *outY = ry;
}

void OffsetPositionGeodetic(const TrackFrame& frame, double along, double across, int index,
                            int nBack, int nForward, double* outX, double* outY) {
    const TPositionArray& p = frame.positions;
    const double scale = frame.coordScale;
    if (nBack < 1) nBack = 2;
    if (nForward < 1) nForward = 2;
    const TEllipsoid& ell = EllipsoidOf(g_CsSettings);
    const double a = ell.a, f = 1.0 / ell.inverseFlattening;
    auto at = [&](int i) {
        return Geo{p.GetY(i) * kLegacyDegToRad / scale, p.GetX(i) * kLegacyDegToRad / scale};
    };
    // A geodesic that does not settle (nearly antipodal points) leaves the sensor at the
    // antenna, as a position without a usable track would.
    bool failed = false;
    auto direct = [&](Geo from, double azimuth, double distance, double* back = nullptr) {
        Geo to{};
        double baz = 0.0;
        if (VincentyDirect(from.lat, from.lon, to.lat, to.lon, azimuth, baz, distance, a, f) != 0)
            failed = true;
        if (back) *back = baz;
        return to;
    };
    auto inverse = [&](Geo from, Geo to, double& azimuth, double& back, double& distance) {
        if (VincentyInverse(from.lat, from.lon, to.lat, to.lon, azimuth, back, distance, a, f) != 0)
            failed = true;
    };
    const int line = p.GetLine(index);
    Geo result = at(index);
    int reached = index;
    RunOff runOff = kInside;
    double runAzimuth = 0.0;
    bool haveAzimuth = false;

    along /= scale;
    across /= scale;
    if (along != 0.0) {
        const int s = along >= 0.0 ? 1 : -1;
        const double target = std::fabs(along);
        double length = 0.0;
        int prev = index;
        for (int i = NextOnLine(p, index, s, line);; i = NextOnLine(p, i, s, line)) {
            if (i < 0) {
                runOff = s > 0 ? kHighEnd : kLowEnd;
                break;
            }
            const Geo g0 = at(prev), g1 = at(i);
            double az = 0.0, baz = 0.0, d = 0.0;
            inverse(g0, g1, az, baz, d);
            if (failed) break;
            if (length + d >= target) {
                result = direct(g1, baz, length + d - target);
                reached = i;
                break;
            }
            length += d;
            prev = i;
        }
        if (runOff != kInside) {
            const std::vector<int> fit = Collect(p, prev, -s, s > 0 ? nBack : nForward, line);
            reached = prev;
            result = at(prev);
            if (fit.size() > 1) {
                const int far = fit.back();
                const Geo g0 = at(prev), g1 = at(far);
                double az = 0.0, baz = 0.0, d = 0.0;
                inverse(g0, g1, az, baz, d);
                const bool earlier = p.GetTime(prev) < p.GetTime(far);
                const bool forward = runOff == kHighEnd ? !earlier : earlier;
                runAzimuth = forward ? az : baz;
                haveAzimuth = true;
                result = direct(g0, runAzimuth, target - length);
            }
        }
    }
    if (across != 0.0) {
        double azimuth = 0.0;
        bool shift = false;
        if (runOff == kInside) {
            const std::vector<int> fit = FitPointsAround(p, reached, nBack, nForward, line);
            if (fit.size() > 1) {
                int later = fit.front(), earlier = fit.back();
                if (p.GetTime(later) < p.GetTime(earlier)) std::swap(later, earlier);
                const Geo g0 = at(later), g1 = at(earlier);
                double az = 0.0, baz = 0.0, d = 0.0;
                inverse(g0, g1, az, baz, d);
                azimuth = az - kLegacyHalfPi;
                shift = true;
            }
        } else if (haveAzimuth) {
            // The run-off azimuth points out of the line's end; turning it to the right of
            // the travel keeps a positive across offset on the same side as inside the line.
            azimuth = runOff == kHighEnd ? runAzimuth - kLegacyHalfPi : runAzimuth + kLegacyHalfPi;
            shift = true;
        }
        if (shift) {
            if (across < 0.0) azimuth += kLegacyPi;
            result = direct(result, azimuth, std::fabs(across));
        }
    }
    if (failed) result = at(index);
    *outX = result.lon / kLegacyDegToRad * scale;
    *outY = result.lat / kLegacyDegToRad * scale;
}

}  // namespace tarvex
