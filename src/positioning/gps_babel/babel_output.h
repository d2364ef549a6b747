// The converter's column text: a header line, then one line per track point with seven
// blank-separated fields: longitude, latitude, altitude, local date and time, UTC date and
// time (dates month/day/two-digit year). These read it, shift its local times to another
// zone, find its time span and turn it into a time-ordered column file.
#pragma once

#include <string>

#include "positioning/gps_babel/babel_run.h"

namespace tarvex {

inline constexpr const char* kBabelCannotOpenText = "Cannot open GPSBabel output. Please check device parameters!";
inline constexpr const char* kBabelEmptyText = "GPSBabel created empty file. Please check device parameters!";

// Rewrites the local date and time of every point as its UTC time plus `offset` seconds.
// False when the file cannot be rewritten (it is then left as it was).
bool ShiftGpsBabelTimes(const std::string& output, double offset);

// The lines of the earliest and the latest local time. 1 ok; 0 when the output cannot be
// read, is empty, holds no timed point (the user is told) or the progress function cancels.
int ScanGpsBabelOutput(const std::string& output, std::string& earliest, std::string& latest,
                       const BabelProgress& progress);

// Writes the points to a column file "lon lat alt date time" in time order, with local or
// UTC time, only those in [start, stop] when `useRange`; a point whose time was already seen
// is dropped. Returns the number of points written + 1 (the header); 0 when nothing counted,
// a file cannot be opened or the progress function cancels.
int ConvertGpsBabelOutput(const std::string& output, const std::string& surferPath, bool useUtc, bool useRange,
                          double start, double stop, const BabelProgress& progress);

// The date and time fields of a converter line (local or UTC); false when it has too few.
bool BabelLineDateTime(const std::string& line, bool utc, std::string& date, std::string& time);

}  // namespace tarvex
