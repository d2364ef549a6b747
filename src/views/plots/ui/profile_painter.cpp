/*
 * Draws a plot in layers onto the given DC: surround and plot area (or just two axes when
 * printing), then the labels and title, then the curves, and last the labels the curves asked for.
 * Text is placed from the metrics taken by MeasureText, so these have to belong to the font the DC
 * draws with.
 */
#include "views/plots/ui/profile_painter.h"

#include <algorithm>
#include <cstdlib>

#include <wx/brush.h>
#include <wx/pen.h>

#include "views/drawing/ui/wx_draw_surface.h"
#include "views/map/ui/map_scene_painter.h"
#include "views/plots/plot_colours.h"
#include "views/plots/profile_curves.h"
#include "views/plots/profile_view_core.h"

namespace tarvex {

// The width is the font's average and at least 1; the line height is that of an "X" plus the
// external leading.
TextMetrics MeasureText(wxDC& dc) {
    wxCoord w = 0, h = 0, descent = 0, leading = 0;
    dc.GetTextExtent("X", &w, &h, &descent, &leading);
    return {std::max(1, static_cast<int>(dc.GetCharWidth())), static_cast<int>(h + leading)};
}

namespace {

// An estimate from the average character width, counting bytes of the string; no DC is needed.
int TextWidth(const std::string& text, const TextMetrics& m) {
    return static_cast<int>(text.size()) * m.charWidth;
}

}  // namespace

void PaintPlotFrame(wxDC& dc, const PlotLayout& L, const TextMetrics& m,
                    const PlotFrameTexts& texts, std::string& title, bool printing, wxSize total) {
    const int xl = L.WorldToDeviceX(L.left), xr = L.WorldToDeviceX(L.right);
    const int yt = L.WorldToDeviceY(L.top), yb = L.WorldToDeviceY(L.bottom);
    if (!printing) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(ColourFromColorref(kPlotSurroundColour)));
        dc.DrawRectangle(0, 0, total.x, total.y);
        dc.SetBrush(wxBrush(ColourFromColorref(kPlotFillColour)));
        // The plot's corners in either order: a rectangle of negative size is not drawn.
        dc.DrawRectangle(std::min(xl, xr), std::min(yt, yb), std::abs(xr - xl), std::abs(yb - yt));
        // The opaque text background lets the frame's labels cover what lies under them; it is
        // switched back to transparent at the end, so later labels do not blot out the curves.
        dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        dc.SetTextBackground(ColourFromColorref(kPlotSurroundColour));
    } else {
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(xl, yt, xl, yb);
        dc.DrawLine(xl, yb, xr, yb);
    }
    dc.SetTextForeground(*wxBLACK);

    // The label ends 10 pixels left of the margin, but starts no further left than 1: margin 60
    // and four characters of 7 pixels give 60 - 38 = 22.
    dc.DrawText(texts.top, std::max(1, L.marginX - (TextWidth(texts.top, m) + 10)), yt);
    dc.DrawText(texts.bottom, std::max(1, L.marginX - (TextWidth(texts.bottom, m) + 10)),
                yb - m.lineHeight);
    dc.DrawText(texts.leftEnd, std::max(1, L.marginX - TextWidth(texts.leftEnd, m)), yb + 2);
    dc.DrawText(texts.rightEnd, xr, yb + 2);

    // A title the user edited stays; only an empty one takes the plotting text.
    if (title.empty()) title = texts.defaultTitle;
    // Centred on the plot: from 60 to 460 with a title 80 wide, it starts at 60 + 320 / 2 = 220.
    dc.DrawText(wxString::FromUTF8(title), xl + (xr - TextWidth(title, m) - xl) / 2, 5);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

bool PaintProfile(wxDC& dc, const ProfileViewCore& view, const SurveyDoc& doc, std::string& title,
                  bool printing, wxSize total, std::vector<QueuedFlag>& flags) {
    const PlotLayout& L = view.m_layout;
    const PlotFrameTexts texts{FormatThousandths(L.top), FormatThousandths(L.bottom),
                               view.LeftEndLabel(doc), view.RightEndLabel(doc),
                               view.TitleText(doc)};
    PaintPlotFrame(dc, L, view.m_metrics, texts, title, printing, total);

    WxDrawSurface surface(dc);
    std::vector<CurveLabel> labels;
    const bool drawn = DrawProfiles(
        surface, view, doc,
        [&dc](std::int32_t colour, int width) {
            // A false return reports the unusable pen to DrawProfiles, and the DC keeps its
            // previous pen.
            wxPen pen(ColourFromColorref(colour), width);
            if (!pen.IsOk()) return false;
            dc.SetPen(pen);
            return true;
        },
        flags, labels);
    // The labels gathered so far are drawn even if the curves stopped early.
    dc.SetTextForeground(*wxBLACK);
    for (const CurveLabel& label : labels) dc.DrawText(label.text, label.x, label.y);
    return drawn;
}

}  // namespace tarvex
