#include "views/map/map_frame.h"

#include <cstdio>

namespace tarvex {

namespace {

std::string CornerValue(std::int32_t v, double scale) {
    char buf[64];
    std::snprintf(buf, sizeof buf, scale <= 100 ? "%.2lf" : "%.8lf", v / scale);
    return buf;
}

}  // namespace

MapFrame LayOutMapFrame(const MapTransform& t, const MapFrameInput& in) {
    const double scale = in.coordScale > 0 ? in.coordScale : 1;
    MapFrame f;
    const int xl = t.ToDeviceX(in.world.left), xr = t.ToDeviceX(in.world.right);
    const int yt = t.ToDeviceY(in.world.top), yb = t.ToDeviceY(in.world.bottom);
    f.rect = {xl, yt, xr, yb};
    const int cw = in.charWidth, lh = in.lineHeight, hm = in.marginX;
    const std::string yName = in.geographicNames ? "Lat" : "Y";
    const std::string xName = in.geographicNames ? "Lon" : "X";
    f.texts.push_back({yName, xl - cw / 2, yt - in.largeHalf - lh - 5});
    f.texts.push_back({xName, xr + hm - (in.geographicNames ? 5 : 4) * cw, yb - lh});
    f.texts.push_back({CornerValue(in.world.top, scale), cw, yt});
    f.texts.push_back({CornerValue(in.world.bottom, scale), cw, yb - lh});
    f.texts.push_back({CornerValue(in.world.left, scale), cw, yb + 2});
    std::string right = CornerValue(in.world.right, scale);
    const int len = static_cast<int>(right.size());
    f.texts.push_back({std::move(right), xr + hm - (len + 2) * cw, yb + 2});
    if (!in.title.empty()) {
        const int tlen = static_cast<int>(in.title.size());
        f.texts.push_back(
            {in.title, xl + ((xr - tlen * cw) - xl) / 2, yt - in.largeHalf - lh - 5});
    }
    return f;
}

}  // namespace tarvex
