// Which channels a profile window plots: the initial choice, the channel dialog's entries
// and its OK, and the hand-set value range.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "model/view_state/plot_state.h"
#include "views/plots/profile_view_core.h"

namespace tarvex {

namespace {

int CountPlotted(const std::vector<int>& plotted) {
    return static_cast<int>(
        std::count_if(plotted.begin(), plotted.end(), [](int p) { return p != 0; }));
}

// Channel 0 alone, written back to the shared table, when nothing else is plotted.
void FallBackToChannelZero(std::vector<int>& plotted, ProfilePlotState& state) {
    // The empty test also protects plotted[0] below.
    if (plotted.empty() || CountPlotted(plotted) > 0) return;
    plotted[0] = 1;
    for (std::size_t i = 0; i < plotted.size(); ++i)
        state.SetShown(static_cast<int>(i), plotted[i]);
}

}  // namespace

// The modes are tested in a fixed order and the first one set decides: spectrum, noSavePrompt,
// columnData, kvr, then the general case. Only the last two consult the shown flags in the shared
// state, and only they may write the fallback to channel 0 back to it.
ChannelChoice ChooseInitialChannels(const ChannelChoiceInput& in, ProfilePlotState& state) {
    ChannelChoice out;
    const int n = std::max(in.channelCount, 0);
    out.plotted.assign(static_cast<std::size_t>(n), 0);
    auto& plotted = out.plotted;
    if (in.spectrum) {
        for (int i = 0; i < n && i < static_cast<int>(state.aSpectrumChannels.size()); ++i) {
            plotted[static_cast<std::size_t>(i)] =
                state.aSpectrumChannels[static_cast<std::size_t>(i)];
            // With several flags set, the highest marked index ends up as the spectrum channel.
            if (plotted[static_cast<std::size_t>(i)]) out.spectrumChannel = i;
        }
        // The count is fixed at 1 here however many flags were copied, so allPlotted holds only
        // when there is exactly one channel.
        out.count = 1;
        out.allPlotted = out.count == n;
        return out;
    }
    if (in.noSavePrompt) {
        for (int i = 0; i < n && i < 8; ++i) plotted[static_cast<std::size_t>(i)] = 1;
    } else if (in.columnData) {
        if (n > 0) plotted[0] = 1;
    } else if (in.kvr) {
        for (int i = 0; i < n && i < 16; ++i) plotted[static_cast<std::size_t>(i)] = state.Shown(i);
        FallBackToChannelZero(plotted, state);
        state.nPlotSensorShownLength = 16;
    } else {
        for (int i = 0; i < n && i < state.nPlotSensorShownLength; ++i) {
            int shown = state.Shown(i);
            // Shown flags are overruled here: resistivity data keeps only channels below the
            // receiver count, and no channel from index 8 on is plotted. With 12 channels all
            // shown and 4 receivers, channels 0 to 3 remain.
            if (in.resistivity && i >= in.receivers) shown = 0;
            if (i >= 8) shown = 0;
            plotted[static_cast<std::size_t>(i)] = shown;
        }
        FallBackToChannelZero(plotted, state);
        // The used length only grows in this branch, so a file with few channels does not shorten
        // the table for later windows.
        if (n > state.nPlotSensorShownLength) state.nPlotSensorShownLength = n;
    }
    out.count = CountPlotted(plotted);
    out.allPlotted = out.count == n;
    return out;
}

// Separates how many channels are offered from how many entries the dialog shows. Later rules
// override earlier ones: five channels of column data offer 4 entries, resistivity reduces the
// entries to the receivers or to 1, and the Aurix cases have the last word.
SensorSetupEntries MakeSensorSetupEntries(const SensorSetupInput& in,
                                          const std::vector<int>& plotted,
                                          const std::vector<std::string>& channelNames) {
    SensorSetupEntries e;
    e.offered = std::clamp(in.channelCount - (in.columnData ? 1 : 0), 0, 1544);
    e.entryCount = e.offered;
    if (in.resistivity) e.entryCount = in.multiReceiver ? in.receivers : 1;
    if (in.aurixData) e.entryCount = 2;
    // At least two slots, because the Aurix branch below writes names[0] and names[1] even when no
    // channel is offered.
    const auto size = static_cast<std::size_t>(std::max(e.offered, 2));
    e.names.assign(size, std::string());
    e.selection.assign(size, 0);
    for (int i = 0; i < e.offered; ++i) {
        const auto k = static_cast<std::size_t>(i);
        e.selection[k] = k < plotted.size() ? plotted[k] : 0;
        if (k < channelNames.size()) e.names[k] = channelNames[k];
    }
    // This runs after the channel names are copied, so that the fixed labels replace them.
    if (in.aurixMethod == 0) {
        e.entryCount = 2;
        e.names[0] = "Aurix Channel 1";
        e.names[1] = "Aurix Channel 2";
    } else if (in.aurixMethod == 1) {
        e.entryCount = 1;
        e.names[0] = "Remove median & abs(1)+abs(2)";
        e.selection[0] = 1;
    }
    // The receiver count may exceed the slots allocated; the clamp keeps the entries within names
    // and selection.
    e.entryCount = std::clamp(e.entryCount, 0, static_cast<int>(size));
    return e;
}

// Writes the chosen flags to the window and to the shared state together, so that both agree. An
// offered channel without a selection entry counts as not chosen, and window flags past `offered`
// keep their values. The result, also stored in g_bAllSensors, is true when nothing is offered.
bool ApplySensorSetup(const std::vector<int>& selection, int offered, std::vector<int>& plotted,
                      ProfilePlotState& state) {
    if (plotted.size() < static_cast<std::size_t>(offered))
        plotted.resize(static_cast<std::size_t>(offered), 0);
    bool all = true;
    for (int i = 0; i < offered; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int chosen = k < selection.size() && selection[k] ? 1 : 0;
        plotted[k] = chosen;
        state.SetShown(i, chosen);
        all = all && chosen;
    }
    g_bAllSensors = all ? 1 : 0;
    return all;
}

FieldRangeDefaults DefaultFieldRange(const std::vector<int>& plotted,
                                     const std::vector<double>& adMin,
                                     const std::vector<double>& adMax) {
    FieldRangeDefaults d;
    bool any = false;
    // The three tables may differ in length; only channels present in all of them count.
    const std::size_t n = std::min({plotted.size(), adMin.size(), adMax.size()});
    for (std::size_t i = 0; i < n; ++i) {
        if (!plotted[i]) continue;
        const double lo = adMin[i] / 1000.0, hi = adMax[i] / 1000.0;
        // The first plotted channel seeds the range, so the initial values of d cannot widen it.
        // Channels of -2000 to 3000 and 500 to 8000 give -2 to 8.
        d.min = any ? std::min(d.min, lo) : lo;
        d.max = any ? std::max(d.max, hi) : hi;
        any = true;
    }
    return d;
}

namespace {

// Equal to the default as typed or as "Restore Default" shows it ("%.3lf").
bool SameAsDefault(float entered, double def) {
    // A default of 1.23456 is shown as 1.235; accepting that text too means that restoring the
    // default and pressing OK is not taken for a hand-set range.
    if (entered == static_cast<float>(def)) return true;
    char text[400];
    std::snprintf(text, sizeof text, "%.3lf", def);
    return entered == std::strtof(text, nullptr);
}

}  // namespace

// The order check comes first; equal bounds pass it. Both ends must match their defaults to be
// Automatic, so changing just one makes the range Fixed.
FieldRangeVerdict JudgeFieldRange(float minimum, float maximum, const FieldRangeDefaults& d) {
    if (maximum < minimum) return FieldRangeVerdict::Refused;
    if (SameAsDefault(minimum, d.min) && SameAsDefault(maximum, d.max))
        return FieldRangeVerdict::Automatic;
    return FieldRangeVerdict::Fixed;
}

// Undoes the division by 1000 of DefaultFieldRange and limits both ends to the world range. An
// Automatic verdict still sets the layout and the range but clears the fixed flag; a Refused one
// leaves the view untouched.
void ApplyFieldRange(ProfileViewCore& view, float minimum, float maximum, FieldRangeVerdict v) {
    if (v == FieldRangeVerdict::Refused) return;
    const double lo = static_cast<double>(minimum) * 1000.0;
    const double hi = static_cast<double>(maximum) * 1000.0;
    view.m_layout.SetValues(ClampToWorld(hi), ClampToWorld(lo));
    view.m_dRangeMin =
        std::clamp(lo, -static_cast<double>(kWorldLimit), static_cast<double>(kWorldLimit));
    view.m_dRangeMax =
        std::clamp(hi, -static_cast<double>(kWorldLimit), static_cast<double>(kWorldLimit));
    view.m_bFixedRange = v == FieldRangeVerdict::Fixed ? 1 : 0;
}

}  // namespace tarvex
