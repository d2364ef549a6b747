/*
 * Covers the two ways of treating zero readings: InterpolateDropOuts writes new values over them,
 * while RemoveDropOuts keeps the values and flags them with their neighbours. Each case is loaded
 * into a fresh ReadingFixture, filtered in place and read back as values or flagged indexes. The
 * table tests repeat for memory and temporary file storage, and a separate test covers null, empty
 * and zero-channel calls.
 */
#include <vector>

#include <gtest/gtest.h>

#include "processing/filters/interpolate_drop_outs.h"
#include "processing/filters/remove_drop_outs.h"
#include "support/reading_fixture.h"

namespace tarvex {
namespace {

using test::ReadingFixture;
using test::Storage;

class ReadingFiltersDropOuts : public testing::TestWithParam<Storage> {};

TEST_P(ReadingFiltersDropOuts, InterpolationTable) {
    struct Case {
        const char* name;
        std::vector<double> input, expected;
    };
    // Inside the data a run becomes a straight line: 100, 0, 0, 130 rises by 10 per reading. With
    // only one good side its value is copied, so 0, 0, 50 becomes 50, 50, 50. In the jump case
    // 3000100 is overwritten too, and the line runs from 100 to 400 in three steps of 100.
    const Case cases[] = {
        {"run inside the data", {100, 0, 0, 130, 131}, {100, 110, 120, 130, 131}},
        {"run at the start", {0, 0, 50, 51}, {50, 50, 50, 51}},
        {"run reaching the end", {100, 101, 0, 0}, {100, 101, 101, 101}},
        {"lone zero at the last reading", {40, 0}, {40, 0}},
        {"all zero", {0, 0, 0}, {0, 0, 0}},
        {"jumping value before the run is replaced with it",
         {100, 100, 3000100, 0, 400, 401},
         {100, 100, 200, 300, 400, 401}},
        {"disagreeing value after the run is bridged",
         {100, 0, 5000000, 0, 500, 501},
         {100, 200, 300, 400, 500, 501}},
        {"run ended by a good last reading", {100, 0, 0, 400}, {100, 200, 300, 400}},
        {"two runs", {10, 0, 30, 31, 0, 0, 40, 41}, {10, 20, 30, 31, 34, 37, 40, 41}},
    };
    for (const Case& c : cases) {
        ReadingFixture survey(GetParam(), {c.input});
        // The return value is the last reading index, not the number of repaired values: five
        // readings give 4, even where nothing changes.
        EXPECT_EQ(InterpolateDropOuts(1, survey.readings.get()),
                  static_cast<int>(c.input.size()) - 1);
        const std::vector<double> out = survey.Channel(0);
        // Stops before the loop below could index past the shorter vector.
        ASSERT_EQ(out.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], c.expected[i], 1e-9) << c.name << " at " << i;
    }
}

TEST_P(ReadingFiltersDropOuts, RemovalFlagsZerosAndTheirNeighbours) {
    struct Case {
        std::vector<double> input;
        std::vector<int> flagged;
    };
    // A zero takes one neighbour on each side with it, as far as they exist. Zeros at 1 and 4 flag
    // 0 to 2 and 3 to 5, which covers all six readings.
    const Case cases[] = {
        {{5, 0, 7, 8}, {0, 1, 2}},
        {{0, 5, 6}, {0}},
        {{5, 6, 0}, {2}},
        {{0}, {0}},
        {{1, 0, 2, 3, 0, 4}, {0, 1, 2, 3, 4, 5}},
        {{1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        ReadingFixture survey(GetParam(), {c.input, c.input});
        RemoveDropOuts(1, survey.readings.get());
        EXPECT_EQ(survey.FlaggedReadings(0), c.flagged);
        EXPECT_EQ(survey.FlaggedReadings(1), std::vector<int>{});
        EXPECT_EQ(survey.Channel(0), c.input);  // values stay
    }
}

TEST_P(ReadingFiltersDropOuts, RemovalLeavesDeletedReadingsAlone) {
    ReadingFixture survey(GetParam(), {{5, 0, 7, 8}});
    survey.readings->Delete(2);
    // Clears the value's own flag on the deleted reading, so a 2 in the result could only come
    // from RemoveDropOuts. It is next to the zero at 1 and would otherwise be flagged.
    survey.readings->UnflagValue(2, 0);
    RemoveDropOuts(1, survey.readings.get());
    EXPECT_EQ(survey.FlaggedReadings(0), (std::vector<int>{0, 1}));
}

TEST(ReadingFiltersDropOuts, EmptyArraysAndNoChannels) {
    EXPECT_EQ(InterpolateDropOuts(1, nullptr), -1);
    ReadingFixture empty(Storage::Memory, {{}});
    EXPECT_EQ(InterpolateDropOuts(1, empty.readings.get()), -1);
    RemoveDropOuts(1, empty.readings.get());
    ReadingFixture survey(Storage::Memory, {{5, 0, 7}});
    // With no channels to work on, the last index still comes back, here 2 for three readings.
    EXPECT_EQ(InterpolateDropOuts(0, survey.readings.get()), 2);
    RemoveDropOuts(0, survey.readings.get());
    EXPECT_EQ(survey.Channel(0), (std::vector<double>{5, 0, 7}));
    EXPECT_TRUE(survey.FlaggedReadings(0).empty());
}

INSTANTIATE_TEST_SUITE_P(Storage, ReadingFiltersDropOuts,
                         testing::Values(Storage::Memory, Storage::TempFile),
                         [](const auto& info) { return test::StorageName(info.param); });

}  // namespace
}  // namespace tarvex
