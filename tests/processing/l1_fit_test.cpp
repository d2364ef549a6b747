/*
 * Tests L1Fit, which finds the x that makes the sum of absolute residuals of A·x against b
 * smallest. Solve wraps the call and gathers solution, options and message text, and most tests
 * check those against results worked out by hand. The last test compares random systems with an
 * exhaustive search, which solves its small square systems through the SVD fit. Matrices are
 * stored row by row for L1Fit but column by column for the SVD routines, so the search converts
 * between them.
 */
#include "processing/l1_fit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "processing/svd_fit.h"

namespace tarvex {
namespace {

// Bundles one call's outputs so that a test can check the return value, solution, options and
// message together.
struct Fit {
    int result;
    std::vector<double> x;
    TL1FitOptions options;
    std::string text;
};

Fit Solve(const std::vector<double>& A, const std::vector<double>& b, int n) {
    // The start value of -99 makes an unknown that L1Fit never wrote easy to spot.
    Fit f{0, std::vector<double>(n, -99.0), {}, ""};
    char text[200] = "";
    // Kept so that the check below can show that the fit works on its own copy and leaves the
    // caller's matrix alone.
    const std::vector<double> before = A;
    f.result = L1Fit(static_cast<int>(b.size()), n, A.data(), b.data(), f.x.data(), &f.options,
                     nullptr, nullptr, nullptr, nullptr, text);
    f.text = text;
    EXPECT_EQ(A, before) << "A changed";
    return f;
}

// Appends the rows one after another, so element (i, j) ends up at i * n + j. The callback must
// return the same number of values for each row.
std::vector<double> Rows(int m, const std::function<std::vector<double>(int)>& row) {
    std::vector<double> A;
    for (int i = 0; i < m; ++i) {
        const auto r = row(i);
        A.insert(A.end(), r.begin(), r.end());
    }
    return A;
}

TEST(L1Fit, LineThroughAnOutlierIsUniqueAndIgnoresIt) {
    const auto A = Rows(5, [](int i) { return std::vector<double>{double(i), 1.0}; });
    // The first four points lie on i + 1. At i = 4 the line gives 5 and the data 100, so the whole
    // minimum sum of 95 comes from that one point.
    const Fit f = Solve(A, {1, 2, 3, 4, 100}, 2);
    ASSERT_EQ(f.result, 1);
    EXPECT_NEAR(f.x[0], 1.0, 1e-12);
    EXPECT_NEAR(f.x[1], 1.0, 1e-12);
    EXPECT_NEAR(f.options.dMinSum, 95.0, 1e-10);
    EXPECT_EQ(f.options.nRank, 2);
    EXPECT_EQ(f.options.nStatus, 0);
    const std::string prefix = "L1: THE SOLUTION VECTOR IS UNIQUE. RANK=2 ITERATIONS=";
    ASSERT_EQ(f.text.rfind(prefix, 0), 0u) << f.text;
    // The iteration count itself is not fixed here, only that the text and the options report the
    // same number.
    EXPECT_EQ(f.text.substr(prefix.size()), std::to_string(f.options.nIterations));
}

TEST(L1Fit, ReferenceCases) {
    struct Case {
        const char* name;
        int n;
        std::vector<double> A, b, x;
        double minSum;
        int status, rank;
    };
    std::vector<double> quadratic;
    std::vector<double> qb;
    for (int i = 0; i <= 6; ++i) {
        quadratic.insert(quadratic.end(), {double(i * i), double(i), 1.0});
        // Six rows would not change the idea: the curve is 2i² - 3i + 1, shifted by +50 at i = 2
        // and by -30 at i = 5. A fit that ignores both shifts leaves 50 + 30 = 80.
        qb.push_back(2.0 * i * i - 3.0 * i + 1 + (i == 2 ? 50 : i == 5 ? -30 : 0));
    }
    // With a single column of ones the fit is the median: for 1, 2, 3, 100, 5 that is 3, with
    // residuals 2 + 1 + 0 + 97 + 2 = 102. The square system is solved exactly by 1 and 3, so its
    // sum is 0.
    const Case cases[] = {
        {"quadratic, two outliers", 3, quadratic, qb, {2, -3, 1}, 80, 0, 3},
        {"median", 1, {1, 1, 1, 1, 1}, {1, 2, 3, 100, 5}, {3}, 102, 0, 1},
        {"square regular", 2, {2, 1, 1, 3}, {5, 10}, {1, 3}, 0, 0, 2},
    };
    for (const Case& c : cases) {
        const Fit f = Solve(c.A, c.b, c.n);
        ASSERT_EQ(f.result, 1) << c.name;
        for (int j = 0; j < c.n; ++j) EXPECT_NEAR(f.x[j], c.x[j], 1e-10) << c.name << " " << j;
        EXPECT_NEAR(f.options.dMinSum, c.minSum, 1e-9) << c.name;
        EXPECT_EQ(f.options.nStatus, c.status) << c.name << ": " << f.text;
        EXPECT_EQ(f.options.nRank, c.rank) << c.name;
    }
}

TEST(L1Fit, NonUniqueAndRankDeficientSystems) {
    // Even count: every x in [2, 3] has the minimum sum 4.
    Fit f = Solve({1, 1, 1, 1}, {1, 2, 3, 4}, 1);
    // Any point of the interval is a correct answer, so only the bounds are checked, while the sum
    // must still be exact.
    EXPECT_GE(f.x[0], 2.0 - 1e-12);
    EXPECT_LE(f.x[0], 3.0 + 1e-12);
    EXPECT_NEAR(f.options.dMinSum, 4.0, 1e-12);
    EXPECT_EQ(f.options.nStatus, 1);
    EXPECT_EQ(f.text.rfind(
                  "L1: THE SOLUTION VECTOR IS IS MOST PROBABLY NOT UNIQUE. RANK=1 ITERATIONS=", 0),
              0u)
        << f.text;

    // Twin columns.
    const auto twins = Rows(4, [](int i) { return std::vector<double>{double(i), double(i)}; });
    f = Solve(twins, {0, 2, 4, 7}, 2);
    EXPECT_EQ(f.options.nRank, 1);
    EXPECT_EQ(f.options.nStatus, 1);
    // With equal columns the residuals depend only on the sum of the two unknowns, so they are not
    // checked one by one.
    EXPECT_NEAR(f.x[0] + f.x[1], 2.0, 1e-10);

    // Fewer equations than unknowns.
    f = Solve({1, 2, 3}, {4}, 3);
    // One equation can give a rank of at most 1, which leaves the three unknowns undetermined.
    EXPECT_LT(f.options.nRank, 3);
    EXPECT_EQ(f.options.nStatus, 1);
}

TEST(L1Fit, StatisticsOnlyWithTheFittedOutput) {
    const auto A = Rows(5, [](int i) { return std::vector<double>{double(i), 1.0}; });
    const std::vector<double> b{1, 2, 3, 4, 100};
    // The sevens here and the -1 values below are markers that show whether the call wrote to
    // these outputs.
    std::vector<double> x(2), fitted(5), errors{7, 7};
    double rms = -1, max = -1;
    // Passes no fitted array, so rms, max and errors must stay untouched although their pointers
    // are valid.
    ASSERT_EQ(L1Fit(5, 2, A.data(), b.data(), x.data(), nullptr, nullptr, &rms, &max, errors.data(),
                    nullptr),
              1);
    EXPECT_EQ(rms, -1);
    EXPECT_EQ(errors[0], 7);
    ASSERT_EQ(L1Fit(5, 2, A.data(), b.data(), x.data(), nullptr, fitted.data(), &rms, &max,
                    errors.data(), nullptr),
              1);
    EXPECT_NEAR(fitted[4], 5.0, 1e-12);
    // The only residual is 95, and its square is averaged over all five equations, not over the
    // three left after fitting two unknowns.
    EXPECT_NEAR(rms, 95.0 / std::sqrt(5.0), 1e-10);
    EXPECT_NEAR(max, 95.0, 1e-10);
    EXPECT_EQ(errors, (std::vector<double>{0, 0}));
}

// Brute force: every optimum is attained at a vertex where n independent rows fit exactly.
struct Vertex {
    // Starting at infinity lets the first solvable subset become the best so far without a special
    // case.
    double minSum = INFINITY;
    std::vector<std::vector<double>> optima;
};

Vertex EnumerateVertices(int m, int n, const std::vector<double>& A, const std::vector<double>& b) {
    Vertex v;
    std::vector<int> pick(n);
    // Picks n of the m rows in rising order, so each subset is visited once. It is a std::function
    // because the lambda has to call itself by name.
    std::function<void(int, int)> walk = [&](int from, int depth) {
        if (depth == n) {
            // The subset's square system, solved through the SVD fit (column-major),
            // skipping singular subsets.
            std::vector<double> G(n * n), h(n), x(n), w(n), U(n * n), V(n * n);
            for (int k = 0; k < n; ++k) {
                // Turns row-major A into the column-major layout of G: row k, column j goes to k +
                // j * n.
                for (int j = 0; j < n; ++j) G[k + j * n] = A[pick[k] * n + j];
                h[k] = b[pick[k]];
            }
            SvdDecompose(n, n, G.data(), w.data(), U.data(), V.data());
            // Compares the last singular value with the first, so the test for a singular subset
            // does not depend on the scale of the data.
            if (w[n - 1] < 1e-9 * w[0]) return;
            SvdFit(n, n, G.data(), h.data(), x.data(), nullptr, nullptr, nullptr, nullptr, nullptr);
            double sum = 0;
            // The sum runs over all m rows, not just the n that were fitted exactly, since that
            // total is what the fit minimises.
            for (int i = 0; i < m; ++i) {
                double r = b[i];
                for (int j = 0; j < n; ++j) r -= A[i * n + j] * x[j];
                sum += std::fabs(r);
            }
            // A clearly better sum discards the older optima before the next line stores the new
            // one. Sums within 1e-9 count as ties and are collected side by side.
            if (sum < v.minSum - 1e-9) v.minSum = sum, v.optima.clear();
            if (sum <= v.minSum + 1e-9) v.optima.push_back(x);
            return;
        }
        for (int i = from; i < m; ++i) {
            pick[depth] = i;
            walk(i + 1, depth + 1);
        }
    };
    walk(0, 0);
    return v;
}

TEST(L1Fit, MatchesBruteForceVertexEnumeration) {
    // The fixed seed repeats the same draws on each run, so a failing trial number can be looked
    // up again.
    std::mt19937 rng(551);
    std::uniform_real_distribution<double> u(-2.0, 2.0);
    std::uniform_int_distribution<int> small(-3, 3);
    for (int trial = 0; trial < 150; ++trial) {
        const int n = 1 + trial % 3;
        // Gives between n + 1 and 10 rows, which keeps the search to at most 120 subsets for three
        // unknowns.
        const int m = n + 1 + trial % (11 - n - 1);
        std::vector<double> A(m * n), b(m);
        // Every third trial uses small integers, which make ties and degenerate optima.
        for (auto& v : A) v = trial % 3 == 0 ? small(rng) : u(rng);
        for (auto& v : b) v = trial % 3 == 0 ? small(rng) : 5 * u(rng);
        const Vertex oracle = EnumerateVertices(m, n, A, b);
        if (oracle.optima.empty()) continue;  // rank-deficient draw
        const Fit f = Solve(A, b, n);
        ASSERT_EQ(f.result, 1);
        // The tolerance grows with the size of the sum, so large and small systems are judged
        // alike.
        EXPECT_NEAR(f.options.dMinSum, oracle.minSum, 1e-8 * (1 + oracle.minSum))
            << "trial " << trial;
        // Several subsets can lead to the same point, so the number of optima does not show
        // uniqueness. Only a vertex that differs from the first by more than 1e-7 does, and then
        // the fit must report status 1.
        bool single = true;
        for (const auto& x : oracle.optima)
            for (int j = 0; j < n; ++j)
                if (std::fabs(x[j] - oracle.optima[0][j]) > 1e-7) single = false;
        if (single) {
            for (int j = 0; j < n; ++j)
                EXPECT_NEAR(f.x[j], oracle.optima[0][j], 1e-7) << "trial " << trial;
            if (f.options.nRank == n) {
                EXPECT_EQ(f.options.nStatus, 0) << "trial " << trial << " " << f.text;
            }
        } else {
            EXPECT_EQ(f.options.nStatus, 1) << "trial " << trial;
        }
    }
}

}  // namespace
}  // namespace tarvex
