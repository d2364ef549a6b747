// A world-coordinate grid drawn into a device rectangle: vertical lines at multiples of the
// X step and horizontal lines at multiples of the Y step, each labelled with its world value
// on both sides of the rectangle.
#pragma once

#include "views/drawing/draw_surface.h"

namespace tarvex {

// (x0, y0)-(x1, y1) is the device rectangle, (wx0, wy0)-(wx1, wy1) the world rectangle shown
// in it. Labels are "%.Nf" with N = decimalsX / decimalsY (0 outside 0..10). Nothing is drawn
// when a step is 0 or when either span, in world or device units, is empty. Returns 0.
int DrawLabelledGrid(IDrawSurface& dc, float x0, float y0, float x1, float y1, float wx0, float wy0,
                     float wx1, float wy1, float stepX, float stepY, int decimalsX, int decimalsY,
                     int drawVertical, int drawHorizontal);

}  // namespace tarvex
