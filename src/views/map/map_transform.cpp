/*
 * Converts between world units and plot pixels in both directions, and derives the spans, zoom
 * rectangle and margins that such a conversion needs. X grows rightwards from view.left at mx,
 * while Y is turned over: view.bottom lies at cy + my and larger values lie higher up. The spans
 * are divisors, so they must be set to something other than zero before any conversion;
 * ComputeSpans ensures this by adding one.
 */
#include "views/map/map_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/numeric/round_half_even.h"
#include "model/numeric/trunc_to_int.h"

namespace tarvex {

// Curve points are fractional world values already; plain doubles hold any survey's
// differences exactly enough, and these run for every reading of a stacked profile.
std::int32_t MapTransform::ToDeviceX(double x) const {
    // With view.left 1000, spanX 500, cx 250 and mx 10, x = 1100 gives 100 * 250 / 500 + 10 = 60.
    const double d = x - view.left;
    return RoundHalfEven(d * cx / static_cast<double>(spanX) + mx);
}

std::int32_t MapTransform::ToDeviceY(double y) const {
    const double d = y - view.bottom;
    return RoundHalfEven(cy + my - cy * d / static_cast<double>(spanY));
}

// d is already the difference from the view's edge. It is widened before the multiplication, so
// the product is formed in floating point and not in integers.
std::int32_t MapTransform::ToDeviceXWide(std::int64_t d) const {
    return RoundHalfEven(static_cast<double>(static_cast<long double>(d) * cx / spanX + mx));
}

std::int32_t MapTransform::ToDeviceYWide(std::int64_t d) const {
    return RoundHalfEven(static_cast<double>(cy + my - cy * static_cast<long double>(d) / spanY));
}

void MapTransform::ToWorldF(std::int32_t px, std::int32_t py, std::int32_t sx, std::int32_t sy,
                            double& x, double& y) const {
    // A plot with no width or height divides by 1 instead of 0. Adding the scroll position turns
    // the client point into a logical one, from which the margin is then taken off.
    const double w = std::max<std::int32_t>(cx, 1), h = std::max<std::int32_t>(cy, 1);
    x = (static_cast<double>(px) + sx - mx) * static_cast<double>(spanX) / w + view.left;
    y = (static_cast<double>(cy) + my - (static_cast<double>(py) + sy)) *
            static_cast<double>(spanY) / h +
        view.bottom;
}

DevicePoint MapTransform::ToWorld(std::int32_t px, std::int32_t py, std::int32_t sx,
                                  std::int32_t sy) const {
    double x = 0, y = 0;
    ToWorldF(px, py, sx, sy, x, y);
    return {RoundHalfEven(x), RoundHalfEven(y)};
}

void ComputeSpans(const WorldRect& r, bool trueMap, std::int64_t& spanX, std::int64_t& spanY) {
    // Widened before subtracting, as the difference of two 32-bit coordinates may not fit in 32
    // bits. The added one keeps the span positive even for a single point: edges 0 and 99 give
    // 100, equal edges give 1.
    spanX = std::llabs(static_cast<std::int64_t>(r.right) - r.left) + 1;
    spanY = std::llabs(static_cast<std::int64_t>(r.bottom) - r.top) + 1;
    if (trueMap) spanX = spanY = std::max(spanX, spanY);
}

std::optional<WorldRect> WindowZoomRect(const MapTransform& t, const WorldRect& full,
                                        std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                        std::int32_t y2) {
    // A band without extent has nothing to show, and the plot size is a divisor in both lambdas
    // below.
    if (x1 == x2 || y1 == y2 || t.cx <= 0 || t.cy <= 0) return std::nullopt;
    // The inverse of the device conversion without a scroll term, because the corners are logical
    // points already.
    auto wx = [&](std::int32_t x) {
        return t.view.left + static_cast<double>(t.spanX) * (static_cast<double>(x) - t.mx) / t.cx;
    };
    auto wy = [&](std::int32_t y) {
        return t.view.bottom +
               static_cast<double>(t.spanY) * (static_cast<double>(t.cy) + t.my - y) / t.cy;
    };
    const double ax = wx(x1), bx = wx(x2), ay = wy(y1), by = wy(y2);
    WorldRect r;
    // World top is the larger Y value, so left and bottom are clamped from below, right and top
    // from above. With full.left 0 and a band from -50 to 200, left becomes 0 and right 200.
    r.left = TruncToInt(std::max(std::min(ax, bx), static_cast<double>(full.left)));
    r.right = TruncToInt(std::min(std::max(ax, bx), static_cast<double>(full.right)));
    r.top = TruncToInt(std::min(std::max(ay, by), static_cast<double>(full.top)));
    r.bottom = TruncToInt(std::max(std::min(ay, by), static_cast<double>(full.bottom)));
    // A band beside the data clamps to an inside-out rectangle: showing it would turn the
    // map over or empty it.
    if (r.left > r.right || r.bottom > r.top) return std::nullopt;
    return r;
}

int EdgeLabelChars(const WorldRect& r, double scale, bool longForm) {
    if (!(scale != 0)) scale = 1;
    const char* format = longForm ? "%.8lf" : "%.2lf";
    std::size_t longest = 0;
    // The real labels are formatted and measured, so minus signs count. At scale 100 the value
    // 1234567 gives "12345.67", 8 characters, and if that is the longest the result is 9.
    for (std::int32_t v : {r.left, r.right, r.top, r.bottom}) {
        char buf[64];
        const int n = std::snprintf(buf, sizeof buf, format, v / scale);
        longest = std::max<std::size_t>(longest, n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    return static_cast<int>(longest) + 1;
}

MapMargins ComputeMapMargins(int labelChars, int charWidth, int lineHeight) {
    // Nine characters of width 7 give mx = 63 + 22 = 85, and a line height of 16 gives my = 38.
    return {labelChars * charWidth + 12 + 10, 12 + lineHeight + 10};
}

}  // namespace tarvex
