// The Surfer ASCII grid file ("DSAA", .grd) of the contour and 3-D view's node table.
#pragma once

#include <cstdio>
#include <string>

#include "views/plots/grid/grid_nodes.h"

namespace tarvex {

class IProgress;
class SurveyDoc;

struct SurferGridHeader {
    bool geographic = false;  // coordinates printed with seven decimals, else two
    double originX = 0.0;     // subtracted from the x and y ranges (short UTM coordinates)
    double originY = 0.0;
    double zMin = 0.0;  // the range the view shows
    double zMax = 0.0;
};

// The header of a document's grid file: seven decimals when its coordinate scale is above
// 100 (degrees), the positions' output origin in UTM mode, and the shown range.
SurferGridHeader SurferGridHeaderFor(const SurveyDoc& doc, double shownMin, double shownMax);

// Writes the file body to `out`: "DSAA", the counts, the x and y ranges of the nodes
// written (origin to origin + (n - 1) cells), the z range, then the rows from the bottom up
// in chunks of ten "%11.5e " values, each row followed by an empty line; every line ends
// CR LF. Before each chunk the status names its first node and a cancel is asked to be
// confirmed; after each row the position moves on (0 to 100). 1 when written whole, 0 when
// the user confirmed a cancel.
int WriteSurferGridTo(std::FILE* out, const GridNodes& nodes, const SurferGridHeader& header,
                      IProgress& progress);

// Writes the grid file at `path` through a temporary file that replaces the target only
// when complete: a cancel or an error leaves an existing file as it was. A grid with values
// at fewer than two nodes shows nothing of the survey and is not written: a message names
// the path and says why. The progress title is "Save as Ascii Grid File " (with titleFlag 0
// "Save ") and the path. 1 when written; 0 when cancelled, refused, or when the file cannot
// be written (a message names the path and the system's reason).
int WriteSurferGrid(const std::string& path, const GridNodes& nodes, const SurferGridHeader& header,
                    IProgress& progress, int titleFlag = 1);

}  // namespace tarvex
