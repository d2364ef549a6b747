// Where each part of a chart goes inside the rectangle it is drawn into: header lines at
// the top, footer lines at the bottom, the colour legend on the right and the plot in the
// rest. Text sizes come from a measuring function, so the same arithmetic serves the
// screen, the printer and headless tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/chart/chart_geometry.h"

namespace tarvex::chart {

class ChartModel;

enum class FontRole { Header, Axis };

// The 2-D plan's axis ticks stand this long outside the data box; their labels end this far
// from it.
inline constexpr int kAxisTickLength = 4;
inline constexpr int kAxisLabelGap = 6;

// Width and height in pixels of one line of text in the given font.
using TextMeasure = std::function<Pixel(const std::string& text, FontRole role)>;

// A measure with a fixed width per character, for tests and before the first paint.
TextMeasure FixedTextMeasure(int charWidth = 7, int lineHeight = 14);

struct LegendLabel {
    int level = 0;     // index of the level it names
    std::string text;  // as drawn (no alignment prefix)
    bool rightAligned = false;
    PixelRect box;  // where the text goes
};

struct ChartLayout {
    PixelRect area;
    std::vector<PixelRect> headerLines;
    std::vector<PixelRect> footerLines;
    PixelRect plot;                         // axes and data
    PixelRect dataBox;                      // 2-D: the grid's window inside the plot
    PixelRect legend;                       // empty when hidden
    std::vector<PixelRect> legendSwatches;  // one per band, the lowest band at the bottom
    // At the boundaries they name: every level, or every n-th when bands are thinner than text.
    std::vector<LegendLabel> legendLabels;
};

ChartLayout ComputeLayout(const ChartModel& model, const PixelRect& area,
                          const TextMeasure& measure);

}  // namespace tarvex::chart
