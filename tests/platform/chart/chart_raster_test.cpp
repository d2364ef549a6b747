// The rasterizer's shortcuts (band lookups narrowed to a cell's value range, cells sorted by
// key) must give exactly the picture of the plain per-pixel definition: each covered pixel in
// the band of its value interpolated on the cell's triangles, cells drawn farthest first.
#include "platform/chart/chart_raster.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/chart/chart_levels.h"
#include "platform/chart/chart_model.h"
#include "platform/chart/chart_test_grids.h"
#include "platform/chart/plan_transform.h"
#include "platform/chart/surface_projection.h"

namespace tarvex::chart {
namespace {

std::int32_t BandColourFor(const ChartModel& model, double v) {
    return model.Styles()[static_cast<std::size_t>(BandOf(model.Levels(), v))].fillColour;
}

// The plan by definition: no lookup shared between pixels.
RasterImage ReferencePlan(const ChartModel& model, const PlanTransform& t, const PixelRect& box) {
    RasterImage image(box.width, box.height, model.Colours().plotArea);
    const GridData& d = *model.Data();
    const auto span = [](const std::vector<double>& nodes, double v, int& k, double& f) {
        if (v < nodes.front() || v > nodes.back()) return false;
        auto at = static_cast<std::size_t>(std::upper_bound(nodes.begin(), nodes.end(), v) -
                                           nodes.begin());
        at = std::clamp<std::size_t>(at, 1, nodes.size() - 1);
        k = static_cast<int>(at - 1);
        f = (v - nodes[at - 1]) / (nodes[at] - nodes[at - 1]);
        return true;
    };
    std::vector<int> bands(static_cast<std::size_t>(box.width * box.height), -1);
    for (int py = 0; py < box.height; ++py)
        for (int px = 0; px < box.width; ++px) {
            int i = 0, j = 0;
            double u = 0, v = 0;
            if (!span(d.xs(), t.ToData(box.left + px + 0.5, box.top).x, i, u) ||
                !span(d.ys(), t.ToData(box.left, box.top + py + 0.5).y, j, v))
                continue;
            const double z00 = d.value(i, j), z10 = d.value(i + 1, j);
            const double z11 = d.value(i + 1, j + 1), z01 = d.value(i, j + 1);
            if (d.isHole(z00) || d.isHole(z10) || d.isHole(z11) || d.isHole(z01)) continue;
            const double value = u >= v ? z00 + u * (z10 - z00) + v * (z11 - z10)
                                        : z00 + v * (z01 - z00) + u * (z11 - z01);
            image.Put(px, py, BandColourFor(model, value));
            bands[static_cast<std::size_t>(py * box.width + px)] = BandOf(model.Levels(), value);
        }
    if (model.Levels().size() <= kMaxLevelsWithLines)
        for (int py = 0; py + 1 < box.height; ++py)
            for (int px = 0; px + 1 < box.width; ++px) {
                const auto k = static_cast<std::size_t>(py * box.width + px);
                const int band = bands[k], right = bands[k + 1];
                const int below = bands[k + static_cast<std::size_t>(box.width)];
                if (band >= 0 && ((right >= 0 && right != band) || (below >= 0 && below != band)))
                    image.Put(px, py, 0x464646);
            }
    return image;
}

struct Corner {
    double x, y, value;
};

void ReferenceTriangle(RasterImage& image, const ChartModel& model, Corner a, Corner b, Corner c) {
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0) return;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) * (1.0 / area);
            const double wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) * (1.0 / area);
            const double wc = 1.0 - wa - wb;
            if (wa >= 0 && wb >= 0 && wc >= 0)
                image.Put(x, y, BandColourFor(model, wa * a.value + wb * b.value + wc * c.value));
        }
}

// The surface by definition, on a picture small enough to test every pixel per triangle.
RasterImage ReferenceSurface(const ChartModel& model, const SurfaceProjection& p,
                             const PixelRect& plot) {
    RasterImage image(plot.width, plot.height, model.Colours().plotArea);
    const GridData& d = *model.Data();
    const auto local = [&plot](PointD q) { return PointD{q.x - plot.left, q.y - plot.top}; };
    const auto box = p.BoxCorners();
    for (int k = 0; k < 4; ++k) image.Line(local(box[k]), local(box[(k + 1) % 4]), 0x5A5A5A);
    const std::vector<SurfaceCell> cells = SurfaceCellsBackToFront(model, p, model.DrawStride());
    double spread = 0;
    for (const SurfaceCell& cell : cells)
        spread += std::abs(cell.corners[2].x - cell.corners[0].x) +
                  std::abs(cell.corners[2].y - cell.corners[0].y);
    const bool mesh = !model.Draft() && !cells.empty() && spread / cells.size() >= 8.0;
    for (const SurfaceCell& cell : cells) {
        const int is[4] = {cell.i, cell.i1, cell.i1, cell.i};
        const int js[4] = {cell.j, cell.j, cell.j1, cell.j1};
        Corner v[4];
        for (int k = 0; k < 4; ++k) {
            const PointD q = local(cell.corners[static_cast<std::size_t>(k)]);
            v[k] = {q.x, q.y, d.value(is[k], js[k])};
        }
        ReferenceTriangle(image, model, v[0], v[1], v[2]);
        ReferenceTriangle(image, model, v[0], v[2], v[3]);
        if (mesh)
            for (int k = 0; k < 4; ++k)
                image.Line({v[k].x, v[k].y}, {v[(k + 1) % 4].x, v[(k + 1) % 4].y}, 0x5A5A5A);
    }
    return image;
}

// A wavy grid of large values (rounding shows there first) with a hole, seen in few levels
// (the plan draws contour lines) and in many (levels closer together than the cells' range).
ChartModel WavyModel(ChartMode mode, int levels) {
    ChartModel model;
    auto grid = test::MakeGrid(
        13, 11,
        [](double x, double y) {
            return 50000 + 40 * std::sin(x / 2.1) * std::cos(y / 1.7) + 0.05 * x;
        },
        2.0, 3.0);
    grid->setValue(6, 5, kHoleValue);
    model.SetData(grid);
    model.SetMode(mode);
    model.SetLevelCount(levels);
    model.SetLegendShown(false);
    model.SetScreenArea({0, 0, 150, 110}, FixedTextMeasure());
    return model;
}

TEST(ChartRaster, PlanEqualsThePerPixelDefinition) {
    for (int levels : {6, 90}) {
        const ChartModel model = WavyModel(ChartMode::Contour2D, levels);
        const ChartLayout layout = model.ScreenLayout();
        const auto t = PlanTransformOf(model, layout);
        ASSERT_TRUE(t);
        EXPECT_EQ(RasterizePlan(model, *t, layout.dataBox).rgb(),
                  ReferencePlan(model, *t, layout.dataBox).rgb())
            << levels << " levels";
    }
}

TEST(ChartRaster, SurfaceEqualsThePerPixelDefinition) {
    struct Case {
        int levels;
        ChartCamera camera;
        double magnification;  // large cells get their mesh drawn
        bool draft;
    };
    const Case cases[] = {
        {6, ChartCamera{}, 1, false},
        {90, ChartCamera{}, 1, false},
        {90, ChartCamera{10.0, 60.0, 0.34, 35.0}, 3, false},
        {90, ChartCamera{2.0, 5.0, 1.0, 200.0}, 1, true},
    };
    for (const Case& c : cases) {
        ChartModel model = WavyModel(ChartMode::Surface3D, c.levels);
        model.SetCamera(c.camera);
        model.Magnify(c.magnification);
        model.SetDraft(c.draft);
        const ChartLayout layout = model.ScreenLayout();
        const auto p = SurfaceProjectionOf(model, layout);
        ASSERT_TRUE(p);
        EXPECT_EQ(RasterizeSurface(model, *p, layout.plot).rgb(),
                  ReferenceSurface(model, *p, layout.plot).rgb())
            << c.levels << " levels, azimuth " << c.camera.azimuth;
    }
}

TEST(ChartRaster, ASurfaceOfManyCellsPaintedInStripsEqualsThePerPixelDefinition) {
    // Enough cells and rows that the picture is painted in strips of rows side by side; close
    // up, the cells are large enough to get their outlines, which cross the strips' edges.
    auto grid = test::MakeGrid(66, 66, [](double x, double y) {
        return 50000 + 40 * std::sin(x / 5.3) * std::cos(y / 7.1) + 0.05 * x;
    });
    grid->setValue(30, 40, kHoleValue);
    for (const double magnification : {1.0, 6.0}) {
        ChartModel model;
        model.SetData(grid);
        model.SetMode(ChartMode::Surface3D);
        model.SetLevelCount(60);
        model.SetLegendShown(false);
        model.SetCamera({35.0, 30.0, 0.34, 200.0});
        model.Magnify(magnification);
        model.SetScreenArea({0, 0, 200, 160}, FixedTextMeasure());
        const ChartLayout layout = model.ScreenLayout();
        const auto p = SurfaceProjectionOf(model, layout);
        ASSERT_TRUE(p);
        ASSERT_GE(layout.plot.height, 64);
        ASSERT_GE(SurfaceCellsBackToFront(model, *p).size(), 4096u);
        EXPECT_EQ(RasterizeSurface(model, *p, layout.plot).rgb(),
                  ReferenceSurface(model, *p, layout.plot).rgb())
            << "magnification " << magnification;
    }
}

TEST(ChartRaster, ASurfaceSeenEdgeOnWithFlatTrianglesEqualsThePerPixelDefinition) {
    // Seen from the base plane, nodes at the middle of the value range fall on one pixel row:
    // where x >= y the grid sits there, so along that diagonal a cell's first triangle is a
    // line and its second is not. Flat triangles paint nothing; their partners must.
    auto grid = test::MakeGrid(14, 12, [](double x, double y) {
        return x >= y ? 0.0 : 0.9 * std::sin(x / 2.3 + 0.4) * std::cos(y / 1.9 + 0.2) + 0.05;
    });
    grid->setValue(0, 11, -1.0);
    grid->setValue(1, 11, 1.0);
    for (const double azimuth : {0.0, 35.0, 300.0}) {
        ChartModel model;
        model.SetData(grid);
        model.SetMode(ChartMode::Surface3D);
        model.SetLevelCount(30);
        model.SetLegendShown(false);
        model.SetCamera({10.0, 0.0, 0.34, azimuth});
        model.Magnify(2);
        model.SetScreenArea({0, 0, 150, 110}, FixedTextMeasure());
        ASSERT_EQ(model.ZMin(), -1.0);
        ASSERT_EQ(model.ZMax(), 1.0);
        const ChartLayout layout = model.ScreenLayout();
        const auto p = SurfaceProjectionOf(model, layout);
        ASSERT_TRUE(p);
        EXPECT_EQ(RasterizeSurface(model, *p, layout.plot).rgb(),
                  ReferenceSurface(model, *p, layout.plot).rgb())
            << "azimuth " << azimuth;
    }
}

TEST(ChartRaster, SurfaceCellsComeFarthestFirstInGridOrderOnTies) {
    ChartModel model = WavyModel(ChartMode::Surface3D, 10);
    model.SetCamera({10.0, 90.0, 0.0, 0.0});  // flat from straight above: many equal depths
    const ChartLayout layout = model.ScreenLayout();
    const auto cells = SurfaceCellsBackToFront(model, *SurfaceProjectionOf(model, layout));
    ASSERT_FALSE(cells.empty());
    for (std::size_t k = 1; k < cells.size(); ++k) {
        const SurfaceCell& p = cells[k - 1];
        const SurfaceCell& q = cells[k];
        ASSERT_GE(p.depth, q.depth) << k;
        if (p.depth == q.depth) {
            ASSERT_TRUE(p.i < q.i || (p.i == q.i && p.j < q.j)) << k;
        }
    }
}

}  // namespace
}  // namespace tarvex::chart
