/*
 * Maps component choices to presence flags and keeps one process-wide model and settings pair,
 * handed out by reference so callers can overwrite it.
 */
#include "model/records/spectral_model.h"

namespace tarvex {

bool TSpectralModel::AllValuesZero() const {
    for (double v : m_adValues)
        if (v != 0.0) return false;
    return true;
}

void SetPresenceFromSettings(TSpectralModel& model, const TSpectrumSettings& settings) {
    model.m_aPresence[kSpecNoise] = 1;
    // Flags beyond the choice are cleared, so a reused model keeps none: choice 1 gives 1, 1, 0.
    for (int g = 0; g < 3; ++g) model.m_aPresence[kSpecG1 + g] = g <= settings.m_nGeologyChoice;
    for (int t = 0; t < 2; ++t) model.m_aPresence[kSpecT1 + t] = t <= settings.m_nTimeChoice;
}

TSpectralModel& ProcessSpectralModel() {
    static TSpectralModel model;
    return model;
}

TSpectrumSettings& ProcessSpectrumSettings() {
    static TSpectrumSettings settings;
    return settings;
}

}  // namespace tarvex
