// The profile window's readings edits without a window: which reading Set flag marks, and
// the scaling of one channel with its undo copy.
#include "views/plots/profile_readings_edits.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "profile_test_doc.h"
#include "views/plots/profile_view_core.h"

namespace tarvex {
namespace {

using test::kMetrics;

TEST(ProfileFlagReading, MirrorsTheHoverIndexWithinTheStretchOnly) {
    test::ResetPlotState();
    auto doc = test::MakeRampDoc(50);
    ProfileViewCore core;
    core.InitialUpdate(*doc, kMetrics);
    ASSERT_EQ(core.GetFirstIndex(), 0);
    ASSERT_EQ(core.GetLastIndex(), 49);
    struct Case {
        int hover, zoomFirst, zoomLast, spectrum, expected;
    };
    const Case cases[] = {
        {0, -1, -1, 0, 49},  // the plot's left end holds the oldest reading
        {49, -1, -1, 0, 0},  {10, -1, -1, 0, 39},
        {-1, -1, -1, 0, -1},  // outside the plot
        {50, -1, -1, 0, -1},  // past the stretch
        {20, 10, 30, 0, 20},  // a window zoom mirrors within its own ends
        {10, 10, 30, 0, 30}, {9, 10, 30, 0, -1},
        {10, -1, -1, 1, -1},  // spectrum mode sets no flag
    };
    for (const Case& c : cases) {
        core.m_nHoverReading = c.hover;
        core.m_nZoomFirst = c.zoomFirst;
        core.m_nZoomLast = c.zoomLast;
        core.m_bSpectrum = c.spectrum;
        EXPECT_EQ(FlagReadingUnderCursor(core), c.expected)
            << c.hover << " " << c.zoomFirst << " " << c.spectrum;
    }
}

TEST(ProfileEditSetup, BuffersCoverThePositionsSeriesTheShownPart) {
    test::ResetPlotState();
    auto doc = test::MakeRampDoc(50);
    doc->m_posPlotFirst.m_nReadingIndex = 5;
    doc->m_posPlotSecond.m_nReadingIndex = 45;
    ProfileViewCore core;
    core.InitialUpdate(*doc, kMetrics);
    core.m_nZoomFirst = 10;
    core.m_nZoomLast = 30;
    ReadingsEditSetup s = ProfileEditSetupOf(core);
    EXPECT_EQ(s.segments, SegmentRule::ProfileLines);
    EXPECT_EQ(s.axis, ReadingAxis::Index);
    EXPECT_EQ(std::vector<int>({s.first, s.last, s.shownFirst, s.shownLast}),
              std::vector<int>({5, 45, 10, 30}));
    // A spectrum window's ends are bins; its series reach over the positions' readings.
    core.m_bSpectrum = 1;
    s = ProfileEditSetupOf(core);
    EXPECT_EQ(std::vector<int>({s.first, s.last, s.shownFirst, s.shownLast}),
              std::vector<int>({5, 45, 5, 45}));
}

TEST(ProfileChannelScaling, ScalesTheStretchIncludingFlaggedValuesAndKeepsAnUndoCopy) {
    auto doc = test::MakeRampDoc(10);
    test::AddReadingUndo(*doc);
    std::snprintf(doc->m_aChannelNames[1], kChannelNameSize, "%s", "Bottom");
    doc->m_pReadingArray->FlagValue(4, 1);

    EXPECT_EQ(ScaleChannelReadings(*doc, 1, 2.0, 0.5, 7, 3), 5);  // ends in either order
    const TReadingArray& readings = *doc->m_pReadingArray;
    for (int r = 0; r < 10; ++r) {
        const double old = 1000.0 * (100 + r);
        const double expected = r >= 3 && r <= 7 ? old * 2.0 + 500.0 : old;
        EXPECT_EQ(readings.GetValue(r, 1), expected) << r;
        EXPECT_EQ(readings.GetValue(r, 0), 1000.0 * r) << "other channels stay";
    }
    EXPECT_EQ(readings.GetValueFlag(4, 1), 1);  // scaled and still flagged
    EXPECT_EQ(doc->m_strUndoText, "&Undo Scaling channel: Bottom");
    EXPECT_EQ(doc->m_bUndoAvailable, 1);
    EXPECT_EQ(doc->m_bSplineSmoothed, 1);
    EXPECT_TRUE(doc->IsModified());

    EXPECT_EQ(doc->Undo(), 1);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(doc->m_pReadingArray->GetValue(r, 1), 1000.0 * (100 + r)) << r;
}

TEST(ProfileChannelScaling, EndsOutsideTheReadingsAreCutAndTheIdentityStillKeepsAnUndoCopy) {
    auto doc = test::MakeRampDoc(6);
    test::AddReadingUndo(*doc);
    EXPECT_EQ(ScaleChannelReadings(*doc, 0, 1.0, 0.0, -3, 40), 6);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(doc->m_pReadingArray->GetValue(r, 0), 1000.0 * r);
    EXPECT_EQ(doc->m_bUndoAvailable, 1);
    EXPECT_EQ(doc->m_strUndoText, "&Undo Scaling channel: Sensor 1");

    // A channel the document does not have changes nothing and takes no undo copy.
    doc->m_bUndoAvailable = 0;
    EXPECT_EQ(ScaleChannelReadings(*doc, 3, 2.0, 0.0, 0, 5), 0);
    EXPECT_EQ(doc->m_bUndoAvailable, 0);
}

TEST(ProfileChannelScaling, RefusesWhatTakesAPlottableValueOutOfRangeAndPassesOverMissingMarks) {
    auto doc = test::MakeRampDoc(10);  // channel 1 holds 100 .. 109 display units
    struct Case {
        double scale, bias;
        bool refused;
    };
    const Case cases[] = {
        {2.0, 0.5, false},   {-1.0, 0.0, false},
        {1e30, 0.0, true},   {1.0, 3e6, true},  // the bias alone takes them out
        {1.8e4, 0.0, false},                    // 109 x 18000 stays inside 2,000,000
        {1.9e4, 0.0, true},                     // 109 x 19000 does not
    };
    for (const Case& c : cases)
        EXPECT_EQ(!ScalingRefusal(*doc, 1, c.scale, c.bias, 0, 9).empty(), c.refused)
            << c.scale << " " << c.bias;

    // A gradiometer database's "no value" is neither checked nor scaled.
    doc->m_bKvrDatabase = 1;
    doc->m_pReadingArray->SetValue(4, 1, 1e26);
    test::AddReadingUndo(*doc);
    EXPECT_EQ(ScalingRefusal(*doc, 1, 2.0, 0.0, 0, 9), "");
    EXPECT_EQ(ScaleChannelReadings(*doc, 1, 2.0, 0.0, 0, 9), 9);
    EXPECT_EQ(doc->m_pReadingArray->GetValue(4, 1), 1e26);
    EXPECT_EQ(doc->m_pReadingArray->GetValue(5, 1), 2 * 105000.0);
}

}  // namespace
}  // namespace tarvex
