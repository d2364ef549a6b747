/*
 * Tests the smoothing of survey lines without a window: small surveys are built in memory, the
 * smoothing is started on them, its settings are read or changed, its points are loaded and the
 * result is written back. The document holds the smoothing object from BeginSmoothing until
 * ApplySmoothing, which leaves the pointer null. The tests therefore give settings before loading
 * and change computed values before applying. Stored positions stay as they were until the apply
 * step. The smoothing works in metres and the positions hold hundredths of a metre, since the
 * surveys use scale 100.
 */
#include "views/map/position_smoothing.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "model/containers/position_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"

namespace tarvex {
namespace {

// A survey at scale 100 whose lines run east, one position a second, each line's
// positions newest first as the program holds them: n positions per line, y = the line
// number × 1000 m with a small zig-zag that smoothing visibly moves.
std::unique_ptr<SurveyDoc> Survey(std::initializer_list<int> lineNumbers, int n = 12) {
    auto doc = std::make_unique<SurveyDoc>();
    doc->m_pPositionArray = std::make_unique<TPositionArray>();
    double start = 100000;
    for (int number : lineNumbers) {
        for (int i = n - 1; i >= 0; --i) {
            const double y = number * 1000.0 + (i % 2) * 1.5;
            doc->m_pPositionArray->Add(TPosition(0, 0, i * 500.0, y * 100.0, number, i, start + i,
                                                 0, 0, 0, 0.0f, 0.0f, 0.0));
        }
        // With 12 positions a line spans 11 seconds, so a step of 1000 keeps the times of
        // different lines from overlapping.
        start += 1000;
    }
    // The line array is built on the positions and the grid on the line array, so all positions
    // must be in place before BuildLines runs.
    doc->m_pLineArray = std::make_unique<TLineArray>(doc->m_pPositionArray.get());
    doc->m_pGrid = std::make_unique<TGrid>(doc->m_pLineArray.get());
    doc->m_pGrid->BuildLines();
    doc->m_dCoordScale = 100.0;
    doc->m_bGeographic = 1;
    return doc;
}

std::vector<TPosition> Positions(const SurveyDoc& doc) {
    std::vector<TPosition> out;
    for (int i = 0; i <= doc.m_pPositionArray->GetLastIndex(); ++i)
        out.push_back(doc.m_pPositionArray->GetAt(i));
    return out;
}

TEST(PositionSmoothing, TheListShowsTheLastLineFirstWithTheDefaults) {
    auto doc = Survey({1, 2, 3});
    ASSERT_NE(BeginSmoothing(*doc), nullptr);
    const std::vector<SmoothListRow> rows = SmoothListRows(*doc);
    ASSERT_EQ(rows.size(), 3u);
    const SmoothRow expected{"Line# 3", "Yes", "4", "No", "10 m", "No", "2"};
    EXPECT_EQ(rows[0].texts, expected);
    EXPECT_EQ(rows[1].texts[0], "Line# 2");
    EXPECT_EQ(rows[2].texts[0], "Line# 1");
    EXPECT_EQ(SmoothRowLine(*doc, "Line# 2"), rows[1].line);
    EXPECT_EQ(SmoothRowLine(*doc, "Line# 7"), doc->m_pGrid->GetLastLine() + 1)
        << "unknown: past the last line";

    // The factor texts are negative powers of ten: "3" becomes 0.001 and "1" becomes 0.1. The jump
    // loses its unit, so "25 m" becomes 25.
    const Smooth::LineParams p = SmoothRowParams({"Line# 3", "No", "3", "Yes", "25 m", "Yes", "1"});
    EXPECT_EQ(p.smoothI, 0);
    EXPECT_DOUBLE_EQ(p.factorI, 0.001);
    EXPECT_EQ(p.despike, 1);
    EXPECT_EQ(p.jump, 25.0);
    EXPECT_EQ(p.smoothII, 1);
    EXPECT_DOUBLE_EQ(p.factorII, 0.1);
    // An unknown line is ignored by the smoothing.
    EXPECT_EQ(doc->m_pSmooth->SetLineParams(SmoothRowLine(*doc, "Line# 7"), p), 0);
}

TEST(PositionSmoothing, AnUnnumberedSurveyListsNoLine) {
    auto doc = Survey({9999});
    ASSERT_NE(BeginSmoothing(*doc), nullptr);
    const std::vector<SmoothListRow> rows = SmoothListRows(*doc);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].texts[0], "No line");
    // The unnumbered line still resolves to its real index, 0, and not to the value past the last
    // line that an unknown name gives.
    EXPECT_EQ(SmoothRowLine(*doc, "No line"), 0);
}

TEST(PositionSmoothing, LoadingSmoothsEachLineAndApplyingWritesTheCurves) {
    auto doc = Survey({1, 2});
    const std::vector<TPosition> before = Positions(*doc);
    ASSERT_NE(BeginSmoothing(*doc), nullptr);
    ASSERT_TRUE(LoadSmoothingPoints(*doc));
    const Smooth& smooth = *doc->m_pSmooth;
    EXPECT_TRUE(smooth.Computed());
    // The first slot of each line holds its oldest (last stored) position.
    const int last = doc->m_pGrid->GetLines()->GetLastIndex(0);
    EXPECT_EQ(smooth.measuredX[doc->m_pGrid->GetLines()->GetFirstIndex(0)],
              before[last].GetX() / 100.0);
    EXPECT_EQ(Positions(*doc).size(), before.size());
    EXPECT_EQ(Positions(*doc)[0].GetY(), before[0].GetY()) << "loading changes no position";

    ApplySmoothing(*doc);
    EXPECT_EQ(doc->m_pSmooth, nullptr);
    const std::vector<TPosition> after = Positions(*doc);
    bool moved = false;
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].GetY(), std::trunc(after[i].GetY()));
        // The limit of 150 stored units is 1.5 m, the full height of the zig-zag, so smoothing
        // must not throw a point further than that.
        EXPECT_NEAR(after[i].GetY(), before[i].GetY(), 150.0);
        moved = moved || after[i].GetY() != before[i].GetY();
    }
    EXPECT_TRUE(moved) << "the zig-zag is smoothed out";
}

TEST(PositionSmoothing, ApplyTruncatesMovedPointsAndKeepsUnsmoothedOnesExactly) {
    auto doc = Survey({1, 2});
    // Stored values whose round trip through metres loses a unit.
    for (int i = 0; i <= doc->m_pPositionArray->GetLastIndex(); ++i) {
        // For example 29 / 100 × 100 gives 28.999999999999996 in doubles, which truncates to 28. A
        // point written back without having been smoothed would show up here as one unit short.
        doc->m_pPositionArray->SetX(i, 29.0 + i);
        doc->m_pPositionArray->SetY(i, 29.0);
    }
    const std::vector<TPosition> before = Positions(*doc);
    ASSERT_NE(BeginSmoothing(*doc), nullptr);
    Smooth::LineParams off;
    off.smoothI = 0;
    for (int line = 0; line <= 1; ++line) ASSERT_EQ(doc->m_pSmooth->SetLineParams(line, off), 1);
    ASSERT_TRUE(LoadSmoothingPoints(*doc));
    // A point the smoothing moved to ±1.234 m is stored truncated toward zero.
    Smooth& smooth = *doc->m_pSmooth;
    smooth.x[0] = 1.234;
    smooth.y[0] = -1.234;
    const int stored = doc->m_pGrid->GetLines()->GetLastIndex(0);
    ApplySmoothing(*doc);
    const std::vector<TPosition> after = Positions(*doc);
    EXPECT_EQ(after[stored].GetX(), 123.0);
    EXPECT_EQ(after[stored].GetY(), -123.0);
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (static_cast<int>(i) == stored) continue;
        EXPECT_EQ(after[i].GetX(), before[i].GetX()) << i;
        EXPECT_EQ(after[i].GetY(), before[i].GetY()) << i;
    }
}

TEST(PositionSmoothing, SettingsOutliveClosingTheWindow) {
    auto doc = Survey({1, 2});
    ASSERT_NE(BeginSmoothing(*doc), nullptr);
    Smooth::LineParams p;
    p.factorI = 0.001;
    p.jump = 25;
    // Line index 1 is the last line, so its settings are expected in row 0 of the list.
    ASSERT_EQ(doc->m_pSmooth->SetLineParams(1, p), 1);
    // Closing keeps the object; the next Smooth position starts from it.
    ASSERT_NE(BeginSmoothing(*doc), nullptr);
    const std::vector<SmoothListRow> rows = SmoothListRows(*doc);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].texts[2], "3");
    EXPECT_EQ(rows[0].texts[4], "25 m");
}

}  // namespace
}  // namespace tarvex
