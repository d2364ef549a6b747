#include "views/drawing/draw_labelled_grid.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// Records every call; text is 8 pixels per character and 10 pixels high.
class RecordingSurface final : public IDrawSurface {
public:
    struct Line {
        int x0, y0, x1, y1;
    };
    struct Text {
        std::string text;
        DrawRect rect;
    };
    void MoveTo(int x, int y) override {
        cx = x;
        cy = y;
        ++calls;
    }
    void LineTo(int x, int y) override {
        lines.push_back({cx, cy, x, y});
        cx = x;
        cy = y;
        ++calls;
    }
    void GetTextExtent(const std::string& text, int& w, int& h) override {
        w = 8 * static_cast<int>(text.size());
        h = 10;
        ++calls;
    }
    void DrawCentredText(const std::string& text, const DrawRect& rect) override {
        texts.push_back({text, rect});
        ++calls;
    }
    std::vector<Line> lines;
    std::vector<Text> texts;
    int calls = 0;
    int cx = 0, cy = 0;
};

TEST(DrawLabelledGrid, VerticalLinesAtStepMultiplesWithLabelsAboveAndBelow) {
    RecordingSurface dc;
    EXPECT_EQ(DrawLabelledGrid(dc, 0, 10, 200, 110, 0, 0, 100, 50, 25, 100, 1, 0, 1, 0), 0);
    // x = 0 is skipped (the left edge), x = 200 reaches the right edge.
    ASSERT_EQ(dc.lines.size(), 3u);
    const int xs[] = {50, 100, 150};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dc.lines[i].x0, xs[i]);
        EXPECT_EQ(dc.lines[i].x1, xs[i]);
        EXPECT_EQ(dc.lines[i].y0, 10);
        EXPECT_EQ(dc.lines[i].y1, 110);
    }
    ASSERT_EQ(dc.texts.size(), 6u);
    EXPECT_EQ(dc.texts[0].text, "25.0");
    EXPECT_EQ(dc.texts[2].text, "50.0");
    EXPECT_EQ(dc.texts[4].text, "75.0");
    // Above the top edge and below the bottom edge, centred on the line.
    EXPECT_EQ(dc.texts[0].rect.bottom, 10);
    EXPECT_EQ(dc.texts[0].rect.top, 0);
    EXPECT_EQ(dc.texts[1].rect.top, 110);
    EXPECT_EQ(dc.texts[0].rect.left + dc.texts[0].rect.right, 2 * 50);
}

TEST(DrawLabelledGrid, HorizontalLinesRiseWithTheWorldY) {
    RecordingSurface dc;
    // World y 0..100 on device y 0..200 (y grows downward on the device).
    DrawLabelledGrid(dc, 20, 0, 220, 200, 0, 0, 100, 100, 50, 30, 0, 0, 0, 1);
    // v = 0 lands on the bottom edge (not drawn), 30 -> 140, 60 -> 80, 90 -> 20.
    ASSERT_EQ(dc.lines.size(), 3u);
    EXPECT_EQ(dc.lines[0].y0, 140);
    EXPECT_EQ(dc.lines[1].y0, 80);
    EXPECT_EQ(dc.lines[2].y0, 20);
    EXPECT_EQ(dc.lines[0].x0, 20);
    EXPECT_EQ(dc.lines[0].x1, 220);
    ASSERT_EQ(dc.texts.size(), 6u);
    EXPECT_EQ(dc.texts[0].text, "30");
    EXPECT_EQ(dc.texts[0].rect.right, 20);  // ends at the left edge
    EXPECT_EQ(dc.texts[1].rect.left, 220);  // starts at the right edge
}

TEST(DrawLabelledGrid, FirstValueIsTheFirstMultipleInsideTheWorld) {
    RecordingSurface dc;
    // Starts at 12.5: first multiple of 10 at or above is 20; negative starts truncate up.
    DrawLabelledGrid(dc, 0, 0, 100, 100, 12.5f, 0, 62.5f, 10, 10, 1, 0, 0, 1, 0);
    ASSERT_FALSE(dc.texts.empty());
    EXPECT_EQ(dc.texts[0].text, "20");
    RecordingSurface neg;
    DrawLabelledGrid(neg, 0, 0, 100, 100, -25, 0, 25, 10, 10, 1, 0, 0, 1, 0);
    ASSERT_FALSE(neg.texts.empty());
    EXPECT_EQ(neg.texts[0].text, "-20");  // -20 maps to x = 10
    // Decimals outside 0..10 fall back to 0.
    RecordingSurface dec;
    DrawLabelledGrid(dec, 0, 0, 100, 100, 0, 0, 100, 10, 50, 1, 11, 0, 1, 0);
    ASSERT_FALSE(dec.texts.empty());
    EXPECT_EQ(dec.texts[0].text, "50");
}

TEST(DrawLabelledGrid, DegenerateInputDrawsNothing) {
    struct Case {
        const char* what;
        float x0, y0, x1, y1, wx0, wy0, wx1, wy1, sx, sy;
    } cases[] = {
        {"X step 0", 0, 0, 200, 100, 0, 0, 100, 100, 0, 10},
        {"Y step 0", 0, 0, 200, 100, 0, 0, 100, 100, 10, 0},
        {"empty world X", 0, 0, 200, 100, 5, 0, 5, 100, 10, 10},
        {"empty world Y", 0, 0, 200, 100, 0, 7, 100, 7, 10, 10},
        {"empty device X", 50, 0, 50, 100, 0, 0, 100, 100, 10, 10},
        {"empty device Y", 0, 30, 200, 30, 0, 0, 100, 100, 10, 10},
    };
    for (const auto& c : cases) {
        RecordingSurface dc;
        DrawLabelledGrid(dc, c.x0, c.y0, c.x1, c.y1, c.wx0, c.wy0, c.wx1, c.wy1, c.sx, c.sy, 0, 0,
                         1, 1);
        EXPECT_EQ(dc.calls, 0) << c.what;
    }
}

TEST(DrawLabelledGrid, LineCountsAreCapped) {
    RecordingSurface dc;
    // A step far too small for the world: at most 1000 vertical lines.
    DrawLabelledGrid(dc, 0, 0, 1e7f, 100, 0, 0, 1e6f, 100, 0.5f, 1, 0, 0, 1, 0);
    EXPECT_EQ(dc.lines.size(), 999u);  // the first value, 0, is the skipped left edge
    // The inverted branch (world Y falling) stops at 100 lines.
    RecordingSurface inv;
    DrawLabelledGrid(inv, 0, 1e6f, 100, 2e6f, 0, 1e5f, 100, 0, 10, 1, 0, 0, 0, 1);
    EXPECT_EQ(inv.lines.size(), 100u);
}

}  // namespace
}  // namespace tarvex
