// World-to-pixel arithmetic of the plan map. World coordinates are the survey's integer
// units (metres × 100, degrees × 1e7), which may differ by more than 2^31; differences are
// taken in 64 bits and results saturate, so a deep zoom never feeds the drawing garbage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/numeric/round_half_even.h"
#include "views/drawing/draw_surface.h"
#include "views/map/map_grid_steps.h"

namespace tarvex {

struct DevicePoint {
    std::int32_t x = 0, y = 0;
    bool operator==(const DevicePoint&) const = default;
};

struct MapTransform {
    WorldRect view;  // shown world rectangle
    std::int64_t spanX = 1, spanY = 1;
    std::int32_t cx = 450, cy = 450;  // plot size inside the margins
    std::int32_t mx = 0, my = 0;      // margins

    std::int32_t ToDeviceX(double x) const;
    std::int32_t ToDeviceY(double y) const;
    // Inline: a redraw converts every position of the survey.
    std::int32_t ToDeviceX(std::int32_t x) const {
        const std::int64_t d = static_cast<std::int64_t>(x) - view.left;
        if (!ExactInDoubles(cx)) return ToDeviceXWide(d);
        return RoundHalfEven(static_cast<double>(d * cx) / static_cast<double>(spanX) + mx);
    }
    std::int32_t ToDeviceY(std::int32_t y) const {
        const std::int64_t d = static_cast<std::int64_t>(y) - view.bottom;
        if (!ExactInDoubles(cy)) return ToDeviceYWide(d);
        return RoundHalfEven(static_cast<double>(cy + my) -
                             static_cast<double>(cy * d) / static_cast<double>(spanY));
    }
    DevicePoint ToDevice(std::int32_t x, std::int32_t y) const {
        return {ToDeviceX(x), ToDeviceY(y)};
    }
    // Client point plus scroll position back to world units, unrounded and rounded.
    void ToWorldF(std::int32_t px, std::int32_t py, std::int32_t sx, std::int32_t sy, double& x,
                  double& y) const;
    DevicePoint ToWorld(std::int32_t px, std::int32_t py, std::int32_t sx, std::int32_t sy) const;

private:
    // Below this plot size a world difference times the size is an exact double, and the
    // double quotient lands on the same whole pixel as the long double one: the exact
    // quotient is either a half-pixel itself (exact in both) or at least 1 / (2 span) away
    // from one, far more than either rounding can move it.
    static constexpr std::int32_t kExactPlotSize = 65536;
    static bool ExactInDoubles(std::int32_t size) {
        return size >= -kExactPlotSize && size <= kExactPlotSize;
    }
    // Bigger plots (a huge printout) in long doubles.
    std::int32_t ToDeviceXWide(std::int64_t d) const;
    std::int32_t ToDeviceYWide(std::int64_t d) const;
};

// |right - left| + 1 and |bottom - top| + 1; with true map coordinates both take the larger.
void ComputeSpans(const WorldRect& r, bool trueMap, std::int64_t& spanX, std::int64_t& spanY);

// The rectangle a window-zoom band (two logical corners) selects, clamped to the full
// extent. Empty when the band lies outside the data (then the zoom is ignored) or has no
// width or height.
std::optional<WorldRect> WindowZoomRect(const MapTransform& t, const WorldRect& full,
                                        std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                        std::int32_t y2);

// Text width, in characters, of the widest of the four edge labels plus one. Labels carry
// eight decimals for geographic data (long form), else two.
int EdgeLabelChars(const WorldRect& r, double scale, bool longForm);

struct MapMargins {
    std::int32_t mx = 0, my = 0;
};
MapMargins ComputeMapMargins(int labelChars, int charWidth, int lineHeight);

}  // namespace tarvex
