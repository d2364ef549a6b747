// Nonlinear least squares by the Levenberg-Marquardt method (the DNLS1 driver of the
// MINPACK family: forward-difference or user Jacobian, QR with column pivoting, Moré's
// Levenberg-Marquardt parameter), followed by the parameter covariance.
//
// The caller keeps a CDnls1Solver record: it sets the options (-1 for a default), calls
// AllocWork, sets the function, calls Solve and finally FreeWork. Defaults are written into
// the record and persist for later runs.
//
// Residual function contract. fcn(iflag, m, n, x, fvec, fjac, ldfjacOrRow, context) where
// context is the TDnls1Context {record, caller pointer}, passed unchanged to every call:
//   *iflag 0  progress call (every NPRINT iterations and once at the end), nothing to do;
//   *iflag 1  fill fvec[0..m-1] at x;
//   *iflag 2  (IOPT 2) fill fjac, m x n column-major with leading dimension *ldfjacOrRow;
//   *iflag 3  (IOPT 3) write row *ldfjacOrRow (1-based) of the Jacobian, n values, at fjac.
// Setting *iflag negative stops the run with INFO = that value. Setting the record's
// m_nMaxFev to 0 during a run ends it at the next evaluation-count test with INFO 5 (the
// plot views' cancel button).
#pragma once

namespace tarvex {

struct CDnls1Solver;

struct TDnls1Context {
    CDnls1Solver* pSolver;
    void* pUser;
};

using Dnls1Function = void (*)(int* iflag, int* m, int* n, double* x, double* fvec, double* fjac,
                               int* ldfjacOrRow, TDnls1Context* context);

struct CDnls1Solver {
    int m_nCounter = 0;      // free for the residual function (the plot views count iterations)
    int m_nMaxFev = -1;      // -1: 40000
    double m_dEpsFcn = -1;   // -1: 0 (machine precision sets the difference step)
    double* m_pX = nullptr;  // working parameters (m entries, the first n used)
    int* m_pIpvt = nullptr;
    double* m_pFvec = nullptr;
    double* m_pFjac = nullptr;  // Jacobian / R; after Solve the correlation matrix
    double* m_pDiag = nullptr;
    double* m_pQtf = nullptr;
    double *m_pWa1 = nullptr, *m_pWa2 = nullptr, *m_pWa3 = nullptr, *m_pWa4 = nullptr;
    int m_nN = 0;        // parameters
    int m_nM = 0;        // residuals
    int m_nIopt = -1;    // 1 differences, 2 full Jacobian, 3 Jacobian rows; -1: 1
    int m_nLdfjac = -1;  // -1: M
    int m_nMode = -1;    // 1 automatic scaling, 2 scaling from DIAG; -1: 1
    int m_nPrint = -1;   // progress call every NPRINT iterations; -1: 1
    int m_nInfo = 0, m_nFev = 0, m_nJev = 0;
    double m_dFtol = -1;    // -1: sqrt(machine precision)
    double m_dXtol = -1;    // -1: sqrt(machine precision)
    double m_dGtol = -1;    // -1: 0
    double m_dFactor = -1;  // -1: 100
    int m_bNoWork = 1;      // 1 while the work arrays are missing
    Dnls1Function m_pFunction = nullptr;
    // Status of the last covariance step: 1 done; 2 singular Jacobian, 0 nothing to do or
    // a negative IFLAG: the standard deviations are then NaN (not available).
    int m_nCovarianceStatus = 0;

    CDnls1Solver() = default;
    // The record owns its work arrays: a forgotten FreeWork does not leak them.
    ~CDnls1Solver() { FreeWork(); }
    CDnls1Solver(const CDnls1Solver&) = delete;
    CDnls1Solver& operator=(const CDnls1Solver&) = delete;

    // Work arrays for n parameters and m residuals; smaller problems reuse the arrays.
    // On failure the no-work flag stays 1.
    void AllocWork(int n, int m);
    void FreeWork();

    // Runs DNLS1 from x (n values, replaced by the solution), then the covariance step.
    // sigma = sqrt(sum F^2 / (M - N)); stdDev[i] = sqrt(C(i,i)) (NaN when the covariance is
    // not available); maxResidual = max |F|; both NaN (not available) when no residual was
    // ever computed (improper input); the correlation matrix is left in m_pFjac
    // (leading dimension N for IOPT 3, else M). text (may be null) receives the INFO text.
    // Returns 1 after a run (whatever INFO says), 0 for a null record or caller pointer,
    // -1 when the work arrays are missing.
    static int Solve(CDnls1Solver* record, void* user, double* x, double* sigma, double* stdDev,
                     double* maxResidual, char* text);

    static double ResidualSigma(const double* fvec, int m, int n);
    // Debug print to stdout: "%s\n\n", each row as "%10.3f  " per value and "\n", then "\n".
    // The matrix is column-major with leading dimension `rows`.
    static void PrintMatrix(const double* matrix, int rows, int columns, const char* title);

    int m_nCapacityN = 0, m_nCapacityM = 0;  // sizes the arrays were allocated for
};

// Euclidean norm that returns NaN as soon as one component is NaN.
double Dnls1Norm(int n, const double* x);

// The INFO text of a run (buffer of at least 300 characters).
void Dnls1InfoText(const CDnls1Solver& record, char* text);

}  // namespace tarvex
