// The arithmetic of the plot views' zoom steps, fit and picture buffer: pure functions so
// the views only apply the results.
#pragma once

#include <cstdint>

namespace tarvex {

// Plots never grow past 32000 pixels a side, margins included.
constexpr std::int32_t kMaxPlotSide = 32000;

std::int32_t ZoomInSize(std::int32_t size, std::int32_t margin);
std::int32_t ZoomOutSize(std::int32_t size, std::int32_t margin);

struct ZoomEnables {
    bool inX = true, inY = true, inXY = true;  // inXY also enables the window zoom
    bool outX = true, outY = true, outXY = true;
    bool fit = true;
};

ZoomEnables ComputeZoomEnables(std::int32_t cx, std::int32_t cy, std::int32_t mx, std::int32_t my,
                               bool trueMap, bool alwaysFit);

struct PlotSize {
    std::int32_t cx = 0, cy = 0;
};

// Plot size that fills an outer window (or page) of w × h, keeping `inset` pixels spare.
PlotSize FitPlotSize(std::int32_t w, std::int32_t h, std::int32_t mx, std::int32_t my, bool trueMap,
                     std::int32_t inset);

// What a zoom step remembers between changing the plot size and scrolling to keep the
// clicked point under the mouse.
struct ZoomStepStart {
    std::int32_t oldW = 0, oldH = 0;        // total scroll size before
    std::int32_t scrollX = 0, scrollY = 0;  // scroll position before
    std::int32_t clickX = 0, clickY = 0;    // click, client coordinates
};

struct ZoomScroll {
    bool scroll = false;  // false: leave the scroll position alone
    std::int32_t x = 0, y = 0;
};

// Margins a view starts from before asking the view for its own.
constexpr std::int32_t kPresetZoomMarginX = 94;
constexpr std::int32_t kPresetZoomMarginY = 26;

ZoomScroll EndZoomScroll(const ZoomStepStart& start, std::int32_t newW, std::int32_t newH,
                         std::int32_t mx, std::int32_t my, std::int32_t clientW,
                         std::int32_t clientH);

// The picture buffer is kept only while it takes at most 0.8 of the free memory.
bool BufferFitsMemory(std::int64_t cx, std::int64_t cy, std::uint64_t availableBytes);
// Free physical memory now (MemAvailable), 0 when it cannot be read.
std::uint64_t AvailablePhysicalMemory();

}  // namespace tarvex
