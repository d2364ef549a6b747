// The few drawing operations the core's drawing routines need, so that they run (and are
// tested) without a window system. The desktop program passes an adapter over a wxDC.
#pragma once

#include <string>

namespace tarvex {

struct DrawRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class IDrawSurface {
public:
    virtual ~IDrawSurface() = default;
    virtual void MoveTo(int x, int y) = 0;
    // A line from the current point to (x, y), which becomes the current point.
    virtual void LineTo(int x, int y) = 0;
    virtual void GetTextExtent(const std::string& text, int& width, int& height) = 0;
    // One line of text, centred horizontally in the rectangle, top-aligned, not clipped.
    virtual void DrawCentredText(const std::string& text, const DrawRect& rect) = 0;
};

}  // namespace tarvex
