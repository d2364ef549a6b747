// Least-absolute-deviations (L1) solution of an overdetermined linear system A x ~ b: the
// x that minimises sum_i |b_i - (A x)_i|, with the rank of A and a verdict on whether the
// solution is unique. Robust against outliers: a line through 1, 2, 3, 4, 100 is y = x + 1.
//
// A is m x n, row-major (element (i, j) at i*n + j; the transpose of the SVD fit's layout)
// and is not changed.
#pragma once

namespace tarvex {

struct TL1FitOptions {
    double dPrec = 1e-16;  // relative precision of the data
    double dEps = 1e-11;   // a pivot of magnitude <= dEps counts as zero (rank)
    int nRank = 0;         // out: rank of A
    int nIterations = 0;   // out: simplex steps
    int nStatus = 0;       // out: 0 unique, 1 not unique (or rank < n), -1 premature end
    double dMinSum = 0;    // out: the minimum sum of absolute residuals
};

// Solves for x (n values). Options may be null (tolerances 1e-16 and 1e-11). When `fitted`
// is given it receives A x, *rms = sqrt(sum r^2 / m), *max = max |r|, and `paramErrors`
// (when given) zeros: the L1 fit gives no standard errors. `text` (may be null) receives
// the verdict, e.g. "L1: THE SOLUTION VECTOR IS UNIQUE. RANK=2 ITERATIONS=5". Returns 1, or
// 0 when memory is short (x untouched).
int L1Fit(int m, int n, const double* A, const double* b, double* x, TL1FitOptions* options,
          double* fitted, double* rms, double* max, double* paramErrors, char* text);

// The solver below L1Fit: returns 0, or -1 when memory is short (nothing solved).
// residuals (m values) receive b - A x.
int L1Solve(int m, int n, const double* A, const double* b, double* x, double prec, double eps,
            int* rank, int* iterations, double* residuals, double* minSum, int* status);

// Rank of the row-major m x n matrix by Gaussian elimination with full pivoting; pivots of
// magnitude <= eps count as zero.
int L1MatrixRank(int m, int n, const double* A, double eps);

}  // namespace tarvex
