// Gps > Smooth position, headless: the document's smoothing object is set up over the
// survey's lines, loaded from the positions, computed, and finally written back; and the
// texts of the smoothing window's rows, one per line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "processing/smooth.h"

namespace tarvex {

class SurveyDoc;

// The document's smoothing object, which remembers what its points were loaded from: its
// results are places in those coordinates, and only in those.
class PositionSmoothing : public Smooth {
public:
    using Smooth::Smooth;
    bool loaded = false;
    std::uint64_t loadedFrom = 0;  // SmoothingSource of the document at the load
};

// A fingerprint of what the points are loaded from: the coordinate scale, the line ranges
// and every position's place and deleted mark. Any edit, projection or rescaling changes it.
std::uint64_t SmoothingSource(const SurveyDoc& doc);

// Creates the document's smoothing object when it has none (one point per position, 100
// lines, factor I 0.0001) and sets every undeleted line's point range. Null when the
// object can't be had (nothing to smooth, or no memory).
Smooth* BeginSmoothing(SurveyDoc& doc);

// Fills the points from the positions, each line's range in reverse order (oldest first):
// x = X / scale, y = Y / scale, t = time, enabled = not deleted; deleted lines are
// emptied. Then smooths. False without a smoothing object.
bool LoadSmoothingPoints(SurveyDoc& doc);

// Writes the smoothed places into the positions of every undeleted line (truncated toward
// zero at the coordinate scale; a point the smoothing left where it was loaded keeps its
// stored coordinate exactly) and deletes the smoothing object. Writes nothing and keeps the
// object, returning false, when the points were not loaded from the positions as they are
// now (never loaded, or the positions, lines or scale changed since).
bool ApplySmoothing(SurveyDoc& doc);

// True when the document has a smoothing whose points were not loaded from its positions as
// they are now.
bool SmoothingIsStale(SurveyDoc& doc);

inline constexpr const char* kStaleSmoothingText =
    "The positions have changed since they were smoothed (coordinate system, scale or "
    "geometry).\nNothing was applied: they have been smoothed again as they are now. "
    "Check the result and apply again.";

// The seven cells of a line's row: "Line# %d" or "No line", "Yes"/"No", the exponents of
// the factors ("%.0lf" of -log10) and the jump ("%.0lf m").
using SmoothRow = std::array<std::string, 7>;
SmoothRow SmoothRowTexts(const Smooth::LineParams& params, bool numbered, int lineNumber);

// The settings a row's cells give (factors 10^-e).
Smooth::LineParams SmoothRowParams(const SmoothRow& row);

// The line index a row's first cell names: 0 for "No line", else the first line from the
// grid's first line whose number matches; the line after the grid's last when none does.
int SmoothRowLine(SurveyDoc& doc, const std::string& firstCell);

// The undeleted lines of the grid, last first, with their rows: what the window lists.
struct SmoothListRow {
    int line;
    SmoothRow texts;
};
std::vector<SmoothListRow> SmoothListRows(SurveyDoc& doc);

}  // namespace tarvex

#include "views/map/map_scene.h"
#include "views/map/map_transform.h"

namespace tarvex {

// The smoothed lines as device polylines (stored coordinates = display × scale), cut to
// the guard rectangle as the scene cuts the tracks.
std::vector<std::vector<DevicePoint>> SmoothedPolylines(const Smooth& smooth, const MapTransform& t,
                                                        double scale, const DrawRect& guard);

}  // namespace tarvex
