// The frequency-domain filter that separates the time variation of the field from the
// geology in a towed master/slave gradiometer pair: both sensors see the same variation,
// but the geology at places `lag` apart. Built from a spectral model of the data (noise,
// three geologic and two time-variation components, each an amplitude and a decay).
#pragma once

#include <vector>

#include "model/records/spectral_model.h"

namespace tarvex {

// The value that marks "no result" in a variation series.
inline constexpr double kNoVariation = 1e23;

// The filter's four weights at bin k of an N-point transform, for a lag of `lag` samples:
// the slave side (c1, c2) and the master side (c3, c4), the latter the variation estimate.
// pairs holds (amplitude, decay) of geologic 1, time 1, geologic 2, geologic 3 and time 2,
// in that order. A model without power anywhere gives four zeros.
void LagFilterCoefficients(int k, double lag, double* c1, double* c2, double* c3, double* c4, int N,
                           double noise, const double pairs[10]);

// The pairs of LagFilterCoefficients from the eleven values of a TSpectralModel.
void LagFilterPairs(const double model[kSpectralValues], double pairs[10]);

// The variation under n samples of master and slave, the slave `lag` samples ahead of the
// master along the track and `height` samples above it. The last trunc(lag) values are
// kNoVariation. Empty when the lag leaves fewer than two samples or memory runs out.
std::vector<double> LagFilterVariation(const double* master, const double* slave, int n, double lag,
                                       double height, const double model[kSpectralValues],
                                       double pad);

// Tapers both ends of the run of values between the first and the last that is not the
// marker: over left% and right% of it the values rise from 0 (and fall to 0) linearly.
// Nothing happens when either margin is negative or the two together exceed the run.
void TaperMargins(double* values, int n, double marker, double left, double right);

}  // namespace tarvex
