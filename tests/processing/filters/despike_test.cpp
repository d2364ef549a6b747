/*
 * Checks spike removal by running it on small channels with known spikes and comparing the values
 * left behind. Most tests load channels into a ReadingFixture, let DespikeReadings change its
 * readings in place, then read channels and flags back. Flat, With and Slope build the inputs,
 * while Bridged computes what a removed spike should turn into. The parameterised tests run once
 * per storage kind, so memory and temporary file have to give the same values. The last test skips
 * the fixture and hands DespikeChannel bare buffers.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "processing/filters/despike_readings.h"
#include "support/reading_fixture.h"

namespace tarvex {
namespace {

using test::ReadingFixture;
using test::Storage;

// Spike heights below are written as multiples of T. A jump of exactly T counts as below the
// limit: the table expects 11000 over a flat 10000 to stay.
constexpr double T = 1000.0;   // peak threshold, stored units
constexpr double F = 10000.0;  // flat level

std::vector<double> Flat(int n) { return std::vector<double>(n, F); }

// The vector comes in by value, so the caller's copy keeps its old values. Indexes are not checked
// and must lie inside v. With(Flat(9), {{4, F + 3 * T}}) gives nine readings of 10000 with 13000
// at index 4.
std::vector<double> With(std::vector<double> v, std::initializer_list<std::pair<int, double>> set) {
    for (auto [i, x] : set) v[i] = x;
    return v;
}

// W is the longest spike, in readings, that may be removed. The flaggedReadings are set in channel
// 0 before the filter runs and are also the exact flags expected afterwards.
struct DespikeCase {
    const char* name;
    std::vector<double> input;
    int W;
    std::vector<int> flaggedReadings;
    std::vector<double> expected;
};

class ReadingFiltersDespike : public testing::TestWithParam<Storage> {};

TEST_P(ReadingFiltersDespike, Table) {
    // A removed reading takes the mean of its neighbours when it stands alone: 400 and 600 give
    // 500, and 48103 and 48099 give 48101. A two-reading plateau goes at W=2 but stays at W=1, and
    // a step stays because the level never comes back. A flag at reading 6 protects the spike at 4
    // even with W=1, whereas a flag at reading 0 has no effect on a spike at 6.
    const std::vector<DespikeCase> cases = {
        {"single reading 3T up, W=1", With(Flat(9), {{4, F + 3 * T}}), 1, {}, Flat(9)},
        {"single reading 3T down, W=1", With(Flat(9), {{4, F - 3 * T}}), 1, {}, Flat(9)},
        {"spike between sloping neighbours becomes their mean",
         {100, 200, 300, 400, 5500, 600, 700, 800},
         1,
         {},
         {100, 200, 300, 400, 500, 600, 700, 800}},
        {"two-reading plateau, W=2",
         With(Flat(10), {{4, F + 3 * T}, {5, F + 3 * T}}),
         2,
         {},
         Flat(10)},
        {"good reading before a one-reading spike stays, W=2",
         {48100, 48105, 48098, 48103, 53100, 48099, 48101, 48100, 48102},
         2,
         {},
         {48100, 48105, 48098, 48103, 48101, 48099, 48101, 48100, 48102}},
        {"good reading before a one-reading spike stays, W=1",
         {48100, 48105, 48098, 48103, 53100, 48099, 48101, 48100, 48102},
         1,
         {},
         {48100, 48105, 48098, 48103, 48101, 48099, 48101, 48100, 48102}},
        {"uneven two-reading spike, W=2",
         {F, F, F, F, F + 3 * T, F + 4 * T, F, F, F, F},
         2,
         {},
         Flat(10)},
        {"two-reading plateau survives W=1",
         With(Flat(10), {{4, F + 3 * T}, {5, F + 3 * T}}),
         1,
         {},
         With(Flat(10), {{4, F + 3 * T}, {5, F + 3 * T}})},
        {"step change untouched",
         {F, F, F, F, F, F + 5 * T, F + 5 * T, F + 5 * T, F + 5 * T},
         3,
         {},
         {F, F, F, F, F, F + 5 * T, F + 5 * T, F + 5 * T, F + 5 * T}},
        {"spike below the threshold untouched",
         With(Flat(9), {{4, F + T}}),
         1,
         {},
         With(Flat(9), {{4, F + T}})},
        {"four readings untouched", {F, F + 3 * T, F, F}, 1, {}, {F, F + 3 * T, F, F}},
        {"spikes at p=2 and last-2 with W=5",
         With(Flat(9), {{2, F + 3 * T}, {6, F + 3 * T}}),
         5,
         {},
         Flat(9)},
        {"flagged value in the window vetoes",
         With(Flat(9), {{4, F + 3 * T}}),
         1,
         {6},
         With(Flat(9), {{4, F + 3 * T}})},
        {"flagged first value does not stop later positions",
         With(Flat(12), {{6, F + 3 * T}}),
         1,
         {0},
         Flat(12)},
        {"W below 1 does nothing",
         With(Flat(9), {{4, F + 3 * T}}),
         0,
         {},
         With(Flat(9), {{4, F + 3 * T}})},
        {"W above 1000 is capped", With(Flat(9), {{4, F + 3 * T}}), 5000, {}, Flat(9)},
    };
    for (const DespikeCase& c : cases) {
        // Both channels start with the same values but only one is despiked, so the second shows
        // whether the filter goes past the channel count.
        ReadingFixture survey(GetParam(), {c.input, c.input});
        // Proves that the parameter really selected the storage. Otherwise both runs could pass on
        // the same kind without anyone noticing.
        ASSERT_EQ(survey.InFile(), GetParam() == Storage::TempFile);
        // Flags have to be in place before the filter runs, since they decide which spikes it may
        // touch.
        for (int r : c.flaggedReadings) survey.readings->FlagValue(r, 0);
        DespikeReadings(1, survey.readings.get(), c.W, T);
        EXPECT_EQ(survey.Channel(0), c.expected) << c.name;
        EXPECT_EQ(survey.Channel(1), c.input) << c.name << ": channel beyond the count changed";
        EXPECT_EQ(survey.FlaggedReadings(0), c.flaggedReadings)
            << c.name << ": despike flags nothing";
    }
}

// A gentle slope with a little noise, as a walked line gives it.
std::vector<double> Slope(int n) {
    // The jitter is small against the slope of 25, so neighbouring values still rise by 20 to 28,
    // far below T. Reading 9, for example, is 48000 + 225 + 3 = 48228.
    const double jitter[] = {0, 3, -2, 1};
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(48000 + 25.0 * i + jitter[i % 4]);
    return v;
}

// What the filter draws over readings first..last: the straight line between their anchors.
std::vector<double> Bridged(std::vector<double> v, int first, int last) {
    // Needs a reading on both sides: first must be at least 1, and last + 1 must still be inside
    // v. The span counts steps between the anchors, so one bridged reading has span 2 and two have
    // span 3.
    const double from = v[first - 1], to = v[last + 1], span = last - first + 2;
    // For the pair in the next test the anchors are 48200 and 48276, which gives about 48225.33
    // and 48250.67. The test compares for exact equality, so rearranging this arithmetic can break
    // it through rounding alone.
    for (int k = 0; k <= last - first; ++k) v[first + k] = from + (k + 1) * (to - from) / span;
    return v;
}

TEST_P(ReadingFiltersDespike, SpikesOnSlopingDataMoveNoGoodReadingAtAnyMaximum) {
    const std::vector<double> noisy = {48100, 48105, 48098, 48103, 53100,
                                       48099, 48101, 48100, 48102};
    const std::vector<double> single = With(Slope(20), {{9, Slope(20)[9] + 5 * T}});
    const std::vector<double> pair =
        With(Slope(20), {{9, Slope(20)[9] + 4 * T}, {10, Slope(20)[10] + 4 * T}});
    const std::vector<double> uneven =
        With(Slope(20), {{9, Slope(20)[9] + 3 * T}, {10, Slope(20)[10] + 4 * T}});
    // Everything from reading 10 on is raised and stays raised, which makes it a change of level
    // that no W may flatten.
    std::vector<double> stepped = Slope(20);
    for (int i = 10; i < 20; ++i) stepped[i] += 5 * T;
    // Raising W beyond the real spike length must not pull good neighbours into the repair, so a
    // one-reading spike has the same expected result at all five settings.
    for (int W = 1; W <= 5; ++W) {
        struct Case {
            const char* name;
            std::vector<double> input, expected;
        };
        // The two-reading spikes are longer than the maximum at W=1 and must then survive whole,
        // not half repaired.
        const std::vector<Case> cases = {
            {"one-reading spike in noise", noisy, Bridged(noisy, 4, 4)},
            {"one-reading spike on a slope", single, Bridged(single, 9, 9)},
            {"two-reading plateau on a slope", pair, W >= 2 ? Bridged(pair, 9, 10) : pair},
            {"uneven two-reading spike on a slope", uneven,
             W >= 2 ? Bridged(uneven, 9, 10) : uneven},
            {"step on a slope", stepped, stepped},
            {"slope alone", Slope(20), Slope(20)},
        };
        for (const Case& c : cases) {
            ReadingFixture survey(GetParam(), {c.input});
            DespikeReadings(1, survey.readings.get(), W, T);
            EXPECT_EQ(survey.Channel(0), c.expected) << c.name << ", W=" << W;
        }
    }
}

TEST_P(ReadingFiltersDespike, ChannelsAreDespikedIndependently) {
    // The spikes differ in position and direction, so a result carried over from one channel to
    // the other would show.
    ReadingFixture survey(GetParam(),
                          {With(Flat(9), {{4, F + 3 * T}}), With(Flat(9), {{6, F - 4 * T}})});
    DespikeReadings(2, survey.readings.get(), 1, T);
    EXPECT_EQ(survey.Channel(0), Flat(9));
    EXPECT_EQ(survey.Channel(1), Flat(9));
}

TEST_P(ReadingFiltersDespike, LongestWindowOverALongChannelCompletes) {
    // The base values cycle from 10000 to 10060. Reading 1500 is 10020 before the spike and 60020
    // with it.
    std::vector<double> v(3000);
    for (int i = 0; i < 3000; ++i) v[i] = F + (i % 7) * 10.0;
    v[1500] += 50 * T;
    ReadingFixture survey(GetParam(), {v});
    DespikeReadings(1, survey.readings.get(), 1000, T);
    const std::vector<double> out = survey.Channel(0);
    // The bound of 12000 is loose on purpose: it asks that the spike is gone without fixing which
    // readings the repair was drawn from.
    EXPECT_LT(out[1500], F + 2 * T);
}

TEST(ReadingFiltersDespike, NullAndEmptyArraysAreLeftAlone) {
    // A null array must be skipped even though the channel count claims three channels.
    DespikeReadings(3, nullptr, 1, T);
    ReadingFixture empty(Storage::Memory, {{}});
    DespikeReadings(1, empty.readings.get(), 1, T);
    EXPECT_EQ(empty.readings->GetLastIndex(), -1);
}

TEST(ReadingFiltersDespike, KernelStaysInsideAnExactSizeBufferNearBothEnds) {
    // Heap block of exactly n values: a read past either end trips AddressSanitizer.
    for (int n = 5; n <= 12; ++n) {
        // The largest W is far longer than any of these buffers, so only the buffer length can
        // keep the window inside.
        for (int W : {1, 2, 5, 1000}) {
            std::unique_ptr<double[]> v(new double[n]);
            // The empty parentheses zero the flags. Without them the bytes would be indeterminate
            // and could veto a repair at random.
            std::unique_ptr<std::uint8_t[]> flags(new std::uint8_t[n]());
            // Spikes at p = 2 and p = last-2, kept apart so each is a single reading.
            for (int i = 0; i < n; ++i) v[i] = (i == 2 || (n >= 7 && i == n - 3)) ? F + 3 * T : F;
            DespikeChannel({v.get(), static_cast<std::size_t>(n)},
                           {flags.get(), static_cast<std::size_t>(n)}, W, T);
            for (int i = 0; i < n; ++i) EXPECT_EQ(v[i], F) << "n=" << n << " W=" << W << " i=" << i;
        }
    }
}

// GoogleTest runs the TEST_P bodies only through this instantiation, and the lambda puts the
// storage name into each test's name.
INSTANTIATE_TEST_SUITE_P(Storage, ReadingFiltersDespike,
                         testing::Values(Storage::Memory, Storage::TempFile),
                         [](const auto& info) { return test::StorageName(info.param); });

}  // namespace
}  // namespace tarvex
