/*
 * Shares out the rectangle from its edges inwards: the header moves the top down, the footer moves
 * the bottom up and the legend moves the right edge left. What remains is the plot, so these steps
 * must run in this order. In 2-D the data box is then cut out of the plot, leaving room for axis
 * labels and keeping the wanted aspect.
 */
#include "platform/chart/chart_layout.h"

#include <algorithm>
#include <optional>

#include "platform/chart/chart_model.h"
#include "platform/chart/plan_axes.h"

namespace tarvex::chart {

namespace {

constexpr int kGap = 4;  // between stacked parts
constexpr int kSwatchWidth = 16;
constexpr int kMaxSwatchHeight = 28;

// The height of a line of axis labels.
constexpr const char* kAxisLabelSample = "-000000.00";

// Width of the widest label of the plan's Y axis, so that the whole label fits left of the
// data box.
int WidestYLabel(const ChartModel& model, const TextMeasure& measure) {
    // Stays 0 without plan axes; the data box then leaves only kAxisLabelGap at its left.
    int widest = 0;
    if (const std::optional<PlanAxes> axes = PlanAxesOf(model))
        for (const AxisTick& tick : axes->y)
            widest = std::max(widest, measure(tick.text, FontRole::Axis).x);
    return widest;
}

}  // namespace

// Counts bytes and ignores the role: "Base" at the default 7 by 14 measures 28 by 14 in either
// font.
TextMeasure FixedTextMeasure(int charWidth, int lineHeight) {
    return [charWidth, lineHeight](const std::string& text, FontRole) {
        return Pixel{static_cast<int>(text.size()) * charWidth, lineHeight};
    };
}

ChartLayout ComputeLayout(const ChartModel& model, const PixelRect& area,
                          const TextMeasure& measure) {
    ChartLayout layout;
    layout.area = area;
    const int border = std::max(model.FrameStyle().borderWidth, 0);
    int top = area.top + border + kGap;
    int bottom = area.bottom() - border - kGap;
    int left = area.left + border + kGap;
    int right = area.right() - border - kGap;

    for (const std::string& line : model.Header()) {
        const Pixel size = measure(line, FontRole::Header);
        // Centred on the whole area, not on the plot beside the legend. A line wider than the area
        // starts left of it: 120 pixels in 100 give an offset of -10.
        layout.headerLines.push_back({area.left + (area.width - size.x) / 2, top, size.x, size.y});
        top += size.y;
    }
    if (!model.Header().empty()) top += kGap;
    const std::vector<std::string>& footer = model.Footer();
    // Walked from the last line up, because each line is stacked on the one below it; inserting at
    // the front restores reading order, so footerLines[k] belongs to footer[k].
    for (auto it = footer.rbegin(); it != footer.rend(); ++it) {
        const Pixel size = measure(*it, FontRole::Axis);
        bottom -= size.y;
        layout.footerLines.insert(layout.footerLines.begin(),
                                  {area.left + (area.width - size.x) / 2, bottom, size.x, size.y});
    }
    if (!footer.empty()) bottom -= kGap;

    if (model.LegendShown() && model.Data()) {
        const std::vector<double> levels = model.Levels();
        std::vector<LabelText> labels;
        std::vector<Pixel> sizes;
        int labelWidth = 0;
        int labelHeight = 0;
        for (const std::string& text : model.FormatLabels(levels)) {
            labels.push_back(ParseLabel(text));
            // Measured after parsing, so an alignment prefix adds no width.
            sizes.push_back(measure(labels.back().text, FontRole::Axis));
            labelWidth = std::max(labelWidth, sizes.back().x);
            labelHeight = std::max(labelHeight, sizes.back().y);
        }
        const int bands = static_cast<int>(levels.size()) + 1;
        const int width = kGap + kSwatchWidth + kGap + labelWidth + kGap;
        const int available = bottom - top - 2 * labelHeight;
        // Two label heights stay free around the bar. With 300 pixels between top and bottom,
        // 14-pixel labels and 11 bands, 272 / 11 gives swatches of 24 and a bar of 264, centred
        // from top + 18 to top + 282. The lower limit of 1 keeps every band visible even when the
        // space is too small or negative; the bar may then outgrow it.
        const int swatch = std::clamp(available / bands, 1, kMaxSwatchHeight);
        const int barHeight = swatch * bands;
        // A window shorter than its header and footer has no room for the legend's height.
        layout.legend = {right - width, top, width, std::max(bottom - top, 0)};
        const int barBottom = top + (bottom - top + barHeight) / 2;
        const int swatchLeft = layout.legend.left + kGap;
        for (int band = 0; band < bands; ++band)
            layout.legendSwatches.push_back(
                {swatchLeft, barBottom - (band + 1) * swatch, kSwatchWidth, swatch});
        const int textLeft = swatchLeft + kSwatchWidth + kGap;
        // With many thin bands only every n-th boundary is labelled, so labels never overlap.
        const std::size_t every =
            static_cast<std::size_t>((labelHeight + swatch - 1) / std::max(swatch, 1));
        // The step is rounded up: 14-pixel labels on 4-pixel swatches give (14 + 3) / 4 = 4, so
        // labels stand 16 pixels apart. The minimum of 1 keeps the loop moving when the measured
        // height is 0.
        for (std::size_t k = 0; k < labels.size(); k += std::max<std::size_t>(every, 1)) {
            // Level k parts bands k and k + 1, so it lies at the top edge of swatch k.
            const int boundary = barBottom - static_cast<int>(k + 1) * swatch;
            const Pixel size = sizes[k];
            const int x = labels[k].rightAligned ? textLeft + labelWidth - size.x : textLeft;
            layout.legendLabels.push_back({static_cast<int>(k),
                                           labels[k].text,
                                           labels[k].rightAligned,
                                           {x, boundary - size.y / 2, size.x, size.y}});
        }
        right = layout.legend.left - kGap;
    }

    layout.plot = {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
    // In 3-D the data box stays equal to the plot.
    PixelRect box = layout.plot;
    if (model.Mode() == ChartMode::Contour2D) {
        const Pixel sample = measure(kAxisLabelSample, FontRole::Axis);
        const int labelRoom = WidestYLabel(model, measure) + kAxisLabelGap;
        box.left += labelRoom;
        box.width -= labelRoom + kGap;
        box.top += sample.y / 2;
        // With 14-pixel text this leaves 7 pixels above the box and 18 below it.
        box.height -= sample.y / 2 + sample.y + kGap;
        const double aspect = model.PlotAspect();
        if (aspect > 0 && box.width > 0 && box.height > 0) {
            // Fits the largest box of the wanted shape. For 400 by 300 and aspect 0.5, the width
            // decides and gives 400 by 200; for aspect 2, the height decides and gives 150 by 300.
            // The spare room is split evenly on both sides.
            const int h = std::min(box.height, static_cast<int>(box.width * aspect));
            const int w = std::min(box.width, static_cast<int>(h / aspect));
            box.left += (box.width - w) / 2;
            box.top += (box.height - h) / 2;
            box.width = w;
            box.height = h;
        }
        box.width = std::max(box.width, 0);
        box.height = std::max(box.height, 0);
    }
    layout.dataBox = box;
    return layout;
}

}  // namespace tarvex::chart
