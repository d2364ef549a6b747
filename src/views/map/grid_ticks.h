// Where the coordinate grid lines of a plot fall and what their labels say, worked out
// without a device context so the views only stroke the result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/axis_label_text.h"

namespace tarvex {

struct NiceStep {
    double first = 0.0;
    double last = 0.0;
    std::int32_t count = 0;
    std::int32_t step = 0;  // whole world units; 0 when the range is finer than one unit
    std::int32_t decimals = 0;
};

// A round step (1, 2 or 5 times a power of ten) that splits lo..hi into about n intervals.
// Steps below one world unit come out as 0; the caller then falls back to lo..hi in n parts.
NiceStep NiceGridStep(double lo, double hi, std::int32_t n);

enum class GridLabelAnchor {
    CentredAbove,    // centred on x, its bottom on the given y
    CentredBelow,    // centred on x, its top on the given y
    RightAlignedAt,  // its right edge on x, vertically centred on y
    LeftAlignedAt,   // its left edge on x, vertically centred on y
};

struct GridLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct GridLabel {
    std::string text;
    int x = 0, y = 0;
    GridLabelAnchor anchor = GridLabelAnchor::CentredBelow;
};

struct GridPicture {
    std::vector<GridLine> lines;
    std::vector<GridLabel> labels;
};

// One axis pair's device edges and the world values at them.
struct GridAxesInput {
    int dxL = 0, dxR = 0, dyT = 0, dyB = 0;
    double worldLeft = 0.0, worldBottom = 0.0, worldRight = 0.0, worldTop = 0.0;
    double stepX = 0.0, stepY = 0.0;
    int decimalsX = 0, decimalsY = 0;
    bool drawX = false, drawY = false;
    bool printing = false;  // no labels above the top edge on paper
    // Labels above the top edge as well as below the bottom; the time plots keep the room
    // above for their title.
    bool labelsAbove = true;
};

// Vertical lines at multiples of the X step and horizontal lines at multiples of the Y step,
// labelled with their values. At most 1000 lines per axis: a finer step draws that axis not
// at all. An inverted Y range (top below bottom) is drawn as the normal one.
// xLabel, when given, formats a vertical line's label from its device x and its own world
// value (time plots).
using GridXLabeller = std::string (*)(const char* format, double deviceX, double lineValue,
                                      const void* context);
GridPicture LayOutGridAxes(const GridAxesInput& in, GridXLabeller xLabel = nullptr,
                           const void* labelContext = nullptr);

}  // namespace tarvex
