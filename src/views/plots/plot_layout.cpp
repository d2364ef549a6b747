/*
 * Converts between the world values of a plot and its pixels. SetEnds and SetValues must run
 * before the conversions, since they keep the spans in step with the ends that the formulas divide
 * by. RangeOfPlotted yields the values for SetValues and ComputePlotMargins the margins, while
 * HitTest reuses the forward conversions so that its edges match what is drawn.
 */
#include "views/plots/plot_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/numeric/round_half_even.h"

namespace tarvex {

std::int32_t ClampToWorld(double value) {
    // Tested first because NaN fails both comparisons below and would reach the integer
    // conversion, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= kWorldLimit) return kWorldLimit;
    if (value <= -kWorldLimit) return -kWorldLimit;
    return static_cast<std::int32_t>(value);
}

void PlotLayout::SetEnds(std::int32_t a, std::int32_t b) {
    left = std::max(a, b);
    right = std::min(a, b);
    // Widened before subtracting, as the ends can be 4,000,000,000 apart. Both ends count: 10 and
    // 3 give 8.
    spanX = static_cast<std::int64_t>(left) - right + 1;
}

void PlotLayout::SetValues(std::int32_t topValue, std::int32_t bottomValue) {
    if (topValue == bottomValue) {
        // Readings all of one value (a channel scaled by 0, nothing plotted) would give a plot
        // area of no height: they get one, with their flat line across its middle.
        constexpr std::int64_t kHalf = kFlatRangeHalfHeight;
        // The lower bound leaves room for the full height above the world's floor. A value of 500
        // gives 1500 to -500; at 2,000,000,000 the top stays there and the bottom becomes
        // 1,999,998,000.
        const std::int64_t hi =
            std::clamp<std::int64_t>(topValue + kHalf, -kWorldLimit + 2 * kHalf, kWorldLimit);
        topValue = static_cast<std::int32_t>(hi);
        bottomValue = static_cast<std::int32_t>(hi - 2 * kHalf);
    }
    top = topValue;
    bottom = bottomValue;
    spanY = std::llabs(static_cast<std::int64_t>(bottom) - top) + 1;
}

std::int32_t PlotLayout::WorldToDeviceX(double x) const {
    // The left end falls on the margin, but the right end stops one step short of cx, since the
    // span counts both ends. With ends 9 and 0, cx 450 and no margin, reading 0 lands at 405.
    return RoundHalfEven(std::fabs(x - left) * cx / static_cast<double>(spanX) + marginX);
}

std::int32_t PlotLayout::WorldToDeviceY(double y) const {
    return RoundHalfEven(cy + marginY - cy * std::fabs(y - bottom) / static_cast<double>(spanY));
}

std::int32_t PlotLayout::MirroredIndexAt(std::int32_t px, std::int32_t sx) const {
    if (cx == 0) return right;
    // With ends 9 and 0, cx 450 and no margin or scroll, pixel 45 gives index 1, which stands for
    // reading 9 + 0 - 1 = 8; WorldToDeviceX places 8 at that same pixel.
    return RoundHalfEven(
        (static_cast<double>(px) + sx - marginX) * static_cast<double>(spanX) / cx + right);
}

std::int32_t PlotLayout::WorldValueAt(std::int32_t py, std::int32_t sy) const {
    if (cy == 0) return bottom;
    return RoundHalfEven((static_cast<double>(cy) + marginY - (static_cast<double>(py) + sy)) *
                             static_cast<double>(spanY) / cy +
                         bottom);
}

PlotHit PlotLayout::HitTest(std::int32_t px, std::int32_t py, std::int32_t sx,
                            std::int32_t sy) const {
    const std::int64_t x = static_cast<std::int64_t>(px) + sx;
    const std::int64_t y = static_cast<std::int64_t>(py) + sy;
    // The added 1 makes the far bounds exclusive, so the pixels of the right and bottom ends still
    // count as inside.
    const std::int32_t l = WorldToDeviceX(left), r = WorldToDeviceX(right) + 1;
    const std::int32_t t = WorldToDeviceY(top), b = WorldToDeviceY(bottom) + 1;
    if (x < l || x >= r || y < t || y >= b) return kHitOutside;
    if (x == l) return kHitLeftEdge;
    if (x == r - 1) return kHitRightEdge;
    return kHitInside;
}

std::string FormatThousandths(double value) {
    // Every digit is written out: the largest double divided by 1000 has 306 digits before the
    // point, which fits.
    char text[400];
    std::snprintf(text, sizeof text, "%.3lf", value / 1000.0);
    return text;
}

PlotMargins ComputePlotMargins(double rangeMax, double rangeMin, const TextMetrics& metrics) {
    const std::size_t longer =
        std::max(FormatThousandths(rangeMax).size(), FormatThousandths(rangeMin).size());
    // A longest label of "123.456" needs 7 + 1 = 8 characters and is raised to 12; at a character
    // width of 8 the margin is 106.
    const int n = std::max(static_cast<int>(longer) + 1, 12);
    return {n * metrics.charWidth + 10, metrics.lineHeight + 10};
}

bool ReadingsUnderBand(const PlotLayout& L, int first, int last, int x1, int x2, int& start,
                       int& end) {
    if (L.cx <= 0) return false;
    double xa = std::min(x1, x2) - L.marginX;
    double xb = std::max(x1, x2) - L.marginX;
    // A band wholly to the right is not refused: both its ends are cut to cx, and start and end
    // become the smaller reading.
    if (xb < 0) return false;
    xa = std::clamp(xa, 0.0, static_cast<double>(L.cx));
    xb = std::min(xb, static_cast<double>(L.cx));
    const int f = std::max(first, 0);
    const double span = static_cast<double>(std::max(last, 0)) - f;
    // Multiplied before dividing, so a band reaching the edge gets the end reading exactly.
    start = static_cast<int>(f + span * (L.cx - xb) / L.cx);
    // Readings fall as x grows, so the band's left side gives the larger one. For readings 0 to
    // 100, cx 200 and a band from 50 to 100 inside the plot, start is 50 and end is 75.
    end = static_cast<int>(f + span * (L.cx - xa) / L.cx);
    return true;
}

PlottedRange RangeOfPlotted(const std::vector<int>& plotted, const std::vector<double>& adMin,
                            const std::vector<double>& adMax, int channelCount, double scale) {
    // The limits start crossed, so if no channel is taken top stays below bottom and the zero
    // range is returned.
    std::int32_t top = -kWorldLimit, bottom = kWorldLimit;
    double max = -1e38, min = 1e38;
    const std::size_t n = std::min({plotted.size(), adMin.size(), adMax.size(),
                                    static_cast<std::size_t>(std::max(channelCount, 0))});
    for (std::size_t i = 0; i < n; ++i) {
        if (!plotted[i] || adMin[i] > adMax[i]) continue;
        top = std::max(top, ClampToWorld(scale * adMax[i]));
        bottom = std::min(bottom, ClampToWorld(scale * adMin[i]));
        max = std::max(max, adMax[i]);
        min = std::min(min, adMin[i]);
    }
    if (top < bottom) return {};
    return {top, bottom, max, min};
}

}  // namespace tarvex
