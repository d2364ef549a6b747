// The coordinate arithmetic of the time and field plots: a world rectangle whose x runs
// mirrored (the larger index at the left margin, so time runs left to right in arrays kept
// newest first), its conversion to device pixels and back, the plot hit test and the
// margins that the range labels need. Spans are 64-bit and world values are clamped, so
// stored values far outside the int range (record numbers, 1e38 sentinels) never overflow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvex {

// World values are kept within ±2,000,000,000.
inline constexpr std::int32_t kWorldLimit = 2000000000;
// Half the value range given to readings all of one value: one displayed unit.
inline constexpr std::int32_t kFlatRangeHalfHeight = 1000;

// int() of a stored value (truncation), clamped to the world range; NaN gives 0.
std::int32_t ClampToWorld(double value);

// Text metrics of the font the plot is drawn with.
struct TextMetrics {
    int charWidth = 8;    // average character width
    int lineHeight = 16;  // height plus external leading
};

enum PlotHit { kHitOutside = 0, kHitInside = 1, kHitLeftEdge = 2, kHitRightEdge = 3 };

struct PlotLayout {
    // m_rcWorld: left is the larger x end, right the smaller; top the largest value.
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int64_t spanX = 1, spanY = 1;  // |right - left| + 1, |bottom - top| + 1
    std::int32_t cx = 450, cy = 450;    // plot size in device units
    std::int32_t marginX = 0, marginY = 0;

    // Sets left/right from the two ends (either order) and spanX.
    void SetEnds(std::int32_t a, std::int32_t b);
    // Sets top/bottom and spanY. A flat range (top == bottom) is widened by
    // kFlatRangeHalfHeight each way, within the world limits.
    void SetValues(std::int32_t topValue, std::int32_t bottomValue);

    std::int32_t WorldToDeviceX(double x) const;
    std::int32_t WorldToDeviceY(double y) const;
    // The mirrored index e under device x px (client) with scroll sx; the reading there is
    // first + last - e.
    std::int32_t MirroredIndexAt(std::int32_t px, std::int32_t sx) const;
    // The world value under device y py (client) with scroll sy.
    std::int32_t WorldValueAt(std::int32_t py, std::int32_t sy) const;
    // Whether the point (client plus scroll) is in the plot, and on which edge.
    PlotHit HitTest(std::int32_t px, std::int32_t py, std::int32_t sx, std::int32_t sy) const;
};

// The readings under a band from logical x1 to x2 across a plot of the stretch first..last
// (the window-zoom rule: the band is cut to the plot; readings counted from the stretch's
// smaller end at the right). False when the band lies wholly left of the plot.
bool ReadingsUnderBand(const PlotLayout& layout, int first, int last, int x1, int x2, int& start,
                       int& end);

// The automatic value range of the plotted channels: the largest maximum and the smallest
// minimum (stored units), and their world values after `scale` (clamped). A flat range at
// zero when nothing is plotted or every value is deleted.
struct PlottedRange {
    std::int32_t top = 0, bottom = 0;
    double max = 0.0, min = 0.0;
};
PlottedRange RangeOfPlotted(const std::vector<int>& plotted, const std::vector<double>& adMin,
                            const std::vector<double>& adMax, int channelCount, double scale);

struct PlotMargins {
    std::int32_t x = 0, y = 0;
};

// Room for the longer of the two "%.3lf" range labels (value / 1000) plus one character,
// at least twelve: marginX = n * charWidth + 10, marginY = lineHeight + 10.
PlotMargins ComputePlotMargins(double rangeMax, double rangeMin, const TextMetrics& metrics);

// "%.3lf" of value / 1000.
std::string FormatThousandths(double value);

}  // namespace tarvex
