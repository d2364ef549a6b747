#include "platform/chart/ui/chart_renderer.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cstdio>

#include "platform/chart/chart_bands.h"
#include "platform/chart/chart_levels.h"
#include "platform/chart/plan_transform.h"
#include "platform/chart/surface_projection.h"

namespace tarvex::chart {

namespace {

const wxColour kContourLine(70, 70, 70);
const wxColour kMeshLine(90, 90, 90);
const wxColour kAxis(0, 0, 0);

wxColour Colour(std::int32_t colorref) {
    return wxColour(static_cast<unsigned long>(colorref & 0xFFFFFF));
}

wxRect WxRect(const PixelRect& r) {
    return {r.left, r.top, r.width, r.height};
}

wxPoint WxPoint(const PointD& p) {
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

void FillRect(wxDC& dc, const PixelRect& r, const wxColour& colour) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(WxRect(r));
}

// A raised frame `width` pixels wide just inside the rectangle.
void DrawBevel(wxDC& dc, const PixelRect& r, int width, const wxColour& base) {
    if (width <= 0 || r.empty())
        return;
    const wxColour light = base.ChangeLightness(140);
    const wxColour dark = base.ChangeLightness(60);
    for (int k = 0; k < width; ++k) {
        const int l = r.left + k, t = r.top + k, rr = r.right() - 1 - k, b = r.bottom() - 1 - k;
        dc.SetPen(wxPen(light));
        dc.DrawLine(l, b, l, t);
        dc.DrawLine(l, t, rr, t);
        dc.SetPen(wxPen(dark));
        dc.DrawLine(rr, t, rr, b);
        dc.DrawLine(rr, b, l, b);
    }
}

void DrawOutline(wxDC& dc, const PixelRect& r, const wxColour& colour) {
    dc.SetPen(wxPen(colour));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(WxRect(r));
}

void DrawTexts(wxDC& dc, const std::vector<std::string>& lines,
               const std::vector<PixelRect>& boxes, const wxFont& font) {
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    for (std::size_t k = 0; k < lines.size() && k < boxes.size(); ++k)
        dc.DrawText(wxString::FromUTF8(lines[k]), boxes[k].left, boxes[k].top);
}

std::vector<wxPoint> PlanPoints(const PlanTransform& t, const std::vector<Point3>& points) {
    std::vector<wxPoint> out;
    out.reserve(points.size());
    for (const Point3& p : points)
        out.push_back(WxPoint(t.ToPixel(p.x, p.y)));
    return out;
}

std::string AxisNumber(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

void DrawPlanAxes(wxDC& dc, const PlanTransform& t, const PixelRect& box, double x0, double x1,
                  double y0, double y1) {
    DrawOutline(dc, box, kAxis);
    dc.SetTextForeground(kAxis);
    for (double x : NiceLevels(x0, x1, 4)) {
        const wxPoint p = WxPoint(t.ToPixel(x, y0));
        dc.DrawLine(p.x, box.bottom(), p.x, box.bottom() + 4);
        const wxString text = AxisNumber(x);
        const wxSize size = dc.GetTextExtent(text);
        dc.DrawText(text, p.x - size.x / 2, box.bottom() + 5);
    }
    for (double y : NiceLevels(y0, y1, 4)) {
        const wxPoint p = WxPoint(t.ToPixel(x0, y));
        dc.DrawLine(box.left - 4, p.y, box.left, p.y);
        const wxString text = AxisNumber(y);
        const wxSize size = dc.GetTextExtent(text);
        dc.DrawText(text, box.left - 6 - size.x, p.y - size.y / 2);
    }
}

void DrawPlan(wxDC& dc, const ChartModel& model, const ChartLayout& layout) {
    const auto t = PlanTransformOf(model, layout);
    if (!t || layout.dataBox.empty())
        return;
    const GridData& data = *model.Data();
    const std::vector<double> levels = model.Levels();
    const ContourStyles styles = model.Styles();
    {
        wxDCClipper clip(dc, WxRect(layout.dataBox));
        std::vector<BandPolygon> polygons = BandPolygons(data, levels, model.DrawStride());
        std::stable_sort(polygons.begin(), polygons.end(),
                         [](const BandPolygon& a, const BandPolygon& b) { return a.band < b.band; });
        int current = -1;
        for (const BandPolygon& polygon : polygons) {
            if (polygon.band != current) {
                current = polygon.band;
                const wxColour c = Colour(model.BandColour(current));
                // The outline in the fill colour closes the hairline seams between pieces.
                dc.SetPen(wxPen(c));
                dc.SetBrush(wxBrush(c));
            }
            const std::vector<wxPoint> points = PlanPoints(*t, polygon.points);
            dc.DrawPolygon(static_cast<int>(points.size()), points.data());
        }
        dc.SetPen(wxPen(kContourLine));
        for (const ContourSegment& s : ContourLines(data, levels, model.DrawStride()))
            dc.DrawLine(WxPoint(t->ToPixel(s.a.x, s.a.y)), WxPoint(t->ToPixel(s.b.x, s.b.y)));
    }
    double x0 = data.xs().front(), x1 = data.xs().back();
    double y0 = data.ys().front(), y1 = data.ys().back();
    model.ZoomWindow(x0, x1, y0, y1);
    DrawPlanAxes(dc, *t, layout.dataBox, x0, x1, y0, y1);
}

void DrawSurfaceBox(wxDC& dc, const ChartModel& model, const SurfaceProjection& p,
                    const ChartLayout& layout) {
    const auto c = p.BoxCorners();
    dc.SetPen(wxPen(kMeshLine));
    for (int k = 0; k < 4; ++k)
        dc.DrawLine(WxPoint(c[k]), WxPoint(c[(k + 1) % 4]));
    // The vertical edge farthest to the left carries the value scale.
    int edge = 0;
    for (int k = 1; k < 4; ++k)
        if (c[k].x < c[edge].x)
            edge = k;
    const PointD low = c[edge], high = c[edge + 4];
    dc.DrawLine(WxPoint(low), WxPoint(high));
    const double zMin = std::min(model.ZMin(), model.ZMax());
    const double zMax = std::max(model.ZMin(), model.ZMax());
    if (!(zMax > zMin))
        return;
    dc.SetTextForeground(kAxis);
    for (double z : NiceLevels(zMin, zMax, 4)) {
        const double f = (z - zMin) / (zMax - zMin);
        const wxPoint at = WxPoint({low.x + f * (high.x - low.x), low.y + f * (high.y - low.y)});
        const LabelText label = ParseLabel(model.FormatLabel(z));
        const wxString text = wxString::FromUTF8(label.text);
        const wxSize size = dc.GetTextExtent(text);
        dc.DrawLine(at.x - 4, at.y, at.x, at.y);
        dc.DrawText(text, std::max(at.x - 6 - size.x, layout.area.left), at.y - size.y / 2);
    }
}

void DrawSurface(wxDC& dc, const ChartModel& model, const ChartLayout& layout) {
    const auto p = SurfaceProjectionOf(model, layout);
    if (!p || layout.plot.empty())
        return;
    const GridData& data = *model.Data();
    const std::vector<double> levels = model.Levels();
    wxDCClipper clip(dc, WxRect(layout.plot));
    DrawSurfaceBox(dc, model, *p, layout);
    const bool mesh = !model.Draft();
    std::vector<BandPolygon> pieces;
    for (const SurfaceCell& cell : SurfaceCellsBackToFront(model, *p, model.DrawStride())) {
        pieces.clear();
        CellBandPolygons(data, levels, cell.i, cell.j, cell.i1, cell.j1, pieces);
        for (const BandPolygon& piece : pieces) {
            const wxColour c = Colour(model.BandColour(piece.band));
            dc.SetPen(wxPen(c));
            dc.SetBrush(wxBrush(c));
            std::vector<wxPoint> points;
            for (const Point3& q : piece.points)
                points.push_back(WxPoint(p->ToPixel(q.x, q.y, q.z)));
            dc.DrawPolygon(static_cast<int>(points.size()), points.data());
        }
        if (mesh) {
            wxPoint quad[5];
            for (int k = 0; k < 4; ++k)
                quad[k] = WxPoint(cell.corners[static_cast<std::size_t>(k)]);
            quad[4] = quad[0];
            dc.SetPen(wxPen(kMeshLine));
            dc.DrawLines(5, quad);
        }
    }
}

void DrawNodeLabels(wxDC& dc, const ChartModel& model, const ChartLayout& layout) {
    const ConstGridDataPtr& data = model.Data();
    if (!data || model.NodeLabels().empty())
        return;
    const auto plan = PlanTransformOf(model, layout);
    const auto surface = SurfaceProjectionOf(model, layout);
    wxDCClipper clip(dc, WxRect(model.Mode() == ChartMode::Contour2D ? layout.dataBox : layout.plot));
    dc.SetTextForeground(*wxBLACK);
    for (const NodeLabel& label : model.NodeLabels()) {
        if (label.i < 0 || label.j < 0 || label.i >= data->nx() || label.j >= data->ny())
            continue;
        const double x = data->xs()[static_cast<std::size_t>(label.i)];
        const double y = data->ys()[static_cast<std::size_t>(label.j)];
        const double v = data->value(label.i, label.j);
        const PointD at = model.Mode() == ChartMode::Contour2D
                              ? plan->ToPixel(x, y)
                              : surface->ToPixel(x, y, data->isHole(v) ? model.ZMin() : v);
        const wxString text = wxString::FromUTF8(label.text);
        const wxSize size = dc.GetTextExtent(text);
        dc.DrawText(text, static_cast<int>(at.x) - size.x / 2, static_cast<int>(at.y) - size.y - 2);
    }
}

void DrawLegend(wxDC& dc, const ChartModel& model, const ChartLayout& layout) {
    if (layout.legend.empty())
        return;
    for (std::size_t band = 0; band < layout.legendSwatches.size(); ++band) {
        const wxColour c = Colour(model.BandColour(static_cast<int>(band)));
        dc.SetPen(wxPen(c));
        dc.SetBrush(wxBrush(c));
        dc.DrawRectangle(WxRect(layout.legendSwatches[band]));
    }
    if (!layout.legendSwatches.empty()) {
        const PixelRect& lowest = layout.legendSwatches.front();
        const PixelRect& highest = layout.legendSwatches.back();
        DrawOutline(dc, {lowest.left, highest.top, lowest.width, lowest.bottom() - highest.top},
                     kAxis);
    }
    dc.SetTextForeground(kAxis);
    for (const LegendLabel& label : layout.legendLabels)
        dc.DrawText(wxString::FromUTF8(label.text), label.box.left, label.box.top);
}

}  // namespace

wxFont WxFontOf(const ChartFont& font) {
    return wxFont(wxFontInfo(font.pointSize)
                      .FaceName(wxString::FromUTF8(font.family))
                      .Bold(font.bold)
                      .Italic(font.italic));
}

TextMeasure DcTextMeasure(wxDC& dc, const ChartModel& model) {
    const wxFont header = WxFontOf(model.HeaderFont());
    const wxFont axis = WxFontOf(model.AxisFont());
    return [&dc, header, axis](const std::string& text, FontRole role) {
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(wxString::FromUTF8(text), &w, &h, nullptr, nullptr,
                         role == FontRole::Header ? &header : &axis);
        return Pixel{w, h};
    };
}

void DrawChart(wxDC& dc, const ChartModel& model, const wxRect& rect) {
    const PixelRect area{rect.x, rect.y, rect.width, rect.height};
    const ChartLayout layout = ComputeLayout(model, area, DcTextMeasure(dc, model));
    const ChartColours& colours = model.Colours();
    const ChartFrameStyle& frame = model.FrameStyle();
    wxDCClipper clip(dc, rect);

    FillRect(dc, area, Colour(colours.window));
    const wxColour frameColour = Colour(colours.frame);
    if (!layout.headerLines.empty()) {
        const PixelRect& first = layout.headerLines.front();
        const PixelRect& last = layout.headerLines.back();
        const int inset = std::max(frame.borderWidth, 0) + 2;
        const PixelRect strip{area.left + inset, first.top - 2, area.width - 2 * inset,
                              last.bottom() - first.top + 4};
        FillRect(dc, strip, frameColour);
        DrawBevel(dc, strip, frame.headerBevel, frameColour);
    }
    if (!layout.legend.empty()) {
        FillRect(dc, layout.legend, frameColour);
        DrawBevel(dc, layout.legend, frame.legendBevel, frameColour);
    }
    FillRect(dc, layout.plot, Colour(colours.plotArea));
    DrawBevel(dc, area, frame.borderWidth, Colour(colours.window));

    const wxFont axisFont = WxFontOf(model.AxisFont());
    DrawTexts(dc, model.Header(), layout.headerLines, WxFontOf(model.HeaderFont()));
    DrawTexts(dc, model.Footer(), layout.footerLines, axisFont);
    dc.SetFont(axisFont);
    if (model.Data()) {
        if (model.Mode() == ChartMode::Contour2D)
            DrawPlan(dc, model, layout);
        else
            DrawSurface(dc, model, layout);
        DrawNodeLabels(dc, model, layout);
    }
    DrawLegend(dc, model, layout);
    if (frame.printOutlines)
        DrawOutline(dc, layout.plot, kAxis);
    if (frame.printLook)
        DrawOutline(dc, area, kAxis);
}

}  // namespace tarvex::chart
