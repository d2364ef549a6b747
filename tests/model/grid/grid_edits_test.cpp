/*
 * Checks edits that act on the whole grid or on selected positions, using a Survey that holds
 * positions, lines and a grid over them. The tests add positions, call BuildLines to group them,
 * edit, and then read back coordinates, index ranges, result codes or the grid's box. An edit
 * returns 0 when it did nothing, and a range check returns 1 when a coordinate would reach 2^30
 * (1073741824) in either direction.
 */
#include <string>

#include <gtest/gtest.h>

#include "survey_fixture.h"

namespace tarvex::test {
namespace {

// Six two-position lines A, B, (deleted), C, D, E, each running from x = 0 to x = 10.
void FiveLinesAndADeletedOne(Survey& s) {
    // Line i owns positions 2i and 2i + 1. The tests count on this: X(4) belongs to the deleted
    // line and Y(6) to C.
    for (int line = 0; line < 6; ++line) {
        s.Add({line, 1, 0, line * 10.0});
        s.Add({line, 2, 10, line * 10.0});
    }
    s.grid.BuildLines();
    s.lines.DeleteLine(2);
}

// A line starts at x = 0 in a box from 0 to 10, so mirroring puts its first position at 0 + 10 - 0
// = 10. A dash in the result would mean that the deleted line was mirrored too.
std::string MirroredLines(const Survey& s) {
    const char* names[] = {"A", "B", "-", "C", "D", "E"};
    std::string out;
    for (int line = 0; line < 6; ++line)
        if (s.X(2 * line) == 10) out += names[line];
    return out;
}

TEST(GridEdits, EvenAndOddCountUndeletedLinesBackwardsFromTheLast) {
    Survey even;
    FiveLinesAndADeletedOne(even);
    even.grid.ReverseEvenLinesX();
    // Counting starts at the end and passes over the deleted line: E 0, D 1, C 2, B 3, A 4.
    EXPECT_EQ(MirroredLines(even), "ACE");

    Survey odd;
    FiveLinesAndADeletedOne(odd);
    odd.grid.ReverseOddLinesX();
    EXPECT_EQ(MirroredLines(odd), "BD");

    Survey all;
    FiveLinesAndADeletedOne(all);
    all.grid.ReverseAllLinesXY();
    EXPECT_EQ(MirroredLines(all), "ABCDE");
    EXPECT_EQ(all.Y(6), 30) << "a horizontal line mirrored in Y stays";
}

TEST(GridEdits, ShiftAndRotateTheWholeGrid) {
    Survey s;
    FiveLinesAndADeletedOne(s);
    EXPECT_EQ(s.grid.ShiftGrid(100, 0.9), 1);
    EXPECT_EQ(s.X(0), 100);
    EXPECT_EQ(s.Y(2), 10) << "10 + 0.9 truncates";
    EXPECT_EQ(s.X(4), 0) << "the deleted line stays";
    EXPECT_EQ(s.grid.RotateGrid(90, 0, 0), 1);
    // The rotation starts from the shifted and truncated point (110, 10). A quarter turn about the
    // origin takes (x, y) to (-y, x).
    EXPECT_EQ(s.X(3), -10);
    EXPECT_EQ(s.Y(3), 110);

    for (int line = 0; line < 6; ++line) s.lines.DeleteLine(line);
    EXPECT_EQ(s.grid.ShiftGrid(1, 1), 0);
    EXPECT_EQ(s.grid.RotateGrid(10, 0, 0), 0);
}

TEST(GridEdits, GridRangeChecksUseTheGridBox) {
    Survey s{{1, 1, -100, -100}, {1, 2, 100, 100}};
    s.grid.BuildLines();
    // The box reaches 100, so this shift ends at 1073741823, the last value allowed. One unit more
    // is refused.
    EXPECT_EQ(s.grid.ShiftWouldOverflow(1073741723, 0), 0);
    EXPECT_EQ(s.grid.ShiftWouldOverflow(1073741724, 0), 1);
    EXPECT_EQ(s.grid.ShiftWouldOverflow(0, -1073741724), 1);
    EXPECT_EQ(s.grid.RotateWouldOverflow(45, 0, 0), 0);
    // Half a turn about this centre sends the left edge from -100 to 2 * 1073741800 + 100.
    EXPECT_EQ(s.grid.RotateWouldOverflow(180, 1073741800, 0), 1);
}

TEST(GridEdits, ShiftLineIndexesMovesLinesPastTheInsertion) {
    Survey s;
    for (int i = 0; i < 31; ++i) s.Add({i < 10 ? 1 : i < 21 ? 2 : 3, i, 0, static_cast<double>(i)});
    s.grid.BuildLines();
    ASSERT_EQ(s.Ranges(), (std::vector<std::pair<int, int>>{{0, 9}, {10, 20}, {21, 30}}));
    // The line holding index 10 grows at its end and later lines move as a whole. No position is
    // inserted here, so the test looks at the ranges alone.
    EXPECT_EQ(s.grid.ShiftLineIndexes(10, 2), 1);
    EXPECT_EQ(s.Ranges(), (std::vector<std::pair<int, int>>{{0, 9}, {10, 22}, {23, 32}}));
    EXPECT_EQ(s.grid.ShiftLineIndexes(0, 0), 0);
}

// A deleted last line drops out of the grid's range; its range must still follow its own
// positions, or it would name positions of the live line before it.
TEST(GridEdits, ShiftLineIndexesAlsoMovesDeletedLinesOutsideTheRange) {
    Survey s;
    for (int i = 0; i < 31; ++i) s.Add({i < 10 ? 1 : i < 21 ? 2 : 3, i, 0, static_cast<double>(i)});
    s.grid.BuildLines();
    s.lines.DeleteLine(2);
    s.grid.UpdateBounds();
    ASSERT_EQ(s.grid.GetLastLine(), 1);
    s.grid.ShiftLineIndexes(10, 2);
    EXPECT_EQ(s.Ranges(), (std::vector<std::pair<int, int>>{{0, 9}, {10, 22}, {23, 32}}));
}

TEST(GridEdits, MovePositionTakesItsSamePlaceFollowersAlongTruncated) {
    Survey s{{1, 1, 0, 0}, {1, 2, 10, 0}, {1, 2, 10, 0}, {1, 2, 10, 0}, {1, 3, 10, 0}};
    s.grid.BuildLines();
    // Positions 1 to 3 share mark and coordinates. The named one takes the exact target, while its
    // followers get it cut toward zero.
    EXPECT_EQ(s.grid.MovePosition(0, 1, 100.5, -20.5), 1);
    EXPECT_EQ(s.X(1), 100.5);
    EXPECT_EQ(s.Y(1), -20.5);
    EXPECT_EQ(s.X(2), 100);
    EXPECT_EQ(s.Y(2), -20);
    EXPECT_EQ(s.X(3), 100);
    EXPECT_EQ(s.X(4), 10) << "another mark is another place";

    s.DeletePosition(0);
    EXPECT_EQ(s.grid.MovePosition(0, 0, 5, 5), 0);
    EXPECT_EQ(s.X(0), 0);
}

TEST(GridEdits, ShiftPositionMovesTheWholeGroupAndWidensTheBox) {
    Survey s{{1, 1, 0, 0}, {1, 2, 10, 0}, {1, 2, 10, 0}, {1, 3, 20, 0}};
    s.grid.BuildLines();
    // Index 2 is the second of the pair at mark 2, so position 1 before it has to move as well.
    EXPECT_EQ(s.grid.ShiftPosition(0, 2, 0, 50), 1);
    EXPECT_EQ(s.Y(1), 50);
    EXPECT_EQ(s.Y(2), 50);
    EXPECT_EQ(s.Y(3), 0);
    EXPECT_EQ(s.grid.GetBounds().top, 50);
}

TEST(AlignSelectedToSlope, MovesSelectedPositionsToWhereTheChordCrossesTheSlope) {
    Survey s{{1, 1, 0, 0}, {1, 2, 0, 30}, {1, 3, 0, 100}, {2, 1, 40, 0}, {2, 2, 40, 100}};
    s.grid.BuildLines();
    s.Select(1);
    int notAll = -1;
    // The slope rises 10 over 20 in X, so it passes x = 0 at y = 55, and the chord from (0, 0) to
    // (0, 100) is crossed there.
    EXPECT_EQ(s.grid.AlignSelectedToSlope(-10, 50, 10, 60, notAll), 1);
    EXPECT_EQ(notAll, 0);
    EXPECT_EQ(s.X(1), 0);
    EXPECT_EQ(s.Y(1), 55);
    EXPECT_EQ(s.Y(0), 0) << "unselected positions stay";
}

TEST(AlignSelectedToSlope, EqualPointsDoNothing) {
    Survey s{{1, 1, 0, 0}, {1, 2, 0, 30}, {1, 3, 0, 100}};
    s.grid.BuildLines();
    s.Select(1);
    int notAll = -1;
    EXPECT_EQ(s.grid.AlignSelectedToSlope(5, 5, 5, 5, notAll), 0);
    EXPECT_EQ(notAll, 0);
    EXPECT_EQ(s.Y(1), 30);
}

TEST(AlignSelectedToSlope, AParallelChordLeavesItsPositionsAndSaysSo) {
    Survey s{{1, 1, 0, 0}, {1, 2, 30, 0}, {1, 3, 100, 0},
             {2, 1, 0, 0}, {2, 2, 0, 30}, {2, 3, 0, 100}};
    s.grid.BuildLines();
    s.Select(1);
    s.Select(4);
    int notAll = -1;
    EXPECT_EQ(s.grid.AlignSelectedToSlope(0, 10, 50, 10, notAll), 1);
    EXPECT_EQ(notAll, 1);
    EXPECT_EQ(s.X(1), 30);
    EXPECT_EQ(s.Y(1), 0);
    EXPECT_EQ(s.Y(4), 10) << "the other line still moves";
}

TEST(SelectionEdits, ShiftAndDeleteSelectedPositions) {
    Survey s{{1, 1, 0, 0}, {1, 2, 0, 30}, {1, 3, 0, 100}, {2, 1, 40, 0}, {2, 2, 40, 100}};
    s.grid.BuildLines();
    EXPECT_EQ(s.grid.HasSelectedPositions(), 0);
    EXPECT_EQ(s.grid.ShiftSelectedPositions(5, 5), 0);
    s.Select(1);
    s.Select(4);
    EXPECT_EQ(s.grid.HasSelectedPositions(), 1);
    // Position 4 has the largest selected Y, 100, which this shift would bring to exactly 2^30.
    EXPECT_EQ(s.grid.SelectedShiftWouldOverflow(0, 1073741724), 1);
    EXPECT_EQ(s.grid.SelectedShiftWouldOverflow(0, 1073741700), 0);
    EXPECT_EQ(s.grid.ShiftSelectedPositions(5.7, 0), 1);
    EXPECT_EQ(s.X(1), 5);
    EXPECT_EQ(s.X(4), 45);
    EXPECT_EQ(s.grid.GetBounds().right, 45);
    EXPECT_EQ(s.grid.DeleteSelectedPositions(), 1);
    EXPECT_TRUE(s.At(1).IsDeleted());
    EXPECT_TRUE(s.At(4).IsDeleted());
    EXPECT_EQ(s.grid.HasSelectedPositions(), 0);
}

}  // namespace
}  // namespace tarvex::test
