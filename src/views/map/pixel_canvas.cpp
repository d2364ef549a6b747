#include "views/map/pixel_canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace tarvex {

namespace {

// Four pixels of one colour, to be stored at once: a map's symbols and steps are spans of a
// dozen pixels, and byte by byte the fills cost as much as everything else on the picture.
struct FourPixels {
    std::uint8_t bytes[16];
    int size;  // bytes of one pixel
    FourPixels(Rgb c, const PixelCanvas& canvas) : size(canvas.BytesPerPixel()) {
        if (size == 3) {
            for (int i = 0; i < 12; i += 3) {
                bytes[i] = c.r;
                bytes[i + 1] = c.g;
                bytes[i + 2] = c.b;
            }
            return;
        }
        // The unused top byte set, as the drawing library itself leaves it.
        const std::uint32_t word = 0xFF000000u | (std::uint32_t{c.r} << 16) |
                                   (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
        for (int i = 0; i < 16; i += 4) std::memcpy(bytes + i, &word, 4);
    }
};

void FillRun(std::uint8_t* p, int n, const FourPixels& four) {
    if (four.size == 4) {
        for (; n >= 4; n -= 4, p += 16) std::memcpy(p, four.bytes, 16);
        for (; n > 0; --n, p += 4) std::memcpy(p, four.bytes, 4);
        return;
    }
    for (; n >= 4; n -= 4, p += 12) std::memcpy(p, four.bytes, 12);
    for (; n > 0; --n, p += 3) std::memcpy(p, four.bytes, 3);
}

}  // namespace

void PixelCanvas::FillSpan(int y, int x0, int x1, Rgb colour) const {
    if (y < FirstRow() || y > LastRow()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width - 1);
    if (x0 <= x1)
        FillRun(pixels + y * stride + BytesPerPixel() * std::ptrdiff_t{x0}, x1 - x0 + 1,
                FourPixels(colour, *this));
}

void PixelCanvas::FillRect(int x, int y, int w, int h, Rgb colour) const {
    if (w <= 0 || h <= 0) return;
    // Widened: a far-off rectangle may sit at the int limits.
    const long long top = std::max(y, FirstRow());
    const long long bottom = std::min(y + (long long)h - 1, (long long)LastRow());
    const long long left = std::max(x, 0), right = std::min(x + (long long)w - 1, width - 1LL);
    if (left > right) return;
    const FourPixels four(colour, *this);
    const int n = static_cast<int>(right - left + 1);
    for (long long row = top; row <= bottom; ++row)
        FillRun(pixels + row * stride + BytesPerPixel() * left, n, four);
}

namespace {

// The stroke is every point closer than `radius` to the segment: two end discs and the band
// between them. Row by row, the pixel centres on the row's middle line that fall inside:
// row(py, x0, x1) for rows top .. bottom (within first .. last), x0 <= x1 unclipped.
template <class Row>
void CapsuleRows(double ax, double ay, double bx, double by, double radius, int first, int last,
                 Row&& row) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    const double reach = radius * std::sqrt(len2);
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (int py = first; py <= last; ++py) {
        const double yc = py + 0.5;
        double lo = kInf, hi = -kInf;
        const auto disc = [&](double cx, double cy) {
            const double h = radius * radius - (yc - cy) * (yc - cy);
            if (h <= 0) return;
            const double s = std::sqrt(h);
            lo = std::min(lo, cx - s);
            hi = std::max(hi, cx + s);
        };
        disc(ax, ay);
        disc(bx, by);
        if (len2 > 0) {
            // Distance from the line below the radius, and the foot of the perpendicular
            // between the ends.
            double bandLo = -kInf, bandHi = kInf;
            const double across = dx * (yc - ay), along = dy * (yc - ay);
            if (dy != 0) {
                const double u = ax + (across - reach) / dy, v = ax + (across + reach) / dy;
                bandLo = std::min(u, v);
                bandHi = std::max(u, v);
            } else if (std::abs(across) >= reach) {
                bandHi = -kInf;
            }
            if (dx != 0) {
                const double u = ax - along / dx, v = ax + (len2 - along) / dx;
                bandLo = std::max(bandLo, std::min(u, v));
                bandHi = std::min(bandHi, std::max(u, v));
            } else if (along < 0 || along > len2) {
                bandHi = -kInf;
            }
            if (bandLo < bandHi) {
                lo = std::min(lo, bandLo);
                hi = std::max(hi, bandHi);
            }
        }
        if (!(lo < hi)) continue;
        // Centres strictly inside: lo < x + 0.5 < hi.
        const double x0 = std::floor(lo - 0.5) + 1, x1 = std::ceil(hi - 0.5) - 1;
        if (x0 <= x1) row(py, x0, x1);
    }
}

// The shapes of short strokes, relative to their first end: which rows, and the pixels of
// each. Worked out at the origin, a shape is the same at any whole-pixel place: the
// differences the rows are computed from are exact there and elsewhere, and where a row's
// ends are rounded they lie far (by at least about 1/(4 * length^2) of a pixel) from the
// pixel centres that decide them, for strokes this short.
constexpr int kShortStroke = 32;

struct ShapeRow {
    std::int16_t dy, x0, x1;
};

const std::vector<ShapeRow>& ShortStrokeShape(int dx, int dy, int pen) {
    constexpr int kSide = 2 * kShortStroke + 1;
    // Shared by the threads that draw the bands of a picture, so each shape is worked out
    // once, not once by each of them; a shape two work out at once is kept from the first.
    static std::atomic<const std::vector<ShapeRow>*> shapes[2 * kSide * kSide];
    const std::size_t key =
        (static_cast<std::size_t>(pen - 1) * kSide + (dx + kShortStroke)) * kSide +
        (dy + kShortStroke);
    if (const std::vector<ShapeRow>* known = shapes[key].load(std::memory_order_acquire))
        return *known;
    auto rows = std::make_unique<std::vector<ShapeRow>>();
    const double radius = pen / 2.0, offset = pen % 2 == 1 ? 0.5 : 0.0;
    const int top = static_cast<int>(std::floor(std::min(0, dy) + offset - radius));
    const int bottom = static_cast<int>(std::ceil(std::max(0, dy) + offset + radius));
    CapsuleRows(offset, offset, dx + offset, dy + offset, radius, top, bottom,
                [&rows](int py, double x0, double x1) {
                    rows->push_back({static_cast<std::int16_t>(py), static_cast<std::int16_t>(x0),
                                     static_cast<std::int16_t>(x1)});
                });
    const std::vector<ShapeRow>* first = nullptr;
    if (shapes[key].compare_exchange_strong(first, rows.get(), std::memory_order_acq_rel))
        return *rows.release();
    return *first;
}

}  // namespace

void PixelCanvas::StrokeCapsule(double ax, double ay, double bx, double by, double radius,
                                Rgb colour) const {
    const double top = std::floor(std::min(ay, by) - radius);
    const double bottom = std::ceil(std::max(ay, by) + radius);
    if (bottom < FirstRow() || top > LastRow()) return;
    const double right = std::ceil(std::max(ax, bx) + radius);
    const double left = std::floor(std::min(ax, bx) - radius);
    if (right < 0 || left >= width) return;
    const int first = static_cast<int>(std::max(top, static_cast<double>(FirstRow())));
    const int last = static_cast<int>(std::min(bottom, static_cast<double>(LastRow())));
    CapsuleRows(ax, ay, bx, by, radius, first, last, [&](int py, double x0, double x1) {
        if (x1 < 0 || x0 >= width) return;
        FillSpan(py, static_cast<int>(std::max(x0, -1.0)),
                 static_cast<int>(std::min(x1, static_cast<double>(width))), colour);
    });
}

void PixelCanvas::StrokeShortLine(int x1, int y1, int dx, int dy, int pen, Rgb colour) const {
    const FourPixels four(colour, *this);
    for (const ShapeRow& r : ShortStrokeShape(dx, dy, pen)) {
        const long long y = static_cast<long long>(y1) + r.dy;
        if (y < FirstRow() || y > LastRow()) continue;
        const long long from = std::max<long long>(static_cast<long long>(x1) + r.x0, 0);
        const long long to = std::min<long long>(static_cast<long long>(x1) + r.x1, width - 1LL);
        if (from <= to)
            FillRun(pixels + y * stride + BytesPerPixel() * from, static_cast<int>(to - from + 1),
                    four);
    }
}

void PixelCanvas::StrokeLine(int x1, int y1, int x2, int y2, int pen, Rgb colour) const {
    // Level and upright strokes of the map's one- and two-pixel pens are plain rectangles:
    // the round caps reach one pixel past the first end for two pixels and none for one.
    if ((x1 == x2 || y1 == y2) && (pen == 1 || pen == 2)) {
        const long long r = pen / 2;  // the two-pixel pen runs along pixel corners
        const long long left = std::max(std::min(x1, x2) - r, -1LL);
        const long long right = std::min<long long>(std::max(x1, x2), width);
        const long long top = std::max(std::min(y1, y2) - r, -1LL);
        const long long bottom = std::min<long long>(std::max(y1, y2), height);
        if (left <= right && top <= bottom)
            FillRect(static_cast<int>(left), static_cast<int>(top),
                     static_cast<int>(right - left + 1), static_cast<int>(bottom - top + 1),
                     colour);
        return;
    }
    const long long dx = static_cast<long long>(x2) - x1, dy = static_cast<long long>(y2) - y1;
    if ((pen == 1 || pen == 2) && std::llabs(dx) <= kShortStroke &&
        std::llabs(dy) <= kShortStroke) {
        StrokeShortLine(x1, y1, static_cast<int>(dx), static_cast<int>(dy), pen, colour);
        return;
    }
    const double radius = std::max(pen, 1) / 2.0;
    const double offset = std::max(pen, 1) % 2 == 1 ? 0.5 : 0.0;
    StrokeCapsule(x1 + offset, y1 + offset, x2 + offset, y2 + offset, radius, colour);
}

RgbImage::RgbImage(int width, int height, Rgb fill)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(std::size_t{3} * m_width * m_height) {
    for (std::size_t i = 0; i < m_pixels.size(); i += 3) {
        m_pixels[i] = fill.r;
        m_pixels[i + 1] = fill.g;
        m_pixels[i + 2] = fill.b;
    }
}

}  // namespace tarvex
