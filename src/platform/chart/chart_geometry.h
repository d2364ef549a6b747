// Small value types shared by the chart's headless passes: points in pixels or in data
// units, and rectangles in pixels. Pixel y grows downwards, as on every device context.
#pragma once

namespace tarvex::chart {

struct PointD {
    double x = 0;
    double y = 0;
};

struct Pixel {
    int x = 0;
    int y = 0;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }   // one past the last column
    int bottom() const { return top + height; }  // one past the last row
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(double x, double y) const {
        return x >= left && x <= right() && y >= top && y <= bottom();
    }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace tarvex::chart
