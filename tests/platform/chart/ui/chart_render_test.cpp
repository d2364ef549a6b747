/*
 * Charts of small known grids are drawn into an off-screen bitmap and single pixels of the result
 * are compared with the colours the model was given. Render draws a model and returns the picture
 * together with the layout computed on the same device context. From that layout the tests build
 * the plan transform or the surface projection, turn data coordinates into pixels, and read the
 * colour there with ColourAt. The page-sized test draws on its own, since it needs a scaled device
 * context. Picture and layout must come from the same model state, or the sampled pixels no longer
 * match the data points.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "platform/chart/chart_test_grids.h"
#include "platform/chart/plan_axes.h"
#include "platform/chart/plan_transform.h"
#include "platform/chart/surface_projection.h"
#include "platform/chart/ui/chart_renderer.h"
#include "support/build_paths.h"

namespace tarvex::chart {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Bands of plain, distinct colours, one per column of cells of the plane z = x.
const ContourStyles kBandColours = {{0x0000FF}, {0x00FF00}, {0xFF0000}, {0x00FFFF}, {0xFF00FF}};

// Levels 1 to 4 cut the heights 0 to 5 into five bands. Because z equals x, band k covers x from k
// to k + 1, so the tests sample at x = band + 0.5: band 2 is read at x = 2.5 and must show
// 0xFF0000. A change to the levels or the grid size breaks that arithmetic in every test that uses
// it.
ChartModel PlaneModel(ChartMode mode) {
    ChartModel model;
    model.SetData(test::PlaneZEqualsX(6, 5));  // x 0..5, y 0..4
    model.SetMode(mode);
    model.SetExplicitLevels({1, 2, 3, 4});  // the band edges fall on cell edges
    model.SetStyles(kBandColours);
    model.SetLabelFormatter(LinearValueLabel);
    model.SetHeader({"Plotting Mag Field in 2D Contours for Mag1"});
    model.SetFooter({"Ctrl+left mouse: drag to Zoom. Press \"r\" to reset."});
    model.SetHeaderFont("Arial, 8, Bold");
    model.SetAxisFont("Arial, 8, Normal");
    return model;
}

struct Picture {
    wxImage image;
    ChartLayout layout;  // as the renderer laid the chart out
};

Picture Render(const ChartModel& model, const char* file) {
    wxBitmap bitmap(kWidth, kHeight, 24);
    Picture picture;
    {
        // The inner block ends the device context before the bitmap is saved and converted; a
        // bitmap still selected into a wxMemoryDC must not be used elsewhere.
        wxMemoryDC dc(bitmap);
        DrawChart(dc, model, wxRect(0, 0, kWidth, kHeight));
        // The layout depends on text sizes, so it is measured on the context that drew the chart;
        // other font metrics could shift the data box away from the drawn one.
        picture.layout = ComputeLayout(model, {0, 0, kWidth, kHeight}, DcTextMeasure(dc, model));
    }
    // The pictures go to a "screens" folder two levels above the binaries. Tests that pass the
    // same file name overwrite each other's picture.
    const auto dir = tarvex::test::BinFolder() / ".." / ".." / "screens";
    std::filesystem::create_directories(dir);
    bitmap.SaveFile((dir / file).lexically_normal().string(), wxBITMAP_TYPE_PNG);
    picture.image = bitmap.ConvertToImage();
    return picture;
}

// Packs the pixel with red in the lowest byte, the order the style colours use: 0x0000FF is red
// and 0xFF0000 is blue. Coordinates are cut to whole pixels, not rounded, so 10.9 reads pixel 10.
// The point must lie inside the image.
std::int32_t ColourAt(const wxImage& image, PointD p) {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    return image.GetRed(x, y) | (image.GetGreen(x, y) << 8) | (image.GetBlue(x, y) << 16);
}

TEST(ChartRender, PlanBandsAndLegendShowTheBandColours) {
    const ChartModel model = PlaneModel(ChartMode::Contour2D);
    const Picture picture = Render(model, "chart_plan.png");
    const auto t = PlanTransformOf(model, picture.layout);
    ASSERT_TRUE(t);
    for (int band = 0; band < 5; ++band)
        for (double y : {0.2, 2.2, 3.8})  // off the cells' diagonals
            EXPECT_EQ(ColourAt(picture.image, t->ToPixel(band + 0.5, y)),
                      kBandColours[band].fillColour)
                << "band " << band << " at y " << y;
    // Four levels give five swatches; the check is fatal because the loop below indexes all five.
    ASSERT_EQ(picture.layout.legendSwatches.size(), 5u);
    for (int band = 0; band < 5; ++band) {
        const PixelRect& s = picture.layout.legendSwatches[band];
        EXPECT_EQ(ColourAt(picture.image, {s.left + s.width / 2.0, s.top + s.height / 2.0}),
                  kBandColours[band].fillColour)
            << "legend band " << band;
    }
}

// A survey in UTM coordinates, drawn with the window's own fonts: the northings are plain
// numbers and the widest of them starts inside the window, right of its left edge.
TEST(ChartRender, UtmNorthingLabelsFitInsideTheWindow) {
    ChartModel model = PlaneModel(ChartMode::Contour2D);
    model.SetData(test::CoordinateBlock(500000, 4500000, 100));
    model.SetExplicitLevels({48020, 48040, 48060, 48080});
    const std::optional<PlanAxes> axes = PlanAxesOf(model);
    ASSERT_TRUE(axes);
    ASSERT_FALSE(axes->y.empty());
    // The block spans 100 units and its ticks are 20 apart, so the first label above the lower
    // edge 4500000 is 4500020, written out without an exponent.
    EXPECT_EQ(axes->y.front().text, "4500020");
    const ChartLayout layout = Render(model, "chart_plan_utm.png").layout;
    // Nothing is drawn on this small bitmap; it only provides a context for measuring the labels
    // in the model's fonts.
    wxBitmap bitmap(8, 8, 24);
    wxMemoryDC dc(bitmap);
    const TextMeasure measure = DcTextMeasure(dc, model);
    int widest = 0;
    for (const AxisTick& tick : axes->y)
        widest = std::max(widest, measure(tick.text, FontRole::Axis).x);
    // A label ends kAxisLabelGap pixels left of the data box, so subtracting the gap and the
    // widest label gives the leftmost pixel any Y label needs.
    EXPECT_GE(layout.dataBox.left - kAxisLabelGap - widest, 0);
}

TEST(ChartRender, APageSizedRectangleIsDrawnThroughTheDeviceScale) {
    // As on a printer: a large logical rectangle mapped onto fewer device pixels.
    const ChartModel model = PlaneModel(ChartMode::Contour2D);
    // At this scale the 640 x 480 bitmap stands for a page of 3200 x 2400 logical units.
    constexpr double scale = 0.2;
    wxBitmap bitmap(kWidth, kHeight, 24);
    ChartLayout layout;
    {
        wxMemoryDC dc(bitmap);
        dc.SetUserScale(scale, scale);
        const wxRect page(0, 0, static_cast<int>(kWidth / scale),
                          static_cast<int>(kHeight / scale));
        DrawChart(dc, model, page);
        // Measured while the user scale is still set, so the text sizes are in the same logical
        // units as the page rectangle.
        layout = ComputeLayout(model, {0, 0, page.width, page.height}, DcTextMeasure(dc, model));
    }
    const wxImage image = bitmap.ConvertToImage();
    const auto t = PlanTransformOf(model, layout);
    ASSERT_TRUE(t);
    for (int band = 0; band < 5; ++band) {
        const PointD at = t->ToPixel(band + 0.5, 2.2);
        // The transform answers in logical units and the image holds device pixels, hence the
        // factor: logical x = 1000 is read at pixel 200.
        EXPECT_EQ(ColourAt(image, {at.x * scale, at.y * scale}), kBandColours[band].fillColour)
            << "band " << band;
    }
}

TEST(ChartRender, HiddenLegendLeavesNoSwatches) {
    ChartModel model = PlaneModel(ChartMode::Contour2D);
    // The swatch position is taken while the legend is still shown, because the second layout has
    // none to ask for.
    const PixelRect legend = Render(model, "chart_plan.png").layout.legendSwatches[2];
    model.SetLegendShown(false);
    const Picture picture = Render(model, "chart_plan_no_legend.png");
    EXPECT_TRUE(picture.layout.legend.empty());
    // Where the middle swatch was, the plot now shows (its background or the data).
    const std::int32_t there = ColourAt(
        picture.image, {legend.left + legend.width / 2.0, legend.top + legend.height / 2.0});
    EXPECT_NE(there, kBandColours[2].fillColour);
}

TEST(ChartRender, SurfaceCellsShowTheirBandColoursWhenRotated) {
    ChartModel model = PlaneModel(ChartMode::Surface3D);
    for (double turn : {0.0, 100.0}) {
        // Rotate adds to the current view, so the first pass draws the starting view and the
        // second the same view turned by 100 degrees.
        model.Rotate(turn, 0);
        const Picture picture =
            Render(model, turn == 0 ? "chart_surface.png" : "chart_surface_turned.png");
        const auto p = SurfaceProjectionOf(model, picture.layout);
        ASSERT_TRUE(p);
        for (int band = 0; band < 5; ++band) {
            const double x = band + 0.5;
            // The surface has height x at every y, so (x, 1.2, x) is a point on it. The projection
            // is built after the turn and therefore follows the new camera.
            EXPECT_EQ(ColourAt(picture.image, p->ToPixel(x, 1.2, x)), kBandColours[band].fillColour)
                << "band " << band << " turned " << turn;
        }
    }
}

TEST(ChartRender, AHoleInTheSurfaceShowsThePlotBehind) {
    ChartModel model;
    auto grid = test::MakeGrid(
        21, 16, [](double x, double y) { return 47000 + 30 * std::sin(x / 3) * std::cos(y / 4); });
    // The blank node is set before the grid goes to the model, so the model never holds the grid
    // without its hole.
    grid->setValue(10, 8, kHoleValue);
    model.SetData(grid);
    model.SetMode(ChartMode::Surface3D);
    model.SetCamera({10.0, 60.0, 0.34, 310.0});  // from high above, so nothing hides the hole
    model.SetLegendShown(false);
    const Picture picture = Render(model, "chart_surface_wavy.png");
    const auto p = SurfaceProjectionOf(model, picture.layout);
    ASSERT_TRUE(p);
    // The four cells around the blank node are not drawn: the plot background shows there.
    const double z = grid->value(10, 9);
    // Node (10, 8) holds the hole value, so the height of its neighbour (10, 9) is used to place
    // the sample. The point (10.3, 8.2) lies in a cell with the blank node as a corner; (5.3, 4.2)
    // lies in a cell far from it and must be drawn.
    EXPECT_EQ(ColourAt(picture.image, p->ToPixel(10.3, 8.2, z)), model.Colours().plotArea);
    EXPECT_NE(ColourAt(picture.image, p->ToPixel(5.3, 4.2, grid->value(5, 4))),
              model.Colours().plotArea);
}

TEST(ChartRender, PrintLookIsWhiteAroundThePlot) {
    ChartModel model = PlaneModel(ChartMode::Contour2D);
    // The hole is put into a copy of the grid, which then replaces the model's data.
    auto grid = std::make_shared<GridData>(*model.Data());
    grid->setValue(0, 0, kHoleValue);  // the corner cell shows the plot background
    model.SetData(grid);
    model.SetColours({0xFFFFFF, 0xFFFFFF, 0xFFFFFF});
    model.SetFrameStyle({0, 0, 0, true, true});
    // Without footer lines no text can fall on the sample near the bottom edge.
    model.SetFooter({});
    const Picture picture = Render(model, "chart_print.png");
    const auto t = PlanTransformOf(model, picture.layout);
    ASSERT_TRUE(t);
    EXPECT_EQ(ColourAt(picture.image, t->ToPixel(0.3, 0.3)), 0xFFFFFF);  // the hole
    // This cell lies between y 2 and 3 and does not touch the blank corner node, so it keeps the
    // colour of band 0.
    EXPECT_EQ(ColourAt(picture.image, t->ToPixel(0.5, 2.2)), kBandColours[0].fillColour);
    // Left of the plot's outline (the Y labels take only the room they need, so at x = 5
    // the "2" of a short axis is drawn).
    EXPECT_EQ(ColourAt(picture.image, {2, kHeight / 2.0}), 0xFFFFFF);
    EXPECT_EQ(ColourAt(picture.image, {kWidth / 2.0, kHeight - 3.0}), 0xFFFFFF);
    const PixelRect& legend = picture.layout.legend;
    EXPECT_EQ(ColourAt(picture.image, {legend.right() - 3.0, legend.top + 3.0}), 0xFFFFFF);

    // The screen look: bevelled window colour at the edge.
    ChartModel screen = PlaneModel(ChartMode::Contour2D);
    const Picture shown = Render(screen, "chart_plan.png");
    EXPECT_NE(ColourAt(shown.image, {kWidth / 2.0, kHeight - 2.0}), 0xFFFFFF);
}

TEST(ChartRender, NodeLabelsAreDrawnAtTheirNodes) {
    ChartModel model = PlaneModel(ChartMode::Contour2D);
    // With every band white, the fill looks the same everywhere and a dark label stands out
    // wherever it is drawn.
    model.SetStyles(ContourStyles(5, ContourStyle{0xFFFFFF}));
    const Picture plain = Render(model, "chart_labels_none.png");
    model.AddNodeLabel(2, 2, "7");
    const Picture labelled = Render(model, "chart_labels.png");
    const auto t = PlanTransformOf(model, labelled.layout);
    const PointD node = t->ToPixel(2, 2);
    // Counts the pixels that differ between the two pictures in a patch 17 wide and 21 high that
    // ends at the node's own row. The models differ only in the added label.
    int changed = 0;
    for (int dx = -8; dx <= 8; ++dx)
        for (int dy = -20; dy <= 0; ++dy)
            changed += ColourAt(plain.image, {node.x + dx, node.y + dy}) !=
                       ColourAt(labelled.image, {node.x + dx, node.y + dy});
    // A low threshold, so the test does not depend on the exact shape of the digit in the font at
    // hand.
    EXPECT_GT(changed, 3);
}

}  // namespace
}  // namespace tarvex::chart
