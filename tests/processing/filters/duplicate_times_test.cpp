/*
 * Checks how items whose time fails to fall are given new times between their neighbours, with
 * channel values interpolated to match. SmoothDuplicateTimes takes a position array and a reading
 * array and changes both in place; the tests then read back times, values and reading indexes.
 * Times are expected to fall from item to item. Either array may be null, and the other is still
 * processed.
 */
#include <vector>

#include <gtest/gtest.h>

#include "processing/filters/smooth_duplicate_times.h"
#include "support/reading_fixture.h"

namespace tarvex {
namespace {

using test::ReadingFixture;
using test::Storage;

class ReadingFiltersDuplicateTimes : public testing::TestWithParam<Storage> {};

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected,
                const char* what) {
    // An ASSERT here leaves only this helper, not the calling test, but that is enough to keep the
    // loop inside both vectors.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " at " << i;
}

TEST_P(ReadingFiltersDuplicateTimes, Table) {
    struct Case {
        const char* name;
        std::vector<double> times, values, expectedTimes, expectedValues;
    };
    // In the first case the second 20 moves halfway to 10, giving 15, and its value 50 is replaced
    // by (3 + 7) / 2 = 5. When a run reaches the end there is no later time to aim for, so the
    // last item stays and the ones before it are spread out: 40 to 30 in three steps of 10/3. If
    // all times are equal they cannot be spread, yet the values still become 1, 2, 3.
    const Case cases[] = {
        {"repeated time",
         {40, 30, 20, 20, 10},
         {1, 2, 3, 50, 7},
         {40, 30, 20, 15, 10},
         {1, 2, 3, 5, 7}},
        {"step back to a later time",
         {40, 30, 35, 20},
         {4, 3, 9, 2},
         {40, 30, 25, 20},
         {4, 3, 2.5, 2}},
        {"strictly falling", {40, 30, 20, 10}, {1, 2, 3, 4}, {40, 30, 20, 10}, {1, 2, 3, 4}},
        {"run reaching the end keeps the last item",
         {40, 30, 30, 30},
         {4, 3, 6, 9},
         {40, 40 - 10.0 / 3, 40 - 20.0 / 3, 30},
         {4, 4 + 5.0 / 3, 4 + 10.0 / 3, 9}},
        {"all items at one time", {30, 30, 30}, {1, 5, 3}, {30, 30, 30}, {1, 2, 3}},
        {"one item", {30}, {1}, {30}, {1}},
    };
    for (const Case& c : cases) {
        ReadingFixture survey(GetParam(), {c.values}, c.times);
        // Positions get the same times as the readings, so one expected list serves for both.
        auto positions = test::MakePositions(GetParam(), c.times);
        SmoothDuplicateTimes(positions.get(), survey.readings.get(), 1);
        ExpectNear(survey.Times(), c.expectedTimes, c.name);
        ExpectNear(survey.Channel(0), c.expectedValues, c.name);
        std::vector<double> positionTimes;
        for (int i = 0; i <= positions->GetLastIndex(); ++i)
            positionTimes.push_back(positions->GetTime(i));
        ExpectNear(positionTimes, c.expectedTimes, c.name);
    }
}

TEST_P(ReadingFiltersDuplicateTimes, PositionsAndReadingsAreRetimedIndependently) {
    ReadingFixture survey(GetParam(), {{1, 2, 3}}, {30, 20, 20});  // run to the end: kept last
    auto positions = test::MakePositions(GetParam(), {40, 30, 30, 10});
    // Marks the item that is about to be retimed, to show that only its time changes and its link
    // to a reading survives.
    positions->SetReadingIndex(2, 7);
    SmoothDuplicateTimes(positions.get(), survey.readings.get(), 0);  // no channels: times only
    // The repeated 30 lands midway between 30 and 10. The readings have their own run and get 25,
    // so neither array borrows times from the other.
    EXPECT_EQ(positions->GetTime(2), 20.0);
    EXPECT_EQ(positions->GetReadingIndex(2), 7);
    EXPECT_EQ(survey.Times(), (std::vector<double>{30, 25, 20}));
    EXPECT_EQ(survey.Channel(0), (std::vector<double>{1, 2, 3}));
}

TEST(ReadingFiltersDuplicateTimes, NullArraysAreSkipped) {
    SmoothDuplicateTimes(nullptr, nullptr, 3);
    ReadingFixture survey(Storage::Memory, {{1, 2, 3}}, {30, 30, 10});
    // Missing positions must not stop the readings from being retimed.
    SmoothDuplicateTimes(nullptr, survey.readings.get(), 1);
    EXPECT_EQ(survey.Times(), (std::vector<double>{30, 20, 10}));
}

INSTANTIATE_TEST_SUITE_P(Storage, ReadingFiltersDuplicateTimes,
                         testing::Values(Storage::Memory, Storage::TempFile),
                         [](const auto& info) { return test::StorageName(info.param); });

}  // namespace
}  // namespace tarvex
