// Notation (Green and Silverman 1994, section 2.3):
//   h_i      = x_i+1 - x_i,  r_i = 1 / h_i
//   gamma_i  = g''(x_i), gamma_0 = gamma_n-1 = 0
//   R        tridiagonal (n-2)x(n-2): diagonal (h_i-1 + h_i)/3, off-diagonal h_i/6
//   Q        n x (n-2): column i holds r_i-1, -(r_i-1 + r_i), r_i in rows i-1, i, i+1
//   alpha    = 1 / p
// Knots are indexed 0 .. n-1; the unknowns gamma_1 .. gamma_n-2 keep their knot index.
#include "processing/smoothing_spline.h"

#include <cmath>
#include <iostream>

namespace tarvex {
namespace {

void ReturnUnsmoothed(std::span<const double> x, std::span<const double> y,
                      SplineCoefficients& out) {
    const std::size_t n = y.size();
    for (std::size_t i = 0; i < n; ++i) {
        out.value[i] = y[i];
        out.halfCurvature[i] = 0.0;
        out.cubic[i] = 0.0;
        out.slope[i] = 0.0;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double h = x[i + 1] - x[i];
        out.slope[i] = h != 0.0 ? (y[i + 1] - y[i]) / h : 0.0;
    }
    if (n >= 2) out.slope[n - 1] = out.slope[n - 2];
}

void RepairInnerDuplicates(std::span<double> x) {
    const std::size_t n = x.size();
    for (std::size_t k = 1; k + 2 < n; ++k) {
        if (x[k + 1] == x[k]) {
            x[k] = (x[k - 1] + x[k + 1]) / 2.0;
            std::cerr << "Duplicate time!\n";
        }
    }
}

}  // namespace

bool smoothing_spline(std::span<double> x, std::span<const double> y, double p,
                      SplineCoefficients& out) {
    const std::size_t n = x.size() < y.size() ? x.size() : y.size();
    out.value.assign(n, 0.0);
    out.slope.assign(n, 0.0);
    out.halfCurvature.assign(n, 0.0);
    out.cubic.assign(n, 0.0);
    x = x.first(n);
    y = y.first(n);

    RepairInnerDuplicates(x);
    if (n < 3 || !(p > 0.0)) {
        ReturnUnsmoothed(x, y, out);
        return false;
    }

    std::vector<double> h(n - 1), r(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        h[i] = x[i + 1] - x[i];
        // Reinsch's scheme needs increasing abscissas; anything else would come out as a
        // finite but meaningless curve.
        if (!(h[i] > 0.0) || !std::isfinite(h[i])) {
            ReturnUnsmoothed(x, y, out);
            return false;
        }
        r[i] = 1.0 / h[i];
    }
    const double alpha = std::isinf(p) ? 0.0 : 1.0 / p;

    // Bands of M = R + alpha Q^T Q for rows 1 .. n-2: diagonal, first and second
    // off-diagonal (row i with column i+1 and i+2).
    std::vector<double> diag(n, 0.0), off1(n, 0.0), off2(n, 0.0), rhs(n, 0.0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double rp = r[i - 1], rc = r[i];
        diag[i] = (h[i - 1] + h[i]) / 3.0 + alpha * (rp * rp + (rp + rc) * (rp + rc) + rc * rc);
        if (i + 2 < n) {
            const double rn = r[i + 1];
            off1[i] = h[i] / 6.0 - alpha * rc * (rp + 2.0 * rc + rn);
        }
        if (i + 3 < n) off2[i] = alpha * rc * r[i + 1];
        // Q^T y at knot i
        rhs[i] = (y[i + 1] - y[i]) * rc - (y[i] - y[i - 1]) * rp;
    }

    // Banded LDL^T without pivoting: M = L D L^T, L unit lower triangular with two
    // sub-diagonals. l1[i] = L(i+1, i), l2[i] = L(i+2, i), d[i] = D(i, i).
    // Each factor takes the place of the band it comes from, as gamma below takes that of
    // the right-hand side: entry i of a band is last read where entry i of its factor is
    // written, so the arithmetic is unchanged and a long series needs fewer fresh arrays.
    std::vector<double>& d = diag;
    std::vector<double>& l1 = off1;
    std::vector<double>& l2 = off2;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        double di = diag[i];
        if (i >= 2) di -= l1[i - 1] * l1[i - 1] * d[i - 1];
        if (i >= 3) di -= l2[i - 2] * l2[i - 2] * d[i - 2];
        if (di == 0.0 || !std::isfinite(di)) {
            ReturnUnsmoothed(x, y, out);
            return false;
        }
        d[i] = di;
        double m1 = off1[i];
        if (i >= 2) m1 -= l2[i - 1] * l1[i - 1] * d[i - 1];
        l1[i] = m1 / di;
        l2[i] = off2[i] / di;
    }
    // Forward (L z = rhs), diagonal, back substitution (L^T gamma = w).
    std::vector<double>& gamma = rhs;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        double z = rhs[i];
        if (i >= 2) z -= l1[i - 1] * gamma[i - 1];
        if (i >= 3) z -= l2[i - 2] * gamma[i - 2];
        gamma[i] = z;
    }
    for (std::size_t i = 1; i + 1 < n; ++i) gamma[i] /= d[i];
    for (std::size_t i = n - 2; i >= 1; --i) {
        double w = gamma[i];
        if (i + 2 < n) w -= l1[i] * gamma[i + 1];
        if (i + 3 < n) w -= l2[i] * gamma[i + 2];
        gamma[i] = w;
    }

    // Smoothed values a = y - alpha Q gamma (Reinsch 1967, eq. 8).
    for (std::size_t i = 0; i < n; ++i) {
        double qg = 0.0;
        if (i >= 1) qg += r[i - 1] * gamma[i - 1] - r[i - 1] * gamma[i];
        if (i + 1 < n) qg += r[i] * gamma[i + 1] - r[i] * gamma[i];
        out.value[i] = y[i] - alpha * qg;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        out.halfCurvature[i] = gamma[i] / 2.0;
        out.cubic[i] = (gamma[i + 1] - gamma[i]) / (6.0 * h[i]);
        out.slope[i] =
            (out.value[i + 1] - out.value[i]) / h[i] - h[i] * (2.0 * gamma[i] + gamma[i + 1]) / 6.0;
    }
    out.slope[n - 1] = (out.value[n - 1] - out.value[n - 2]) / h[n - 2] +
                       h[n - 2] * (gamma[n - 2] + 2.0 * gamma[n - 1]) / 6.0;

    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(out.value[i]) || !std::isfinite(out.slope[i])) {
            ReturnUnsmoothed(x, y, out);
            return false;
        }
    }
    return true;
}

}  // namespace tarvex
