// How a document reconstructs the magnetic field of its gradiometer lines: the channels,
// the sensors' lag and vertical separation, the spectral fit's set-up and the end tapers.
// Every new document starts from the program's settings; the reconstruction dialog edits
// the document's copy and hands it back to the settings.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/records/spectral_model.h"

namespace tarvex {

struct KvrSettings;

struct TKvrReconstructionSetup {
    int m_nType = 0;        // bit 1 position based, bit 0 automatic model
    int m_nGeoSlopes = 0;   // geologic components minus 1
    int m_nTimeSlopes = 0;  // time-variation components minus 1
    int m_nStartPoints = 20;
    double m_dTail = 5.0;  // percent
    int m_nXColumn = 1, m_nYColumn = 2;
    double m_dLag = 200.0;
    double m_dVerticalSeparation = 0.0;
    int m_nMaster = 9, m_nSlave = 8, m_nReconstructed = 11, m_nVariation = 12;
    int m_bAutoSpectra = 1;
    double m_dLeftMargin = 10.0, m_dRightMargin = 10.0;
    int m_bUseMargins = 0;

    bool PositionBased() const { return (m_nType & 2) != 0; }
};

TKvrReconstructionSetup ReconstructionSetupOf(const KvrSettings& settings);
void StoreReconstructionSetup(const TKvrReconstructionSetup& setup, KvrSettings& settings);

// The stored model values fill a model whose values are all zero (the spectrum display
// has fitted none in this run).
void TakeStoredModelValues(const KvrSettings& settings, TSpectralModel& model);
void StoreModelValues(const TSpectralModel& model, KvrSettings& settings);

// Switches on noise, geologic 1 .. geoSlopes + 1 and time 1 .. timeSlopes + 1 of the
// model, and the same components of the settings' switches except the noise.
void SwitchReconstructionComponents(const TKvrReconstructionSetup& setup, TSpectralModel& model,
                                    KvrSettings& settings);

}  // namespace tarvex
