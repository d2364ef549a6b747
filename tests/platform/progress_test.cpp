/*
 * Pins down the arithmetic behind a progress bar and the handling of a pressed Cancel, without any
 * window. ProgressState keeps range, position, step and the percent text last shown, so its checks
 * build on each other and their order matters. SilentProgress holds a cancel press until a check
 * picks it up, and CancelAsked puts the question to the user through the message sink.
 */
#include "platform/progress.h"

#include <climits>

#include <gtest/gtest.h>

#include "support/scripted_messages.h"

namespace tarvex {
namespace {

TEST(ProgressPercent, TextTable) {
    // The percentage is (pos - lower) * 100 / (upper - lower), and above 100 only the remainder
    // counts. For 3 in 10..0 that is -7 * 100 / -10 = 70. The full int range spans 4294967295, so
    // the steps need more than 32 bits.
    struct Case {
        int pos, lower, upper;
        const char* text;
    } cases[] = {
        {0, 0, 100, "0%"},
        {37, 0, 100, "37%"},
        {100, 0, 100, "100%"},  // exactly 100 stays
        {150, 0, 100, "50%"},   // past the end starts over
        {-1, 0, 100, "-1%"},    // below the range: negative, truncated toward 0
        {-150, 0, 100, "-50%"},
        {5, 5, 5, "0%"},                      // empty range: no division
        {70000, 0, 140000, "50%"},            // counts above 16 bits
        {INT_MAX, INT_MIN, INT_MAX, "100%"},  // the whole int range
        {0, INT_MIN, INT_MAX, "50%"},
        {3, 10, 0, "70%"},  // reversed range
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgressPercentText(c.pos, c.lower, c.upper), c.text)
            << c.pos << " in " << c.lower << ".." << c.upper;
}

TEST(ProgressState, PercentTextIsWrittenOnlyWhenItChanges) {
    ProgressState state;
    // The initial text differs from the "0%" written later, so the first update is reported even
    // at position 0.
    EXPECT_EQ(state.shownPercentText(), " 0 %");
    state.SetRange(0, 200);
    state.SetPos(0);
    EXPECT_EQ(state.ChangedPercentText(), "0%");
    state.SetPos(1);  // still 0%
    EXPECT_EQ(state.ChangedPercentText(), "");
    state.SetPos(100);
    EXPECT_EQ(state.ChangedPercentText(), "50%");
    // Asking also marks the text as shown, so a second call without a move gives nothing.
    EXPECT_EQ(state.ChangedPercentText(), "");
}

TEST(ProgressState, MovesReturnThePreviousPositionAndKeepTheBarInRange) {
    ProgressState state;
    state.SetRange(10, 20);
    EXPECT_EQ(state.SetPos(12), 10);  // SetRange pulled the bar into the new range
    EXPECT_EQ(state.OffsetPos(5), 12);
    EXPECT_EQ(state.pos(), 17);
    EXPECT_EQ(state.SetStep(4), 1);
    // Like the other moves, a step returns the position before it: 17, not the new one.
    EXPECT_EQ(state.StepIt(), 17);
    EXPECT_EQ(state.pos(), 11);                    // 21 runs past the end: the bar starts over
    EXPECT_EQ(state.ChangedPercentText(), "10%");  // (21 - 10) * 100 / 10 = 110 -> 10
    // Unlike a step, an offset past the end stops at the limit instead of starting over.
    EXPECT_EQ(state.OffsetPos(1000), 11);
    EXPECT_EQ(state.pos(), 20);
    EXPECT_EQ(state.SetPos(INT_MIN), 20);
    EXPECT_EQ(state.pos(), 10);
    EXPECT_EQ(state.OffsetPos(INT_MAX), 10);  // no overflow
    EXPECT_EQ(state.pos(), 20);
}

TEST(SilentProgress, TwoPressesBetweenChecksAreReportedOnce) {
    SilentProgress progress;
    EXPECT_FALSE(progress.CheckCancel());
    progress.PressCancel();
    progress.PressCancel();
    EXPECT_TRUE(progress.CheckCancel());
    // The check that reports the press also clears it, so a caller must act on the first true.
    EXPECT_FALSE(progress.CheckCancel());

    progress.RequestCancel(5);
    int reports = 0;
    for (int i = 0; i < 10; ++i) reports += progress.CheckCancel();
    EXPECT_EQ(reports, 1);
}

TEST(SilentProgress, CancelAskedConfirmsThroughTheMessageSink) {
    test::ScriptedMessages messages;
    // Answers are used up in the order they are queued: No for the first question, Yes for the
    // second.
    messages.Answer(MsgAnswer::No);
    messages.Answer(MsgAnswer::Yes);
    SilentProgress progress;
    EXPECT_FALSE(progress.CancelAsked());  // not pressed: nothing asked
    EXPECT_TRUE(messages.requests().empty());
    progress.PressCancel();
    EXPECT_FALSE(progress.CancelAsked());  // answered No: the work goes on
    progress.PressCancel();
    EXPECT_TRUE(progress.CancelAsked());
    ASSERT_EQ(messages.requests().size(), 2u);
    EXPECT_EQ(messages.requests()[0].text, "Are you sure you want to Cancel?");
    EXPECT_EQ(messages.requests()[0].buttons, MsgButtons::YesNo);
}

}  // namespace
}  // namespace tarvex
