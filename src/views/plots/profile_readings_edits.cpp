#include "views/plots/profile_readings_edits.h"

#include <algorithm>

#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "views/plots/profile_view_core.h"

namespace tarvex {

namespace {
constexpr int kReadingsUndo = 0;  // SaveUndo's kind for a copy of the readings
}  // namespace

std::vector<std::string> ChannelNamesOf(const SurveyDoc& doc) {
    std::vector<std::string> names;
    const int channels = std::clamp(doc.m_nChannelCount, 0, kMaxChannels);
    for (int i = 0; i < channels; ++i) names.emplace_back(doc.m_aChannelNames[i]);
    return names;
}

int FirstPlottedChannel(const std::vector<int>& plotted) {
    const auto first = std::find_if(plotted.begin(), plotted.end(), [](int on) { return on != 0; });
    return first == plotted.end() ? 0 : static_cast<int>(first - plotted.begin());
}

int FlagReadingUnderCursor(const ProfileViewCore& core) {
    if (core.m_bSpectrum) return -1;
    const int lo = std::max(core.GetFirstIndex(), 0);
    const int hi = std::max(core.GetLastIndex(), 0);
    const int hover = core.m_nHoverReading;
    if (hover < lo || hover > hi) return -1;
    return lo + hi - hover;
}

std::string ScalingUndoText(const std::string& channelName) { return "Scaling channel: " + channelName; }

int ScaleChannelReadings(SurveyDoc& doc, int channel, double scale, double bias, int first, int last) {
    TReadingArray* readings = doc.m_pReadingArray.get();
    if (!readings || channel < 0 || channel >= doc.m_nChannelCount) return 0;
    const std::string name(doc.m_aChannelNames[channel]);
    doc.SaveUndo(ScalingUndoText(name), kReadingsUndo);
    doc.m_bSplineSmoothed = 1;
    const int from = std::max(std::min(first, last), 0);
    const int to = std::min(std::max(first, last), readings->GetLastIndex());
    int changed = 0;
    for (int r = from; r <= to; ++r, ++changed)
        readings->SetValue(r, channel, readings->GetValue(r, channel) * scale + bias * 1000.0);
    doc.SetModifiedFlag();
    return changed;
}

}  // namespace tarvex
