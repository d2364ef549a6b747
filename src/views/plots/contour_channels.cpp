/*
 * Keeps a window's channel flags and the shared table in step, with at most one channel marked
 * when a choice is applied, and builds the merged channel list for a GPS track. SetFlag and Flag
 * hide the tables' differing lengths from the rest. AppendMergedChannelNames lays the documents'
 * channels end to end, and MergedChannelOf turns an index in that list back into a document and
 * channel.
 */
#include "views/plots/contour_channels.h"

#include <algorithm>
#include <cstring>

#include "model/document/survey_doc.h"
#include "model/numeric/printf_text.h"
#include "views/plots/contour_plot_state.h"

namespace tarvex {
namespace {

// Writing past the end grows the table with zeros; a negative index is ignored.
void SetFlag(std::vector<int>& flags, int i, int value) {
    if (i < 0) return;
    if (i >= static_cast<int>(flags.size())) flags.resize(static_cast<std::size_t>(i) + 1, 0);
    flags[static_cast<std::size_t>(i)] = value;
}

// An index outside the table reads as not marked, so callers need not check its length.
int Flag(const std::vector<int>& flags, int i) {
    return i >= 0 && i < static_cast<int>(flags.size()) ? flags[static_cast<std::size_t>(i)] : 0;
}

}  // namespace

int LastMarkedChannel(const ContourPlotState& state) {
    int last = 0;
    for (int i = 0; i < state.g_n3DPlotSensorCount; ++i)
        if (Flag(state.g_a3DPlotSensors, i)) last = i;
    return last;
}

void SettleChannelFlags(std::vector<int>& viewFlags, ContourPlotState& state, int channelCount) {
    const int shared = state.g_n3DPlotSensorCount;
    const int length = std::max(shared, channelCount);
    // At least one entry, even when there are no channels.
    viewFlags.assign(static_cast<std::size_t>(std::max(length, 1)), 0);
    for (int i = 0; i < shared; ++i)
        viewFlags[static_cast<std::size_t>(i)] = Flag(state.g_a3DPlotSensors, i);
    for (int i = shared; i < channelCount; ++i) viewFlags[static_cast<std::size_t>(i)] = 0;
    bool seen = false;
    // Only the first mark survives. Shared flags 1, 1 and four channels give the window 1, 0, 0,
    // 0.
    for (int& flag : viewFlags) {
        if (flag && seen) flag = 0;
        if (flag) seen = true;
    }
    // The shared table takes the window's flags; entries past them are cleared.
    const int shown = std::max(channelCount, 0);
    // The loop runs to the longer of the table and the channel count, so it both adds entries and
    // clears old marks past them.
    for (int i = 0; i < static_cast<int>(state.g_a3DPlotSensors.size()) || i < shown; ++i)
        SetFlag(state.g_a3DPlotSensors, i, i < shown ? Flag(viewFlags, i) : 0);
    if (channelCount > state.g_n3DPlotSensorCount) state.g_n3DPlotSensorCount = channelCount;
}

int ApplyChannelChoice(const std::vector<int>& selection, std::vector<int>& viewFlags,
                       ContourPlotState& state, int& first) {
    int chosen = 0;
    for (int i = 0; i < static_cast<int>(selection.size()); ++i) {
        // Decided before `chosen` is raised, so only the first chosen entry passes. A selection of
        // 0, 1, 1 leaves flags 0, 1, 0 with first = 1 and returns 2, from which the caller can
        // tell that more than one was picked.
        const bool keep = selection[static_cast<std::size_t>(i)] != 0 && chosen == 0;
        if (selection[static_cast<std::size_t>(i)] != 0) {
            if (chosen == 0) first = i;
            ++chosen;
        }
        SetFlag(viewFlags, i, keep ? 1 : 0);
        SetFlag(state.g_a3DPlotSensors, i, keep ? 1 : 0);
    }
    return chosen;
}

bool AppendMergedChannelNames(SurveyDoc& gps, int ownChannels, std::span<SurveyDoc* const> docs,
                              MergedChannels& out) {
    // `out` is emptied even when the call then fails. The total is checked before the first name
    // is copied, so a refusal leaves the name table and the documents' bases as they were.
    out = MergedChannels{};
    int total = 0;
    for (SurveyDoc* doc : docs) total += std::max(doc->m_nChannelCount, 0);
    // The name table's last entry is the data label, not a channel.
    if (ownChannels + total > kMaxChannels) return false;
    int next = ownChannels;
    for (SurveyDoc* doc : docs) {
        // Bases count from the end of the track's own channels, while `next` indexes the whole
        // name table. With 2 own channels and documents of 3 and 4, the bases are 0 and 3, the
        // names fill entries 2 to 8 and the count is 7.
        doc->m_nMergeChannelBase = next - ownChannels;
        out.docs.push_back(doc);
        out.bases.push_back(next - ownChannels);
        for (int c = 0; c < doc->m_nChannelCount; ++c, ++next)
            std::memcpy(gps.m_aChannelNames[next], doc->m_aChannelNames[c], kChannelNameSize);
    }
    out.count = next - ownChannels;
    return true;
}

std::string MergedChannelsTooManyText() {
    return PrintfText(
        "The open reading files hold too many channels to plot them with the GPS track:\n"
        "at most %d channels fit.",
        kMaxChannels);
}

bool MergedChannelOf(const MergedChannels& merged, int index, int& doc, int& channel) {
    int found = -1;
    // Bases never decrease, so the last match is the owner. A document without channels shares its
    // base with the next one, which then wins. With bases 0 and 3, index 4 is channel 1 of
    // document 1. The index is expected to be below merged.count.
    for (int d = 0; d < static_cast<int>(merged.bases.size()); ++d)
        if (merged.bases[static_cast<std::size_t>(d)] <= index) found = d;
    if (found < 0) return false;
    doc = found;
    channel = index - merged.bases[static_cast<std::size_t>(found)];
    return true;
}

}  // namespace tarvex
