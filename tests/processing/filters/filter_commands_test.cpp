/*
 * Exercises the filter commands from the user's side: the confirmation question, undo, filter
 * flags, and the despike settings dialog. FilterTestDocument stands in for the open document and
 * records what a command did to it, while ScriptedMessages supplies answers and keeps the
 * requests. Answers must be queued before the command that asks. The question state and the last
 * used despike settings outlive a single document, so tests that depend on them reset them first.
 */
#include "processing/filters/filter_commands.h"

#include <vector>

#include <gtest/gtest.h>

#include "processing/filters/despike_setup.h"
#include "processing/filters/filter_question.h"
#include "support/filter_test_document.h"
#include "support/scripted_messages.h"

namespace tarvex {
namespace {

using test::FilterTestDocument;
using test::ScriptedMessages;
using test::Storage;

constexpr double kFlat = 10000.0, kPeak = 1000.0;
// The two texts differ only in spacing: the menu commands ask with two spaces after the first
// word, the dialog with one.
const char* kMenuQuestion = "Filtering  processing will apply all readings. Continue?";
const char* kDialogQuestion = "Filtering processing will apply all readings. Continue?";

// The spike of 3 × kPeak is removed at a threshold of kPeak and leaves nine flat values.
std::vector<double> Spiked() {
    std::vector<double> v(9, kFlat);
    v[4] = kFlat + 3 * kPeak;
    return v;
}

class ReadingFiltersCommands : public testing::TestWithParam<Storage> {
protected:
    // Whether the question was already asked is remembered between commands. Without this reset,
    // the order of the tests would decide which of them sees it.
    void SetUp() override { ResetFilteringQuestion(); }
};

TEST_P(ReadingFiltersCommands, QuestionComesOncePerRunEvenAfterNo) {
    FilterTestDocument doc(GetParam(), {Spiked()});
    doc.peakThreshold = kPeak;
    ScriptedMessages messages;
    // Only one answer is queued for the whole test, because only the first command may ask.
    messages.Answer(MsgAnswer::No);
    EXPECT_FALSE(OnFilterDespike(doc));
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.last(), kMenuQuestion);
    EXPECT_EQ(messages.requests()[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages.requests()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(doc.survey.Channel(0), Spiked());
    EXPECT_FALSE(doc.modified);

    // The earlier No cancelled that one command only. The next call runs without asking again and
    // does change the data.
    EXPECT_TRUE(OnFilterDespike(doc));
    EXPECT_TRUE(OnRemoveDropOuts(doc));
    EXPECT_TRUE(OnInterpolateDropOuts(doc));
    EXPECT_EQ(messages.requests().size(), 1u);
    // The despiked channel holds no zeros, so the two drop-out commands leave it flat.
    EXPECT_EQ(doc.survey.Channel(0), std::vector<double>(9, kFlat));
}

TEST_P(ReadingFiltersCommands, EachCommandSavesUndoSetsItsFlagRefreshesAndMarksModified) {
    struct Case {
        bool (*command)(IFilterDocument&);
        const char* undoName;
        FilterFlag flag;
    };
    // The first three commands share one question, which the first of them uses up. The strings
    // are the undo names the document must receive, letter for letter.
    const Case cases[] = {
        {OnFilterDespike, "Despike", FilterFlag::Despiked},
        {OnInterpolateDropOuts, "Linearly Interpolate Drop Outs", FilterFlag::DropOutsInterpolated},
        {OnRemoveDropOuts, "Remove Drop Outs", FilterFlag::DropOutsRemoved},
        {OnSmoothDuplicateTimes, "Smooth Duplicate Time", FilterFlag::DuplicateTimesSmoothed},
    };
    ScriptedMessages messages;
    messages.Answer(MsgAnswer::Yes);
    for (const Case& c : cases) {
        // A new document per command lets the undo list and the refresh count start empty, so
        // exactly one entry and one refresh can be demanded.
        FilterTestDocument doc(GetParam(), {Spiked()});
        EXPECT_TRUE(c.command(doc));
        EXPECT_EQ(doc.undoNames, std::vector<std::string>{c.undoName});
        EXPECT_EQ(doc.Flag(c.flag), 1) << c.undoName;
        EXPECT_EQ(doc.refreshes, 1);
        EXPECT_TRUE(doc.modified);
        EXPECT_EQ(doc.undoAvailable, 1);
    }
    EXPECT_EQ(messages.requests().size(), 1u);  // the smoothing command never asks
}

TEST_P(ReadingFiltersCommands, UndoRestoresValuesAndFilterFlags) {
    ScriptedMessages messages;
    messages.Answer(MsgAnswer::Yes);
    // Holds a drop-out at reading 1 and a repeated time at reading 2, so both commands find
    // something to change.
    FilterTestDocument doc(GetParam(), {{5, 0, 7, 8, 9}}, {50, 40, 40, 20, 10});
    EXPECT_TRUE(OnInterpolateDropOuts(doc));
    EXPECT_EQ(doc.survey.Channel(0), (std::vector<double>{5, 6, 7, 8, 9}));
    // This undo matters for the next step: with the zero back, smoothing sets reading 2 to (0 + 8)
    // / 2 = 4. Had the 6 stayed, the result would be 7.
    doc.UndoAndRefresh();
    EXPECT_EQ(doc.survey.Channel(0), (std::vector<double>{5, 0, 7, 8, 9}));
    EXPECT_EQ(doc.Flag(FilterFlag::DropOutsInterpolated), 0);

    EXPECT_TRUE(OnSmoothDuplicateTimes(doc));
    EXPECT_EQ(doc.survey.Times(), (std::vector<double>{50, 40, 30, 20, 10}));
    EXPECT_EQ(doc.survey.Channel(0), (std::vector<double>{5, 0, 4, 8, 9}));
    doc.UndoAndRefresh();
    EXPECT_EQ(doc.survey.Times(), (std::vector<double>{50, 40, 40, 20, 10}));
    EXPECT_EQ(doc.survey.Channel(0), (std::vector<double>{5, 0, 7, 8, 9}));
    EXPECT_EQ(doc.Flag(FilterFlag::DuplicateTimesSmoothed), 0);
}

TEST_P(ReadingFiltersCommands, DespikeSetupApplyUndoAndClose) {
    // These settings are shared beyond this test, so they are cleared here and again at the end to
    // keep tests independent.
    LastUsedDespikeSettings() = {};
    FilterTestDocument doc(GetParam(), {Spiked()});
    doc.peakThreshold = 5000000.0;
    ScriptedMessages messages;
    messages.Answer(MsgAnswer::Yes);
    // The callback plays the user: it edits the text fields, presses the buttons, and its return
    // value decides whether the settings are stored.
    const bool ok = OnDespikeSetup(doc, [&](DespikeSetup& setup) {
        // The field shows the stored threshold divided by 1000, so 5000000 appears as 5000.
        EXPECT_EQ(setup.thresholdText, "5000");
        EXPECT_EQ(setup.maxSpikeText, "1");
        EXPECT_TRUE(setup.ApplyEnabled());
        EXPECT_FALSE(setup.UndoEnabled());
        setup.thresholdText = "1";  // 1000 stored
        EXPECT_TRUE(setup.Apply());
        EXPECT_EQ(messages.last(), kDialogQuestion);
        EXPECT_EQ(doc.survey.Channel(0), std::vector<double>(9, kFlat));
        // After a successful Apply the two buttons swap: Undo becomes available and Apply waits
        // until the data is restored.
        EXPECT_FALSE(setup.ApplyEnabled());
        EXPECT_TRUE(setup.UndoEnabled());
        // Undo restores the readings but not the text fields. The typed threshold stays at 1 and
        // is what Close later stores as 1000.
        setup.Undo();
        EXPECT_EQ(doc.survey.Channel(0), Spiked());
        EXPECT_TRUE(setup.ApplyEnabled());
        EXPECT_FALSE(setup.UndoEnabled());
        setup.maxSpikeText = "3";
        return setup.Close();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(doc.peakThreshold, 1000.0);
    EXPECT_EQ(doc.maxSpikeReadings, 3);
    EXPECT_EQ(LastUsedDespikeSettings().peakThreshold, 1000.0);
    EXPECT_EQ(LastUsedDespikeSettings().maxSpikeReadings, 3);
    EXPECT_EQ(doc.Flag(FilterFlag::SplineSmoothed), 0);
    LastUsedDespikeSettings() = {};
}

TEST(ReadingFiltersCommands, DespikeSetupRefusesBadFieldsAndEscapeStoresNothing) {
    FilterTestDocument doc(Storage::Memory, {Spiked()});
    doc.Flag(FilterFlag::SplineSmoothed) = 1;
    // Sets up an undo step that belongs to another operation, so availability alone must not
    // enable the dialog's Undo.
    doc.undoAvailable = 1;
    ScriptedMessages messages;
    const bool ok = OnDespikeSetup(doc, [&](DespikeSetup& setup) {
        EXPECT_FALSE(setup.UndoEnabled());  // a spline smoothing's undo is not offered here
        // Covers both sides of the limits, text, an empty field and a fraction; all are refused
        // with the same message.
        for (const char* count : {"0", "1001", "abc", "", "2.5"}) {
            setup.maxSpikeText = count;
            EXPECT_FALSE(setup.Close()) << count;
            EXPECT_EQ(messages.last(),
                      "\"Maximum Spike Readings\" must be a whole number from 1 to 1000.");
        }
        // With a valid count in place, the refusals that follow can only be about the threshold.
        setup.maxSpikeText = "1000";
        // Hexadecimal is no number a user types; "0x10" was once taken as 16.
        for (const char* threshold : {"-1", "x", "1e999", "0x10", "16nT", "nan"}) {
            setup.thresholdText = threshold;
            EXPECT_FALSE(setup.Close()) << threshold;
            EXPECT_EQ(messages.last(), "\"Peak Threshold\" must be a number of 0 or more.");
        }
        // Kept × 1000, a finite number typed may still be no finite threshold to keep.
        setup.thresholdText = "1e308";
        // 1e308 is finite, but times 1000 it overflows a double. The limit in the message is the
        // largest double divided by 1000.
        EXPECT_FALSE(setup.Close());
        EXPECT_EQ(messages.last(),
                  "\"Peak Threshold\" must be a number from 0 to 1.7976931348623156e305.");
        // Zero is the lowest accepted threshold. Close succeeds here, so the document stays
        // unchanged below only because the callback returns false.
        setup.thresholdText = "0";
        EXPECT_TRUE(setup.Close());
        return false;  // Escape
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(doc.peakThreshold, 5000000.0);
    EXPECT_EQ(doc.maxSpikeReadings, 1);
    EXPECT_EQ(doc.Flag(FilterFlag::SplineSmoothed), 1);
}

TEST(ReadingFiltersCommands, DespikeSetupSpinSpeedsUpWhenHeld) {
    DespikeSetup setup(nullptr, 5000.0, 3, 0, 0);
    setup.maxSpikeText = "10";
    // Held, the spin repeats every 0.1 s: one at a time for 5 s, then five at a time.
    int count = 0;
    // The fifty presses run from 0 to 4.9 seconds, all still in single steps, so 10 becomes 60.
    for (int i = 0; i < 50; ++i) count = setup.SpinStep(+1, i * 0.1);
    EXPECT_EQ(count, 60);
    EXPECT_EQ(setup.SpinStep(+1, 5.0), 65);
    // Changing direction while held keeps the fast step: 65 goes down by five.
    EXPECT_EQ(setup.SpinStep(-1, 5.1), 60);
    EXPECT_EQ(setup.maxSpikeText, "60");
    // Let go and pressed again: slow again.
    EXPECT_EQ(setup.SpinStep(+1, 9.0), 61);
}

TEST(ReadingFiltersCommands, DespikeSetupSpinStartsFromTheTypedCount) {
    DespikeSetup setup(nullptr, 5000.0, 3, 0, 0);
    // The rows share one dialog and depend on their order. After 10 becomes 11, the unreadable
    // text counts on from there to 12, and the refused 0 steps down from 12 to 11.
    const struct {
        const char* typed;
        int direction;
        int expected;
    } presses[] = {
        {"10", +1, 11},     {"abc", +1, 12},  // not a count: on from where the spin stands
        {"0", -1, 11},      {"1", -1, 1},     // the ends hold
        {"1000", +1, 1000},
    };
    double at = 0.0;
    for (const auto& p : presses) {
        setup.maxSpikeText = p.typed;
        // Each press comes ten seconds after the one before, so none counts as held and the step
        // stays at one.
        EXPECT_EQ(setup.SpinStep(p.direction, at += 10.0), p.expected) << p.typed;
        EXPECT_EQ(setup.maxSpikeText, std::to_string(p.expected)) << p.typed;
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, ReadingFiltersCommands,
                         testing::Values(Storage::Memory, Storage::TempFile),
                         [](const auto& info) { return test::StorageName(info.param); });

}  // namespace
}  // namespace tarvex
