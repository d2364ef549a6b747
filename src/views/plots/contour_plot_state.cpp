/*
 * Starts the shared table with kMaxChannels entries and channel 0 marked, in a single instance
 * created on first use.
 */
#include "views/plots/contour_plot_state.h"

#include "model/document/survey_doc.h"

namespace tarvex {

ContourPlotState::ContourPlotState() : g_a3DPlotSensors(kMaxChannels, 0) {
    g_a3DPlotSensors[0] = 1;
}

ContourPlotState& ContourState() {
    static ContourPlotState state;
    return state;
}

}  // namespace tarvex
