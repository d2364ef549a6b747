/*
 * Works out plot sizes for zooming and fitting, which zoom commands are enabled, and where to
 * scroll after a step. Sizes are those of the plot without its margins, so each limit allows for a
 * margin on both sides. The last two functions decide whether a picture buffer fits the free
 * memory.
 */
#include "views/map/zoom_math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tarvex {

std::int32_t ZoomInSize(std::int32_t size, std::int32_t margin) {
    // Testing before doubling keeps 2 * size from overflowing. With margin 94 the threshold is
    // 15812: that size doubles to 31624, while 15813 goes straight to the ceiling of 31812.
    if (size > kMaxPlotSide / 2 - 2 * margin) return kMaxPlotSide - 2 * margin;
    return 2 * size;
}

std::int32_t ZoomOutSize(std::int32_t size, std::int32_t margin) {
    // Subtracting the half rounds odd sizes up: 401 becomes 201. The result never drops below two
    // margins, the same floor that ComputeZoomEnables tests.
    return std::max(size - size / 2, 2 * margin);
}

ZoomEnables ComputeZoomEnables(std::int32_t cx, std::int32_t cy, std::int32_t mx, std::int32_t my,
                               bool trueMap, bool alwaysFit) {
    ZoomEnables e;
    e.outX = cx > 2 * mx;
    e.outY = cy > 2 * my;
    e.inX = cx < kMaxPlotSide - 2 * mx;
    e.inY = cy < kMaxPlotSide - 2 * my;
    // The two-axis flags must be taken before the single-axis ones are cleared below, or a true
    // map would lose its two-axis zoom as well.
    e.inXY = e.inX || e.inY;
    e.outXY = e.outX || e.outY;
    if (trueMap || alwaysFit) e.inX = e.inY = e.outX = e.outY = false;
    if (alwaysFit) {
        e.inXY = e.outXY = false;
        e.fit = false;
    }
    return e;
}

PlotSize FitPlotSize(std::int32_t w, std::int32_t h, std::int32_t mx, std::int32_t my, bool trueMap,
                     std::int32_t inset) {
    PlotSize s;
    s.cx = std::max(2 * mx, w - 2 * mx - inset);
    // A true map is made square from the width alone; the height h plays no part.
    s.cy = trueMap ? s.cx : std::max(2 * my, h - 2 * my - inset);
    return s;
}

namespace {

std::int32_t NewScroll(std::int32_t newTotal, std::int32_t oldTotal, std::int32_t margin,
                       std::int32_t scroll, std::int32_t click) {
    // The clicked point's distance from the plot's edge is scaled, then turned back into a scroll
    // position. With margin 94, totals 588 to 988, scroll 0 and click 194, r is 2 and the result 2
    // * 100 + 94 - 194 = 100, which puts the point under the mouse again.
    const float r = static_cast<float>(static_cast<double>(newTotal - 2 * margin) /
                                       static_cast<double>(oldTotal - 2 * margin));
    const double v =
        std::trunc(static_cast<double>(r) * (scroll + click - margin) + margin - click);
    // Written as a negation so that NaN, which a zero old plot size can give, also ends as 0.
    if (!(v > 0)) return 0;
    return v >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(v);
}

}  // namespace

ZoomScroll EndZoomScroll(const ZoomStepStart& s, std::int32_t newW, std::int32_t newH,
                         std::int32_t mx, std::int32_t my, std::int32_t clientW,
                         std::int32_t clientH) {
    ZoomScroll z;
    z.x = NewScroll(newW, s.oldW, mx, s.scrollX, s.clickX);
    z.y = NewScroll(newH, s.oldH, my, s.scrollY, s.clickY);
    // A client area larger than the new total has nothing to scroll.
    if (clientW > newW) z.x = 0;
    if (clientH > newH) z.y = 0;
    z.scroll = clientW <= s.oldW + 2 * mx && clientH <= s.oldH + 2 * my;
    return z;
}

bool BufferFitsMemory(std::int64_t cx, std::int64_t cy, std::uint64_t availableBytes) {
    if (cx <= 0 || cy <= 0) return false;
    // The product is formed in double because two 64-bit sides could overflow. Zero available
    // bytes, the answer when free memory cannot be read, refuses any buffer.
    const double pixels = static_cast<double>(cx) * static_cast<double>(cy);
    return !(pixels > 0.8 * static_cast<double>(availableBytes));
}

std::uint64_t AvailablePhysicalMemory() {
    std::FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f) return 0;
    char line[256];
    std::uint64_t kib = 0;
    bool found = false;
    // not a record: the memory table, read for one value
    while (std::fgets(line, sizeof line, f)) {
        unsigned long long v = 0;
        // Only the line starting with this label yields a conversion. Its figure is in units of
        // 1024 bytes, hence the multiplication on return.
        if (std::sscanf(line, "MemAvailable: %llu kB", &v) == 1) {
            kib = v;
            found = true;
            break;
        }
    }
    std::fclose(f);
    return found ? kib * 1024 : 0;
}

}  // namespace tarvex
