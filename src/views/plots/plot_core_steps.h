// Steps the time and profile plot cores take alike; both keep the members these touch under
// the same names.
#pragma once

#include <algorithm>
#include <cstddef>

#include "views/map/zoom_math.h"
#include "views/plots/plot_layout.h"
#include "views/plots/profile_view_core.h"

namespace tarvex {

class SurveyDoc;

// The stretch's two ends as the status panes and axis labels use them: clamped to at least 0,
// smaller first.
template <class PlotCore>
void PlottedStretchEnds(const PlotCore& core, int& lo, int& hi) {
    const int a = std::max(core.GetFirstIndex(), 0), b = std::max(core.GetLastIndex(), 0);
    lo = std::min(a, b);
    hi = std::max(a, b);
}

template <class PlotCore>
int CountPlottedChannels(const PlotCore& core) {
    return static_cast<int>(std::count_if(core.m_aPlotted.begin(), core.m_aPlotted.end(),
                                          [](int p) { return p != 0; }));
}

template <class PlotCore>
bool IsChannelPlotted(const PlotCore& core, int channel) {
    return channel >= 0 && channel < static_cast<int>(core.m_aPlotted.size()) &&
           core.m_aPlotted[static_cast<std::size_t>(channel)] != 0;
}

// Which zoom commands the plot's current size and the Always Fit setting leave enabled.
template <class PlotCore>
void RefreshZoomEnables(PlotCore& core) {
    const PlotLayout& layout = core.m_layout;
    core.m_enables = ComputeZoomEnables(layout.cx, layout.cy, layout.marginX, layout.marginY, false,
                                        core.m_bAlwaysFit != 0);
}

// The plot sized to fill a window of w × h inside its margins.
template <class PlotCore>
void SizePlotToWindow(PlotCore& core, int w, int h) {
    PlotLayout& layout = core.m_layout;
    const PlotSize s = FitPlotSize(w, h, layout.marginX, layout.marginY, false, 10);
    layout.cx = s.cx;
    layout.cy = s.cy;
}

// Always Fit flips, and the plot refits the window of w × h either way.
template <class PlotCore>
void ToggleAlwaysFitAndRefit(PlotCore& core, SurveyDoc& doc, int w, int h,
                             const TextMetrics& metrics) {
    core.m_bAlwaysFit = !core.m_bAlwaysFit;
    core.FitInWindow(doc, w, h, metrics);
    RefreshZoomEnables(core);
}

// One step of the Scale menu on the plot size, then a fresh layout.
template <class PlotCore>
void ZoomPlotStep(PlotCore& core, ProfileZoom step, SurveyDoc& doc, const TextMetrics& metrics) {
    ZoomPlotSize(step, core.m_layout);
    core.RecalcLayout(doc, metrics);
}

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
