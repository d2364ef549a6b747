/*
 * Turns a survey plan into GPX text and saves it. GpxText works out one step length and point
 * count from the base route, then goes through the plan's route lists and has WriteGpxRoute append
 * each route to the same growing string. WriteGpxRoute walks along the geodesic from start to end
 * and measures what is left after each point. The route lists must be filled beforehand by
 * BuildRoutes; with empty lists the text has a root element and no routes. Angles stay in radians
 * up to WriteGpxRoutePoint, which takes degrees.
 */
#include "positioning/gps_routes/gpx_routes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "positioning/vincenty.h"

namespace tarvex {
namespace {

constexpr const char* kEol = "\r\n";
constexpr double kDegrees = 57.29577951308232;
// Geodesic distances come back with rounding: an end closer than this counts as reached,
// so a route an exact number of steps long does not get a point on top of its end.
constexpr double kEndTolerance = 0.001;

void Line(std::string& out, const std::string& text) { out += text + kEol; }

std::string Format(const char* format, double x, double y) {
    char text[128];
    std::snprintf(text, sizeof text, format, x, y);
    return text;
}

}  // namespace

// Works in one pass over the input, so the ampersands it adds are not escaped again. Text that
// already holds entities gets its ampersands escaped a second time.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void WriteGpxRoutePoint(std::string& out, double lon, double lat, const std::string& routeName,
                        int index) {
    Line(out, Format("<rtept lat=\"%.10lf\" lon=\"%.10lf\">", lat, lon));
    // The sign only marks the end point: index -6 is named "6", following intermediate point 5.
    Line(out, index == -1 ? "<name>" + XmlEscaped(routeName) + "</name>"
                          : "<name>" + std::to_string(std::abs(index)) + "</name>");
    Line(out, index == -1  ? "<sym>Square, Green</sym>"
              : index >= 0 ? "<sym>Waypoint</sym>"
                           : "<sym>Square, Red</sym>");
    Line(out, "</rtept>");
}

int WriteGpxRoute(std::string& out, double lon1, double lat1, double lon2, double lat2,
                  const std::string& routeName, double step, double a, double f, int wanted) {
    Line(out, "<rte>");
    Line(out, "<name>" + XmlEscaped(routeName) + "</name>");
    double azimuth = 0, back = 0, d = 0;
    VincentyInverse(lat1, lon1, lat2, lon2, azimuth, back, d, a, f);
    WriteGpxRoutePoint(out, lon1 * kDegrees, lat1 * kDegrees, routeName, -1);
    // The start counts as point 1, so numbering goes on at 2. The end is written as -index, which
    // is -2 or lower and cannot be taken for the start's -1.
    int index = 2;
    if (step < d - kEndTolerance) {
        // The wanted count is a cap. Four points on a 1000 m base route give a step of 200; a
        // parallel route of 1001 m still has 201 m left after its fourth point, and without the
        // cap a fifth would land 1 m before the end. By distance, 1000 / 300 gives 3.
        const int m = wanted != 0 ? wanted : static_cast<int>(d / step);
        double lat = lat1, lon = lon1;
        for (int added = 0; added < m; ++added) {
            double qLat = 0, qLon = 0;
            // A failed step ends the intermediate points, but the end point is still written.
            if (VincentyDirect(lat, lon, qLat, qLon, azimuth, back, step, a, f) != 0) break;
            WriteGpxRoutePoint(out, qLon * kDegrees, qLat * kDegrees, routeName, index);
            ++index;
            lat = qLat;
            lon = qLon;
            // The heading changes along a geodesic, so it is taken anew from the point just
            // reached. The call also refreshes d, the distance left: 1000 m at a step of 200
            // allows m = 5, but after the fourth point 200 m are left and the loop stops, leaving
            // that place to the end point.
            if (VincentyInverse(lat, lon, lat2, lon2, azimuth, back, d, a, f) != 0 ||
                step >= d - kEndTolerance)
                break;
        }
    }
    WriteGpxRoutePoint(out, lon2 * kDegrees, lat2 * kDegrees, routeName, -index);
    Line(out, "</rte>");
    return 0;
}

std::string GpxText(const GpsSurveyPlan& plan) {
    double a, f, azimuth, back, length = 0;
    CurrentEllipsoid(a, f);
    VincentyInverse(plan.startLatRad, plan.startLonRad, plan.endLatRad, plan.endLonRad, azimuth,
                    back, length, a, f);
    // A step of twice the base length is too long for a route of about that length, so no points
    // are inserted unless a case below sets another step.
    double step = 2 * length;
    int wanted = 0;
    if (plan.insertPoints && plan.insertBy == 0) {
        step = plan.pointSeparation * UnitFactor(plan.units);
    } else if (plan.insertPoints && plan.pointsPerRoute != 0) {
        // Four points cut the route into five legs: 1000 m gives a step of 200.
        step = length / (plan.pointsPerRoute + 1);
        wanted = plan.pointsPerRoute;
    }
    const int every = std::abs(plan.alternateEvery);

    std::string out;
    Line(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    Line(out, "<gpx");
    Line(out, "version=\"1.0\"");
    Line(out, "creator=\"Tarvex - https://tarvex.example.org\"");
    Line(out, "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"");
    Line(out, "xmlns=\"http://www.topografix.com/GPX/1/0\"");
    Line(out,
         "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/0 "
         "http://www.topografix.com/GPX/1/0/gpx.xsd\">");
    bool forward = true;
    int counter = 0;
    for (std::size_t i = 0; i < plan.startLats.size(); ++i) {
        const std::string name = plan.gridPrefix + std::to_string(i + 1);
        if (forward)
            WriteGpxRoute(out, plan.startLons[i], plan.startLats[i], plan.endLons[i],
                          plan.endLats[i], name, step, a, f, wanted);
        else
            WriteGpxRoute(out, plan.endLons[i], plan.endLats[i], plan.startLons[i],
                          plan.startLats[i], name, step, a, f, wanted);
        // A count of 2 writes two routes forward, then two reversed, and so on. A count of 0 never
        // flips, since the counter is at least 1 when compared.
        if (plan.alternate && ++counter == every) {
            forward = !forward;
            counter = 0;
        }
    }
    Line(out, "</gpx>");
    return out;
}

int SaveGpx(const GpsSurveyPlan& plan, const std::string& path) {
    // Through a temporary file: a failed or interrupted save keeps the routes saved before.
    AtomicFile file(path);
    // The calls run in order and stop at the first failure, so Commit is reached only after the
    // whole text was written.
    if (!file.Open() || !file.Write(GpxText(plan)) || !file.Commit()) {
        ShowMessage(std::string(kGpxCannotOpenText) + "\n" + path + ": " + file.reason(),
                    MsgIcon::Information);
        return -1;
    }
    return 0;
}

// Leaves the gpx element open, so the caller has to append its closing tag. An XML declaration is
// valid only at the start of a document, so the string should be empty on entry.
void WriteGpx11Header(std::string& out) {
    out +=
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><gpx creator=\"Tarvex2000\" version=\"1.1\" "
        "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
        "http://www.topografix.com/GPX/1/1/gpx.xsd "
        "http://www.garmin.com/xmlschemas/WaypointExtension/v1 "
        "http://www8.garmin.com/xmlschemas/WaypointExtensionv1.xsd "
        "http://www.garmin.com/xmlschemas/TrackPointExtension/v1 "
        "http://www.garmin.com/xmlschemas/TrackPointExtensionv1.xsd "
        "http://www.garmin.com/xmlschemas/GpxExtensions/v3 "
        "http://www8.garmin.com/xmlschemas/GpxExtensionsv3.xsd\" "
        "xmlns=\"http://www.topografix.com/GPX/1/1\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:wptx1=\"http://www.garmin.com/xmlschemas/WaypointExtension/v1\" "
        "xmlns:gpxtrx=\"http://www.garmin.com/xmlschemas/GpxExtensions/v3\" "
        "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\" "
        "xmlns:gpxx=\"http://www.garmin.com/xmlschemas/GpxExtensions/v3\" "
        "xmlns:trp=\"http://www.garmin.com/xmlschemas/TripExtensions/v1\" "
        "xmlns:adv=\"http://www.garmin.com/xmlschemas/AdventuresExtensions/v1\" "
        "xmlns:prs=\"http://www.garmin.com/xmlschemas/PressureExtension/v1\" "
        "xmlns:tmd=\"http://www.garmin.com/xmlschemas/TripMetaDataExtensions/v1\" "
        "xmlns:vptm=\"http://www.garmin.com/xmlschemas/ViaPointTransportationModeExtensions/v1\" "
        "xmlns:ctx=\"http://www.garmin.com/xmlschemas/CreationTimeExtension/v1\" "
        "xmlns:gpxacc=\"http://www.garmin.com/xmlschemas/AccelerationExtension/v1\" "
        "xmlns:gpxpx=\"http://www.garmin.com/xmlschemas/PowerExtension/v1\" "
        "xmlns:vidx1=\"http://www.garmin.com/xmlschemas/VideoExtension/v1\">";
}

}  // namespace tarvex
