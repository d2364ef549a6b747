#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/grid/grid_orientation.h"
#include "survey_fixture.h"

namespace tarvex::test {
namespace {

using Points = std::vector<std::pair<double, double>>;

Points AllPoints(const Survey& s) {
    Points out;
    for (int i = 0; i <= s.positions.GetLastIndex(); ++i) out.emplace_back(s.X(i), s.Y(i));
    return out;
}

// Line 1 = positions 0-2 with marks 1, 1, 2; line 2 = positions 3-4 with marks 1, 2.
void TwoLineSurvey(Survey& s) {
    s.Add({{1, 1, 0, 0}, {1, 1, 0, 0}, {1, 2, 0, 0}, {2, 1, 0, 0}, {2, 2, 0, 0}});
    s.grid.BuildLines();
}

TEST(LayOutPositions, FirstRecordedPositionLandsOnTheOrigin) {
    Survey s;
    TwoLineSurvey(s);
    ASSERT_EQ(s.grid.LayOutPositions(0, 0, 2000, 500, 0, 0, 0, 0), 1);
    EXPECT_EQ(AllPoints(s), (Points{{2000, 500}, {2000, 500}, {0, 500}, {2000, 0}, {0, 0}}));
    const TIntRect b = s.grid.GetBounds();
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.right, 2000);
    EXPECT_EQ(b.top, 500);
    EXPECT_EQ(b.bottom, 0);
}

TEST(LayOutPositions, AlongYSwapsTheAxes) {
    Survey s;
    TwoLineSurvey(s);
    s.grid.LayOutPositions(100, 300, 2000, 500, 1, 0, 0, 0);
    EXPECT_EQ(AllPoints(s),
              (Points{{600, 2300}, {600, 2300}, {600, 300}, {100, 2300}, {100, 300}}));
}

TEST(LayOutPositions, BidirectionalMirrorsEveryOtherLine) {
    Survey s{{1, 1, 0, 0}, {1, 2, 0, 0}, {1, 3, 0, 0}, {2, 1, 0, 0}, {2, 2, 0, 0},
             {2, 3, 0, 0}, {3, 1, 0, 0}, {3, 2, 0, 0}, {3, 3, 0, 0}};
    s.grid.BuildLines();
    s.grid.LayOutPositions(0, 0, 100, 10, 0, 1, 0, 0);
    // The last line (walked first) keeps its direction, the one before it is reversed.
    EXPECT_EQ(AllPoints(s), (Points{{200, 20},
                                    {100, 20},
                                    {0, 20},
                                    {0, 10},
                                    {100, 10},
                                    {200, 10},
                                    {200, 0},
                                    {100, 0},
                                    {0, 0}}));
}

TEST(LayOutPositions, TwoPointRuleUsesItsOwnSpacingForLinesOfTwoRecords) {
    Survey s{{1, 1, 0, 0}, {1, 2, 0, 0}, {2, 1, 0, 0}, {2, 2, 0, 0}, {2, 3, 0, 0}};
    s.grid.BuildLines();
    s.grid.LayOutPositions(0, 0, 100, 10, 0, 0, 1, 750);
    EXPECT_EQ(AllPoints(s), (Points{{750, 10}, {0, 10}, {200, 0}, {100, 0}, {0, 0}}));
}

TEST(LayOutStations, StepsOncePerPosition) {
    Survey s;
    TwoLineSurvey(s);
    s.grid.LayOutStations(0, 0, 2000, 500, 0, 0);
    EXPECT_EQ(AllPoints(s), (Points{{4000, 500}, {2000, 500}, {0, 500}, {2000, 0}, {0, 0}}));
}

// With the largest spacings the dialog allows, a long survey walks far beyond 32 bits; the
// steps must add up exactly and the box must stay defined.
TEST(LayOutPositions, LargeSurveysDoNotOverflow) {
    Survey s;
    for (int line = 0; line < 300; ++line)
        for (int mark = 0; mark < 3; ++mark) s.Add({line, mark, 0, 0});
    s.grid.BuildLines();
    const TGridLayout g = GridLayoutFromSettings(12, 100000.0, 100000.0, 1000000.0, 1000000.0);
    s.grid.LayOutPositions(g.nX0, g.nY0, g.nMarkStep, g.nLineStep, g.bAlongY, g.bBidirectional, 0,
                           0);
    // Position 0 is on the line laid out last: 299 line steps from the origin.
    EXPECT_EQ(s.Y(0), 100000000.0 + 299.0 * 10000000.0);
    EXPECT_EQ(s.X(0), 100000000.0 + 2.0 * 10000000.0);
    EXPECT_EQ(s.grid.GetBounds().top, INT32_MAX);
}

TEST(OrientationLayout, CodesGiveTheirSignsAndFlags) {
    struct Case {
        int code, markSign, lineSign, alongY, bidirectional;
    };
    const Case cases[] = {
        {0, +1, +1, 1, 1},  {1, -1, +1, 1, 1},  {3, -1, -1, 1, 1},  {5, +1, -1, 0, 1},
        {6, -1, +1, 0, 1},  {9, -1, +1, 1, 0},  {13, +1, -1, 0, 0}, {15, -1, -1, 0, 0},
        {99, -1, +1, 1, 1}, {-1, -1, +1, 1, 1},
    };
    for (const Case& c : cases) {
        const TOrientationLayout o = OrientationLayout(c.code);
        EXPECT_EQ(o.nMarkSign, c.markSign) << c.code;
        EXPECT_EQ(o.nLineSign, c.lineSign) << c.code;
        EXPECT_EQ(o.bAlongY, c.alongY) << c.code;
        EXPECT_EQ(o.bBidirectional, c.bidirectional) << c.code;
    }
}

TEST(OrientationLayout, SettingsBecomeTruncatedHundredths) {
    const TGridLayout g = GridLayoutFromSettings(5, 2.509, 20.0, -3.999, 12.345);
    EXPECT_EQ(g.nX0, -399);
    EXPECT_EQ(g.nY0, 1234);
    EXPECT_EQ(g.nMarkStep, 2000);
    EXPECT_EQ(g.nLineStep, -250);
    EXPECT_EQ(g.bAlongY, 0);
    EXPECT_EQ(g.bBidirectional, 1);
}

// Every picture must show what the layout of its code does: the first position at the
// origin corner, the first line running with the mark step, the next line on the side of
// the line step.
TEST(OrientationLayout, PicturesAgreeWithTheLayout) {
    for (const TOrientationChoice& c : OrientationChoices()) {
        Survey s{{1, 1, 0, 0}, {1, 2, 0, 0}, {2, 1, 0, 0}, {2, 2, 0, 0}};
        s.grid.BuildLines();
        const TGridLayout g = GridLayoutFromSettings(c.nCode, 10, 10, 0, 0);
        s.grid.LayOutPositions(g.nX0, g.nY0, g.nMarkStep, g.nLineStep, g.bAlongY, 0, 0, 0);
        // Newest first: position 3 is the first recorded, 2 the next on that line, 1 the
        // first of the next line.
        const double runX = s.X(2) - s.X(3), runY = s.Y(2) - s.Y(3);
        const double nextX = s.X(1) - s.X(3), nextY = s.Y(1) - s.Y(3);
        auto direction = [](double dx, double dy) {
            if (dx > 0) return EGridDirection::Right;
            if (dx < 0) return EGridDirection::Left;
            return dy > 0 ? EGridDirection::Up : EGridDirection::Down;
        };
        EXPECT_EQ(direction(runX, runY), c.eFirstLine) << "code " << c.nCode;
        EXPECT_EQ(direction(nextX, nextY), c.eNextLine) << "code " << c.nCode;
        const bool left =
            c.eFirstLine == EGridDirection::Right || c.eNextLine == EGridDirection::Right;
        const bool lower = c.eFirstLine == EGridDirection::Up || c.eNextLine == EGridDirection::Up;
        const EGridCorner corner =
            left ? (lower ? EGridCorner::LowerLeft : EGridCorner::UpperLeft)
                 : (lower ? EGridCorner::LowerRight : EGridCorner::UpperRight);
        EXPECT_EQ(corner, c.eStart) << "code " << c.nCode;
        EXPECT_EQ(OrientationLayout(c.nCode).bBidirectional, c.nCode < 8 ? 1 : 0);
    }
}

}  // namespace
}  // namespace tarvex::test
