/*
 * Sets up the shared plot states with channel 0 alone chosen, and hands out one instance of each
 * for the whole run.
 */
#include "model/view_state/plot_state.h"

#include "model/document/survey_doc.h"

namespace tarvex {

ProfilePlotState::ProfilePlotState()
    : g_aPlotSensorShown(kMaxChannels, 0), aSpectrumChannels(kMaxChannels, 0) {
    g_aPlotSensorShown[0] = 1;
    aSpectrumChannels[0] = 1;
}

int ProfilePlotState::Shown(int i) const {
    // An index outside the table, on either side, reads as not shown.
    if (i < 0 || i >= static_cast<int>(g_aPlotSensorShown.size())) return 0;
    return g_aPlotSensorShown[static_cast<std::size_t>(i)];
}

void ProfilePlotState::SetShown(int i, int shown) {
    if (i < 0) return;
    // In a table of 8, setting channel 10 grows it to 11, with 8 and 9 not shown.
    if (i >= static_cast<int>(g_aPlotSensorShown.size()))
        g_aPlotSensorShown.resize(static_cast<std::size_t>(i) + 1, 0);
    g_aPlotSensorShown[static_cast<std::size_t>(i)] = shown;
}

ProfilePlotState& PlotState() {
    static ProfilePlotState state;
    return state;
}

BaseStationPlotState::BaseStationPlotState() : g_aBaseStnPlotted(kMaxChannels, 0) {
    g_aBaseStnPlotted[0] = 1;
}

BaseStationPlotState& BaseStnPlotState() {
    static BaseStationPlotState state;
    return state;
}

}  // namespace tarvex
