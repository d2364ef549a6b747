#include "processing/spectral_filters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "processing/fft.h"

namespace tarvex {
namespace {

// Copies the first n real values back and releases the padded pair.
void FinishPadded(double* data, int n, double* re, double* im, int N) {
    if (FftInverse(re, im, N)) std::copy(re, re + n, data);
    std::free(re);
    std::free(im);
}

// Half-cosine ramp from 0 at `stop` to 1 at `pass`; equal edges are a sharp cut (weight 1
// from the pass edge on), which keeps 0/0 out of the spectrum.
double Ramp(double distanceFromPass, double width) {
    if (width == 0.0) return 1.0;
    return 0.5 * (1.0 + std::cos(std::numbers::pi * distanceFromPass / width));
}

}  // namespace

int UpwardContinue(double* data, int n, double dx, double h, char* errorText) {
    if (!(h > 0.0)) return 1;
    int N = 0;
    double* re = nullptr;
    double* im = nullptr;
    // A spacing of zero or below would turn the attenuation into a growing exponential.
    if (!(dx > 0.0) || !FftPadded(data, n, &N, &re, &im, 0.2)) {
        if (errorText != nullptr) std::strcpy(errorText, "Can not upward continue");
        return -1;
    }
    for (int k = 1; k < N / 2; ++k) {
        const double f = std::exp(-2.0 * std::numbers::pi * k * h / (N * dx));
        re[k] *= f;
        im[k] *= f;
        re[N - k] = re[k];
        im[N - k] = -im[k];
    }
    FinishPadded(data, n, re, im, N);
    return 1;
}

int BandPassWeight(double f, double re, double im, double lowStop, double lowPass, double highPass,
                   double highStop, double* outRe, double* outIm) {
    if (outRe == nullptr || outIm == nullptr) return 0;
    const double b = lowStop, c = lowPass, d = highPass, e = highStop;
    *outRe = re;
    *outIm = im;
    if ((b > 0 && f < b) || (e > 0 && f > e)) {
        *outRe = 0.0;
        *outIm = 0.0;
        return 0;
    }
    if (c > 0 && d > 0 && c <= f && f <= d) return 0;
    const double wLow = (c > 0 && b <= f && f <= c) ? Ramp(c - f, c - b) : 1.0;
    const double wHigh = (d > 0 && d <= f && f <= e) ? Ramp(f - d, e - d) : 1.0;
    const double w = std::min(wLow, wHigh);
    *outRe = w * re;
    *outIm = w * im;
    return 0;
}

int BandPassFilter(double* data, int n, double longStop, double longPass, double shortPass,
                   double shortStop, double pad) {
    int N = 0;
    double* re = nullptr;
    double* im = nullptr;
    if (!FftPadded(data, n, &N, &re, &im, pad)) return 0;
    auto frequency = [](double wavelength) { return wavelength == 0.0 ? 0.0 : 1.0 / wavelength; };
    const double b = frequency(longStop), c = frequency(longPass);
    const double d = frequency(shortPass), e = frequency(shortStop);
    for (int k = 1; k <= N / 2; ++k) {
        double wr = 0, wi = 0;
        BandPassWeight(static_cast<double>(k) / N, re[k], im[k], b, c, d, e, &wr, &wi);
        re[k] = re[N - k] = wr;
        im[k] = wi;
        im[N - k] = -wi;  // for k = N/2 this write wins: the Nyquist bin ends negated
    }
    BandPassWeight(0.0, re[0], im[0], b, c, d, e, &re[0], &im[0]);
    FinishPadded(data, n, re, im, N);
    return 0;
}

double MeanAndStdDev(const double* values, int n, double* mean) {
    if (n < 1) {
        if (mean != nullptr) *mean = 0.0;
        return 0.0;
    }
    double sum = values[0], m2 = 0.0;
    for (int i = 1; i < n; ++i) {
        sum += values[i];
        const double d = values[i] - sum / (i + 1);
        m2 += d * d * (i + 1) / i;
    }
    if (mean != nullptr) *mean = sum / n;
    return std::sqrt(m2 / n);
}

}  // namespace tarvex
