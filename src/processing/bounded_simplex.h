// Dense primal simplex for small linear programs with box-bounded variables:
//
//     maximise c^T s   subject to   M s = q,   0 <= s_j <= upper_j,
//
// with few equality rows (k, the L1 fit's parameter count) and possibly many variables.
// Phase 1 starts from s = 0 with one artificial variable per row. Degenerate stalls switch
// to Bland's rule, which cannot cycle.
#pragma once

#include <vector>

namespace tarvex {

struct BoundedLpResult {
    enum Status { kOptimal, kInfeasible, kIterationLimit } status = kInfeasible;
    std::vector<double> s;          // the solution (nv values)
    std::vector<double> y;          // multipliers of the k rows: c_j - y^T M_j <= 0 at s_j = 0
    std::vector<int> basicColumns;  // per row: the basic variable, or -1 for a redundant row
    int iterations = 0;             // pivots and bound flips
};

// M is k x nv, column-major (column j at M + j*k). Throws std::bad_alloc when memory is
// short.
BoundedLpResult SolveBoundedLp(int k, int nv, const double* M, const double* q, const double* c,
                               const double* upper);

}  // namespace tarvex
