/*
 * Takes a plan from typed texts to finished route lists. One of the two SetBase functions parses
 * the input, solves the geodesic and stores the base route in radians. CheckRouteSettings refuses
 * counts and distances that are not positive, and BuildRoutes then lays the parallel routes beside
 * the base and works out distance and area. The order matters, because BuildRoutes reads the
 * stored radians and not the texts. The checks return an empty string for success, and lengths in
 * the plan's units become metres through UnitFactor.
 */
#include "positioning/gps_routes/survey_plan.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "positioning/utm_setup.h"
#include "positioning/vincenty.h"
#include "settings/cs_info.h"
#include "settings/settings.h"

namespace tarvex {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// A coordinate text of the plan in radians; false, with the refusal naming the field, when
// it is not a coordinate of its kind.
bool ReadCoordinate(const std::string& text, const char* field, char negativeLetter,
                    double& radians, std::string& problem) {
    // On failure the radians keep their old value; on success the problem text is left alone.
    const std::optional<double> degrees = ParseLatLonText(text, negativeLetter);
    if (!degrees) {
        problem = LatLonFieldWants(field, negativeLetter);
        return false;
    }
    radians = *degrees / kDegrees;
    return true;
}

}  // namespace

// An unknown unit counts as metres. As an example, 500 feet times 0.3048 are 152.4 m.
double UnitFactor(int units) {
    switch (units) {
        case kUnitFeet:
            return 0.3048;
        case kUnitKm:
            return 1000.0;
        case kUnitMiles:
            return 1609.344;
        case kUnitNauticalMiles:
            return 1852.0;
        default:
            return 1.0;
    }
}

// Reads the coordinate system anew at each call. If it changes between setting the base route and
// building the routes, the stored base length and the routes rest on different ellipsoids.
void CurrentEllipsoid(double& a, double& f) {
    const TEllipsoid& e = EllipsoidOf(g_CsSettings);
    a = e.a;
    f = 1.0 / e.inverseFlattening;
}

// The grid prefix, the device folder and the computed routes are not read from the settings and
// keep their defaults, so a loaded plan needs a SetBase call before BuildRoutes.
GpsSurveyPlan GpsSurveyPlan::FromSettings(const Settings& s) {
    GpsSurveyPlan p;
    p.method = s.positioning.m_nGpxType;
    p.units = s.positioning.m_nGpxUnits;
    p.startLon = s.positioning.m_strGpxStartLon;
    p.startLat = s.positioning.m_strGpxStartLat;
    p.endLon = s.positioning.m_strGpxEndLon;
    p.endLat = s.positioning.m_strGpxEndLat;
    p.azimuth = s.positioning.m_dGpxAzimuth;
    p.length = s.positioning.m_dGpxLength;
    p.createParallel = s.positioning.m_bGpxCreateParallel;
    p.side = s.positioning.m_nGpxParallelSide;
    p.spacing = s.positioning.m_dGpxRouteSpacing;
    p.routeCount = s.positioning.m_nGpxParallelRoutes;
    p.useMaxDistance = s.positioning.m_bGpxUseMaxDistance;
    p.maxDistance = s.positioning.m_dGpxMaxDistance;
    p.alternate = s.positioning.m_bGpxAlternateRoutes;
    p.alternateEvery = s.positioning.m_nGpxAlternateCount;
    p.insertPoints = s.positioning.m_bGpxInsertRoutePoints;
    p.insertBy = s.positioning.m_nGpxRoutePointsType;
    p.pointSeparation = s.positioning.m_dGpxRoutePointSeparation;
    p.pointsPerRoute = s.positioning.m_nGpxRoutePointCount;
    p.handling = s.positioning.m_nGpxUploadMethod;
    p.startApplication = s.positioning.m_bGpxStartBaseCamp;
    p.applicationPath = s.positioning.m_strGpxBaseCampProgram;
    p.gpxFileName = s.positioning.m_strGpxUploadFile;
    p.gpxFilePath = s.positioning.m_strGpxSaveFile;
    return p;
}

// Mirrors FromSettings field by field; a new setting has to be added to both, or it does not
// survive a round trip.
void GpsSurveyPlan::StoreIn(Settings& s) const {
    s.positioning.m_nGpxType = method;
    s.positioning.m_nGpxUnits = units;
    s.positioning.m_strGpxStartLon = startLon;
    s.positioning.m_strGpxStartLat = startLat;
    s.positioning.m_strGpxEndLon = endLon;
    s.positioning.m_strGpxEndLat = endLat;
    s.positioning.m_dGpxAzimuth = azimuth;
    s.positioning.m_dGpxLength = length;
    s.positioning.m_bGpxCreateParallel = createParallel;
    s.positioning.m_nGpxParallelSide = side;
    s.positioning.m_dGpxRouteSpacing = spacing;
    s.positioning.m_nGpxParallelRoutes = routeCount;
    s.positioning.m_bGpxUseMaxDistance = useMaxDistance;
    s.positioning.m_dGpxMaxDistance = maxDistance;
    s.positioning.m_bGpxAlternateRoutes = alternate;
    s.positioning.m_nGpxAlternateCount = alternateEvery;
    s.positioning.m_bGpxInsertRoutePoints = insertPoints;
    s.positioning.m_nGpxRoutePointsType = insertBy;
    s.positioning.m_dGpxRoutePointSeparation = pointSeparation;
    s.positioning.m_nGpxRoutePointCount = pointsPerRoute;
    s.positioning.m_nGpxUploadMethod = handling;
    s.positioning.m_bGpxStartBaseCamp = startApplication;
    s.positioning.m_strGpxBaseCampProgram = applicationPath;
    s.positioning.m_strGpxUploadFile = gpxFileName;
    s.positioning.m_strGpxSaveFile = gpxFilePath;
}

std::string SetBaseByTwoPoints(GpsSurveyPlan& plan) {
    if (plan.startLon.empty() || plan.startLat.empty() || plan.endLon.empty() ||
        plan.endLat.empty())
        return kBlankCoordinatesText;
    std::string problem;
    double lon1, lat1, lon2, lat2;
    // The chain stops at the first bad field, so the refusal names that one.
    if (!ReadCoordinate(plan.startLon, kStartLongitudeField, 'W', lon1, problem) ||
        !ReadCoordinate(plan.startLat, kStartLatitudeField, 'S', lat1, problem) ||
        !ReadCoordinate(plan.endLon, kEndLongitudeField, 'W', lon2, problem) ||
        !ReadCoordinate(plan.endLat, kEndLatitudeField, 'S', lat2, problem))
        return problem;
    double a, f, azimuth, back, distance;
    CurrentEllipsoid(a, f);
    if (VincentyInverse(lat1, lon1, lat2, lon2, azimuth, back, distance, a, f) != 0)
        return kNoGeodesicText;
    if (distance == 0) return kZeroDistanceText;
    // Nothing is stored until every check has passed, so refused input leaves the former base
    // route in place.
    plan.startLatRad = lat1;
    plan.startLonRad = lon1;
    plan.endLatRad = lat2;
    plan.endLonRad = lon2;
    plan.baseLength = distance;
    plan.baseAzimuth = azimuth * kDegrees;
    return {};
}

std::string SetBaseByStartPoint(GpsSurveyPlan& plan) {
    if (plan.startLon.empty() || plan.startLat.empty()) return kBlankCoordinatesText;
    std::string problem;
    double lon1, lat1;
    if (!ReadCoordinate(plan.startLon, kStartLongitudeField, 'W', lon1, problem) ||
        !ReadCoordinate(plan.startLat, kStartLatitudeField, 'S', lat1, problem))
        return problem;
    const double metres = plan.length * UnitFactor(plan.units);
    // Written as a negated test so that NaN is refused too.
    if (!(metres > 0)) return kZeroLengthText;
    double a, f, lat2, lon2, back;
    CurrentEllipsoid(a, f);
    if (VincentyDirect(lat1, lon1, lat2, lon2, plan.azimuth / kDegrees, back, metres, a, f) != 0)
        return kNoGeodesicText;
    char text[64];
    // The computed end goes back into the text fields, so SetBaseByTwoPoints can read it later.
    // Nine decimals of a degree of latitude are about 0.1 mm; the radians stored below are not
    // rounded.
    std::snprintf(text, sizeof text, "%.9lf", lon2 * kDegrees);
    plan.endLon = text;
    std::snprintf(text, sizeof text, "%.9lf", lat2 * kDegrees);
    plan.endLat = text;
    plan.startLatRad = lat1;
    plan.startLonRad = lon1;
    plan.endLatRad = lat2;
    plan.endLonRad = lon2;
    plan.baseLength = metres;
    plan.baseAzimuth = plan.azimuth;
    return {};
}

std::string CheckRouteSettings(const GpsSurveyPlan& plan) {
    // Only settings that are in use are checked. The spacing must be positive because BuildRoutes
    // may divide by it, and since a unit does not change the sign, no conversion is needed.
    if (plan.createParallel) {
        if (plan.spacing <= 0) return "Route serapation is 0 or negative. Please correct.";
        if (plan.useMaxDistance) {
            if (plan.maxDistance <= 0) return "Maximum  distance is 0 or negative. Please correct.";
        } else if (plan.routeCount <= 0) {
            return "Number of parallel routese is 0 or negative. Please correct.";
        }
        if (plan.alternate && plan.alternateEvery <= 0)
            return "Alternation count is 0 or negative. Please correct.";
    }
    if (plan.insertPoints) {
        if (plan.insertBy == 1 && plan.pointsPerRoute <= 0)
            return "Total route points is 0 or negative. Please correct or disable route points.";
        if (plan.insertBy == 0 && plan.pointSeparation <= 0)
            return "Route point separation 0 or negative. Please correct or disable route points.";
    }
    return {};
}

int BuildRoutes(GpsSurveyPlan& plan) {
    // The lists are emptied first, so building again replaces the routes instead of adding to
    // them.
    plan.startLats.clear();
    plan.startLons.clear();
    plan.endLats.clear();
    plan.endLons.clear();
    plan.totalDistance = plan.area = 0;
    double a, f, alpha, back, length;
    CurrentEllipsoid(a, f);
    VincentyInverse(plan.startLatRad, plan.startLonRad, plan.endLatRad, plan.endLonRad, alpha, back,
                    length, a, f);
    plan.baseAzimuth = alpha * kDegrees;
    plan.totalDistance = length;

    const auto append = [&](double lat1, double lon1, double lat2, double lon2) {
        plan.startLats.push_back(lat1);
        plan.startLons.push_back(lon1);
        plan.endLats.push_back(lat2);
        plan.endLons.push_back(lon2);
    };
    // Both ends move the same way: square to the base route at its start.
    const auto appendOffset = [&](double azimuth, double distance) {
        // Each route is offset from the base and not from its neighbour, so errors do not add up
        // from route to route.
        double lat1, lon1, lat2, lon2, unused;
        VincentyDirect(plan.startLatRad, plan.startLonRad, lat1, lon1, azimuth, unused, distance, a,
                       f);
        VincentyDirect(plan.endLatRad, plan.endLonRad, lat2, lon2, azimuth, unused, distance, a, f);
        append(lat1, lon1, lat2, lon2);
    };
    const double s = plan.spacing * UnitFactor(plan.units);
    if (!plan.createParallel) {
        append(plan.startLatRad, plan.startLonRad, plan.endLatRad, plan.endLonRad);
    } else {
        // The unit cancels out in the division, so neither value is converted. Adding 0.5 rounds
        // to the nearest count: 0.3 / 0.1 comes out just below 3 in floating point and still gives
        // 3, while 100 / 300 gives 0 and leaves the base route alone.
        const int n = plan.useMaxDistance ? static_cast<int>(plan.maxDistance / plan.spacing + 0.5)
                                          : plan.routeCount;
        // The left side counts down and the right side up, so neighbours in the list are
        // neighbours on the ground; GpxText numbers and alternates the routes in this order. With
        // both sides and n = 2 the offsets are 2s and s to the left, the base, then s and 2s to
        // the right. For a base heading due east, a quarter turn less is north.
        if (plan.side == kSideLeft || plan.side == kSideBoth)
            for (int k = n; k >= 1; --k) appendOffset(alpha - std::numbers::pi / 2, k * s);
        append(plan.startLatRad, plan.startLonRad, plan.endLatRad, plan.endLonRad);
        if (plan.side == kSideRight || plan.side == kSideBoth)
            for (int k = 1; k <= n; ++k) appendOffset(alpha + std::numbers::pi / 2, k * s);
    }
    const int routes = static_cast<int>(plan.startLats.size());
    // Each route counts with the base length, and the way from one route to the next is not
    // included. Five routes of 1000 m at 100 m spacing give 5000 m and, with four strips between
    // them, 400000 square metres.
    plan.totalDistance = routes * length;
    plan.area = plan.createParallel ? (routes - 1) * s * length : 0.0;
    return routes;
}

}  // namespace tarvex
