/*
 * Places the map's frame, axis names, corner values and title, and widens world bounds that have
 * no extent. Both functions are pure: MapWorldOf works in world units only, while LayOutMapFrame
 * converts the edges through the transform and sets its texts around them by character counts and
 * font metrics.
 */
#include "views/map/map_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace tarvex {

namespace {

std::string CornerValue(std::int32_t v, double scale, bool longForm) {
    char buf[64];
    std::snprintf(buf, sizeof buf, longForm ? "%.8lf" : "%.2lf", v / scale);
    return buf;
}

std::int32_t ToWorld(double v) {
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    // Clamping comes before the cast, so room added near the 32-bit limits cannot overflow.
    return static_cast<std::int32_t>(std::clamp(std::round(v), kLow, kHigh));
}

}  // namespace

WorldRect MapWorldOf(WorldRect data, double coordScale) {
    const double scale = coordScale > 0 ? coordScale : 1;
    // Both spans are taken in double, as an int32 difference could overflow, and before either
    // axis is widened, so two empty axes both get the lone-point room.
    const double spanX = double(data.right) - data.left, spanY = double(data.top) - data.bottom;
    // Scale 100 gives 100 units each side, scale 1000000 gives 1000.
    const double alone = std::max(1.0, scale > 100 ? scale / 1000 : scale);
    auto room = [alone](double otherSpan) { return otherSpan > 0 ? otherSpan / 2 : alone; };
    if (spanX <= 0) {
        const double x = data.left, r = room(spanY);
        data.left = ToWorld(x - r);
        data.right = ToWorld(x + r);
    }
    if (spanY <= 0) {
        const double y = data.bottom, r = room(spanX);
        data.bottom = ToWorld(y - r);
        data.top = ToWorld(y + r);
    }
    return data;
}

MapFrame LayOutMapFrame(const MapTransform& t, const MapFrameInput& in) {
    const double scale = in.coordScale > 0 ? in.coordScale : 1;
    const bool longForm = in.longLabels < 0 ? scale > 100 : in.longLabels != 0;
    MapFrame f;
    const int xl = t.ToDeviceX(in.world.left), xr = t.ToDeviceX(in.world.right);
    const int yt = t.ToDeviceY(in.world.top), yb = t.ToDeviceY(in.world.bottom);
    f.rect = {xl, yt, xr, yb};
    const int cw = in.charWidth, lh = in.lineHeight, hm = in.marginX;
    const std::string yName = in.geographicNames ? "Lat" : "Y";
    const std::string xName = in.geographicNames ? "Lon" : "X";
    f.texts.push_back({yName, xl - cw / 2, yt - in.largeHalf - lh - 5});
    f.texts.push_back({xName, xr + hm - (in.geographicNames ? 5 : 4) * cw, yb - lh});
    f.texts.push_back({CornerValue(in.world.top, scale, longForm), cw, yt});
    f.texts.push_back({CornerValue(in.world.bottom, scale, longForm), cw, yb - lh});
    f.texts.push_back({CornerValue(in.world.left, scale, longForm), cw, yb + 2});
    std::string right = CornerValue(in.world.right, scale, longForm);
    const int len = static_cast<int>(right.size());
    // Text width is taken as length times charWidth: seven characters at width 7 start 63 pixels
    // left of the margin's end and stop 14 short of it.
    f.texts.push_back({std::move(right), xr + hm - (len + 2) * cw, yb + 2});
    if (!in.title.empty()) {
        const int tlen = static_cast<int>(in.title.size());
        f.texts.push_back({in.title, xl + ((xr - tlen * cw) - xl) / 2, yt - in.largeHalf - lh - 5});
    }
    return f;
}

}  // namespace tarvex
