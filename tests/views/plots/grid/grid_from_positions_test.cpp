#include "views/plots/grid/grid_from_positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/views/plots/grid_survey.h"
#include "views/plots/grid/grid_setup.h"
#include "views/plots/grid/node_placement.h"

namespace tarvex {
namespace {

using test::MakeGridSurvey;
using test::SetSurveyBox;

GridNodes Counts(int nx, int ny) {
    GridNodes n;
    n.nx = nx;
    n.ny = ny;
    return n;
}

// Nodes holding a value.
int Filled(const GridNodes& n) {
    int count = 0;
    for (double v : n.value) count += v < kGridBlank;
    return count;
}

TEST(NodeIndexOf, TruncatesTowardZeroAndSnapsNearWholeQuotients) {
    struct Case {
        double offset, cell;
        int index;
    } cases[] = {
        {0.5, 1.0, 0},         {2.9999, 1.0, 2},    {-0.5, 1.0, 0},  // less than a cell before: node 0
        {-1.0, 1.0, -1},       {3.0, 1.0, 3},
        {1.1, 1.1 / 7, 7},     // 1.1 / (1.1 / 7) is 6.999999999999999 in doubles
        {0.7, 0.7 / 57, 57},   {2.3, 2.3 / 7, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(NodeIndexOf(c.offset, c.cell), c.index) << c.offset << " / " << c.cell;
}

TEST(GridFromPositions, SamplesOnTheFarBoundsLandInTheLastColumnAndRow) {
    auto doc = MakeGridSurvey({{0.0, 0.0, 0}, {1.1, 2.3, 1}}, {5.0, 7.0});
    GridNodes n = Counts(8, 8);
    ASSERT_EQ(GridFromPositions(n, *doc, 0), 1);
    EXPECT_DOUBLE_EQ(n.Value(0, 0), 5.0);
    EXPECT_DOUBLE_EQ(n.Value(7, 7), 7.0);
    EXPECT_EQ(n.Reading(7, 7), 1);
    EXPECT_EQ(n.Position(7, 7), 0);  // the pair's first position
    EXPECT_EQ(Filled(n), 2);         // nothing between them to fill
}

TEST(GridFromPositions, SampleLessThanACellBeforeTheGridLandsInNodeZero) {
    auto doc = MakeGridSurvey({{-0.5, -0.5, 0}, {-1.5, 5.0, 1}}, {5.0, 7.0});
    SetSurveyBox(*doc, 0, 0, 10, 10);
    GridNodes n = Counts(11, 11);
    ASSERT_EQ(GridFromPositions(n, *doc, 0), 1);
    EXPECT_DOUBLE_EQ(n.Value(0, 0), 5.0);
    EXPECT_EQ(Filled(n), 1);  // the point more than a cell to the left is dropped
}

TEST(GridFromPositions, ReadingIndicesOfAPositionPairDecideTheSamples) {
    struct Case {
        const char* what;
        int r0, r1;
        std::vector<int> readingsAtX;  // per column of row 0: reading index, -1 none
    } cases[] = {
        {"same reading at both: one sample at the second", 1, 1, {-1, -1, -1, 1}},
        {"falling reading indices: none", 2, 0, {-1, -1, -1, -1}},
        {"spread evenly over the pair", 0, 3, {0, 1, 2, 3}},
        {"indices past the readings: only those that exist", 1, 7, {1, 3, -1, -1}},
    };
    for (const Case& c : cases) {
        auto doc = MakeGridSurvey({{0.0, 0.0, c.r0}, {3.0, 0.0, c.r1}}, {10.0, 11.0, 12.0, 13.0});
        SetSurveyBox(*doc, 0, 0, 3, 1);
        GridNodes n = Counts(4, 2);
        ASSERT_EQ(GridFromPositions(n, *doc, 0), 1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(n.Reading(i, 0), c.readingsAtX[i]) << c.what << ", column " << i;
            if (c.readingsAtX[i] >= 0) {
                EXPECT_DOUBLE_EQ(n.Value(i, 0), 10.0 + c.readingsAtX[i]) << c.what;
            }
        }
    }
}

TEST(GridFromPositions, FlaggedValuesAreLeftOutAndTheHoleFilled) {
    auto doc = MakeGridSurvey({{0.0, 0.0, 0}, {2.0, 0.0, 2}}, {10.0, 99.0, 14.0});
    doc->m_pReadingArray->FlagValue(1, 0);
    SetSurveyBox(*doc, 0, 0, 2, 1);
    GridNodes n = Counts(3, 2);
    ASSERT_EQ(GridFromPositions(n, *doc, 0), 1);
    EXPECT_DOUBLE_EQ(n.Value(1, 0), 12.0);
    EXPECT_EQ(n.Reading(1, 0), 0);
}

TEST(GridFromPositions, KvrValuesOfTheMissingMarkSetIndicesButNoValue) {
    for (int kvr : {0, 1}) {
        auto doc = MakeGridSurvey({{1.0, 1.0, 0}, {1.0, 1.0, 0}}, {1e23});
        doc->m_bKvrDatabase = kvr;
        SetSurveyBox(*doc, 0, 0, 2, 2);
        GridNodes n = Counts(3, 3);
        ASSERT_EQ(GridFromPositions(n, *doc, 0), 1);
        EXPECT_EQ(n.Reading(1, 1), 0) << kvr;
        EXPECT_EQ(n.Value(1, 1) < kGridBlank, !kvr) << kvr;
    }
}

TEST(GridFromPositions, NearerSampleWinsAndEveryFlaggedSampleLabelsItsNode) {
    // Readings 0 (0.6 m from the node), 1 (0.2 m) and 2 (0.4 m) all fall into the cell of
    // node (1, 1); readings 0 and 2 carry user flags 4 and 0.
    auto doc = MakeGridSurvey({{1.6, 1.0, 0}, {1.6, 1.0, 0}, {1.2, 1.0, 1}, {1.2, 1.0, 1}, {1.4, 1.0, 2}, {1.4, 1.0, 2}},
                              {10.0, 20.0, 30.0});
    doc->m_pReadingArray->SetUserFlag(0, 4);
    doc->m_pReadingArray->SetUserFlag(2, 0);
    SetSurveyBox(*doc, 0, 0, 2, 2);
    GridNodes n = Counts(3, 3);
    ASSERT_EQ(GridFromPositions(n, *doc, 0), 1);
    EXPECT_DOUBLE_EQ(n.Value(1, 1), 20.0);
    EXPECT_EQ(n.Reading(1, 1), 1);
    std::vector<std::string> texts;
    for (const NodeLabel& l : n.labels) {
        EXPECT_EQ(l.i, 1);
        EXPECT_EQ(l.j, 1);
        texts.push_back(l.text);
    }
    // One label per sample of a flagged reading, winner or not: readings 0 and 2 are each
    // sampled twice (once by their own zero-length pair, once by the pair joining them to
    // reading 1).
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "5"), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "1"), 2);

    // A new gridding starts without the old labels.
    doc->m_pReadingArray->SetUserFlag(0, -1);
    doc->m_pReadingArray->SetUserFlag(2, -1);
    ASSERT_EQ(GridFromPositions(n, *doc, 0), 1);
    EXPECT_TRUE(n.labels.empty());
}

TEST(GridFromPositions, ZeroExtentAxisGetsACellOfOneUnit) {
    auto doc = MakeGridSurvey({{5.0, 0.0, 0}, {5.0, 4.0, 1}}, {1.0, 2.0});
    GridNodes n = Counts(5, 5);
    ASSERT_EQ(GridFromPositions(n, *doc, 0), 1);
    EXPECT_DOUBLE_EQ(n.cellX, 1.0);
    EXPECT_DOUBLE_EQ(n.cellY, 1.0);
    EXPECT_DOUBLE_EQ(n.Value(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(n.Value(0, 4), 2.0);
    EXPECT_DOUBLE_EQ(n.Value(0, 2), 1.5);
}

TEST(GridFromPositions, UserSetWidthsStayAndBlankOnesAreDerived) {
    auto doc = MakeGridSurvey({{0.0, 0.0, 0}, {9.0, 3.0, 1}}, {1.0, 2.0});
    GridNodes n = Counts(10, 4);
    ASSERT_EQ(GridFromPositions(n, *doc, 0), 1);
    EXPECT_DOUBLE_EQ(n.cellX, 1.0);
    EXPECT_DOUBLE_EQ(n.cellY, 1.0);
    n.cellX = 2.5;
    ASSERT_EQ(GridFromPositions(n, *doc, 0), 1);
    EXPECT_DOUBLE_EQ(n.cellX, 2.5);
    ComputeGridSpacing(n, *doc);
    EXPECT_DOUBLE_EQ(n.cellX, 1.0);
}

// Gap filling on hand-made columns: values at the given rows, the rest blank.
TEST(FillGaps, InnerRunsAreLinearWithIndicesFromTheNearerHalfAndOuterHolesStayBlank) {
    GridNodes n = Counts(1, 9);
    n.Reset();
    auto set = [&](int j, double v, int index) {
        n.value[j] = v;
        n.position[j] = index;
        n.reading[j] = index * 10;
    };
    set(1, 10.0, 1);
    set(7, 22.0, 7);  // five blanks between rows 1 and 7
    FillGaps(n);
    EXPECT_EQ(n.value[0], kGridBlank);
    EXPECT_EQ(n.value[8], kGridBlank);
    EXPECT_EQ(n.reading[0], -1);
    const int expectedFrom[] = {1, 1, 1, 7, 7};
    for (int t = 0; t < 5; ++t) {
        EXPECT_DOUBLE_EQ(n.value[2 + t], 10.0 + (t + 1) * 12.0 / 6) << t;
        EXPECT_EQ(n.position[2 + t], expectedFrom[t]) << t;
        EXPECT_EQ(n.reading[2 + t], expectedFrom[t] * 10) << t;
    }
}

TEST(FillGaps, RowsAreFilledAfterColumns) {
    GridNodes n = Counts(3, 3);
    n.Reset();
    n.value[n.Index(0, 0)] = 0.0;
    n.value[n.Index(0, 2)] = 2.0;
    n.value[n.Index(2, 2)] = 6.0;
    FillGaps(n);
    EXPECT_DOUBLE_EQ(n.Value(0, 1), 1.0);  // column 0
    EXPECT_DOUBLE_EQ(n.Value(1, 2), 4.0);  // row 2
    EXPECT_EQ(n.Value(1, 1), kGridBlank);  // row 1 has no value after column 0
    EXPECT_EQ(n.Value(2, 0), kGridBlank);
}

}  // namespace
}  // namespace tarvex
