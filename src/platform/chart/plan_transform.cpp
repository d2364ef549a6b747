/*
 * Maps linearly between a data window and a pixel box, with a scale and an origin fixed at
 * construction.
 */
#include "platform/chart/plan_transform.h"

#include "platform/chart/chart_model.h"

namespace tarvex::chart {

PlanTransform::PlanTransform(double x0, double x1, double y0, double y1, const PixelRect& box)
    : m_x0(x0),
      m_y0(y0),
      m_sx(x1 != x0 ? box.width / (x1 - x0) : 1.0),
      m_sy(y1 != y0 ? box.height / (y1 - y0) : 1.0),
      m_left(box.left),
      m_bottom(box.bottom()) {
    // A single column or row is drawn in the middle of the box.
    if (x1 == x0) m_left += box.width / 2.0;
    // With no extent the scale stays 1 rather than 0 or infinite, so ToData can still divide by
    // it.
    if (y1 == y0) m_bottom -= box.height / 2.0;
}

PointD PlanTransform::ToPixel(double x, double y) const {
    // Pixel rows grow downwards, so y is taken away from the bottom edge; ToData undoes exactly
    // this.
    return {m_left + (x - m_x0) * m_sx, m_bottom - (y - m_y0) * m_sy};
}

PointD PlanTransform::ToData(double px, double py) const {
    return {m_x0 + (px - m_left) / m_sx, m_y0 + (m_bottom - py) / m_sy};
}

std::optional<PlanTransform> PlanTransformOf(const ChartModel& model, const ChartLayout& layout) {
    const ConstGridDataPtr& data = model.Data();
    if (!data) return std::nullopt;
    double x0 = data->xs().front(), x1 = data->xs().back();
    double y0 = data->ys().front(), y1 = data->ys().back();
    // The window starts as the whole grid, which stands when there is no zoom.
    model.ZoomWindow(x0, x1, y0, y1);
    return PlanTransform(x0, x1, y0, y1, layout.dataBox);
}

}  // namespace tarvex::chart
