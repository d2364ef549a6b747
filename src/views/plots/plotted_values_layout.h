// The value side of a time or profile plot's layout, once its ends are set: the automatic
// range of the plotted channels (a hand-set range keeps its world values) and the margins its
// range labels need. Both plot cores keep these under the same member names.
#pragma once

#include "views/plots/plot_layout.h"

namespace tarvex {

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

}  // namespace tarvex
