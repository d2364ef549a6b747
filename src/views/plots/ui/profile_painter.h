// Paints a profile window's picture onto any wxDC (off-screen buffer, screen or printer):
// the blue surround and light-cyan plot, range and end labels, the title, the curves, user
// flags and slope-line labels.
#pragma once

#include <string>
#include <vector>

#include <wx/dc.h>

#include "views/map/map_scene.h"
#include "views/plots/plot_layout.h"

namespace tarvex {

class ProfileViewCore;
class SurveyDoc;

// The font's metrics as the layout needs them.
TextMetrics MeasureText(wxDC& dc);

// The texts around a time or field plot.
struct PlotFrameTexts {
    std::string top, bottom;        // range labels at the top and bottom left
    std::string leftEnd, rightEnd;  // under the two ends of the x axis
    std::string defaultTitle;       // what an empty title becomes
};

// Fills the surround and the plot area (screen) or draws the two axes (printing), then the
// labels and the title centred over the plot. The surround of the whole `total` area is
// filled first on screen.
void PaintPlotFrame(wxDC& dc, const PlotLayout& layout, const TextMetrics& metrics,
                    const PlotFrameTexts& texts, std::string& title, bool printing, wxSize total);

// `title` is the view's title: an empty one becomes the plotting text. Printing draws two
// axes and no fills. The user flags met go to `flags` for the view to draw. Returns false
// when a pen could not be made (the curves stopped).
bool PaintProfile(wxDC& dc, const ProfileViewCore& view, const SurveyDoc& doc, std::string& title,
                  bool printing, wxSize total, std::vector<QueuedFlag>& flags);

}  // namespace tarvex
