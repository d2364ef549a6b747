// The 2-D plan's mapping between data units and pixels: a data window shown in a pixel box,
// x to the right and y upwards.
#pragma once

#include <optional>

#include "platform/chart/chart_geometry.h"

namespace tarvex::chart {

class ChartModel;
struct ChartLayout;

class PlanTransform {
public:
    PlanTransform(double x0, double x1, double y0, double y1, const PixelRect& box);

    PointD ToPixel(double x, double y) const;
    PointD ToData(double px, double py) const;

private:
    double m_x0, m_y0;
    double m_sx, m_sy;  // pixels per data unit
    double m_left, m_bottom;
};

// The data window the model shows (its zoom or the whole grid), in the layout's data box.
// Nothing without data.
std::optional<PlanTransform> PlanTransformOf(const ChartModel& model, const ChartLayout& layout);

}  // namespace tarvex::chart
