// A planned walking survey: one base route given by two points or by a start, an azimuth
// and a length, and parallel routes beside it at a fixed spacing, all along geodesics of the
// current coordinate system's ellipsoid. The route wizard edits it page by page.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

struct Settings;

enum SurveyUnits : int { kUnitMetres = 0, kUnitFeet, kUnitKm, kUnitMiles, kUnitNauticalMiles };
enum RouteSide : int { kSideLeft = 0, kSideRight, kSideBoth };

// Metres per distance unit.
double UnitFactor(int units);
// The longest route and the widest spacing, in metres: half way round the earth, beyond
// which a geodesic from the start no longer leads the way it was aimed.
inline constexpr double kLongestRouteMetres = 20000000.0;

struct GpsSurveyPlan {
    int method = 0;  // 0 by two points, 1 by start point, azimuth and length
    int units = kUnitMetres;
    std::string startLon, startLat, endLon, endLat;  // as typed
    double azimuth = 0;                              // degrees
    double length = 0;                               // distance units
    int createParallel = 1;
    int side = kSideLeft;
    double spacing = 100.0;  // distance units
    int routeCount = 2;      // per side
    int useMaxDistance = 0;
    double maxDistance = 1000.0;
    int alternate = 1;
    int alternateEvery = 1;
    int insertPoints = 1;
    int insertBy = 1;  // 0 by distance, 1 by number per route
    double pointSeparation = 200.0;
    int pointsPerRoute = 10;
    int handling = 0;  // 0 upload into the receiver, 1 save as a GPX file
    int startApplication = 0;
    std::string applicationPath, gpxFilePath, gpxFileName, gridPrefix;
    std::string deviceFolder = "Garmin/GPX/";

    // The base route (radians, metres, degrees) and every route, farthest left first.
    double startLatRad = 0, startLonRad = 0, endLatRad = 0, endLonRad = 0;
    double baseLength = 0, baseAzimuth = 0;
    std::vector<double> startLats, startLons, endLats, endLons;
    double totalDistance = 0, area = 0;  // metres, square metres

    static GpsSurveyPlan FromSettings(const Settings& s);
    void StoreIn(Settings& s) const;
};

// The page checks: "" when the page may be left, else the message that keeps it.
inline constexpr const char* kBlankCoordinatesText =
    "Some of Lat/Lon coordinates are blank fields.\nPlease correct before advancing to next page.";
inline constexpr const char* kZeroDistanceText =
    "Distance between start is stop point is zero.\nPlease correct and try again";
inline constexpr const char* kZeroLengthText = "Route length is zero or negative. Please correct.";
// Points the geodesy cannot join (nearly antipodal).
inline constexpr const char* kNoGeodesicText =
    "Cannot compute the route between these points.\nPlease choose points that are not nearly "
    "opposite on the globe.";

// The coordinate fields as the wizard's pages name them.
inline constexpr const char* kStartLongitudeField = "Start longitude";
inline constexpr const char* kStartLatitudeField = "Start latitude";
inline constexpr const char* kEndLongitudeField = "End longitude";
inline constexpr const char* kEndLatitudeField = "End latitude";

// By two points: sets the base route from the four texts; a text that is not a coordinate
// (ParseLatLonText) is refused by the field's name.
std::string SetBaseByTwoPoints(GpsSurveyPlan& plan);
// By start, azimuth and length: sets the base route and writes the end texts ("%.9lf").
std::string SetBaseByStartPoint(GpsSurveyPlan& plan);
// The parallel-route and route-point settings.
std::string CheckRouteSettings(const GpsSurveyPlan& plan);

// Fills the route lists (farthest left, ..., base, ..., farthest right), the total distance
// and the area from the base route; returns the number of routes.
int BuildRoutes(GpsSurveyPlan& plan);

// The semi-major axis and flattening of the current coordinate system's ellipsoid.
void CurrentEllipsoid(double& a, double& f);

}  // namespace tarvex
