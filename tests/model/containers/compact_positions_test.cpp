// Positions held in the compact form read back, change and copy as positions held whole.
#include <bit>
#include <cstring>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "model/containers/position_array.h"

namespace tarvex {
namespace {

// Shares no factor with 37, so i * 37 % kPositions in SamplePosition takes each value from 0 to 49
// once, out of order.
constexpr int kPositions = 50;

// The fields set here must match what SamplePosition passes for every position, since a compact
// array has one shared copy of them; a position that differs turns the array full.
CompactPositionForm SampleForm() {
    CompactPositionForm form{100.0, TPosition{}};
    form.shared.SetReadingCount(1);
    form.shared.SetGpsQuality(2);
    return form;
}

// Position i as a database gives it: float32 coordinates times the scale, its own index.
TPosition SamplePosition(int i) {
    // Quarter steps at this size fit a float32 exactly: i = 1 gives 37 quarters, so x is 500009.25
    // and the stored coordinate 50000925.0.
    const float x = 500000.0f + 0.25f * static_cast<float>(i * 37 % kPositions);
    const float y = 4500000.0f - static_cast<float>(i);
    // i / 10 runs from 0 to 4 and the 1.5 or -0.5 switches at i = 25, so the fifty positions bring
    // only six combinations of the two.
    return TPosition(0, 0, static_cast<double>(x) * 100.0, static_cast<double>(y) * 100.0, i / 10,
                     i * 3, 1e7 - 10.0 * i, i, 1, 2, 0.0f, i < 25 ? 1.5f : -0.5f, 0.0);
}

// The same positions in both forms.
struct BothForms {
    TPositionArray compact, whole;
    BothForms() {
        // The form is chosen while the array is still empty; the whole array never gets one and
        // serves as the reference.
        compact.UseCompactForm(SampleForm());
        for (int i = 0; i < kPositions; ++i) {
            compact.Add(SamplePosition(i));
            whole.Add(SamplePosition(i));
        }
    }
    // Returns void because ASSERT_EQ needs it; a failed assertion leaves only this helper, and the
    // calling test goes on.
    void Expect() const {
        ASSERT_EQ(whole.GetLastIndex(), compact.GetLastIndex());
        EXPECT_EQ(whole.GetLiveCount(), compact.GetLiveCount());
        for (int i = 0; i <= whole.GetLastIndex(); ++i) {
            const TPosition a = whole.GetAt(i), b = compact.GetAt(i);
            // Comparing bytes tells -0.0 from 0.0 and one NaN from another, which == on the fields
            // could not.
            EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << i;
        }
    }
};

TEST(CompactPositions, EditsReadBackAsOnWholePositionsAndTurnFullOnlyWhenTheyMust) {
    using Edit = std::function<void(TPositionArray&)>;
    const struct {
        const char* name;
        Edit edit;
        bool staysCompact;
    } cases[] = {
        {"delete twice, undelete",
         [](TPositionArray& p) {
             p.Delete(3);
             // The repeated delete must not lower the live count a second time; Expect compares
             // the counts.
             p.Delete(3);
             p.Undelete(3);
             p.Delete(4);
         },
         true},
        {"select and coincide",
         [](TPositionArray& p) {
             p.SetSelected(5, 1);
             p.SetCoincident(6, 1);
         },
         true},
        {"line, mark, time, lag",
         [](TPositionArray& p) {
             p.SetLine(7, -9);
             p.SetMark(8, 1 << 30);
             // No float32 equals 0.1, yet the array stays compact, so time is not narrowed the way
             // coordinates are.
             p.SetTime(9, 0.1);
             p.SetLag(10, 2.5f);
         },
         true},
        {"a float32 coordinate",
         [](TPositionArray& p) {
             // Divided by the scale of 100 this is 12.5, which a float32 holds exactly.
             p.SetX(11, 12.5 * 100.0);
             p.SetY(11, -0.0);
         },
         true},
        {"a coordinate no float32 holds", [](TPositionArray& p) { p.SetX(12, 1.0 / 3.0); }, false},
        {"beyond float32", [](TPositionArray& p) { p.SetY(13, 1e300); }, false},
        {"a NaN", [](TPositionArray& p) { p.SetX(13, std::numeric_limits<double>::quiet_NaN()); },
         true},
        {"a NaN with low bits",
         [](TPositionArray& p) { p.SetX(13, std::bit_cast<double>(0x7ff8000000000123ULL)); },
         false},
        {"a line or lag no other position has",
         [](TPositionArray& p) {
             p.SetLine(20, 12345);
             p.SetLag(21, 7.0f);
             p.SetLag(22, -0.0f);
             p.SetLag(23, std::bit_cast<float>(0x7fc00123u));
             // Position 24 still has lag 1.5 here, so it first meets the pair position 20 was
             // given, then moves on to a new one with lag 7.
             p.SetLine(24, 12345);
             p.SetLag(24, 7.0f);
         },
         true},
        {"every pair the form holds",
         [](TPositionArray& p) {
             // Each k brings a new line value and so a new pair; the ten held back leave room for
             // the six the samples already use.
             for (int k = 0; k < TCompactPosition::kMaxPairs - 10; ++k)
                 p.SetLine(k % kPositions, 1000 + k);
         },
         true},
        {"more pairs than the form holds",
         [](TPositionArray& p) {
             // One distinct line value more than the form has pairs for, so the last steps cannot
             // stay compact.
             for (int k = 0; k <= TCompactPosition::kMaxPairs; ++k)
                 p.SetLine(k % kPositions, 1000 + k);
         },
         false},
        {"flag bits of no meaning", [](TPositionArray& p) { p.SetFlags(17, 0x81); }, false},
        {"source flags", [](TPositionArray& p) { p.SetSourceFlags(14, 1); }, false},
        {"reading index and count", [](TPositionArray& p) { p.SetReadingIndex(15, 0); }, false},
        {"altitude's neighbours", [](TPositionArray& p) { p.SetHdop(16, 1.0f); }, false},
        {"an inserted position", [](TPositionArray& p) { p.InsertAt(2, SamplePosition(40)); },
         false},
        {"reversed", [](TPositionArray& p) { p.ReverseOrder(); }, false},
        {"sorted",
         [](TPositionArray& p) {
             p.SetLine(0, 99);
             p.SortByLineAndTime();
         },
         false},
        {"appended",
         [](TPositionArray& p) {
             // The first append lands at index 50 with reading index 50 and fits the form; the
             // second, at index 51 with reading index 0, does not.
             TPosition q = SamplePosition(kPositions);
             p.Add(q);
             q.SetReadingIndex(0);
             p.Add(q);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BothForms pair;
        // Taken before the edit, so that even an edit that leaves the array compact must show as a
        // change.
        const auto before = pair.compact.ChangeCount();
        c.edit(pair.compact);
        c.edit(pair.whole);
        EXPECT_EQ(c.staysCompact, pair.compact.IsCompact());
        EXPECT_GT(pair.compact.ChangeCount(), before);
        EXPECT_EQ(pair.whole.GetCursor(), pair.compact.GetCursor());
        pair.Expect();
        pair.compact.ComputeBounds();
        pair.whole.ComputeBounds();
        EXPECT_EQ(pair.whole.m_rcBounds.left, pair.compact.m_rcBounds.left);
        EXPECT_EQ(pair.whole.m_rcBounds.top, pair.compact.m_rcBounds.top);
    }
}

// An undo copy shares the compact positions; either one's edits leave the other as it was,
// and a copy back takes the form of its source.
TEST(CompactPositions, TwinsKeepTheirOwnPositionsAndForm) {
    BothForms pair;
    TPositionArray twin;
    ASSERT_EQ(1, pair.compact.ShareTo(twin));
    EXPECT_TRUE(twin.IsCompact());
    EXPECT_TRUE(twin.SharesBuffer());
    // 0.5 over the scale is 0.005, which no float32 holds exactly.
    pair.compact.SetX(1, 0.5);  // turns full
    pair.whole.SetX(1, 0.5);
    pair.compact.Delete(2);
    pair.whole.Delete(2);
    pair.Expect();
    EXPECT_TRUE(twin.IsCompact());
    const TPosition original = SamplePosition(1), kept = twin.GetAt(1);
    EXPECT_EQ(0, std::memcmp(&original, &kept, sizeof kept));
    // Still 50, though position 2 was deleted from the array it shared with.
    EXPECT_EQ(kPositions, twin.GetLiveCount());

    // Back from the twin: compact again, and its positions.
    ASSERT_EQ(1, twin.CopyTo(pair.compact));
    EXPECT_TRUE(pair.compact.IsCompact());
    // The copy back also undoes the deletion of position 2.
    EXPECT_EQ(kPositions, pair.compact.GetLiveCount());
    for (int i = 0; i < kPositions; ++i) {
        const TPosition a = SamplePosition(i), b = pair.compact.GetAt(i);
        EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << i;
    }
    // And a whole container copied over it turns it full.
    ASSERT_EQ(1, pair.whole.CopyTo(twin));
    EXPECT_FALSE(twin.IsCompact());
    EXPECT_EQ(pair.whole.GetLiveCount(), twin.GetLiveCount());
}

}  // namespace
}  // namespace tarvex
