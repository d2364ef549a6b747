// The channel a contour window plots, its channel flags, and the channel list of a window
// over a GPS track.
#include "views/plots/contour_channels.h"

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "model/document/survey_doc.h"
#include "views/plots/contour_plot_state.h"

namespace tarvex {
namespace {

// Marks the given channels, each of which must be below kMaxChannels. The count is stored as given
// and need not agree with the marks.
ContourPlotState StateMarking(std::initializer_list<int> channels, int count) {
    ContourPlotState state;
    state.g_a3DPlotSensors.assign(kMaxChannels, 0);
    for (int c : channels) state.g_a3DPlotSensors[static_cast<std::size_t>(c)] = 1;
    state.g_n3DPlotSensorCount = count;
    return state;
}

TEST(ContourChannels, ANewWindowPlotsTheLastMarkedChannelButKeepsOnlyTheFirstMarked) {
    ContourPlotState state = StateMarking({2, 4}, 6);
    // The last mark has to be read before the flags are settled, because settling keeps channel 2
    // and clears channel 4 in the shared state as well.
    EXPECT_EQ(LastMarkedChannel(state), 4);
    std::vector<int> flags;
    // The flags start empty; the call sizes them for the window's eight channels, which makes the
    // indexing below valid.
    SettleChannelFlags(flags, state, 8);
    EXPECT_EQ(flags[2], 1);
    EXPECT_EQ(flags[4], 0);
    EXPECT_EQ(state.g_a3DPlotSensors[2], 1);
    EXPECT_EQ(state.g_a3DPlotSensors[4], 0);
    EXPECT_EQ(state.g_n3DPlotSensorCount, 8);  // raised to the window's channel count
}

TEST(ContourChannels, NothingMarkedPlotsChannelZero) {
    EXPECT_EQ(LastMarkedChannel(StateMarking({}, 2)), 0);
}

TEST(ContourChannels, TheChoiceKeepsTheFirstChosenEntryAndCountsThemAll) {
    ContourPlotState state = StateMarking({0}, 4);
    std::vector<int> flags = {1, 0, 0, 0};
    int first = 0;
    // Entries 1 and 3 are chosen, so the result is 2, but only entry 1 stays flagged and is handed
    // back in first.
    EXPECT_EQ(ApplyChannelChoice({0, 1, 0, 1}, flags, state, first), 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(flags, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(state.g_a3DPlotSensors[1], 1);
    EXPECT_EQ(state.g_a3DPlotSensors[3], 0);
    // A value no entry could give shows that an empty choice leaves first untouched.
    first = 7;
    EXPECT_EQ(ApplyChannelChoice({0, 0, 0, 0}, flags, state, first), 0);
    EXPECT_EQ(first, 7);
}

std::unique_ptr<SurveyDoc> DocWithChannels(int count, const char* prefix) {
    auto doc = std::make_unique<SurveyDoc>();
    doc->m_nChannelCount = count;
    // Names stop at the table's end even when count is larger, while m_nChannelCount keeps the
    // full count.
    for (int c = 0; c < count && c < kMaxChannels; ++c)
        std::snprintf(doc->m_aChannelNames[c], kChannelNameSize, "%s%d", prefix, c);
    return doc;
}

TEST(ContourChannels, MergedNamesFollowTheTracksOwnAndEachDocumentKnowsItsBase) {
    auto gps = DocWithChannels(2, "gps");
    auto a = DocWithChannels(3, "a");
    auto b = DocWithChannels(2, "b");
    std::strcpy(gps->m_szSourceName, "label");
    SurveyDoc* docs[] = {a.get(), b.get()};
    MergedChannels merged;
    ASSERT_TRUE(AppendMergedChannelNames(*gps, 2, docs, merged));
    EXPECT_EQ(merged.count, 5);
    // Bases count from the start of the merged list, not of the track's table. The track's own two
    // names come first there, so b1 sits at 2 + 3 + 1 = 6.
    EXPECT_EQ(merged.bases, (std::vector<int>{0, 3}));
    EXPECT_EQ(a->m_nMergeChannelBase, 0);
    EXPECT_EQ(b->m_nMergeChannelBase, 3);
    EXPECT_STREQ(gps->m_aChannelNames[1], "gps1");
    EXPECT_STREQ(gps->m_aChannelNames[2], "a0");
    EXPECT_STREQ(gps->m_aChannelNames[6], "b1");

    int doc = -1, channel = -1;
    // Merged entry 4 less the second document's base of 3 leaves its channel 1.
    ASSERT_TRUE(MergedChannelOf(merged, 4, doc, channel));
    EXPECT_EQ(doc, 1);
    EXPECT_EQ(channel, 1);
    ASSERT_TRUE(MergedChannelOf(merged, 2, doc, channel));
    EXPECT_EQ(doc, 0);
    EXPECT_EQ(channel, 2);
}

TEST(ContourChannels, NamesThatWouldRunPastTheTableStopBeforeTheDataLabel) {
    auto gps = DocWithChannels(4, "gps");
    std::strcpy(gps->m_szSourceName, "label");
    auto big = DocWithChannels(kMaxChannels - 4, "x");
    auto one = DocWithChannels(1, "y");
    SurveyDoc* fits[] = {big.get()};
    MergedChannels merged;
    EXPECT_TRUE(AppendMergedChannelNames(*gps, 4, fits, merged));
    // Four own names and kMaxChannels - 4 others fill the table exactly, so one more name must be
    // refused without touching the label.
    SurveyDoc* tooMany[] = {big.get(), one.get()};
    EXPECT_FALSE(AppendMergedChannelNames(*gps, 4, tooMany, merged));
    EXPECT_STREQ(gps->m_szSourceName, "label");
    EXPECT_NE(MergedChannelsTooManyText().find("1544"), std::string::npos);
}

}  // namespace
}  // namespace tarvex
