// The curve colours of the profile views: a fixed table of sixteen, each entry replaced by
// the user's own plot colour where one is set. Values are 0x00BBGGRR.
#pragma once

#include <array>
#include <cstdint>

#include "model/view_state/plot_state.h"

namespace tarvex {

using PlotColourTable = std::array<std::int32_t, kPlotColourCount>;

inline constexpr std::int32_t kPlotSurroundColour = 0xFF0000;  // blue around the plot
inline constexpr std::int32_t kPlotFillColour = 0xFFFF7F;      // light cyan inside it

const PlotColourTable& DefaultPlotColours();
// The defaults with every set entry of `overrides` (not kNoCustomPen) in its place.
PlotColourTable PlotColoursWith(const PlotColourTable& overrides);
// What a new profile view draws with: the user's plot colours from the settings, then the
// colours picked in the channel dialog during this run.
PlotColourTable ProfileViewColours();

inline std::int32_t ChannelColour(const PlotColourTable& table, int channel) {
    return table[static_cast<std::size_t>((channel % kPlotColourCount + kPlotColourCount) %
                                          kPlotColourCount)];
}

}  // namespace tarvex
