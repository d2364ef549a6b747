// The spectrum of a towed profile on a distance base: the values are resampled to equal
// steps along the track before the spectral estimate, so the frequency axis counts cycles
// per sample spacing of distance rather than of time.
#pragma once

#include <string>
#include <vector>

#include "processing/spectral_estimate.h"

namespace tarvex {

// As EstimateSpectralParameters, over the values resampled to n equal steps from the first
// to the last point of the track through (x, y). Returns 1, or 0 with the reason in
// errorText (when given): fewer than two points, a track that does not advance, or a
// failed estimate.
int EstimateSpectralParametersByDistance(const double* values, const double* x, const double* y,
                                         int n, int lowFreqPoints, double tailFraction,
                                         const int presence[kSpectralPresence],
                                         double modelValues[kSpectralValues], double pad,
                                         std::vector<double>* spectrum,
                                         std::vector<double>* modelCurve, int spectrumOnly,
                                         SpectralFitProgress* progress, std::string* errorText);

}  // namespace tarvex
