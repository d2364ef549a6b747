// The curves of the profile window, drawn onto any drawing surface: one curve per plotted
// channel, reading by reading while at most two readings share a pixel column, else one
// vertical bar per column; deleted values break the curve; user flags are queued for the
// painter. In spectrum mode the spectrum, the model and the model's slope lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "views/drawing/draw_surface.h"
#include "views/map/map_scene.h"
#include "views/plots/plot_layout.h"

namespace tarvex {

class ProfileViewCore;
class SurveyDoc;

// The values of one curve by world x (reading index or bin).
class ICurveValues {
public:
    virtual ~ICurveValues() = default;
    // False when the value is deleted (the curve breaks there); v is still set to what
    // the point is placed at.
    virtual bool Value(int x, double& v) const = 0;
    // The user-flag number at x, -1 none.
    virtual int UserFlag(int) const { return -1; }
};

struct CurveOptions {
    int first = 0, last = 0;       // the stretch, first <= last
    int startOffset = 0;           // 1 leaves the first reading out of the plain drawing
    bool flags = false;            // queue user flags (pass 0 of profiles)
    bool chainConnectors = false;  // preview pass: consecutive connectors join up
    // Time plots: bars in columns from `first`, each column's undeleted values one bar; a
    // column with none leaves a gap and the next draws no connector.
    bool columnGaps = false;
};

// One curve. Values are limited to the layout's [bottom, top].
void DrawCurve(IDrawSurface& dc, const PlotLayout& layout, const ICurveValues& values,
               const CurveOptions& options, std::vector<QueuedFlag>* flags);

// Readings at least this many to a pixel column are drawn as bars.
bool IsDecimated(const PlotLayout& layout, int first, int last);

struct CurveLabel {
    std::string text;
    int x = 0, y = 0;
};

// Selects the pen for what follows: 0x00BBGGRR colour and width. False when no pen can be
// made; the curves of this paint then stop.
using SelectPen = std::function<bool(std::int32_t colour, int width)>;

// Every curve of the view (both passes); false when a pen could not be made. Flags to be
// drawn go to `flags`, slope-line labels to `labels`.
bool DrawProfiles(IDrawSurface& dc, const ProfileViewCore& view, const SurveyDoc& doc,
                  const SelectPen& selectPen, std::vector<QueuedFlag>& flags,
                  std::vector<CurveLabel>& labels);

// The model's component lines (G1, G2, G3, T1, T2) and its noise level in spectrum mode.
void DrawSlopeLines(IDrawSurface& dc, const ProfileViewCore& view, std::vector<CurveLabel>& labels);

// Where the line y = intercept + slope × x crosses the box's border, the sides tried left,
// right, bottom, top, stopping at two points: 1 with out = {x1, y1, x2, y2}, else 0.
int ClipLineToBox(double xmin, double xmax, double ymin, double ymax, double intercept,
                  double slope, double out[4]);

}  // namespace tarvex
