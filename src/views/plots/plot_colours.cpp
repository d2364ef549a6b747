/*
 * Builds colour tables in layers, each laid over the one before: the fixed defaults, the pens from
 * the settings, then the sensor colours. An entry left unset in a layer lets the one below show
 * through.
 */
#include "views/plots/plot_colours.h"

#include "settings/view_settings.h"

namespace tarvex {

const PlotColourTable& DefaultPlotColours() {
    static const PlotColourTable table = {
        0x0000FF, 0xFF0000, 0x007F00, 0xFF00FF, 0x00FFFF, 0xFFFFFF, 0x7F0000, 0x00FF00,
        0x7F7F00, 0x7F007F, 0x007F7F, 0x7F7F7F, 0xBFBFBF, 0xFF7FFF, 0xFF7F7F, 0x7FFF7F};
    return table;
}

PlotColourTable PlotColoursWith(const PlotColourTable& overrides) {
    PlotColourTable table = DefaultPlotColours();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (overrides[i] != kNoCustomPen) table[i] = overrides[i];
    return table;
}

PlotColourTable ProfileViewColours() {
    PlotColourTable user{};
    const auto& pens = AppViewSettings().m_anLinePens;
    for (std::size_t i = 0; i < user.size(); ++i) user[i] = pens[i];
    PlotColourTable table = PlotColoursWith(user);
    // Runs last so that these colours win over the settings; this layer has its own marker for an
    // unset entry.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (g_aSensorColours[i] != kSensorColourNotSet) table[i] = g_aSensorColours[i];
    return table;
}

}  // namespace tarvex
