// Containers that share one buffer after ShareTo: whichever is changed first takes its own
// copy, and the other keeps reading what both held.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "model/containers/array_memory.h"
#include "model/containers/position_array.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// The mark equals the index, so a misplaced element shows at once. The fifth argument falls by one
// every ten elements, from 10 for 0 to 9 down to -14 for 240 to 249; that is why the sort case
// below expects mark 240 in front.
TPosition Numbered(int i) {
    return TPosition(0, 0, i * 100.0, -i * 100.0, 10 - i / 10, i, i * 10.0, i, 1, 1, 1.5f, 0.0f,
                     i * 0.5);
}

// A failed ASSERT leaves only this function, at the first wrong element, and the calling test goes
// on; who then tells which container it was.
void ExpectNumbered(const TArray<TPosition>& array, int count, const char* who) {
    ASSERT_EQ(array.GetLastIndex(), count - 1) << who;
    for (int i = 0; i < count; ++i) {
        const TPosition p = array.GetAt(i);
        ASSERT_EQ(p.GetX(), i * 100.0) << who << " element " << i;
        ASSERT_EQ(p.GetMark(), i) << who << " element " << i;
    }
}

constexpr int kCount = 250;

// Each twin is on the heap so that a test can destroy one and keep the other. The pointers are
// declared after the constructor but initialized before its body runs.
struct Twins {
    Twins() {
        for (int i = 0; i < kCount; ++i) original->Add(Numbered(i));
        // EXPECT, since the ASSERT macros return from their function and cannot be used in a
        // constructor.
        EXPECT_EQ(original->ShareTo(*twin), 1);
    }
    std::unique_ptr<TPositionArray> original = std::make_unique<TPositionArray>();
    std::unique_ptr<TPositionArray> twin = std::make_unique<TPositionArray>();
};

TEST(SharedBuffer, TheOneChangedTakesItsOwnCopyAndTheOtherKeepsTheElements) {
    struct Edit {
        const char* name;
        std::function<void(TPositionArray&)> apply;
        // Run on the edited container only; the other one is checked against the original
        // numbering.
        std::function<void(const TPositionArray&)> expect;
    };
    // Each edit has to leave a result that expect can see. ChangeInPlace(5, 3) reaches elements 5
    // to 7, so its [2] is element 7.
    const Edit edits[] = {
        {"SetAt", [](TPositionArray& a) { a.SetAt(7, Numbered(900)); },
         [](const TPositionArray& a) { EXPECT_EQ(a.GetAt(7).GetMark(), 900); }},
        {"Add", [](TPositionArray& a) { a.Add(Numbered(900)); },
         [](const TPositionArray& a) { EXPECT_EQ(a.GetAt(kCount).GetMark(), 900); }},
        {"InsertAt", [](TPositionArray& a) { a.InsertAt(0, Numbered(900)); },
         [](const TPositionArray& a) {
             EXPECT_EQ(a.GetAt(0).GetMark(), 900);
             // The insertion at 0 moves all elements up by one, so the old last one, mark 249, is
             // now at index 250.
             EXPECT_EQ(a.GetAt(kCount).GetMark(), kCount - 1);
         }},
        {"SetCapacity", [](TPositionArray& a) { a.SetCapacity(5000); },
         [](const TPositionArray& a) {
             // No element changes here, yet a new capacity must also end the sharing.
             EXPECT_EQ(a.GetCapacityBytes(), 5000 * sizeof(TPosition));
         }},
        {"ChangeInPlace", [](TPositionArray& a) { a.ChangeInPlace(5, 3)[2] = Numbered(900); },
         [](const TPositionArray& a) { EXPECT_EQ(a.GetAt(7).GetMark(), 900); }},
        {"sort in place", [](TPositionArray& a) { a.SortByLineAndTime(); },
         [](const TPositionArray& a) { EXPECT_EQ(a.GetAt(0).GetMark(), 240); }},
        {"another copy over it",
         [](TPositionArray& a) {
             // This source is destroyed when the lambda returns, so the checks that follow read
             // the target after its source is gone.
             TArray<TPosition> other;
             other.Add(Numbered(900));
             other.CopyTo(a);
         },
         [](const TPositionArray& a) {
             EXPECT_EQ(a.GetLastIndex(), 0);
             EXPECT_EQ(a.GetAt(0).GetMark(), 900);
         }},
    };
    for (const Edit& edit : edits) {
        for (const bool editTheTwin : {false, true}) {
            SCOPED_TRACE(std::string(edit.name) +
                         (editTheTwin ? " on the twin" : " on the original"));
            // A new pair for each run, because an edit ends the sharing for good.
            Twins t;
            EXPECT_TRUE(t.original->SharesBuffer());
            EXPECT_TRUE(t.twin->SharesBuffer());
            TPositionArray& changed = editTheTwin ? *t.twin : *t.original;
            TPositionArray& kept = editTheTwin ? *t.original : *t.twin;
            edit.apply(changed);
            edit.expect(changed);
            EXPECT_FALSE(changed.SharesBuffer());
            ExpectNumbered(kept, kCount, "the one left alone");
            // Once alone with the buffer, the other writes in place without copying.
            kept.SetAt(3, Numbered(901));
            EXPECT_FALSE(kept.SharesBuffer());
            EXPECT_EQ(kept.GetAt(3).GetMark(), 901);
        }
    }
}

TEST(SharedBuffer, EitherTwinOutlivesTheOther) {
    for (const bool dropOriginal : {true, false}) {
        Twins t;
        (dropOriginal ? t.original : t.twin).reset();
        const TPositionArray& left = dropOriginal ? *t.twin : *t.original;
        // Reads every element after the other holder is destroyed, so the buffer must last until
        // its last holder goes.
        ExpectNumbered(left, kCount, "the survivor");
    }
}

TEST(SharedBuffer, CopyingBetweenTwinsKeepsThemShared) {
    Twins t;
    // Lowers the live count alone: the copy must bring 249 to the twin while all 250 elements stay
    // readable.
    t.original->DecrementLiveCount();
    ASSERT_EQ(t.original->CopyTo(*t.twin), 1);
    EXPECT_TRUE(t.twin->SharesBuffer());
    EXPECT_EQ(t.twin->GetLiveCount(), kCount - 1);
    ExpectNumbered(*t.twin, kCount, "the twin");
}

// A container in its file has run out of memory: its twin goes to a file of its own
// rather than take what memory is left.
TEST(SharedBuffer, ATemporaryFileIsCopiedToAFileNotShared) {
    // Declared before the containers, so it is destroyed after them.
    test::TempDir tmp(true);
    // Set before the constructor, whose first buffer is the allocation that fails.
    FailNextArrayAllocations(1);
    TPositionArray inFile;
    ASSERT_FALSE(inFile.IsInMemory());
    for (int i = 0; i < kCount; ++i) inFile.Add(Numbered(i));
    TPositionArray copy;
    // ShareTo returns 1 for a separate copy too, so only SharesBuffer tells which was made.
    ASSERT_EQ(inFile.ShareTo(copy), 1);
    EXPECT_FALSE(copy.SharesBuffer());
    EXPECT_FALSE(copy.IsInMemory());
    ExpectNumbered(copy, kCount, "the copy");
    copy.SetAt(0, Numbered(900));
    ExpectNumbered(inFile, kCount, "the file");

    // And into a container that lives in its file already.
    TPositionArray inMemory;
    for (int i = 0; i < kCount; ++i) inMemory.Add(Numbered(i));
    ASSERT_EQ(inMemory.ShareTo(inFile), 1);
    EXPECT_FALSE(inMemory.SharesBuffer());
    // A change to the source afterwards must not show in the container it was copied to.
    inMemory.SetAt(1, Numbered(901));
    ExpectNumbered(inFile, kCount, "the file");
}

TEST(SharedBuffer, NoMemoryForTheCopyMovesTheWriterToItsFile) {
    test::TempDir tmp(true);
    Twins t;
    // Set only after the twins are built, so the failure meets the copy that SetAt needs, not
    // their first buffers.
    FailNextArrayAllocations(1);
    // Keeps what the failed allocation may print out of the test's output; the text itself is not
    // checked.
    testing::internal::CaptureStderr();
    t.twin->SetAt(5, Numbered(900));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(t.twin->IsInMemory());
    EXPECT_EQ(t.twin->IsOk(), 1);
    EXPECT_EQ(t.twin->GetAt(5).GetMark(), 900);
    // An element next to the written one shows that the shared contents moved to the file along
    // with the change.
    EXPECT_EQ(t.twin->GetAt(6).GetMark(), 6);
    EXPECT_TRUE(t.original->IsInMemory());
    ExpectNumbered(*t.original, kCount, "the original");
}

}  // namespace
}  // namespace tarvex
