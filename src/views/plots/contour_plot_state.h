// What every contour and 3-D window of the process shares and a new one starts from: the
// channel chosen for plotting. Kept for the run only; none of it goes into the settings file.
// (The colour-map choices they share are the settings' [COLOR MAP PLOT PARAMETERS], and the
// 2-D/3-D choice of the next window is ProfilePlotState::nSurfaceKind.)
#pragma once

#include <vector>

namespace tarvex {

struct ContourPlotState {
    ContourPlotState();

    // Per channel: chosen for plotting (channel 0 at start). Grows with the largest channel
    // count seen.
    std::vector<int> g_a3DPlotSensors;
    int g_n3DPlotSensorCount = 2;  // the used length of the table
};

ContourPlotState& ContourState();

}  // namespace tarvex
