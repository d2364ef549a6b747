/*
 * Fills a chart from grid nodes, either with their values or, for a shaded 2-D plot, with a
 * computed relief in grey. UpdateChartData sets levels, then data, then styles, and only
 * afterwards reverses colours and replaces the labels, since each step builds on the one before.
 * The other entry points change just the colour order or the Z range of a chart.
 */
#include "views/plots/grid/chart_data.h"

#include <algorithm>
#include <vector>

#include "views/plots/grid/chart_fill.h"
#include "views/plots/grid/shaded_relief.h"

namespace tarvex {
namespace {

// `values` must have the layout of nodes.value: the ny values of a column lie together, so each
// column is copied as one run.
chart::GridDataPtr BlockOf(const GridNodes& nodes, std::vector<double> values) {
    auto block = std::make_shared<chart::GridData>(nodes.nx, nodes.ny, kGridBlank);
    for (int i = 0; i < nodes.nx; ++i) block->xs()[i] = nodes.X(i);
    for (int j = 0; j < nodes.ny; ++j) block->ys()[j] = nodes.Y(j);
    for (int i = 0; i < nodes.nx; ++i)
        std::copy_n(values.data() + nodes.Index(i, 0), nodes.ny, block->column(i));
    return block;
}

std::vector<uint32_t> ColoursOf(const chart::ContourStyles& styles) {
    std::vector<uint32_t> colours;
    for (const chart::ContourStyle& s : styles)
        colours.push_back(static_cast<uint32_t>(s.fillColour));
    return colours;
}

// Only the fill colour is carried into the new styles.
chart::ContourStyles StylesOf(const std::vector<uint32_t>& colours) {
    chart::ContourStyles styles;
    for (uint32_t c : colours) styles.push_back({static_cast<std::int32_t>(c)});
    return styles;
}

// colourCount levels evenly inside the relief's values (-1 .. 1 at most).
std::vector<double> ReliefLevels(const std::vector<double>& relief, int count) {
    const ValueRange r = NodeValueRange(relief.data(), static_cast<int>(relief.size()), kGridBlank);
    if (r.Empty() || count < 1) return {};
    // A flat relief gets a span of 1, which keeps the levels distinct and rising.
    const double lo = r.min, hi = r.max > r.min ? r.max : r.min + 1.0;
    std::vector<double> levels(count);
    // Both ends are left out: three levels between -1 and 1 fall at -0.5, 0 and 0.5.
    for (int k = 0; k < count; ++k) levels[k] = lo + (k + 1) * (hi - lo) / (count + 1);
    return levels;
}

}  // namespace

// Returns the block handed to the chart, or null, with the chart untouched, when there are no
// nodes.
chart::GridDataPtr UpdateChartData(chart::ChartModel& chart, const GridNodes& nodes,
                                   const ChartDataSettings& s) {
    if (!nodes.HasNodes()) return nullptr;
    // Shading in 3-D does not take the relief path: it plots the values themselves, and the test
    // below keeps it off quantile levels.
    const bool relief = s.shaded && s.twoD;
    chart::GridDataPtr block;
    if (relief) {
        std::vector<double> out(nodes.value.size());
        ComputeShadedRelief(nodes.value.data(), nodes.nx, nodes.ny, nodes.cellX, nodes.cellY,
                            s.sunAzimuth, s.sunElevation, s.dataScale, kGridBlank, out.data());
        const int count = QuantileLevelCount(s.colourCount, chart.LevelCount());
        chart.SetLevelCount(count);
        // The chart's own levels would be spread over the survey's value range, far from
        // the relief's -1 .. 1: the grey bands are spread over the relief itself.
        const std::vector<double> levels = ReliefLevels(out, count);
        if (levels.empty())
            chart.UseAutomaticLevels();
        else
            chart.SetExplicitLevels(levels);
        // The relief is moved away here, so the levels have to be worked out from it beforehand.
        block = BlockOf(nodes, std::move(out));
        chart.SetData(block);
        // The number of greys comes from the chart's bands, so this waits until the levels and
        // data are set.
        chart.SetStyles(StylesOf(GreyStyleColours(chart.BandCount())));
    } else {
        ChartValues values = ChartValuesFromNodes(nodes, s.clipped, s.shownMin, s.shownMax);
        std::vector<double> levels;
        if (s.quantileLevels && !s.shaded) {
            // Quantiles are spread over the shown limits when clipping, otherwise over the range
            // found while the values were collected.
            const double lo = s.clipped ? s.shownMin : values.running.min;
            const double hi = s.clipped ? s.shownMax : values.running.max;
            levels = QuantileLevels(values.values, nodes.nx, nodes.ny, lo, hi,
                                    QuantileLevelCount(s.colourCount, chart.LevelCount()));
        }
        // No levels means that quantiles were not asked for or none could be formed; the chart
        // then chooses its own.
        if (levels.empty())
            chart.UseAutomaticLevels();
        else
            chart.SetExplicitLevels(std::move(levels));
        block = BlockOf(nodes, std::move(values.values));
        chart.SetData(block);
        chart.ResetStyles();
    }
    // Works on the styles that either branch has just set, so it has to follow both.
    if (s.reversedColours) chart.SetStyles(StylesOf(ReversedColours(ColoursOf(chart.Styles()))));
    // No legend over a relief: its grey bands mean light, not values.
    chart.SetLegendShown(s.legend && !relief);
    // Old labels go first, otherwise every update would add another set.
    chart.ClearNodeLabels();
    for (const NodeLabel& l : nodes.labels) chart.AddNodeLabel(l.i, l.j, l.text);
    return block;
}

bool ReverseChartColours(chart::ChartModel& chart, int current, int wanted) {
    std::vector<uint32_t> colours = ColoursOf(chart.Styles());
    // When the helper reports no change, the chart's styles are not touched.
    if (!ReverseContourColours(colours, current, wanted)) return false;
    chart.SetStyles(StylesOf(colours));
    return true;
}

ValueRange SetZRangeFromGrid(chart::ChartModel& chart, const GridNodes& nodes) {
    const ValueRange r =
        NodeValueRange(nodes.value.data(), static_cast<int>(nodes.value.size()), kGridBlank);
    // With no range to set, the chart goes back to following its data, and the empty range
    // returned tells the caller so.
    if (r.Empty()) {
        chart.SetZRangeFollowsData();
    } else {
        chart.SetZMax(r.max);
        chart.SetZMin(r.min);
    }
    return r;
}

}  // namespace tarvex
