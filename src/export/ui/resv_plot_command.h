// The map's contour and surface plots of a resistivity survey ("Plot resistivity map",
// "Plot resistivity surface"): choose the lines in the geometry list, extract their points
// into the document and open the contour or 3-D window of apparent resistivity.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

class IMapWindow;
class SurveyDoc;

// kind 1: 2-D contours, 0: 3-D surface.
void OnResvPlot(IMapWindow& view, int kind);

// Extracts the listed lines' points into the document for a contour window, after the
// checks every resistivity plot shares: no line with a zero dipole, and at least one point
// to draw. False, with the message shown, when nothing is to be drawn.
bool StoreResvPlotPoints(SurveyDoc& doc, const std::vector<int>& notes,
                         const std::vector<int>& receivers);

// The message of a plot whose lines give no point.
inline constexpr const char* kNoResvPointsText =
    "The lines selected have no readings to draw.\nCheck that their readings are not all deleted.";

void RegisterResvPlotCommand();

}  // namespace tarvex
