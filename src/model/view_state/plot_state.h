// What every profile view of the process shares and a new one starts from: the channels
// shown and the spectrum set-up handed from the map view to the next profile window (the
// all-plotted flag and the picked colours are the plot views' shared g_bAllSensors and
// g_aSensorColours). Kept for the run only; none of it goes into the settings file.
#pragma once

#include <vector>

#include "model/view_state/plot_sensor_colours.h"

namespace tarvex {

inline constexpr int kPlotColourCount = kSensorColourCount;

struct ProfilePlotState {
    ProfilePlotState();

    // Per channel: shown in profile views (channel 0 only at start). Grows with the
    // largest channel count seen, never shrinks.
    std::vector<int> g_aPlotSensorShown;
    int nPlotSensorShownLength = 8;  // the used length of the table
    int bNextViewIsSpectrum = 0;
    // The positions at the two ends of the line the next spectrum window is opened on (-1:
    // none): its set-up offers that whole line's marks, however narrow the spectrum.
    int nNextSpectrumLineEnd1 = -1, nNextSpectrumLineEnd2 = -1;
    // The next profile window shows the whole grid (1) or one line or segment (0).
    int bPlotWholeGrid = 0;
    // The next 3-D window shows contours (1) or a surface (0).
    int nSurfaceKind = 0;
    int nSpectrumLength = 512;
    float fFreqMin = 0.0f;
    float fFreqMax = 0.5f;
    std::vector<int> aSpectrumChannels;  // the spectrum's channel (channel 0 at start)

    // Table entry i, 0 past its end.
    int Shown(int i) const;
    // Grows the table to hold channel i.
    void SetShown(int i, int shown);
};

ProfilePlotState& PlotState();

// The channel choice of the base-station views, carried from one to the next for the run:
// channel 0 only at start, the leading g_nBaseStnPlottedCount entries meaningful.
struct BaseStationPlotState {
    BaseStationPlotState();

    std::vector<int> g_aBaseStnPlotted;
    int g_bBaseStnAllPlotted = 0;
    int g_nBaseStnPlottedCount = 2;
};

BaseStationPlotState& BaseStnPlotState();

}  // namespace tarvex
