/*
 * Holds the chart's settings and works out what depends on them. Explicit z ends, levels and
 * styles override values derived from the data or defaults; levels, band count and colours are
 * computed on each read, so they follow the current settings without being refreshed. The
 * interactive view is kept apart from the configured camera, so a reset can return to it. Only the
 * screen layout is cached, behind a key compared on each request.
 */
#include "platform/chart/chart_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/chart/chart_levels.h"

namespace tarvex::chart {

// The fixed measure lets ScreenLayout work before the first SetScreenArea.
ChartModel::ChartModel() : m_levelCount(kDefaultLevelCount), m_measure(FixedTextMeasure()) {
    m_axisFont.bold = false;
    m_headerFont.bold = true;
}

void ChartModel::SetData(ConstGridDataPtr data) {
    m_data = std::move(data);
    m_hasRange = m_data && m_data->valueRange(m_dataMin, m_dataMax);
    // The zoom window is in the old grid's data units, so it is dropped; explicit z ends, levels
    // and the rotation survive.
    m_zoom.reset();
}

bool ChartModel::DataRange(double& lo, double& hi) const {
    if (!m_hasRange) return false;
    lo = m_dataMin;
    hi = m_dataMax;
    return true;
}

double ChartModel::ZMax() const {
    if (m_zMax) return *m_zMax;
    // Without data the range is 0 to 1, which still gives Levels() an interval to divide.
    return m_hasRange ? m_dataMax : 1.0;
}

double ChartModel::ZMin() const {
    if (m_zMin) return *m_zMin;
    return m_hasRange ? m_dataMin : 0.0;
}

void ChartModel::SetLevelCount(int count) { m_levelCount = std::max(count, 1); }

void ChartModel::SetExplicitLevels(std::vector<double> levels) {
    // NaN has no place in an ordering and would break the sort and later binary searches. A table
    // left empty still counts as explicit: no levels and one band.
    levels.erase(
        std::remove_if(levels.begin(), levels.end(), [](double v) { return !std::isfinite(v); }),
        levels.end());
    std::sort(levels.begin(), levels.end());
    m_explicitLevels = std::move(levels);
}

std::vector<double> ChartModel::Levels() const {
    if (m_explicitLevels) return *m_explicitLevels;
    // The ends may be set in reverse, and NiceLevels needs lo below hi: ZMin 10 with ZMax 0 is
    // divided as 0 to 10.
    return NiceLevels(std::min(ZMin(), ZMax()), std::max(ZMin(), ZMax()), m_levelCount);
}

ContourStyles ChartModel::Styles() const {
    const auto bands = static_cast<std::size_t>(BandCount());
    if (!m_styles) return DefaultColourRamp(static_cast<int>(bands));
    ContourStyles styles = *m_styles;
    if (styles.size() < bands) {
        // Bands beyond the list take the default ramp's colours.
        const ContourStyles ramp = DefaultColourRamp(static_cast<int>(bands));
        // The ramp is built for all bands and entered at the same index: 6 styles for 8 bands take
        // ramp entries 6 and 7.
        styles.insert(styles.end(), ramp.begin() + static_cast<std::ptrdiff_t>(styles.size()),
                      ramp.end());
    }
    styles.resize(bands);
    return styles;
}

std::int32_t ChartModel::BandColour(int band) const { return BandColourOf(Styles(), band); }

std::string ChartModel::FormatLabel(double value, int minDecimals) const {
    if (m_formatter) return m_formatter(value, minDecimals);
    char text[64];
    // A value of 0.5 gives "0.50" with two decimals asked for, and "0.5" with none.
    if (minDecimals > 0)
        std::snprintf(text, sizeof text, "%.*f", minDecimals, value);
    else
        std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::vector<std::string> ChartModel::FormatLabels(std::span<const double> values) const {
    return DistinctLabels(
        values, [this](double value, int minDecimals) { return FormatLabel(value, minDecimals); });
}

bool ChartModel::SetHeaderFont(std::string_view spec) {
    const auto font = ParseChartFont(spec);
    if (font) m_headerFont = *font;
    return font.has_value();
}

bool ChartModel::SetAxisFont(std::string_view spec) {
    const auto font = ParseChartFont(spec);
    if (font) m_axisFont = *font;
    return font.has_value();
}

void ChartModel::SetCamera(const ChartCamera& camera) {
    m_camera = camera;
    m_view = camera;
}

void ChartModel::AddNodeLabel(int i, int j, std::string text) {
    m_nodeLabels.push_back({i, j, std::move(text)});
}

void ChartModel::Rotate(double azimuthDegrees, double elevationDegrees) {
    // std::fmod keeps the sign of its first argument, so turning from 10 by -30 gives -20, which
    // the next line lifts to 340.
    m_view.azimuth = std::fmod(m_view.azimuth + azimuthDegrees, 360.0);
    if (m_view.azimuth < 0) m_view.azimuth += 360.0;
    m_view.elevation = std::clamp(m_view.elevation + elevationDegrees, -90.0, 90.0);
}

void ChartModel::Magnify(double factor) {
    // Factors multiply up, so 2 applied twice gives 4; zero, negative, NaN and infinite factors
    // are ignored.
    if (factor > 0 && std::isfinite(factor))
        m_magnification = std::clamp(m_magnification * factor, 0.05, 50.0);
}

void ChartModel::ResetView() {
    m_view = m_camera;
    m_magnification = 1;
    m_zoom.reset();
}

// The longer side decides: 200 by 100 nodes give a stride of 5, and under 40 nodes the quotient 0
// is raised to 1.
int ChartModel::DrawStride() const {
    if (!m_draft || !m_data) return 1;
    // About 40 cells a side keep a drag smooth on any grid.
    return std::max(1, std::max(m_data->nx(), m_data->ny()) / 40);
}

void ChartModel::SetScreenArea(const PixelRect& area, TextMeasure measure) {
    m_screenArea = area;
    if (measure) {
        m_measure = std::move(measure);
        // Functions cannot be compared, so this counter stands for the measure in the layout key.
        ++m_textGeneration;
    }
}

const ChartLayout& ChartModel::ScreenLayout() const {
    // Having Levels() in the key lets changes of z range or level count reach the layout.
    LayoutKey key{m_screenArea, Levels(),   m_header,
                  m_footer,     m_legend,   m_data != nullptr,
                  m_mode,       m_aspect,   m_frame.borderWidth,
                  m_headerFont, m_axisFont, m_textGeneration};
    if (!m_layoutKey || !(*m_layoutKey == key)) {
        m_layout = ComputeLayout(*this, m_screenArea, m_measure);
        m_layoutKey = std::move(key);
    }
    // The reference is to the cache, which a later call may overwrite; copy it if the model
    // changes in between.
    return m_layout;
}

bool ChartModel::ZoomWindow(double& x0, double& x1, double& y0, double& y1) const {
    // The outputs stay untouched when not zoomed.
    if (!m_zoom) return false;
    x0 = m_zoom->x0;
    x1 = m_zoom->x1;
    y0 = m_zoom->y0;
    y1 = m_zoom->y1;
    return true;
}

}  // namespace tarvex::chart
