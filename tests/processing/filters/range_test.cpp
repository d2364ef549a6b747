/*
 * Checks the filter that counts channel values outside a given range, asks the user, and flags
 * them if the answer is Yes. Each test loads a ReadingFixture, queues its answers in
 * ScriptedMessages, calls SelectOutOfRangeReadings and compares the returned count, the question
 * text and the flags. A count above 1000 brings a second question, and a No to either one leaves
 * the flags as they were.
 */
#include <vector>

#include <gtest/gtest.h>

#include "processing/filters/select_out_of_range_readings.h"
#include "support/reading_fixture.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

using test::ReadingFixture;
using test::ScriptedMessages;
using test::Storage;

class ReadingFiltersRange : public testing::TestWithParam<Storage> {};

TEST_P(ReadingFiltersRange, OneValueUsesTheSingularTextAndIsFlaggedOnYes) {
    ReadingFixture survey(GetParam(), {{1000, 9000, 2000, 3000}, {1000, 1000, 1000, 1000}});
    ScriptedMessages messages;
    messages.Answer(MsgAnswer::Yes);
    // One entry per channel, where nonzero includes it. Channel 1 is included too but has no value
    // outside 500 to 5000.
    const int selected[] = {1, 1};
    EXPECT_EQ(SelectOutOfRangeReadings(2, survey.readings.get(), 500, 5000, selected, 0, 3), 1);
    ASSERT_EQ(messages.requests().size(), 1u);
    // Limits are passed in stored units and shown divided by 1000 with two decimals, so 500 reads
    // as 0.50.
    EXPECT_EQ(messages.last(),
              "1 reading is out of range [0.50 : 5.00] and selected for removal.\nWould you like "
              "to proceed?");
    EXPECT_EQ(messages.requests()[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages.requests()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(survey.FlaggedReadings(0), std::vector<int>{1});
    EXPECT_TRUE(survey.FlaggedReadings(1).empty());
}

TEST_P(ReadingFiltersRange, ValuesCountPerChannelAndOnlyInSelectedChannelsAndRange) {
    ReadingFixture survey(
        GetParam(), {{9000, 9000, 9000, 9000}, {9000, 9000, 1000, 9000}, {9000, 9000, 9000, 9000}});
    survey.readings->FlagValue(2, 0);  // already deleted: not counted
    ScriptedMessages messages;
    messages.Answer(MsgAnswer::Yes);
    const int selected[] = {1, 1, 0};
    // Only readings 1 and 2 are searched. Channel 0 adds reading 1, as its reading 2 is already
    // flagged; channel 1 adds reading 1, as its reading 2 holds 1000. Channel 2 is not selected,
    // which makes the total 2.
    EXPECT_EQ(SelectOutOfRangeReadings(3, survey.readings.get(), 0, 5000, selected, 1, 2), 2);
    EXPECT_EQ(messages.last(),
              "2 readings are out of range [0.00 : 5.00] and selected for removal.\nWould you like "
              "to proceed?");
    // Index 2 is the flag set before the call; only index 1 is new.
    EXPECT_EQ(survey.FlaggedReadings(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(survey.FlaggedReadings(1), std::vector<int>{1});
    EXPECT_TRUE(survey.FlaggedReadings(2).empty());
}

TEST_P(ReadingFiltersRange, NoChangesNothing) {
    ReadingFixture survey(GetParam(), {{9000, 9000}});
    ScriptedMessages messages;
    messages.Answer(MsgAnswer::No);
    const int selected[] = {1};
    // A refusal returns 0, not the number of values found.
    EXPECT_EQ(SelectOutOfRangeReadings(1, survey.readings.get(), 0, 5000, selected, 0, 1), 0);
    EXPECT_TRUE(survey.FlaggedReadings(0).empty());
}

TEST(ReadingFiltersRange, MoreThanAThousandValuesAskTwiceWithNoAsDefault) {
    // 1001 values is the smallest count that goes over the limit of 1000.
    ReadingFixture survey(Storage::Memory, {std::vector<double>(1001, 9000)});
    const int selected[] = {1};
    {
        // The inner block ends this script before the next one is created, so the second run
        // starts with its own answers and an empty request list.
        ScriptedMessages messages;
        messages.Answer(MsgAnswer::Yes);
        messages.Answer(MsgAnswer::No);
        EXPECT_EQ(SelectOutOfRangeReadings(1, survey.readings.get(), 0, 5000, selected, 0, 1000),
                  0);
        ASSERT_EQ(messages.requests().size(), 2u);
        EXPECT_EQ(messages.requests()[1].text,
                  "Number of readings selected for removal appeared too big (>1000)\n"
                  "Please press \"No\" to stop operation, or \"Yes\" to proceed.");
        EXPECT_EQ(messages.requests()[1].defaultAnswer, MsgAnswer::No);
        // Nothing was flagged after the second No, which is why the same fixture can be used again
        // below and still count all 1001 values.
        EXPECT_TRUE(survey.FlaggedReadings(0).empty());
    }
    ScriptedMessages messages;
    messages.Answer(MsgAnswer::Yes);
    messages.Answer(MsgAnswer::Yes);
    // Two Yes answers are needed before anything is flagged; the return value then matches the
    // number of new flags.
    EXPECT_EQ(SelectOutOfRangeReadings(1, survey.readings.get(), 0, 5000, selected, 0, 1000), 1001);
    EXPECT_EQ(survey.FlaggedReadings(0).size(), 1001u);
}

TEST(ReadingFiltersRange, ReadingRangeIsClampedAndOddInputIsHarmless) {
    ReadingFixture survey(Storage::Memory, {{9000, 9000, 9000}});
    const int selected[] = {1};
    ScriptedMessages messages;
    messages.Answer(MsgAnswer::Yes);
    // First beyond the array -> 0, last negative -> the last index.
    EXPECT_EQ(SelectOutOfRangeReadings(1, survey.readings.get(), 0, 5000, selected, 7, -1), 3);
    messages.Answer(MsgAnswer::Yes);
    // Lower above upper counts every unflagged value; no channels asks about 0 readings.
    ReadingFixture other(Storage::Memory, {{1, 2}});
    // With the limits swapped, 1 and 2 both lie below the lower limit of 5000, so both count.
    EXPECT_EQ(SelectOutOfRangeReadings(1, other.readings.get(), 5000, 0, selected, 0, 1), 2);
    messages.Answer(MsgAnswer::Yes);
    // Even with nothing to search the question is still asked. The upper limit of 1 is 0.001 when
    // shown, which rounds to 0.00.
    EXPECT_EQ(SelectOutOfRangeReadings(0, other.readings.get(), 0, 1, selected, 0, 1), 0);
    EXPECT_EQ(messages.last(),
              "0 readings are out of range [0.00 : 0.00] and selected for removal.\nWould you like "
              "to proceed?");
}

INSTANTIATE_TEST_SUITE_P(Storage, ReadingFiltersRange,
                         testing::Values(Storage::Memory, Storage::TempFile),
                         [](const auto& info) { return test::StorageName(info.param); });

}  // namespace
}  // namespace tarvex
