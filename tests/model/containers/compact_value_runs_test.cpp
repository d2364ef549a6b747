// A compact value pool that holds one channel of each group once per run reads, changes and
// copies as a pool of whole values does.
#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "model/containers/array_memory.h"
#include "model/containers/sensor_array.h"

namespace tarvex {
namespace {

constexpr int kGroup = 4;
constexpr int kGroups = 30;

// Group g: three float32 values and, in the run channel, its run's number (one run per ten
// groups).
std::vector<TCompactSensor> Group(int g, int runChannel) {
    std::vector<TCompactSensor> values;
    for (int c = 0; c < kGroup; ++c)
        values.push_back(c == runChannel
                             ? TCompactSensor::Whole(1000 + g / 10)
                             : TCompactSensor::Thousandths(51.25f + static_cast<float>(g * c)));
    return values;
}

// How the pool that holds runs takes its groups: a group at a time, or in place in
// stretches of groups of one run (as a load fills it), stretches that go on with the run
// before them and ones that start a run; five-byte slots (which turn a dense pool to the
// five-byte form) or dense groups. And a group at a time into a pool in its temporary file.
enum class Fill { kGroupAtATime, kInPlace, kDenseInPlace, kInTemporaryFile };

// Whether the pool fill leaves holds the dense form.
bool FillsDense(Fill fill) { return fill != Fill::kInPlace; }

// The same values in a pool that holds runs and in one of whole values.
struct BothPools {
    TSensorArray runs, whole;
    int runChannel;
    bool filled = true;  // the pool that holds runs took every group
    explicit BothPools(int channel, Fill fill = Fill::kGroupAtATime) : runChannel(channel) {
        if (fill == Fill::kInTemporaryFile) FailNextArrayAllocations(1);
        runs.UseCompactForm(kGroup, channel);
        FailNextArrayAllocations(0);
        filled = (fill == Fill::kInTemporaryFile) != runs.IsInMemory();
        if (fill == Fill::kInPlace || fill == Fill::kDenseInPlace) {
            runs.SetCapacity(kGroups * kGroup + 1);
            const int ends[] = {7, 10, 20, 23, kGroups};
            int first = 0;
            for (const int end : ends) {
                const TCompactSensor run = Group(first, channel)[static_cast<std::size_t>(channel)];
                if (fill == Fill::kDenseInPlace) {
                    TDenseSensorGroup* at =
                        runs.AppendDenseInPlace(end - first, run, kGroup, channel);
                    filled = filled && at;
                    for (int g = first; at && g < end; ++g, ++at)
                        for (int c = 0, j = 0; c < kGroup; ++c)
                            if (c != channel)
                                at->Put(j++, Group(g, channel)[static_cast<std::size_t>(c)]);
                } else {
                    TCompactSensor* at =
                        runs.AppendGroupsInPlace(end - first, run, kGroup, channel);
                    filled = filled && at;
                    for (int g = first; at && g < end; ++g)
                        for (const int c : {0, 1, 2, 3})
                            if (c != channel)
                                *at++ = Group(g, channel)[static_cast<std::size_t>(c)];
                }
                first = end;
            }
        }
        for (int g = 0; g < kGroups; ++g) {
            const std::vector<TCompactSensor> values = Group(g, channel);
            if (fill == Fill::kGroupAtATime || fill == Fill::kInTemporaryFile)
                runs.AppendCompact(values.data(), kGroup);
            whole.AppendCompact(values.data(), kGroup);
        }
    }
    void Expect() const {
        ASSERT_EQ(whole.GetLastIndex(), runs.GetLastIndex());
        // In place where the pool is in memory; from its file as Read gives them else.
        const bool inMemory = runs.IsInMemory();
        for (int i = 0; i <= whole.GetLastIndex(); ++i) {
            EXPECT_EQ(std::bit_cast<uint64_t>(whole.GetValue(i)),
                      std::bit_cast<uint64_t>(runs.GetValue(i)))
                << i;
            EXPECT_EQ(whole.GetFlag(i), runs.GetFlag(i)) << i;
            double value = 0.0;
            int flag = 0;
            if (inMemory)
                ASSERT_TRUE(runs.ReadInPlace(i, value, flag)) << i;
            else
                runs.Read(i, value, flag);
            EXPECT_EQ(std::bit_cast<uint64_t>(whole.GetValue(i)), std::bit_cast<uint64_t>(value));
            EXPECT_EQ(whole.GetFlag(i), flag) << i;
        }
        EXPECT_EQ(inMemory, runs.InPlace(0, whole.GetLastIndex() + 1));
    }
    // Value i of the run channel of group g.
    int RunValue(int g) const { return g * kGroup + runChannel; }
};

TEST(CompactValueRuns, EditsReadBackAsOnWholeValuesAndGiveUpRunsOnlyWhenTheyMust) {
    using Edit = std::function<void(TSensorArray&, const BothPools&)>;
    const struct {
        const char* name;
        Edit edit;
        bool keepsRuns;
        bool staysCompact;
        bool staysDense;  // of a pool filled dense
    } cases[] = {
        {"the run's own value and flag",
         [](TSensorArray& p, const BothPools& b) {
             p.SetValue(b.RunValue(12), 1001.0);
             p.Unflag(b.RunValue(12));
         },
         true, true, true},
        {"other channels",
         [](TSensorArray& p, const BothPools& b) {
             p.SetValue(b.RunValue(3) == 15 ? 14 : 15, 0.5);
             p.Flag(16);
             p.Unflag(16);
             p.Flag(18);
         },
         true, true, false},
        {"flags and values held as float32 thousandths",
         [](TSensorArray& p, const BothPools& b) {
             p.SetValue(b.RunValue(3) == 15 ? 14 : 15, 1500.0);
             p.Flag(22);
             p.SetValue(22, TCompactSensor::Thousandths(-0.0123f).GetValue());
             p.Flag(16);
             p.Flag(18);
             p.Unflag(16);
         },
         true, true, true},
        {"a run value of its own",
         [](TSensorArray& p, const BothPools& b) { p.SetValue(b.RunValue(12), 77.0); }, false, true,
         false},
        {"a run value flagged", [](TSensorArray& p, const BothPools& b) { p.Flag(b.RunValue(29)); },
         false, true, false},
        {"a value no compact form holds",
         [](TSensorArray& p, const BothPools&) { p.SetValue(5 * kGroup, 1.0 / 3.0); }, false, false,
         false},
        {"a whole value the five-byte form holds",
         [](TSensorArray& p, const BothPools&) {
             p.Flag(2 * kGroup + 2);
             p.SetValue(2 * kGroup + 2, 16777217.0);
         },
         true, true, false},
        {"a whole group appended",
         [](TSensorArray& p, const BothPools& b) {
             const std::vector<TCompactSensor> values = Group(kGroups + 25, b.runChannel);
             p.AppendCompact(values.data(), kGroup);
         },
         true, true, true},
        {"a group of whole values appended",
         [](TSensorArray& p, const BothPools&) {
             const TCompactSensor values[kGroup] = {
                 TCompactSensor::Whole(7), TCompactSensor::Whole(1002), TCompactSensor::Whole(8),
                 TCompactSensor::Whole(1002)};
             p.AppendCompact(values, kGroup);
         },
         true, true, false},
        {"values of another shape appended",
         [](TSensorArray& p, const BothPools&) {
             const TCompactSensor value = TCompactSensor::Whole(5);
             p.AppendCompact(&value, 1);
             const double more[] = {2.5, 3.0};
             p.Append(1, 2, more);
         },
         false, true, false},
        {"past the last value",
         [](TSensorArray& p, const BothPools&) {
             p.SetValue(kGroups * kGroup, 9.0);
             p.Flag(-1);
         },
         true, true, true},
        {"edits undone from a copy",
         [](TSensorArray& p, const BothPools& b) {
             TSensorArray undo;
             p.CopyTo(undo);
             p.SetValue(7, 1.0 / 3.0);
             p.SetValue(b.RunValue(4), -2.0);
             undo.ShareTo(p);
         },
         true, true, true},
    };
    const char* const fills[] = {"", ", filled in place", ", filled dense in place",
                                 ", in the temporary file"};
    for (const Fill fill :
         {Fill::kGroupAtATime, Fill::kInPlace, Fill::kDenseInPlace, Fill::kInTemporaryFile})
        for (int channel : {kGroup - 1, 1}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.name) + ", run channel " + std::to_string(channel) +
                             fills[static_cast<int>(fill)]);
                BothPools pools(channel, fill);
                ASSERT_TRUE(pools.filled);
                ASSERT_TRUE(pools.runs.HoldsRuns());
                ASSERT_EQ(FillsDense(fill), pools.runs.IsDense());
                pools.Expect();
                c.edit(pools.runs, pools);
                c.edit(pools.whole, pools);
                EXPECT_EQ(c.keepsRuns, pools.runs.HoldsRuns());
                EXPECT_EQ(c.staysCompact, pools.runs.IsCompact());
                EXPECT_EQ(c.staysDense && FillsDense(fill), pools.runs.IsDense());
                pools.Expect();
            }
        }
}

// Groups go in place only into a pool that holds runs of their shape and has the room in
// memory; else nothing is appended, and the caller appends them as values.
TEST(CompactValueRuns, GroupsGoInPlaceOnlyInTheRunsShapeWithRoom) {
    const struct {
        const char* name;
        int group, runChannel;  // the pool's runs; group 0: none
        int groups;             // asked for
        bool inTemporaryFile;
        bool takes;
    } cases[] = {
        {"the runs' shape, with room", kGroup, 1, 2, false, true},
        {"another group size", kGroup + 1, 1, 2, false, false},
        {"another run channel", kGroup, 2, 2, false, false},
        {"a pool without runs", 0, 1, 2, false, false},
        {"more groups than the room", kGroup, 1, 3, false, false},
        {"a pool in its temporary file", kGroup, 1, 2, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSensorArray pool;
        if (c.inTemporaryFile) FailNextArrayAllocations(1);
        ASSERT_TRUE(pool.UseCompactForm(c.group, c.runChannel));
        FailNextArrayAllocations(0);
        ASSERT_EQ(c.inTemporaryFile, !pool.IsInMemory());
        pool.SetCapacity(2 * kGroup + 1);
        const TCompactSensor* at =
            pool.AppendGroupsInPlace(c.groups, TCompactSensor::Whole(9), kGroup, 1);
        EXPECT_EQ(c.takes, at != nullptr);
        EXPECT_EQ(c.takes ? c.groups * kGroup - 1 : -1, pool.GetLastIndex());
    }
}

// Only an empty pool whose groups have at most 16 values but the run channel takes the dense
// form, and only groups of its shape go into it in place.
TEST(CompactValueRuns, OnlyAnEmptyPoolOfSmallGroupsTakesTheDenseForm) {
    const struct {
        const char* name;
        int group, runChannel;  // asked of UseCompactForm; group 0: no runs
        int filledBefore;       // values appended before
        int askedGroup;         // of AppendDenseInPlace
        bool dense;
    } cases[] = {
        {"16 values and the run channel", 17, 16, 0, 17, true},
        {"17 values and the run channel", 18, 17, 0, 18, false},
        {"no runs", 0, 0, 0, 17, false},
        {"a pool that holds values", 17, 16, 3, 17, false},
        {"groups of another size", 17, 16, 0, 16, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSensorArray pool;
        const double values[] = {1.0, 2.0, 3.0};
        pool.Append(0, c.filledBefore, values);
        EXPECT_EQ(c.filledBefore == 0, pool.UseCompactForm(c.group, c.runChannel));
        EXPECT_EQ(c.dense, pool.IsDense());
        pool.SetCapacity(4 * c.askedGroup + 1);
        const bool takes = c.dense && c.askedGroup == c.group;
        EXPECT_EQ(takes, pool.AppendDenseInPlace(2, TCompactSensor::Whole(4), c.askedGroup,
                                                 c.runChannel) != nullptr);
        EXPECT_EQ(takes ? 2 * c.group - 1 : c.filledBefore - 1, pool.GetLastIndex());
    }
}

// An undo copy keeps the runs; either pool's edits leave the other as it was.
TEST(CompactValueRuns, CopiesKeepTheirOwnRuns) {
    BothPools pools(kGroup - 1);
    for (bool share : {false, true}) {
        TSensorArray twin;
        ASSERT_EQ(1, share ? pools.runs.ShareTo(twin) : pools.runs.CopyTo(twin));
        EXPECT_TRUE(twin.HoldsRuns());
        twin.SetValue(pools.RunValue(3), -5.0);
        EXPECT_FALSE(twin.HoldsRuns());
        EXPECT_EQ(-5.0, twin.GetValue(pools.RunValue(3)));
        EXPECT_TRUE(pools.runs.HoldsRuns());
        pools.Expect();
        ASSERT_EQ(1, pools.runs.CopyTo(twin));
        EXPECT_TRUE(twin.HoldsRuns());
        EXPECT_EQ(1000.0, twin.GetValue(pools.RunValue(3)));
    }
}

}  // namespace
}  // namespace tarvex
