// Which channel a contour and 3-D window plots, and the channel list of a window over a GPS
// track, whose channels are those of every reading document recorded against the track.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace tarvex {

class SurveyDoc;
struct ContourPlotState;

// The channel a new window plots: the last one marked in the shared table (0 when none).
int LastMarkedChannel(const ContourPlotState& state);

// The window's first settling of its channel flags: it takes the shared flags, keeps only the
// first marked channel, and hands its flags back to the shared table, which grows to
// `channelCount` entries when that is more. `viewFlags` is sized to cover the table.
void SettleChannelFlags(std::vector<int>& viewFlags, ContourPlotState& state, int channelCount);

// The channel setup's OK: the first chosen entry stays chosen in the window's and the shared
// flags, every later one is cleared in both; unchosen entries are cleared too. Returns the
// number of chosen entries and sets `first` to the first one's index (unchanged when none).
int ApplyChannelChoice(const std::vector<int>& selection, std::vector<int>& viewFlags,
                       ContourPlotState& state, int& first);

// The reading documents of a GPS track and where each one's channels start in the merged
// channel list (0 for the first document); their names follow the track's own in its table.
struct MergedChannels {
    std::vector<SurveyDoc*> docs;
    std::vector<int> bases;  // merged index of each document's first channel
    int count = 0;           // channels appended after the track's own
};

// Appends the channel names of `docs`, in order, to the track's name table after its own
// `ownChannels` names, and records each document's base in its m_nMergeChannelBase. False,
// with nothing appended, when the names would run past the table's last channel entry.
bool AppendMergedChannelNames(SurveyDoc& gps, int ownChannels, std::span<SurveyDoc* const> docs,
                              MergedChannels& out);
// Shown when they do not fit.
std::string MergedChannelsTooManyText();

// The merged document and channel of a merged channel index: the last document whose base
// is not above it. False when no document holds it.
bool MergedChannelOf(const MergedChannels& merged, int index, int& doc, int& channel);

}  // namespace tarvex
