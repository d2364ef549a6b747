// Which channels a profile window starts with, what the channel dialog lists, and what
// Set Min and Max Field accepts.
#include <gtest/gtest.h>

#include "model/view_state/plot_state.h"
#include "profile_test_doc.h"
#include "support/resistivity_fixture.h"
#include "views/plots/profile_view_core.h"

namespace tarvex {
namespace {

// Copies just the first n entries, so expectations need not spell out the long shared table; n
// must not exceed the table's size.
std::vector<int> Shown(const ProfilePlotState& s, int n) {
    return std::vector<int>(s.g_aPlotSensorShown.begin(), s.g_aPlotSensorShown.begin() + n);
}

TEST(InitialChannels, FirstRuleThatAppliesWins) {
    struct Case {
        const char* name;
        ChannelChoiceInput in;
        std::vector<int> table;  // shared table before
        std::vector<int> plotted;
        bool all;
    };
    const std::vector<int> ones12(12, 1);
    // The rows set the shared table against the rule under test. The column file marks channels 1
    // and 2 yet starts with channel 0 alone, and the logger set gets its first eight of ten
    // channels with no table given. The single-receiver row keeps one channel although all three
    // are marked, while the last row, with no special source, takes the table as it is and so
    // reports all plotted.
    Case cases[] = {
        {"spectrum", {4, true, true}, {1, 1, 1, 1}, {0, 0, 1, 0}, false},
        {"logger set", {10, false, true}, {}, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0}, false},
        {"column file", {4, false, false, true}, {0, 1, 1}, {1, 0, 0, 0}, false},
        {"gradiometer db",
         {17, false, false, false, true},
         {0, 0, 1},
         [] {
             // Seventeen flags with only channel 2 set, matching the mark in the row's shared
             // table.
             std::vector<int> v(17, 0);
             v[2] = 1;
             return v;
         }(),
         false},
        {"resistivity, one receiver",
         {3, false, false, false, false, true, 1},
         {1, 1, 1},
         {1, 0, 0},
         false},
        {"eight and above cleared",
         {12, false, false, false, false, false, 1},
         ones12,
         {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0},
         false},
        {"all three", {3}, {1, 1, 1}, {1, 1, 1}, true},
    };
    for (const auto& c : cases) {
        ProfilePlotState s;
        s.aSpectrumChannels.assign(1544, 0);
        // Spectrum windows read this separate table: the spectrum row marks all four shared
        // channels, yet only channel 2 is plotted.
        s.aSpectrumChannels[2] = 1;
        if (!c.table.empty()) {
            // The stored length is never below eight, so a three-entry table gets 8 and a
            // twelve-entry one 12. Entries are then written by index, which relies on a fresh
            // state already holding a table at least that long.
            s.nPlotSensorShownLength = std::max(8, static_cast<int>(c.table.size()));
            for (std::size_t i = 0; i < c.table.size(); ++i) s.g_aPlotSensorShown[i] = c.table[i];
        }
        const ChannelChoice choice = ChooseInitialChannels(c.in, s);
        EXPECT_EQ(choice.plotted, c.plotted) << c.name;
        EXPECT_EQ(choice.allPlotted, c.all) << c.name;
        if (c.in.spectrum) {
            EXPECT_EQ(choice.spectrumChannel, 2);
        }
    }
}

TEST(InitialChannels, NoneShownFallsBackToChannelZeroAndWritesItBack) {
    ProfilePlotState s;
    s.g_aPlotSensorShown.assign(1544, 0);
    s.g_aPlotSensorShown[9] = 1;  // beyond the eight a window starts with
    ChannelChoiceInput in;
    in.channelCount = 12;
    const ChannelChoice choice = ChooseInitialChannels(in, s);
    // The mark on channel 9 does not count towards the choice, so channel 0 is taken instead. The
    // write-back also clears channel 9 in the shared table, and the stored length becomes the
    // channel count.
    EXPECT_EQ(choice.count, 1);
    EXPECT_EQ(choice.plotted[0], 1);
    EXPECT_EQ(Shown(s, 12), std::vector<int>({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.nPlotSensorShownLength, 12);

    ProfilePlotState kvr;
    kvr.g_aPlotSensorShown.assign(1544, 0);
    in.channelCount = 17;
    in.kvr = true;
    ChooseInitialChannels(in, kvr);
    EXPECT_EQ(kvr.g_aPlotSensorShown[0], 1);
    // With this flag the stored length is one less than the channel count: 17 channels give 16.
    EXPECT_EQ(kvr.nPlotSensorShownLength, 16);
}

TEST(SensorSetup, EntriesForAurixAndResistivity) {
    const std::vector<std::string> names = {"TOP", "BOTTOM", "GRAD", "REC"};
    const std::vector<int> plotted = {0, 1, 0, 1};
    // One input is reused for all the cases below, so each flag has to be put back before the next
    // case or it would steer that one too.
    SensorSetupInput in;
    in.channelCount = 4;
    SensorSetupEntries e = MakeSensorSetupEntries(in, plotted, names);
    EXPECT_EQ(e.entryCount, 4);
    EXPECT_EQ(e.selection, plotted);

    in.columnData = true;  // the record-number channel is not offered
    EXPECT_EQ(MakeSensorSetupEntries(in, plotted, names).entryCount, 3);
    in.columnData = false;

    in.resistivity = true;
    // Without several receivers a resistivity survey offers a single entry whatever its channel
    // count; with them it offers one for each receiver, here three of the four names.
    EXPECT_EQ(MakeSensorSetupEntries(in, plotted, names).entryCount, 1);
    in.multiReceiver = true;
    in.receivers = 3;
    EXPECT_EQ(MakeSensorSetupEntries(in, plotted, names).entryCount, 3);
    in.resistivity = in.multiReceiver = false;

    in.aurixData = true;
    in.aurixMethod = 0;
    e = MakeSensorSetupEntries(in, plotted, names);
    // The four real channels give way to two entries with names of their own; the other method
    // combines them into one.
    EXPECT_EQ(e.entryCount, 2);
    EXPECT_EQ(e.names[0], "Aurix Channel 1");
    EXPECT_EQ(e.names[1], "Aurix Channel 2");
    in.aurixMethod = 1;
    e = MakeSensorSetupEntries(in, plotted, names);
    EXPECT_EQ(e.entryCount, 1);
    EXPECT_EQ(e.names[0], "Remove median & abs(1)+abs(2)");
    // The combined entry is selected although channel 0 is not plotted, so its flag is not simply
    // copied from plotted[0].
    EXPECT_EQ(e.selection[0], 1);
}

TEST(SensorSetup, OkWritesTheViewAndTheSharedTable) {
    ProfilePlotState s;
    std::vector<int> plotted = {1, 0, 0, 0};
    // The result tells whether every channel was chosen. The same choice lands in three places:
    // the view's own flags, the shared table and the global g_bAllSensors.
    EXPECT_FALSE(ApplySensorSetup({0, 1, 0, 1}, 4, plotted, s));
    EXPECT_EQ(plotted, std::vector<int>({0, 1, 0, 1}));
    EXPECT_EQ(Shown(s, 4), std::vector<int>({0, 1, 0, 1}));
    EXPECT_EQ(g_bAllSensors, 0);
    EXPECT_TRUE(ApplySensorSetup({1, 1, 1, 1}, 4, plotted, s));
    EXPECT_EQ(g_bAllSensors, 1);
}

TEST(FieldRange, AcceptanceTable) {
    // A range counts as automatic only when both ends match these defaults, either as floats or
    // rounded to three decimals: -12.3456 shows as -12.346 and 98.7654 as 98.765. Matching one end
    // is not enough, as the last row shows, and a minimum above the maximum is refused.
    const FieldRangeDefaults d{-12.3456, 98.7654};
    struct Case {
        float min, max;
        FieldRangeVerdict v;
    } cases[] = {
        {10.0f, 5.0f, FieldRangeVerdict::Refused},
        {5.0f, 5.0f, FieldRangeVerdict::Fixed},  // a flat range is allowed
        {0.0f, 50.0f, FieldRangeVerdict::Fixed},
        {-12.346f, 98.765f, FieldRangeVerdict::Automatic},  // as Restore Default shows them
        {static_cast<float>(-12.3456), static_cast<float>(98.7654), FieldRangeVerdict::Automatic},
        {-12.346f, 99.0f, FieldRangeVerdict::Fixed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JudgeFieldRange(c.min, c.max, d), c.v) << c.min << " " << c.max;
}

TEST(FieldRange, DefaultsComeFromThePlottedChannels) {
    // Only channels 0 and 2 are plotted, so the 90000 extremes of channel 1 are ignored. The
    // lowest value is -5000 and the highest 12000, and dividing by 1000 gives -5 and 12.
    const FieldRangeDefaults d =
        DefaultFieldRange({1, 0, 1}, {-5000, -90000, 2000}, {7000, 90000, 12000});
    EXPECT_EQ(d.min, -5.0);
    EXPECT_EQ(d.max, 12.0);
    // With no channel plotted the range comes back inverted, minimum above maximum, so a caller
    // can tell that nothing contributed.
    const FieldRangeDefaults none = DefaultFieldRange({0, 0, 0}, {1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(none.min, 1e38);
    EXPECT_EQ(none.max, -1e38);
}

TEST(FieldRange, HandSetRangeIsClampedAndDefaultsTurnAutomaticBackOn) {
    test::ResetPlotState();
    auto doc = test::MakeRampDoc(20);
    ProfileViewCore v;
    const TextMetrics m{8, 16};
    v.InitialUpdate(*doc, m);
    ApplyFieldRange(v, -1e30f, 1e30f, FieldRangeVerdict::Fixed);
    // The layout is read only after a recalculation, which is where the oversized limits show up
    // clamped; top holds the maximum and bottom the minimum.
    v.RecalcLayout(*doc, m);
    EXPECT_EQ(v.m_layout.top, kWorldLimit);
    EXPECT_EQ(v.m_layout.bottom, -kWorldLimit);
    EXPECT_TRUE(v.m_bFixedRange);
    const FieldRangeDefaults d = DefaultFieldRange(v.m_aPlotted, v.m_adMin, v.m_adMax);
    // The defaults are narrowed to float both for the range and for its verdict, so the comparison
    // sees equal values and answers Automatic. That clears the fixed flag, and the next layout
    // returns to the ramp's own limits.
    ApplyFieldRange(v, static_cast<float>(d.min), static_cast<float>(d.max),
                    JudgeFieldRange(static_cast<float>(d.min), static_cast<float>(d.max), d));
    v.RecalcLayout(*doc, m);
    EXPECT_FALSE(v.m_bFixedRange);
    EXPECT_EQ(v.m_layout.top, 19000);
    EXPECT_EQ(v.m_layout.bottom, 0);
}

using ResistivityProfile = test::ResistivityFixture;

// Each receiver of a resistivity survey is a channel of its own: with every channel chosen
// last time, a profile shows the survey's receivers and hides the further channels.
TEST_F(ResistivityProfile, ShowsEveryReceiverOfTheSurvey) {
    for (bool twoReceivers : {false, true}) {
        // Plot state is shared between windows, so it is reset on each pass; otherwise the
        // one-receiver choice would carry over into the two-receiver pass.
        test::ResetPlotState();
        for (int i = 0; i < 8; ++i) PlotState().SetShown(i, 1);
        auto doc = OpenSurvey(twoReceivers);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->ReceiverCount(), twoReceivers ? 2 : 1);
        ProfileViewCore v;
        v.InitialUpdate(*doc, {8, 16});
        ASSERT_GE(v.m_aPlotted.size(), 2u);
        EXPECT_EQ(v.m_aPlotted[0], 1);
        // Channel 1 was marked in the shared table in both passes, so its being hidden with one
        // receiver comes from the survey and not from the marks.
        EXPECT_EQ(v.m_aPlotted[1], twoReceivers ? 1 : 0) << "two receivers: " << twoReceivers;
    }
}

}  // namespace
}  // namespace tarvex
