// "Create path from flags": a path laid through the survey's positions in the order they
// fall along the polyline through the document's flags, thinned to one position per
// interval, written as a path file.
#pragma once

#include <string>

#include "positioning/paths/polyline_path.h"

namespace tarvex {

class SurveyDoc;

// The flag points: each flag's reading placed on the survey track by its time, in
// document units / scale, in flag order. A flag whose time no pair of positions spans has
// no point.
std::vector<TPathPoint> FlagPointsOnTrack(const SurveyDoc& doc);

// Builds the path with the given interval (metres or degrees, as the positions are).
// False when fewer than two flags lie on the track.
bool BuildPathFromFlags(const SurveyDoc& doc, double interval, CPolylinePath& path);

// The path file: the column header, the coordinate-system line and one "%lf %lf %lf" line
// per vertex, all ended by CR LF. False when the file can't be written, with `error` naming
// the file and the reason.
bool WritePathFile(const std::string& fileName, const CPolylinePath& path,
                   std::string* error = nullptr);

enum class PathFromFlags { NoFlags, TooFewFlagPoints, CannotWrite, Written };
// The command after its file dialog: builds and writes, with the messages the user sees.
// A file name that is the document's own file is refused before anything is written.
PathFromFlags CreatePathFromFlags(const SurveyDoc& doc, const std::string& fileName,
                                  double interval);

// Whether the Gps menu offers the command: more than one flag, and positions that are not
// geographic coordinates outside UTM mode (a projection through a PROJ entry is not UTM mode).
bool CanCreatePathFromFlags(const SurveyDoc& doc);

}  // namespace tarvex
