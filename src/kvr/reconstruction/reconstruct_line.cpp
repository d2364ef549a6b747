/*
 * Turns one line's master and slave series into a variation series, either sample by sample or
 * over equal steps of distance. Both routines reduce the cable lag to its horizontal part, find a
 * sample spacing, refuse lines the filter cannot handle, fit the spectral model if automatic, and
 * call LagFilterVariation with lag and height divided by the spacing. ReconstructByDistance also
 * resamples both series to even steps before the fit and brings the variation back to the original
 * positions afterwards. The setup is const, but a fit writes through its model pointer.
 */
#include "kvr/reconstruction/reconstruct_line.h"

#include <cmath>
#include <new>
#include <vector>

#include "kvr/reconstruction/distance_resampling.h"
#include "kvr/reconstruction/lag_filter.h"
#include "model/numeric/statistics.h"

namespace tarvex {
namespace {

// The lag along the track once the sensors' vertical separation is taken out; false when
// the separation is not below the lag.
bool HorizontalLag(const LineReconstruction& setup, double& lag, std::string& message) {
    lag = setup.lag;
    const double v = setup.verticalSeparation;
    if (v > 0.0) {
        // The cable lag is the slanted side of a right triangle: lag 200 and separation 120 leave
        // sqrt(40000 - 14400) = 160 along the track.
        const double square = lag * lag - v * v;
        if (square <= 0.0) {
            message = "Inconsistent LAG and VERTICAL SEPARATION. Please correct.";
            return false;
        }
        lag = std::sqrt(square);
    }
    return true;
}

// The checks that keep the filter's sizes and divisions sound.
int RefuseDegenerate(int n, double spacing, double lagSamples, std::string& message) {
    // The order of the tests matters: callers pass lag / spacing, which is not finite for a zero
    // spacing, and the spacing test must report that case first.
    if (n < 2) {
        message = "The line has a single record: there is nothing to reconstruct.";
        return -1;
    }
    if (!(spacing > 0.0) || !std::isfinite(spacing)) {
        message = "The positions of the line do not advance: its sample spacing is zero.";
        return -1;
    }
    // Mirrors the size test in LagFilterVariation: with n = 100, a lag of 98 samples leaves two
    // and passes, while 99 is refused.
    if (!std::isfinite(lagSamples) || std::trunc(lagSamples) >= n - 1) {
        message =
            "The line is not longer than the master - slave lag: fewer than two samples are left.";
        return -1;
    }
    return 1;
}

// Starts the fit from zeros in the caller's array, so setup.model must not be null when automatic
// is set. A failed fit does not bring the old values back.
bool FitModel(const double* values, int n, const LineReconstruction& setup) {
    for (int i = 0; i < kSpectralValues; ++i) setup.model[i] = 0.0;
    return EstimateSpectralParameters(values, n, setup.startPoints, setup.tailFraction,
                                      setup.presence, setup.model, 0.2, nullptr, nullptr, 0,
                                      setup.progress, nullptr) == 1;
}

}  // namespace

// A median ignores a single gap: steps of 1, 1, 50, 1, 1 give 1, where the mean would be 10.8.
// Fewer than two points give 0, which RefuseDegenerate rejects.
double MedianSpacing(const double* x, const double* y, int n) {
    if (n < 2) return 0.0;
    std::vector<double> steps(n - 1);
    for (int i = 0; i + 1 < n; ++i) steps[i] = std::hypot(x[i + 1] - x[i], y[i + 1] - y[i]);
    return Median(steps.data(), n - 1);
}

int ReconstructByTime(const double* x, const double* y, const double* master, const double* slave,
                      double* result, int n, const LineReconstruction& setup,
                      std::string& message) {
    double lag;
    if (!HorizontalLag(setup, lag, message)) return 0;
    const double d = MedianSpacing(x, y, n);
    // Metres become samples here: a lag of 160 at a spacing of 0.5 is 320 samples.
    if (RefuseDegenerate(n, d, lag / d, message) < 0) return -1;
    if (setup.automatic && !FitModel(master, n, setup)) {
        message = "Reconstruct with time: Can not not estimate spectral parameters";
        return 0;
    }
    const std::vector<double> variation = LagFilterVariation(
        master, slave, n, lag / d, setup.verticalSeparation / d, setup.model, setup.pad);
    if (variation.empty()) {
        message = "Reconstruct with time: Can not reconstruct\n";
        return 0;
    }
    // A variation that is not empty has n entries, its last trunc(lag / d) still marked as
    // unknown.
    for (int i = 0; i < n; ++i) result[i] = variation[i];
    return 1;
}

int ReconstructByDistance(const double* x, const double* y, const double* master,
                          const double* slave, double* result, int n,
                          const LineReconstruction& setup, std::string& message) {
    double lag;
    if (!HorizontalLag(setup, lag, message)) return 0;
    // Must precede the spacing below, which divides by n - 1. The zeros passed are not looked at,
    // since the count is tested first.
    if (n < 2) return RefuseDegenerate(n, 0.0, 0.0, message);
    std::vector<double> distance, evenMaster, evenSlave;
    try {
        evenMaster.assign(n, 0.0);
        evenSlave.assign(n, 0.0);
        distance = CumulativeDistance(x, y, n);
    } catch (const std::bad_alloc&) {
        message = "Reconstruct with distance: can not allocate memory";
        return 0;
    }
    if (static_cast<int>(distance.size()) != n) {
        message = "Reconstruct with distance: can not project data";
        return 0;
    }
    // The mean step makes n even samples span the whole track: 101 points over 50 metres give 0.5.
    const double d = (distance[n - 1] - distance[0]) / (n - 1);
    if (RefuseDegenerate(n, d, lag / d, message) < 0) return -1;
    // Rounding can leave the last step a hair beyond the track's end: it takes the last value.
    if (ResampleToUniform(evenMaster.data(), n, distance.data(), master, n, d, distance[0]) < n)
        evenMaster[n - 1] = master[n - 1];
    if (ResampleToUniform(evenSlave.data(), n, distance.data(), slave, n, d, distance[0]) < n)
        evenSlave[n - 1] = slave[n - 1];
    // The fit sees the resampled master, so the model's decays refer to the same even steps as the
    // filter.
    if (setup.automatic && !FitModel(evenMaster.data(), n, setup)) {
        message = "Reconstruct with distance:Can not estimate spectral parameters\n";
        return 0;
    }
    const std::vector<double> variation =
        LagFilterVariation(evenMaster.data(), evenSlave.data(), n, lag / d,
                           setup.verticalSeparation / d, setup.model, setup.pad);
    if (variation.empty()) {
        message = "Reconstruct with distance: Can not reconstruct\n";
        return 0;
    }
    // Marks everything first, so an entry that the resampling does not write reads as unknown.
    for (int i = 0; i < n; ++i) result[i] = kNoVariation;
    ResampleFromUniform(result, distance.data(), n, variation.data(), n, d, distance[0]);
    // The filter knows nothing of the last lag's worth of the track.
    const int tail = static_cast<int>(std::trunc(lag / d)) + 2;
    for (int i = n - tail < 0 ? 0 : n - tail; i < n; ++i) result[i] = kNoVariation;
    return 1;
}

}  // namespace tarvex
