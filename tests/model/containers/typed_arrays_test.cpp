/*
 * Checks what the reading, position, pause and field note arrays add on top of plain storage:
 * deletion counts, flags, biases, bounds, sorting and cursor walks. The reading tests share a
 * fixture in which one sensor pool backs the readings, so copies of a reading still reach the same
 * values. The sort tests run one set of checks over three storage situations, chosen by making
 * array allocations fail at set moments. Two pieces of state outlive a single test, the model
 * settings and the count of allocations still to fail, so the tests that change them also put them
 * back.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "model/containers/array_memory.h"
#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "settings/model_settings.h"
#include "settings/settings.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

class ReadingArrayTest : public ::testing::Test {
protected:
    void AddReading(double c0, double c1, double c2, uint8_t flags = 0) {
        // The time comes from the number of readings already stored, so successive calls give 0,
        // 10, 20 and so on.
        const double values[3] = {c0, c1, c2};
        readings.Add(TReading(&pool, flags, 3, values, readings.GetStoredCount() * 10.0, -1));
    }
    // Each reading is built with a pointer to this pool. Members are destroyed in reverse order,
    // so declaring the pool first keeps it alive until the readings are gone.
    TSensorArray pool;
    TReadingArray readings;
};

// Delete and Undelete change the live count only when the reading's state really changes. Of 4
// readings, deleting number 1 twice leaves 3, and restoring it twice gives 4, not 5.
TEST_F(ReadingArrayTest, LiveCountFollowsDeletesNotFlaggedValues) {
    for (int i = 0; i < 4; ++i) AddReading(1, 2, 3);
    readings.Delete(1);
    readings.Delete(1);
    EXPECT_EQ(readings.GetLiveCount(), 3);
    readings.Undelete(1);
    readings.Undelete(1);
    EXPECT_EQ(readings.GetLiveCount(), 4);

    // Even with its three channels flagged, reading 2 still counts as live.
    for (int c = 0; c < 3; ++c) readings.FlagValue(2, c);
    EXPECT_EQ(readings.GetLiveCount(), 4);
    EXPECT_EQ(readings.GetValueFlag(2, 1), 1);

    readings.Delete(3);
    readings.FlagValue(3, 0);  // a deleted reading's values are left alone
    EXPECT_EQ(readings.GetValueFlag(3, 0), 0);
    EXPECT_EQ(readings.GetLiveCount(), 3);
}

// Index -1 reads as zero and writes to it are dropped. Reading 0 must still hold 5.0 afterwards,
// which shows that the write did not land on a neighbour.
TEST_F(ReadingArrayTest, NegativeIndexesAreNeutralWhereGuarded) {
    AddReading(5, 6, 7);
    EXPECT_EQ(readings.GetValue(-1, 0), 0.0);
    EXPECT_EQ(readings.GetTime(-1), 0.0);
    EXPECT_EQ(readings.GetFlags(-1), 0);
    EXPECT_EQ(readings.IsDeleted(-1), 0);
    readings.SetValue(-1, 0, 9.0);
    readings.SetTime(-1, 9.0);
    EXPECT_EQ(readings.GetValue(0, 0), 5.0);
    readings.SetValue(0, 2, 70.0);
    readings.SetTime(0, 1234.0);
    EXPECT_EQ(readings.GetValue(0, 2), 70.0);
    EXPECT_EQ(readings.GetTime(0), 1234.0);
}

// The end index is included: searching 0 to 2 finds reading 2, through the 3 in its channel 1.
// Reading 0 is passed over although its channel 2 holds 5.
TEST_F(ReadingArrayTest, FindNextWithDataLooksAtTheFirstTwoChannels) {
    AddReading(0, 0, 5);
    AddReading(0, 0, 0);
    AddReading(0, 3, 0);
    int index = -1;
    TReading found;
    EXPECT_EQ(readings.FindNextWithData(0, 2, &index, &found), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(found.GetValue(1), 3.0);
    index = -1;
    EXPECT_EQ(readings.FindNextWithData(0, 1, &index, &found), 0);
    // A failed search still overwrites the index, here from -1 to 0. As 0 is also a valid
    // position, only the return value tells whether something was found.
    EXPECT_EQ(index, 0);
}

// Of the four readings, 1 is deleted and 2 has channel 0 flagged, so 0 and 3 remain and become 0
// and 1 in the copy. This copy carries both biases along, which CopyTo does not do for the field
// bias.
TEST_F(ReadingArrayTest, CopyUndeletedDropsDeletedAndChannelZeroFlagged) {
    AddReading(1, 1, 1);
    AddReading(2, 2, 2, /*deleted*/ 1);
    AddReading(3, 3, 3);
    AddReading(4, 4, 4);
    readings.FlagValue(2, 0);
    readings.FlagValue(3, 1);  // another channel flagged: kept
    readings.m_dFieldBias = 12.5;
    readings.m_dClockBias = -30;
    TReadingArray kept;
    readings.CopyUndeletedTo(kept);
    ASSERT_EQ(kept.GetLastIndex(), 1);
    EXPECT_EQ(kept.GetValue(0, 0), 1.0);
    EXPECT_EQ(kept.GetValue(1, 0), 4.0);
    EXPECT_EQ(kept.m_dFieldBias, 12.5);
    EXPECT_EQ(kept.m_dClockBias, -30);
    kept.SetValue(1, 2, 44.0);  // copies share the pool
    EXPECT_EQ(readings.GetValue(3, 2), 44.0);
}

// The flagged readings are kept between asks; every way the readings can change must show.
TEST_F(ReadingArrayTest, FlaggedIndexesFollowEveryChange) {
    // Gives a changed copy of a stored reading and leaves the array alone. The table's lambdas
    // call it only when they are applied, by which time the readings have been refilled for that
    // case.
    const auto flagged = [this](int r, int flag) {
        TReading reading = readings.GetAt(r);
        reading.SetUserFlag(flag);
        return reading;
    };
    // A user flag of 0 or more counts as flagged and -1 does not. Each case starts with only
    // reading 1 flagged, so InsertAt at 0 with flag 2 gives 0 and 2, the old entry having moved up
    // by one.
    const struct {
        const char* change;
        std::function<void(TReadingArray&)> apply;
        std::vector<int> expected;
    } cases[] = {
        {"SetUserFlag", [](TReadingArray& a) { a.SetUserFlag(3, 0); }, {1, 3}},
        {"SetAt", [&](TReadingArray& a) { a.SetAt(1, flagged(1, -1)); }, {}},
        {"Add", [&](TReadingArray& a) { a.Add(flagged(2, 5)); }, {1, 4}},
        {"InsertAt", [&](TReadingArray& a) { a.InsertAt(0, flagged(0, 2)); }, {0, 2}},
        {"CopyTo",
         [&](TReadingArray& a) {
             TReadingArray other;
             other.Add(flagged(0, 1));
             other.CopyTo(a);
         },
         {0}},
        {"ShareTo",
         [&](TReadingArray& a) {
             // This source is destroyed when the lambda returns, before the check, so the shared
             // contents have to outlast it.
             TReadingArray other;
             other.Add(flagged(0, -1));
             other.Add(flagged(0, 4));
             other.ShareTo(a);
         },
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        TReadingArray fresh;
        for (int i = 0; i < 4; ++i) {
            const double values[3] = {1, 2, 3};
            TReading reading(&pool, 0, 3, values, i * 10.0, -1);
            reading.SetUserFlag(i == 1 ? 0 : -1);
            fresh.Add(reading);
        }
        fresh.CopyTo(readings);
        // Asking before the change is essential: it makes the array store its answer, so a change
        // that failed to discard that answer would show up in the second ask.
        ASSERT_EQ(readings.UserFlaggedIndexes(), std::vector<int>{1});
        c.apply(readings);
        EXPECT_EQ(readings.UserFlaggedIndexes(), c.expected);
    }
}

// The default is taken when an array is constructed, so it is set before the new array is made.
// The checks are non-fatal, so the settings are reset even if one of them fails.
TEST_F(ReadingArrayTest, NewArraysStartFromTheDefaultBiases) {
    AppModelSettings().m_dDefaultClockBias = 7;
    TReadingArray fresh;
    EXPECT_EQ(fresh.m_dClockBias, 7);
    EXPECT_EQ(fresh.m_dFieldBias, 0);
    ResetSettings();
}

TEST_F(ReadingArrayTest, BiasesAreNotPartOfACopy) {
    AddReading(1, 2, 3);
    readings.m_dFieldBias = 3;
    TReadingArray undo;
    readings.CopyTo(undo);
    EXPECT_EQ(undo.m_dFieldBias, 0);
}

TPosition At(int line, double time, int mark = 0) {
    return TPosition(0, 0, mark * 1.0, 0, line, mark, time, 0, 0, 0, 0, 0, 0);
}

// Deleted, selected and coincident together make 7, and clearing the first and last leaves just
// the selected bit. Source flags are tested by mask and answer 1 or 0: 0x24 contains 0x20 but not
// 0x01.
TEST(PositionArray, DeleteTwiceCountsOnceAndFlagBitsStayApart) {
    TPositionArray positions;
    for (int i = 0; i < 3; ++i) positions.Add(At(1, i));
    positions.Delete(1);
    positions.Delete(1);
    EXPECT_EQ(positions.GetLiveCount(), 2);
    positions.SetSelected(1, 1);
    positions.SetCoincident(1, 1);
    EXPECT_EQ(positions.GetFlags(1), 7);
    positions.Undelete(1);
    positions.SetCoincident(1, 0);
    EXPECT_EQ(positions.GetFlags(1), TPosition::kSelected);
    EXPECT_EQ(positions.GetLiveCount(), 3);
    positions.SetSourceFlags(2, 0x24);
    EXPECT_EQ(positions.HasSourceFlag(2, 0x20), 1);
    EXPECT_EQ(positions.HasSourceFlag(2, 0x01), 0);
}

TEST(PositionArray, FieldAccessorsWriteOneFieldEach) {
    TPositionArray positions;
    positions.Add(At(4, 50, 2));
    positions.SetX(0, 1234.0);
    positions.SetY(0, -99.0);
    positions.SetLag(0, 2.5f);
    positions.SetLayback(0, 3.5);
    positions.SetAuxValue(0, 4.5);
    positions.SetHdop(0, 0.9f);
    positions.SetGpsQuality(0, 4);
    positions.SetReadingIndex(0, 17);
    positions.SetReadingCount(0, 3);
    const TPosition p = positions.GetAt(0);
    EXPECT_EQ(p.GetLine(), 4);
    EXPECT_EQ(p.GetTime(), 50.0);
    EXPECT_EQ(p.GetX(), 1234.0);
    EXPECT_EQ(p.GetY(), -99.0);
    EXPECT_EQ(p.GetLag(), 2.5f);
    EXPECT_EQ(positions.GetLayback(0), 3.5);
    EXPECT_EQ(positions.GetAuxValue(0), 4.5);
    EXPECT_EQ(positions.GetHdop(0), 0.9f);
    EXPECT_EQ(positions.GetGpsQuality(0), 4);
    EXPECT_EQ(positions.GetReadingIndex(0), 17);
    EXPECT_EQ(positions.GetReadingCount(0), 3);
    // Conversion to a point cuts toward zero, so -10.7 becomes -10 where rounding down would give
    // -11.
    positions.SetX(0, -10.7);
    EXPECT_EQ(positions.GetPoint(0).x, -10);
    positions.SetPoint(0, {5, 6});
    EXPECT_EQ(positions.GetY(0), 6.0);
}

// Top is the largest y and bottom the smallest. The empty bounds are inside out, with left above
// right, so the first position replaces each side. Coordinates are cut toward zero: -3.2 gives
// left -3 and -5.5 gives bottom -5.
TEST(PositionArray, BoundsCoverEveryPositionAndKeepSentinelsWhenEmpty) {
    TPositionArray positions;
    positions.ComputeBounds();
    EXPECT_EQ(positions.m_rcBounds.left, 2147483647);
    EXPECT_EQ(positions.m_rcBounds.top, -2147483647);
    EXPECT_EQ(positions.m_rcBounds.right, -2147483647);
    EXPECT_EQ(positions.m_rcBounds.bottom, 2147483647);

    positions.Add(TPosition(0, 0, 10.7, -5.5, 1, 0, 0, 0, 0, 0, 0, 0, 0));
    positions.Add(TPosition(0, 0, -3.2, 8.9, 1, 0, 0, 0, 0, 0, 0, 0, 0));
    positions.Add(TPosition(0, 0, 500, 500, 1, 0, 0, 0, 0, 0, 0, 0, 0));
    positions.Delete(2);  // deleted positions count too
    positions.ComputeBounds();
    EXPECT_EQ(positions.m_rcBounds.left, -3);
    EXPECT_EQ(positions.m_rcBounds.bottom, -5);
    EXPECT_EQ(positions.m_rcBounds.right, 500);
    EXPECT_EQ(positions.m_rcBounds.top, 500);
}

TEST(PositionArray, LastTimeNeedsALivePosition) {
    TPositionArray positions;
    EXPECT_EQ(positions.GetLastTime(), 0.0);
    positions.Add(At(1, 10));
    positions.Add(At(1, 20));
    EXPECT_EQ(positions.GetLastTime(), 20.0);
}

// The result is the number of swaps. Five positions take 2 and leave index 2 in place, four also
// take 2, and none or one take 0.
TEST(PositionArray, ReverseOrderLeavesTheMiddleAlone) {
    for (int n : {0, 1, 4, 5}) {
        TPositionArray positions;
        for (int i = 0; i < n; ++i) positions.Add(At(1, i, i));
        EXPECT_EQ(positions.ReverseOrder(), n / 2);
        for (int i = 0; i < n; ++i) EXPECT_EQ(positions.GetMark(i), n - 1 - i);
    }
}

enum class SortWhere { InMemory, InFile, InFileShortOfMemory };

// In a temporary file the positions are sorted through a scratch copy, or, with no memory
// for one, in place record by record.
class PositionSort : public ::testing::TestWithParam<SortWhere> {
protected:
    // The failure must be armed before the array exists, because the constructor is what asks for
    // the first buffer. That is why the array is held by pointer and made here.
    void SetUp() override {
        if (GetParam() != SortWhere::InMemory) FailNextArrayAllocations(1);
        positionsHolder = std::make_unique<TPositionArray>();
        ASSERT_EQ(positionsHolder->IsInMemory(), GetParam() == SortWhere::InMemory);
    }
    void Sort() {
        // The array is already in its file, so this failure hits the scratch copy. The count is
        // set back to 0 afterwards so that an unused failure cannot reach a later allocation.
        if (GetParam() == SortWhere::InFileShortOfMemory) FailNextArrayAllocations(1);
        positionsHolder->SortByLineAndTime();
        FailNextArrayAllocations(0);
    }
    // Declared before the array, so the folder is in place when the file is made and goes away
    // after the array does.
    test::TempDir tmp{/*pointTmpdir=*/true};
    std::unique_ptr<TPositionArray> positionsHolder;
};

// There are 12 times 41, or 492, possible keys for 500 positions, so some are bound to repeat.
// Marks number the positions as added, which lets the last loop prove that the sort only
// rearranged them.
TEST_P(PositionSort, OrdersRandomPositionsByLineAndTime) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> line(1, 12), time(0, 40);
    TPositionArray& positions = *positionsHolder;
    std::vector<std::pair<int, double>> expected;
    for (int i = 0; i < 500; ++i) {
        positions.Add(At(line(random), time(random), i));
        // Reading the keys back keeps the expected list right whichever of the two draws above is
        // evaluated first, an order the language leaves open.
        expected.emplace_back(positions.GetLine(i), positions.GetTime(i));
    }
    Sort();
    std::sort(expected.begin(), expected.end());
    std::vector<int> marks;
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(positions.GetLine(i), expected[i].first) << i;
        EXPECT_EQ(positions.GetTime(i), expected[i].second) << i;
        marks.push_back(positions.GetMark(i));
    }
    std::sort(marks.begin(), marks.end());
    for (int i = 0; i < 500; ++i) ASSERT_EQ(marks[i], i);  // nothing lost or doubled
}

TEST_P(PositionSort, EqualKeysStayInOrderAndNaNTimesGoLast) {
    TPositionArray& positions = *positionsHolder;
    positions.Add(At(3, NAN, 100));
    for (int i = 0; i < 7; ++i) positions.Add(At(3, 100, i));
    positions.Add(At(2, 500, 200));
    Sort();
    EXPECT_EQ(positions.GetMark(0), 200);
    EXPECT_EQ(positions.GetMark(8), 100);
    std::vector<int> equal;
    for (int i = 1; i <= 7; ++i) equal.push_back(positions.GetMark(i));
    // The in-place fallback never swaps two equal keys with each other, but other exchanges
    // may still move them past one another; the block sort keeps their order.
    if (GetParam() != SortWhere::InFileShortOfMemory) {
        EXPECT_EQ(equal, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    } else {
        std::sort(equal.begin(), equal.end());
        EXPECT_EQ(equal, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    }
}

INSTANTIATE_TEST_SUITE_P(Everywhere, PositionSort,
                         ::testing::Values(SortWhere::InMemory, SortWhere::InFile,
                                           SortWhere::InFileShortOfMemory));

// CopyTo moves the positions only: the copy keeps its own along offset of 0.
TEST(PositionArray, OffsetsStartAtZeroAndAreNotCopied) {
    TPositionArray positions, copy;
    EXPECT_EQ(positions.m_nOffsetMode, 0);
    EXPECT_EQ(positions.m_dHeadingThreshold, 0.0);
    positions.m_dAlongOffset = 2.0;
    positions.Add(At(1, 1));
    positions.CopyTo(copy);
    EXPECT_EQ(copy.m_dAlongOffset, 0.0);
}

// Expects item k to have line k. Advance returns the number of steps taken, even on the step that
// leaves the last item: for three items it gives 1, 2, 3, while the cursor is already -1 after the
// third. Only a further call returns -1.
template <class Array>
void ExpectWalk(Array& array, int n) {
    array.Rewind();
    for (int k = 0; k < n; ++k) {
        auto item = array.NewCurrentItem();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetLine(), k);
        EXPECT_EQ(array.Advance(), k + 1);
    }
    EXPECT_EQ(array.GetIterationCursor(), -1);
    EXPECT_EQ(array.NewCurrentItem(), nullptr);
    EXPECT_EQ(array.Advance(), -1);
}

TEST(CursorArrays, WalkToTheEndAndStop) {
    TPauseArray pauses;
    TFieldNoteArray notes;
    pauses.Rewind();
    EXPECT_EQ(pauses.NewCurrentItem(), nullptr);
    for (int i = 0; i < 3; ++i) {
        pauses.Add(TPause(i, i * 10.0, i, i, TPause::kPauseTag));
        notes.Add(TFieldNote(i, i * 10.0, i, i, TPause::kNoteTag));
    }
    ExpectWalk(pauses, 3);
    ExpectWalk(notes, 3);
}

}  // namespace
}  // namespace tarvex
