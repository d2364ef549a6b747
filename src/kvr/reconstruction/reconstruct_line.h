// The time variation under one towed gradiometer line, estimated from its master and
// slave series: on a time base (the samples taken as equally spaced) or on a distance base
// (the samples first resampled to equal steps along the track).
#pragma once

#include <string>

#include "model/records/spectral_model.h"
#include "processing/spectral_estimate.h"

namespace tarvex {

struct LineReconstruction {
    double tailFraction = 0.05;     // of the automatic fit
    double lag = 200.0;             // metres along the cable
    int startPoints = 20;           // of the automatic fit
    const int* presence = nullptr;  // the model's component switches (kSpectralPresence)
    double* model = nullptr;        // the eleven model values; refitted when automatic
    bool automatic = false;
    double pad = 0.2;
    double verticalSeparation = 0.0;  // metres
    SpectralFitProgress* progress = nullptr;
};

// The median distance between consecutive points of the track through (x, y).
double MedianSpacing(const double* x, const double* y, int n);

// Both fill result[0..n-1] (kNoVariation where nothing is known). They return 1; 0 with
// the reason in message on a failure; -1 with the reason when the line cannot be
// reconstructed at all (a single sample, positions that do not advance, or a lag that
// leaves fewer than two samples).
int ReconstructByTime(const double* x, const double* y, const double* master, const double* slave,
                      double* result, int n, const LineReconstruction& setup, std::string& message);
int ReconstructByDistance(const double* x, const double* y, const double* master,
                          const double* slave, double* result, int n,
                          const LineReconstruction& setup, std::string& message);

}  // namespace tarvex
