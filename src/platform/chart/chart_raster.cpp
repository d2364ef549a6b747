#include "platform/chart/chart_raster.h"

#include <algorithm>
#include <cmath>

#include "platform/chart/chart_levels.h"
#include "platform/chart/chart_model.h"
#include "platform/chart/plan_transform.h"
#include "platform/chart/surface_projection.h"

namespace tarvex::chart {

namespace {

constexpr std::int32_t kContourLine = 0x464646;
constexpr std::int32_t kMeshLine = 0x5A5A5A;
// Cell outlines are drawn only when cells are at least this many pixels across on average.
constexpr double kMinMeshCell = 8.0;

// The cell of each pixel column (or row): index of its left node and the position inside the
// cell from 0 to 1; -1 where the pixel centre lies off the grid.
struct CellSpan {
    int index = -1;
    double t = 0;
};

CellSpan SpanOf(const std::vector<double>& nodes, double v) {
    if (nodes.size() < 2 || v < nodes.front() || v > nodes.back())
        return {};
    auto k = static_cast<std::size_t>(std::upper_bound(nodes.begin(), nodes.end(), v) - nodes.begin());
    k = std::clamp<std::size_t>(k, 1, nodes.size() - 1);
    const double a = nodes[k - 1], b = nodes[k];
    return {static_cast<int>(k - 1), b > a ? (v - a) / (b - a) : 0.0};
}

std::vector<std::int32_t> BandColours(const ChartModel& model) {
    std::vector<std::int32_t> colours;
    for (const ContourStyle& s : model.Styles())
        colours.push_back(s.fillColour);
    return colours;
}

struct Vertex {
    double x, y, value;
};

// The bands a triangle's pixels can take. Every pixel value is a convex combination of the
// corner values, off by a few rounding units at most, so widening the corners' range by far
// more than that keeps every band a pixel can land in, and the search per pixel runs over a
// handful of levels instead of all of them.
struct BandRange {
    std::vector<double>::const_iterator first, last;
};

BandRange BandsBetween(const std::vector<double>& levels, double lo, double hi) {
    const double slack = std::max(1e-12 * std::max(std::abs(lo), std::abs(hi)), 1e-300);
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(slack))
        return {levels.begin(), levels.end()};
    return {std::upper_bound(levels.begin(), levels.end(), lo - slack),
            std::upper_bound(levels.begin(), levels.end(), hi + slack)};
}

BandRange BandsOfTriangle(const std::vector<double>& levels, double a, double b, double c) {
    return BandsBetween(levels, std::min({a, b, c}), std::max({a, b, c}));
}

// The plan interpolates on the cell's two triangles, so its values too stay within the
// corners' range.
BandRange BandsOfCell(const std::vector<double>& levels, double z00, double z10, double z11,
                      double z01) {
    return BandsBetween(levels, std::min({z00, z10, z11, z01}), std::max({z00, z10, z11, z01}));
}

// Fills the triangle, each pixel in the band colour of its interpolated value.
void FillTriangle(RasterImage& image, const Vertex& a, const Vertex& b, const Vertex& c,
                  const std::vector<double>& levels, const std::vector<std::int32_t>& colours) {
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0 || !std::isfinite(area))
        return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(image.width() - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(image.height() - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    if (x0 > x1 || y0 > y1)
        return;
    const BandRange bands = BandsOfTriangle(levels, a.value, b.value, c.value);
    const auto base = static_cast<int>(bands.first - levels.begin());
    // One band for the whole triangle: no value needs looking up.
    const bool single = bands.first == bands.last;
    const double inv = 1.0 / area;
    for (int y = y0; y <= y1; ++y) {
        const double py = y + 0.5;
        std::uint8_t* row = image.PixelAt(0, y);
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5;
            const double wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) * inv;
            const double wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) * inv;
            const double wc = 1.0 - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0)
                continue;
            int band = base;
            if (!single) {
                const double v = wa * a.value + wb * b.value + wc * c.value;
                band += static_cast<int>(std::upper_bound(bands.first, bands.last, v) - bands.first);
            }
            RasterImage::Store(row + 3 * x, colours[static_cast<std::size_t>(band)]);
        }
    }
}

}  // namespace

RasterImage::RasterImage(int width, int height, std::int32_t colorref)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)) {
    // One row is filled pixel by pixel, the others are copies of it.
    const std::size_t row = static_cast<std::size_t>(m_width) * 3;
    m_rgb.resize(row * static_cast<std::size_t>(m_height));
    if (m_rgb.empty())
        return;
    for (int x = 0; x < m_width; ++x)
        Put(x, 0, colorref);
    for (std::size_t k = row; k < m_rgb.size(); k += row)
        std::copy_n(m_rgb.begin(), row, m_rgb.begin() + static_cast<std::ptrdiff_t>(k));
}

void RasterImage::Put(int x, int y, std::int32_t colorref) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    Store(PixelAt(x, y), colorref);
}

void RasterImage::Line(PointD a, PointD b, std::int32_t colorref) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const int steps = static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy))));
    if (steps > 4 * (m_width + m_height) + 16)
        return;  // far off the picture: nothing sensible to draw
    for (int s = 0; s <= steps; ++s) {
        const double t = steps ? static_cast<double>(s) / steps : 0.0;
        Put(static_cast<int>(std::floor(a.x + t * dx)), static_cast<int>(std::floor(a.y + t * dy)),
            colorref);
    }
}

RasterImage RasterizePlan(const ChartModel& model, const PlanTransform& transform,
                          const PixelRect& box) {
    RasterImage image(box.width, box.height, model.Colours().plotArea);
    const ConstGridDataPtr& data = model.Data();
    if (!data || box.empty())
        return image;
    const GridData& d = *data;
    const std::vector<double> levels = model.Levels();
    const std::vector<std::int32_t> colours = BandColours(model);

    std::vector<CellSpan> columns(static_cast<std::size_t>(box.width));
    for (int px = 0; px < box.width; ++px)
        columns[static_cast<std::size_t>(px)] =
            SpanOf(d.xs(), transform.ToData(box.left + px + 0.5, box.top).x);
    std::vector<CellSpan> rows(static_cast<std::size_t>(box.height));
    for (int py = 0; py < box.height; ++py)
        rows[static_cast<std::size_t>(py)] =
            SpanOf(d.ys(), transform.ToData(box.left, box.top + py + 0.5).y);

    const bool lines = levels.size() <= kMaxLevelsWithLines;
    std::vector<int> bands(lines ? columns.size() * rows.size() : 0, -1);
    for (int py = 0; py < box.height; ++py) {
        const CellSpan row = rows[static_cast<std::size_t>(py)];
        if (row.index < 0)
            continue;
        const int j = row.index;
        std::uint8_t* line = image.PixelAt(0, py);
        // Neighbouring pixels share their cell: its corners and bands are looked up once.
        int cellOf = -1;
        double z00 = 0, z10 = 0, z11 = 0, z01 = 0;
        bool hole = false;
        BandRange cellBands{levels.begin(), levels.end()};
        for (int px = 0; px < box.width; ++px) {
            const CellSpan column = columns[static_cast<std::size_t>(px)];
            if (column.index < 0)
                continue;
            const int i = column.index;
            if (i != cellOf) {
                cellOf = i;
                z00 = d.value(i, j), z10 = d.value(i + 1, j);
                z11 = d.value(i + 1, j + 1), z01 = d.value(i, j + 1);
                hole = d.isHole(z00) || d.isHole(z10) || d.isHole(z11) || d.isHole(z01);
                if (!hole)
                    cellBands = BandsOfCell(levels, z00, z10, z11, z01);
            }
            if (hole)
                continue;
            const double u = column.t, v = row.t;
            // The cell's two triangles, split along the diagonal from (i, j) to (i+1, j+1).
            const double value = u >= v ? z00 + u * (z10 - z00) + v * (z11 - z10)
                                        : z00 + v * (z01 - z00) + u * (z11 - z01);
            const int band =
                static_cast<int>(cellBands.first - levels.begin()) +
                static_cast<int>(std::upper_bound(cellBands.first, cellBands.last, value) -
                                 cellBands.first);
            RasterImage::Store(line + 3 * px, colours[static_cast<std::size_t>(band)]);
            if (lines)
                bands[static_cast<std::size_t>(py) * columns.size() + static_cast<std::size_t>(px)] = band;
        }
    }
    if (lines) {
        // A contour line runs where a pixel's band differs from its right or lower neighbour's.
        const auto w = static_cast<std::size_t>(box.width);
        for (int py = 0; py + 1 < box.height; ++py) {
            for (int px = 0; px + 1 < box.width; ++px) {
                const std::size_t k = static_cast<std::size_t>(py) * w + static_cast<std::size_t>(px);
                const int band = bands[k];
                if (band < 0)
                    continue;
                const int right = bands[k + 1], below = bands[k + w];
                if ((right >= 0 && right != band) || (below >= 0 && below != band))
                    image.Put(px, py, kContourLine);
            }
        }
    }
    return image;
}

RasterImage RasterizeSurface(const ChartModel& model, const SurfaceProjection& projection,
                             const PixelRect& plot) {
    RasterImage image(plot.width, plot.height, model.Colours().plotArea);
    const ConstGridDataPtr& data = model.Data();
    if (!data || plot.empty())
        return image;
    const GridData& d = *data;
    const auto local = [&plot](PointD p) { return PointD{p.x - plot.left, p.y - plot.top}; };

    const auto box = projection.BoxCorners();
    for (int k = 0; k < 4; ++k)
        image.Line(local(box[k]), local(box[(k + 1) % 4]), kMeshLine);

    const std::vector<double> levels = model.Levels();
    const std::vector<std::int32_t> colours = BandColours(model);
    const std::vector<SurfaceCell> cells =
        SurfaceCellsBackToFront(model, projection, model.DrawStride());
    double spread = 0;
    for (const SurfaceCell& cell : cells)
        spread += std::abs(cell.corners[2].x - cell.corners[0].x) +
                  std::abs(cell.corners[2].y - cell.corners[0].y);
    const bool mesh = !model.Draft() && !cells.empty() && spread / cells.size() >= kMinMeshCell;

    for (const SurfaceCell& cell : cells) {
        const int is[4] = {cell.i, cell.i1, cell.i1, cell.i};
        const int js[4] = {cell.j, cell.j, cell.j1, cell.j1};
        Vertex v[4];
        for (int k = 0; k < 4; ++k) {
            const PointD p = local(cell.corners[static_cast<std::size_t>(k)]);
            v[k] = {p.x, p.y, d.value(is[k], js[k])};
        }
        FillTriangle(image, v[0], v[1], v[2], levels, colours);
        FillTriangle(image, v[0], v[2], v[3], levels, colours);
        if (mesh)
            for (int k = 0; k < 4; ++k)
                image.Line({v[k].x, v[k].y}, {v[(k + 1) % 4].x, v[(k + 1) % 4].y}, kMeshLine);
    }
    return image;
}

}  // namespace tarvex::chart
