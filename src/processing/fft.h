// Radix-2 complex FFT on separate real and imaginary arrays, with data windows, a one-sided
// power spectrum, a 2-D transform and a padded forward transform of a finite profile.
//
// Conventions (the spectral tools and the gradiometer reconstruction depend on them):
//   forward  X[k] = sum_n x[n] e^{+2 pi i n k / N}, unscaled;
//   inverse  x[n] = (1/N) sum_k X[k] e^{-2 pi i n k / N}, the 1/N applied to the input first.
// Bin k <= N/2 belongs to the frequency k/(N*delta), bin N-k to -k/(N*delta).
// N must be a power of two (1, 2, 4, ...); any other length asserts in debug builds and is
// refused (data unchanged, result 0) otherwise.
#pragma once

namespace tarvex {

// In-place transform; inverse = 0 forward, non-zero inverse. Returns 1, or 0 with the data
// unchanged when N is not a power of two or the twiddle table cannot be allocated.
int FftComplex(double* re, double* im, int N, int inverse);
int FftForward(double* re, double* im, int N);
int FftInverse(double* re, double* im, int N);

// Optional cache of the twiddle table for one length. Results never depend on it: the
// cached values are the same cos/sin values the transform would compute itself.
void FftPrepareTables(int N);
void FftReleaseTables();

// Multiplies re[i] and im[i] by window w(i) with M = N: 1 Bartlett, 2 Hann, 3 Welch,
// 4 Hamming, 5 Blackman; any other kind leaves the data as it is.
void FftApplyWindow(double* re, double* im, int N, int kind);

// Forward transform, then re[0..N/2] := one-sided power (1/N^2 scaling, so the values sum to
// the mean square of the input) and im[0..N/2] := k/(N*delta). Returns N/2, or -1 with the
// data unchanged when N is not a power of two, delta is not a positive number or the
// transform could not be made.
int FftPowerSpectrum(double* re, double* im, int N, double delta);

// Row-major width x height array (element (r, c) at r*width + c): rows first, then columns.
// The inverse is scaled by 1/(width*height) in total. Returns 1, or 0 with the data unchanged.
int Fft2D(double* re, double* im, int width, int height, int inverse);

// The padded length for n values: the smallest power of two, at least 2, that is not below
// n nor below trunc((1 + pad) * n). Returns 0 for n <= 0 or a length beyond 2^30.
int FftPaddedLength(int n, double pad);

// Copies the n values into new C-heap arrays of the padded length (*outN), fills the tail
// with a half-cosine taper from the last value back to the first, and transforms forward.
// The arrays become the caller's (free()). Returns 1, or 0 when n <= 0 or memory is short
// (nothing allocated is left behind and the outputs are untouched).
int FftPadded(const double* data, int n, int* outN, double** outRe, double** outIm, double pad);

}  // namespace tarvex
