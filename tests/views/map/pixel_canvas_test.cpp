#include "views/map/pixel_canvas.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

constexpr Rgb kInk{10, 20, 30};

using Pixels = std::set<std::pair<int, int>>;

Pixels Inked(const RgbImage& im) {
    Pixels out;
    for (int y = 0; y < im.Height(); ++y)
        for (int x = 0; x < im.Width(); ++x)
            if (im.At(x, y) == kInk) out.insert({x, y});
    return out;
}

Pixels Block(int x0, int y0, int x1, int y1) {
    Pixels out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.insert({x, y});
    return out;
}

TEST(PixelCanvas, StrokesCoverThePixelsWhoseCentresTheyReach) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2, width;
        Pixels expected;
    } cases[] = {
        // Two pixels wide along pixel corners: one row or column each side of the line, and
        // the round caps reach one pixel past the first end only.
        {"2 across", 5, 10, 12, 10, 2, Block(4, 9, 12, 10)},
        {"2 down", 7, 3, 7, 9, 2, Block(6, 2, 7, 9)},
        {"2 dot", 8, 8, 8, 8, 2, Block(7, 7, 8, 8)},
        {"2 diagonal",
         2,
         2,
         5,
         5,
         2,
         {{1, 1},
          {2, 1},
          {1, 2},
          {2, 2},
          {3, 2},
          {2, 3},
          {3, 3},
          {4, 3},
          {3, 4},
          {4, 4},
          {5, 4},
          {4, 5},
          {5, 5}}},
        // One pixel wide through pixel centres: exactly the pixels from end to end.
        {"1 across", 3, 4, 9, 4, 1, Block(3, 4, 9, 4)},
        {"1 down", 3, 4, 3, 11, 1, Block(3, 4, 3, 11)},
        {"1 dot", 6, 6, 6, 6, 1, Block(6, 6, 6, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RgbImage im(20, 20);
        im.Canvas().StrokeLine(c.x1, c.y1, c.x2, c.y2, c.width, kInk);
        EXPECT_EQ(Inked(im), c.expected);
    }
}

// Whether the centre of pixel (px, py) lies strictly inside the stroke: closer than half the
// pen to the segment. In whole numbers on doubled coordinates, so exactly.
bool CentreInside(long long px, long long py, int x1, int y1, int x2, int y2, int pen) {
    const long long off = pen % 2;  // odd pens run through pixel centres
    const long long ax = 2LL * x1 + off, ay = 2LL * y1 + off;
    const long long bx = 2LL * x2 + off, by = 2LL * y2 + off;
    const long long cx = 2 * px + 1, cy = 2 * py + 1, r2 = 1LL * pen * pen;
    const long long ex = bx - ax, ey = by - ay, len2 = ex * ex + ey * ey;
    const long long wx = cx - ax, wy = cy - ay, dot = wx * ex + wy * ey;
    if (len2 == 0 || dot <= 0) return wx * wx + wy * wy < r2;
    if (dot >= len2) return (cx - bx) * (cx - bx) + (cy - by) * (cy - by) < r2;
    const long long cross = wx * ey - wy * ex;
    return cross * cross < r2 * len2;
}

// Strokes every (dx, dy) up to `reach` from (x1, y1) and compares the pixels around each with
// the exact answer, wiping them again after.
void ExpectExactStrokes(RgbImage& im, int x1, int y1, int reach, int pen) {
    PixelCanvas canvas = im.Canvas();
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dy = -reach; dy <= reach; ++dy) {
            canvas.StrokeLine(x1, y1, x1 + dx, y1 + dy, pen, kInk);
            int wrong = 0;
            for (int y = y1 - reach - 2; y <= y1 + reach + 2; ++y)
                for (int x = x1 - reach - 2; x <= x1 + reach + 2; ++x) {
                    wrong +=
                        (im.At(x, y) == kInk) != CentreInside(x, y, x1, y1, x1 + dx, y1 + dy, pen);
                    if (im.At(x, y) == kInk) canvas.FillRect(x, y, 1, 1, {});
                }
            ASSERT_EQ(wrong, 0) << "pen " << pen << " from " << x1 << "," << y1 << " by " << dx
                                << "," << dy;
        }
}

// Short strokes are drawn from shapes worked out once at the origin; they must come out as
// exactly as strokes worked out in place, near the origin and at the far end of a
// screen-sized picture.
TEST(PixelCanvas, ShortStrokesAreExactAnywhere) {
    for (const int pen : {1, 2}) {
        RgbImage small(80, 80);
        ExpectExactStrokes(small, 40, 40, 34, pen);
        RgbImage wide(32767, 76);
        ExpectExactStrokes(wide, 32700, 38, 34, pen);
        RgbImage tall(76, 32767);
        ExpectExactStrokes(tall, 38, 32700, 34, pen);
    }
}

TEST(PixelCanvas, NothingLandsOutsideTheCanvas) {
    // A canvas inside a larger image: the frame around it must stay blank, whatever the
    // coordinates, the int limits included.
    RgbImage whole(40, 30);
    PixelCanvas inner = whole.Canvas();
    inner.pixels += 5 * inner.stride + 3 * 5;
    inner.width = 30;
    inner.height = 20;
    inner.StrokeLine(-50, -50, 100, 80, 2, kInk);
    inner.StrokeLine(INT_MIN, 10, INT_MAX, 10, 2, kInk);
    inner.StrokeLine(15, INT_MIN, 15, INT_MAX, 1, kInk);
    inner.StrokeLine(INT_MAX, INT_MAX, INT_MAX, INT_MAX, 2, kInk);
    inner.FillRect(-10, -10, 100, 3 + 10, kInk);
    inner.FillRect(INT_MAX - 1, 5, INT_MAX, 5, kInk);
    inner.FillRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kInk);
    for (const auto& [x, y] : Inked(whole))
        EXPECT_TRUE(x >= 5 && x < 35 && y >= 5 && y < 25) << x << "," << y;
    EXPECT_TRUE(whole.At(5, 5) == kInk);    // the first fill's corner
    EXPECT_TRUE(whole.At(20, 15) == kInk);  // where the long row and column cross
}

TEST(PixelCanvas, FillRectCoversItsSidesExactly) {
    RgbImage im(10, 10);
    im.Canvas().FillRect(2, 3, 4, 2, kInk);
    EXPECT_EQ(Inked(im), Block(2, 3, 5, 4));
    RgbImage empty(10, 10);
    empty.Canvas().FillRect(2, 3, 0, 5, kInk);
    empty.Canvas().FillRect(2, 3, 5, -1, kInk);
    EXPECT_TRUE(Inked(empty).empty());
}

constexpr int kW = 37, kH = 29;

struct DrawingCase {
    const char* name;
    void (*draw)(const PixelCanvas&);
};

// Strokes, dots and rectangles of every kind, some cut off at the canvas's edges.
std::vector<DrawingCase> DrawingCases() {
    return {
        {"long strokes both pens",
         [](const PixelCanvas& c) {
             c.StrokeLine(-5, -3, 40, 31, 2, {255, 0, 0});
             c.StrokeLine(36, 0, 0, 28, 1, {0, 0, 255});
             c.StrokeLine(3, 25, 33, 2, 3, {1, 2, 3});
         }},
        {"short strokes and dots",
         [](const PixelCanvas& c) {
             for (int k = 0; k < 12; ++k) {
                 c.StrokeLine(5 + 2 * k, 6, 5 + 3 * k % 17, 6 + k, 1 + k % 2, {200, 100, 50});
                 c.StrokeLine(30, 20, 30 - k, 20 + k % 5, 2, {0, 128, 255});
             }
             c.StrokeLine(10, 10, 10, 10, 2, {9, 9, 9});
             c.StrokeLine(20, 12, 20, 12, 1, {8, 8, 8});
         }},
        {"level and upright, cut at every side",
         [](const PixelCanvas& c) {
             c.StrokeLine(-10, 0, 50, 0, 2, {255, 255, 255});
             c.StrokeLine(kW - 1, -4, kW - 1, kH + 4, 2, {127, 127, 0});
             c.StrokeLine(INT_MIN, 14, INT_MAX, 14, 1, {0, 255, 0});
             c.StrokeLine(18, INT_MIN, 18, INT_MAX, 2, {0, 1, 0});
         }},
        {"rectangles of every width",
         [](const PixelCanvas& c) {
             for (int w = 1; w <= 9; ++w)
                 c.FillRect(w * 3 - 4, w * 3 - 2, w, 2 + w % 3, {57, 177, 5});
             c.FillRect(kW - 3, kH - 2, 10, 10, {7, 175, 171});
             c.FillRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, {4, 5, 6});
         }},
    };
}

// The drawing library's own 32-bit pixels get exactly the pixels and colours three-byte
// pixels get, whatever is drawn and wherever it is cut off, and nothing past a row's width
// (its stride may hold more).
TEST(PixelCanvas, WordPixelsTakeTheSameDrawingAsBytePixels) {
    constexpr std::ptrdiff_t kStride = 4 * kW + 12;  // rows padded, as a library may pad them
    for (const DrawingCase& c : DrawingCases()) {
        SCOPED_TRACE(c.name);
        RgbImage bytes(kW, kH, {1, 1, 1});
        c.draw(bytes.Canvas());
        // The background as the library would have it, padding marked to see it kept.
        std::vector<std::uint8_t> words(static_cast<std::size_t>(kStride) * kH, 0xAB);
        PixelCanvas canvas{words.data(), kW, kH, kStride, PixelLayout::NativeXrgb32};
        for (int y = 0; y < kH; ++y) canvas.FillRect(0, y, kW, 1, {1, 1, 1});
        c.draw(canvas);
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                differing += !(canvas.At(x, y) == bytes.At(x, y));
                std::uint32_t word;
                std::memcpy(&word, words.data() + y * kStride + 4 * x, 4);
                const Rgb want = bytes.At(x, y);
                EXPECT_EQ(word, 0xFF000000u | want.r << 16 | want.g << 8 | want.b) << x << "," << y;
            }
        EXPECT_EQ(differing, 0);
        for (int y = 0; y < kH; ++y)
            for (std::ptrdiff_t b = 4 * kW; b < kStride; ++b)
                ASSERT_EQ(words[static_cast<std::size_t>(y * kStride + b)], 0xAB) << "row " << y;
    }
}

// Bands of rows drawn one after the other, in any order, make the picture drawn whole, and a
// band draws nothing outside its rows.
TEST(PixelCanvas, BandsOfRowsMakeThePictureDrawnWhole) {
    for (const DrawingCase& c : DrawingCases()) {
        SCOPED_TRACE(c.name);
        RgbImage whole(kW, kH, {1, 1, 1});
        c.draw(whole.Canvas());
        for (const int rows : {1, 3, 7, kH}) {
            SCOPED_TRACE(rows);
            RgbImage banded(kW, kH, {1, 1, 1});
            for (int from = (kH - 1) / rows * rows; from >= 0; from -= rows) {
                RgbImage alone(kW, kH, {1, 1, 1});
                c.draw(alone.Canvas().Rows(from, from + rows));
                c.draw(banded.Canvas().Rows(from, from + rows));
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x)
                        if (y < from || y >= from + rows) {
                            ASSERT_TRUE(alone.At(x, y) == Rgb({1, 1, 1})) << x << "," << y;
                        }
            }
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    ASSERT_TRUE(banded.At(x, y) == whole.At(x, y)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace tarvex
