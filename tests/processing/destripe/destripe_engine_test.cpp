/*
 * Tests CDestripe from its grid of cells to the corrections it finds for each survey line. The
 * calls build on each other: SetGrid, AddPoint, MakeLinkRays, Link and BuildLineTable come before
 * Iterate, while ClassifyLines precedes Statistics. StripedLines runs the preparation in its
 * constructor, so the iteration tests start from a linked engine with a known stripe. Subclasses
 * also override the progress callbacks to observe or stop the long loops.
 */
#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "processing/destripe/destripe.h"

namespace tarvex {
namespace {

using Points = std::vector<std::pair<int, int>>;

TEST(DestripeGrid, ACellKeepsThePointNearestItsLowerLeftCornerAndTheFirstOnATie) {
    struct Case {
        std::pair<double, double> first, second;
        double firstValue, secondValue, kept;
    };
    // Squared distances to the corner (0, 0) are 0.08 against 1.28 in the first two cases, and
    // 0.25 for both points in the third.
    const Case cases[] = {
        {{0.2, 0.2}, {0.8, 0.8}, 1, 2, 1},  // nearer one first
        {{0.8, 0.8}, {0.2, 0.2}, 1, 2, 2},  // nearer one second
        {{0.5, 0.0}, {0.0, 0.5}, 1, 2, 1},  // equal distance: the first stays
    };
    for (const Case& c : cases) {
        CDestripe engine;
        ASSERT_GT(engine.SetGrid(0, 0, 10, 2, 1, 1), 0);
        EXPECT_EQ(engine.AddPoint(c.first.first, c.first.second, c.firstValue, 1), 0);
        EXPECT_EQ(engine.AddPoint(c.second.first, c.second.second, c.secondValue, 2), 0);
        const std::string dump = engine.DumpCells();
        char expected[64];
        std::snprintf(expected, sizeof expected, "%lf\n", c.kept);
        EXPECT_NE(dump.find(expected), std::string::npos) << dump;
        // Each occupied cell makes one line of the dump, so the first line break must also be the
        // last character.
        EXPECT_EQ(dump.find('\n'), dump.size() - 1) << "one occupied cell";
    }
}

TEST(DestripeGrid, PointsUpToOneCellBelowTheCornerFallIntoTheFirstColumnAndRow) {
    CDestripe engine;
    // Both ends count: 0 to 9 in steps of 1 makes 10 columns and 10 rows.
    ASSERT_EQ(engine.SetGrid(0, 0, 9, 9, 1, 1), 100);
    double cx = -1, cy = -1;
    // The index behaves like truncation toward zero: -0.5 and -0.9 both become 0, while -1.0 is
    // outside. At the upper end 9.5 still belongs to column 9 and 10.0 does not.
    EXPECT_EQ(engine.CellIndex(-0.5, -0.9, &cx, &cy), 0);
    EXPECT_EQ(cx, 0.0);
    EXPECT_EQ(engine.CellIndex(-1.0, 0, nullptr, nullptr), -1);
    EXPECT_EQ(engine.CellIndex(9.5, 9.5, nullptr, nullptr), 99);
    EXPECT_EQ(engine.CellIndex(10.0, 0, nullptr, nullptr), -1);
    EXPECT_EQ(engine.AddPoint(50, 50, 1, 1), -1);
}

TEST(DestripeGrid, UnusableCellSizesAndGridsAreRefusedBeforeAllocating) {
    struct Case {
        double x2, dx;
    };
    // NaN fails every ordered comparison, so a plain test for dx <= 0 would let it through. 1e12 /
    // 1e-6 asks for about 1e18 columns, and 0.5 / 1 leaves a single cell.
    for (const Case c :
         {Case{10, 0}, Case{10, -1}, Case{10, NAN}, Case{1e12, 1e-6}, Case{0.5, 1}}) {
        CDestripe engine;
        EXPECT_EQ(engine.SetGrid(0, 0, c.x2, c.x2, c.dx, c.dx), 0) << c.x2 << " " << c.dx;
        // After a refusal the state is 1 and the later calls answer with -1 or 0.0 rather than
        // touching a grid.
        EXPECT_EQ(engine.state(), 1);
        EXPECT_EQ(engine.AddPoint(0, 0, 1, 1), -1);
        EXPECT_EQ(engine.MakeLinkRays(90), -1);
        EXPECT_EQ(engine.Iterate(10, 0.1), -1);
        EXPECT_EQ(engine.GetLineCorrection(1), 0.0);
    }
    // A second grid of a single cell does not leave the first grid behind new corners.
    CDestripe engine;
    ASSERT_GT(engine.SetGrid(0, 0, 10, 10, 1, 1), 0);
    EXPECT_EQ(engine.SetGrid(0, 0, 0.5, 0.5, 1, 1), 0);
    EXPECT_EQ(engine.state(), 1);
    EXPECT_EQ(engine.CellIndex(5, 5, nullptr, nullptr), -1);
}

TEST(DestripeRays, RasterLineEmitsTheOriginTwiceAndEndsAtTheTarget) {
    EXPECT_EQ(RasterLine(0, 0, 3, 1), (Points{{0, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 1}}));
    const Points down = RasterLine(0, 0, -2, -4);
    // Four steps along the longer axis, plus the origin twice, make six points.
    ASSERT_EQ(down.size(), 6u);
    EXPECT_EQ(down.back(), std::make_pair(-2, -4));
}

TEST(DestripeRays, Azimuth90LinksEachCellEastForwardAndWestBackward) {
    CDestripe engine;
    ASSERT_GT(engine.SetGrid(0, 0, 9, 2, 1, 1), 0);
    for (double x : {1.0, 4.0, 8.0}) engine.AddPoint(x, 1, 0, static_cast<int>(x));
    engine.AddPoint(4, 0, 0, 9);  // below the middle: never on an east-west ray
    ASSERT_EQ(engine.MakeLinkRays(90), 0);
    // The square root of 109 plus 1 is 11.44, cut to 11, so a ray is longer than the grid's
    // diagonal.
    EXPECT_EQ(engine.forwardRay().back(), std::make_pair(11, 0));  // L = sqrt(10² + 3²) + 1
    EXPECT_EQ(engine.backwardRay().back(), std::make_pair(-11, 0));
    EXPECT_EQ(engine.Link(), engine.ny());
    auto index = [&](double x, double y) { return engine.CellIndex(x, y, nullptr, nullptr); };
    int forward = 0, backward = 0;
    ASSERT_TRUE(engine.Neighbours(index(4, 1), &forward, &backward));
    EXPECT_EQ(forward, index(8, 1));
    EXPECT_EQ(backward, index(1, 1));
    ASSERT_TRUE(engine.Neighbours(index(1, 1), &forward, &backward));
    EXPECT_EQ(forward, index(4, 1));
    // -1 marks a side on which the ray meets no occupied cell.
    EXPECT_EQ(backward, -1);
    ASSERT_TRUE(engine.Neighbours(index(4, 0), &forward, &backward));
    EXPECT_EQ(forward, -1);
    EXPECT_EQ(backward, -1);
}

// Three east-west lines; the middle one stands `offset` above its flat neighbours.
class StripedLines : public CDestripe {
public:
    explicit StripedLines(double offset) {
        SetGrid(0, 0, 9, 2, 1, 1);
        for (int line = 0; line < 3; ++line)
            for (int x = 0; x < 10; ++x) AddPoint(x, line, line == 1 ? offset : 0.0, 10 + line);
        MakeLinkRays(0);  // across the lines: north
        Link();
        BuildLineTable();
    }
    int iterations = 0;
    // Iterations count from 0, so -1 never matches and the loop runs on.
    int stopAt = -1;

protected:
    // A non-zero answer ends the loop after the current iteration; stopAt = 4 therefore gives a
    // count of 5.
    int OnIterate(int i, int, double, double, double) override {
        iterations = i + 1;
        return i == stopAt;
    }
};

TEST(DestripeIterations, AMiddleLineAboveItsNeighboursMovesDownToThemAndTheOuterLinesStay) {
    StripedLines engine(1.0);
    engine.SetMaxChange(10);
    ASSERT_EQ(engine.Iterate(100, 0.1), 1);
    // Reaching the level of the neighbours does not end the loop. The correction moves in steps of
    // 0.1, so it is only expected to lie within one step of -1.
    EXPECT_EQ(engine.iterations, 100);
    EXPECT_LE(std::fabs(engine.GetLineCorrection(11) + 1.0), 0.1 + 1e-9);
    EXPECT_EQ(engine.GetLineCorrection(10), 0.0);
    EXPECT_EQ(engine.GetLineCorrection(12), 0.0);
    EXPECT_EQ(engine.GetLineCorrection(99), 0.0);  // not a line of the table
}

TEST(DestripeIterations, TheLimitTheCallbackAndAZeroMaximumEndTheLoop) {
    StripedLines limited(10.0);
    // The offset of 10 is far out of reach, so only the limit can stop this run: the corrections
    // go 0.1, 0.2, 0.3.
    limited.SetMaxChange(0.25);
    limited.Iterate(200, 0.1);
    EXPECT_EQ(limited.iterations, 3);  // 0.3 is the first correction beyond 0.25
    EXPECT_NEAR(limited.maxCorrection(), 0.3, 1e-9);

    StripedLines stopped(10.0);
    stopped.stopAt = 4;
    stopped.Iterate(200, 0.1);
    EXPECT_EQ(stopped.iterations, 5);

    StripedLines none(10.0);
    // A maximum of 0 still returns 1, but the callback is not called and no line moves.
    EXPECT_EQ(none.Iterate(0, 0.1), 1);
    EXPECT_EQ(none.iterations, 0);
    EXPECT_EQ(none.GetLineCorrection(11), 0.0);
}

TEST(DestripeIterations, StatisticsGiveOneExactLinePerSurveyLine) {
    StripedLines engine(1.0);
    engine.ClassifyLines();
    EXPECT_EQ(engine.Statistics(),
              "1  10    0 0 0 0.000000 0.000000\r\n"
              "2  11    0 0 10 1.000000 0.000000\r\n"
              "3  12    0 0 0 0.000000 0.000000\r\n");
    EXPECT_EQ(engine.maxDisbalance(), 1.0);
    // The outer lines count in the average: (0 + 1 + 0) / 3.
    EXPECT_NEAR(engine.averageDisbalance(), 1.0 / 3.0, 1e-12);
}

TEST(DestripeIterations, BlankValuesNeverCountAsExtremes) {
    StripedLines engine(CDestripe::kBlank);
    engine.ClassifyLines();
    // The ten blank points land in the second count; compared as plain numbers they would stand
    // above both neighbours and land in the third.
    EXPECT_NE(engine.Statistics().find("2  11    0 10 0 "), std::string::npos)
        << engine.Statistics();
}

// Answers 7 from half way on, a value distinct enough to show that Link passes the callback's own
// answer back.
class CancelledLinking : public CDestripe {
protected:
    int OnLinkProgress(int percent) override { return percent >= 50 ? 7 : 0; }
};

TEST(DestripeRays, ANonZeroProgressAnswerCancelsTheLinking) {
    CancelledLinking engine;
    engine.SetGrid(0, 0, 9, 9, 1, 1);
    engine.AddPoint(1, 1, 0, 1);
    engine.MakeLinkRays(0);
    EXPECT_EQ(engine.Link(), 7);
    // Cancelling leaves the same state as a refused grid.
    EXPECT_EQ(engine.state(), 1);
}

}  // namespace
}  // namespace tarvex
