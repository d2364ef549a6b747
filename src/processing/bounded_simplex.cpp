/*
 * Solves a bounded linear program in two phases on one dense tableau. SolveBoundedLp first
 * maximises minus the sum of the artificial variables; if that sum cannot be brought to about 0,
 * the constraints have no solution. DropArtificials then locks the artificials at 0, and a second
 * Optimise run continues from the same basis with the caller's costs. Each round of Optimise
 * prices the columns and lets Step move one variable at a time, either to its other bound or into
 * the basis through Pivot. Extract reads the solution and multipliers from whatever state the
 * tableau is in, so failed runs are filled in too.
 */
#include "processing/bounded_simplex.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace tarvex {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Tableau entries up to this size count as zero: dividing a row by one would blow up rounding
// errors.
constexpr double kPivotTolerance = 1e-11;
constexpr double kCostTolerance = 1e-10;

// Between steps t_ holds, row by row, the inverse of the basis times the sign-adjusted matrix,
// with the artificial columns from nv_ on. beta_ holds the values of the basic variables; a
// nonbasic one sits at 0 or, when atUpper_ is set, at its upper bound. basis_ (row to column) and
// basic_ (column to row) mirror each other and must change together.
class Tableau {
public:
    Tableau(int k, int nv, const double* M, const double* q, const double* upper)
        : k_(k),
          nv_(nv),
          cols_(nv + k),
          t_(static_cast<size_t>(k) * (nv + k)),
          beta_(k),
          sign_(k),
          basis_(k),
          upper_(nv + k),
          atUpper_(nv + k, 0),
          basic_(nv + k, -1) {
        for (int r = 0; r < k; ++r) {
            // A row with negative q is negated so that its artificial starts at a value of at
            // least 0: q = -3 gives sign -1 and beta 3. Extract undoes the sign in the
            // multipliers.
            sign_[r] = q[r] >= 0 ? 1.0 : -1.0;
            beta_[r] = std::fabs(q[r]);
            for (int j = 0; j < nv; ++j) at(r, j) = sign_[r] * M[r + static_cast<size_t>(j) * k];
            at(r, nv + r) = 1.0;
            basis_[r] = nv + r;
            basic_[nv + r] = r;
        }
        std::copy(upper, upper + nv, upper_.begin());
        std::fill(upper_.begin() + nv, upper_.end(), kInf);
    }

    // Runs the simplex on cost vector `cost` (nv + k entries). False on the iteration limit.
    // A bound flip keeps the basis and so the reduced costs: all improving candidates are
    // tried against one set of reduced costs until one of them pivots, which keeps long
    // runs of flips (half the residuals change sign in an L1 fit) linear in the data.
    bool Optimise(const std::vector<double>& cost, int& iterations, int limit) {
        std::vector<double> d(cols_);
        std::vector<std::pair<double, int>> candidates;
        int stalled = 0;
        double lastObjective = -kInf;
        for (;;) {
            ReducedCosts(cost, d);
            // With k = 3 the switch comes after 17 rounds in a row without progress, and the first
            // gain in the objective switches back.
            const bool bland = stalled > 2 * k_ + 10;
            candidates.clear();
            for (int j = 0; j < cols_; ++j) {
                // A zero upper bound leaves no room to move. This also keeps the artificials out
                // once DropArtificials has fixed them.
                if (basic_[j] >= 0 || upper_[j] == 0.0) continue;
                // A variable at its upper bound can just decrease, so it improves the objective
                // when its reduced cost is negative.
                const double gain = atUpper_[j] ? -d[j] : d[j];
                // Under Bland's rule the key is -j, so the descending sort puts column 4 (-4)
                // ahead of column 7 (-7).
                if (gain > kCostTolerance) candidates.emplace_back(bland ? -j : gain, j);
            }
            if (candidates.empty()) return true;
            // Largest gain first (Dantzig), or the smallest index (Bland) when stalled.
            std::sort(candidates.begin(), candidates.end(), std::greater<>());
            for (const auto& [gain, j] : candidates) {
                if (iterations >= limit) return false;
                ++iterations;
                // After a pivot d no longer fits the basis, so the remaining candidates are
                // dropped and priced afresh.
                if (Step(j)) break;
            }
            const double objective = Objective(cost);
            stalled =
                objective > lastObjective + 1e-13 * (1 + std::fabs(objective)) ? 0 : stalled + 1;
            lastObjective = std::max(lastObjective, objective);
        }
    }

    // Fixes the artificial variables at 0 and pivots those still basic out where a
    // structural column can take their place; rows left with an artificial are redundant.
    void DropArtificials() {
        for (int j = nv_; j < cols_; ++j) upper_[j] = 0.0;
        for (int r = 0; r < k_; ++r) {
            if (basis_[r] < nv_) continue;
            int best = -1;
            double size = kPivotTolerance;
            for (int j = 0; j < nv_; ++j)
                if (basic_[j] < 0 && std::fabs(at(r, j)) > size)
                    size = std::fabs(at(r, j)), best = j;
            // The artificial leaves at about 0, so the entering column keeps the bound value it
            // already had and the other rows' beta_ need no update.
            if (best >= 0) Pivot(r, best, Value(best));
        }
    }

    double ArtificialSum() const {
        double sum = 0;
        // Nonbasic artificials sit at 0, so the basic ones make up the whole sum.
        for (int r = 0; r < k_; ++r)
            if (basis_[r] >= nv_) sum += beta_[r];
        return sum;
    }

    void Extract(const std::vector<double>& cost, BoundedLpResult& out) const {
        out.s.assign(nv_, 0.0);
        for (int j = 0; j < nv_; ++j) out.s[j] = basic_[j] >= 0 ? beta_[basic_[j]] : Value(j);
        out.y.assign(k_, 0.0);
        for (int r = 0; r < k_; ++r) {
            double sum = 0;
            // The artificial columns began as the identity, so they now hold the inverse of the
            // basis; the costs of the basic variables times that inverse are the multipliers.
            for (int i = 0; i < k_; ++i) sum += cost[basis_[i]] * at(i, nv_ + r);
            out.y[r] = sign_[r] * sum;
        }
        out.basicColumns.resize(k_);
        for (int r = 0; r < k_; ++r) out.basicColumns[r] = basis_[r] < nv_ ? basis_[r] : -1;
    }

private:
    double& at(int r, int j) { return t_[static_cast<size_t>(r) * cols_ + j]; }
    double at(int r, int j) const { return t_[static_cast<size_t>(r) * cols_ + j]; }
    double Value(int j) const { return atUpper_[j] ? upper_[j] : 0.0; }

    void ReducedCosts(const std::vector<double>& cost, std::vector<double>& d) const {
        std::copy(cost.begin(), cost.end(), d.begin());
        for (int r = 0; r < k_; ++r) {
            const double cb = cost[basis_[r]];
            if (cb == 0.0) continue;
            const double* row = &t_[static_cast<size_t>(r) * cols_];
            for (int j = 0; j < cols_; ++j) d[j] -= cb * row[j];
        }
    }

    double Objective(const std::vector<double>& cost) const {
        double sum = 0;
        for (int r = 0; r < k_; ++r) sum += cost[basis_[r]] * beta_[r];
        for (int j = 0; j < cols_; ++j)
            if (basic_[j] < 0 && atUpper_[j]) sum += cost[j] * upper_[j];
        return sum;
    }

    // Moves variable `enter` away from its bound as far as the bounds allow. Returns true
    // when the basis changed (a pivot), false for a bound flip.
    bool Step(int enter) {
        const double dir = atUpper_[enter] ? -1.0 : 1.0;
        double theta = upper_[enter];
        int leave = -1;
        bool leaveToUpper = false;
        double leaveSize = 0;
        for (int r = 0; r < k_; ++r) {
            const double a = at(r, enter);
            if (std::fabs(a) <= kPivotTolerance) continue;
            const double rate = -dir * a;  // change of beta_r per unit step
            double limit;
            bool toUpper;
            if (rate < 0) {
                // Rounding can push beta_ slightly below 0; clamping makes that a zero step
                // instead of a backward one.
                limit = std::max(0.0, beta_[r]) / -rate;
                toUpper = false;
            } else {
                const double ub = upper_[basis_[r]];
                if (ub == kInf) continue;
                limit = std::max(0.0, ub - beta_[r]) / rate;
                toUpper = true;
            }
            // Among equal limits the row with the larger pivot wins, for accuracy. A tie with the
            // variable's own bound stays a flip, which is cheaper than a pivot.
            if (limit < theta || (limit == theta && leave >= 0 && std::fabs(a) > leaveSize)) {
                theta = limit, leave = r, leaveToUpper = toUpper, leaveSize = std::fabs(a);
            }
        }
        if (theta == kInf) return false;  // unbounded ray: cannot arise with these bounds
        for (int r = 0; r < k_; ++r) beta_[r] -= theta * dir * at(r, enter);
        if (leave < 0) {  // the entering variable reaches its other bound first
            atUpper_[enter] = !atUpper_[enter];
            return false;
        }
        const int out = basis_[leave];
        atUpper_[out] = leaveToUpper;
        // Must be read before Pivot, which clears atUpper_[enter]. A variable coming down 2 from
        // an upper bound of 5 enters at 3.
        const double value = Value(enter) + dir * theta;
        Pivot(leave, enter, value);
        return true;
    }

    // Rewrites the rows and the basis maps but, of beta_, just row r; the caller must already have
    // moved the others.
    void Pivot(int r, int enter, double enteringValue) {
        const int out = basis_[r];
        basic_[out] = -1;
        basis_[r] = enter;
        basic_[enter] = r;
        atUpper_[enter] = 0;
        beta_[r] = enteringValue;
        double* pivotRow = &t_[static_cast<size_t>(r) * cols_];
        // Copied first, because the loop below overwrites this entry with 1.
        const double p = pivotRow[enter];
        for (int j = 0; j < cols_; ++j) pivotRow[j] /= p;
        for (int i = 0; i < k_; ++i) {
            if (i == r) continue;
            double* row = &t_[static_cast<size_t>(i) * cols_];
            const double f = row[enter];
            if (f == 0.0) continue;
            for (int j = 0; j < cols_; ++j) row[j] -= f * pivotRow[j];
            row[enter] = 0.0;
        }
    }

    int k_, nv_, cols_;
    std::vector<double> t_, beta_, sign_;
    std::vector<int> basis_;
    std::vector<double> upper_;
    std::vector<char> atUpper_;
    std::vector<int> basic_;  // row of a basic variable, -1 when nonbasic
};

}  // namespace

BoundedLpResult SolveBoundedLp(int k, int nv, const double* M, const double* q, const double* c,
                               const double* upper) {
    BoundedLpResult result;
    Tableau tableau(k, nv, M, q, upper);
    // One budget for both phases, since result.iterations runs on: k = 3 and nv = 100 allow 6150
    // steps.
    const int limit = 50 * (k + nv) + 1000;

    std::vector<double> cost(nv + k, 0.0);
    std::fill(cost.begin() + nv, cost.end(), -1.0);
    double scale = 1;
    // Makes the feasibility tolerance relative to the largest |q|, but at least 1e-9.
    for (int r = 0; r < k; ++r) scale = std::max(scale, std::fabs(q[r]));
    if (!tableau.Optimise(cost, result.iterations, limit)) {
        result.status = BoundedLpResult::kIterationLimit;
        tableau.Extract(cost, result);
        return result;
    }
    if (tableau.ArtificialSum() > 1e-9 * scale) {
        result.status = BoundedLpResult::kInfeasible;
        tableau.Extract(cost, result);
        return result;
    }
    tableau.DropArtificials();
    std::copy(c, c + nv, cost.begin());
    std::fill(cost.begin() + nv, cost.end(), 0.0);
    result.status = tableau.Optimise(cost, result.iterations, limit)
                        ? BoundedLpResult::kOptimal
                        : BoundedLpResult::kIterationLimit;
    tableau.Extract(cost, result);
    return result;
}

}  // namespace tarvex
