// Renders small generated surveys into bitmaps and checks pixels where the layout puts
// things; the PNGs land in the build's screens folder for a look.
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "support/build_paths.h"
#include "support/views/map/table_source.h"
#include "views/map/map_frame.h"
#include "views/map/map_grid_steps.h"
#include "views/map/ui/map_picture.h"
#include "views/map/ui/map_scene_painter.h"

namespace tarvex {
namespace {

struct Rendered {
    wxImage image;
    MapTransform t;
};

// A survey of world rectangle `world` on a 450×450 plot with 100/40 margins.
Rendered Render(const test::TableSource& src, const WorldRect& world, double scale, bool gps,
                bool printing, const char* file) {
    MapTransform t;
    t.view = world;
    ComputeSpans(world, false, t.spanX, t.spanY);
    t.mx = 100;
    t.my = 40;
    MapPicture p;
    p.printing = printing;
    p.background = MapBackgroundColour(gps, false);
    p.total = wxSize(t.cx + 2 * t.mx, t.cy + 2 * t.my);
    MapFrameInput fi;
    fi.world = world;
    fi.coordScale = scale;
    fi.geographicNames = gps;
    fi.marginX = t.mx;
    fi.title = gps ? "Plotting of map using GPS" : "";
    p.frame = LayOutMapFrame(t, fi);
    MapSceneOptions opt;
    opt.printing = printing;
    MapSceneBuilder builder(src, t, opt, p.scene);
    builder.BuildTracks();
    // One field note in the middle of the survey.
    builder.AddFieldNote((world.left + 0.0 + world.right) / 2, (world.bottom + 0.0 + world.top) / 2,
                         2);
    p.mesh.drawX = p.mesh.drawY = 1;
    p.mesh.autoStepX = p.mesh.autoStepY = 1;
    p.grid = LayOutGridAxes(MapGridAxes(p.mesh, world, scale, p.frame.rect.left, p.frame.rect.right,
                                        p.frame.rect.top, p.frame.rect.bottom, printing));
    wxBitmap bitmap(p.total.x, p.total.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        PaintMapPicture(dc, p);
    }
    const auto dir = tarvex::test::BinFolder() / ".." / ".." / "screens";
    std::filesystem::create_directories(dir);
    bitmap.SaveFile((dir / file).lexically_normal().string(), wxBITMAP_TYPE_PNG);
    return {bitmap.ConvertToImage(), t};
}

bool Is(const wxImage& im, int x, int y, int r, int g, int b) {
    return im.GetRed(x, y) == r && im.GetGreen(x, y) == g && im.GetBlue(x, y) == b;
}

bool Reddish(const wxImage& im, int x, int y) {
    return im.GetRed(x, y) > 200 && im.GetGreen(x, y) < 80 && im.GetBlue(x, y) < 80;
}

// 1500 m square at scale 100 with lines 500 m apart.
test::TableSource MetreSurvey() { return test::ThreeLines(10000, 20000, 40000, 50000); }
const WorldRect kMetreWorld{0, 150000, 150000, 0};

TEST(MapRender, ThreeLinesOnOlive) {
    const auto src = MetreSurvey();
    const Rendered r = Render(src, kMetreWorld, 100, false, false, "map_three_lines.png");
    EXPECT_TRUE(Is(r.image, 5, 5, 127, 127, 0));
    // The first line's start symbol, a few pixels off its centre (the centre may carry a
    // track or chevron stroke).
    const DevicePoint start = r.t.ToDevice(10000, 20000);
    EXPECT_TRUE(Reddish(r.image, start.x - 8, start.y - 8));
    const DevicePoint end = r.t.ToDevice(130000, 20000);
    EXPECT_GT(r.image.GetGreen(end.x - 8, end.y - 8), 200);
    EXPECT_LT(r.image.GetRed(end.x - 8, end.y - 8), 80);
    // Grey dots somewhere along the vertical grid line at 500 m.
    const int gx = r.t.ToDeviceX(std::int32_t{50000});
    int grey = 0;
    // Cairo may blend a one-pixel dot into the background and the neighbouring column.
    for (int y = r.t.my + 10; y < r.t.my + r.t.cy - 10; ++y)
        for (int x = gx - 1; x <= gx + 1; ++x)
            grey += r.image.GetRed(x, y) > 140 && r.image.GetBlue(x, y) > 40;
    EXPECT_GT(grey, 20);
}

TEST(MapRender, GpsDocumentOnGreen) {
    test::TableSource src = test::ThreeLines(100000000, 500000000, 1000000, 1000000);
    const WorldRect world{100000000, 503000000, 104000000, 500000000};
    const Rendered r = Render(src, world, 1e7, true, false, "map_gps.png");
    EXPECT_TRUE(Is(r.image, 5, 5, 57, 177, 5));
}

TEST(MapRender, PrintPageIsWhiteWithABlackFrame) {
    const auto src = MetreSurvey();
    const Rendered r = Render(src, kMetreWorld, 100, false, true, "map_print.png");
    int olive = 0;
    for (int y = 0; y < r.image.GetHeight(); y += 3)
        for (int x = 0; x < r.image.GetWidth(); x += 3) olive += Is(r.image, x, y, 127, 127, 0);
    EXPECT_EQ(olive, 0);
    EXPECT_TRUE(Is(r.image, 5, 5, 255, 255, 255));
    // The frame's left edge (the dotted grid line at 0 m lies over it in places).
    const int x = r.t.ToDeviceX(std::int32_t{0});
    int black = 0;
    for (int y = r.t.my; y < r.t.my + r.t.cy; ++y) black += Is(r.image, x, y, 0, 0, 0);
    EXPECT_GT(black, r.t.cy / 3);
}

}  // namespace
}  // namespace tarvex
