#include "model/records/kvr_reconstruction_setup.h"

#include <algorithm>

#include "settings/settings.h"

namespace tarvex {

TKvrReconstructionSetup ReconstructionSetupOf(const Settings& s) {
    TKvrReconstructionSetup r;
    r.m_nType = s.kvr.m_nSpecModelType;
    r.m_nGeoSlopes = s.kvr.m_nSpecGeoSlopes;
    r.m_nTimeSlopes = s.kvr.m_nSpecTimeSlopes;
    r.m_nStartPoints = s.kvr.m_nSpecStartPoints;
    r.m_dTail = s.kvr.m_dSpecTail;
    r.m_nXColumn = s.kvr.m_nSpecXColumn;
    r.m_nYColumn = s.kvr.m_nSpecYColumn;
    r.m_dLag = s.kvr.m_dSpecLag;
    r.m_dVerticalSeparation = s.kvr.m_dSpecVerticalSeparation;
    r.m_nMaster = s.kvr.m_nSpecMasterChannel;
    r.m_nSlave = s.kvr.m_nSpecSlaveChannel;
    r.m_nReconstructed = s.kvr.m_nSpecReconstructedChannel;
    r.m_nVariation = s.kvr.m_nSpecVariationChannel;
    r.m_bAutoSpectra = s.kvr.m_bSpecAutoSpectra;
    r.m_dLeftMargin = s.kvr.m_dSpecLeftMargin;
    r.m_dRightMargin = s.kvr.m_dSpecRightMargin;
    r.m_bUseMargins = s.kvr.m_bSpecUseMargins;
    return r;
}

void StoreReconstructionSetup(const TKvrReconstructionSetup& r, Settings& s) {
    s.kvr.m_nSpecModelType = r.m_nType;
    s.kvr.m_nSpecGeoSlopes = r.m_nGeoSlopes;
    s.kvr.m_nSpecTimeSlopes = r.m_nTimeSlopes;
    s.kvr.m_nSpecStartPoints = r.m_nStartPoints;
    s.kvr.m_dSpecTail = r.m_dTail;
    s.kvr.m_nSpecXColumn = r.m_nXColumn;
    s.kvr.m_nSpecYColumn = r.m_nYColumn;
    s.kvr.m_dSpecLag = r.m_dLag;
    s.kvr.m_dSpecVerticalSeparation = r.m_dVerticalSeparation;
    s.kvr.m_nSpecMasterChannel = r.m_nMaster;
    s.kvr.m_nSpecSlaveChannel = r.m_nSlave;
    s.kvr.m_nSpecReconstructedChannel = r.m_nReconstructed;
    s.kvr.m_nSpecVariationChannel = r.m_nVariation;
    s.kvr.m_bSpecAutoSpectra = r.m_bAutoSpectra;
    s.kvr.m_dSpecLeftMargin = r.m_dLeftMargin;
    s.kvr.m_dSpecRightMargin = r.m_dRightMargin;
    s.kvr.m_bSpecUseMargins = r.m_bUseMargins;
}

void TakeStoredModelValues(const Settings& settings, TSpectralModel& model) {
    if (!model.AllValuesZero()) return;
    const std::size_t n = std::min<std::size_t>(settings.kvr.m_adSpecModel.size(), kSpectralValues);
    for (std::size_t i = 0; i < n; ++i) model.m_adValues[i] = settings.kvr.m_adSpecModel[i];
}

void StoreModelValues(const TSpectralModel& model, Settings& settings) {
    const std::size_t n = std::min<std::size_t>(settings.kvr.m_adSpecModel.size(), kSpectralValues);
    for (std::size_t i = 0; i < n; ++i) settings.kvr.m_adSpecModel[i] = model.m_adValues[i];
}

void SwitchReconstructionComponents(const TKvrReconstructionSetup& setup, TSpectralModel& model,
                                    Settings& settings) {
    for (int& on : model.m_aPresence) on = 0;
    settings.kvr.m_anSpecSlopes.fill(0);
    model.m_aPresence[kSpecNoise] = 1;
    const int geo = std::clamp(setup.m_nGeoSlopes, 0, 2) + 1;
    const int time = std::clamp(setup.m_nTimeSlopes, 0, 1) + 1;
    for (int i = 0; i < geo; ++i)
        model.m_aPresence[kSpecG1 + i] = settings.kvr.m_anSpecSlopes[kSpecG1 + i] = 1;
    for (int i = 0; i < time; ++i)
        model.m_aPresence[kSpecT1 + i] = settings.kvr.m_anSpecSlopes[kSpecT1 + i] = 1;
}

}  // namespace tarvex
