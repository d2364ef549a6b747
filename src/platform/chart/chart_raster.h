// The chart's data drawn pixel by pixel: the plan's colour bands (and, with few levels, its
// contour lines) and the surface's cells back to front. Each pixel takes the band of the value
// interpolated on the cell's triangles, the same triangles the band polygons are cut from, so
// the picture is exact and costs one pass over the pixels plus one over the cells, whatever
// the number of bands.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/chart/chart_geometry.h"

namespace tarvex::chart {

class ChartModel;
class PlanTransform;
class SurfaceProjection;

// An RGB picture, three bytes per pixel, rows from the top.
class RasterImage {
public:
    RasterImage() = default;
    RasterImage(int width, int height, std::int32_t colorref);

    // Resized to `width` x `height` and filled with the colour, keeping the storage.
    void Reset(int width, int height, std::int32_t colorref);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& rgb() const { return m_rgb; }

    void Put(int x, int y, std::int32_t colorref) {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
        Store(PixelAt(x, y), colorref);
    }
    // Unchecked access for fills that clip beforehand.
    std::uint8_t* PixelAt(int x, int y) {
        return m_rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                               static_cast<std::size_t>(x)) *
                                  3;
    }
    static void Store(std::uint8_t* pixel, std::int32_t colorref) {
        pixel[0] = static_cast<std::uint8_t>(colorref & 0xFF);
        pixel[1] = static_cast<std::uint8_t>((colorref >> 8) & 0xFF);
        pixel[2] = static_cast<std::uint8_t>((colorref >> 16) & 0xFF);
    }
    // A one-pixel line, clipped to the picture.
    void Line(PointD a, PointD b, std::int32_t colorref);
    // The same line's pixels in rows rowFrom .. rowTo - 1 only.
    void LineInRows(PointD a, PointD b, std::int32_t colorref, int rowFrom, int rowTo);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgb;
};

// Plans with more levels than this get no contour lines: they would cover the bands.
inline constexpr std::size_t kMaxLevelsWithLines = 40;

// The plan inside `box` (pixels of the device), on the plot-area colour; holes stay that
// colour.
RasterImage RasterizePlan(const ChartModel& model, const PlanTransform& transform,
                          const PixelRect& box);
// The same into `image`, whose storage is reused.
void RasterizePlan(const ChartModel& model, const PlanTransform& transform, const PixelRect& box,
                   RasterImage& image);

// The surface inside `plot`: base of the box, then the cells farthest first at the model's
// draw stride, with cell outlines when the cells are large enough to show them.
RasterImage RasterizeSurface(const ChartModel& model, const SurfaceProjection& projection,
                             const PixelRect& plot);
void RasterizeSurface(const ChartModel& model, const SurfaceProjection& projection,
                      const PixelRect& plot, RasterImage& image);

}  // namespace tarvex::chart
