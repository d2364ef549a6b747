// Planned routes as a GPX 1.0 file, the exchange format hand-held receivers read: every
// route from its start (green square, named after the route) over numbered points to its
// end (red square). Lines end in CR LF.
#pragma once

#include <string>

#include "positioning/gps_routes/survey_plan.h"

namespace tarvex {

inline constexpr const char* kGpxCannotOpenText =
    "Can not open output GPX file.\nPlease check file name";

// The text with &, <, > and " written as XML entities.
std::string XmlEscaped(const std::string& text);

// One route point; index -1 is the start (named after the route), below -1 the end,
// others the intermediate points. Degrees.
void WriteGpxRoutePoint(std::string& out, double lon, double lat, const std::string& routeName,
                        int index);

// One route from P1 to P2 (radians): points every `step` metres along the geodesic, or
// `wanted` points when that is not 0. Returns 0.
int WriteGpxRoute(std::string& out, double lon1, double lat1, double lon2, double lat2,
                  const std::string& routeName, double step, double a, double f, int wanted);

// The whole file for the plan's routes, named "<grid prefix><n>".
std::string GpxText(const GpsSurveyPlan& plan);

// Writes the file; -1 (with the message) when it cannot be written, else 0.
int SaveGpx(const GpsSurveyPlan& plan, const std::string& path);

// A GPX 1.1 root element with the receiver maker's extension schemas, for files that need
// them (the route file above is GPX 1.0).
void WriteGpx11Header(std::string& out);

}  // namespace tarvex
