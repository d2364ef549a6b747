/*
 * Solves least squares problems by splitting the matrix into orthogonal directions, dropping those
 * with negligible singular values and damping the rest until the variance factors meet a bound.
 * SvdFit works on its own padded copy and calls SvdDecompose, which tries LAPACK first, falls back
 * to Jacobi rotations and then sorts. The sort matters, because SvdFit takes w[0] as the scale and
 * cuts the rank at the first small value. The solution, the fitted values and the errors then all
 * use the same reduced, damped set.
 */
#include "processing/svd_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

// Fortran calling convention: every argument goes by address, and int must have the width of the
// library's integers. The routine overwrites a and delivers V transposed.
extern "C" void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a,
                        const int* lda, double* s, double* u, const int* ldu, double* vt,
                        const int* ldvt, double* work, const int* lwork, int* info);

namespace tarvex {
namespace {

// One-sided Jacobi (Hestenes): slow but always converges; used only when LAPACK's QR
// iteration reports that it did not converge.
void JacobiSvd(int m, int n, const double* A, double* w, double* U, double* V) {
    // U starts as A and V as the identity, and both receive the same column rotations, so U = A V
    // holds until the columns of U are normalised at the end.
    std::copy(A, A + static_cast<size_t>(m) * n, U);
    std::fill(V, V + static_cast<size_t>(n) * n, 0.0);
    for (int j = 0; j < n; ++j) V[j + j * n] = 1.0;
    for (int sweep = 0; sweep < 100; ++sweep) {
        bool rotated = false;
        for (int p = 0; p < n - 1; ++p) {
            for (int q = p + 1; q < n; ++q) {
                double alpha = 0, beta = 0, gamma = 0;
                for (int i = 0; i < m; ++i) {
                    const double up = U[i + p * m], uq = U[i + q * m];
                    alpha += up * up, beta += uq * uq, gamma += up * uq;
                }
                // Columns whose cosine is at most 1e-15 count as orthogonal. Skipping a zero gamma
                // also protects the division by it below.
                if (std::fabs(gamma) <= 1e-15 * std::sqrt(alpha * beta) || gamma == 0.0) continue;
                rotated = true;
                // Taking the smaller root keeps |t| at or below 1, a turn of at most 45 degrees.
                // For alpha = beta = 2 and gamma = 1, zeta is 0, SignTransfer gives +1 and t = 1;
                // the squared lengths become 1 and 3 and the product 0. A sign of 0 at zeta = 0
                // would leave such a pair unrotated.
                const double zeta = (beta - alpha) / (2 * gamma);
                const double t =
                    SignTransfer(1.0, zeta) / (std::fabs(zeta) + std::sqrt(1 + zeta * zeta));
                const double c = 1 / std::sqrt(1 + t * t), s = c * t;
                for (int i = 0; i < m; ++i) {
                    const double up = U[i + p * m], uq = U[i + q * m];
                    U[i + p * m] = c * up - s * uq, U[i + q * m] = s * up + c * uq;
                }
                for (int i = 0; i < n; ++i) {
                    const double vp = V[i + p * n], vq = V[i + q * n];
                    V[i + p * n] = c * vp - s * vq, V[i + q * n] = s * vp + c * vq;
                }
            }
        }
        // A full sweep without a rotation means that all pairs are orthogonal; 100 sweeps is the
        // upper limit.
        if (!rotated) break;
    }
    // The lengths of the orthogonal columns are the singular values. A column of length zero stays
    // zero instead of being divided.
    for (int j = 0; j < n; ++j) {
        double norm = 0;
        for (int i = 0; i < m; ++i) norm += U[i + j * m] * U[i + j * m];
        w[j] = std::sqrt(norm);
        if (w[j] > 0)
            for (int i = 0; i < m; ++i) U[i + j * m] /= w[j];
    }
}

// Orders w by descending magnitude, carrying the matching U and V columns along.
void SortDescending(int m, int n, double* w, double* U, double* V) {
    // Whole columns move with their singular value, with stride m in U and n in V; moving w alone
    // would pair values with the wrong directions.
    for (int pass = 0; pass < n - 1; ++pass) {
        for (int j = 0; j < n - 1 - pass; ++j) {
            if (std::fabs(w[j + 1]) <= std::fabs(w[j])) continue;
            std::swap(w[j], w[j + 1]);
            std::swap_ranges(U + j * m, U + (j + 1) * m, U + (j + 1) * m);
            std::swap_ranges(V + j * n, V + (j + 1) * n, V + (j + 1) * n);
        }
    }
}

// Needs m >= n, so that the thin U has n columns. An allocation failure in here passes up to
// SvdDecompose, which turns it into a return of 0.
bool LapackSvd(int m, int n, const double* A, double* w, double* U, double* V) {
    std::vector<double> a(A, A + static_cast<size_t>(m) * n), vt(static_cast<size_t>(n) * n);
    int info = 0, lwork = -1;
    double query = 0;
    // With lwork = -1 this call only reports the best workspace size in query; the next one does
    // the decomposition.
    dgesvd_("S", "A", &m, &n, a.data(), &m, w, U, &m, vt.data(), &n, &query, &lwork, &info);
    lwork = std::max(1, static_cast<int>(query));
    std::vector<double> work(lwork);
    dgesvd_("S", "A", &m, &n, a.data(), &m, w, U, &m, vt.data(), &n, work.data(), &lwork, &info);
    // The caller then starts again from A, which is intact because LAPACK worked on a copy.
    if (info != 0) return false;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) V[i + j * n] = vt[j + i * n];
    return true;
}

}  // namespace

// A b of -0.0 counts as positive here, unlike with std::copysign.
double SignTransfer(double a, double b) { return b >= 0 ? std::fabs(a) : -std::fabs(a); }

// y must not overlap x, since each row still reads all of x after earlier results are stored.
void MatrixTimesVector(const double* A, const double* x, int m, int n, double* y) {
    for (int i = 0; i < m; ++i) {
        double s = 0;
        for (int j = 0; j < n; ++j) s += A[i + static_cast<size_t>(j) * m] * x[j];
        y[i] = s;
    }
}

// Writes through both pointers without a test, so callers check them first. Residuals 3 and -4
// give an RMS of about 3.54 and a maximum of 4.
void ResidualStats(int m, const double* b, const double* y, double* rms, double* max) {
    double sum = 0, largest = 0;
    for (int i = 0; i < m; ++i) {
        const double r = b[i] - y[i];
        sum += r * r;
        largest = std::max(largest, std::fabs(r));
    }
    *rms = m > 0 ? std::sqrt(sum / m) : 0.0;
    *max = largest;
}

int SvdDecompose(int m, int n, const double* A, double* w, double* U, double* V) {
    try {
        if (!LapackSvd(m, n, A, w, U, V)) JacobiSvd(m, n, A, w, U, V);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    SortDescending(m, n, w, U, V);
    return 1;
}

int SvdFit(int m, int n, const double* A, const double* b, double* x, const TSvdFitOptions* options,
           double* fitted, double* rms, double* max, double* stdErrors) {
    if (m <= 0 || n <= 0) return 0;
    const TSvdFitOptions opt = options != nullptr ? *options : TSvdFitOptions{};
    // Fewer equations than unknowns: zero rows keep the decomposition square and leave
    // the least-squares solution as it is.
    const int rows = std::max(m, n);
    // All of SvdFit's own buffers are obtained before x is written, so a shortage here leaves the
    // caller's x as it was.
    std::vector<double> a, U, V, w, bb, damped;
    try {
        a.assign(static_cast<size_t>(rows) * n, 0.0);
        U.resize(static_cast<size_t>(rows) * n);
        V.resize(static_cast<size_t>(n) * n);
        w.resize(n);
        bb.assign(rows, 0.0);
        damped.resize(n);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Copied column by column because the stride changes from m to rows. For m = 2 and n = 3,
    // column 1 moves from A[2..3] to a[3..4] and a[5] stays zero.
    for (int j = 0; j < n; ++j)
        std::copy(A + static_cast<size_t>(j) * m, A + static_cast<size_t>(j + 1) * m,
                  a.begin() + static_cast<size_t>(j) * rows);
    std::copy(b, b + m, bb.begin());
    if (!SvdDecompose(rows, n, a.data(), w.data(), U.data(), V.data())) return 0;
    // The largest singular value is zero for an all-zero matrix; the negated comparison rejects
    // NaN as well.
    if (!(std::fabs(w[0]) > 0)) return 0;

    // Singular values at the level of rounding are zeros that rounding missed (twin columns, a
    // degenerate reference set): dividing by them gives huge coefficients that cancel only at
    // the fitted points. They are cut whatever cut-off the caller asked for.
    const double roundingLevel = std::max(rows, n) * std::numeric_limits<double>::epsilon();
    // For 100 rows and 5 unknowns the rounding level is about 2.2e-14, so w[0] = 50 gives a
    // threshold near 1.1e-12.
    const double tau = std::max(opt.dRelCutoff, roundingLevel) * std::fabs(w[0]);
    // The values descend, so everything after the first small one is small too. A relative cut-off
    // of 1 or more gives rank 0, and x then comes back as zeros with a result of 1.
    int rank = n;
    for (int j = 0; j < n; ++j)
        if (std::fabs(w[j]) <= tau) {
            rank = j;
            break;
        }
    for (int j = 0; j < rank; ++j)
        for (int i = 0; i < n; ++i)
            if (std::fabs(V[i + j * n]) < opt.dVCutoff) V[i + j * n] = 0.0;

    // Doubling needs a positive start (0 would loop for ever, a negative value would
    // flip the sign of the damped singular values).
    double d = opt.dDamping > 0 ? opt.dDamping : 1e-20;
    // Dividing by w + d/w equals multiplying by w / (w^2 + d), which restrains small singular
    // values most. With w = 0.1, V = 1 and a bound of 30, d = 0.005 gives a factor of about 44 and
    // is doubled; d = 0.01 gives about 25 and is kept. The finiteness test ends the loop when the
    // bound cannot be met, for instance a negative one.
    for (;;) {
        double worst = 0;
        for (int i = 0; i < n; ++i) {
            double f = 0;
            for (int j = 0; j < rank; ++j) {
                const double wd = w[j] + d / w[j];
                f += V[i + j * n] * V[i + j * n] / (wd * wd);
            }
            worst = std::max(worst, f);
        }
        if (!(worst > opt.dMaxVariance) || !std::isfinite(2 * d)) break;
        d *= 2;
    }
    for (int j = 0; j < rank; ++j) damped[j] = w[j] + d / w[j];

    std::fill(x, x + n, 0.0);
    // Each kept direction adds its share of b, divided by the damped value, along its column of V;
    // dropped directions add nothing.
    for (int j = 0; j < rank; ++j) {
        double ub = 0;
        for (int i = 0; i < rows; ++i) ub += U[i + static_cast<size_t>(j) * rows] * bb[i];
        const double coefficient = ub / damped[j];
        for (int i = 0; i < n; ++i) x[i] += coefficient * V[i + j * n];
    }

    // Uses the caller's A and m, not the padded copy, so zero rows do not dilute the RMS. fitted
    // must not overlap b, which is read again for the residuals.
    if (fitted != nullptr) {
        MatrixTimesVector(A, x, m, n, fitted);
        if (rms != nullptr && max != nullptr) {
            ResidualStats(m, b, fitted, rms, max);
            if (stdErrors != nullptr) {
                // Only kept directions enter the sum, so a parameter whose kept V entries are all
                // zero gets an error of 0.
                for (int i = 0; i < n; ++i) {
                    double c = 0;
                    for (int j = 0; j < rank; ++j)
                        c += V[i + j * n] * V[i + j * n] / (damped[j] * damped[j]);
                    stdErrors[i] = std::sqrt(c) * *rms;
                }
            }
        }
    }
    return 1;
}

}  // namespace tarvex
