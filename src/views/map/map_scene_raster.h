// Draws a map scene's tracks, symbols, reading dots and stacked-profile curves into RGB
// pixels: the screen picture's tracks, looking as the device-context painting of the same
// scene does (crisp two-pixel strokes, bevelled symbols), at the cost of the pixels touched.
// Field notes are left to the caller, as they go over the grid and the flags.
#pragma once

#include <cstdint>

#include "views/map/map_scene.h"
#include "views/map/pixel_canvas.h"

namespace tarvex {

void RasteriseMapScene(const PixelCanvas& canvas, const MapScene& scene);

// The face colour of a position symbol: red line starts, green line ends, blue interiors,
// grey when selected.
Rgb SymbolFaceColour(const MapPrimitive& symbol);

// Lighter (above 100, up to white at 200) or darker (below 100, down to black at 0).
Rgb ChangeLightness(Rgb colour, int lightness);

// 0x00BBGGRR as stored in the settings.
Rgb RgbFromColorref(std::int32_t colorref);

}  // namespace tarvex
