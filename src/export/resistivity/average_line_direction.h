// The mean direction and the centre of a set of resistivity lines, on which straight-line
// pseudosections and inversion files lay their points.
#pragma once

#include <span>
#include <vector>

namespace tarvex {

class SurveyDoc;

struct TAverageLineDirection {
    double nx = 0.0, ny = 0.0;              // unit mean direction, larger component positive
    double xAverage = 0.0, yAverage = 0.0;  // mean of all positions of the lines, metres
    // Per entry of the note list: the line's fitted direction, the way it was walked by its
    // positions' times (0, 0 for entries on deleted lines).
    std::vector<double> lineX, lineY;
};

// `notes` are indices into the document's line notes. Later lines are turned to agree with
// the first before averaging, so lines walked in opposite directions average to one
// direction. Returns 0 when the document has no line notes or the list is empty, else 1.
int GetAverageLineDirection(const SurveyDoc& doc, std::span<const int> notes,
                            TAverageLineDirection& out);

// True when the note's line exists and is not deleted; `line` receives its index.
bool ResvNoteLine(const SurveyDoc& doc, int note, int& line);

}  // namespace tarvex
