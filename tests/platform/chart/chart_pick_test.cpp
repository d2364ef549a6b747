#include <cmath>

#include <gtest/gtest.h>

#include "platform/chart/chart_model.h"
#include "platform/chart/chart_test_grids.h"
#include "platform/chart/surface_projection.h"

namespace tarvex::chart {
namespace {

// A model on a 640 x 480 screen with a surface over an uneven grid whose slopes stay below
// the camera's elevation, so no part of it hides another.
ChartModel ScreenModel(ChartMode mode) {
    ChartModel model;
    auto grid = test::MakeGrid(
        9, 7, [](double x, double y) { return 100 + 0.05 * x + 0.03 * y + std::sin(x / 40); }, 25.0,
        20.0);
    grid->xs()[3] = 80;  // rectilinear, not evenly spaced
    model.SetData(grid);
    model.SetMode(mode);
    model.SetHeader({"Plotting Mag Field"});
    model.SetFooter({"footer"});
    model.SetScreenArea({0, 0, 640, 480}, FixedTextMeasure());
    return model;
}

void ExpectEveryNodePicksItself(const ChartModel& model) {
    const GridData& d = *model.Data();
    for (int i = 0; i < d.nx(); ++i) {
        for (int j = 0; j < d.ny(); ++j) {
            const Pixel p = model.Unpick(i, j);
            const NodeIndex n = model.Pick(p.x, p.y);
            EXPECT_EQ(n.i, i) << "node " << i << "," << j << " at " << p.x << "," << p.y;
            EXPECT_EQ(n.j, j) << "node " << i << "," << j << " at " << p.x << "," << p.y;
        }
    }
}

TEST(ChartPick, EveryNodePicksItselfInThePlan) {
    ChartModel model = ScreenModel(ChartMode::Contour2D);
    ExpectEveryNodePicksItself(model);
    // y grows upwards: the node above has a smaller pixel y.
    EXPECT_LT(model.Unpick(0, 1).y, model.Unpick(0, 0).y);
    EXPECT_GT(model.Unpick(1, 0).x, model.Unpick(0, 0).x);
}

TEST(ChartPick, EveryNodePicksItselfOnARotatedSurface) {
    ChartModel model = ScreenModel(ChartMode::Surface3D);
    ExpectEveryNodePicksItself(model);
    model.Rotate(77, 30);
    ExpectEveryNodePicksItself(model);
    model.Rotate(150, 10);
    model.Magnify(1.5);
    ExpectEveryNodePicksItself(model);
}

TEST(ChartPick, PixelsOffTheGridPickNoNode) {
    for (ChartMode mode : {ChartMode::Contour2D, ChartMode::Surface3D}) {
        ChartModel model = ScreenModel(mode);
        for (Pixel p : {Pixel{2, 2}, Pixel{639, 479}, Pixel{-50, 200}, Pixel{320, 2000}}) {
            const NodeIndex n = model.Pick(p.x, p.y);
            EXPECT_EQ(n.i, -1) << p.x << "," << p.y;
            EXPECT_EQ(n.j, -1) << p.x << "," << p.y;
        }
        EXPECT_EQ(model.Unpick(9, 0).x, -1);
        EXPECT_EQ(model.Unpick(0, -1).y, -1);
    }
    ChartModel empty;
    EXPECT_EQ(empty.Pick(10, 10).i, -1);
}

TEST(ChartPick, APixelBetweenNodesPicksTheNearest) {
    ChartModel model = ScreenModel(ChartMode::Contour2D);
    const Pixel a = model.Unpick(4, 2);
    const Pixel b = model.Unpick(5, 3);
    const NodeIndex n = model.Pick(a.x + (b.x - a.x) / 4, a.y + (b.y - a.y) / 4);
    EXPECT_EQ(n.i, 4);
    EXPECT_EQ(n.j, 2);
}

TEST(ChartPick, AHiddenNodeGivesTheFrontSurface) {
    // A wall along x = 2 hides the low ground behind it when seen from the front and low.
    ChartModel model;
    model.SetData(test::MakeGrid(5, 5, [](double x, double) { return x == 2 ? 50.0 : 0.0; }));
    model.SetMode(ChartMode::Surface3D);
    ChartCamera camera;
    camera.azimuth = 90;  // looking along x
    camera.elevation = 5;
    camera.zBoxScale = 1;
    model.SetCamera(camera);
    model.SetScreenArea({0, 0, 640, 480}, FixedTextMeasure());
    // The eye looks along +x: the node (4, 2) lies behind the wall, so its pixel shows the
    // wall's front cells.
    const auto projection = SurfaceProjectionOf(model, model.ScreenLayout());
    ASSERT_TRUE(projection);
    const Pixel hidden = model.Unpick(4, 2);
    const NodeIndex n = model.Pick(hidden.x, hidden.y);
    EXPECT_LE(n.i, 2);
    EXPECT_LT(projection->Depth(n.i, n.j, model.Data()->value(n.i, n.j)),
              projection->Depth(4, 2, 0));
}

TEST(ChartPick, ZoomShowsThePartUnderTheRectangleAndResets) {
    ChartModel model = ScreenModel(ChartMode::Contour2D);
    const Pixel a = model.Unpick(2, 2);
    const Pixel b = model.Unpick(4, 4);
    model.ZoomToPixels({a.x, b.y, b.x - a.x, a.y - b.y});
    ASSERT_TRUE(model.Zoomed2D());
    const ChartLayout layout = model.ScreenLayout();
    const Pixel za = model.Unpick(2, 2);
    const Pixel zb = model.Unpick(4, 4);
    // The rectangle was drawn between whole pixels, five times smaller than the box.
    EXPECT_NEAR(za.x, layout.dataBox.left, 3);
    EXPECT_NEAR(zb.x, layout.dataBox.right(), 3);
    EXPECT_EQ(model.Pick(za.x + 2, za.y - 2).i, 2);
    model.ZoomToPixels({10, 10, 2, 2});  // a click, not a drag
    EXPECT_NEAR(model.Unpick(2, 2).x, za.x, 1);
    model.ResetView();
    EXPECT_FALSE(model.Zoomed2D());
    EXPECT_EQ(model.Unpick(2, 2).x, a.x);
}

TEST(ChartPick, SurfaceCellsComeFarthestFirstWithoutHoles) {
    ChartModel model = ScreenModel(ChartMode::Surface3D);
    auto grid = std::make_shared<GridData>(*model.Data());
    grid->setValue(4, 4, kHoleValue);
    model.SetData(grid);
    const auto projection = SurfaceProjectionOf(model, model.ScreenLayout());
    ASSERT_TRUE(projection);
    const std::vector<SurfaceCell> cells = SurfaceCellsBackToFront(model, *projection);
    EXPECT_EQ(cells.size(), 8u * 6u - 4u);
    for (std::size_t k = 1; k < cells.size(); ++k) EXPECT_GE(cells[k - 1].depth, cells[k].depth);
    for (const SurfaceCell& cell : cells)
        EXPECT_FALSE((cell.i == 3 || cell.i == 4) && (cell.j == 3 || cell.j == 4));
}

}  // namespace
}  // namespace tarvex::chart
