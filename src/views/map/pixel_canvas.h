// Crisp drawing into rows of 8-bit RGB pixels, as the map's screen picture is drawn: filled
// rectangles and round-capped strokes without smoothed edges, where a pixel is painted when
// its centre lies inside the shape. Pixels outside the canvas are never touched, so callers
// pass coordinates as they come.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace tarvex {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// How a canvas holds a pixel.
enum class PixelLayout : std::uint8_t {
    Rgb24,        // three bytes: R, G, B (a toolkit bitmap's own pixels, an RgbImage)
    NativeXrgb32  // one 32-bit word 0xXXRRGGBB in the machine's byte order, the top byte
                  // unused: how the drawing library keeps the pictures it draws into, so
                  // pixels written there need no conversion before or after
};

// A view of pixels owned elsewhere (a bitmap's memory, an RgbImage), rows `stride` bytes
// apart.
struct PixelCanvas {
    std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    std::ptrdiff_t stride = 0;
    PixelLayout layout = PixelLayout::Rgb24;
    // The rows drawn: a shape is clipped to rowsFrom .. rowsTo - 1 as to the canvas's edges.
    int rowsFrom = 0, rowsTo = std::numeric_limits<int>::max();

    int BytesPerPixel() const { return layout == PixelLayout::Rgb24 ? 3 : 4; }
    // The same canvas drawing only into rows from .. to - 1 of it. Every shape puts the same
    // pixels into those rows as drawn whole, so bands of rows may be drawn side by side.
    PixelCanvas Rows(int from, int to) const {
        PixelCanvas band = *this;
        band.rowsFrom = from;
        band.rowsTo = to;
        return band;
    }

    Rgb At(int x, int y) const {
        const std::uint8_t* p = pixels + y * stride + BytesPerPixel() * std::ptrdiff_t{x};
        if (layout == PixelLayout::Rgb24) return {p[0], p[1], p[2]};
        std::uint32_t word;
        std::memcpy(&word, p, sizeof word);
        return {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                static_cast<std::uint8_t>(word)};
    }

    // Pixels x .. x + w - 1 by y .. y + h - 1.
    void FillRect(int x, int y, int w, int h, Rgb colour) const;
    // A pen `pen` pixels wide with round caps from (x1, y1) to (x2, y2) in pixel-corner
    // coordinates; a zero-length stroke is a round dot. Odd widths run through pixel
    // centres (the point (x, y) means the centre of pixel x, y), even widths along corners.
    void StrokeLine(int x1, int y1, int x2, int y2, int pen, Rgb colour) const;

private:
    int FirstRow() const { return std::max(rowsFrom, 0); }
    int LastRow() const { return std::min(rowsTo, height) - 1; }
    void FillSpan(int y, int x0, int x1, Rgb colour) const;
    void StrokeCapsule(double ax, double ay, double bx, double by, double radius, Rgb colour) const;
    // A short stroke from a shape worked out once per direction, length and pen: a map
    // draws tens of thousands of identical chevron arms and steps at different places.
    void StrokeShortLine(int x1, int y1, int dx, int dy, int pen, Rgb colour) const;
};

// A canvas with its own pixels, for pictures drawn away from any window (tests, exports).
class RgbImage {
public:
    RgbImage(int width, int height, Rgb fill = {});
    PixelCanvas Canvas() {
        return {m_pixels.data(), m_width, m_height, std::ptrdiff_t{3} * m_width};
    }
    Rgb At(int x, int y) const {
        const std::uint8_t* p = &m_pixels[(std::size_t{3} * m_width) * y + 3 * std::size_t(x)];
        return {p[0], p[1], p[2]};
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width, m_height;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace tarvex
