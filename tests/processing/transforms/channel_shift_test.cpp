/*
 * Runs offset-and-scale changes on chosen channels between user flags, and their undo, against a
 * document kept in memory and one kept in a temporary file. Apply turns x into x * scale + offset
 * * 1000 over the flagged stretch and adds an entry to a stack that Undo takes back step by step.
 * Accepting as final locks the controls, and Close then ends the document's own edit undo. A
 * selection holds 0 or 1 per channel, not channel numbers. The last test covers the separate
 * choice of channels for spline smoothing.
 */
#include "processing/transforms/channel_shift.h"

#include <vector>

#include <gtest/gtest.h>

#include "model/containers/reading_array.h"
#include "processing/transforms/spline_smoothing_choice.h"
#include "processing/transforms/transform_channels_between_flags.h"
#include "support/filter_test_document.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

using test::FilterTestDocument;
using test::ScriptedMessages;
using test::Storage;

// Six readings of 10.000 displayed in two channels, user flags on readings 1 and 3.
struct FlaggedSurvey {
    // Flag numbers follow the order of the list, and an empty list leaves the survey without
    // flags.
    explicit FlaggedSurvey(Storage storage, std::vector<int> flagged = {1, 3})
        : doc(storage, {std::vector<double>(6, 10000.0), std::vector<double>(6, 10000.0)}) {
        for (std::size_t i = 0; i < flagged.size(); ++i)
            doc.survey.readings->SetUserFlag(flagged[i], static_cast<int>(i));
    }
    FilterTestDocument doc;
};

class ChannelTransforms : public testing::TestWithParam<Storage> {};

TEST_P(ChannelTransforms, ApplyBetweenFlagsAndUndoItThroughTheStack) {
    FlaggedSurvey s(GetParam());
    // The constructor takes offset before scale: 10000 * 2.0 + 1.0 * 1000 = 21000 for readings 1
    // to 3, both flagged ones included.
    ChannelShift shift(&s.doc, {1, 0}, 1.0, 2.0);
    EXPECT_FALSE(shift.UndoEnabled());
    EXPECT_TRUE(shift.ListEnabled());
    ASSERT_TRUE(shift.Apply());
    EXPECT_EQ(s.doc.survey.Channel(0),
              (std::vector<double>{10000, 21000, 21000, 21000, 10000, 10000}));
    EXPECT_EQ(s.doc.survey.Channel(1), std::vector<double>(6, 10000.0));
    EXPECT_TRUE(s.doc.modified);
    EXPECT_EQ(s.doc.undoAvailable, 1);
    EXPECT_TRUE(shift.UndoEnabled());
    EXPECT_FALSE(shift.ListEnabled());

    shift.offset = -3.0;
    shift.scale = 0.5;
    ASSERT_TRUE(shift.Apply());  // 21000 * 0.5 - 3000 = 7500
    EXPECT_EQ(s.doc.survey.Channel(0)[2], 7500.0);
    shift.Undo();
    EXPECT_EQ(s.doc.survey.Channel(0)[2], 21000.0);
    shift.Undo();
    EXPECT_EQ(s.doc.survey.Channel(0), std::vector<double>(6, 10000.0));
    EXPECT_FALSE(shift.UndoEnabled());
    EXPECT_TRUE(shift.ListEnabled());
    shift.Undo();  // empty stack: nothing
    EXPECT_EQ(s.doc.survey.Channel(0), std::vector<double>(6, 10000.0));
    // Two applies and two undos; the undo on the empty stack must not refresh.
    EXPECT_EQ(s.doc.refreshes, 4);
}

TEST_P(ChannelTransforms, UndoGoesToTheChannelsTheTransformWasAppliedTo) {
    FlaggedSurvey s(GetParam());
    ChannelShift shift(&s.doc, {1, 0}, 1.0, 2.0);
    shift.Apply();
    shift.SetAcceptAsFinal(true);
    shift.SetAcceptAsFinal(false);  // clearing enables the list again
    EXPECT_TRUE(shift.ListEnabled());
    // Undo goes by the channels stored with the entry. Going by this new selection would leave
    // channel 0 at 21000 and turn channel 1 into (10000 - 1000) / 2 = 4500.
    shift.selected = {0, 1};
    shift.Undo();
    EXPECT_EQ(s.doc.survey.Channel(0), std::vector<double>(6, 10000.0));
    EXPECT_EQ(s.doc.survey.Channel(1), std::vector<double>(6, 10000.0));
}

TEST_P(ChannelTransforms, ZeroScaleAsksAndEndsTheUndoStack) {
    FlaggedSurvey s(GetParam());
    ScriptedMessages messages;
    ChannelShift shift(&s.doc, {1, 1}, 1.0, 2.0);
    shift.Apply();
    shift.Apply();
    // With scale 0 each flagged reading becomes the offset alone, 1000, and the old value cannot
    // be computed back. Hence the question before the change: No keeps both stack entries, Yes
    // leaves the stack empty.
    shift.scale = 0.0;
    messages.Answer(MsgAnswer::No);
    EXPECT_FALSE(shift.Apply());
    EXPECT_EQ(messages.last(), "Scale factor is 0. Can not undo this operation. Proceed?");
    EXPECT_EQ(messages.requests().back().icon, MsgIcon::Question);
    EXPECT_EQ(shift.depth(), 2);
    messages.Answer(MsgAnswer::Yes);
    EXPECT_TRUE(shift.Apply());
    EXPECT_EQ(s.doc.survey.Channel(1)[2], 1000.0);
    EXPECT_EQ(shift.depth(), 0);
    EXPECT_FALSE(shift.UndoEnabled());
}

TEST_P(ChannelTransforms, AcceptAsFinalLocksTheControlsAndRemovesTheEditUndo) {
    FlaggedSurvey s(GetParam());
    s.doc.Flag(FilterFlag::Despiked) = 1;
    ChannelShift shift(&s.doc, {1, 1}, 1.0, 2.0);
    shift.Apply();
    shift.SetAcceptAsFinal(true);
    EXPECT_FALSE(shift.ApplyEnabled());
    EXPECT_FALSE(shift.UndoEnabled());
    EXPECT_FALSE(shift.EditsEnabled());
    EXPECT_FALSE(shift.ListEnabled());
    // Close after an accepted change also resets the Despiked flag and the undo name, while the
    // transformed readings stay.
    shift.Close();
    EXPECT_EQ(s.doc.undoNames, std::vector<std::string>{""});
    EXPECT_EQ(s.doc.undoAvailable, 0);
    EXPECT_EQ(s.doc.Flag(FilterFlag::Despiked), 0);
    EXPECT_EQ(s.doc.survey.Channel(0)[1], 21000.0);
}

TEST_P(ChannelTransforms, FlagsDecideTheStretch) {
    {  // no flag: nothing changes, nothing marked
        FlaggedSurvey s(GetParam(), {});
        // This function takes scale before offset, the reverse of ChannelShift. The temporary
        // selection lives until the end of the statement, long enough for the call.
        TransformChannelsBetweenFlags(s.doc, 2.0, 1.0, std::vector<int>{1, 1}.data());
        EXPECT_EQ(s.doc.survey.Channel(0), std::vector<double>(6, 10000.0));
        EXPECT_FALSE(s.doc.modified);
    }
    {  // one flag: from it to the last reading inclusive; undo flag left, document modified
        FlaggedSurvey s(GetParam(), {3});
        TransformChannelsBetweenFlags(s.doc, 2.0, 1.0, std::vector<int>{1, 1}.data());
        EXPECT_EQ(s.doc.survey.Channel(0),
                  (std::vector<double>{10000, 10000, 10000, 21000, 21000, 21000}));
        EXPECT_EQ(s.doc.undoAvailable, 0);
        EXPECT_TRUE(s.doc.modified);
    }
    {  // null selection or identity: nothing changes
        FlaggedSurvey s(GetParam());
        EXPECT_FALSE(
            TransformChannelsBetweenFlags(s.doc.ReadingArray(), 2, 2.0, 1.0, nullptr).changed);
        // Identity with two flags: undoAvailable reads 1 although modified stays false, so neither
        // can stand for the other; the single flag above gave the opposite pair.
        TransformChannelsBetweenFlags(s.doc, 1.0, 0.0, std::vector<int>{1, 1}.data());
        EXPECT_FALSE(s.doc.modified);
        EXPECT_EQ(s.doc.undoAvailable, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, ChannelTransforms,
                         testing::Values(Storage::Memory, Storage::TempFile),
                         [](const auto& info) { return test::StorageName(info.param); });

TEST(ChannelTransforms, SplineChoiceNeedsATickedChannelForPreviewAndAccept) {
    ScriptedMessages messages;
    SplineSmoothingChoice choice;
    choice.channels = {0, 0};
    EXPECT_FALSE(choice.Choose(SplineSmoothingAction::Preview));
    EXPECT_EQ(messages.last(),
              "No channels selected for smoothing. Please select channels or press \"Cancel\".");
    EXPECT_FALSE(choice.Choose(SplineSmoothingAction::Accept));
    // Remove needs no ticked channel; the same empty selection stops the other two actions.
    EXPECT_TRUE(choice.Choose(SplineSmoothingAction::Remove));
    choice.channels = {0, 1};
    EXPECT_TRUE(choice.Choose(SplineSmoothingAction::Accept));
    EXPECT_EQ(choice.action, SplineSmoothingAction::Accept);
    choice.degree = 2;
    EXPECT_DOUBLE_EQ(choice.weight(), 0.01);
}

}  // namespace
}  // namespace tarvex
