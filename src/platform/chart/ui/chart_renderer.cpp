/*
 * Paints a chart into a rectangle of a wxDC. DrawChart computes one layout with text measured in
 * that same context, fills the backgrounds, then draws the texts, the plan or the surface, the
 * node labels and the legend over them. Plan and surface are rasterized into one pixel buffer kept
 * per thread, at a size that may be smaller than the target, and DrawRaster stretches the result
 * to fit, while axes and labels keep using the full-size layout. The helpers leave pen, brush,
 * font and text colour changed in the device context, so later steps set their own or rely on the
 * axis font DrawChart selects.
 */
#include "platform/chart/ui/chart_renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "platform/chart/chart_levels.h"
#include "platform/chart/chart_raster.h"
#include "platform/chart/plan_axes.h"
#include "platform/chart/plan_transform.h"
#include "platform/chart/surface_projection.h"

namespace tarvex::chart {

namespace {

// Used for the edge that carries the value scale and for its tick marks.
const wxColour kMeshLine(90, 90, 90);
const wxColour kAxis(0, 0, 0);

// Red sits in the lowest byte, so 0x0000FF is pure red. The mask drops the top byte, which also
// removes the sign bits of a negative value before the cast widens it.
wxColour Colour(std::int32_t colorref) {
    return wxColour(static_cast<unsigned long>(colorref & 0xFFFFFF));
}

wxRect WxRect(const PixelRect& r) { return {r.left, r.top, r.width, r.height}; }

// Rounds to the nearest pixel, where a plain cast would cut toward zero: 10.7 gives 11, not 10.
wxPoint WxPoint(const PointD& p) {
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

// The transparent pen keeps the device context's current pen from drawing a border in another
// colour around the fill.
void FillRect(wxDC& dc, const PixelRect& r, const wxColour& colour) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(WxRect(r));
}

// A raised frame `width` pixels wide just inside the rectangle.
void DrawBevel(wxDC& dc, const PixelRect& r, int width, const wxColour& base) {
    if (width <= 0 || r.empty()) return;
    const wxColour light = base.ChangeLightness(140);
    const wxColour dark = base.ChangeLightness(60);
    for (int k = 0; k < width; ++k) {
        // Each pass moves one pixel inward. The right and bottom edges are exclusive, hence the
        // extra -1 to stay on the last column and row.
        const int l = r.left + k, t = r.top + k, rr = r.right() - 1 - k, b = r.bottom() - 1 - k;
        dc.SetPen(wxPen(light));
        // DrawLine leaves out its end point, so the four lines run head to tail: each starts on
        // the corner pixel the previous one omitted, and the last ends where the first began.
        dc.DrawLine(l, b, l, t);
        dc.DrawLine(l, t, rr, t);
        dc.SetPen(wxPen(dark));
        dc.DrawLine(rr, t, rr, b);
        dc.DrawLine(rr, b, l, b);
    }
}

void DrawOutline(wxDC& dc, const PixelRect& r, const wxColour& colour) {
    dc.SetPen(wxPen(colour));
    // Without the transparent brush the rectangle would paint over the picture it frames.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(WxRect(r));
}

void DrawTexts(wxDC& dc, const std::vector<std::string>& lines, const std::vector<PixelRect>& boxes,
               const wxFont& font) {
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    // Stops at the shorter of the two lists, so a line without a box is not drawn.
    for (std::size_t k = 0; k < lines.size() && k < boxes.size(); ++k)
        dc.DrawText(wxString::FromUTF8(lines[k]), boxes[k].left, boxes[k].top);
}

// Pictures larger than this (a page at printer resolution) are computed smaller and
// stretched: bands need no more detail, and memory stays bounded.
constexpr double kMaxRasterPixels = 4e6;

// The size a picture of the target is computed at: the target's own, or smaller.
PixelRect RasterSize(const PixelRect& target) {
    // The product is taken in double because width times height of a large page could overflow an
    // int.
    const double pixels = static_cast<double>(target.width) * target.height;
    if (pixels <= kMaxRasterPixels) return target;
    // Both sides shrink by the same factor, hence the square root: 4000 x 4000 is 16e6 pixels, f
    // is 0.5 and the picture becomes 2000 x 2000. At least one pixel is kept per side, so a very
    // thin target still gives a picture.
    const double f = std::sqrt(kMaxRasterPixels / pixels);
    return {0, 0, std::max(1, static_cast<int>(target.width * f)),
            std::max(1, static_cast<int>(target.height * f))};
}

// While the surface turns it is computed at this fraction of the plot's width and height and
// stretched: a quarter of the pixels keeps the drag smooth, and the full picture follows
// when the drag ends.
constexpr int kDraftShrink = 2;

// Integer division, so 801 x 600 becomes 400 x 300; a side of one pixel would become zero without
// the lower limit.
PixelRect DraftSize(const PixelRect& plot) {
    return {0, 0, std::max(1, plot.width / kDraftShrink), std::max(1, plot.height / kDraftShrink)};
}

// The picture's pixels are kept from one paint to the next: a full-screen picture is
// megabytes, and fresh memory for it on every paint costs more than drawing it.
RasterImage& KeptRaster() {
    // The plan and the surface share this buffer, so a picture has to be drawn before the next one
    // is rasterized on the same thread. Being thread_local, it needs no lock.
    thread_local RasterImage raster;
    return raster;
}

// Draws the picture over the target rectangle (logical units), stretched through the
// device context's scale when it was computed smaller.
void DrawRaster(wxDC& dc, const RasterImage& raster, const PixelRect& target) {
    if (raster.width() == 0 || raster.height() == 0) return;
    // The image only borrows the raster's pixels for the conversion.
    const wxImage image(raster.width(), raster.height(),
                        const_cast<unsigned char*>(raster.rgb().data()), true);
    // Null for device contexts that have no graphics context; those, and all stretched pictures,
    // take the wxBitmap route below.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc && raster.width() == target.width && raster.height() == target.height) {
        // Screens and memory bitmaps draw through a graphics context: the pixels go into its
        // own picture in one pass, where a wxBitmap would be one more copy, converted again
        // on every draw. Stretched pixels stay square, as the device context draws them.
        const wxGraphicsBitmap bitmap = gc->CreateBitmapFromImage(image);
        // The interpolation setting belongs to the context and outlives this call, so it is put
        // back after the draw.
        const wxInterpolationQuality quality = gc->GetInterpolationQuality();
        gc->SetInterpolationQuality(wxINTERPOLATION_NONE);
        gc->DrawBitmap(bitmap, target.left, target.top, target.width, target.height);
        gc->SetInterpolationQuality(quality);
        return;
    }
    const wxBitmap bitmap(image);
    if (raster.width() == target.width && raster.height() == target.height) {
        dc.DrawBitmap(bitmap, target.left, target.top);
        return;
    }
    // The bitmap is enlarged by multiplying the user scale. That scale also moves positions,
    // measured from the logical origin, so the target corner is divided by the same factor: with
    // origin 0, left 100 and fx 4, the bitmap goes to 25, and 25 * 4 lands on 100 again.
    double sx = 1, sy = 1;
    dc.GetUserScale(&sx, &sy);
    const wxPoint origin = dc.GetLogicalOrigin();
    const double fx = static_cast<double>(target.width) / raster.width();
    const double fy = static_cast<double>(target.height) / raster.height();
    dc.SetUserScale(sx * fx, sy * fy);
    dc.DrawBitmap(bitmap, static_cast<int>(std::lround(origin.x + (target.left - origin.x) / fx)),
                  static_cast<int>(std::lround(origin.y + (target.top - origin.y) / fy)));
    // The axes and labels drawn next are in the caller's units and would be misplaced under the
    // stretched scale.
    dc.SetUserScale(sx, sy);
}

void DrawPlanAxes(wxDC& dc, const PlanTransform& t, const PixelRect& box, const PlanAxes& axes) {
    DrawOutline(dc, box, kAxis);
    dc.SetTextForeground(kAxis);
    // Only the x of the converted point is used; the tick hangs from the box's bottom edge, with
    // its text centred below it.
    for (const AxisTick& tick : axes.x) {
        const wxPoint p = WxPoint(t.ToPixel(tick.value, axes.y0));
        dc.DrawLine(p.x, box.bottom(), p.x, box.bottom() + kAxisTickLength);
        const wxString text = wxString::FromUTF8(tick.text);
        const wxSize size = dc.GetTextExtent(text);
        dc.DrawText(text, p.x - size.x / 2, box.bottom() + kAxisTickLength + 1);
    }
    // Here only the y counts. The text's width is subtracted so that labels of different lengths
    // line up on their right ends.
    for (const AxisTick& tick : axes.y) {
        const wxPoint p = WxPoint(t.ToPixel(axes.x0, tick.value));
        dc.DrawLine(box.left - kAxisTickLength, p.y, box.left, p.y);
        const wxString text = wxString::FromUTF8(tick.text);
        const wxSize size = dc.GetTextExtent(text);
        dc.DrawText(text, box.left - kAxisLabelGap - size.x, p.y - size.y / 2);
    }
}

void DrawPlan(wxDC& dc, const ChartModel& model, const ChartLayout& layout) {
    const auto t = PlanTransformOf(model, layout);
    const std::optional<PlanAxes> axes = PlanAxesOf(model);
    // Nothing is drawn, not even the frame, when the model yields no transform or no axes, or the
    // box has no area.
    if (!t || !axes || layout.dataBox.empty()) return;
    // A copy of the layout with only the data box replaced gives a second transform that maps the
    // same plan onto the smaller picture. The axes keep the transform of the real box, so their
    // ticks match the stretched picture.
    ChartLayout computed = layout;
    computed.dataBox = RasterSize(layout.dataBox);
    RasterImage& raster = KeptRaster();
    RasterizePlan(model, *PlanTransformOf(model, computed), computed.dataBox, raster);
    DrawRaster(dc, raster, layout.dataBox);
    DrawPlanAxes(dc, *t, layout.dataBox, *axes);
}

void DrawValueScale(wxDC& dc, const ChartModel& model, const SurfaceProjection& p,
                    const ChartLayout& layout) {
    const auto c = p.BoxCorners();
    dc.SetPen(wxPen(kMeshLine));
    // The vertical edge farthest to the left carries the value scale.
    int edge = 0;
    // The strict comparison keeps the lower index when two edges are equally far left.
    for (int k = 1; k < 4; ++k)
        if (c[k].x < c[edge].x) edge = k;
    // Corner k + 4 is the other end of the vertical edge that starts at corner k.
    const PointD low = c[edge], high = c[edge + 4];
    dc.DrawLine(WxPoint(low), WxPoint(high));
    // The model's limits may come in either order; from here on zMin is the smaller.
    const double zMin = std::min(model.ZMin(), model.ZMax());
    const double zMax = std::max(model.ZMin(), model.ZMax());
    // Written as a negation so that NaN limits return too. An empty range would divide by zero in
    // the loop below.
    if (!(zMax > zMin)) return;
    dc.SetTextForeground(kAxis);
    const std::vector<double> ticks = NiceLevels(zMin, zMax, 4);
    const std::vector<std::string> texts = model.FormatLabels(ticks);
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        // The fraction of the way up the edge. For a range of 0 to 50, the tick 20 gives 0.4, and
        // on an edge from y 200 up to y 100 it lands at 160.
        const double f = (ticks[k] - zMin) / (zMax - zMin);
        const wxPoint at = WxPoint({low.x + f * (high.x - low.x), low.y + f * (high.y - low.y)});
        const LabelText label = ParseLabel(texts[k]);
        const wxString text = wxString::FromUTF8(label.text);
        const wxSize size = dc.GetTextExtent(text);
        dc.DrawLine(at.x - 4, at.y, at.x, at.y);
        // A label too wide for the space left of the edge is held at the chart's left border
        // instead of starting outside it.
        dc.DrawText(text, std::max(at.x - 6 - size.x, layout.area.left), at.y - size.y / 2);
    }
}

void DrawSurface(wxDC& dc, const ChartModel& model, const ChartLayout& layout) {
    const auto p = SurfaceProjectionOf(model, layout);
    if (!p || layout.plot.empty()) return;
    // Keeps the picture and the value scale inside the plot; the clipping ends when this object is
    // destroyed on return.
    wxDCClipper clip(dc, WxRect(layout.plot));
    ChartLayout computed = layout;
    computed.plot = RasterSize(layout.plot);
    // The draft divides the size that is already limited, so a picture made during a drag has at
    // most about a million pixels.
    if (model.Draft()) computed.plot = DraftSize(computed.plot);
    RasterImage& raster = KeptRaster();
    // The projection is computed again for the reduced plot, while the value scale below uses the
    // full-size one.
    RasterizeSurface(model, *SurfaceProjectionOf(model, computed), computed.plot, raster);
    DrawRaster(dc, raster, layout.plot);
    DrawValueScale(dc, model, *p, layout);
}

void DrawNodeLabels(wxDC& dc, const ChartModel& model, const ChartLayout& layout) {
    const ConstGridDataPtr& data = model.Data();
    if (!data || model.NodeLabels().empty()) return;
    const auto plan = PlanTransformOf(model, layout);
    const auto surface = SurfaceProjectionOf(model, layout);
    wxDCClipper clip(dc,
                     WxRect(model.Mode() == ChartMode::Contour2D ? layout.dataBox : layout.plot));
    dc.SetTextForeground(*wxBLACK);
    for (const NodeLabel& label : model.NodeLabels()) {
        // Labels may name nodes outside the current grid; they are skipped before the indices
        // reach the coordinate arrays.
        if (label.i < 0 || label.j < 0 || label.i >= data->nx() || label.j >= data->ny()) continue;
        const double x = data->xs()[static_cast<std::size_t>(label.i)];
        const double y = data->ys()[static_cast<std::size_t>(label.j)];
        const double v = data->value(label.i, label.j);
        // A hole has no usable height, so on the surface its label is placed at the model's ZMin.
        const PointD at = model.Mode() == ChartMode::Contour2D
                              ? plan->ToPixel(x, y)
                              : surface->ToPixel(x, y, data->isHole(v) ? model.ZMin() : v);
        const wxString text = wxString::FromUTF8(label.text);
        const wxSize size = dc.GetTextExtent(text);
        // Centred over the node, with the bottom of the text two pixels above it.
        dc.DrawText(text, static_cast<int>(at.x) - size.x / 2, static_cast<int>(at.y) - size.y - 2);
    }
}

void DrawLegend(wxDC& dc, const ChartModel& model, const ChartLayout& layout) {
    if (layout.legend.empty()) return;
    // The styles once for the whole legend: each one is derived from the level table.
    const ContourStyles styles = model.Styles();
    for (std::size_t band = 0; band < layout.legendSwatches.size(); ++band) {
        const wxColour c = Colour(BandColourOf(styles, static_cast<int>(band)));
        // The pen has the band's own colour, so no outline of another colour shows between
        // neighbouring swatches.
        dc.SetPen(wxPen(c));
        dc.SetBrush(wxBrush(c));
        dc.DrawRectangle(WxRect(layout.legendSwatches[band]));
    }
    if (!layout.legendSwatches.empty()) {
        const PixelRect& lowest = layout.legendSwatches.front();
        const PixelRect& highest = layout.legendSwatches.back();
        // One frame around the whole column, which has the first band at the bottom. With the
        // lowest swatch ending at 100 and the highest starting at 10, the frame is 90 high. It
        // comes after the swatches, which would otherwise cover its lines.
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

// The returned function keeps a reference to the device context and must not outlive it, but holds
// its own copies of the fonts.
TextMeasure DcTextMeasure(wxDC& dc, const ChartModel& model) {
    const wxFont header = WxFontOf(model.HeaderFont());
    const wxFont axis = WxFontOf(model.AxisFont());
    // Switching fonts costs more than measuring, and labels come in runs of one font.
    auto current = std::make_shared<int>(-1);
    // The last role used is kept behind a shared pointer, so copies of this function agree on
    // which font is set. That record holds only while nobody else changes the context's font
    // between measurements.
    return [&dc, header, axis, current](const std::string& text, FontRole role) {
        if (*current != static_cast<int>(role)) {
            dc.SetFont(role == FontRole::Header ? header : axis);
            *current = static_cast<int>(role);
        }
        const wxSize size = dc.GetTextExtent(wxString::FromUTF8(text));
        return Pixel{size.x, size.y};
    };
}

void DrawChart(wxDC& dc, const ChartModel& model, const wxRect& rect) {
    const PixelRect area{rect.x, rect.y, rect.width, rect.height};
    // Measuring leaves the context with whichever font came last, which is why the fonts are
    // selected again before drawing.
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
        // The strip reaches two pixels above the first line and two below the last: lines from 10
        // to 40 give a strip from 8 to 42. The inset keeps it clear of the chart's own bevel.
        const PixelRect strip{area.left + inset, first.top - 2, std::max(area.width - 2 * inset, 0),
                              last.bottom() - first.top + 4};
        FillRect(dc, strip, frameColour);
        DrawBevel(dc, strip, frame.headerBevel, frameColour);
    }
    if (!layout.legend.empty()) {
        FillRect(dc, layout.legend, frameColour);
        DrawBevel(dc, layout.legend, frame.legendBevel, frameColour);
    }
    // The surface's picture covers the whole plot; the plan's only the data box.
    if (model.Mode() == ChartMode::Contour2D || !model.Data())
        FillRect(dc, layout.plot, Colour(colours.plotArea));
    // Drawn after the fills, which could otherwise cover the border.
    DrawBevel(dc, area, frame.borderWidth, Colour(colours.window));

    const wxFont axisFont = WxFontOf(model.AxisFont());
    DrawTexts(dc, model.Header(), layout.headerLines, WxFontOf(model.HeaderFont()));
    DrawTexts(dc, model.Footer(), layout.footerLines, axisFont);
    // The axis, node and legend texts below select no font themselves and are drawn in this one.
    dc.SetFont(axisFont);
    if (model.Data()) {
        if (model.Mode() == ChartMode::Contour2D)
            DrawPlan(dc, model, layout);
        else
            DrawSurface(dc, model, layout);
        DrawNodeLabels(dc, model, layout);
    }
    DrawLegend(dc, model, layout);
    // The outlines come last so that neither the picture nor the legend hides them.
    if (frame.printOutlines) DrawOutline(dc, layout.plot, kAxis);
    if (frame.printLook) DrawOutline(dc, area, kAxis);
}

}  // namespace tarvex::chart
