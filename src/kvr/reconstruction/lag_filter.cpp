/*
 * Estimates the time variation from a master and a slave series by weighting their spectra bin by
 * bin. LagFilterVariation aligns the series by the whole samples of the lag, takes one straight
 * line off both, transforms them, undoes the shift as a phase and damps the master for a positive
 * height. It then mixes sums and differences of the spectra with the weights of
 * LagFilterCoefficients, fed by the reordered pairs of LagFilterPairs, and transforms the master
 * side back. TaperMargins works separately, on a finished series.
 */
#include "kvr/reconstruction/lag_filter.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>

#include "processing/fft.h"

namespace tarvex {
namespace {

// Frees the transform arrays on every return path. Entries still null are harmless to free, so a
// failed second transform needs no special case; the arrays must come from the malloc family.
struct FreeArrays {
    double* arrays[4] = {};
    ~FreeArrays() {
        for (double* a : arrays) std::free(a);
    }
};

}  // namespace

void LagFilterPairs(const double model[kSpectralValues], double pairs[10]) {
    // Model: N, G1 (A, s), G2, G3, T1, T2. Filter: G1, T1, G2, G3, T2.
    const int order[10] = {1, 2, 7, 8, 3, 4, 5, 6, 9, 10};
    for (int i = 0; i < 10; ++i) pairs[i] = model[order[i]];
}

void LagFilterCoefficients(int k, double lag, double* c1, double* c2, double* c3, double* c4, int N,
                           double noise, const double pairs[10]) {
    *c1 = *c2 = *c3 = *c4 = 0.0;
    if (N <= 0) return;
    const double f = static_cast<double>(k) / N;
    double p[5];
    // Each component is amplitude * exp(decay * f): amplitude 10 and decay -4 at f = 0.25 give 10
    // * exp(-1), about 3.68. The squares below turn these into powers.
    for (int i = 0; i < 5; ++i) p[i] = pairs[2 * i] * std::exp(pairs[2 * i + 1] * f);
    const double G = p[0] * p[0] + p[2] * p[2] + p[3] * p[3];
    const double T = p[1] * p[1] + p[4] * p[4];
    const double E = 0.5 * noise * noise;
    const double D = G + T + E;
    // Written as a negation so that a NaN power also leaves the four zeros.
    if (!(D > 0.0)) return;
    const double g = G / D, t = T / D;
    // Half the phase that LagFilterVariation applies to the master at the same bin.
    const double theta = std::numbers::pi * lag * f;
    const double s = std::sin(theta), c = std::cos(theta);
    // Without noise this is 0 wherever s is 0, as at bin 0, and the zeros stand. With noise, bin 0
    // has s = 0 and c = 1, so c1 = g / 2, c3 = t / 2 and the difference terms vanish.
    const double denominator = g * T * s * s + E;
    if (!(denominator > 0.0)) return;
    const double R = 0.5 / denominator;
    *c1 = g * E * R * c;
    *c2 = g * (T + E) * R * s;
    *c3 = R * t * (E + G * s * s);
    *c4 = -R * t * G * s * c;
}

std::vector<double> LagFilterVariation(const double* master, const double* slave, int n, double lag,
                                       double height, const double model[kSpectralValues],
                                       double pad) {
    const int l = static_cast<int>(std::trunc(lag));
    const int m = n - l;
    // For n = 100 and lag = 7.6, l is 7 and m is 93. At least two samples are needed because the
    // slope divides by m - 1.
    if (l < 0 || m < 2) return {};
    std::vector<double> result, shifted, level;
    try {
        result.assign(n, kNoVariation);
        shifted.assign(master + l, master + n);
        level.assign(slave, slave + m);
    } catch (const std::bad_alloc&) {
        return {};
    }
    const double start = level[0];
    const double slope = (level[m - 1] - start) / (m - 1);
    // The line through the slave's end points comes off both series, so their difference is
    // unchanged. It is not added back, so the returned variation lacks this trend.
    for (int j = 0; j < m; ++j) {
        const double line = start + slope * j;
        shifted[j] -= line;
        level[j] -= line;
    }
    FreeArrays spectra;
    int N = 0, masterN = 0;
    if (!FftPadded(level.data(), m, &N, &spectra.arrays[0], &spectra.arrays[1], pad)) return {};
    if (!FftPadded(shifted.data(), m, &masterN, &spectra.arrays[2], &spectra.arrays[3], pad) ||
        masterN != N)
        return {};
    double* sRe = spectra.arrays[0];
    double* sIm = spectra.arrays[1];
    double* mRe = spectra.arrays[2];
    double* mIm = spectra.arrays[3];
    const int half = N / 2;

    // Undo the shift: a phase of 2 pi k lag / N.
    for (int k = 1; k <= half; ++k) {
        const double phi = 2.0 * std::numbers::pi * k * lag / N;
        const double c = std::cos(phi), s = std::sin(phi);
        const double re = mRe[k] * c - mIm[k] * s;
        const double im = mRe[k] * s + mIm[k] * c;
        mRe[k] = re;
        mIm[k] = im;
        mRe[N - k] = re;
        mIm[N - k] = -im;
    }
    if (height > 0.0) {
        for (int k = 1; k < half; ++k) {
            // The height is in samples, to match k / N in cycles per sample: k = 8, N = 64 and
            // height 2 give exp(-pi / 2), about 0.21.
            const double damp = std::exp(-2.0 * std::numbers::pi * k * height / N);
            mRe[k] *= damp;
            mIm[k] *= damp;
            mRe[N - k] = mRe[k];
            mIm[N - k] = -mIm[k];
        }
    }
    double pairs[10];
    LagFilterPairs(model, pairs);
    for (int k = 0; k <= half; ++k) {
        double c1, c2, c3, c4;
        LagFilterCoefficients(k, lag, &c1, &c2, &c3, &c4, N, model[0], pairs);
        // Sums and differences are taken first because the lines below overwrite both spectra in
        // place.
        const double sumRe = mRe[k] + sRe[k], sumIm = mIm[k] + sIm[k];
        const double difRe = mRe[k] - sRe[k], difIm = mIm[k] - sIm[k];
        // c * sum - i * c' * dif
        sRe[k] = c1 * sumRe + c2 * difIm;
        sIm[k] = c1 * sumIm - c2 * difRe;
        mRe[k] = c3 * sumRe + c4 * difIm;
        mIm[k] = c3 * sumIm - c4 * difRe;
        // Mirrored bins get the complex conjugate, which keeps the inverse real. For an even N,
        // bins 0 and N / 2 are their own mirrors.
        if (k > 0 && k < half) {
            sRe[N - k] = sRe[k];
            sIm[N - k] = -sIm[k];
            mRe[N - k] = mRe[k];
            mIm[N - k] = -mIm[k];
        }
    }
    // Only the master side is the variation; the slave side is not needed back.
    if (!FftInverse(mRe, mIm, N)) return {};
    for (int j = 0; j < m; ++j) result[j] = mRe[j];
    return result;
}

void TaperMargins(double* values, int n, double marker, double left, double right) {
    if (left < 0.0 || right < 0.0 || n <= 0) return;
    int first = 0;
    while (first < n && values[first] == marker) ++first;
    int last = n - 1;
    while (last >= first && values[last] == marker) --last;
    if (first > last) return;
    const int L = last - first + 1;
    // A margin is a percentage of the run, not of n: 10% of a run of 200 values is 20 values.
    const int leftLength = static_cast<int>(std::trunc(left * L / 100.0));
    const int rightLength = static_cast<int>(std::trunc(right * L / 100.0));
    // Ramps that do not overlap never scale a value twice.
    if (leftLength + rightLength > L) return;
    // A taper of one value takes that value to 0.
    const auto factor = [](int j, int length) {
        // A length of 5 gives 0, 0.25, 0.5, 0.75 and 1 from the outer end inwards; a length of 1
        // would divide by zero.
        return length > 1 ? static_cast<double>(j) / (length - 1) : 0.0;
    };
    for (int j = 0; j < leftLength; ++j)
        if (values[first + j] != marker) values[first + j] *= factor(j, leftLength);
    for (int j = 0; j < rightLength; ++j)
        if (values[last - j] != marker) values[last - j] *= factor(j, rightLength);
}

}  // namespace tarvex
