#include "views/plots/grid/grid_from_positions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

TEST(NodeIndexOf, TakesTheNearestNode) {
    struct Case {
        double offset, cell;
        int index;
    } cases[] = {
        // -0.5 is half a cell before the origin, still node 0; 1.1 / (1.1 / 7) is
        // 6.999999999999999 in doubles, still node 7.
        {0.49, 1.0, 0},      {0.5, 1.0, 1},     {2.9999, 1.0, 3},      {2.4999, 1.0, 2},
        {-0.5, 1.0, 0},      {-0.51, 1.0, -1},  {3.0, 1.0, 3},         {1.1, 1.1 / 7, 7},
        {0.7, 0.7 / 57, 57}, {2.3, 2.3 / 7, 7}, {1e300, 1.0, INT_MAX}, {-1e300, 1.0, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NodeIndexOf(c.offset, c.cell), c.index) << c.offset << " / " << c.cell;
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

TEST(GridFromPositions, SampleWithinHalfACellOutsideTheGridLandsInTheEdgeNode) {
    auto doc = MakeGridSurvey({{-0.5, -0.4, 0}, {-0.6, 5.0, 1}, {10.4, 10.45, 2}, {10.6, 3.0, 3}},
                              {5.0, 7.0, 9.0, 11.0});
    SetSurveyBox(*doc, 0, 0, 10, 10);
    GridNodes n = Counts(11, 11);
    ASSERT_EQ(GridFromPositions(n, *doc, 0), 1);
    EXPECT_DOUBLE_EQ(n.Value(0, 0), 5.0);
    EXPECT_DOUBLE_EQ(n.Value(10, 10), 9.0);
    EXPECT_EQ(Filled(n), 2);  // the points more than half a cell to the left and right are dropped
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

// Two lines of end marks, three readings each: the second line's start mark carries the
// first line's last reading (nothing was logged between the lines), which stays at the end
// of the first line instead of showing at the start of the second.
TEST(GridFromPositions, TheReadingALineStartsWithStaysAtTheEndOfTheLineBefore) {
    auto doc =
        MakeGridSurvey({{0.0, 0.0, -1, 1}, {3.0, 0.0, 2, 1}, {0.0, 1.0, 2, 2}, {3.0, 1.0, 5, 2}},
                       {10.0, 11.0, 12.0, 13.0, 14.0, 15.0});
    GridNodes n = Counts(4, 2);
    ASSERT_EQ(GridFromPositions(n, *doc, 0), 1);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(n.Reading(i, 0), i - 1) << i;
        EXPECT_EQ(n.Reading(i, 1), i + 2) << i;
    }
    EXPECT_EQ(n.Value(0, 1), kGridBlank);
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
    // Readings 0 (0.3 m from the node), 1 (0.2 m) and 2 (0.4 m) all fall into the cell of
    // node (1, 1); readings 0 and 2 carry user flags 4 and 0.
    auto doc = MakeGridSurvey(
        {{0.7, 1.0, 0}, {0.7, 1.0, 0}, {1.2, 1.0, 1}, {1.2, 1.0, 1}, {1.4, 1.0, 2}, {1.4, 1.0, 2}},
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

// A plane surveyed along lines 5 m apart with a reading every metre, gridded on 100 x 100
// nodes whose cells (about 1.01 m) do not match the reading step: every node holds the
// plane at the node's own coordinates within what the nearest reading (at most half a cell
// away in x and in y) can differ from it, and errors do not lean to one side. The survey
// lies along x, along y and turned off the axes; its positions are one per reading, or
// only a mark at each end of a line with the readings spread between them.
TEST(GridFromPositions, PlaneComesBackAtTheNodesWhateverTheLinesDirection) {
    auto plane = [](double x, double y) { return 48000.0 + 2.0 * x + 0.5 * y; };
    struct Case {
        double degrees;
        bool endMarksOnly;
    } cases[] = {{0.0, false},    {90.0, false}, {30.0, false},
                 {-117.0, false}, {0.0, true},   {30.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees" +
                     (c.endMarksOnly ? ", end marks only" : ""));
        const double a = c.degrees * M_PI / 180.0;
        std::vector<test::SurveyPoint> points;
        std::vector<double> values;
        auto point = [&](double u, double v, int reading, int line) {
            const double x = u * std::cos(a) - v * std::sin(a),
                         y = u * std::sin(a) + v * std::cos(a);
            points.push_back({x, y, reading, line});
            return plane(x, y);
        };
        for (int line = 0; line <= 20; ++line) {
            const double v = 5.0 * line;
            // A mark's reading index is that of the last reading logged before it.
            if (c.endMarksOnly) point(0.0, v, static_cast<int>(values.size()) - 1, line + 1);
            for (int k = 1; k <= 100; ++k) {
                const int reading = static_cast<int>(values.size());
                values.push_back(point(k, v, reading, line + 1));
                if (c.endMarksOnly) points.pop_back();
            }
            if (c.endMarksOnly) point(100.0, v, static_cast<int>(values.size()) - 1, line + 1);
        }
        auto doc = MakeGridSurvey(points, values);
        GridNodes n = Counts(100, 100);
        ASSERT_EQ(GridFromPositions(n, *doc, 0), 1);
        const test::ErrorSummary errors = test::NodeErrors(n, plane);
        // The nearest reading's offset in x and in y, and the stored centimetres.
        EXPECT_GT(errors.count, 2000);
        EXPECT_EQ(errors.Beyond(2.0 * n.cellX / 2 + 0.5 * n.cellY / 2 + 0.01, 0.1), "");
    }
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
