// Draws a whole chart (backgrounds, header and footer, the 2-D plan or the 3-D surface,
// node labels, the colour legend) into a rectangle of any device context: the chart window,
// a printer or a memory bitmap all go through the same path.
#pragma once

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include "platform/chart/chart_font.h"
#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_model.h"

namespace tarvex::chart {

void DrawChart(wxDC& dc, const ChartModel& model, const wxRect& rect);

// Text sizes as the device context draws them in the model's fonts.
TextMeasure DcTextMeasure(wxDC& dc, const ChartModel& model);

// "Arial" and the other family names go through fontconfig, which maps them onto installed
// metric-compatible faces.
wxFont WxFontOf(const ChartFont& font);

}  // namespace tarvex::chart
