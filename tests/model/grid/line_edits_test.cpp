/*
 * Checks edits, range checks and place searches on one line, addressed by its index in the line
 * array. BuildLines groups the positions first; an edit then changes the coordinates of live
 * positions in the line's range, and the tests read them back. Shifts cut their results toward
 * zero, while deviations round them, halves to even. The range checks refuse from 2^30 on, whereas
 * DeviateY itself goes on to just below the 32-bit maximum.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "survey_fixture.h"

namespace tarvex::test {
namespace {

TEST(LineEdits, EveryEditOfADeletedLineReturnsZeroAndChangesNothing) {
    Survey s{{1, 1, 10, 10}, {1, 2, 20, 30}};
    s.grid.BuildLines();
    s.lines.DeleteLine(0);
    s.positions.Undelete(0);  // a position the edits could still reach
    int count = 0;
    TPosition p;
    int index = 0;
    EXPECT_EQ(s.lines.ReverseX(0), 0);
    EXPECT_EQ(s.lines.ReverseXY(0), 0);
    EXPECT_EQ(s.lines.ReverseDirection(0), 0);
    EXPECT_EQ(s.lines.DeviateX(0, 5), 0);
    EXPECT_EQ(s.lines.ShiftLine(0, 5, 5), 0);
    EXPECT_EQ(s.lines.RotateLine(0, 45, 0, 0), 0);
    EXPECT_EQ(s.lines.DeleteLine(0), 0);
    EXPECT_EQ(s.lines.ShiftSegment(0, 0, 1, 5, 5, count), 0);
    EXPECT_EQ(s.lines.DeletePositions(0, 0, 0), 0);
    EXPECT_EQ(s.lines.FindNextPlace(0, 0, p, index), 0);
    // For a live line this check would give 1, since 20 + 2e9 is beyond 2^30.
    EXPECT_EQ(s.lines.ShiftWouldOverflow(0, 2e9, 0), 0);
    EXPECT_EQ(s.lines.CountPositions(0), 0);
    EXPECT_EQ(s.X(0), 10);
    EXPECT_EQ(s.Y(0), 10);
}

TEST(LineEdits, ReverseMirrorsInsideTheStoredBox) {
    Survey s{{1, 1, 10, 0}, {1, 2, 30, 100}, {1, 3, 40, 60}};
    s.grid.BuildLines();
    s.lines.ReverseX(0);
    // The mirror image is left + right - x in the box from 10 to 40, so 10 becomes 40 and 30
    // becomes 20.
    EXPECT_EQ(s.X(0), 40);
    EXPECT_EQ(s.X(1), 20);
    EXPECT_EQ(s.Y(1), 100);
    s.lines.ReverseY(0);
    EXPECT_EQ(s.Y(2), 40);

    Survey same{{1, 1, 5, 0}, {1, 2, 5, 10}};
    same.grid.BuildLines();
    same.lines.ReverseX(0);
    EXPECT_EQ(same.X(0), 5);
    EXPECT_EQ(same.X(1), 5);
}

TEST(LineEdits, ReverseDirectionSkipsDeletedPositions) {
    Survey s{{1, 1, 1, 10}, {1, 2, 2, 20}, {1, 3, 3, 30}, {1, 4, 4, 40}};
    s.grid.BuildLines();
    s.DeletePosition(1);
    // The live positions 0, 2 and 3 exchange coordinates from the ends inward: 0 and 3 swap, and 2
    // in the middle keeps its own.
    s.lines.ReverseDirection(0);
    EXPECT_EQ(s.X(0), 4);
    EXPECT_EQ(s.Y(0), 40);
    EXPECT_EQ(s.X(3), 1);
    EXPECT_EQ(s.Y(3), 10);
    EXPECT_EQ(s.X(1), 2);
    EXPECT_EQ(s.X(2), 3);
    EXPECT_EQ(s.At(0).GetMark(), 1) << "only coordinates change hands";
}

TEST(LineEdits, DeviateYOfALineAlongXScalesByTheXDistance) {
    Survey s{{1, 1, 0, 100}, {1, 2, 100, 100}, {1, 3, 300, 100}, {1, 4, 400, 100}};
    s.grid.BuildLines();
    // A position moves by 40 times its X distance from the last one, divided by the first one's
    // distance of 400. Distances of 400, 300, 100 and 0 give 40, 30, 10 and 0.
    ASSERT_EQ(s.lines.DeviateY(0, 40), 1);
    EXPECT_EQ(s.Y(0), 140);
    EXPECT_EQ(s.Y(1), 130);
    EXPECT_EQ(s.Y(2), 110);
    EXPECT_EQ(s.Y(3), 100);
}

TEST(LineEdits, DeviateRoundsHalvesToEven) {
    Survey s{{1, 1, 0, 0}, {1, 2, 0, 1}, {1, 3, 0, 3}, {1, 4, 0, 4}};
    s.grid.BuildLines();
    s.lines.DeviateX(0, 2);  // shares 2, 1.5, 0.5, 0
    EXPECT_EQ(s.X(0), 2);
    // Here 1.5 goes up to 2, and below 0.5 goes down to 0. Rounding halves away from zero would
    // put position 2 at 1.
    EXPECT_EQ(s.X(1), 2);
    EXPECT_EQ(s.X(2), 0);
    EXPECT_EQ(s.X(3), 0);
}

TEST(LineEdits, DeviationOfALineWhoseEndsCoincideMovesNothingAndSaysSo) {
    Survey s{{1, 1, 50, 50}, {1, 2, 80, 90}, {1, 3, 50, 50}};
    s.grid.BuildLines();
    // Shares are divided by the distance between the first and last positions, which is zero here.
    // Going on would give 0 / 0 for the ends, hence the NaN checks below.
    EXPECT_EQ(s.lines.DeviateX(0, 10), 0);
    EXPECT_EQ(s.lines.DeviateY(0, 10), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(std::isnan(s.X(i)));
        EXPECT_FALSE(std::isnan(s.Y(i)));
    }
    EXPECT_EQ(s.X(1), 80);
    EXPECT_EQ(s.Y(1), 90);
}

TEST(LineEdits, DeviateRefusesNearThe32BitLimits) {
    Survey s{{1, 1, 0, 2147483000.0}, {1, 2, 0, 0}};
    s.grid.BuildLines();
    // The sum 2147483000 + 647 is the largest 32-bit integer and is already refused; one less
    // passes.
    EXPECT_EQ(s.lines.DeviateY(0, 647), 0);
    EXPECT_EQ(s.lines.DeviateY(0, 646), 1);
}

TEST(LineEdits, DeviationRangeTestLooksAtTheDeviatedCoordinates) {
    // A zig-zag line: position 1 lies twice as far from the last as the first does, so it
    // moves by 2d while the first moves by d.
    Survey s{{1, 1, 100, 0}, {1, 2, 200, 0}, {1, 3, 0, 0}};
    s.grid.BuildLines();
    // Position 1 would move by 1.2e9, beyond 2^30, but with half of d it moves by 6e8 and stays
    // inside.
    const double d = 600000000.0;
    EXPECT_EQ(s.lines.ShiftWouldOverflow(0, d, 0), 0) << "a shift by d stays inside";
    EXPECT_EQ(s.lines.DeviateWouldOverflow(0, d, true), 1);
    EXPECT_EQ(s.lines.DeviateWouldOverflow(0, d / 2, true), 0);
    EXPECT_EQ(s.lines.SegmentDeviateWouldOverflow(0, 0, 2, d, true), 1);
    EXPECT_EQ(s.lines.SegmentDeviateWouldOverflow(0, 1, 2, d, true), 0)
        << "the segment starts at its farthest";
    EXPECT_EQ(s.lines.DeviateWouldOverflow(0, -d, false), 1)
        << "no extent in Y: shares measured along X";
}

TEST(LineEdits, ShiftTruncatesTowardZero) {
    struct Case {
        double x, dx, expected;
    };
    // The second case tells truncation from rounding down: -99.5 becomes -99, where floor would
    // give -100.
    const Case cases[] = {
        {100, 0.5, 100}, {-100, 0.5, -99}, {100, -0.5, 99}, {0, -0.7, 0}, {7, 3, 10}};
    for (const Case& c : cases) {
        Survey s{{1, 1, c.x, 0}, {1, 2, c.x, 10}};
        s.grid.BuildLines();
        s.lines.ShiftLine(0, c.dx, 0);
        EXPECT_EQ(s.X(0), c.expected) << c.x << " + " << c.dx;
    }
}

TEST(LineEdits, RotateTurnsCounterClockwise) {
    Survey s{{1, 1, 100, 0}, {1, 2, 37, -12}};
    s.grid.BuildLines();
    s.lines.RotateLine(0, 0, 0, 0);
    EXPECT_EQ(s.X(1), 37);
    EXPECT_EQ(s.Y(1), -12);
    // The rotations build on one another: (100, 0) turns to (0, 100), and half a turn about (0,
    // 50) then brings it to (0, 0).
    s.lines.RotateLine(0, 90, 0, 0);
    EXPECT_EQ(s.X(0), 0);
    EXPECT_EQ(s.Y(0), 100);
    EXPECT_EQ(s.X(1), 12);
    EXPECT_EQ(s.Y(1), 37);
    s.lines.RotateLine(0, 180, 0, 50);
    EXPECT_EQ(s.X(0), 0);
    EXPECT_EQ(s.Y(0), 0);
}

TEST(LineEdits, RecalcLineOfAnAllDeletedLine) {
    Survey s{{1, 1, 10, 10}, {1, 2, 20, 20}, {2, 1, 30, 30}, {2, 2, 40, 40}};
    s.grid.BuildLines();
    s.DeletePosition(0);
    const TIntRect trimmed = s.lines.RecalcLine(0);
    EXPECT_EQ(s.lines.GetFirstIndex(0), 1);
    EXPECT_EQ(trimmed.left, 20);
    s.DeletePosition(1);
    // With no live position left, the line gets a zero box and the empty range 0 to -1, so a loop
    // from first to last does nothing. The line is still not marked deleted; that takes
    // DeleteLine.
    const TIntRect box = s.lines.RecalcLine(0);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 0);
    EXPECT_EQ(box.bottom, 0);
    EXPECT_EQ(s.lines.GetFirstIndex(0), 0);
    EXPECT_EQ(s.lines.GetLastIndex(0), -1);
    EXPECT_EQ(s.lines.IsDeleted(0), 0);
    EXPECT_EQ(s.lines.CountPositions(0), 0);
}

TEST(LineEdits, DeleteLineTwiceLowersTheCountsOnce) {
    Survey s{{1, 1, 10, 10}, {1, 2, 20, 20}, {2, 1, 30, 30}, {2, 2, 40, 40}};
    s.grid.BuildLines();
    ASSERT_EQ(s.lines.GetLiveCount(), 2);
    EXPECT_EQ(s.lines.DeleteLine(0), 1);
    EXPECT_EQ(s.lines.GetLiveCount(), 1);
    EXPECT_EQ(s.positions.GetLiveCount(), 2);
    EXPECT_TRUE(s.At(0).IsDeleted());
    EXPECT_TRUE(s.At(1).IsDeleted());
    EXPECT_EQ(s.lines.DeleteLine(0), 0);
    EXPECT_EQ(s.lines.GetLiveCount(), 1);
    EXPECT_EQ(s.positions.GetLiveCount(), 2);
}

TEST(LineEdits, RangeChecks) {
    Survey s{{1, 1, -1000, 0}, {1, 2, 1000, 1073741000}};
    s.grid.BuildLines();
    // The highest Y is 1073741000, so 823 more ends one below 2^30 and 824 more reaches it.
    EXPECT_EQ(s.lines.ShiftWouldOverflow(0, 0, 823), 0);
    EXPECT_EQ(s.lines.ShiftWouldOverflow(0, 0, 824), 1);
    EXPECT_EQ(s.lines.ShiftWouldOverflow(0, -1073740824.0, 0), 1);
    EXPECT_EQ(s.lines.RotateWouldOverflow(0, 0, 0, 0), 0);
    EXPECT_EQ(s.lines.RotateWouldOverflow(0, 90, 0, 0), 0);
    // Position 1 lies 1073741000 + 1000 above this centre, and a quarter turn makes that height
    // its distance in X, past 2^30.
    EXPECT_EQ(s.lines.RotateWouldOverflow(0, 90, 0, -1000), 1);
    EXPECT_EQ(s.lines.SegmentShiftWouldOverflow(0, 0, 0, 0, 1e9), 0) << "Y of position 0 is 0";
    EXPECT_EQ(s.lines.SegmentShiftWouldOverflow(0, 1, 1, 0, 824), 1);
    EXPECT_EQ(s.lines.SegmentShiftWouldOverflow(0, 1, 0, 0, 824), 0) << "from > to";
    EXPECT_EQ(s.lines.SegmentRotateWouldOverflow(0, 0, 0, 90, 0, 0), 0);
    EXPECT_EQ(s.lines.SegmentRotateWouldOverflow(0, 1, 1, 180, 0, 0), 0);
    EXPECT_EQ(s.lines.SegmentRotateWouldOverflow(0, 1, 1, 180, 0, -1000), 1);
}

TEST(PlaceSearches, StayInsideTheLineAndSkipDeletedPositions) {
    // Line 1: marks 1, 2, 2 (deleted between), 2, 3; line 2 starts at the same place.
    Survey s{{1, 1, 0, 0},  {1, 2, 10, 0}, {1, 2, 10, 0}, {1, 2, 10, 0},
             {1, 3, 20, 0}, {2, 3, 20, 0}, {2, 4, 30, 0}};
    s.grid.BuildLines();
    s.DeletePosition(2);
    int first = -7, last = -7, index = -7;
    TPosition p;
    EXPECT_EQ(s.lines.FindSamePlaceStart(0, 3, first), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(s.lines.FindSamePlaceEnd(0, 1, last), 1);
    EXPECT_EQ(last, 3);
    last = -7;
    // Position 5 has the same mark and coordinates as 4 but belongs to the next line, so it does
    // not count as a follower.
    EXPECT_EQ(s.lines.FindSamePlaceEnd(0, 4, last), 0);
    EXPECT_EQ(last, -7) << "out-parameter untouched";
    EXPECT_EQ(s.lines.FindNextPlace(0, 1, p, index), 1);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(s.lines.FindNextPlace(0, 4, p, index), 0);
    // The place search passes the whole group at mark 2 and lands on 0. FindPreviousUndeleted
    // accepts a position at the same place, so it stops at 1.
    EXPECT_EQ(s.lines.FindPreviousPlace(0, 3, p, index), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(s.lines.FindPreviousUndeleted(0, 3, index), 1);
    EXPECT_EQ(index, 1);

    s.Select(3);
    s.Select(4);
    index = -7;
    // The run is sought from the place after the given position, which need not be selected
    // itself.
    EXPECT_EQ(s.lines.FindSelectedRunEnd(0, 0, index), 0) << "position 1 is not selected";
    EXPECT_EQ(index, -7);
    EXPECT_EQ(s.lines.FindSelectedRunEnd(0, 1, index), 1) << "3 is at 1's place, 4 selected";
    EXPECT_EQ(index, 4);
    s.Select(1);
    EXPECT_EQ(s.lines.FindSelectedRunEnd(0, 0, index), 1);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(s.lines.GetLineNumber(1), 2);
}

}  // namespace
}  // namespace tarvex::test
