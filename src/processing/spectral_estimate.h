// The log amplitude spectrum of an evenly sampled profile and the fit of the spectral model
// (noise plus decaying exponentials, see TSpectralModel) to it by Levenberg-Marquardt.
// Headless: the progress window reaches the fit through SpectralFitProgress.
#pragma once

#include <string>
#include <vector>

#include "model/records/spectral_model.h"
#include "processing/levenberg_marquardt.h"

namespace tarvex {

// What a running fit reports to (the "Computing spectrum model" window).
class SpectralFitProgress {
public:
    virtual ~SpectralFitProgress() = default;
    // Shows the iteration and the root-mean-square residual; non-zero asks the fit to stop.
    virtual int Report(int iteration, double discrepancy) = 0;
};

// The fit's stop request (0 to go on); 0 without a progress window.
int ReportSpectralFitProgress(SpectralFitProgress* progress, int iteration, double discrepancy);

// The parameter vector the solver sees: N, then (A, s) of each present component in the
// order G1, G2, G3, T1, T2. Returns its length m (1 + 2 x components).
int PackSpectralModel(const int presence[kSpectralPresence], const double values[kSpectralValues],
                      double* x);
// The inverse: absent components keep their values.
void UnpackSpectralModel(const int presence[kSpectralPresence], const double* x,
                         double values[kSpectralValues]);

// x[0] + sum over i = 1, 3, ... below m of x[i] exp(x[i+1] f).
double EvaluateSpectralModel(const double* x, double f, int m);
// ln of a model power, floored at the smallest normal double so the curve stays finite
// where a model is zero or negative.
double SpectralLog(double power);

// What the residual function of one fit works on.
struct TSpectralFitData {
    double* pdParams;  // the packed parameters as the solver last handed them
    double dDf;
    const double* pdLogSpectrum;
    int nCount;
    SpectralFitProgress* pProgress;
};

// The solver's residual function (context->pUser is the TSpectralFitData): residuals
// r_i = L_i - ln M(i df), Jacobian rows on request, and the progress report, whose stop
// request ends the run at the solver's next check.
void SpectralFitCallback(int* iflag, int* m, int* n, double* x, double* fvec, double* fjac,
                         int* ldfjacOrRow, TDnls1Context* context);

// Start values from the log spectrum L[0..nb-1] (bin j at frequency j df). lowFreqPoints is
// clamped to [1, nb - 1]; the tail count to the largest odd number not above nb.
void GuessSpectralModel(const double* logSpectrum, int nb, double df, int lowFreqPoints,
                        double tailFraction, double values[kSpectralValues],
                        const int presence[kSpectralPresence]);

// Fits the present components; 1 on success (a stop by the user included), -1 when the
// solver refuses its input or lacks memory (values then keep their start guess). The
// components come back ordered by decay, steepest first.
int FitSpectralModel(const double* logSpectrum, int nb, double df, double values[kSpectralValues],
                     const int presence[kSpectralPresence], SpectralFitProgress* progress);

// Detrends by the line through the first and last value, pads (fraction `pad`) to a power of
// two N and hands out the log spectrum L[j] = 0.5 ln(|X_j|^2 / N), j < N/2 (power floored so
// every bin is finite). Unless spectrumOnly, guesses and fits the model and hands out its
// log curve (also after a failed fit). spectrum and modelCurve may be null (nothing handed
// out). Returns 1, or -1 for fewer than two values, a profile without variation (no fit,
// values untouched), a failed transform or fit; errorText receives the allocation message.
int EstimateSpectralParameters(const double* values, int n, int lowFreqPoints, double tailFraction,
                               const int presence[kSpectralPresence],
                               double modelValues[kSpectralValues], double pad,
                               std::vector<double>* spectrum, std::vector<double>* modelCurve,
                               int spectrumOnly, SpectralFitProgress* progress,
                               std::string* errorText);

}  // namespace tarvex
