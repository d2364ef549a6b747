// Filters of evenly sampled profiles through the padded FFT (see fft.h): upward
// continuation of a magnetic profile and a cosine-tapered band-pass; plus the one-pass
// mean and standard deviation the spectral tools use.
#pragma once

namespace tarvex {

// Continues the n values upward by h (same length unit as dx, the distance between
// readings): padded transform (pad 0.2), bins 1..N/2-1 times exp(-2 pi k h / (N dx)) and
// mirrored, inverse, first n values back. The mean (bin 0) and the Nyquist bin keep their
// values. h <= 0 returns 1 with the data unchanged. When there are no data, dx is not
// positive or memory is short, the data stay unchanged, "Can not upward continue" is
// copied into errorText (when given) and the result is -1.
int UpwardContinue(double* data, int n, double dx, double h, char* errorText);

// Weights one spectral bin (re, im) at frequency f by the band edges: lowStop <= lowPass
// <= highPass <= highStop. Outside the stops the bin is zeroed; between a stop and its pass
// edge it is scaled by a half-cosine ramp. A low stop of 0 starts the low ramp at f = 0; a
// high stop <= 0 leaves everything above the high pass edge. Equal stop and pass edges are a
// sharp cut. Writes (outRe, outIm) only when both are given; returns 0.
int BandPassWeight(double f, double re, double im, double lowStop, double lowPass, double highPass,
                   double highStop, double* outRe, double* outIm);

// Band-pass filters n values in place. The edges are wavelengths in samples (0: edge not
// set): longStop >= longPass >= shortPass >= shortStop. Padding as FftPadded with `pad`.
// When memory is short the data stay unchanged. Returns 0.
int BandPassFilter(double* data, int n, double longStop, double longPass, double shortPass,
                   double shortStop, double pad);

// Population standard deviation (divisor n) by a one-pass update; the mean goes to *mean
// when given. n < 1 gives 0 (and a mean of 0).
double MeanAndStdDev(const double* values, int n, double* mean);

}  // namespace tarvex
