/*
 * Puts a profile on equal steps of distance and passes it to EstimateSpectralParameters. The step
 * is the track length divided by n - 1, so the number of values stays n and the frequency axis
 * refers to that step. Model values, spectrum and curve are filled by the estimate directly in the
 * caller's storage.
 */
#include "kvr/reconstruction/spectral_by_distance.h"

#include <cmath>

#include "kvr/reconstruction/distance_resampling.h"

namespace tarvex {

int EstimateSpectralParametersByDistance(const double* values, const double* x, const double* y,
                                         int n, int lowFreqPoints, double tailFraction,
                                         const int presence[kSpectralPresence],
                                         double modelValues[kSpectralValues], double pad,
                                         std::vector<double>* spectrum,
                                         std::vector<double>* modelCurve, int spectrumOnly,
                                         SpectralFitProgress* progress, std::string* errorText) {
    // Copies the text, so a local string may be passed, and returns the 0 that every failure
    // gives.
    auto fail = [errorText](const char* text) {
        if (errorText) *errorText = text;
        return 0;
    };
    if (n < 2) return fail("Spectrum by distance: too few readings");
    const std::vector<double> distance = CumulativeDistance(x, y, n);
    const double step = (distance[n - 1] - distance[0]) / (n - 1);
    // The negated test also refuses a NaN step.
    if (!(step > 0.0) || !std::isfinite(step))
        return fail(
            "Spectrum by distance: the positions of these readings do not advance along the track");
    std::vector<double> even(n, 0.0);
    // Rounding can leave the last step a hair beyond the track's end: it takes the last value.
    if (ResampleToUniform(even.data(), n, distance.data(), values, n, step, distance[0]) < n)
        even[n - 1] = values[n - 1];
    std::string estimateError;
    const int result = EstimateSpectralParameters(even.data(), n, lowFreqPoints, tailFraction,
                                                  presence, modelValues, pad, spectrum, modelCurve,
                                                  spectrumOnly, progress, &estimateError);
    // An error text counts as failure whatever the result says; a failure without a text returns 0
    // and leaves errorText alone.
    if (!estimateError.empty()) return fail(estimateError.c_str());
    return result == 1 ? 1 : 0;
}

}  // namespace tarvex
