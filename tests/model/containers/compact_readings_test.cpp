// Readings held in the compact form read back, change and copy as readings held whole.
#include <bit>
#include <cstring>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "model/containers/array_memory.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"

namespace tarvex {
namespace {

constexpr int kSampleReadings = 120;  // more than a new container's first buffer holds
constexpr int kSampleChannels = 3;

// A pool and the readings over it, newest first as a database holds them: reading i's values
// are the (kSampleReadings - 1 - i)th the pool was given.
struct ReadingSurvey {
    TSensorArray pool;
    TReadingArray readings;

    // inFile: the readings find no memory to grow in and go to their temporary file.
    explicit ReadingSurvey(bool compact, bool inFile = false) {
        if (compact)
            readings.UseCompactForm(CompactReadingForm::Over(
                &pool, kSampleChannels, int64_t{kSampleReadings - 1} * kSampleChannels,
                -kSampleChannels));
        for (int k = 0; k < kSampleReadings; ++k) {
            const double values[kSampleChannels] = {k * 1.5, k == 7 ? 0.0 : -k * 0.25, 50000.0 + k};
            (void)TReading(&pool, 0, kSampleChannels, values, 0.0, -1);
        }
        if (inFile) FailNextArrayAllocations(1 << 20);
        for (int i = 0; i < kSampleReadings; ++i) readings.Add(Reading(i));
        FailNextArrayAllocations(0);
    }
    // Reading i as the survey holds it.
    TReading Reading(int i) {
        return TReading::OverValues(&pool, i == 3 ? 1 : 0,
                                    (kSampleReadings - 1 - i) * kSampleChannels, kSampleChannels,
                                    1e7 - 10.0 * i, -1);
    }
};

// The same readings in both forms, each over its own pool.
struct BothReadingForms {
    explicit BothReadingForms(bool inFile = false) : compact(true, inFile) {}
    ReadingSurvey compact, whole{false};

    // Every field of every reading, with each pool standing for the other.
    void Expect() const {
        const TReadingArray& a = whole.readings;
        const TReadingArray& b = compact.readings;
        ASSERT_EQ(a.GetLastIndex(), b.GetLastIndex());
        EXPECT_EQ(a.GetLiveCount(), b.GetLiveCount());
        EXPECT_EQ(a.UserFlaggedIndexes(), b.UserFlaggedIndexes());
        for (int i = 0; i <= a.GetLastIndex(); ++i) {
            TReading x = a.GetAt(i), y = b.GetAt(i);
            EXPECT_EQ(x.GetPool() == &whole.pool, y.GetPool() == &compact.pool) << i;
            x.m_pPool = y.m_pPool = nullptr;
            EXPECT_EQ(0, std::memcmp(&x, &y, sizeof x)) << i;
            for (int c = 0; c <= kSampleChannels; ++c) {
                EXPECT_EQ(std::bit_cast<uint64_t>(a.GetValue(i, c)),
                          std::bit_cast<uint64_t>(b.GetValue(i, c)))
                    << i << "," << c;
                EXPECT_EQ(a.GetValueFlag(i, c), b.GetValueFlag(i, c)) << i << "," << c;
            }
        }
        int at[2] = {-1, -1};
        EXPECT_EQ(a.FindNextWithData(0, kSampleReadings - 1, &at[0], nullptr),
                  b.FindNextWithData(0, kSampleReadings - 1, &at[1], nullptr));
        EXPECT_EQ(at[0], at[1]);
    }
};

TEST(CompactReadings, EditsReadBackAsOnWholeReadingsAndTurnFullOnlyWhenTheyMust) {
    using Edit = std::function<void(ReadingSurvey&)>;
    const struct {
        const char* name;
        Edit edit;
        bool staysCompact;
    } cases[] = {
        {"delete twice, undelete",
         [](ReadingSurvey& s) {
             s.readings.Delete(3);
             s.readings.Delete(4);
             s.readings.Delete(4);
             s.readings.Undelete(3);
         },
         true},
        {"values set, flagged and unflagged",
         [](ReadingSurvey& s) {
             s.readings.SetValue(5, 1, 1.0 / 3.0);
             s.readings.FlagValue(6, 0);
             s.readings.FlagValue(7, 2);
             s.readings.UnflagValue(7, 2);
             s.readings.FlagValue(8, kSampleChannels);
         },
         true},
        {"times and flags",
         [](ReadingSurvey& s) {
             s.readings.SetTime(9, std::numeric_limits<double>::quiet_NaN());
             s.readings.SetTime(10, -0.0);
             s.readings.SetFlags(11, 0xF0);
             s.readings.GetAt(12);
             s.readings.SetCurrentFlags(2);
         },
         true},
        {"no user flag", [](ReadingSurvey& s) { s.readings.SetUserFlag(13, -1); }, true},
        {"reversed",
         [](ReadingSurvey& s) {
             s.readings.ReverseOrder();
             s.readings.Delete(0);
         },
         true},
        {"appended where the values follow",
         [](ReadingSurvey& s) {
             TReading next = s.Reading(kSampleReadings);
             s.readings.Add(next);
         },
         true},
        {"a user flag", [](ReadingSurvey& s) { s.readings.SetUserFlag(14, 2); }, false},
        {"values elsewhere in the pool",
         [](ReadingSurvey& s) { s.readings.SetAt(15, s.Reading(16)); }, false},
        {"another pool",
         [](ReadingSurvey& s) {
             TReading r = s.readings.GetAt(17);
             r.m_pPool = nullptr;
             s.readings.SetAt(17, r);
         },
         false},
        {"a raw record",
         [](ReadingSurvey& s) {
             TReading r = s.readings.GetAt(18);
             r.SetRawOffset(640);
             s.readings.SetAt(18, r);
         },
         false},
        {"an inserted reading", [](ReadingSurvey& s) { s.readings.InsertAt(2, s.Reading(30)); },
         false},
        {"appended over other values", [](ReadingSurvey& s) { s.readings.Add(s.Reading(0)); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BothReadingForms pair;
        ASSERT_TRUE(pair.compact.readings.IsCompact());
        pair.Expect();
        const auto before = pair.compact.readings.ChangeCount();
        c.edit(pair.compact);
        c.edit(pair.whole);
        EXPECT_EQ(c.staysCompact, pair.compact.readings.IsCompact());
        EXPECT_GT(pair.compact.readings.ChangeCount(), before);
        EXPECT_EQ(pair.whole.readings.GetCursor(), pair.compact.readings.GetCursor());
        pair.Expect();

        // The undeleted copy of each, as a despike or a column export takes it.
        TReadingArray copies[2];
        pair.whole.readings.CopyUndeletedTo(copies[0]);
        pair.compact.readings.CopyUndeletedTo(copies[1]);
        ASSERT_EQ(copies[0].GetLastIndex(), copies[1].GetLastIndex());
        for (int i = 0; i <= copies[0].GetLastIndex(); ++i) {
            EXPECT_EQ(std::bit_cast<uint64_t>(copies[0].GetTime(i)),
                      std::bit_cast<uint64_t>(copies[1].GetTime(i)))
                << i;
            EXPECT_EQ(copies[0].GetValue(i, 2), copies[1].GetValue(i, 2)) << i;
        }
    }
}

// An undo copy shares the compact readings; either one's edits leave the other as it was,
// and a copy back takes the form of its source.
TEST(CompactReadings, TwinsKeepTheirOwnReadingsAndForm) {
    BothReadingForms pair;
    TReadingArray twin;
    ASSERT_EQ(1, pair.compact.readings.ShareTo(twin));
    EXPECT_TRUE(twin.IsCompact());
    EXPECT_TRUE(twin.SharesBuffer());
    pair.compact.readings.SetUserFlag(1, 0);  // turns full
    pair.whole.readings.SetUserFlag(1, 0);
    pair.compact.readings.Delete(2);
    pair.whole.readings.Delete(2);
    pair.Expect();
    EXPECT_TRUE(twin.IsCompact());
    EXPECT_EQ(-1, twin.GetUserFlag(1));
    EXPECT_EQ(kSampleReadings, twin.GetLiveCount());

    // Back from the twin: compact again, and its readings.
    ASSERT_EQ(1, twin.CopyTo(pair.compact.readings));
    EXPECT_TRUE(pair.compact.readings.IsCompact());
    EXPECT_EQ(kSampleReadings, pair.compact.readings.GetLiveCount());
    for (int i = 0; i < kSampleReadings; ++i) {
        const TReading a = pair.compact.Reading(i), b = pair.compact.readings.GetAt(i);
        EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << i;
    }
    // And a whole container copied over it turns it full.
    ASSERT_EQ(1, pair.whole.readings.CopyTo(twin));
    EXPECT_FALSE(twin.IsCompact());
    EXPECT_EQ(pair.whole.readings.GetLiveCount(), twin.GetLiveCount());
}

// Readings that memory cannot hold go to their temporary file in the compact form, and read
// and turn full from there as from memory.
TEST(CompactReadings, ReadingsInTheTemporaryFileReadAsInMemory) {
    BothReadingForms pair(true);
    ASSERT_TRUE(pair.compact.readings.IsCompact());
    ASSERT_FALSE(pair.compact.readings.IsInMemory());
    pair.Expect();
    for (ReadingSurvey* s : {&pair.compact, &pair.whole}) {
        s->readings.Delete(1);
        s->readings.ReverseOrder();
        s->readings.SetUserFlag(2, 3);
    }
    EXPECT_FALSE(pair.compact.readings.IsCompact());
    pair.Expect();
}

}  // namespace
}  // namespace tarvex
