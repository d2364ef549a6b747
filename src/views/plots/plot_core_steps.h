// Steps the time and profile plot cores take alike; both keep the members these touch under
// the same names.
#pragma once

#include <algorithm>
#include <cstddef>

#include "views/plots/plot_layout.h"

namespace tarvex {

// The value side of the layout, once its ends are set: the automatic range of the plotted
// channels (a hand-set range keeps its world values) and the margins its range labels need.
template <class PlotCore>
void LayOutPlottedValues(PlotCore& core, double scale, const TextMetrics& metrics) {
    PlotLayout& layout = core.m_layout;
    if (!core.m_bFixedRange) {
        const PlottedRange range =
            RangeOfPlotted(core.m_aPlotted, core.m_adMin, core.m_adMax, core.m_nSensorCount, scale);
        core.m_dRangeMax = range.max;
        core.m_dRangeMin = range.min;
        layout.SetValues(range.top, range.bottom);
    } else {
        layout.SetValues(layout.top, layout.bottom);
    }
    core.m_metrics = metrics;
    const PlotMargins margins = ComputePlotMargins(core.m_dRangeMax, core.m_dRangeMin, metrics);
    layout.marginX = margins.x;
    layout.marginY = margins.y;
}

// The reading and value under the mouse at (px, py) with the window scrolled by (sx, sy);
// the edges beside the plot stand for its end readings, outside it for none (-1).
template <class PlotCore>
void TrackHover(PlotCore& core, int px, int py, int sx, int sy) {
    const PlotLayout& layout = core.m_layout;
    const PlotHit hit = layout.HitTest(px, py, sx, sy);
    if (hit == kHitOutside) {
        core.m_nHoverReading = core.m_nHoverValue = -1;
        return;
    }
    core.m_nHoverValue = layout.WorldValueAt(py, sy);
    if (hit == kHitLeftEdge)
        core.m_nHoverReading = std::max(core.GetFirstIndex(), 0);
    else if (hit == kHitRightEdge)
        core.m_nHoverReading = std::max(core.GetLastIndex(), 0);
    else
        core.m_nHoverReading = layout.MirroredIndexAt(px, sx);
}

// Whether channel c is plotted with a smoothing preview to draw over it.
template <class PlotCore>
bool HasPreviewToDraw(const PlotCore& core, int c) {
    const auto k = static_cast<std::size_t>(c);
    return core.IsPlotted(c) && k < core.m_pSmoothSelect.size() && core.m_pSmoothSelect[k] &&
           k < core.m_ppPreview.size() && !core.m_ppPreview[k].empty();
}

}  // namespace tarvex
