#include "platform/chart/surface_projection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/chart/chart_model.h"

namespace tarvex::chart {

namespace {

constexpr double kRadians = 3.14159265358979323846 / 180.0;
constexpr double kFitMargin = 0.92;  // share of the plot the box fills without magnification

}  // namespace

SurfaceProjection::SurfaceProjection(double x0, double x1, double y0, double y1, double zMin,
                                     double zMax, const ChartCamera& camera,
                                     const PixelRect& plot, double magnification)
    : m_x0(x0), m_y0(y0), m_zMin(std::min(zMin, zMax)), m_x1(x1), m_y1(y1),
      m_zMax(std::max(zMin, zMax)) {
    const double base = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1e-300});
    m_kx = 1.0 / base;
    m_ky = 1.0 / base;
    m_kz = m_zMax > m_zMin ? camera.zBoxScale / (m_zMax - m_zMin) : 0.0;
    m_cosA = std::cos(camera.azimuth * kRadians);
    m_sinA = std::sin(camera.azimuth * kRadians);
    m_cosE = std::cos(camera.elevation * kRadians);
    m_sinE = std::sin(camera.elevation * kRadians);
    m_eyeDistance = std::max(camera.perspectiveDepth, 1.0);

    // Fit the box's picture into the plot, centred.
    double lox = 1e300, hix = -1e300, loy = 1e300, hiy = -1e300;
    for (double x : {x0, x1})
        for (double y : {y0, y1})
            for (double z : {m_zMin, m_zMax}) {
                const Eye e = Transform(x, y, z);
                lox = std::min(lox, e.sx);
                hix = std::max(hix, e.sx);
                loy = std::min(loy, e.sy);
                hiy = std::max(hiy, e.sy);
            }
    const double w = std::max(hix - lox, 1e-12), h = std::max(hiy - loy, 1e-12);
    m_scale = kFitMargin * std::min(plot.width / w, plot.height / h) * magnification;
    m_cx = plot.left + plot.width / 2.0 - m_scale * (lox + hix) / 2;
    m_cy = plot.top + plot.height / 2.0 + m_scale * (loy + hiy) / 2;
}

SurfaceProjection::Eye SurfaceProjection::Transform(double x, double y, double z) const {
    const double X = (x - (m_x0 + m_x1) / 2) * m_kx;
    const double Y = (y - (m_y0 + m_y1) / 2) * m_ky;
    const double Z = (std::clamp(z, m_zMin, m_zMax) - (m_zMin + m_zMax) / 2) * m_kz;
    // Turn about the vertical axis, then tilt the eye up by the elevation.
    const double right = X * m_cosA - Y * m_sinA;
    const double ahead = X * m_sinA + Y * m_cosA;
    const double up = ahead * m_sinE + Z * m_cosE;
    const double depth = ahead * m_cosE - Z * m_sinE;
    const double f = m_eyeDistance / (m_eyeDistance + depth);
    return {right * f, up * f, depth};
}

PointD SurfaceProjection::ToPixel(double x, double y, double z) const {
    double depth = 0;
    return Project(x, y, z, depth);
}

PointD SurfaceProjection::Project(double x, double y, double z, double& depth) const {
    const Eye e = Transform(x, y, z);
    depth = e.depth;
    return {m_cx + m_scale * e.sx, m_cy - m_scale * e.sy};
}

double SurfaceProjection::Depth(double x, double y, double z) const {
    return Transform(x, y, z).depth;
}

std::array<PointD, 8> SurfaceProjection::BoxCorners() const {
    std::array<PointD, 8> corners;
    const double xs[4] = {m_x0, m_x1, m_x1, m_x0};
    const double ys[4] = {m_y0, m_y0, m_y1, m_y1};
    for (int k = 0; k < 4; ++k) {
        corners[static_cast<std::size_t>(k)] = ToPixel(xs[k], ys[k], m_zMin);
        corners[static_cast<std::size_t>(k + 4)] = ToPixel(xs[k], ys[k], m_zMax);
    }
    return corners;
}

std::optional<SurfaceProjection> SurfaceProjectionOf(const ChartModel& model,
                                                     const ChartLayout& layout) {
    const ConstGridDataPtr& data = model.Data();
    if (!data)
        return std::nullopt;
    return SurfaceProjection(data->xs().front(), data->xs().back(), data->ys().front(),
                             data->ys().back(), model.ZMin(), model.ZMax(), model.ViewCamera(),
                             layout.plot, model.Magnification());
}

std::vector<SurfaceCell> SurfaceCellsBackToFront(const ChartModel& model,
                                                 const SurfaceProjection& projection,
                                                 int stride) {
    std::vector<SurfaceCell> cells;
    const ConstGridDataPtr& data = model.Data();
    if (!data)
        return cells;
    const GridData& d = *data;
    const std::vector<int> is = StrideNodes(d.nx(), stride);
    const std::vector<int> js = StrideNodes(d.ny(), stride);
    // Each node is projected once; the cells share their corners.
    std::vector<PointD> pixels(is.size() * js.size());
    std::vector<double> depths(is.size() * js.size());
    std::vector<char> holes(is.size() * js.size());
    for (std::size_t a = 0; a < is.size(); ++a) {
        const double x = d.xs()[static_cast<std::size_t>(is[a])];
        for (std::size_t b = 0; b < js.size(); ++b) {
            const std::size_t k = a * js.size() + b;
            const double v = d.value(is[a], js[b]);
            holes[k] = d.isHole(v);
            if (holes[k])
                continue;
            const double y = d.ys()[static_cast<std::size_t>(js[b])];
            pixels[k] = projection.Project(x, y, v, depths[k]);
        }
    }
    // Farthest first, ties in grid order. Sorting small (depth, cell) keys and building the
    // cells in that order moves far less memory than sorting the cells themselves.
    struct Key {
        double depth;
        std::uint32_t a, b;
    };
    std::vector<Key> keys;
    keys.reserve(is.size() * js.size());
    for (std::size_t a = 0; a + 1 < is.size(); ++a) {
        for (std::size_t b = 0; b + 1 < js.size(); ++b) {
            const std::size_t corner[4] = {a * js.size() + b, (a + 1) * js.size() + b,
                                           (a + 1) * js.size() + b + 1, a * js.size() + b + 1};
            if (holes[corner[0]] || holes[corner[1]] || holes[corner[2]] || holes[corner[3]])
                continue;
            double depth = 0;
            for (int k = 0; k < 4; ++k)
                depth += depths[corner[k]] / 4;
            keys.push_back({depth, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)});
        }
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& p, const Key& q) { return p.depth > q.depth; });
    cells.reserve(keys.size());
    for (const Key& key : keys) {
        const std::size_t a = key.a, b = key.b;
        const std::size_t corner[4] = {a * js.size() + b, (a + 1) * js.size() + b,
                                       (a + 1) * js.size() + b + 1, a * js.size() + b + 1};
        SurfaceCell cell;
        cell.i = is[a];
        cell.j = js[b];
        cell.i1 = is[a + 1];
        cell.j1 = js[b + 1];
        for (int k = 0; k < 4; ++k)
            cell.corners[static_cast<std::size_t>(k)] = pixels[corner[k]];
        cell.depth = key.depth;
        cells.push_back(cell);
    }
    return cells;
}

}  // namespace tarvex::chart
