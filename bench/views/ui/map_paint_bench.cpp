// What the user waits for when a big survey's map is painted: the fitted first paint of a
// million positions, and the same with eight stacked profiles, each built and painted into a
// 1200 x 900 picture buffer. Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "../../wx_bench_main.h"
#include "../map_survey_fixture.h"
#include "views/map/map_scene_raster.h"
#include "views/map/ui/map_picture.h"
#include "views/map/ui/offscreen_buffer.h"

namespace tarvex {
namespace {

void Paint(const MapScene& scene) {
    MapPicture picture;
    picture.background = wxColour(127, 127, 0);
    picture.total = wxSize(1200, 900);
    picture.scene = scene;
    wxBitmap bitmap(picture.total.x, picture.total.y, 24);
    wxMemoryDC dc(bitmap);
    PaintMapPicture(dc, picture);
    dc.SelectObject(wxNullBitmap);
}

void BM_FittedFirstPaint(benchmark::State& state) {
    const VectorSurvey survey(kReadingsPerPosition, 0);
    for (auto _ : state) Paint(FittedTracks(survey));
}
BENCHMARK(BM_FittedFirstPaint)->Unit(benchmark::kMillisecond);

// The same, with the tracks drawn straight into the picture buffer's pixels, as the window's
// picture is drawn.
void PaintIntoPixels(const MapScene& scene) {
    MapPicture picture;
    picture.background = wxColour(127, 127, 0);
    picture.total = wxSize(1200, 900);
    picture.scene = scene;
    OffscreenBuffer buffer;
    bool redraw = false;
    wxMemoryDC* dc = buffer.Get(picture.total, redraw);
    if (!dc) return;
    PaintMapPicture(*dc, picture, [&buffer](const MapScene& s) {
        return buffer.DrawPixels([&s](const PixelCanvas& c) { RasteriseMapScene(c, s); });
    });
    buffer.Deselect();
}

void BM_FittedFirstPaintIntoPixels(benchmark::State& state) {
    const VectorSurvey survey(kReadingsPerPosition, 0);
    for (auto _ : state) PaintIntoPixels(FittedTracks(survey));
}
BENCHMARK(BM_FittedFirstPaintIntoPixels)->Unit(benchmark::kMillisecond);

void BM_StackProfilesEightChannelsPainted(benchmark::State& state) {
    StackedOverlay overlay;
    for (auto _ : state) Paint(overlay.LayOutAndDraw());
}
BENCHMARK(BM_StackProfilesEightChannelsPainted)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex
