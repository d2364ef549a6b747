// Linear least squares A x ~ b through the singular value decomposition, with a relative
// rank cut-off, a cut-off of small V entries, a variance-bounding (Tikhonov-type) damping,
// fit statistics and parameter standard errors.
//
// A is m x n, column-major (element (i, j) at i + j*m), and is never changed.
#pragma once

namespace tarvex {

struct TSvdFitOptions {
    double dRelCutoff = 0.0;     // drop w with |w| <= dRelCutoff * |w_max| (at least the
                                 // rounding level, max(m, n) * machine epsilon)
    double dVCutoff = 0.0;       // zero kept V entries below this magnitude
    double dMaxVariance = 1e20;  // bound on every variance factor sum_j V(i,j)^2 / w'_j^2
    double dDamping = 1e-20;     // starting damping d, doubled while the bound is exceeded
};

// Solves for x (n values). When `fitted` is given it receives A x; when RMS and max are
// given too they receive the residual statistics of b - A x (RMS divisor m); when
// `stdErrors` is given as well, error_i = sqrt(C(i,i)) * RMS with C = sum_j V V / w'^2.
// Returns 1, or 0 (x untouched) when memory is short or A has no non-zero singular value.
int SvdFit(int m, int n, const double* A, const double* b, double* x, const TSvdFitOptions* options,
           double* fitted, double* rms, double* max, double* stdErrors);

// y = A x for a column-major m x n matrix.
void MatrixTimesVector(const double* A, const double* x, int m, int n, double* y);

// RMS = sqrt(sum (b_i - y_i)^2 / m) and max = max |b_i - y_i|.
void ResidualStats(int m, const double* b, const double* y, double* rms, double* max);

// |a| with the sign of b (b >= 0 counts as positive).
double SignTransfer(double a, double b);

// A = U diag(w) V^T with U m x n (column-major, leading dimension m), V n x n, and w in
// descending order, non-negative, columns of U and V kept paired. Requires m >= n.
// Returns 1, or 0 when memory is short.
int SvdDecompose(int m, int n, const double* A, double* w, double* U, double* V);

}  // namespace tarvex
