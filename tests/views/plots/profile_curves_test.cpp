// The curve pass against a recording surface: plain curves, bars per pixel column,
// deleted values, user flags, the smoothing preview and the slope lines' clipping.
#include "views/plots/profile_curves.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "profile_test_doc.h"
#include "views/plots/profile_view_core.h"

namespace tarvex {
namespace {

struct Op {
    bool line;  // false: move
    int x, y;
};

// Keeps moves and lines in the order they were made and drops text. Text extents are a fixed 8 by
// 16 pixels per character, the same cell the tests pass to the view.
class RecordingSurface : public IDrawSurface {
public:
    void MoveTo(int x, int y) override { ops.push_back({false, x, y}); }
    void LineTo(int x, int y) override { ops.push_back({true, x, y}); }
    void GetTextExtent(const std::string& t, int& w, int& h) override {
        w = 8 * static_cast<int>(t.size());
        h = 16;
    }
    void DrawCentredText(const std::string&, const DrawRect&) override {}

    // Each drawn line as (from, to).
    std::vector<std::pair<Op, Op>> Lines() const {
        std::vector<std::pair<Op, Op>> out;
        // A line starts where the previous operation ended, be it a move or a line. With no
        // operation before it, it would start at (0, 0).
        Op at{false, 0, 0};
        for (const Op& op : ops) {
            if (op.line) out.push_back({at, op});
            at = op;
        }
        return out;
    }
    std::vector<Op> ops;
};

// Curve values from a vector, with deletions and flags a test can set. A deleted reading still
// fills v and is marked only by the false result. An index outside the vector throws, so a pass
// that reads beyond its ends fails the test.
class Values : public ICurveValues {
public:
    explicit Values(std::vector<double> v) : v_(std::move(v)) {}
    bool Value(int x, double& v) const override {
        v = v_.at(static_cast<std::size_t>(x));
        return !deleted_.count(x);
    }
    int UserFlag(int x) const override {
        auto it = flags_.find(x);
        // No flag is -1 because 0 is a valid flag number.
        return it == flags_.end() ? -1 : it->second;
    }
    std::set<int> deleted_;
    std::map<int, int> flags_;

private:
    std::vector<double> v_;
};

// The margins keep their defaults, so expected pixels are computed through the layout and not
// written as numbers.
PlotLayout Layout(int n, int cx) {
    PlotLayout L;
    L.SetEnds(0, n - 1);
    L.SetValues(1000, 0);
    L.cx = cx;
    L.cy = 100;
    return L;
}

// Any two neighbours hold both 100 and 900, so a column of two or more readings covers the full
// height wherever it starts.
std::vector<double> Zigzag(int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(i % 2 ? 900 : 100);
    return v;
}

TEST(ProfileCurves, TwoReadingsPerColumnStayAPolyline) {
    // 20 readings over 9 pixels are about 2.2 per column, still few enough for a plain curve; the
    // 30 of the next test are about 3.3.
    const PlotLayout L = Layout(20, 9);
    ASSERT_FALSE(IsDecimated(L, 0, 19));
    RecordingSurface dc;
    DrawCurve(dc, L, Values(Zigzag(20)), {0, 19}, nullptr);
    // One move and 19 lines, one operation per reading.
    ASSERT_EQ(dc.ops.size(), 20u);
    EXPECT_FALSE(dc.ops[0].line);
    for (std::size_t i = 1; i < dc.ops.size(); ++i) EXPECT_TRUE(dc.ops[i].line);
    EXPECT_EQ(dc.ops[19].x, L.WorldToDeviceX(19));
}

TEST(ProfileCurves, ThreeReadingsPerColumnBecomeBars) {
    const PlotLayout L = Layout(30, 9);
    ASSERT_TRUE(IsDecimated(L, 0, 29));
    RecordingSurface dc;
    DrawCurve(dc, L, Values(Zigzag(30)), {0, 29}, nullptr);
    const auto lines = dc.Lines();
    ASSERT_FALSE(lines.empty());
    // This covers whatever joins one column to the next as well as the bars.
    for (const auto& [a, b] : lines) EXPECT_EQ(a.x, b.x);  // every stroke is vertical
    // Each column spans the zigzag's full height.
    int bars = 0;
    for (const auto& [a, b] : lines)
        if (a.y == L.WorldToDeviceY(100) && b.y == L.WorldToDeviceY(900)) ++bars;
    // Columns start at readings 1, 4, 7 and so on, so readings 1 to 27 fill nine of them. It is a
    // lower bound because 28 and 29 are left over for one more.
    EXPECT_GE(bars, 9);
}

TEST(ProfileCurves, ADeletedValueBreaksTheLineOnBothSides) {
    const PlotLayout L = Layout(10, 200);
    Values v(Zigzag(10));
    v.deleted_ = {5};
    RecordingSurface dc;
    DrawCurve(dc, L, v, {0, 9}, nullptr);
    const int x5 = L.WorldToDeviceX(5);
    // Checking both ends also catches a move to the deleted reading followed by a line away from
    // it.
    for (const auto& [a, b] : dc.Lines()) {
        EXPECT_NE(a.x, x5);
        EXPECT_NE(b.x, x5);
    }
    EXPECT_EQ(dc.Lines().size(), 7u);  // 9 steps, two of them broken
}

TEST(ProfileCurves, AColumnOfDeletedReadingsDrawsNothing) {
    const PlotLayout L = Layout(30, 9);
    Values v(Zigzag(30));
    v.deleted_ = {10, 11, 12};  // the column starting at reading 10 (columns start at 1)
    RecordingSurface dc;
    DrawCurve(dc, L, v, {0, 29}, nullptr);
    const int x10 = L.WorldToDeviceX(10);
    // Looks at the recorded operations, not the lines, so even a bare move into the deleted column
    // fails.
    for (const Op& op : dc.ops) EXPECT_NE(op.x, x10);
    // The column after the gap gets its bar but no connector from before the gap.
    const int x13 = L.WorldToDeviceX(13);
    int strokes = 0;
    // Each line starting in this column adds one. The bar is the first, and a connector from
    // before the gap would be the second.
    for (const auto& [a, b] : dc.Lines()) strokes += a.x == x13;
    EXPECT_EQ(strokes, 1);
}

TEST(ProfileCurves, UserFlagsAreQueuedWithTheirNumber) {
    const PlotLayout L = Layout(10, 200);
    Values v(Zigzag(10));
    // Reading 3 is queued before 7 because the pass follows the readings. Reading 7 carries number
    // 0, which must still count as a flag.
    v.flags_ = {{7, 0}, {3, 4}};
    RecordingSurface dc;
    std::vector<QueuedFlag> flags;
    CurveOptions o{0, 9};
    o.flags = true;
    DrawCurve(dc, L, v, o, &flags);
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0].x, L.WorldToDeviceX(3));
    EXPECT_EQ(flags[0].number, 4);  // the painter writes number + 1
    EXPECT_EQ(flags[1].y, L.WorldToDeviceY(900));
}

TEST(ProfileCurves, ValuesAreLimitedToThePlottedRange) {
    const PlotLayout L = Layout(3, 200);
    RecordingSurface dc;
    // Both outer values exceed the 32-bit integer range, so they must be limited before they
    // become device coordinates.
    DrawCurve(dc, L, Values({-5e9, 5e9, 500}), {0, 2}, nullptr);
    EXPECT_EQ(dc.ops[0].y, L.WorldToDeviceY(0));
    EXPECT_EQ(dc.ops[1].y, L.WorldToDeviceY(1000));
}

TEST(ProfileCurves, KvrMissingMarkIsDrawnAtZeroAsTheRangeCountsIt) {
    test::ResetPlotState();
    auto doc = test::MakeProfileDoc({{5000, 1e26, 3000, 4000}});
    doc->m_bKvrDatabase = 1;
    PlotState().g_aPlotSensorShown = std::vector<int>(1544, 0);
    PlotState().g_aPlotSensorShown[0] = 1;
    ProfileViewCore v;
    v.InitialUpdate(*doc, {8, 16});
    v.FitInWindow(*doc, 800, 600, {8, 16});
    ASSERT_TRUE(v.IsPlotted(0));
    // The smallest real value is 3000; the bottom is 0 because the mark at reading 1 counts as
    // zero.
    ASSERT_EQ(v.m_layout.bottom, 0);
    ASSERT_EQ(v.m_layout.top, 5000);
    RecordingSurface dc;
    std::vector<QueuedFlag> flags;
    std::vector<CurveLabel> labels;
    ASSERT_TRUE(DrawProfiles(
        dc, v, *doc, [](std::int32_t, int) { return true; }, flags, labels));
    // Without this the loop would pass even if nothing were drawn at reading 1.
    bool markDrawn = false;
    for (const Op& op : dc.ops) {
        if (op.x != v.m_layout.WorldToDeviceX(1)) continue;
        EXPECT_EQ(op.y, v.m_layout.WorldToDeviceY(0));
        markDrawn = true;
    }
    EXPECT_TRUE(markDrawn);
}

TEST(ProfileCurves, PreviewPassDrawsOnlyTheChannelsChosenForSmoothing) {
    test::ResetPlotState();
    auto doc = test::MakeRampDoc(40);
    PlotState().g_aPlotSensorShown = std::vector<int>(1544, 0);
    for (int c = 0; c < 3; ++c) PlotState().g_aPlotSensorShown[static_cast<std::size_t>(c)] = 1;
    ProfileViewCore v;
    v.InitialUpdate(*doc, {8, 16});
    v.FitInWindow(*doc, 800, 600, {8, 16});
    // Every channel gets preview values, so only m_pSmoothSelect can keep channels 0 and 2 out of
    // the preview.
    v.m_ppPreview.assign(3, std::vector<double>(40, 5000.0));
    v.m_pSmoothSelect = {0, 1, 0};
    std::vector<std::pair<std::int32_t, int>> pens;
    RecordingSurface dc;
    std::vector<QueuedFlag> flags;
    std::vector<CurveLabel> labels;
    ASSERT_TRUE(DrawProfiles(
        dc, v, *doc,
        [&](std::int32_t c, int w) {
            pens.push_back({c, w});
            return true;
        },
        flags, labels));
    // The three shown channels come first with width 2, then a single black pen of width 1 for the
    // preview of channel 1.
    const std::vector<std::pair<std::int32_t, int>> expected = {
        {0x0000FF, 2}, {0xFF0000, 2}, {0x007F00, 2}, {0x000000, 1}};
    EXPECT_EQ(pens, expected);

    // A pen that cannot be made stops the curves.
    int calls = 0;
    // The first pen succeeds and the second fails. Exactly two calls show that no further pen was
    // asked for.
    EXPECT_FALSE(DrawProfiles(
        dc, v, *doc, [&](std::int32_t, int) { return ++calls < 2; }, flags, labels));
    EXPECT_EQ(calls, 2);
}

// The line is y = a + s x in the unit box, and the result holds x and y of both crossing points.
// For "steep", y is 0 at 10 / 20 = 0.5 and 1 at 11 / 20 = 0.55. A line touching one corner gives
// that point twice and still returns 1.
TEST(ClipLineToBox, CrossingPointsTable) {
    struct Case {
        const char* name;
        double a, s;
        int result;
        double p[4];
    } cases[] = {
        {"flat", 0.5, 0.0, 1, {0, 0.5, 1, 0.5}},
        {"steep", -10, 20, 1, {0.5, 0, 0.55, 1}},
        {"through two corners", 0, 1, 1, {0, 0, 1, 1}},
        {"touching one corner", 0, -1, 1, {0, 0, 0, 0}},
        {"outside", 5, 0, 0, {}},
        {"outside, sloped", 5, 1, 0, {}},
    };
    for (const auto& c : cases) {
        double out[4] = {};
        EXPECT_EQ(ClipLineToBox(0, 1, 0, 1, c.a, c.s, out), c.result) << c.name;
        if (c.result) {
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], c.p[i], 1e-12) << c.name << " " << i;
        }
    }
}

TEST(SlopeLines, OnlyComponentsWithADecayAndOnlyWithSlopesShown) {
    test::ResetPlotState();
    ProfileViewCore v;
    v.m_bSpectrum = 1;
    // With 512 points, bins 0 to 256 stand for frequencies 0 to 0.5.
    v.m_nDft = 512;
    v.m_layout.SetEnds(0, 256);
    v.m_layout.SetValues(5000, -5000);
    // The logarithm of the amplitude is the line's value at frequency 0, here 2.
    v.m_Slopes.amplitude[0] = std::exp(2.0);
    v.m_Slopes.decay[0] = -10.0;    // 2 - 10 f: crosses 0..0.5 inside ±5
    v.m_Slopes.amplitude[1] = 1.0;  // decay 0: not drawn
    v.m_Slopes.noise = 1.0;
    RecordingSurface dc;
    std::vector<CurveLabel> labels;
    DrawSlopeLines(dc, v, labels);
    // One for the component with a decay and one for the noise, which is labelled although it has
    // no decay.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "G1");
    EXPECT_EQ(labels[1].text, "noise");
    // The label sits at the line's end: at frequency 0.5 it is 2 - 10 * 0.5 = -3, or -3000 in the
    // plot's thousandths.
    EXPECT_EQ(labels[0].y, v.m_layout.WorldToDeviceY(-3000));
    v.m_bShowSlopes = 0;
    // Emptied first, so an empty list afterwards shows that the second call added nothing.
    labels.clear();
    DrawSlopeLines(dc, v, labels);
    EXPECT_TRUE(labels.empty());
}

}  // namespace
}  // namespace tarvex
