/*
 * Turns an evenly sampled profile into its log amplitude spectrum and, unless told otherwise, fits
 * a constant plus up to five exponentials in frequency to it. EstimateSpectralParameters drives
 * the work: it detrends, transforms, takes logs, guesses start values and then fits, and the guess
 * must come first because the solver starts from what the values array holds. During the fit the
 * solver calls back into SpectralFitCallback for residuals, derivatives and progress. The model
 * has two layouts, a full array with fixed slots and a packed vector of the present components,
 * and both conversions must see the same presence flags.
 */
#include "processing/spectral_estimate.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "model/numeric/statistics.h"
#include "processing/fft.h"

namespace tarvex {

namespace {

constexpr int kComponents = 5;

// Rounding of the detrend leaves values this small (relative to the profile) on a line.
constexpr double kNoVariation = 1e-12;

// Sole owner of the two transform buffers, so that each return path and any exception releases
// them. It must not be copied, since both copies would free the same memory; null members are
// harmless to free.
struct FreeOnExit {
    double* re = nullptr;
    double* im = nullptr;
    ~FreeOnExit() {
        std::free(re);
        std::free(im);
    }
};

// Orders the (A, s) pairs of x[1..m-1] by ascending decay; equal decays keep their order.
void SortPairsByDecay(double* x, int m) {
    // m is odd, one constant plus two entries per pair: m = 5 gives 2 pairs, at x[1..2] and
    // x[3..4].
    const int pairs = (m - 1) / 2;
    for (int pass = 0; pass < pairs - 1; ++pass) {
        for (int p = 0; p < pairs - 1 - pass; ++p) {
            double* a = x + 1 + 2 * p;
            double* b = a + 2;
            if (b[1] < a[1]) {
                std::swap(a[0], b[0]);
                std::swap(a[1], b[1]);
            }
        }
    }
}

}  // namespace

int ReportSpectralFitProgress(SpectralFitProgress* progress, int iteration, double discrepancy) {
    return progress ? progress->Report(iteration, discrepancy) : 0;
}

// The constant is packed without a presence test. With only components 0 and 2 present, x receives
// values[0], [1], [2], [5], [6] and the result is 5; x needs room for 11 numbers when all five are
// present.
int PackSpectralModel(const int presence[kSpectralPresence], const double values[kSpectralValues],
                      double* x) {
    int m = 0;
    x[m++] = values[0];
    for (int c = 0; c < kComponents; ++c) {
        if (!presence[1 + c]) continue;
        x[m++] = values[1 + 2 * c];
        x[m++] = values[2 + 2 * c];
    }
    return m;
}

void UnpackSpectralModel(const int presence[kSpectralPresence], const double* x,
                         double values[kSpectralValues]) {
    int i = 0;
    values[0] = x[i++];
    for (int c = 0; c < kComponents; ++c) {
        if (!presence[1 + c]) continue;
        values[1 + 2 * c] = x[i++];
        values[2 + 2 * c] = x[i++];
    }
}

double EvaluateSpectralModel(const double* x, double f, int m) {
    double p = x[0];
    for (int i = 1; i + 1 < m; i += 2) p += x[i] * std::exp(x[i + 1] * f);
    return p;
}

double SpectralLog(double power) {
    // NaN fails the comparison and is floored as well.
    return std::log(power >= DBL_MIN ? power : DBL_MIN);
}

// Here *m counts the residuals and *n the unknowns, the reverse of FitSpectralModel, where m is
// the number of unknowns. The value of *iflag selects the job: 0 reports progress, 1 fills the
// residuals, 2 fills the whole Jacobian and 3 a single row.
void SpectralFitCallback(int* iflag, int* m, int* n, double* x, double* fvec, double* fjac,
                         int* ldfjacOrRow, TDnls1Context* context) {
    auto* data = static_cast<TSpectralFitData*>(context->pUser);
    const int params = *n;
    std::copy(x, x + params, data->pdParams);
    const int count = *m;
    switch (*iflag) {
        case 0: {
            CDnls1Solver* solver = context->pSolver;
            const int iteration = ++solver->m_nCounter;
            double sum = 0.0;
            // On a progress call fvec is read, not written: it supplies the residuals for the root
            // mean square.
            for (int i = 0; i < count; ++i) sum += fvec[i] * fvec[i];
            const double discrepancy = count > 0 ? std::sqrt(sum / count) : 0.0;
            std::fprintf(stderr, "iter=%d discr=%lg\n", iteration, discrepancy);
            std::fflush(stderr);
            if (ReportSpectralFitProgress(data->pProgress, iteration, discrepancy))
                solver->m_nMaxFev = 0;
            break;
        }
        case 1:
            for (int i = 0; i < count; ++i)
                fvec[i] = data->pdLogSpectrum[i] -
                          SpectralLog(EvaluateSpectralModel(x, i * data->dDf, params));
            break;
        case 2:
        case 3: {
            const bool oneRow = *iflag == 3;
            // In one-row mode the last integer is a row number counted from 1, so row 1 becomes
            // index 0; otherwise it is the leading dimension of fjac.
            const int first = oneRow ? *ldfjacOrRow - 1 : 0;
            const int last = oneRow ? first + 1 : count;
            for (int i = first; i < last; ++i) {
                const double f = i * data->dDf;
                const double model = EvaluateSpectralModel(x, f, params);
                // Column j of row i: fjac[j] for one row, fjac[i + j * ld] for the whole matrix.
                auto at = [&](int j) -> double& {
                    return oneRow ? fjac[j] : fjac[i + static_cast<long>(j) * *ldfjacOrRow];
                };
                // Derivatives of -ln M with respect to the constant, A and s. For a constant of 1
                // and one pair with A = 2, at f = 0, M is 3 and the row is -1/3, -1/3, 0.
                at(0) = -1.0 / model;
                for (int j = 1; j + 1 < params; j += 2) {
                    const double e = std::exp(x[j + 1] * f);
                    at(j) = -e / model;
                    at(j + 1) = -x[j] * f * e / model;
                }
            }
            break;
        }
        default:
            break;
    }
}

void GuessSpectralModel(const double* logSpectrum, int nb, double df, int lowFreqPoints,
                        double tailFraction, double values[kSpectralValues],
                        const int presence[kSpectralPresence]) {
    // An odd count, so the median is one of the values; never more than the spectrum holds.
    int k = static_cast<int>(tailFraction * nb);
    // With nb = 128 and a fraction of 0.1, k goes from 12 to 13; with nb = 8 and a fraction of 1
    // it goes from 8 to 9 and back to 7.
    if (k % 2 == 0) ++k;
    if (k > nb) k = nb % 2 ? nb : nb - 1;
    k = std::max(k, 1);
    std::vector<double> tail(logSpectrum + nb - k, logSpectrum + nb);
    const double g0 = Median(tail.data(), k);

    double a = logSpectrum[0];
    double s = 0.0;
    // The start decay is the slope of the log spectrum between bin 0 and bin lp, per unit of
    // frequency. A single bin has no slope, so s stays 0.
    if (nb >= 2) {
        const int lp = std::clamp(lowFreqPoints, 1, nb - 1);
        s = (logSpectrum[lp] - logSpectrum[0]) / (lp * df);
    }
    values[0] = std::exp(g0);
    values[1] = a;
    values[2] = s;
    // Each further present component starts halfway between the previous level and the tail level,
    // with half the decay, so that no two start alike when the slope is non-zero. From a = 4, s =
    // -8 and g0 = 0 the next ones get (2, -4) and (1, -2).
    for (int c = 1; c < kComponents; ++c) {
        if (!presence[1 + c]) continue;
        a = (a + g0) / 2;
        s /= 2;
        values[1 + 2 * c] = a;
        values[2 + 2 * c] = s;
    }
    // The levels were averaged as logarithms; the model needs amplitudes, and the exponential also
    // makes each start amplitude positive.
    for (int c = 0; c < kComponents; ++c)
        if (presence[1 + c]) values[1 + 2 * c] = std::exp(values[1 + 2 * c]);
}

int FitSpectralModel(const double* logSpectrum, int nb, double df, double values[kSpectralValues],
                     const int presence[kSpectralPresence], SpectralFitProgress* progress) {
    // Two copies are needed: the solver works on x, while the callback records the latest
    // parameters in packed.
    double packed[kSpectralValues];
    const int m = PackSpectralModel(presence, values, packed);
    double x[kSpectralValues];
    std::copy(packed, packed + m, x);

    TSpectralFitData data{packed, df, logSpectrum, nb, progress};
    CDnls1Solver solver;
    // Option 3 makes the solver request the Jacobian row by row, which the callback serves under
    // *iflag 3.
    solver.m_nIopt = 3;
    solver.AllocWork(m, nb);
    if (solver.m_bNoWork) return -1;
    solver.m_pFunction = &SpectralFitCallback;
    solver.m_nCounter = 0;

    double sigma = 0.0, maxResidual = 0.0;
    double stdDev[kSpectralValues] = {};
    char text[300] = {};
    CDnls1Solver::Solve(&solver, &data, x, &sigma, stdDev, &maxResidual, text);
    std::fprintf(stderr, "%s\n", text);
    // Leaving before the unpacking keeps the start guess in values.
    if (solver.m_nInfo == 0) return -1;

    // The model is a sum, so reordering the pairs does not change the curve. It does decide which
    // present slot receives which pair: the first gets the most negative s.
    SortPairsByDecay(x, m);
    UnpackSpectralModel(presence, x, values);
    return 1;
}

int EstimateSpectralParameters(const double* values, int n, int lowFreqPoints, double tailFraction,
                               const int presence[kSpectralPresence],
                               double modelValues[kSpectralValues], double pad,
                               std::vector<double>* spectrum, std::vector<double>* modelCurve,
                               int spectrumOnly, SpectralFitProgress* progress,
                               std::string* errorText) {
    // The detrend needs two values.
    if (n < 2 || values == nullptr) return -1;
    std::vector<double> d;
    try {
        d.resize(n);
    } catch (const std::bad_alloc&) {
        if (errorText) *errorText = "Memory allocaton error in EstimateSpectralParameters";
        return -1;
    }
    double scale = 0.0, variation = 0.0;
    for (int i = 0; i < n; ++i) {
        // Subtracting the end-to-end line brings both ends to zero, which avoids a step where the
        // profile meets its padding. Values 1, 4, 3 become 0, 2, 0.
        d[i] = values[i] - (values[0] + i * (values[n - 1] - values[0]) / (n - 1));
        scale = std::max(scale, std::fabs(values[i]));
        variation = std::max(variation, std::fabs(d[i]));
    }

    int N = 0;
    FreeOnExit transform;
    if (!FftPadded(d.data(), n, &N, &transform.re, &transform.im, pad)) return -1;
    // Only the lower half of the bins is kept, as a real profile has a mirrored upper half. N =
    // 256 gives 128 bins, df = 1/256 cycles per sample and a last frequency of 127/256, just below
    // Nyquist.
    const int nb = N / 2;
    const double df = 1.0 / (2.0 * nb);
    std::fprintf(stderr, "n=%d n2=%d df=%lf\n", n, nb, df);

    std::vector<double> logSpectrum(nb);
    for (int j = 0; j < nb; ++j) {
        const double power =
            (transform.re[j] * transform.re[j] + transform.im[j] * transform.im[j]) / N;
        // Half the log of the power is the log of the amplitude. An empty bin therefore ends near
        // -354, half of ln(DBL_MIN).
        logSpectrum[j] = 0.5 * SpectralLog(power);
    }

    int result = 1;
    // The test for variation is relative to the largest input magnitude: for a profile reaching
    // 1000, a detrended remainder of up to 1e-9 counts as a line.
    if (!spectrumOnly) {
        // A line has no spectrum to fit: leave the model as it is.
        if (variation <= kNoVariation * scale || !(variation > 0.0)) {
            result = -1;
        } else {
            GuessSpectralModel(logSpectrum.data(), nb, df, lowFreqPoints, tailFraction, modelValues,
                               presence);
            result = FitSpectralModel(logSpectrum.data(), nb, df, modelValues, presence, progress);
        }
    }

    if (spectrumOnly && modelCurve) modelCurve->clear();
    // The curve is computed only when the spectrum is requested too. It uses whatever modelValues
    // holds by now: the fit, the start guess after a failed fit, or the caller's own values for a
    // line.
    if (spectrum) {
        try {
            *spectrum = logSpectrum;
            if (!spectrumOnly && modelCurve) {
                double x[kSpectralValues];
                const int m = PackSpectralModel(presence, modelValues, x);
                modelCurve->resize(nb);
                for (int j = 0; j < nb; ++j)
                    (*modelCurve)[j] = SpectralLog(EvaluateSpectralModel(x, j * df, m));
            }
        } catch (const std::bad_alloc&) {
            // Both outputs are emptied so that they cannot disagree in length; the return value
            // still reports the fit.
            spectrum->clear();
            if (modelCurve) modelCurve->clear();
        }
    }
    return result == 1 ? 1 : -1;
}

}  // namespace tarvex
