/*
 * Finds the x that minimises the sum of absolute residuals by solving the dual linear program with
 * the bounded simplex and reading x from its row multipliers. L1Fit allocates the buffers, hands
 * them to L1Solve, then turns the outcome into a message, option fields and statistics. L1Solve
 * refines the simplex answer by a direct solve on the basic rows, recomputes the residuals, and
 * judges uniqueness with a rank test and a second linear program. Everything passes through
 * parameters; the functions share no state.
 */
#include "processing/l1_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "processing/bounded_simplex.h"

namespace tarvex {
namespace {

// Solves the n x n system G x = h (row-major) by partial pivoting. False when singular.
bool SolveSquare(int n, std::vector<double> G, std::vector<double> h, double* x) {
    // G and h arrive by value because the elimination overwrites them. x is written only during
    // back substitution, so a singular system leaves it as it was.
    for (int k = 0; k < n; ++k) {
        int p = k;
        // Taking the largest entry in the column keeps every multiplier f at magnitude 1 or less,
        // which limits the growth of rounding errors.
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(G[i * n + k]) > std::fabs(G[p * n + k])) p = i;
        if (G[p * n + k] == 0.0) return false;
        if (p != k) {
            std::swap_ranges(G.begin() + k * n, G.begin() + (k + 1) * n, G.begin() + p * n);
            std::swap(h[k], h[p]);
        }
        for (int i = k + 1; i < n; ++i) {
            const double f = G[i * n + k] / G[k * n + k];
            for (int j = k; j < n; ++j) G[i * n + j] -= f * G[k * n + j];
            h[i] -= f * h[k];
        }
    }
    // Runs from the last row upwards, since row k needs x[k+1] to x[n-1] already solved.
    for (int k = n - 1; k >= 0; --k) {
        double s = h[k];
        for (int j = k + 1; j < n; ++j) s -= G[k * n + j] * x[j];
        x[k] = s / G[k * n + k];
    }
    return true;
}

// The sign is b - A x, so a positive value means the fit lies below the data. StrictlyInteriorDual
// relies on that sign.
void Residuals(int m, int n, const double* A, const double* b, const double* x, double* r) {
    for (int i = 0; i < m; ++i) {
        double s = 0;
        for (int j = 0; j < n; ++j) s += A[static_cast<size_t>(i) * n + j] * x[j];
        r[i] = b[i] - s;
    }
}

// The solution is unique exactly when the rows with zero residual span the space and
// admit a dual t strictly inside (-1, 1):  A_Z^T t = -sum_{r_i != 0} sign(r_i) a_i.
// A linear program finds the largest margin delta with -1 + delta <= t <= 1 - delta;
// unique when delta > 0. This does not depend on which optimal basis the solver ended in.
bool StrictlyInteriorDual(int m, int n, const double* A, const double* r, const double* b,
                          double eps) {
    // Example: A = (1; 1), b = (0, 1), x = 0 gives r = (0, 1). Row 0 is in the zero set, row 1
    // makes g = -1, so t must be -1 and the margin is 0: any x between 0 and 1 is equally good.
    std::vector<int> zero;
    std::vector<double> g(n, 0.0);
    for (int i = 0; i < m; ++i) {
        const double* a = A + static_cast<size_t>(i) * n;
        // The zero threshold grows with the row's own magnitude: b = 100 and a = (1, 2) give size
        // 103 and a limit of 1.04e-7.
        double size = std::fabs(b[i]);
        for (int j = 0; j < n; ++j) size += std::fabs(a[j]);
        if (std::fabs(r[i]) <= 1e-9 * (1 + size)) {
            zero.push_back(i);
        } else {
            // A row with a nonzero residual has its dual fixed at +1 or -1, so its contribution
            // moves to the right-hand side with the opposite sign.
            for (int j = 0; j < n; ++j) g[j] -= (r[i] > 0 ? 1.0 : -1.0) * a[j];
        }
    }
    const int z = static_cast<int>(zero.size());
    std::vector<double> rowsZ(static_cast<size_t>(z) * n);
    for (int k = 0; k < z; ++k)
        std::copy(A + static_cast<size_t>(zero[k]) * n, A + static_cast<size_t>(zero[k] + 1) * n,
                  rowsZ.begin() + static_cast<size_t>(k) * n);
    // Also ends the test when no residual is zero: the rank is then 0, and no program with z = 0
    // gets built.
    if (L1MatrixRank(z, n, rowsZ.data(), eps) < n) return false;

    // Variables p_k (z), q_k (z), delta; rows: n of A_Z^T p + (A_Z^T 1) delta = g + A_Z^T 1,
    // then z of p_k + q_k + 2 delta = 2.
    const int rows = n + z, vars = 2 * z + 1;
    // The substitution is p_k = t_k + 1 - delta and q_k = 1 - delta - t_k. Both must be at least
    // 0, which is exactly the margin condition, and their sum gives the second group of rows.
    std::vector<double> M(static_cast<size_t>(rows) * vars, 0.0), q(rows, 0.0), c(vars, 0.0),
        upper(vars, 2.0);
    auto at = [&](int row, int col) -> double& { return M[row + static_cast<size_t>(col) * rows]; };
    for (int j = 0; j < n; ++j) {
        q[j] = g[j];
        for (int k = 0; k < z; ++k) {
            const double a = rowsZ[static_cast<size_t>(k) * n + j];
            at(j, k) = a;
            at(j, 2 * z) += a;
            q[j] += a;
        }
    }
    for (int k = 0; k < z; ++k) {
        at(n + k, k) = 1.0;
        at(n + k, z + k) = 1.0;
        at(n + k, 2 * z) = 2.0;
        q[n + k] = 2.0;
    }
    c[2 * z] = 1.0;
    // Beyond delta = 1 the interval from -1 + delta to 1 - delta would be empty.
    upper[2 * z] = 1.0;
    const BoundedLpResult lp =
        SolveBoundedLp(rows, vars, M.data(), q.data(), c.data(), upper.data());
    // The margin must exceed 1e-9 rather than 0, so that rounding in the simplex does not pass for
    // a strict interior. A program without an optimum counts as not unique.
    return lp.status == BoundedLpResult::kOptimal && lp.s[2 * z] > 1e-9;
}

}  // namespace

// Works on a copy. Example: (1, 2; 2, 4) takes 4 as first pivot, the remaining entry becomes 1 -
// 0.5 * 2 = 0, and the rank is 1.
int L1MatrixRank(int m, int n, const double* A, double eps) {
    std::vector<double> a(A, A + static_cast<size_t>(m) * n);
    std::vector<int> cols(n);
    for (int j = 0; j < n; ++j) cols[j] = j;
    int rank = 0;
    for (int k = 0; k < std::min(m, n); ++k) {
        int pr = -1, pc = -1;
        // Starting the search at eps rejects small pivots without a separate test. The threshold
        // is absolute, so scaling A can change the rank found.
        double best = eps;
        for (int i = k; i < m; ++i)
            for (int j = k; j < n; ++j)
                if (std::fabs(a[static_cast<size_t>(i) * n + j]) > best)
                    best = std::fabs(a[static_cast<size_t>(i) * n + j]), pr = i, pc = j;
        if (pr < 0) break;
        // Moves the pivot to (k, k). Row and column exchanges do not alter the rank, so they need
        // not be undone.
        for (int j = 0; j < n; ++j)
            std::swap(a[static_cast<size_t>(k) * n + j], a[static_cast<size_t>(pr) * n + j]);
        for (int i = 0; i < m; ++i)
            std::swap(a[static_cast<size_t>(i) * n + k], a[static_cast<size_t>(i) * n + pc]);
        for (int i = k + 1; i < m; ++i) {
            const double f = a[static_cast<size_t>(i) * n + k] / a[static_cast<size_t>(k) * n + k];
            for (int j = k; j < n; ++j)
                a[static_cast<size_t>(i) * n + j] -= f * a[static_cast<size_t>(k) * n + j];
        }
        ++rank;
    }
    return rank;
}

int L1Solve(int m, int n, const double* A, const double* b, double* x, double /*prec*/, double eps,
            int* rank, int* iterations, double* residuals, double* minSum, int* status) {
    try {
        // Dual of the L1 problem with s = t + 1:  max b^T s  s.t.  A^T s = A^T 1,  0 <= s <= 2.
        // Its row multipliers are x, and its reduced costs the residuals. A row-major is
        // exactly A^T column-major.
        std::vector<double> q(n, 0.0), upper(m, 2.0);
        // Column sums of A: shifting t by 1 turns A^T t = 0 into A^T s = A^T 1, and changes the
        // objective only by the constant sum of b.
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < n; ++j) q[j] += A[static_cast<size_t>(i) * n + j];
        const BoundedLpResult lp = SolveBoundedLp(n, m, A, q.data(), b, upper.data());
        *iterations = lp.iterations;
        *rank = L1MatrixRank(m, n, A, eps);

        std::vector<double> solution = lp.y;
        // The rows of the final basis have zero residual: solving them directly removes
        // the rounding the tableau accumulated.
        std::vector<int> rows;
        for (int col : lp.basicColumns)
            if (col >= 0) rows.push_back(col);
        // Negative basis entries were skipped above, so fewer than n rows may remain. In that
        // case, or when the square system is singular, the simplex multipliers stand as the
        // solution.
        if (static_cast<int>(rows.size()) == n) {
            std::vector<double> G(static_cast<size_t>(n) * n), h(n), polished(n);
            for (int k = 0; k < n; ++k) {
                std::copy(A + static_cast<size_t>(rows[k]) * n,
                          A + static_cast<size_t>(rows[k] + 1) * n,
                          G.begin() + static_cast<size_t>(k) * n);
                h[k] = b[rows[k]];
            }
            if (SolveSquare(n, G, h, polished.data())) solution = polished;
        }
        std::copy(solution.begin(), solution.end(), x);
        // Computed from the x actually returned, so the residuals, the minimum sum and the
        // uniqueness test all agree with it.
        Residuals(m, n, A, b, x, residuals);
        double sum = 0;
        for (int i = 0; i < m; ++i) sum += std::fabs(residuals[i]);
        *minSum = sum;

        // A failed simplex outranks the other verdicts, and a rank below n skips the second linear
        // program. The function still returns 0 for each of these: only a shortage of memory gives
        // -1.
        if (lp.status != BoundedLpResult::kOptimal)
            *status = -1;
        else if (*rank < n || !StrictlyInteriorDual(m, n, A, residuals, b, eps))
            *status = 1;
        else
            *status = 0;
        return 0;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

int L1Fit(int m, int n, const double* A, const double* b, double* x, TL1FitOptions* options,
          double* fitted, double* rms, double* max, double* paramErrors, char* text) {
    const double prec = options != nullptr ? options->dPrec : 1e-16;
    const double eps = options != nullptr ? options->dEps : 1e-11;
    std::vector<double> residuals, solution;
    try {
        // Negative sizes are clamped because resize takes an unsigned count.
        residuals.resize(m > 0 ? m : 0);
        solution.resize(n > 0 ? n : 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    int rank = 0, iterations = 0, status = 0;
    double minSum = 0;
    // An empty system never reaches the solver: it reports status 1 with rank 0, and x receives
    // zeros if n is positive.
    if (m <= 0 || n <= 0) {
        status = 1;
    } else if (L1Solve(m, n, A, b, solution.data(), prec, eps, &rank, &iterations, residuals.data(),
                       &minSum, &status) != 0) {
        return 0;
    }
    // The solver wrote to a local vector, so the caller's x changes only here, after success, even
    // if memory ran out during the uniqueness test.
    std::copy(solution.begin(), solution.end(), x);
    if (text != nullptr) {
        if (status == 0)
            std::sprintf(text, "L1: THE SOLUTION VECTOR IS UNIQUE. RANK=%d ITERATIONS=%d", rank,
                         iterations);
        else if (status == 1)
            std::sprintf(text,
                         "L1: THE SOLUTION VECTOR IS IS MOST PROBABLY NOT UNIQUE. RANK=%d "
                         "ITERATIONS=%d",
                         rank, iterations);
        else
            std::sprintf(text,
                         "L1: PREMATURE TERMINATION OF THE CALCULATION DUE TO VERY "
                         "ILL-CONDITIONING OF MATRIX");
    }
    if (options != nullptr) {
        options->dMinSum = minSum;
        options->nRank = rank;
        options->nIterations = iterations;
        options->nStatus = status;
    }
    // rms and max are written only together with fitted, and must then be valid pointers.
    // Residuals (3, -4) give rms 3.54 and max 4.
    if (fitted != nullptr) {
        double sumSquares = 0, largest = 0;
        for (int i = 0; i < m; ++i) {
            double s = 0;
            for (int j = 0; j < n; ++j) s += A[static_cast<size_t>(i) * n + j] * x[j];
            fitted[i] = s;
            sumSquares += residuals[i] * residuals[i];
            largest = std::max(largest, std::fabs(residuals[i]));
        }
        *rms = m > 0 ? std::sqrt(sumSquares / m) : 0.0;
        *max = largest;
        if (paramErrors != nullptr) std::fill(paramErrors, paramErrors + n, 0.0);
    }
    return 1;
}

}  // namespace tarvex
