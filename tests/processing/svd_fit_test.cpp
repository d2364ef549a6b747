#include "processing/svd_fit.h"

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(SvdFit, OverdeterminedSystemWithStatisticsAndStandardErrors) {
    const std::vector<double> A{1, 0, 1, 0, 1, 1};  // [[1,0],[0,1],[1,1]] column-major
    const std::vector<double> b{1, 2, 4};
    std::vector<double> x(2), fitted(3), errors(2);
    double rms = 0, max = 0;
    ASSERT_EQ(SvdFit(3, 2, A.data(), b.data(), x.data(), nullptr, fitted.data(), &rms, &max,
                     errors.data()),
              1);
    EXPECT_NEAR(x[0], 4.0 / 3, 1e-12);
    EXPECT_NEAR(x[1], 7.0 / 3, 1e-12);
    EXPECT_NEAR(rms, 1.0 / 3, 1e-12);
    EXPECT_NEAR(max, 1.0 / 3, 1e-12);
    EXPECT_NEAR(errors[0], std::sqrt(2.0 / 3) / 3, 1e-12);
    EXPECT_NEAR(errors[1], 0.272166, 1e-6);
    EXPECT_EQ(A, (std::vector<double>{1, 0, 1, 0, 1, 1}));
}

TEST(SvdFit, TwinColumnsShareTheCoefficientWhetherCutOrDamped) {
    const std::vector<double> A{1, 2, 3, 1, 2, 3}, b{2, 4, 6};
    for (double cutoff : {0.0, 1e-10}) {
        TSvdFitOptions options;
        options.dRelCutoff = cutoff;
        std::vector<double> x(2);
        ASSERT_EQ(SvdFit(3, 2, A.data(), b.data(), x.data(), &options, nullptr, nullptr, nullptr,
                         nullptr),
                  1);
        EXPECT_NEAR(x[0], 1.0, 1e-9) << cutoff;
        EXPECT_NEAR(x[1], 1.0, 1e-9) << cutoff;
    }
}

TEST(SvdFit, TwinColumnsSplitALeastSquaresFitEvenlyWithDefaultOptions) {
    // Two identical columns and a right-hand side they cannot fit exactly: rounding leaves the
    // second singular value near machine precision instead of zero, and dividing by it would
    // give the twins huge coefficients of opposite sign. The minimum-norm split is even.
    const std::vector<double> column{1.0, 2.5, 3.7, 4.1, 5.9, 7.3};
    const std::vector<double> b{2.3, 4.9, 7.8, 8.0, 12.4, 14.5};
    std::vector<double> A = column;
    A.insert(A.end(), column.begin(), column.end());
    double ab = 0, aa = 0;
    for (std::size_t i = 0; i < column.size(); ++i)
        ab += column[i] * b[i], aa += column[i] * column[i];
    const TSvdFitOptions defaults;
    for (const TSvdFitOptions* options : {static_cast<const TSvdFitOptions*>(nullptr), &defaults}) {
        std::vector<double> x(2);
        ASSERT_EQ(
            SvdFit(6, 2, A.data(), b.data(), x.data(), options, nullptr, nullptr, nullptr, nullptr),
            1);
        EXPECT_NEAR(x[0], ab / (2 * aa), 1e-9);
        EXPECT_NEAR(x[1], ab / (2 * aa), 1e-9);
    }
}

TEST(SvdFit, SquareSystemsAndRefusals) {
    // Regular square system: exact solution.
    const std::vector<double> A{4, 1, 2, -1, 3, 0, 2, 5, 1}, b{3, 11, 4};
    std::vector<double> x(3), fitted(3);
    double rms = -1, max = -1;
    ASSERT_EQ(
        SvdFit(3, 3, A.data(), b.data(), x.data(), nullptr, fitted.data(), &rms, &max, nullptr), 1);
    EXPECT_NEAR(rms, 0.0, 1e-12);

    // Zero matrix: nothing to solve, x untouched.
    const std::vector<double> zero(6, 0.0), bz{1, 2, 3};
    std::vector<double> keep{7, 7};
    EXPECT_EQ(SvdFit(3, 2, zero.data(), bz.data(), keep.data(), nullptr, nullptr, nullptr, nullptr,
                     nullptr),
              0);
    EXPECT_EQ(keep, (std::vector<double>{7, 7}));

    // Without the fitted output the statistics are left alone.
    rms = max = 5;
    SvdFit(3, 3, A.data(), b.data(), x.data(), nullptr, nullptr, &rms, &max, nullptr);
    EXPECT_EQ(rms, 5);
}

TEST(SvdFit, DampingBoundTerminatesForZeroAndNegativeStarts) {
    // A tiny singular value exceeds the variance bound; a damping of 0 or below used to
    // double for ever (or flip signs).
    const std::vector<double> A{1, 0, 0, 1e-8}, b{1, 1};
    for (double start : {0.0, -1.0, 1e-20}) {
        TSvdFitOptions options;
        options.dMaxVariance = 1e6;
        options.dDamping = start;
        std::vector<double> x(2);
        ASSERT_EQ(SvdFit(2, 2, A.data(), b.data(), x.data(), &options, nullptr, nullptr, nullptr,
                         nullptr),
                  1);
        EXPECT_NEAR(x[0], 1.0, 1e-6);
        EXPECT_GT(x[1], 0.0) << start;        // damped, not sign-flipped
        EXPECT_LT(x[1], 1.0e3 + 1) << start;  // variance factor 1/w'^2 <= 1e6
    }
}

TEST(SvdFit, AgreesWithTheNormalEquationsOnRandomSystems) {
    std::mt19937 rng(123);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int trial = 0; trial < 20; ++trial) {
        const int m = 8 + trial % 5, n = 1 + trial % 4;
        std::vector<double> A(m * n), b(m), x(n);
        for (auto& v : A) v = u(rng);
        for (int j = 0; j < n; ++j) A[j + j * m] += 3.0;  // well conditioned
        for (auto& v : b) v = u(rng);
        ASSERT_EQ(
            SvdFit(m, n, A.data(), b.data(), x.data(), nullptr, nullptr, nullptr, nullptr, nullptr),
            1);
        // Normal equations A^T A y = A^T b by Gaussian elimination.
        std::vector<double> N(n * n), r(n);
        for (int p = 0; p < n; ++p) {
            for (int q = 0; q < n; ++q)
                for (int i = 0; i < m; ++i) N[p * n + q] += A[i + p * m] * A[i + q * m];
            for (int i = 0; i < m; ++i) r[p] += A[i + p * m] * b[i];
        }
        for (int k = 0; k < n; ++k)
            for (int p = k + 1; p < n; ++p) {
                const double f = N[p * n + k] / N[k * n + k];
                for (int q = k; q < n; ++q) N[p * n + q] -= f * N[k * n + q];
                r[p] -= f * r[k];
            }
        for (int k = n - 1; k >= 0; --k) {
            for (int q = k + 1; q < n; ++q) r[k] -= N[k * n + q] * r[q];
            r[k] /= N[k * n + k];
        }
        for (int j = 0; j < n; ++j) EXPECT_NEAR(x[j], r[j], 1e-10) << trial;
    }
}

TEST(SvdFit, DecompositionIsOrderedAndPaired) {
    // Equal singular values (a scaled orthogonal matrix) and a reconstruction check.
    const int m = 4, n = 3;
    const std::vector<double> A{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 5, 1};
    std::vector<double> w(n), U(m * n), V(n * n);
    ASSERT_EQ(SvdDecompose(m, n, A.data(), w.data(), U.data(), V.data()), 1);
    EXPECT_GE(w[0], w[1]);
    EXPECT_GE(w[1], w[2]);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) {
            double s = 0;
            for (int k = 0; k < n; ++k) s += U[i + k * m] * w[k] * V[j + k * n];
            EXPECT_NEAR(s, A[i + j * m], 1e-12);
        }
    EXPECT_EQ(SignTransfer(-3, 0), 3);
    EXPECT_EQ(SignTransfer(3, -1), -3);
}

}  // namespace
}  // namespace tarvex
