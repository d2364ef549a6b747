// The screen picture's tracks drawn pixel by pixel against the same scene stroked through a
// device context, as the map has always been drawn (and still is on paper).
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/pen.h>

#include "support/build_paths.h"
#include "support/ui/picture_difference.h"
#include "support/views/map/table_source.h"
#include "views/map/map_scene_raster.h"
#include "views/map/ui/map_scene_painter.h"
#include "views/map/ui/offscreen_buffer.h"

namespace tarvex {
namespace {

constexpr int kWidth = 640, kHeight = 480;
const wxColour kOlive(127, 127, 0);

// Lines in eight directions and at odd slopes, some dense enough to run their readings
// together, some sparse enough for dots; a few positions selected or coincident.
test::TableSource VariedSurvey() {
    test::TableSource src;
    std::mt19937 random(20261213);
    int reading = 0;
    for (int l = 0; l < 12; ++l) {
        const double angle = l * 0.55;
        const double step = l % 3 == 0 ? 9000 : (l % 3 == 1 ? 2500 : 400);
        const int count = l % 3 == 2 ? 120 : 14;
        const double x0 = 1000 + (l % 4) * 14000, y0 = 2000 + (l / 4) * 15000;
        const int first = static_cast<int>(src.positions.size());
        for (int k = 0; k < count; ++k) {
            const int n = 1 + static_cast<int>(random() % 6);
            const double wobble = static_cast<double>(random() % 900);
            const int i = src.Add(l, k, x0 + std::cos(angle) * step * k + wobble,
                                  y0 + std::sin(angle) * step * k, reading + n - 1, n);
            reading += n;
            if (random() % 9 == 0) src.positions[i].SetFlagBit(TPosition::kCoincident, true);
            if (random() % 11 == 0) src.positions[i].SetFlagBit(TPosition::kSelected, true);
        }
        src.lines.push_back({first, static_cast<int>(src.positions.size()) - 1});
    }
    src.flags.assign(reading, -1);
    return src;
}

MapTransform VariedTransform() {
    MapTransform t;
    t.view = {0, 60000, 60000, 0};
    ComputeSpans(t.view, false, t.spanX, t.spanY);
    t.cx = kWidth - 120;
    t.cy = kHeight - 80;
    t.mx = 60;
    t.my = 40;
    return t;
}

// Every kind of primitive the screen draws, curves in several colours included.
MapScene VariedScene(bool spread, int smallHalf) {
    const test::TableSource src = VariedSurvey();
    MapSceneOptions opt;
    opt.spreadReadings = spread;
    opt.smallHalf = smallHalf;
    MapScene scene;
    MapSceneBuilder(src, VariedTransform(), opt, scene).BuildTracks();
    std::mt19937 random(7);
    const std::int32_t colours[] = {0x0000FF, 0xFF0000, 0x007F00, 0xFF00FF, 0x7F7F7F};
    DevicePoint at{300, 240};
    for (int i = 0; i < 400; ++i) {
        MapPrimitive curve;
        curve.kind = MapPrimitive::Kind::ProfileLine;
        curve.colour = colours[i % 5];
        curve.a = at;
        const int reach = i % 7 == 0 ? 60 : 6;
        at = {std::clamp(at.x + static_cast<int>(random() % (2 * reach + 1)) - reach, -20,
                         kWidth + 20),
              std::clamp(at.y + static_cast<int>(random() % (2 * reach + 1)) - reach, -20,
                         kHeight + 20)};
        curve.b = i % 13 == 0 ? curve.a : at;
        scene.Add(curve);
    }
    return scene;
}

void Save(const wxBitmap& bitmap, const char* file) {
    const auto dir = tarvex::test::BinFolder() / ".." / ".." / "screens";
    std::filesystem::create_directories(dir);
    bitmap.SaveFile((dir / file).lexically_normal().string(), wxBITMAP_TYPE_PNG);
}

wxImage PaintedThroughDc(const MapScene& scene) {
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kOlive));
        dc.Clear();
        PaintMapScene(dc, scene);
    }
    Save(bitmap, "map_raster_dc.png");
    return bitmap.ConvertToImage();
}

// The way the map view fills its picture buffer.
wxImage Rasterised(const MapScene& scene) {
    OffscreenBuffer buffer;
    bool redraw = false;
    EXPECT_NE(buffer.Get(wxSize(kWidth, kHeight), redraw), nullptr);
    buffer.Clear(kOlive);
    EXPECT_TRUE(buffer.DrawPixels([&scene](const PixelCanvas& c) { RasteriseMapScene(c, scene); }));
    buffer.Deselect();
    Save(buffer.Bitmap(), "map_raster_pixels.png");
    return buffer.Bitmap().ConvertToImage();
}

// Tolerance: the device context draws round stroke ends as polygons and works out a stroke's
// edges in 1/256 pixel steps, so a pixel centre next to an edge may go
// either way; everything else lands on the same pixels. At most 1 in 200 of the painted
// pixels may differ, and at each of them the colour of one picture stands within one pixel
// in the other: an edge moved by a pixel, never a stroke or symbol lost or added.
TEST(MapRaster, PixelsMatchTheDeviceContextDrawingOfTheSameScene) {
    struct Case {
        const char* name;
        bool spread;
        int smallHalf;
    } cases[] = {{"tracks", false, 6}, {"spread readings", true, 6}, {"small symbols", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapScene scene = VariedScene(c.spread, c.smallHalf);
        const test::PictureDifference d =
            test::ComparePictures(PaintedThroughDc(scene), Rasterised(scene), kOlive);
        EXPECT_GT(d.painted, kWidth * kHeight / 20);
        EXPECT_LE(d.differing, d.painted / 200);
        EXPECT_EQ(d.unmatched, 0);
    }
}

// The picture buffer as the map view paints it: the device context first, the tracks pixel
// by pixel, the device context again over them. Drawn in place in the drawing library's own
// pixels or in the bitmap's pixels (converted there and back), the picture is the same to
// the last pixel.
wxImage PaintedAroundTracks(const MapScene& scene, bool inPlace) {
    OffscreenBuffer buffer;
    bool redraw = false;
    wxMemoryDC* dc = buffer.Get(wxSize(kWidth, kHeight), redraw);
    EXPECT_NE(dc, nullptr);
    if (!dc) return {};
    buffer.Clear(kOlive);
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(wxColour(0, 0, 200)));
    dc->DrawRectangle(0, 0, kWidth / 2, kHeight / 3);
    dc->SetPen(wxPen(wxColour(191, 191, 191), 1, wxPENSTYLE_SHORT_DASH));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawRectangle(50, 30, kWidth - 100, kHeight - 60);
    dc->DrawText("under the tracks", 70, 200);
    if (!inPlace) buffer.Deselect();
    EXPECT_EQ(buffer.DrawsInPlace(), inPlace);
    EXPECT_TRUE(buffer.DrawPixels([&scene](const PixelCanvas& c) { RasteriseMapScene(c, scene); }));
    dc = buffer.Select();
    dc->SetPen(wxPen(wxColour(255, 255, 0), 2));
    dc->DrawLine(0, kHeight, kWidth, 0);
    dc->SetTextForeground(*wxWHITE);
    dc->DrawText("over the tracks", 300, 260);
    buffer.Deselect();
    Save(buffer.Bitmap(), inPlace ? "map_raster_in_place.png" : "map_raster_converted.png");
    return buffer.Bitmap().ConvertToImage();
}

TEST(MapRaster, TracksDrawnInPlaceMakeTheSamePictureAsThroughTheBitmap) {
    for (const bool spread : {false, true}) {
        SCOPED_TRACE(spread ? "spread readings" : "tracks");
        const MapScene scene = VariedScene(spread, spread ? 2 : 6);
        const wxImage inPlace = PaintedAroundTracks(scene, true);
        const wxImage converted = PaintedAroundTracks(scene, false);
        ASSERT_TRUE(inPlace.IsOk() && converted.IsOk());
        ASSERT_EQ(inPlace.GetSize(), converted.GetSize());
        long differing = 0, tracks = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                differing += inPlace.GetRed(x, y) != converted.GetRed(x, y) ||
                             inPlace.GetGreen(x, y) != converted.GetGreen(x, y) ||
                             inPlace.GetBlue(x, y) != converted.GetBlue(x, y);
                tracks += inPlace.GetRed(x, y) == 0 && inPlace.GetGreen(x, y) == 0 &&
                          inPlace.GetBlue(x, y) == 0;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(tracks, 1000);  // the black of the tracks is there, over the blue and olive
    }
}

TEST(MapRaster, SymbolShadesAreTheToolkitsLighterAndDarker) {
    for (const Rgb face : {Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255}, Rgb{192, 192, 192}})
        for (const int lightness : {0, 50, 100, 160, 200}) {
            const wxColour expected = wxColour(face.r, face.g, face.b).ChangeLightness(lightness);
            const Rgb got = ChangeLightness(face, lightness);
            EXPECT_EQ(got.r, expected.Red());
            EXPECT_EQ(got.g, expected.Green());
            EXPECT_EQ(got.b, expected.Blue());
        }
}

}  // namespace
}  // namespace tarvex
