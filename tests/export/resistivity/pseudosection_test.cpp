/*
 * Exercises BuildPseudosection, which turns a document's scattered resistivity points into a
 * regular grid, together with FillNodeIndices and GetAverageLineDirection. The build tests load
 * points with a simple known formula through Fill, run the build, and compare grid nodes with
 * values worked out by hand. The build empties the document's point arrays, on the failures
 * checked here as well as on success, so a test that builds twice must fill twice. Grid values lie
 * row by row: column c of row r is at c + r * columns. ScriptedMessages collects the messages
 * raised, so a test can also require silence.
 */
#include "export/resistivity/pseudosection.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "export/resistivity/average_line_direction.h"
#include "positioning/paths/polyline_path.h"
#include "resv_survey_fixture.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

using test::ResvSurvey;
using test::ScriptedMessages;

struct Point {
    double x, y, n, rho;
};

// Loads the points into the document's parallel arrays, which must stay equally long because one
// index addresses a point in all of them. Reading indices count from 0 and position indices from
// 100, so a test can tell whether the two were swapped. The line list starts with its length: {2,
// 0, 1} means the two line notes 0 and 1, one for each entry of the receiver list.
void Fill(SurveyDoc& doc, const std::vector<Point>& points, int kind, bool log10 = false) {
    doc.m_pResvX.clear();
    doc.m_pResvY.clear();
    doc.m_pResvNFactor.clear();
    doc.m_pResvRho.clear();
    doc.m_pResvReadingIndex.clear();
    doc.m_pResvPositionIndex.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        doc.m_pResvX.push_back(points[i].x);
        doc.m_pResvY.push_back(points[i].y);
        doc.m_pResvNFactor.push_back(points[i].n);
        doc.m_pResvRho.push_back(points[i].rho);
        doc.m_pResvReadingIndex.push_back(static_cast<int>(i));
        doc.m_pResvPositionIndex.push_back(static_cast<int>(100 + i));
    }
    doc.m_nResvPoints = static_cast<int>(points.size());
    doc.m_iPseudoSection = kind;
    doc.m_bResvLog10 = log10;
    doc.m_pResvLineList = {2, 0, 1};
    doc.m_pResvReceiverList = {0, 0};
}

// Points along X from 0 to 10 every metre at n factors 1 and 2, Ro = 10 + x + 5 n.
std::vector<Point> TwoLevels(double y = 100.0) {
    // All of level n = 1 comes before level n = 2, so the point at x has index x + 11 * (n - 1);
    // the index checks rely on this order.
    std::vector<Point> points;
    for (int n = 1; n <= 2; ++n)
        for (int x = 0; x <= 10; ++x)
            points.push_back({double(x), y, double(n), 10.0 + x + 5.0 * n});
    return points;
}

// Samples the count and three of the arrays Fill loads; Y, n factor and position index are not
// looked at.
bool PointsReleased(const SurveyDoc& doc) {
    return doc.m_nResvPoints == 0 && doc.m_pResvX.empty() && doc.m_pResvRho.empty() &&
           doc.m_pResvReadingIndex.empty();
}

TEST(BuildPseudosection, AlongXPutsTheSmallestNFactorInTheTopRow) {
    ScriptedMessages messages;
    ResvSurvey survey;
    Fill(survey.doc, TwoLevels(), kResvAlongX);
    TPseudosectionGrid grid;
    ASSERT_EQ(BuildPseudosection(survey.doc, 11, 3, nullptr, grid), 1);
    EXPECT_TRUE(messages.requests().empty());
    EXPECT_TRUE(PointsReleased(survey.doc));
    // The leading count of {2, 0, 1} is dropped: the grid takes over the two notes and the
    // document's list is left empty.
    EXPECT_EQ(grid.lineNotes, (std::vector<int>{0, 1}));
    EXPECT_TRUE(survey.doc.m_pResvLineList.empty());
    ASSERT_EQ(grid.table.size(), 1u);
    EXPECT_DOUBLE_EQ(grid.table[0], 100.0);  // the mean of Y across the section
    // Rows hold the negated n factor in ascending order, so n = 2 gives -2 at row 0 and n = 1
    // gives -1 at row 2. The middle row at -1.5 lies halfway between the levels, hence 20.5
    // between 23 and 18 below.
    EXPECT_EQ(grid.rowY, (std::vector<double>{-2.0, -1.5, -1.0}));
    EXPECT_DOUBLE_EQ(grid.columnX[10], 10.0);
    // Row 2 is n = 1: Ro = 15 + x; row 0 is n = 2.
    EXPECT_NEAR(grid.value[3 + 2 * 11], 18.0, 1e-9);
    EXPECT_NEAR(grid.value[3 + 0 * 11], 23.0, 1e-9);
    EXPECT_NEAR(grid.value[3 + 1 * 11], 20.5, 1e-9);
    // The point at x = 3, n = 1 was the fourth: reading 3, position 103.
    EXPECT_EQ(grid.readingIndex[3 + 2 * 11], 3);
    EXPECT_EQ(grid.positionIndex[3 + 2 * 11], 103);
    // The middle row has no point of its own: it takes its indices from the next row.
    EXPECT_EQ(grid.readingIndex[3 + 1 * 11], 3);
}

// With every point at n = 1 there is no vertical extent to grid. The build returns 0 with a single
// message that names the shared n factor, and still releases the points.
TEST(BuildPseudosection, OneNFactorCannotBeAssembled) {
    ScriptedMessages messages;
    ResvSurvey survey;
    std::vector<Point> points = TwoLevels();
    for (Point& p : points) p.n = 1.0;
    Fill(survey.doc, points, kResvAlongX);
    TPseudosectionGrid grid;
    EXPECT_EQ(BuildPseudosection(survey.doc, 11, 3, nullptr, grid), 0);
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.last(),
              "Can not assemble data to draw presudosection.\nCheck if lines you selected for "
              "presudosection "
              "have different\nN-factors and axis orientation.\n\nEvery line selected has the n "
              "factor 1 (S / C "
              "of its geometry): a pseudosection needs lines of at least two different n factors.");
    EXPECT_TRUE(PointsReleased(survey.doc));
}

TEST(BuildPseudosection, StraightLineDistancesStartAtZero) {
    ScriptedMessages messages;
    // The kind changes during this build: distances along the line replace X, after which document
    // and grid both report kResvAlongX.
    ResvSurvey survey(2, 4.0, 10.0, 0.5, 100.0);
    std::vector<Point> points = TwoLevels();
    for (Point& p : points) p.x += 500.0;  // far from the origin: the distances still start at 0
    Fill(survey.doc, points, kResvAlongLine);
    TPseudosectionGrid grid;
    ASSERT_EQ(BuildPseudosection(survey.doc, 11, 3, nullptr, grid), 1);
    EXPECT_EQ(survey.doc.m_iPseudoSection, kResvAlongX);
    EXPECT_EQ(grid.kind, kResvAlongX);
    EXPECT_DOUBLE_EQ(grid.xmin, 0.0);
    EXPECT_NEAR(grid.xmax, 10.0, 1e-9);
    // Ro was computed before the 500 m shift, so the first column at n = 1 still expects 10 + 0 +
    // 5 = 15.
    EXPECT_NEAR(grid.value[0 + 2 * 11], 15.0, 1e-9);
}

TEST(BuildPseudosection, AlongPathMeasuresDistanceOnThePath) {
    ScriptedMessages messages;
    ResvSurvey survey;
    CPolylinePath path;
    // The path starts 5 m before the first point, so x = 0 lies at distance 5 and x = 10 at
    // distance 15.
    path.AddPoint(-5.0, 100.0);
    path.AddPoint(20.0, 100.0);
    Fill(survey.doc, TwoLevels(), kResvAlongPath);
    TPseudosectionGrid grid;
    ASSERT_EQ(BuildPseudosection(survey.doc, 11, 3, &path, grid), 1);
    EXPECT_DOUBLE_EQ(grid.xmin, 5.0);
    EXPECT_DOUBLE_EQ(grid.xmax, 15.0);

    // The first build released the points. Without this refill the second call would fail for lack
    // of points and never reach the missing path.
    Fill(survey.doc, TwoLevels(), kResvAlongPath);
    EXPECT_EQ(BuildPseudosection(survey.doc, 11, 3, nullptr, grid), 0);
    EXPECT_TRUE(messages.Saw("Failure reading path points"));
    EXPECT_TRUE(PointsReleased(survey.doc));
}

TEST(BuildPseudosection, Log10LeavesNonPositiveResistivitiesBlank) {
    ScriptedMessages messages;
    ResvSurvey survey;
    std::vector<Point> points = TwoLevels();
    // Covers both kinds of value that have no logarithm: Ro is 0 at x = 1 and -5 at x = 0 and x =
    // 2, all on the n = 1 level.
    for (Point& p : points)
        if (p.n == 1.0 && p.x <= 2.0) p.rho = p.x == 1.0 ? 0.0 : -5.0;
    Fill(survey.doc, points, kResvAlongX, true);
    TPseudosectionGrid grid;
    ASSERT_EQ(BuildPseudosection(survey.doc, 11, 3, nullptr, grid), 1);
    for (int x = 0; x <= 2; ++x) EXPECT_EQ(grid.value[x + 2 * 11], kPseudosectionBlank) << x;
    // Column 5 is away from the blanks, so its nodes hold the logarithm of the plain formula: 10 +
    // 5 + 5 = 20 at n = 1 and 25 at n = 2.
    EXPECT_NEAR(grid.value[5 + 2 * 11], std::log10(20.0), 1e-12);
    EXPECT_NEAR(grid.value[5 + 0 * 11], std::log10(25.0), 1e-12);
}

TEST(BuildPseudosection, PlanCollectsAtMostOneHundredNFactors) {
    ScriptedMessages messages;
    ResvSurvey survey;
    // The 150 points fill a lattice of 15 columns and 10 rows, one per grid node, and each has its
    // own n factor from 1 to 150, which overruns the table's limit of 100.
    std::vector<Point> points;
    for (int i = 0; i < 150; ++i)
        points.push_back({double(i % 15), double(i / 15), 1.0 + i, 50.0 + i});
    Fill(survey.doc, points, kResvPlan);
    TPseudosectionGrid grid;
    ASSERT_EQ(BuildPseudosection(survey.doc, 15, 10, nullptr, grid), 1);
    ASSERT_EQ(grid.table.size(), 100u);
    EXPECT_DOUBLE_EQ(grid.table.back(), 100.0);
    // A plan keeps Y upward.
    EXPECT_DOUBLE_EQ(grid.rowY.front(), 0.0);
    // Y = 9 occurs only from point 135 on, whose n factors are beyond the hundredth, so points
    // missing from the table still count towards the extent.
    EXPECT_DOUBLE_EQ(grid.rowY.back(), 9.0);
    // Column 4 of row 2 is point 4 + 2 * 15 = 34, with Ro = 50 + 34.
    EXPECT_NEAR(grid.value[4 + 2 * 15], 50.0 + 34, 1e-9);
}

TEST(BuildPseudosection, NoPointsBuildsNothingSilently) {
    ScriptedMessages messages;
    ResvSurvey survey;
    TPseudosectionGrid grid;
    EXPECT_EQ(BuildPseudosection(survey.doc, 11, 3, nullptr, grid), 0);
    EXPECT_TRUE(messages.requests().empty());
}

TEST(FillNodeIndices, SplitsEachGapHalfWayDownColumnsThenAcrossRows) {
    // One column of 6 nodes with indices at rows 0 and 5; then a row of 4 with one index.
    std::vector<int> reading = {7, -1, -1, -1, -1, 9}, position = reading;
    // A value of -1 marks a node without an index. The five steps between rows 0 and 5 do not
    // halve evenly, and the extra node goes to the later index.
    FillNodeIndices(1, 6, reading, position);
    EXPECT_EQ(reading, (std::vector<int>{7, 7, 9, 9, 9, 9}));  // m = 2: rows 1 take 7, 2-4 take 9
    std::vector<int> row = {-1, 4, -1, -1}, rowPositions = row;
    FillNodeIndices(4, 1, row, rowPositions);
    EXPECT_EQ(row, (std::vector<int>{-1, 4, -1, -1}));  // nothing beyond the outermost index
}

TEST(GetAverageLineDirection, OppositeLinesAverageToOneDirection) {
    ResvSurvey survey(2, 4.0, 10.0, 0.5, 100.0);  // line 0 walks east, line 1 west
    TAverageLineDirection d;
    const std::vector<int> notes = {0, 1};
    ASSERT_EQ(GetAverageLineDirection(survey.doc, notes, d), 1);
    // The unit vectors (1, 0) and (-1, 0) would cancel in a plain sum, so opposite lines have to
    // be turned the same way before averaging.
    EXPECT_DOUBLE_EQ(d.nx, 1.0);
    EXPECT_DOUBLE_EQ(d.ny, 0.0);
    EXPECT_DOUBLE_EQ(d.xAverage, 5.0);
    EXPECT_DOUBLE_EQ(d.yAverage, 102.0);
    // Each line's own direction is the way it was walked.
    EXPECT_DOUBLE_EQ(d.lineX[0], 1.0);
    EXPECT_DOUBLE_EQ(d.lineX[1], -1.0);
    // With no line notes there is nothing to average, and the call returns 0.
    EXPECT_EQ(GetAverageLineDirection(survey.doc, std::vector<int>{}, d), 0);
}

}  // namespace
}  // namespace tarvex
