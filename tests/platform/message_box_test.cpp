/*
 * Checks which button answers a message when a scripted sink takes the place of the user: the
 * scripted answer first, then the default, then the first button.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include "support/scripted_messages.h"

namespace tarvex {
namespace {

TEST(Messages, ScriptedSinkRecordsTextAndAnswersInOrder) {
    test::ScriptedMessages messages;
    messages.Answer(MsgAnswer::No);
    EXPECT_EQ(ShowMessage("Continue?", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::No);
    // Script used up: the default button answers.
    EXPECT_EQ(ShowMessage("Save?", MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::Cancel),
              MsgAnswer::Cancel);
    ASSERT_EQ(messages.requests().size(), 2u);
    EXPECT_EQ(messages.requests()[1].defaultAnswer, MsgAnswer::Cancel);
    EXPECT_TRUE(messages.Saw("Save"));
}

TEST(Messages, DefaultThatIsNotOfferedFallsBackToTheFirstButton) {
    test::ScriptedMessages messages;
    // Ok is not among Yes and No, so it can't be the answer, and nothing is scripted here.
    EXPECT_EQ(ShowMessage("x", MsgIcon::Stop, MsgButtons::YesNo, MsgAnswer::Ok), MsgAnswer::Yes);
}

}  // namespace
}  // namespace tarvex
