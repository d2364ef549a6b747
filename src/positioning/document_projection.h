// A whole survey between geographic and projected coordinates in the program's current
// coordinate system (g_CsSettings): every position and field note is converted and the
// document's coordinate scale changes with them. The one-level geometry undo is dropped,
// because its copy would put coordinates of the other system back under the new scale.
#pragma once

#include <string>

namespace tarvex {

class SurveyDoc;

inline constexpr double kDegreesScale = 10000000.0;
inline constexpr double kMetresScale = 100.0;

// Degrees (stored × scale) to projected coordinates, stored × 100 with UTM output, else
// × 1e7 as doubles without rounding. A document projected when it was opened is left
// alone (true, nothing done). False, with nothing changed and the reason in `error`, when
// the coordinate system can't be set up or a point can't be converted.
bool ProjectDocument(SurveyDoc& doc, bool utmOutput, std::string& error);

// Sets up the conversions of the program's current coordinate system (g_CsSettings).
// False, with the reason in `error`, when PROJ refuses the system.
bool SetupCurrentProjection(std::string& error);
// Projected coordinates in metres (with the system's false origin) to degrees, after
// SetupCurrentProjection. False when the point cannot be converted.
bool CurrentProjectionToGeo(double x, double y, double& longitude, double& latitude);

// The inverse: projected coordinates back to degrees × 1e7.
bool UnprojectDocument(SurveyDoc& doc, std::string& error);

// What the map's first update does for a geographic survey opened while UTM mode is on:
// when its mean longitude lies within 3° of the central meridian the survey is projected
// to UTM metres, otherwise UTM mode is turned off for it. True when the positions changed.
bool AutoProjectAtOpen(SurveyDoc& doc, std::string& error);

}  // namespace tarvex

namespace tarvex {

// The last choice to project made in the coordinate-system set-up, offered to the next one
// (for the run only).
extern int g_bPositionsProjected;

}  // namespace tarvex
