// The readings of chosen resistivity lines as points: a map coordinate for every reading of
// one receiver, the n factor of its array, the apparent resistivity and its companions.
// Plots, pseudosections and the resistivity exports all start from these points.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

class SurveyDoc;

// The optional outputs a caller wants besides the always-filled ones.
enum ResvLineExtra : unsigned {
    kResvEntryStart = 1u << 0,  // index of each entry's first point
    kResvTime = 1u << 1,        // the reading's (corrected) time code
    kResvLineNumber = 1u << 2,  // line number of the entry's note
    kResvReceiver = 1u << 3,    // receiver index of the entry
    kResvRawValue = 1u << 4,    // reading value / 1000
    kResvHeight = 1u << 5,      // position altitude at the point
    kResvMark = 1u << 6,        // mark number of the point's segment
    kResvAllExtras = (1u << 7) - 1,
};

struct ResvLineData {
    // One element per point; the point count is count (every vector filled has that size).
    std::vector<double> x, y;  // stored position units / the coordinate scale
    std::vector<double> nFactor;
    std::vector<double> rho;  // value x K / 20000
    std::vector<int> readingIndex;
    std::vector<int> positionIndex;  // interpolated points: the earlier of the two positions
    int count = 0;
    // Optional, filled only when asked for. entryStart has one element per entry; entries on
    // deleted lines keep -1.
    std::vector<int> entryStart;
    std::vector<double> time;
    std::vector<int> lineNumber;
    std::vector<int> receiver;
    std::vector<double> rawValue;
    std::vector<double> height;
    std::vector<int> mark;
};

// The points of the entries (line note index, receiver index), in entry order. With
// pathMode non-zero the array offset is the operator offset F' alone. Returns 1 with `out`
// replaced; 0, with `out` untouched, when the document has no line notes, the two lists
// differ in length or the point buffers cannot be allocated. Writes its diagnostic lines
// ("sample_interval = ...", "dt_corr=...") to stderr.
int GetResvLineData(const SurveyDoc& doc, const std::vector<int>& notes,
                    const std::vector<int>& receivers, int pathMode, unsigned extras,
                    ResvLineData& out);

// The refusal of the first entry on a live line whose array has a dipole P' or C' of zero
// or less (its n factor and geometric factor would be infinite), naming the line; empty
// when every entry can be plotted and exported.
std::string ZeroDipoleRefusal(const SurveyDoc& doc, const std::vector<int>& notes,
                              const std::vector<int>& receivers);

// Names the survey's live lines that have no array geometry (no line note: a note logged
// before a line's first mark may have gone to the line before), which no plot or export of
// the lines can take: "Line 3 has no array geometry ... left out." Empty when every line has.
std::string LinesWithoutGeometry(const SurveyDoc& doc);

// Moves the always-filled outputs into the document's point buffers (m_pResvX ...,
// m_nResvPoints), where the contour/3-D view reads them.
void StoreResvPoints(SurveyDoc& doc, ResvLineData&& data);
// Empties those buffers.
void FreeResvPoints(SurveyDoc& doc);

// Re-samples the values z along the track x, y: each z[i] becomes the value the profile had
// `distance` further back along the track (the first value before the start, the last
// value beyond the end, linear between). Throws std::bad_alloc when memory runs out.
void ShiftProfileBack(const double* x, const double* y, double* z, int n, double distance);

}  // namespace tarvex
