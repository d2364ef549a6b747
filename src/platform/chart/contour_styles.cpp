/*
 * Builds band fill colours by blending linearly between five fixed stops, and looks a colour up by
 * band with the index clamped to the list.
 */
#include "platform/chart/contour_styles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvex::chart {

namespace {

struct Rgb {
    double r, g, b;
};

// Stops of the ramp, evenly spaced from the lowest band to the highest.
constexpr std::array<Rgb, 5> kStops = {{
    {0, 0, 255},    // blue
    {0, 200, 255},  // cyan
    {0, 200, 0},    // green
    {255, 230, 0},  // yellow
    {230, 0, 0},    // red
}};

std::int32_t Colorref(double r, double g, double b) {
    const auto c = [](double v) {
        return static_cast<std::int32_t>(std::lround(std::clamp(v, 0.0, 255.0)));
    };
    return c(r) | (c(g) << 8) | (c(b) << 16);
}

}  // namespace

ContourStyles DefaultColourRamp(int count) {
    ContourStyles styles(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k) {
        // A lone band takes the middle stop, green, and count - 1 is not used as a divisor when it
        // would be zero.
        const double t = count > 1 ? static_cast<double>(k) / (count - 1) : 0.5;
        const double pos = t * (kStops.size() - 1);
        // The top band has pos = 4, so s is held at 3 to keep s + 1 inside the stops, and f = 1
        // then gives pure red. Band 1 of 4 has pos 1.33: s = 1, f = 0.33, colour (0, 200, 170).
        const auto s = std::min(static_cast<std::size_t>(pos), kStops.size() - 2);
        const double f = pos - static_cast<double>(s);
        const Rgb& a = kStops[s];
        const Rgb& b = kStops[s + 1];
        styles[static_cast<std::size_t>(k)].fillColour =
            Colorref(a.r + f * (b.r - a.r), a.g + f * (b.g - a.g), a.b + f * (b.b - a.b));
    }
    return styles;
}

std::int32_t BandColourOf(const ContourStyles& styles, int band) {
    if (styles.empty()) return 0;
    band = std::clamp(band, 0, static_cast<int>(styles.size()) - 1);
    return styles[static_cast<std::size_t>(band)].fillColour;
}

}  // namespace tarvex::chart
