/*
 * Checks edits of a segment, positions from..to of one line, where a position carries the count of
 * readings logged since the one before it. Readings between a moved segment and its neighbours
 * need an end that stays put, so the line array inserts stationary copies, called anchors, and
 * returns their number in count. Insertion moves later indexes: the grid's methods update the line
 * ranges themselves, while a caller of the line array has to pass count to ShiftLineIndexes.
 * Deletions keep positions that outside readings need or, in an own-time survey, hand readings on.
 */
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "model/containers/array_memory.h"
#include "support/temp_dir.h"
#include "survey_fixture.h"

namespace tarvex::test {
namespace {

// Source flag that makes the survey an own-time one. The tests set it on the survey's last
// position, and it changes edits on the first line too.
constexpr int kOwnTime = 4;

// One line of five marks along X, one reading logged before each position but the first,
// then a second line.
void LineWithReadings(Survey& s, int lastSourceFlags = 0) {
    s.Add({{1, 1, 0, 0, 0},
           {1, 2, 10, 0, 1},
           {1, 3, 20, 0, 1},
           {1, 4, 30, 0, 1},
           {1, 5, 40, 0, 1},
           {2, 1, 0, 50, 0},
           {2, 2, 10, 50, 1},
           {2, 3, 20, 50, 1, lastSourceFlags}});
    s.grid.BuildLines();
}

TEST(SegmentEdits, ReadingsOnBothSidesGiveTwoAnchors) {
    Survey s;
    LineWithReadings(s);
    for (int i = 1; i <= 3; ++i) s.Select(i);
    int count = -1;
    ASSERT_EQ(s.lines.ShiftSegment(0, 1, 3, 0, 100, count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(s.positions.GetLastIndex(), 9);
    // 0 | anchor of 1 | 1 2 3 moved | anchor of 3 | 4 ...
    const double ys[] = {0, 0, 100, 100, 100, 0, 0, 50};
    const double xs[] = {0, 10, 10, 20, 30, 30, 40, 0};
    // The copy at index 1 takes over the reading logged between 0 and 1, and the moved original
    // behind it drops to 0. The copy at 5 has no readings, because the one logged after the
    // segment stays with its old position, now at 6. The line's total is still 4.
    const int counts[] = {0, 1, 0, 1, 1, 0, 1, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s.X(i), xs[i]) << i;
        EXPECT_EQ(s.Y(i), ys[i]) << i;
        EXPECT_EQ(s.Count(i), counts[i]) << i;
    }
    // Only the shift deselects the stationary copies.
    EXPECT_FALSE(s.At(1).IsSelected());
    EXPECT_TRUE(s.At(2).IsSelected());
    EXPECT_TRUE(s.At(4).IsSelected());
    EXPECT_FALSE(s.At(5).IsSelected());
}

TEST(SegmentEdits, TheGridMovesLineRangesOverTheAnchors) {
    Survey s;
    LineWithReadings(s);
    ASSERT_EQ(s.Ranges(), (std::vector<std::pair<int, int>>{{0, 4}, {5, 7}}));
    EXPECT_EQ(s.grid.ShiftSegment(0, 1, 3, 0, 100), 1);
    // The edited line grows by its two anchors and the next line moves up by two.
    EXPECT_EQ(s.Ranges(), (std::vector<std::pair<int, int>>{{0, 6}, {7, 9}}));
    EXPECT_EQ(s.grid.GetBounds().top, 100);
    EXPECT_EQ(s.ReadingsTotal(), 6);
}

TEST(SegmentEdits, NoReadingsOutsideTheSegmentNoAnchors) {
    Survey s{
        {1, 1, 0, 0, 0}, {1, 2, 10, 0, 0}, {1, 3, 20, 0, 4}, {1, 4, 30, 0, 0}, {1, 5, 40, 0, 0}};
    s.grid.BuildLines();
    int count = -1;
    // The 4 readings lie between positions 1 and 2, both inside the segment, so no stationary end
    // is needed. A quarter turn about (20, 0) takes (10, 0) to (20, -10).
    EXPECT_EQ(s.lines.RotateSegment(0, 1, 3, 90, 20, 0, count), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(s.positions.GetLastIndex(), 4);
    EXPECT_EQ(s.X(1), 20);
    EXPECT_EQ(s.Y(1), -10);
}

TEST(SegmentEdits, ReverseXYAnchorsOnlyInAnOwnTimeSurvey) {
    Survey plain;
    LineWithReadings(plain);
    int count = -1;
    EXPECT_EQ(plain.lines.ReverseSegmentXY(0, 1, 3, count), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(plain.X(1), 30);
    EXPECT_EQ(plain.X(3), 10);

    Survey ownTime;
    LineWithReadings(ownTime, kOwnTime);
    EXPECT_EQ(ownTime.lines.ReverseSegmentXY(0, 1, 3, count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ownTime.X(1), 10) << "stationary copy";
    EXPECT_EQ(ownTime.X(2), 30);
    EXPECT_EQ(ownTime.X(4), 10);
    EXPECT_EQ(ownTime.X(5), 30) << "stationary copy";

    Survey single;
    LineWithReadings(single);
    // A single position mirrored in its own box does not move, yet the readings on both sides
    // still bring in two anchors.
    EXPECT_EQ(single.lines.ReverseSegmentY(0, 2, 2, count), 1);
    EXPECT_EQ(count, 2) << "the X and Y forms always anchor";
}

TEST(SegmentEdits, DeviationMeasuresFromTheSegmentsLastPosition) {
    Survey s{
        {1, 1, 0, 0, 0}, {1, 2, 0, 10, 0}, {1, 3, 0, 20, 0}, {1, 4, 0, 30, 0}, {1, 5, 0, 40, 0}};
    s.grid.BuildLines();
    int count = -1;
    // The Y distances from position 3 are 20, 10 and 0, so the deviation of 20 is shared out as
    // 20, 10 and 0.
    EXPECT_EQ(s.lines.DeviateSegmentX(0, 1, 3, 20, count), 1);
    EXPECT_EQ(s.X(1), 20);
    EXPECT_EQ(s.X(2), 10);
    EXPECT_EQ(s.X(3), 0);

    Survey closed{{1, 1, 0, 0, 0}, {1, 2, 5, 5, 0}, {1, 3, 0, 0, 0}};
    closed.grid.BuildLines();
    const int before = closed.positions.GetLastIndex();
    EXPECT_EQ(closed.lines.DeviateSegmentY(0, 0, 2, 20, count), 0) << "ends coincide: no change";
    EXPECT_EQ(closed.Y(1), 5);
    EXPECT_EQ(closed.positions.GetLastIndex(), before) << "no anchors went in";
}

TEST(DeletePositions, DeletingEveryPositionDeletesTheLineOnce) {
    Survey s;
    LineWithReadings(s);
    const int liveLines = s.lines.GetLiveCount();
    // Covering the whole line deletes the line itself, so the live line count falls by one and the
    // second call finds nothing to edit.
    EXPECT_EQ(s.lines.DeletePositions(0, 0, 4), 1);
    EXPECT_EQ(s.lines.IsDeleted(0), 1);
    EXPECT_EQ(s.lines.GetLiveCount(), liveLines - 1);
    EXPECT_EQ(s.positions.GetLiveCount(), 3);
    EXPECT_EQ(s.lines.DeletePositions(0, 0, 4), 0);
    EXPECT_EQ(s.lines.GetLiveCount(), liveLines - 1);
}

TEST(DeletePositions, DeletingAPositionTwiceCountsOnce) {
    Survey s;
    LineWithReadings(s);
    EXPECT_EQ(s.lines.DeletePositions(0, 2, 2), 1);
    // The repeated call still returns 1, but the live count falls from 8 to 7 only once.
    EXPECT_EQ(s.lines.DeletePositions(0, 2, 2), 1);
    EXPECT_EQ(s.positions.GetLiveCount(), 7);
}

TEST(DeletePositions, WidensToTheSamePlaceGroups) {
    Survey s{{1, 1, 0, 0}, {1, 2, 10, 0}, {1, 2, 10, 0}, {1, 3, 20, 0}};
    s.grid.BuildLines();
    EXPECT_EQ(s.lines.DeletePositions(0, 2, 2), 1);
    EXPECT_TRUE(s.At(1).IsDeleted());
    EXPECT_TRUE(s.At(2).IsDeleted());
    EXPECT_FALSE(s.At(3).IsDeleted());
}

TEST(DeletePositions, OwnTimeRefusesALineEndWithReadings) {
    Survey s;
    LineWithReadings(s, kOwnTime);
    // The reading logged between 0 and 1 would lose its starting place if the line's first
    // position went, so the call is refused.
    EXPECT_EQ(s.lines.DeletePositions(0, 0, 0), 0);
    EXPECT_FALSE(s.At(0).IsDeleted());
    EXPECT_EQ(s.positions.GetLiveCount(), 8);
}

TEST(DeletePositions, OwnTimeCarriesTheReadingsToTheNextPlace) {
    Survey s{{1, 1, 0, 0, 0},  {1, 2, 10, 0, 1}, {1, 3, 20, 0, 3},
             {1, 4, 30, 0, 4}, {1, 5, 40, 0, 2}, {1, 6, 50, 0, 1, kOwnTime}};
    s.grid.BuildLines();
    EXPECT_EQ(s.lines.DeletePositions(0, 2, 3), 1);
    EXPECT_EQ(s.Count(4), 2 + 7);

    Survey plain{{1, 1, 0, 0, 0},  {1, 2, 10, 0, 1}, {1, 3, 20, 0, 3},
                 {1, 4, 30, 0, 4}, {1, 5, 40, 0, 2}, {1, 6, 50, 0, 1}};
    plain.grid.BuildLines();
    EXPECT_EQ(plain.lines.DeletePositions(0, 2, 3), 1);
    EXPECT_EQ(plain.Count(4), 2) << "without own times nothing is carried";
}

TEST(DeleteSegment, OnePositionIsZeroedAndDeletedWhenNoReadingsNeedIt) {
    Survey s{
        {1, 1, 0, 0, 0}, {1, 2, 10, 0, 0}, {1, 3, 20, 0, 2}, {1, 4, 30, 0, 0}, {1, 5, 40, 0, 0}};
    s.grid.BuildLines();
    // The 2 readings of position 2 are dropped with it. Position 3 has none, so nothing logged
    // after the segment starts from position 2.
    EXPECT_EQ(s.lines.DeleteSegment(0, 2, 2), 1);
    EXPECT_EQ(s.Count(2), 0);
    EXPECT_TRUE(s.At(2).IsDeleted());

    Survey needed{
        {1, 1, 0, 0, 0}, {1, 2, 10, 0, 0}, {1, 3, 20, 0, 2}, {1, 4, 30, 0, 3}, {1, 5, 40, 0, 0}};
    needed.grid.BuildLines();
    EXPECT_EQ(needed.lines.DeleteSegment(0, 2, 2), 1);
    EXPECT_EQ(needed.Count(2), 0);
    EXPECT_FALSE(needed.At(2).IsDeleted()) << "readings logged after it still need it";
}

TEST(DeleteSegment, KeepsOnlyPositionsThatBoundOutsideReadings) {
    Survey s;
    LineWithReadings(s);
    // Position 2 bounds only readings that lie inside the segment, those from 1 to 2 and from 2 to
    // 3, so it can go.
    EXPECT_EQ(s.grid.DeleteSegment(0, 1, 3), 1);
    EXPECT_FALSE(s.At(1).IsDeleted()) << "the reading logged before it";
    EXPECT_TRUE(s.At(2).IsDeleted());
    EXPECT_FALSE(s.At(3).IsDeleted()) << "the reading logged after it";
}

TEST(InsertAt, NeverAppends) {
    Survey s{{1, 1, 0, 0}, {1, 2, 10, 0}};
    TPosition p;
    // Index 2 is one past the end, where an append would go. Valid indexes are those of existing
    // positions.
    EXPECT_EQ(s.positions.InsertAt(2, p), 0);
    EXPECT_EQ(s.positions.GetLastIndex(), 1);
    EXPECT_EQ(s.positions.InsertAt(-1, p), 0);
    p.m_nMark = 77;
    EXPECT_EQ(s.positions.InsertAt(1, p), 1);
    EXPECT_EQ(s.positions.GetLastIndex(), 2);
    EXPECT_EQ(s.positions.GetLiveCount(), 3);
    EXPECT_EQ(s.At(1).GetMark(), 77);
    EXPECT_EQ(s.At(2).GetMark(), 2);
}

TEST(InsertAt, GrowsPastItsRoomInMemoryAndInAFile) {
    TempDir tmp(true);
    for (bool fileMode : {false, true}) {
        Survey s;
        // The growth at the 100th position fails, so the array moves into its file.
        if (fileMode) FailNextArrayAllocations(1);
        for (int i = 0; i < 150; ++i) s.Add({1, i, static_cast<double>(i), 0});
        ASSERT_EQ(s.positions.IsInMemory(), !fileMode);
        TPosition p;
        p.m_nMark = -1;
        // Insertion k lands in front of original position k, which the k insertions before it have
        // pushed to index 2k. New and old positions thus alternate up to 239, and the last 30
        // originals fill 240 to 269.
        for (int k = 0; k < 120; ++k) ASSERT_EQ(s.positions.InsertAt(k * 2, p), 1);
        ASSERT_EQ(s.positions.GetLastIndex(), 269);
        for (int k = 0; k < 120; ++k) {
            EXPECT_EQ(s.At(2 * k).GetMark(), -1);
            EXPECT_EQ(s.At(2 * k + 1).GetMark(), k);
        }
        EXPECT_EQ(s.At(269).GetMark(), 149);
    }
}

TEST(SelectionRuns, ARunWithoutReadingsToTheNextPlaceIsNotEdited) {
    Survey s{{1, 1, 0, 0, 0}, {1, 2, 10, 0, 0}, {1, 3, 20, 0, 0}, {1, 4, 30, 0, 0}};
    s.grid.BuildLines();
    s.Select(1);
    s.Select(2);
    // Position 3, the next place after the run, has no readings logged before it, so the run is
    // passed over and the call reports 0.
    EXPECT_EQ(s.grid.ShiftSelectedSegments(0, 100), 0);
    EXPECT_EQ(s.Y(1), 0);
}

TEST(SelectionRuns, EachRunIsShiftedAsOneSegment) {
    Survey s{{1, 1, 0, 0, 0},  {1, 2, 10, 0, 1}, {1, 3, 20, 0, 1}, {1, 4, 30, 0, 1},
             {1, 5, 40, 0, 1}, {1, 6, 50, 0, 1}, {1, 7, 60, 0, 1}};
    s.grid.BuildLines();
    s.Select(1);
    s.Select(2);
    s.Select(4);
    s.Select(5);
    EXPECT_EQ(s.grid.ShiftSelectedSegments(0, 100), 1);
    // Each run got two anchors: 0 a1 [1 2] a2 3 a4 [4 5] a5 6
    const double ys[] = {0, 0, 100, 100, 0, 0, 0, 100, 100, 0, 0};
    // Four anchors raise the last index from 6 to 10. Position 4 ends up at 7, behind three of
    // them.
    ASSERT_EQ(s.positions.GetLastIndex(), 10);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(s.Y(i), ys[i]) << i;
    EXPECT_EQ(s.Ranges(), (std::vector<std::pair<int, int>>{{0, 10}}));
    EXPECT_EQ(s.ReadingsTotal(), 6);
}

// Random segment shifts and rotations on a survey with readings: readings are never lost or
// made up, positions outside the edited segment never move, and the lines keep covering the
// positions in order without gaps.
TEST(SegmentEdits, RandomEditsKeepReadingsPositionsAndRanges) {
    std::mt19937 random(20260112);
    Survey s;
    for (int line = 0; line < 6; ++line)
        for (int mark = 0; mark < 12; ++mark)
            s.Add({line, mark, line * 1000.0 + mark * 10.0, mark * 7.0,
                   static_cast<int>(random() % 3)});
    s.grid.BuildLines();
    const int readings = s.ReadingsTotal();

    for (int step = 0; step < 200; ++step) {
        const int line = static_cast<int>(random() % 6);
        // The bounds are read again in each step because anchors from earlier steps have
        // lengthened the lines.
        const int first = s.lines.GetFirstIndex(line);
        const int last = s.lines.GetLastIndex(line);
        int from = first + static_cast<int>(random() % (last - first + 1));
        int to = first + static_cast<int>(random() % (last - first + 1));
        if (from > to) std::swap(from, to);
        // This has to be asked before the edit, which hands the readings of from to the stationary
        // copy.
        const bool fromAnchor = !s.lines.HasNoReadingsFromPreviousPlace(line, from);

        std::vector<std::pair<double, double>> before;
        for (int i = 0; i <= s.positions.GetLastIndex(); ++i) before.emplace_back(s.X(i), s.Y(i));

        int count = 0;
        if (random() % 2)
            ASSERT_EQ(s.lines.ShiftSegment(line, from, to, 3.0, -5.0, count), 1);
        else
            ASSERT_EQ(s.lines.RotateSegment(line, from, to, 30.0, 100.0, 50.0, count), 1);
        // The order matters: the line's range must first take in the inserted positions, and then
        // its box can be recalculated over them. Here to is still the index from before the
        // insertion.
        s.grid.ShiftLineIndexes(to, count);
        s.grid.RecalcLineAndWiden(line);

        // A copy in front pushes the moved positions up by one. With from = 3, to = 5 and both
        // anchors, the copies sit at 3 and 7 and the moved positions at 4 to 6.
        const int editedFrom = from + (fromAnchor ? 1 : 0);
        const int editedTo = to + (fromAnchor ? 1 : 0);
        ASSERT_EQ(s.positions.GetLastIndex() + 1, static_cast<int>(before.size()) + count);
        // With a front anchor this range includes the copy at from, which must stand where the
        // original stood.
        for (int i = 0; i < editedFrom; ++i)
            ASSERT_EQ(std::make_pair(s.X(i), s.Y(i)), before[i]) << "step " << step << " at " << i;
        // Subtracting count turns a new index into an old one. In the example above 7 - 2 = 5, so
        // the second copy must stand where position to was before the edit.
        for (int i = editedTo + 1; i <= s.positions.GetLastIndex(); ++i)
            ASSERT_EQ(std::make_pair(s.X(i), s.Y(i)), before[i - count])
                << "step " << step << " at " << i;
        ASSERT_EQ(s.ReadingsTotal(), readings) << "step " << step;
        const auto ranges = s.Ranges();
        ASSERT_EQ(ranges.front().first, 0);
        ASSERT_EQ(ranges.back().second, s.positions.GetLastIndex());
        for (size_t k = 1; k < ranges.size(); ++k)
            ASSERT_EQ(ranges[k].first, ranges[k - 1].second + 1) << "step " << step;
    }
}

}  // namespace
}  // namespace tarvex::test
