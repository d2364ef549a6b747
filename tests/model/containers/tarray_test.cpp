#include "model/containers/tarray.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/containers/array_memory.h"
#include "model/records/field_note.h"
#include "model/records/position.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::ScriptedMessages;
using test::TempDir;

TPosition PositionNumbered(int i) {
    return TPosition(0, 0, i * 100.0, -i * 100.0, i / 10, i, i * 10.0, i, 1, 1, 1.5f, 0.0f,
                     i * 0.5);
}

void ExpectPositionNumbered(const TPosition& p, int i) {
    EXPECT_EQ(p.GetX(), i * 100.0) << i;
    EXPECT_EQ(p.GetY(), -i * 100.0) << i;
    EXPECT_EQ(p.GetMark(), i) << i;
    EXPECT_EQ(p.GetAltitude(), i * 0.5) << i;
}

TEST(TArray, AThousandAddsReadBack) {
    TArray<TPosition> array;
    EXPECT_EQ(array.GetLastIndex(), -1);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(array.Add(PositionNumbered(i)), 1);
    EXPECT_EQ(array.GetLastIndex(), 999);
    EXPECT_EQ(array.GetLiveCount(), 1000);
    EXPECT_EQ(array.GetStoredCount(), 1000);
    EXPECT_TRUE(array.IsInMemory());
    for (int i = 0; i < 1000; ++i) ExpectPositionNumbered(array.GetAt(i), i);
}

// Added one by one, records outgrow the heap block the container starts in and move to a
// survey-sized mapping, which grows on: every record is still there.
TEST(TArray, RecordsAddedPastTheHeapIntoAMappingReadBack) {
    TArray<TPosition> array;
    constexpr int kCount = 120000;  // over 9 MB of records
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(array.Add(PositionNumbered(i)), 1);
    ASSERT_GE(array.GetCapacityBytes(), kCount * sizeof(TPosition));
    for (int i = 0; i < kCount; ++i) ExpectPositionNumbered(array.GetAt(i), i);
}

TEST(TArray, GrowsBeforeTheBufferIsFull) {
    TArray<TPosition> array;
    const std::size_t start = 100 * sizeof(TPosition);
    EXPECT_EQ(array.GetCapacityBytes(), start);
    for (int i = 0; i < 99; ++i) array.Add(PositionNumbered(i));
    EXPECT_EQ(array.GetCapacityBytes(), start);
    array.Add(PositionNumbered(99));  // would just fit, grows all the same
    EXPECT_EQ(array.GetCapacityBytes(), start + static_cast<std::size_t>(0.2 * start) + 100);
}

TEST(TArray, GetAtMovesTheCursorAndSetAtDoesNot) {
    TArray<TPosition> array;
    for (int i = 0; i < 5; ++i) array.Add(PositionNumbered(i));
    EXPECT_EQ(array.GetCursor(), -1);
    array.GetAt(3);
    EXPECT_EQ(array.GetCursor(), 3);
    array.SetAt(1, PositionNumbered(7));
    EXPECT_EQ(array.GetCursor(), 3);
    ExpectPositionNumbered(array.GetAt(1), 7);
    EXPECT_EQ(array.GetLastIndex(), 4);
}

TEST(TArray, CopyToMakesAnExactCopyWhateverTheDestinationHeld) {
    struct Case {
        const char* name;
        int sourceCount;
        int destinationCount;
    };
    const Case cases[] = {
        {"empty to empty", 0, 0},  {"into empty", 250, 0},     {"equal size", 250, 250},
        {"into larger", 250, 600}, {"into smaller", 600, 250}, {"empty into filled", 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TArray<TPosition> source, destination;
        for (int i = 0; i < c.sourceCount; ++i) source.Add(PositionNumbered(i));
        for (int i = 0; i < c.destinationCount; ++i) destination.Add(PositionNumbered(5000 + i));
        destination.DecrementLiveCount();
        EXPECT_EQ(source.CopyTo(destination), 1);
        EXPECT_EQ(destination.GetLastIndex(), c.sourceCount - 1);
        EXPECT_EQ(destination.GetLiveCount(), c.sourceCount);
        EXPECT_EQ(destination.GetStoredCount(), c.sourceCount);
        for (int i = 0; i < c.sourceCount; ++i) ExpectPositionNumbered(destination.GetAt(i), i);
        // Still a working container afterwards.
        EXPECT_EQ(destination.Add(PositionNumbered(9)), 1);
        ExpectPositionNumbered(destination.GetAt(c.sourceCount), 9);
    }
}

TEST(TArray, ZeroCapacityKeepsAUsableBuffer) {
    TArray<TPosition> array;
    EXPECT_EQ(array.SetCapacity(0), 1);
    EXPECT_GT(array.GetCapacityBytes(), 0u);
    for (int i = 0; i < 300; ++i) ASSERT_EQ(array.Add(PositionNumbered(i)), 1);
    for (int i = 0; i < 300; ++i) ExpectPositionNumbered(array.GetAt(i), i);
}

TEST(TArray, SetCapacityNeverDropsStoredRecords) {
    TArray<TFieldNote> notes;
    for (int i = 0; i < 10; ++i) notes.Add(TFieldNote(i, i, i, i, 33));
    EXPECT_EQ(notes.SetCapacity(2), 1);
    EXPECT_GE(notes.GetCapacityBytes(), 10 * sizeof(TFieldNote));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(notes.GetAt(i).GetLine(), i);
    // From a one-record buffer, a record wider than the growth step still fits.
    TArray<TFieldNote> small;
    small.SetCapacity(1);
    for (int i = 0; i < 5; ++i) small.Add(TFieldNote(i, i, i, i, 33));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(small.GetAt(i).GetLine(), i);
}

TEST(TArray, SetCapacityRefusedByTheHeapLeavesTheBuffer) {
    TArray<TPosition> array;
    array.Add(PositionNumbered(1));
    FailNextArrayAllocations(1);
    EXPECT_EQ(array.SetCapacity(5000), 0);
    EXPECT_EQ(array.GetCapacityBytes(), 100 * sizeof(TPosition));
    ExpectPositionNumbered(array.GetAt(0), 1);
}

TEST(TArray, MovesToATemporaryFileWhenMemoryRunsOut) {
    TempDir tmp(/*pointTmpdir=*/true);
    const int descriptorsBefore = test::OpenDescriptorCount();
    {
        TArray<TPosition> array;
        for (int i = 0; i < 99; ++i) array.Add(PositionNumbered(i));
        FailNextArrayAllocations(1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(array.Add(PositionNumbered(99)), 1);
        const std::string log = testing::internal::GetCapturedStderr();
        std::fputs(log.c_str(), stderr);  // keep it in the test log
        EXPECT_NE(log.find("TArray<T>::Add : Can not realloc memory. File "), std::string::npos);
        EXPECT_NE(log.find("tarray.h line "), std::string::npos);

        EXPECT_FALSE(array.IsInMemory());
        EXPECT_EQ(array.IsOk(), 1);
        EXPECT_TRUE(tmp.Entries().empty());  // unlinked at once
        for (int i = 0; i < 100; ++i) ExpectPositionNumbered(array.GetAt(i), i);

        // File mode goes on working: adds, writes, copies both ways.
        for (int i = 100; i < 250; ++i) ASSERT_EQ(array.Add(PositionNumbered(i)), 1);
        array.SetAt(5, PositionNumbered(500));
        ExpectPositionNumbered(array.GetAt(5), 500);
        EXPECT_EQ(array.SetCapacity(1000), 0);
        TArray<TPosition> copy;
        ASSERT_EQ(array.CopyTo(copy), 1);
        EXPECT_TRUE(copy.IsInMemory());
        for (int i = 6; i < 250; ++i) ExpectPositionNumbered(copy.GetAt(i), i);
        copy.SetAt(6, PositionNumbered(600));
        ASSERT_EQ(copy.CopyTo(array), 1);
        ExpectPositionNumbered(array.GetAt(6), 600);
        EXPECT_FALSE(array.IsInMemory());  // never goes back
    }
    EXPECT_TRUE(tmp.Entries().empty());
    EXPECT_EQ(test::OpenDescriptorCount(), descriptorsBefore);
}

// Whole-array scans read in blocks; what they see must be what GetAt gives, in memory and
// from a temporary file, across block edges and with the range kept to what is stored.
TEST(TArray, BlockScansSeeWhatGetAtSees) {
    TempDir tmp(/*pointTmpdir=*/true);
    for (const bool inFile : {false, true}) {
        SCOPED_TRACE(inFile ? "file" : "memory");
        TArray<TPosition> array;
        for (int i = 0; i < 99; ++i) array.Add(PositionNumbered(i));
        if (inFile) FailNextArrayAllocations(1);
        testing::internal::CaptureStderr();
        for (int i = 99; i < 2500; ++i) array.Add(PositionNumbered(i));
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(array.IsInMemory(), !inFile);

        std::vector<int> visited;
        array.ForEachInRange(-5, 5000, [&](int i, const TPosition& p) {
            visited.push_back(i);
            ExpectPositionNumbered(p, i);
        });
        ASSERT_EQ(visited.size(), 2500u);
        for (int i = 0; i < 2500; ++i) ASSERT_EQ(visited[static_cast<std::size_t>(i)], i);

        std::vector<TPosition> block(1100);
        array.CopyRange(1000, 1100, block.data());
        for (int k = 0; k < 1100; ++k)
            ExpectPositionNumbered(block[static_cast<std::size_t>(k)], 1000 + k);
        int calls = 0;
        array.ForEachInRange(10, 9, [&](int, const TPosition&) { ++calls; });
        EXPECT_EQ(calls, 0);
    }
}

TEST(TArray, ASurveySizedBufferThatCannotGrowMovesToAFileWhole) {
    TempDir tmp(true);
    constexpr int kCount = 450000;  // about 35 MB, as a big survey's positions take
    TArray<TPosition> array;
    ASSERT_EQ(array.SetCapacity(kCount), 1);
    for (int i = 0; i < kCount - 1; ++i) ASSERT_EQ(array.Add(PositionNumbered(i)), 1);
    FailNextArrayAllocations(1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(array.Add(PositionNumbered(kCount - 1)), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(array.IsInMemory());
    for (int i = 0; i < kCount; ++i) ExpectPositionNumbered(array.GetAt(i), i);
}

TEST(TArray, ADestinationThatCannotGrowMovesToAFileAndKeepsItsTail) {
    TempDir tmp(true);
    TArray<TPosition> source, destination;
    for (int i = 0; i < 150; ++i) source.Add(PositionNumbered(i));
    FailNextArrayAllocations(1);
    testing::internal::CaptureStderr();
    ASSERT_EQ(source.CopyTo(destination), 1);
    // Only the container's own growth in Add writes that line.
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("Can not realloc"), std::string::npos);
    EXPECT_FALSE(destination.IsInMemory());
    for (int i = 0; i < 150; ++i) ExpectPositionNumbered(destination.GetAt(i), i);

    TArray<TPosition> shorter;
    for (int i = 0; i < 20; ++i) shorter.Add(PositionNumbered(1000 + i));
    shorter.CopyTo(destination);
    EXPECT_EQ(destination.GetLastIndex(), 19);
    ExpectPositionNumbered(destination.GetAt(19), 1019);
    ExpectPositionNumbered(destination.GetAt(20), 20);  // the old tail stays in the file
}

TEST(TArray, NoTemporaryFileIsReportedOnceAndTheRecordsHeldStay) {
    TempDir tmp(true);
    // Root may write anywhere, so a folder without write permission would not do: a
    // regular file as $TMPDIR cannot hold a temporary file for anyone.
    const auto notAFolder = tmp.Write("plain-file", "x");
    ::setenv("TMPDIR", notAFolder.c_str(), 1);
    ScriptedMessages messages;
    TArray<TPosition> array;
    for (int i = 0; i < 99; ++i) array.Add(PositionNumbered(i));
    FailNextArrayAllocations(1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(array.Add(PositionNumbered(99)), 0);
    // Refused from then on, without a word more.
    EXPECT_EQ(array.Add(PositionNumbered(100)), 0);
    EXPECT_EQ(array.InsertAt(0, PositionNumbered(101)), 0);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.last(), "FAILED TO CREATE TEMPORARY FILE in " + notAFolder.string() +
                                   ": Not a directory\nThe records do not fit in memory and "
                                   "cannot be kept.");
    EXPECT_EQ(messages.requests()[0].icon, MsgIcon::Stop);
    EXPECT_EQ(messages.requests()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(array.IsOk(), 0);
    // What it held is still there, and nothing refused was counted.
    EXPECT_TRUE(array.IsInMemory());
    EXPECT_EQ(array.GetLastIndex(), 98);
    EXPECT_EQ(array.GetStoredCount(), 99);
    EXPECT_EQ(array.GetLiveCount(), 99);
    for (int i = 0; i < 99; ++i) ExpectPositionNumbered(array.GetAt(i), i);
}

TEST(TArray, ContainersFailingTogetherAreReportedOnceUntilAFileGetsRoomAgain) {
    TempDir tmp(true);
    const auto notAFolder = tmp.Write("plain-file", "x");
    ScriptedMessages messages;
    // Runs out of memory on its hundredth record and must go to a temporary file.
    const auto spill = [](TArray<TPosition>& array) {
        for (int i = 0; i < 99; ++i) array.Add(PositionNumbered(i));
        FailNextArrayAllocations(1);
        return array.Add(PositionNumbered(99));
    };
    testing::internal::CaptureStderr();
    ::setenv("TMPDIR", notAFolder.c_str(), 1);
    TArray<TPosition> readings, positions, lines;
    EXPECT_EQ(spill(readings), 0);
    EXPECT_EQ(spill(positions), 0);
    EXPECT_EQ(spill(lines), 0);
    EXPECT_EQ(messages.requests().size(), 1u);
    // Once a file gets room, the same failure later is news again.
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    TArray<TPosition> roomy;
    EXPECT_EQ(spill(roomy), 1);
    ::setenv("TMPDIR", notAFolder.c_str(), 1);
    TArray<TPosition> later;
    EXPECT_EQ(spill(later), 0);
    testing::internal::GetCapturedStderr();
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    ASSERT_EQ(messages.requests().size(), 2u);
    EXPECT_EQ(messages.texts()[0], messages.texts()[1]);
    EXPECT_EQ(messages.last().rfind("FAILED TO CREATE TEMPORARY FILE in " + notAFolder.string(), 0),
              0u);
}

TEST(TArray, NoMemoryAtAllStartsInAFile) {
    TempDir tmp(true);
    FailNextArrayAllocations(1);
    TArray<TPosition> array;
    EXPECT_FALSE(array.IsInMemory());
    EXPECT_EQ(array.IsOk(), 1);
    for (int i = 0; i < 10; ++i) array.Add(PositionNumbered(i));
    for (int i = 0; i < 10; ++i) ExpectPositionNumbered(array.GetAt(i), i);
}

// A block appended at once is what as many single adds make of it: within the buffer, across
// its growth, in a temporary file, and with the records after a refused one refused too.
TEST(TArray, AddRangeAddsAsSingleAddsDo) {
    TempDir tmp(true);
    std::vector<TPosition> block;
    for (int i = 0; i < 300; ++i) block.push_back(PositionNumbered(i));
    struct Case {
        const char* name;
        int capacity;  // 0: as made
        bool inFile;
    };
    for (const Case& c : {Case{"within the buffer", 1000, false}, Case{"growing", 0, false},
                          Case{"in a file", 0, true}}) {
        SCOPED_TRACE(c.name);
        if (c.inFile) FailNextArrayAllocations(1);
        TArray<TPosition> array;
        ASSERT_EQ(array.IsInMemory(), !c.inFile);
        if (c.capacity) {
            ASSERT_EQ(array.SetCapacity(c.capacity), 1);
        }
        array.Add(PositionNumbered(-1));
        const std::uint64_t changes = array.ChangeCount();
        EXPECT_EQ(array.AddRange(block.data(), 300), 300);
        EXPECT_GT(array.ChangeCount(), changes);
        EXPECT_EQ(array.GetLastIndex(), 300);
        EXPECT_EQ(array.GetLiveCount(), 301);
        EXPECT_EQ(array.GetStoredCount(), 301);
        for (int i = 0; i < 300; ++i) ExpectPositionNumbered(array.GetAt(i + 1), i);
        if (c.capacity) {
            EXPECT_EQ(array.GetCapacityBytes(), 1000 * sizeof(TPosition));
        }
    }

    // No memory to grow into and no temporary file: the first record that does not fit is
    // refused, and every one after it.
    TArray<TPosition> array;
    for (int i = 0; i < 90; ++i) array.Add(PositionNumbered(i));
    const auto notAFolder = tmp.Write("plain-file", "x");
    ::setenv("TMPDIR", notAFolder.c_str(), 1);
    ScriptedMessages messages;
    FailNextArrayAllocations(1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(array.AddRange(block.data(), 20), 9);
    testing::internal::GetCapturedStderr();
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    EXPECT_EQ(array.GetLastIndex(), 98);
    EXPECT_EQ(array.IsOk(), 0);
    EXPECT_EQ(array.AddRange(block.data(), 1), 0);
}

// Room handed out to be filled in place: only what the buffer holds as it stands (its last
// slot never, as Add keeps it), never a shared buffer's or a temporary file's, and nothing
// is counted when it is refused.
TEST(TArray, AppendInPlaceHandsOutOnlyTheBuffersOwnRoom) {
    TempDir tmp(true);
    TArray<TPosition> array;
    ASSERT_EQ(array.SetCapacity(10), 1);
    array.Add(PositionNumbered(0));
    EXPECT_EQ(array.SpareInPlace(), 8);
    EXPECT_EQ(array.AppendInPlace(9), nullptr);
    EXPECT_EQ(array.AppendInPlace(0), nullptr);
    EXPECT_EQ(array.GetLastIndex(), 0);

    const std::uint64_t changes = array.ChangeCount();
    TPosition* slots = array.AppendInPlace(8);
    ASSERT_NE(slots, nullptr);
    EXPECT_GT(array.ChangeCount(), changes);
    for (int i = 0; i < 8; ++i) slots[i] = PositionNumbered(i + 1);
    EXPECT_EQ(array.GetLastIndex(), 8);
    EXPECT_EQ(array.GetLiveCount(), 9);
    EXPECT_EQ(array.GetStoredCount(), 9);
    for (int i = 0; i < 9; ++i) ExpectPositionNumbered(array.GetAt(i), i);
    EXPECT_EQ(array.SpareInPlace(), 0);
    EXPECT_EQ(array.AppendInPlace(1), nullptr);
    // Add still grows the buffer for the next one.
    ASSERT_EQ(array.Add(PositionNumbered(9)), 1);
    EXPECT_GT(array.SpareInPlace(), 0);

    TArray<TPosition> twin;
    ASSERT_EQ(array.ShareTo(twin), 1);
    EXPECT_EQ(array.SpareInPlace(), 0);
    EXPECT_EQ(twin.SpareInPlace(), 0);
    EXPECT_EQ(twin.AppendInPlace(1), nullptr);
    ExpectPositionNumbered(twin.GetAt(9), 9);

    FailNextArrayAllocations(1);
    TArray<TPosition> inFile;
    ASSERT_FALSE(inFile.IsInMemory());
    EXPECT_EQ(inFile.SpareInPlace(), 0);
    EXPECT_EQ(inFile.AppendInPlace(1), nullptr);
    EXPECT_EQ(inFile.GetLastIndex(), -1);
}

// Stored elements handed out to be changed in place: only those stored, only from memory,
// and what is changed there is what GetAt reads.
TEST(TArray, ChangeInPlaceHandsOutOnlyStoredElementsInMemory) {
    TempDir tmp(true);
    TArray<TPosition> array;
    for (int i = 0; i < 10; ++i) array.Add(PositionNumbered(i));
    const struct {
        int first, count;
        bool given;
    } ranges[] = {{0, 10, true},  {9, 1, true},   {3, 4, true},
                  {0, 11, false}, {10, 1, false}, {-1, 2, false},
                  {2, 0, false},  {5, -1, false}, {9, 0x7FFFFFFF, false}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(std::to_string(r.first) + " + " + std::to_string(r.count));
        EXPECT_EQ(array.ChangeInPlace(r.first, r.count) != nullptr, r.given);
    }
    const std::uint64_t changes = array.ChangeCount();
    TPosition* items = array.ChangeInPlace(2, 3);
    ASSERT_NE(items, nullptr);
    EXPECT_GT(array.ChangeCount(), changes);
    items[2] = PositionNumbered(40);
    ExpectPositionNumbered(array.GetAt(4), 40);
    ExpectPositionNumbered(array.GetAt(5), 5);
    EXPECT_EQ(array.GetLastIndex(), 9);

    FailNextArrayAllocations(1);
    TArray<TPosition> inFile;
    ASSERT_FALSE(inFile.IsInMemory());
    inFile.Add(PositionNumbered(0));
    EXPECT_EQ(inFile.ChangeInPlace(0, 1), nullptr);
}

TEST(TArray, LiveCountNeverDropsBelowZero) {
    TArray<TPosition> array;
    array.DecrementLiveCount();
    EXPECT_EQ(array.GetLiveCount(), 0);
    array.Add(PositionNumbered(0));
    array.IncrementLiveCount();
    EXPECT_EQ(array.GetLiveCount(), 2);
}

}  // namespace
}  // namespace tarvex
