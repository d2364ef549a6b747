// Everything a chart shows and how: its data, 2-D plan contours or a 3-D surface, the value
// range, the levels and band colours, the legend, texts, fonts, colours and camera, plus the
// interactive view (zoom, rotation). Headless: the wx renderer and window draw from it, and
// picking a node from a pixel works on the layout of the last screen paint.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/chart/chart_camera.h"
#include "platform/chart/chart_font.h"
#include "platform/chart/chart_geometry.h"
#include "platform/chart/chart_layout.h"
#include "platform/chart/contour_styles.h"
#include "platform/chart/grid_data.h"
#include "platform/chart/label_format.h"

namespace tarvex::chart {

enum class ChartMode { Contour2D, Surface3D };

// Node indices; a pick that finds no node gives indices outside the grid (-1, -1).
struct NodeIndex {
    int i = -1;
    int j = -1;
};

struct NodeLabel {
    int i = 0;
    int j = 0;
    std::string text;
};

// Background colours, 0x00BBGGRR.
struct ChartColours {
    std::int32_t window = 0xCCBBAA;    // around everything
    std::int32_t plotArea = 0xEEDDDD;  // behind the data
    std::int32_t frame = 0xDDCCBB;     // header, footer and legend areas
};

// Cosmetic switches: bevel widths around the chart and its areas, and the print look
// (thin black outlines, no bevels).
struct ChartFrameStyle {
    int borderWidth = 0;
    int headerBevel = 0;
    int legendBevel = 0;
    bool printLook = false;
    bool printOutlines = false;
};

class ChartModel {
public:
    ChartModel();

    // --- data ---
    // Attaches the data (nullptr detaches). Replacing a block releases the old one once
    // nobody else holds it. The data range is recomputed; levels follow on the next read.
    void SetData(ConstGridDataPtr data);
    const ConstGridDataPtr& Data() const { return m_data; }
    // Smallest and largest non-hole value of the attached data; false when there is none.
    bool DataRange(double& lo, double& hi) const;

    void SetMode(ChartMode mode) { m_mode = mode; }
    ChartMode Mode() const { return m_mode; }

    // --- value (z) range: explicit ends, or the data range where not set ---
    void SetZMax(double z) { m_zMax = z; }
    void SetZMin(double z) { m_zMin = z; }
    void SetZRangeFollowsData() {
        m_zMax.reset();
        m_zMin.reset();
    }
    double ZMax() const;
    double ZMin() const;

    // --- levels ---
    void SetLevelCount(int count);  // automatic levels; default 10
    int LevelCount() const { return m_levelCount; }
    void SetExplicitLevels(std::vector<double> levels);  // sorted ascending on the way in
    void UseAutomaticLevels() { m_explicitLevels.reset(); }
    bool HasExplicitLevels() const { return m_explicitLevels.has_value(); }
    // The levels drawn: the explicit table, or about LevelCount() nice levels in the z range.
    std::vector<double> Levels() const;
    int BandCount() const { return static_cast<int>(Levels().size()) + 1; }

    // --- band colours: one style per band; the list follows the band count ---
    // The styles in use (the default ramp unless replaced, padded or cut to the band count).
    ContourStyles Styles() const;
    void SetStyles(ContourStyles styles) { m_styles = std::move(styles); }
    void ResetStyles() { m_styles.reset(); }
    std::int32_t BandColour(int band) const;

    // --- legend, labels and texts ---
    void SetLegendShown(bool shown) { m_legend = shown; }
    bool LegendShown() const { return m_legend; }
    void SetLabelFormatter(LabelFormatter formatter) {
        m_formatter = std::move(formatter);
        ++m_textGeneration;
    }
    // The formatter's text, or the value with up to six significant digits without one.
    std::string FormatLabel(double value, int minDecimals = 0) const;
    // Labels of a run of values that tell neighbours apart (see DistinctLabels).
    std::vector<std::string> FormatLabels(std::span<const double> values) const;
    void SetHeader(std::vector<std::string> lines) { m_header = std::move(lines); }
    const std::vector<std::string>& Header() const { return m_header; }
    void SetFooter(std::vector<std::string> lines) { m_footer = std::move(lines); }
    const std::vector<std::string>& Footer() const { return m_footer; }

    // Fonts as "family, size, style"; false (font unchanged) when the text cannot be read.
    bool SetHeaderFont(std::string_view spec);
    bool SetAxisFont(std::string_view spec);
    const ChartFont& HeaderFont() const { return m_headerFont; }
    const ChartFont& AxisFont() const { return m_axisFont; }

    void SetColours(const ChartColours& colours) { m_colours = colours; }
    const ChartColours& Colours() const { return m_colours; }
    void SetFrameStyle(const ChartFrameStyle& style) { m_frame = style; }
    const ChartFrameStyle& FrameStyle() const { return m_frame; }

    // --- 3-D camera and plot box ---
    // The camera a reset returns to; also resets the view to it.
    void SetCamera(const ChartCamera& camera);
    const ChartCamera& Camera() const { return m_camera; }
    // Height / width of the plot box; 0 (default) fills the plot area.
    void SetPlotAspect(double heightOverWidth) { m_aspect = heightOverWidth; }
    double PlotAspect() const { return m_aspect; }

    // --- texts anchored at grid nodes ---
    void AddNodeLabel(int i, int j, std::string text);
    void ClearNodeLabels() { m_nodeLabels.clear(); }
    const std::vector<NodeLabel>& NodeLabels() const { return m_nodeLabels; }

    // --- interactive view ---
    // The camera as currently turned (starts as Camera()).
    const ChartCamera& ViewCamera() const { return m_view; }
    void Rotate(double azimuthDegrees, double elevationDegrees);
    // 3-D: the surface drawn `factor` times larger about the plot centre.
    void Magnify(double factor);
    double Magnification() const { return m_magnification; }
    // 2-D: shows the part of the grid under the given screen rectangle; 3-D: magnifies by the
    // ratio of the plot to the rectangle. Rectangles under 3 pixels are ignored.
    void ZoomToPixels(const PixelRect& rect);
    // 2-D zoom window in data units, when zoomed.
    bool Zoomed2D() const { return m_zoom.has_value(); }
    bool ZoomWindow(double& x0, double& x1, double& y0, double& y1) const;
    void ResetView();  // the "r" key: whole grid, camera as set, no magnification
    // While dragging, the surface is drawn from every n-th node only.
    void SetDraft(bool draft) { m_draft = draft; }
    bool Draft() const { return m_draft; }
    int DrawStride() const;

    // --- screen geometry, picking ---
    // The rectangle and text measure of the screen chart; the window sets them at every paint.
    // An empty measure keeps the one set before.
    void SetScreenArea(const PixelRect& area, TextMeasure measure);
    const PixelRect& ScreenArea() const { return m_screenArea; }
    const ChartLayout& ScreenLayout() const;
    // The node under a client pixel: 2-D the nearest node of the plan, 3-D the nearest corner
    // of the front-most cell under the pixel; (-1, -1) when there is none.
    NodeIndex Pick(int x, int y) const;
    // The client pixel of a node ((0, 0)-based); (-1, -1) when the node is not in the grid.
    Pixel Unpick(int i, int j) const;

private:
    struct Window2D {
        double x0, x1, y0, y1;
    };

    ConstGridDataPtr m_data;
    bool m_hasRange = false;
    double m_dataMin = 0;
    double m_dataMax = 0;
    ChartMode m_mode = ChartMode::Contour2D;
    std::optional<double> m_zMax;
    std::optional<double> m_zMin;
    int m_levelCount;
    std::optional<std::vector<double>> m_explicitLevels;
    std::optional<ContourStyles> m_styles;
    bool m_legend = true;
    LabelFormatter m_formatter;
    std::vector<std::string> m_header;
    std::vector<std::string> m_footer;
    ChartFont m_headerFont;
    ChartFont m_axisFont;
    ChartColours m_colours;
    ChartFrameStyle m_frame;
    ChartCamera m_camera;
    ChartCamera m_view;
    double m_aspect = 0;
    double m_magnification = 1;
    std::optional<Window2D> m_zoom;
    bool m_draft = false;
    std::vector<NodeLabel> m_nodeLabels;
    PixelRect m_screenArea;
    TextMeasure m_measure;
    int m_textGeneration = 0;  // counts formatter and measure changes

    // The screen layout measures every legend label; picking on each mouse move reuses it
    // while nothing it depends on has changed.
    struct LayoutKey {
        PixelRect area;
        std::vector<double> levels;
        std::vector<std::string> header;
        std::vector<std::string> footer;
        bool legend = false;
        bool hasData = false;
        ChartMode mode = ChartMode::Contour2D;
        double aspect = 0;
        int border = 0;
        ChartFont headerFont;
        ChartFont axisFont;
        int textGeneration = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    mutable std::optional<LayoutKey> m_layoutKey;
    mutable ChartLayout m_layout;
};

}  // namespace tarvex::chart
