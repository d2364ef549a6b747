/*
 * Draws labelled grid lines over a pixel rectangle, x0,y0 to x1,y1, that shows the world range
 * wx0,wy0 to wx1,wy1. Each direction starts at the first multiple of its step inside the range,
 * maps it to a pixel and advances by one step until it leaves the range, the drawable pixels or
 * the line limit. Each line gets its value written at both ends.
 */
#include "views/drawing/draw_labelled_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace tarvex {
namespace {

// These limits end the loops even when a step is so small that adding it no longer changes the
// float.
constexpr int kMaxLines = 1000;
constexpr int kMaxLinesInverted = 100;

std::string Label(float value, int decimals) {
    // Large enough for the largest float with 10 decimals, about 51 characters; the caller limits
    // decimals to that.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

// The first multiple of step at or above start.
float FirstGridValue(float start, float step) {
    const float v = std::trunc(start / step) * step;
    return v < start ? v + step : v;
}

// Truncates toward zero like the int conversion it replaces, but never outside int: absurd
// zoom factors must not turn into undefined conversions.
int Pixel(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -1.0e9f, 1.0e9f));
}

}  // namespace

int DrawLabelledGrid(IDrawSurface& dc, float x0, float y0, float x1, float y1, float wx0, float wy0,
                     float wx1, float wy1, float stepX, float stepY, int decimalsX, int decimalsY,
                     int drawVertical, int drawHorizontal) {
    if (decimalsX < 0 || decimalsX > 10) decimalsX = 0;
    if (decimalsY < 0 || decimalsY > 10) decimalsY = 0;
    // A zero step in either direction draws nothing at all, even if only the other direction was
    // asked for.
    if (stepX == 0 || stepY == 0) return 0;
    // An empty span would divide by zero below and turn inf/NaN into pixel positions.
    if (x1 == x0 || y1 == y0 || wx1 == wx0 || wy1 == wy0) return 0;

    // World units per pixel: 0 to 50 over pixels 100 to 300 gives 0.25, so the value 10 lands at
    // 100 + 10 / 0.25 = 140.
    const float sx = (wx1 - wx0) / (x1 - x0);
    const float sy = (wy1 - wy0) / (y1 - y0);
    stepX = std::fabs(stepX);
    stepY = std::fabs(stepY);

    if (drawVertical) {
        float v = FirstGridValue(wx0, stepX);
        for (int n = 0; v <= wx1 && n < kMaxLines; ++n, v += stepX) {
            const int x = Pixel(x0 + (v - wx0) / sx);
            if (x >= x1) break;
            // Skipped lines still count toward kMaxLines.
            if (x <= 0) continue;
            dc.MoveTo(x, Pixel(std::max(y0, 0.0f)));
            dc.LineTo(x, Pixel(y1));
            const std::string text = Label(v, decimalsX);
            int w = 0, h = 0;
            dc.GetTextExtent(text, w, h);
            const int top = Pixel(y0), bottom = Pixel(y1);
            // The right edge is computed as left plus w, so an odd width survives the halving: w =
            // 7 spans x - 3 to x + 4.
            dc.DrawCentredText(text, {x - w / 2, top - h, x - w / 2 + w, top});
            dc.DrawCentredText(text, {x - w / 2, bottom, x - w / 2 + w, bottom + h});
        }
    }

    if (drawHorizontal) {
        const int left = Pixel(x0), right = Pixel(x1);
        auto drawRow = [&](int y, float v) {
            dc.MoveTo(Pixel(std::max(x0, 0.0f)), y);
            dc.LineTo(right, y);
            const std::string text = Label(v, decimalsY);
            int w = 0, h = 0;
            dc.GetTextExtent(text, w, h);
            dc.DrawCentredText(text, {left - w, y - h / 2, left, y - h / 2 + h});
            dc.DrawCentredText(text, {right, y - h / 2, right + w, y - h / 2 + h});
        };
        float v = FirstGridValue(std::min(wy0, wy1), stepY);
        if (wy0 < wy1) {
            for (int n = 0; v <= wy1 && n < kMaxLines; ++n, v += stepY) {
                // Values grow upward from y1: with y0 = 20, y1 = 220 and a range of 0 to 100, sy
                // is 0.5 and 25 lands at 170. Since y only falls, the first row at or above 0 ends
                // the loop.
                const int y = Pixel(y1 - (v - wy0) / sy);
                if (y <= 0) break;
                if (y < y1) drawRow(y, v);
            }
        } else {
            for (int n = 0; v <= wy0 && n < kMaxLinesInverted; ++n, v += stepY) {
                const int y = Pixel(y0 + (v - wy1) / sy);
                if (y >= y1) break;
                if (y > 0) drawRow(y, v);
            }
        }
    }
    return 0;
}

}  // namespace tarvex
