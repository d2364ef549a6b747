// Picking, unpicking and zooming: the parts of the chart model that turn screen pixels into
// grid nodes and back, through the layout of the screen chart.
#include <algorithm>
#include <cmath>

#include "platform/chart/chart_model.h"
#include "platform/chart/plan_transform.h"
#include "platform/chart/surface_projection.h"

namespace tarvex::chart {

namespace {

// A pixel this close to a drawn cell still picks it (unpicked nodes are rounded to whole
// pixels and may fall just outside the surface's edge).
constexpr double kPickTolerance = 1.5;

int NearestIndex(const std::vector<double>& coords, double v) {
    const auto it = std::lower_bound(coords.begin(), coords.end(), v);
    if (it == coords.begin()) return 0;
    if (it == coords.end()) return static_cast<int>(coords.size()) - 1;
    const auto k = static_cast<int>(it - coords.begin());
    return (v - *(it - 1) <= *it - v) ? k - 1 : k;
}

double Cross(const PointD& o, const PointD& a, const PointD& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double SegmentDistance(const PointD& p, const PointD& a, const PointD& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double t =
        len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Distance from p to the triangle; 0 inside.
double TriangleDistance(const PointD& p, const PointD& a, const PointD& b, const PointD& c) {
    const double d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(negative && positive)) return 0;
    return std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
}

// Distance from p to the cell as drawn: its two triangles split along the (i, j) diagonal.
double CellDistance(const PointD& p, const SurfaceCell& cell) {
    const auto& c = cell.corners;
    return std::min(TriangleDistance(p, c[0], c[1], c[2]), TriangleDistance(p, c[0], c[2], c[3]));
}

NodeIndex PickPlan(const ChartModel& model, const ChartLayout& layout, double px, double py) {
    const auto transform = PlanTransformOf(model, layout);
    if (!transform || !layout.dataBox.contains(px, py)) return {};
    const GridData& d = *model.Data();
    // The grid's own extent in pixels (a zoom window may reach beyond it).
    const PointD lowLeft = transform->ToPixel(d.xs().front(), d.ys().front());
    const PointD upRight = transform->ToPixel(d.xs().back(), d.ys().back());
    if (px < lowLeft.x - kPickTolerance || px > upRight.x + kPickTolerance ||
        py > lowLeft.y + kPickTolerance || py < upRight.y - kPickTolerance)
        return {};
    const PointD at = transform->ToData(px, py);
    return {NearestIndex(d.xs(), at.x), NearestIndex(d.ys(), at.y)};
}

NodeIndex PickSurface(const ChartModel& model, const ChartLayout& layout, double px, double py) {
    const auto projection = SurfaceProjectionOf(model, layout);
    if (!projection) return {};
    const std::vector<SurfaceCell> cells = SurfaceCellsBackToFront(model, *projection);
    const PointD p{px, py};
    const SurfaceCell* hit = nullptr;
    // The front-most cell under the pixel; failing that, the front-most one within reach.
    for (auto it = cells.rbegin(); it != cells.rend() && !hit; ++it)
        if (CellDistance(p, *it) == 0) hit = &*it;
    for (auto it = cells.rbegin(); it != cells.rend() && !hit; ++it)
        if (CellDistance(p, *it) <= kPickTolerance) hit = &*it;
    if (!hit) return {};
    const int is[4] = {hit->i, hit->i1, hit->i1, hit->i};
    const int js[4] = {hit->j, hit->j, hit->j1, hit->j1};
    int best = 0;
    double bestDistance = 1e300;
    for (int k = 0; k < 4; ++k) {
        const PointD& c = hit->corners[static_cast<std::size_t>(k)];
        const double dist = std::hypot(c.x - px, c.y - py);
        if (dist < bestDistance) {
            bestDistance = dist;
            best = k;
        }
    }
    return {is[best], js[best]};
}

}  // namespace

NodeIndex ChartModel::Pick(int x, int y) const {
    if (!m_data) return {};
    const ChartLayout& layout = ScreenLayout();
    if (m_mode == ChartMode::Contour2D) return PickPlan(*this, layout, x, y);
    return PickSurface(*this, layout, x, y);
}

Pixel ChartModel::Unpick(int i, int j) const {
    if (!m_data || i < 0 || j < 0 || i >= m_data->nx() || j >= m_data->ny()) return {-1, -1};
    const ChartLayout& layout = ScreenLayout();
    const double x = m_data->xs()[static_cast<std::size_t>(i)];
    const double y = m_data->ys()[static_cast<std::size_t>(j)];
    PointD p;
    if (m_mode == ChartMode::Contour2D) {
        p = PlanTransformOf(*this, layout)->ToPixel(x, y);
    } else {
        const double v = m_data->value(i, j);
        p = SurfaceProjectionOf(*this, layout)->ToPixel(x, y, m_data->isHole(v) ? ZMin() : v);
    }
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

void ChartModel::ZoomToPixels(const PixelRect& rect) {
    if (!m_data || std::abs(rect.width) < 3 || std::abs(rect.height) < 3) return;
    const ChartLayout layout = ScreenLayout();
    if (m_mode == ChartMode::Surface3D) {
        Magnify(std::min(static_cast<double>(layout.plot.width) / std::abs(rect.width),
                         static_cast<double>(layout.plot.height) / std::abs(rect.height)));
        return;
    }
    const auto transform = PlanTransformOf(*this, layout);
    const PointD a = transform->ToData(rect.left, rect.top);
    const PointD b = transform->ToData(rect.left + rect.width, rect.top + rect.height);
    m_zoom =
        Window2D{std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

}  // namespace tarvex::chart
