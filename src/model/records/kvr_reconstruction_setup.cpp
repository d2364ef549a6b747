/*
 * Moves the reconstruction set-up and the spectral model's values between the program settings and
 * a document's own copies, and switches model components on to match the set-up. Values are copied
 * as they are; only the component counts are limited, at the point where they become array
 * indices.
 */
#include "model/records/kvr_reconstruction_setup.h"

#include <algorithm>

#include "settings/kvr_settings.h"

namespace tarvex {

// Must mirror StoreReconstructionSetup: a field copied in one direction only would be lost or
// reset on a round trip through the settings.
TKvrReconstructionSetup ReconstructionSetupOf(const KvrSettings& s) {
    TKvrReconstructionSetup r;
    r.m_nType = s.m_nSpecModelType;
    r.m_nGeoSlopes = s.m_nSpecGeoSlopes;
    r.m_nTimeSlopes = s.m_nSpecTimeSlopes;
    r.m_nStartPoints = s.m_nSpecStartPoints;
    r.m_dTail = s.m_dSpecTail;
    r.m_nXColumn = s.m_nSpecXColumn;
    r.m_nYColumn = s.m_nSpecYColumn;
    r.m_dLag = s.m_dSpecLag;
    r.m_dVerticalSeparation = s.m_dSpecVerticalSeparation;
    r.m_nMaster = s.m_nSpecMasterChannel;
    r.m_nSlave = s.m_nSpecSlaveChannel;
    r.m_nReconstructed = s.m_nSpecReconstructedChannel;
    r.m_nVariation = s.m_nSpecVariationChannel;
    r.m_bAutoSpectra = s.m_bSpecAutoSpectra;
    r.m_dLeftMargin = s.m_dSpecLeftMargin;
    r.m_dRightMargin = s.m_dSpecRightMargin;
    r.m_bUseMargins = s.m_bSpecUseMargins;
    return r;
}

void StoreReconstructionSetup(const TKvrReconstructionSetup& r, KvrSettings& s) {
    s.m_nSpecModelType = r.m_nType;
    s.m_nSpecGeoSlopes = r.m_nGeoSlopes;
    s.m_nSpecTimeSlopes = r.m_nTimeSlopes;
    s.m_nSpecStartPoints = r.m_nStartPoints;
    s.m_dSpecTail = r.m_dTail;
    s.m_nSpecXColumn = r.m_nXColumn;
    s.m_nSpecYColumn = r.m_nYColumn;
    s.m_dSpecLag = r.m_dLag;
    s.m_dSpecVerticalSeparation = r.m_dVerticalSeparation;
    s.m_nSpecMasterChannel = r.m_nMaster;
    s.m_nSpecSlaveChannel = r.m_nSlave;
    s.m_nSpecReconstructedChannel = r.m_nReconstructed;
    s.m_nSpecVariationChannel = r.m_nVariation;
    s.m_bSpecAutoSpectra = r.m_bAutoSpectra;
    s.m_dSpecLeftMargin = r.m_dLeftMargin;
    s.m_dSpecRightMargin = r.m_dRightMargin;
    s.m_bSpecUseMargins = r.m_bUseMargins;
}

void TakeStoredModelValues(const KvrSettings& settings, TSpectralModel& model) {
    // One value other than zero is enough to keep the whole model, so fitted values are never
    // mixed with stored ones.
    if (!model.AllValuesZero()) return;
    const std::size_t n = std::min<std::size_t>(settings.m_adSpecModel.size(), kSpectralValues);
    for (std::size_t i = 0; i < n; ++i) model.m_adValues[i] = settings.m_adSpecModel[i];
}

void StoreModelValues(const TSpectralModel& model, KvrSettings& settings) {
    // The shorter of the two arrays sets the count; settings beyond it keep their old values.
    const std::size_t n = std::min<std::size_t>(settings.m_adSpecModel.size(), kSpectralValues);
    for (std::size_t i = 0; i < n; ++i) settings.m_adSpecModel[i] = model.m_adValues[i];
}

void SwitchReconstructionComponents(const TKvrReconstructionSetup& setup, TSpectralModel& model,
                                    KvrSettings& settings) {
    // Everything is cleared first, so components left on by an earlier, larger set-up do not
    // survive.
    for (int& on : model.m_aPresence) on = 0;
    settings.m_anSpecSlopes.fill(0);
    model.m_aPresence[kSpecNoise] = 1;
    // The set-up holds counts minus one, so at least one component of each sort is on. The clamp
    // keeps the indices within three geologic and two time components: m_nGeoSlopes = 5 becomes 2,
    // giving 3.
    const int geo = std::clamp(setup.m_nGeoSlopes, 0, 2) + 1;
    const int time = std::clamp(setup.m_nTimeSlopes, 0, 1) + 1;
    for (int i = 0; i < geo; ++i)
        model.m_aPresence[kSpecG1 + i] = settings.m_anSpecSlopes[kSpecG1 + i] = 1;
    for (int i = 0; i < time; ++i)
        model.m_aPresence[kSpecT1 + i] = settings.m_anSpecSlopes[kSpecT1 + i] = 1;
}

}  // namespace tarvex
