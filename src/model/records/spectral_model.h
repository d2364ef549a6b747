// The spectral model of a profile (a noise floor plus up to five exponentials in frequency:
// three geology slopes and two time-variation slopes) and the settings that drive its
// estimation. Each document holds one of each; the process keeps the last ones used so a
// new document starts from them. Neither goes into the settings file.
#pragma once

namespace tarvex {

// Component order of the presence flags; the values array holds N, then (A, s) per component.
enum SpectralComponent { kSpecNoise = 0, kSpecG1, kSpecG2, kSpecG3, kSpecT1, kSpecT2 };
constexpr int kSpectralPresence = 6;
constexpr int kSpectralValues = 11;

struct TSpectralModel {
    int m_aPresence[kSpectralPresence] = {};
    // N, A1, s1, A2, s2, A3, s3, A4, s4, A5, s5: amplitudes in power units, decays in log
    // units per cycle per sample (negative for a spectrum that falls with frequency).
    double m_adValues[kSpectralValues] = {};

    bool AllValuesZero() const;
};

struct TSpectrumSettings {
    int m_nGeologyChoice = 0;  // 0-2: one to three geology components
    int m_nLowFreqPoints = 0;  // bin of the first slope guess
    double m_dTailLength = 0;  // percent of the highest frequencies for the noise guess
    int m_nTimeChoice = 0;     // 0-1: one or two time components
    int m_nSpectrumType = 0;   // 0-3, see SpectrumType
    int m_nXChannel = 0;
    int m_nYChannel = 0;
};

enum SpectrumType {
    kSpectrumTimeOnly = 0,
    kSpectrumTimeModel = 1,
    kSpectrumDistanceOnly = 2,
    kSpectrumDistanceModel = 3,
};

// Noise always; geology 1 .. choice + 1; time 1 .. choice + 1.
void SetPresenceFromSettings(TSpectralModel& model, const TSpectrumSettings& settings);

// The last model fitted and settings chosen in this run (all zero at start-up).
TSpectralModel& ProcessSpectralModel();
TSpectrumSettings& ProcessSpectrumSettings();

}  // namespace tarvex
