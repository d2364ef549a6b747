#include "views/map/map_scene_raster.h"

#include <algorithm>

#include "platform/worker_pool.h"

namespace tarvex {

namespace {

constexpr Rgb kBlack{0, 0, 0};

std::uint8_t Blend(std::uint8_t fg, std::uint8_t bg, double alpha) {
    const double v = bg + alpha * (fg - bg);
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

// A square face with a one-pixel bevel: light top-left and dark bottom-right when raised,
// the reverse when sunken (selected); coincident positions get a small hollow box inside.
void Symbol(const PixelCanvas& c, const MapPrimitive& m) {
    const int h = m.half, x0 = m.a.x - h, y0 = m.a.y - h, side = 2 * h;
    const Rgb face = SymbolFaceColour(m);
    c.FillRect(x0, y0, side, side, face);
    if (side < 6) return;  // the small KVR symbols are plain blocks
    const Rgb light = ChangeLightness(face, 160), dark = ChangeLightness(face, 50);
    const Rgb topLeft = m.selected ? dark : light;
    const Rgb bottomRight = m.selected ? light : dark;
    c.StrokeLine(x0, y0, x0 + side - 1, y0, 1, topLeft);
    c.StrokeLine(x0, y0, x0, y0 + side - 1, 1, topLeft);
    c.StrokeLine(x0, y0 + side - 1, x0 + side, y0 + side - 1, 1, bottomRight);
    c.StrokeLine(x0 + side - 1, y0, x0 + side - 1, y0 + side, 1, bottomRight);
    if (m.coincident) {
        const int b = side / 4;
        const int left = m.a.x - b / 2 - 1, top = m.a.y - b / 2 - 1;
        const int right = left + b + 1, bottom = top + b + 1;
        c.StrokeLine(left, top, right, top, 1, kBlack);
        c.StrokeLine(left, bottom, right, bottom, 1, kBlack);
        c.StrokeLine(left, top, left, bottom, 1, kBlack);
        c.StrokeLine(right, top, right, bottom, 1, kBlack);
    }
}

}  // namespace

Rgb SymbolFaceColour(const MapPrimitive& m) {
    if (m.selected) return {192, 192, 192};
    switch (m.symbol) {
        case MapSymbolKind::LineStart:
            return {255, 0, 0};
        case MapSymbolKind::LineEnd:
            return {0, 255, 0};
        case MapSymbolKind::Interior:
            break;
    }
    return {0, 0, 255};
}

Rgb ChangeLightness(Rgb c, int lightness) {
    lightness = std::clamp(lightness, 0, 200);
    if (lightness == 100) return c;
    // Blend with white above 100, with black below; `alpha` is what stays of the colour.
    const double alpha =
        lightness > 100 ? 1.0 - (lightness - 100) / 100.0 : 1.0 + (lightness - 100) / 100.0;
    const std::uint8_t bg = lightness > 100 ? 255 : 0;
    return {Blend(c.r, bg, alpha), Blend(c.g, bg, alpha), Blend(c.b, bg, alpha)};
}

Rgb RgbFromColorref(std::int32_t colorref) {
    const auto u = static_cast<std::uint32_t>(colorref);
    return {static_cast<std::uint8_t>(u & 0xFF), static_cast<std::uint8_t>((u >> 8) & 0xFF),
            static_cast<std::uint8_t>((u >> 16) & 0xFF)};
}

namespace {

// Whether a primitive may reach rows from .. to - 1 (with a pixel or two to spare).
bool MayReachRows(const MapPrimitive& m, long long from, long long to) {
    long long top = m.a.y, bottom = m.a.y, reach = 2;
    switch (m.kind) {
        case MapPrimitive::Kind::Symbol:
            reach = m.half + 2LL;
            break;
        case MapPrimitive::Kind::Line:
        case MapPrimitive::Kind::ProfileLine:
            top = std::min(m.a.y, m.b.y);
            bottom = std::max(m.a.y, m.b.y);
            break;
        case MapPrimitive::Kind::Dot:
            break;
        case MapPrimitive::Kind::Note:
            return false;
    }
    return bottom + reach >= from && top - reach < to;
}

void RasteriseItems(const PixelCanvas& canvas, const MapScene& scene) {
    // A band of the picture passes over what lies wholly in other rows at a glance.
    const bool band = canvas.rowsFrom > 0 || canvas.rowsTo < canvas.height;
    for (const MapPrimitive& m : scene.items) {
        if (band && !MayReachRows(m, canvas.rowsFrom, canvas.rowsTo)) continue;
        switch (m.kind) {
            case MapPrimitive::Kind::Symbol:
                Symbol(canvas, m);
                break;
            case MapPrimitive::Kind::Line:
                canvas.StrokeLine(m.a.x, m.a.y, m.b.x, m.b.y, 2, kBlack);
                break;
            case MapPrimitive::Kind::Dot:
                canvas.FillRect(m.a.x - 1, m.a.y - 1, 2, 3, kBlack);
                break;
            case MapPrimitive::Kind::ProfileLine:
                canvas.StrokeLine(m.a.x, m.a.y, m.b.x, m.b.y, 2, RgbFromColorref(m.colour));
                break;
            case MapPrimitive::Kind::Note:
                break;
        }
    }
}

}  // namespace

void RasteriseMapScene(const PixelCanvas& canvas, const MapScene& scene) {
    // A big scene is drawn in bands of rows on the worker pool, each band the whole scene
    // in order clipped to its rows: the same picture, as a shape's pixels in a row do not
    // depend on the rows drawn. Below this many shapes, handing the bands out costs more.
    constexpr std::size_t kBandsFrom = 1 << 14;
    constexpr int kLeastRowsInABand = 16;
    const int bands = scene.items.size() < kBandsFrom
                          ? 1
                          : std::min(WorkerCount(), canvas.height / kLeastRowsInABand);
    if (bands < 2) return RasteriseItems(canvas, scene);
    RunOnWorkers(bands, [&](int band) {
        const int from = static_cast<int>(static_cast<long long>(canvas.height) * band / bands);
        const int to = static_cast<int>(static_cast<long long>(canvas.height) * (band + 1) / bands);
        RasteriseItems(canvas.Rows(from, to), scene);
    });
}

}  // namespace tarvex
