// Rewrites a column text file whose coordinate is a distance along a survey line (an
// inversion model, say) into one that also carries map coordinates: easting and northing,
// or longitude and latitude. The distance becomes a position along the line's average
// direction (a linear transform) or along a path polyline.
#pragma once

#include <functional>
#include <string>

#include "settings/cs_info.h"

namespace tarvex {

class IProgress;

struct PathToUtmRequest {
    std::string dataFile;
    std::string outputFile;
    int conversionType = 0;  // 0 "Along average direction", 1 "Along path"
    int xColumn = 0;         // 0-based
    int yColumn = 1;         // 3-D mode
    int toGeographic = 0;    // "Convert into Latitude / Longitude if data in Cartesian CS"
    int threeD = 0;
    std::string pathFile;
    // easting = ax X + ay Y + a0, northing = bx X + by Y + b0
    double ax = 1, ay = 0, a0 = 0, bx = 0, by = 1, b0 = 0;
    TCsInfo cs;  // the coordinate system of the conversion
};

// Converts; the program's coordinate system is the request's for the run and is put back
// on every way out. False when nothing (or not everything) was written; the reason has
// been shown.
bool ConvertPathToUtm(const PathToUtmRequest& request, IProgress& progress);

// The dialog of the command: presets in, the user's choice out; false on Cancel.
using PathToUtmQuestion = std::function<bool(PathToUtmRequest& request)>;
PathToUtmQuestion& PathToUtmDialog();

// File > Utilities > Path coordinates->UTM: the dialog from the settings and the current
// coordinate system, the settings back, then the conversion.
void RunPathToUtmCommand();

}  // namespace tarvex
