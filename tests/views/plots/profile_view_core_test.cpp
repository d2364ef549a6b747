// The profile window's stretch, ranges, zoom, window zoom, hover and pane texts on
// generated surveys.
#include "views/plots/profile_view_core.h"

#include <gtest/gtest.h>

#include "processing/spectral_estimate.h"
#include "profile_test_doc.h"
#include "views/plots/spectrum_view_math.h"

namespace tarvex {
namespace {

using test::kMetrics;

// Checks the profile window's core without a window: a test generates a survey, lets the core work
// out its layout, then compares indexes, pixel sizes and texts. The core computes channel ranges
// first and fits the plot to a pixel size second, and later zooms, resizes and hovers work on that
// layout. Readings are stored newest first but drawn oldest at the left, so the left edge carries
// the highest index. Plot selections live in state reached through PlotState(), outside the core,
// so it is reset before each test.
struct ProfileCoreTest : ::testing::Test {
    void SetUp() override { test::ResetPlotState(); }
    ProfileViewCore Open(SurveyDoc& doc, int w = 800, int h = 600) {
        ProfileViewCore v;
        v.InitialUpdate(doc, kMetrics);
        v.FitInWindow(doc, w, h, kMetrics);
        return v;
    }
};

TEST_F(ProfileCoreTest, RangesSkipDeletedValuesAndCountKvrMarksAsZero) {
    auto doc = test::MakeProfileDoc(
        {{5000, -7000, 3000, 2000}, {1e26, 4000, 6000, 8000}, {100000, 1, 2, 3}});
    // Flagging reading 1 takes -7000 out of channel 0, so its minimum becomes 2000.
    doc->m_pReadingArray->FlagValue(1, 0);
    ProfileViewCore v;
    v.InitialUpdate(*doc, kMetrics);
    EXPECT_EQ(v.m_adMin[0], 2000);
    EXPECT_EQ(v.m_adMax[0], 5000);
    EXPECT_EQ(v.m_adMax[1], 1e26);  // not a gradiometer database: an ordinary value
    EXPECT_EQ(v.m_adMax[2], 100000);

    // The ranges are stored, not live, so they must be computed again after the document changes.
    // Here 1e26 counts as 0, which lowers the minimum of channel 1 from 4000 to 0 and leaves 8000
    // as the maximum.
    doc->m_bKvrDatabase = 1;
    v.ComputeSensorRanges(*doc);
    EXPECT_EQ(v.m_adMin[1], 0);
    EXPECT_EQ(v.m_adMax[1], 8000);

    doc->m_pGrid = std::make_unique<TGrid>(nullptr, 0, TGrid::kSpreadReadings);
    v.ComputeSensorRanges(*doc);
    EXPECT_EQ(v.m_adMax[2], 3);  // the first reading of the stretch is left out
    EXPECT_EQ(v.m_adMin[2], 1);
}

TEST_F(ProfileCoreTest, LayoutTakesThePlottedChannelsAndClampsHugeValues) {
    // Channel 0 holds record numbers beyond the int range, as column files do.
    auto doc = test::MakeProfileDoc({{5e12, 1e12, 3e12}, {4000, -2000, 500}});
    test::ResetPlotState();
    // Channel 0 is still plotted after the reset, so the layout covers both channels: the top
    // comes from channel 0, the bottom from channel 1.
    PlotState().g_aPlotSensorShown[1] = 1;
    ProfileViewCore v = Open(*doc);
    EXPECT_EQ(v.m_layout.top, kWorldLimit);
    EXPECT_EQ(v.m_layout.bottom, -2000);
    // Both ends count: limit - (-2000) + 1. The limit is widened to 64 bits first so that the sum
    // cannot overflow a 32-bit integer.
    EXPECT_EQ(v.m_layout.spanY, static_cast<std::int64_t>(kWorldLimit) + 2001);
    EXPECT_EQ(v.m_layout.left, 2);
    EXPECT_EQ(v.m_layout.right, 0);
}

TEST_F(ProfileCoreTest, NothingPlottedGivesAFlatNeutralRange) {
    auto doc = test::MakeRampDoc(10);
    ProfileViewCore v = Open(*doc);
    // With no channel selected there are no values to take a range from; the layout picks up the
    // change only when it is recalculated.
    v.m_aPlotted.assign(3, 0);
    v.RecalcLayout(*doc, kMetrics);
    // Around zero, with some height, so that the plot area still shows.
    EXPECT_EQ(v.m_layout.top, kFlatRangeHalfHeight);
    EXPECT_EQ(v.m_layout.bottom, -kFlatRangeHalfHeight);
    EXPECT_EQ(v.m_layout.spanY, 2 * kFlatRangeHalfHeight + 1);
    EXPECT_EQ(v.m_layout.marginX, 12 * 8 + 10);
}

TEST_F(ProfileCoreTest, SameReadingAtBothEndsIsASpanOfOne) {
    auto doc = test::MakeRampDoc(10);
    doc->m_posPlotFirst.m_nReadingIndex = 4;
    doc->m_posPlotSecond.m_nReadingIndex = 4;
    ProfileViewCore v = Open(*doc);
    EXPECT_EQ(v.m_layout.spanX, 1);
    // A negative index counts as 0, so the stretch runs from reading 4 at the left to reading 0 at
    // the right.
    doc->m_posPlotSecond.m_nReadingIndex = -3;  // a position before any reading
    ProfileViewCore w = Open(*doc);
    EXPECT_EQ(w.m_layout.left, 4);
    EXPECT_EQ(w.m_layout.right, 0);
}

TEST_F(ProfileCoreTest, AlwaysFitGreysTheZoomsUntilSwitchedOff) {
    auto doc = test::MakeRampDoc(50);
    ProfileViewCore v = Open(*doc);
    // Always-fit is on after opening. The OR proves that all three commands are off, and the AND
    // below that all three are on.
    EXPECT_FALSE(v.m_enables.inXY || v.m_enables.outXY || v.m_enables.fit);
    v.ToggleAlwaysFit(*doc, 800, 600, kMetrics);
    EXPECT_TRUE(v.m_enables.inXY && v.m_enables.outXY && v.m_enables.fit);
}

TEST_F(ProfileCoreTest, ZoomStepsStopAtTheSizeLimits) {
    auto doc = test::MakeRampDoc(50);
    ProfileViewCore v = Open(*doc);
    v.m_bAlwaysFit = 0;
    const int m = v.m_layout.marginX;
    // The widths in the table are chosen for this margin, so another margin would make the cases
    // meaningless.
    ASSERT_EQ(m, 106);
    // Doubling is allowed while the width with both margins, doubled, stays within 32000: (15788 +
    // 212) * 2 is exactly 32000, so 15788 gives 31576. One pixel more goes straight to the limit,
    // 31788. Halving rounds up, 1001 to 501, and stops at 212, as 300 would give 150.
    struct Case {
        int cx;
        ProfileZoom step;
        int expected;
    } cases[] = {
        {15700, ProfileZoom::InX, 31400},
        {15789, ProfileZoom::InX, 32000 - 2 * m},
        {15788, ProfileZoom::InXY, 31576},
        {300, ProfileZoom::OutX, 2 * m},
        {1001, ProfileZoom::OutXY, 501},
        {1000, ProfileZoom::InY, 1000},  // Y only: x keeps its size
    };
    for (const auto& c : cases) {
        // Sets the width directly so that no case depends on the result of the one before.
        v.m_layout.cx = c.cx;
        v.Zoom(c.step, *doc, kMetrics);
        EXPECT_EQ(v.m_layout.cx, c.expected) << c.cx;
    }
    // At the upper limit only zooming in is refused; recalculating the layout refreshes the
    // command states.
    v.m_layout.cx = 32000 - 2 * m;
    v.RecalcLayout(*doc, kMetrics);
    EXPECT_FALSE(v.m_enables.inX);
    EXPECT_TRUE(v.m_enables.outX);
}

TEST_F(ProfileCoreTest, WindowZoomNarrowsTheStretchAndResizeKeepsIt) {
    auto doc = test::MakeRampDoc(300);
    ProfileViewCore v = Open(*doc);
    v.m_bAlwaysFit = 0;
    // A copy, because the zoom replaces the layout that the rectangle was measured in.
    const PlotLayout L = v.m_layout;
    const int x1 = L.marginX + L.cx / 3, x2 = L.marginX + 2 * L.cx / 3;
    ASSERT_TRUE(v.ZoomToRect(*doc, x1, L.marginY + 10, x2, L.marginY + L.cy - 10, kMetrics));
    // The left edge is reading 299, so a third of the way across is about reading 199 and two
    // thirds about 99. The rectangle's right side therefore gives the first index.
    EXPECT_EQ(v.GetFirstIndex(), 99);
    EXPECT_EQ(v.GetLastIndex(), 199);
    EXPECT_TRUE(v.m_bFixedRange);
    const std::int32_t top = v.m_layout.top, bottom = v.m_layout.bottom;
    EXPECT_LT(top, 299000);
    EXPECT_GT(bottom, 0);
    EXPECT_EQ(v.LeftEndLabel(*doc), "10:22:10.000");   // reading 199: 100 s after the oldest
    EXPECT_EQ(v.RightEndLabel(*doc), "10:23:50.000");  // reading 99

    ASSERT_TRUE(v.OnSize(*doc, 1000, 700, kMetrics));
    EXPECT_EQ(v.GetFirstIndex(), 99);
    EXPECT_EQ(v.GetLastIndex(), 199);
    EXPECT_EQ(v.m_layout.top, top);
    EXPECT_EQ(v.m_layout.bottom, bottom);
    // The width follows the new window although always-fit was switched off; the zoomed stretch
    // and value range stay.
    EXPECT_EQ(v.m_layout.cx, 1000 - 2 * v.m_layout.marginX - 10);

    v.FitInWindow(*doc, 1000, 700, kMetrics);
    EXPECT_EQ(v.GetFirstIndex(), 0);
    EXPECT_EQ(v.GetLastIndex(), 299);
    EXPECT_FALSE(v.m_bFixedRange);
    EXPECT_EQ(v.m_layout.top, 299000);
}

TEST_F(ProfileCoreTest, WindowZoomBesideThePlot) {
    auto doc = test::MakeRampDoc(300);
    ProfileViewCore v = Open(*doc);
    const PlotLayout L = v.m_layout;
    // Starting left of the plot: the stretch starts at the left edge (the oldest reading).
    ASSERT_TRUE(v.ZoomToRect(*doc, L.marginX - 50, L.marginY, L.marginX + L.cx / 2, L.marginY + 50,
                             kMetrics));
    EXPECT_EQ(v.GetLastIndex(), 299);
    // Halfway between 299 and 0 is 149.5, which becomes 149.
    EXPECT_EQ(v.GetFirstIndex(), 149);
    // Wholly left of it: nothing.
    ProfileViewCore w = Open(*doc);
    EXPECT_FALSE(w.ZoomToRect(*doc, 0, L.marginY, L.marginX - 5, L.marginY + 50, kMetrics));
    // A refused rectangle must leave no trace: -1 means that no zoomed stretch is stored.
    EXPECT_EQ(w.m_nZoomFirst, -1);
    EXPECT_FALSE(w.m_bFixedRange);
    // No area: nothing.
    EXPECT_FALSE(w.ZoomToRect(*doc, 200, 50, 200, 90, kMetrics));
}

TEST_F(ProfileCoreTest, SpectrumWindowZoomIsClampedToTheFrequencyRange) {
    auto doc = test::MakeRampDoc(300);
    ProfileViewCore v;
    v.m_bSpectrum = 1;
    v.m_nDft = 512;
    v.m_pdSpectrum.assign(256, 0.0);
    for (int i = 0; i < 256; ++i) v.m_pdSpectrum[static_cast<std::size_t>(i)] = -10.0 * i;
    v.InitialUpdate(*doc, kMetrics);
    v.FitInWindow(*doc, 800, 600, kMetrics);
    EXPECT_EQ(v.GetFirstIndex(), 0);   // bin of 0.5
    // This end is one past the last stored bin, 255, so the index must not be used to read the
    // spectrum.
    EXPECT_EQ(v.GetLastIndex(), 256);  // bin of 0.0
    EXPECT_EQ(v.m_adMax[0], 0.0);
    EXPECT_EQ(v.m_adMin[0], -2550.0);  // bins 0..255 only
    const PlotLayout L = v.m_layout;
    ASSERT_TRUE(v.ZoomToRect(*doc, L.marginX - 100, L.marginY, L.marginX + 3 * L.cx, L.marginY + 20,
                             kMetrics));
    EXPECT_EQ(v.m_fFreqMin, 0.0f);
    EXPECT_EQ(v.m_fFreqMax, 0.5f);
    // The frequencies 0 to 0.5 span cx less two margins, so half of that width ends at 0.25. The
    // tolerance is about one bin, 1/512. The old layout still serves because the clamped zoom kept
    // the full frequency range.
    ASSERT_TRUE(v.ZoomToRect(*doc, L.marginX, L.marginY, L.marginX + (L.cx - 2 * L.marginX) / 2,
                             L.marginY + 20, kMetrics));
    EXPECT_NEAR(v.m_fFreqMax, 0.25f, 0.002f);
}

TEST_F(ProfileCoreTest, ZeroPowersAreLeftOutOfTheSpectrumRange) {
    auto doc = test::MakeRampDoc(300);
    ProfileViewCore v;
    v.m_bSpectrum = 1;
    v.m_nDft = 512;
    // What the estimate stores for a bin of zero power: 1000 x half the floored log.
    const double zeroPower = 1000.0 * 0.5 * SpectralLog(0.0);
    // -354000 / 500 is -708, so the floored log lies below that, far under the real values of this
    // spectrum.
    ASSERT_LT(zeroPower, -354000.0);
    v.m_pdSpectrum.assign(256, 0.0);
    // Bins 3, 11, 19 and so on get zero power. Bins 0 and 255 keep theirs, so the range must still
    // be 0 to -2550.
    for (int i = 0; i < 256; ++i)
        v.m_pdSpectrum[static_cast<std::size_t>(i)] = i % 8 == 3 ? zeroPower : -10.0 * i;
    v.InitialUpdate(*doc, kMetrics);
    v.FitInWindow(*doc, 800, 600, kMetrics);
    EXPECT_EQ(v.m_adMax[0], 0.0);
    EXPECT_EQ(v.m_adMin[0], -2550.0);
    EXPECT_EQ(v.m_layout.bottom, -2550);
    EXPECT_EQ(FormatThousandths(v.m_layout.bottom), "-2.550");
    EXPECT_FALSE(IsZeroPowerBin(1000.0 * 0.5 * SpectralLog(1e-300)));  // tiny, but a power
    EXPECT_TRUE(IsZeroPowerBin(zeroPower));
}

TEST_F(ProfileCoreTest, HoverOnTheLeftmostColumnIsReadingNumberOne) {
    auto doc = test::MakeRampDoc(300);
    ProfileViewCore v = Open(*doc);
    // Reading numbers count from the oldest: index 299 is number 1 and index 0 is number 300.
    const int xLeft = v.m_layout.WorldToDeviceX(v.m_layout.left);
    v.Hover(xLeft, v.m_layout.marginY + 5, 0, 0);
    EXPECT_EQ(v.ReadingNumberText(), "Reading Number: 1");
    EXPECT_EQ(v.DateTimeText(*doc), "03/12/26 10:20:30.00");
    // The text changes without another hover, as the bias is read when the text is built. 5.9
    // tenths are cut to 5.
    doc->m_pReadingArray->m_dClockBias = 5.9;  // whole tenths only: half a second
    EXPECT_EQ(v.DateTimeText(*doc), "03/12/26 10:20:30.500");
    EXPECT_EQ(v.FieldText().rfind("FIELD: ", 0), 0u);

    const int xRight = v.m_layout.WorldToDeviceX(v.m_layout.right);
    v.Hover(xRight, v.m_layout.marginY + 5, 0, 0);
    EXPECT_EQ(v.ReadingNumberText(), "Reading Number: 300");

    // A point in the margin clears what the earlier hover left.
    v.Hover(2, 2, 0, 0);
    EXPECT_EQ(v.ReadingNumberText(), "");
    EXPECT_EQ(v.FieldText(), "");
    EXPECT_EQ(v.DateTimeText(*doc), "");
}

TEST_F(ProfileCoreTest, TitleAndAxisLabels) {
    auto doc = test::MakeRampDoc(300);
    ProfileViewCore v = Open(*doc);
    EXPECT_EQ(v.TitleText(*doc), "Plotting of readings from Line 1 mark 0 to line 1 mark 20");
    EXPECT_EQ(v.LeftEndLabel(*doc), "10:20:30.000");
    // 300 readings one second apart end 299 s, or 4 min 59 s, after the first.
    EXPECT_EQ(v.RightEndLabel(*doc), "10:25:29.000");
    const double xLeft = v.m_layout.WorldToDeviceX(v.m_layout.left);
    EXPECT_EQ(v.AxisLabel(*doc, xLeft), "10:20:30");
    // The bias is in tenths of a second, so 600 moves the label by one minute.
    doc->m_pReadingArray->m_dClockBias = 600.0;
    EXPECT_EQ(v.AxisLabel(*doc, xLeft), "10:21:30");
    EXPECT_EQ(v.AxisLabel(*doc, v.m_layout.marginX - 50.0), "");
    v.m_bSpectrum = 1;
    // In spectrum mode the argument is the frequency itself, not a device position.
    EXPECT_EQ(v.AxisLabel(*doc, 0.123), "0.12");
}

}  // namespace
}  // namespace tarvex
