/*
 * Picks a round interval for a world range and turns steps into grid lines and labels in device
 * pixels. NiceGridStep stands alone and yields the step, the widened range and the interval count.
 * LayOutGridAxes takes finished steps, rejects unusable ones, then lets the vertical and the
 * horizontal pass append to one picture, vertical entries first. Both passes start at the first
 * multiple of the step inside the range and convert each world value to a pixel by a
 * world-per-pixel factor.
 */
#include "views/map/grid_ticks.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvex {

NiceStep NiceGridStep(double lo, double hi, std::int32_t n) {
    NiceStep r;
    const double e = n > 0 ? std::log10((hi - lo) / n) : NAN;
    // An empty, inverted or unbounded range has no round step: keep lo..hi as given.
    if (!std::isfinite(e) || std::fabs(e) > 300) {
        r.first = lo;
        r.last = hi;
        r.count = n;
        return r;
    }
    const int g = static_cast<int>(std::floor(e));
    r.decimals = g < 0 ? -g : 0;
    const double m = std::pow(10.0, e - g);
    // Whole units only: below one unit the base is 0 and the caller keeps lo..hi.
    const double baseD = std::trunc(std::pow(10.0, g));
    // The 2e8 limit keeps ten times the base within 32 bits.
    const std::int32_t base =
        std::isfinite(baseD) && std::fabs(baseD) < 2e8 ? static_cast<std::int32_t>(baseD) : 0;
    // With 130..1270 and n = 5 the raw interval is 228, so g = 2, base = 100, m = 2.28 and the
    // step is 500; the range becomes 0..1500 in 3 intervals.
    if (m > 5) {
        r.step = 10 * base;
        r.decimals = std::max(r.decimals - 1, 0);
    } else if (m > 2) {
        r.step = 5 * base;
    } else if (m > 1) {
        r.step = 2 * base;
    } else if (m == 1) {
        r.step = base;
    }
    if (r.step == 0) {
        r.first = lo;
        r.last = hi;
        r.count = n;
    } else {
        r.first = std::floor(lo / r.step) * r.step;
        // Adding 0.99999 rounds up, yet an end already on a multiple stays: 1500 / 500 gives 3,
        // not 4.
        r.last = std::floor(hi / r.step + 0.99999) * r.step;
        r.count = static_cast<std::int32_t>(std::floor((r.last - r.first) / r.step + 0.00001));
    }
    return r;
}

namespace {

constexpr int kMaxLines = 1000;

// Device positions of far-off lines never reach the loops below (they stop at the plot's
// edges), but guard the conversion anyway.
int ToDevice(double v) {
    // The negated comparison also catches NaN, whose conversion to int would be undefined.
    if (!(v > -2147483000.0)) return -2147483000;
    if (!(v < 2147483000.0)) return 2147483000;
    return static_cast<int>(v);
}

void VerticalLines(const GridAxesInput& in, const std::string& format, GridXLabeller xLabel,
                   const void* ctx, GridPicture& out) {
    if (in.dxL == in.dxR) return;
    const double left = in.worldLeft, right = in.worldRight, step = in.stepX;
    const double kx = (right - left) / (in.dxR - in.dxL);
    if (!(std::fabs(right - left) / step <= kMaxLines)) return;
    // Truncation goes towards zero, so a positive left edge needs one more step: with step 50, 130
    // gives 100 and then 150, while -130 gives -100 at once.
    double v = std::trunc(left / step) * step;
    if (v < left) v += step;
    if (right < v) return;
    for (int i = 0; i < kMaxLines && step > 0; ++i, v += step) {
        const double xd = in.dxL + (v - left) / kx;
        if (xd >= in.dxR) break;
        if (xd <= 0 || xd < in.dxL) continue;
        const int x = ToDevice(xd);
        out.lines.push_back({x, std::max(in.dyT, 0), x, in.dyB});
        std::string text = xLabel ? xLabel(format.c_str(), xd, v, ctx) : FormatAxisValue(format, v);
        // An empty label leaves its line in place without text.
        if (text.empty()) continue;
        if (!in.printing && in.labelsAbove)
            out.labels.push_back({text, x, in.dyT, GridLabelAnchor::CentredAbove});
        out.labels.push_back({std::move(text), x, in.dyB, GridLabelAnchor::CentredBelow});
    }
}

void HorizontalLines(const GridAxesInput& in, const std::string& format, GridPicture& out) {
    if (in.dyT == in.dyB) return;
    double bottom = in.worldBottom, top = in.worldTop;
    int dyT = in.dyT, dyB = in.dyB;
    // An upside-down range is drawn like the upright one.
    if (top < bottom) {
        std::swap(top, bottom);
        std::swap(dyT, dyB);
    }
    const double step = in.stepY;
    const double ky = (top - bottom) / (dyB - dyT);
    if (!(std::fabs(top - bottom) / step <= kMaxLines)) return;
    double v = std::trunc(bottom / step) * step;
    if (v < bottom) v += step;
    const int xl = std::max(in.dxL, 0);
    for (int i = 0; i < kMaxLines && v <= top; ++i, v += step) {
        const double yd = dyB - (v - bottom) / ky;
        if (yd <= 0) break;
        // A line on the bottom edge is skipped, while one on the top edge is kept.
        if (yd >= dyB) continue;
        const int y = ToDevice(yd);
        out.lines.push_back({xl, y, in.dxR, y});
        std::string text = FormatAxisValue(format, v);
        out.labels.push_back({text, xl, y, GridLabelAnchor::RightAlignedAt});
        out.labels.push_back({std::move(text), in.dxR, y, GridLabelAnchor::LeftAlignedAt});
    }
}

}  // namespace

GridPicture LayOutGridAxes(const GridAxesInput& in, GridXLabeller xLabel, const void* ctx) {
    GridPicture out;
    // A zero step on either axis leaves the whole picture empty, and it would be a divisor below.
    if (in.stepX == 0 || in.stepY == 0) return out;
    if (std::fabs(in.stepX) < 1e-20 || std::fabs(in.stepY) < 1e-20) return out;
    if (in.drawX) VerticalLines(in, AxisLabelFormat(in.decimalsX), xLabel, ctx, out);
    if (in.drawY) HorizontalLines(in, AxisLabelFormat(in.decimalsY), out);
    return out;
}

}  // namespace tarvex
