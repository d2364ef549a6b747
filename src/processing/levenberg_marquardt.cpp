/*
 * Minimises a sum of squared residuals by the Levenberg-Marquardt method, on top of cminpack's
 * qrfac, lmpar and rwupdt. Solve replaces -1 settings by defaults, copies x into the record, runs
 * RunDnls1, and then derives sigma, the largest residual, standard deviations and correlations.
 * The user function is reached through Caller, whose IFLAG selects printing (0), residuals (1),
 * the full Jacobian (2) or one Jacobian row (3); a negative flag coming back stops the work. The
 * phases share the record's work arrays, so their order matters: the covariance step overwrites
 * the factorised Jacobian. AllocWork must have succeeded before Solve.
 */
#include "processing/levenberg_marquardt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <cminpack.h>

namespace tarvex {
namespace {

constexpr double kEpsMch = 2.220446049250313e-16;  // machine precision (D1MACH(4))
// Square root of kEpsMch, used for the default tolerances and for the step of the check
// evaluation.
constexpr double kSqrtEps = 1.4901161193847656e-08;
// Marks results that are not available.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Calls the residual function with the record's context.
struct Caller {
    // The record must outlive the Caller; the context handed to the function refers to the same
    // record.
    CDnls1Solver* rec;
    TDnls1Context context;

    // ldOrRow is the leading dimension of fjac for IFLAG 1 and 2, but the 1-based row number for
    // IFLAG 3. m and n are passed as copies, so writing to them does not resize the problem.
    int operator()(int iflag, double* x, double* fvec, double* fjac, int ldOrRow) {
        int m = rec->m_nM, n = rec->m_nN;
        rec->m_pFunction(&iflag, &m, &n, x, fvec, fjac, &ldOrRow, &context);
        return iflag;
    }
};

// Forward-difference Jacobian, column by column (N evaluations with IFLAG 1).
int ForwardDifferences(Caller& call, double* x, const double* fvec, double* fjac, int ldfjac,
                       double epsfcn, double* wa) {
    const int m = call.rec->m_nM, n = call.rec->m_nN;
    // Function noise below machine precision is not believed. With epsfcn = 0, eps is about
    // 1.49e-8, so x = 2 moves by 2.98e-8 and x = 0 by eps itself.
    const double eps = std::sqrt(std::max(epsfcn, kEpsMch));
    for (int j = 0; j < n; ++j) {
        const double temp = x[j];
        double h = eps * std::fabs(temp);
        if (h == 0.0) h = eps;
        x[j] = temp + h;
        const int iflag = call(1, x, wa, fjac, ldfjac);
        // Restored before the flag is looked at, so a stopped function leaves x unperturbed.
        x[j] = temp;
        if (iflag < 0) return iflag;
        for (int i = 0; i < m; ++i)
            fjac[i + static_cast<size_t>(j) * ldfjac] = (wa[i] - fvec[i]) / h;
    }
    return 1;
}

// The Jacobian check's extra evaluation at X + h (its result is not used further).
int CheckEvaluation(Caller& call, const double* x, double* xp, double* fvecp, double* fjac,
                    int ld) {
    // The shifted point goes into xp, so x itself stays as it is; fvecp needs room for M values.
    for (int j = 0; j < call.rec->m_nN; ++j) {
        const double h = kSqrtEps * std::fabs(x[j]);
        xp[j] = x[j] + (h == 0.0 ? kSqrtEps : h);
    }
    return call(1, xp, fvecp, fjac, ld);
}

// n and ld are known to be positive before the product ld * n is formed as an unsigned value, so
// the order of these tests matters. Row mode (IOPT 3) stores only an N x N triangle, hence ld >= n
// suffices there, while the other modes need ld >= m.
bool ImproperInput(const CDnls1Solver& r, size_t fjacCapacity) {
    const int n = r.m_nN, m = r.m_nM, ld = r.m_nLdfjac;
    if (r.m_nIopt < 1 || r.m_nIopt > 3 || n <= 0 || m < n || ld < n) return true;
    if (r.m_nIopt != 3 && ld < m) return true;
    // A leading dimension beyond the allocated Jacobian would write past it.
    if (static_cast<size_t>(ld) * n > fjacCapacity) return true;
    // Solve has already replaced -1 by defaults, so a tolerance that is still negative here is an
    // error.
    if (r.m_dFtol < 0 || r.m_dXtol < 0 || r.m_dGtol < 0 || r.m_nMaxFev <= 0 || r.m_dFactor <= 0)
        return true;
    // In mode 2 the caller supplies the scaling, and a zero or negative factor would not define a
    // trust region.
    if (r.m_nMode == 2)
        for (int j = 0; j < n; ++j)
            if (r.m_pDiag[j] <= 0) return true;
    return false;
}

// After qrfac on `rows` rows: v := Q^T v with the Householder vectors qrfac left below
// the diagonal, and the diagonal of R (rdiag) put back in place.
void ApplyQTranspose(int rows, int n, double* fjac, int ld, const double* rdiag, double* v) {
    // Each reflection is I - u u^T / u_j, with u stored from the diagonal down; a zero u_j means
    // there was no reflection. Restoring R's diagonal destroys u_j, so this can run only once per
    // factorisation.
    for (int j = 0; j < n; ++j) {
        double* col = fjac + static_cast<size_t>(j) * ld;
        if (col[j] != 0.0) {
            double sum = 0;
            for (int i = j; i < rows; ++i) sum += col[i] * v[i];
            const double temp = -sum / col[j];
            for (int i = j; i < rows; ++i) v[i] += col[i] * temp;
        }
        col[j] = rdiag[j];
    }
}

// The DNLS1 iteration. Returns INFO.
int RunDnls1(CDnls1Solver& r, Caller& call) {
    const int m = r.m_nM, n = r.m_nN, ld = r.m_nLdfjac, iopt = r.m_nIopt;
    double* x = r.m_pX;
    double *fvec = r.m_pFvec, *fjac = r.m_pFjac, *diag = r.m_pDiag, *qtf = r.m_pQtf;
    double *wa1 = r.m_pWa1, *wa2 = r.m_pWa2, *wa3 = r.m_pWa3, *wa4 = r.m_pWa4;
    int* ipvt = r.m_pIpvt;
    int info = 0, iflag = 0;
    // Reset before the input check, so that Solve sees m_nFev = 0 when no residuals were computed.
    r.m_nFev = r.m_nJev = 0;

    // Sees the latest iflag by reference: a negative one replaces info. The flag returned by the
    // closing print call is ignored.
    auto finish = [&]() {
        if (iflag < 0) info = iflag;
        if (r.m_nPrint > 0) call(0, x, fvec, fjac, ld);
        return info;
    };
    if (ImproperInput(r, static_cast<size_t>(r.m_nCapacityN) * r.m_nCapacityM)) return finish();

    iflag = call(1, x, fvec, fjac, ld);
    r.m_nFev = 1;
    if (iflag < 0) return finish();
    double fnorm = Dnls1Norm(m, fvec);
    double par = 0, delta = 0, xnorm = 0;
    int iter = 1;

    for (;;) {  // outer loop
        // Prints before iterations 1, 1 + m_nPrint, 1 + 2 * m_nPrint and so on.
        if (r.m_nPrint > 0 && (iter - 1) % r.m_nPrint == 0) {
            iflag = call(0, x, fvec, fjac, ld);
            if (iflag < 0) return finish();
        }
        if (iopt != 3) {
            if (iopt == 1) {
                iflag = ForwardDifferences(call, x, fvec, fjac, ld, r.m_dEpsFcn, wa4);
                // One evaluation was spent per parameter, and they count towards the m_nMaxFev
                // limit.
                r.m_nFev += n;
            } else {
                iflag = call(2, x, fvec, fjac, ld);
                ++r.m_nJev;
                if (iter <= 1 && iflag >= 0) {
                    iflag = CheckEvaluation(call, x, wa1, wa4, fjac, ld);
                    ++r.m_nFev;
                }
            }
            if (iflag < 0) return finish();
            // Afterwards wa1 holds the diagonal of R, wa2 the norms of the original columns in
            // their original order, and ipvt the 1-based column permutation.
            qrfac(m, n, fjac, ld, 1, ipvt, n, wa1, wa2, wa3);
            std::copy(fvec, fvec + m, wa4);
            ApplyQTranspose(m, n, fjac, ld, wa1, wa4);
            // Only the first N elements of Q^T fvec are needed for the step; the rest is the part
            // no step can reduce.
            std::copy(wa4, wa4 + n, qtf);
        } else {
            // Rows accumulated into R by Givens rotations, forming Q^T fvec on the way.
            for (int j = 0; j < n; ++j) {
                qtf[j] = 0;
                // The whole square is cleared, not just the triangle, because qrfac below reads
                // all N rows if R turns out singular.
                for (int i = 0; i < n; ++i) fjac[i + static_cast<size_t>(j) * ld] = 0;
            }
            for (int i = 0; i < m; ++i) {
                iflag = call(3, x, fvec, wa3, i + 1);
                if (iflag < 0) return finish();
                if (iter <= 1 && i == 0) {
                    // wa1/wa4 are free here; the check evaluation must not touch wa3's row.
                    iflag = CheckEvaluation(call, x, wa1, wa4, fjac, ld);
                    ++r.m_nFev;
                    if (iflag < 0) return finish();
                }
                // rwupdt overwrites this value, so it gets a copy and fvec keeps the residual.
                double temp = fvec[i];
                rwupdt(n, fjac, ld, wa3, qtf, &temp, wa1, wa2);
            }
            ++r.m_nJev;
            bool singular = false;
            for (int j = 0; j < n; ++j) {
                const double* col = fjac + static_cast<size_t>(j) * ld;
                if (col[j] == 0.0) singular = true;
                // Identity permutation, because rotations do not reorder columns. Column norms of
                // R equal those of the Jacobian, since Q is orthogonal, so wa2 has the same
                // meaning as in the other modes.
                ipvt[j] = j + 1;
                wa2[j] = Dnls1Norm(j + 1, col);
            }
            if (singular) {
                // Rank-deficient R: reorder its columns and update qtf to match.
                qrfac(n, n, fjac, ld, 1, ipvt, n, wa1, wa2, wa3);
                ApplyQTranspose(n, n, fjac, ld, wa1, qtf);
            }
        }

        if (iter == 1) {
            // Scaling by column norms makes the step independent of the parameters' units. A zero
            // column gets factor 1 so that diag stays positive.
            if (r.m_nMode != 2)
                for (int j = 0; j < n; ++j) diag[j] = wa2[j] == 0.0 ? 1.0 : wa2[j];
            for (int j = 0; j < n; ++j) wa3[j] = diag[j] * x[j];
            xnorm = Dnls1Norm(n, wa3);
            delta = r.m_dFactor * xnorm;
            // A start at the origin has xnorm = 0, which would otherwise give a region of size
            // zero.
            if (delta == 0.0) delta = r.m_dFactor;
        }

        // The largest cosine between fvec and a Jacobian column, from R^T (Q^T fvec) without the
        // original Jacobian. wa2 is in original column order, hence the lookup through ipvt. Zero
        // columns are skipped to avoid dividing by zero.
        double gnorm = 0;
        if (fnorm != 0.0) {
            for (int j = 0; j < n; ++j) {
                const int l = ipvt[j] - 1;
                if (wa2[l] == 0.0) continue;
                double sum = 0;
                for (int i = 0; i <= j; ++i)
                    sum += fjac[i + static_cast<size_t>(j) * ld] * (qtf[i] / fnorm);
                gnorm = std::max(gnorm, std::fabs(sum / wa2[l]));
            }
        }
        // A zero residual norm leaves gnorm at 0 and always ends here, since m_dGtol is not
        // negative. The divisions by fnorm further down depend on this.
        if (gnorm <= r.m_dGtol) info = 4;
        if (info != 0) return finish();
        // The scale factors may only grow, so a column that becomes small later does not suddenly
        // loosen the region.
        if (r.m_nMode != 2)
            for (int j = 0; j < n; ++j) diag[j] = std::max(diag[j], wa2[j]);

        double ratio = 0;
        do {  // inner loop
            // Leaves the step in wa1 with the opposite sign, and the upper triangle of fjac
            // unchanged, so a rejected step can be retried with a new delta without factorising
            // again.
            lmpar(n, fjac, ld, ipvt, diag, qtf, delta, &par, wa1, wa2, wa3, wa4);
            for (int j = 0; j < n; ++j) {
                wa1[j] = -wa1[j];
                wa2[j] = x[j] + wa1[j];
                wa3[j] = diag[j] * wa1[j];
            }
            const double pnorm = Dnls1Norm(n, wa3);
            // The first region was only a guess from the size of x, so the first real step length
            // caps it.
            if (iter == 1) delta = std::min(delta, pnorm);
            // The trial point and its residuals stay in wa2 and wa4 until accepted. With IFLAG 1
            // the function must leave fjac alone: it holds R, which is read again just below and
            // by any retry.
            iflag = call(1, wa2, wa4, fjac, ld);
            ++r.m_nFev;
            if (iflag < 0) return finish();
            const double fnorm1 = Dnls1Norm(m, wa4);

            // Stays -1 when the norm grew tenfold or more, which avoids squaring a huge ratio. A
            // NaN norm also fails the comparison and keeps -1. Otherwise fnorm = 10 and fnorm1 = 8
            // give 1 - 0.64 = 0.36.
            double actred = -1.0;
            if (0.1 * fnorm1 < fnorm) actred = 1.0 - (fnorm1 / fnorm) * (fnorm1 / fnorm);
            // Forms R P^T p, whose norm equals that of J p. It gives the reduction the linear
            // model predicts.
            for (int j = 0; j < n; ++j) {
                wa3[j] = 0;
                const double temp = wa1[ipvt[j] - 1];
                for (int i = 0; i <= j; ++i) wa3[i] += fjac[i + static_cast<size_t>(j) * ld] * temp;
            }
            const double temp1 = Dnls1Norm(n, wa3) / fnorm;
            const double temp2 = std::sqrt(par) * pnorm / fnorm;
            const double prered = temp1 * temp1 + temp2 * temp2 / 0.5;
            const double dirder = -(temp1 * temp1 + temp2 * temp2);
            ratio = prered != 0.0 ? actred / prered : 0.0;

            // Poor agreement shrinks the region by a factor between 0.1 and 0.5 and raises par to
            // match. Example: actred = -1 and dirder = -0.5 give temp = -0.25 / -1 = 0.25, so par
            // is multiplied by 4. A ratio between 0.25 and 0.75 with par above 0 changes neither.
            if (ratio <= 0.25) {
                double temp = actred >= 0 ? 0.5 : 0.5 * dirder / (dirder + 0.5 * actred);
                if (0.1 * fnorm1 >= fnorm || temp < 0.1) temp = 0.1;
                delta = temp * std::min(delta, pnorm / 0.1);
                par /= temp;
            } else if (par == 0.0 || ratio >= 0.75) {
                // Good agreement, or a full Gauss-Newton step (par = 0), sets the region to twice
                // the step just taken.
                delta = pnorm / 0.5;
                par *= 0.5;
            }

            // Only here do x, fvec and fnorm change, and they change together, so fvec belongs to
            // x at every exit. wa2 is reused for the scaled x.
            if (ratio >= 1e-4) {
                for (int j = 0; j < n; ++j) {
                    x[j] = wa2[j];
                    wa2[j] = diag[j] * x[j];
                }
                std::copy(wa4, wa4 + m, fvec);
                xnorm = Dnls1Norm(n, wa2);
                fnorm = fnorm1;
                ++iter;
            }

            // The bound on ratio demands that the actual reduction is at most twice the predicted
            // one; otherwise the model is too poor to conclude convergence.
            const bool ftolMet =
                std::fabs(actred) <= r.m_dFtol && prered <= r.m_dFtol && 0.5 * ratio <= 1;
            if (ftolMet) info = 1;
            if (delta <= r.m_dXtol * xnorm) info = ftolMet ? 3 : 2;
            // Convergence is returned before the limits below are tested, so a run that converges
            // on its last permitted evaluation reports success.
            if (info != 0) return finish();
            // Read through the record: the residual function may have lowered it to cancel.
            if (r.m_nFev >= r.m_nMaxFev) info = 5;
            // These tests use machine precision instead of the caller's tolerances. Later ones
            // override earlier ones, so 8 wins over 5, 6 and 7.
            if (std::fabs(actred) <= kEpsMch && prered <= kEpsMch && 0.5 * ratio <= 1) info = 6;
            if (delta <= kEpsMch * xnorm) info = 7;
            if (gnorm <= kEpsMch) info = 8;
            if (info != 0) return finish();
        } while (ratio < 1e-4);
    }
}

// Covariance of the parameters at X into the upper N x N of fjac (leading dimension ldr):
// C = s^2 (R^T R)^-1 with R from a QR factorisation without pivoting and
// s^2 = |F|^2 / (M - N), or 1 when M = N. Returns 1 done, 2 singular R, 0 nothing to do,
// or the negative IFLAG of a stopped function.
int Covariance(CDnls1Solver& r, Caller& call, int ldr) {
    // Repeats the check on M and N because Solve calls this even after RunDnls1 rejected its
    // input. The evaluations made here are not added to m_nFev.
    const int m = r.m_nM, n = r.m_nN;
    if (m <= 0 || n <= 0 || m < n) return 0;
    double *x = r.m_pX, *fvec = r.m_pFvec, *R = r.m_pFjac;
    double *wa1 = r.m_pWa1, *wa2 = r.m_pWa2, *wa3 = r.m_pWa3, *wa4 = r.m_pWa4;
    // The factor left in fjac belongs to the point before the last accepted step and may have
    // permuted columns, so everything is evaluated afresh at the final x.
    int iflag = call(1, x, fvec, R, ldr);
    if (iflag < 0) return iflag;
    const double fnorm = Dnls1Norm(m, fvec);
    if (r.m_nIopt == 3) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) R[i + static_cast<size_t>(j) * ldr] = 0;
        // wa2 only serves as the right-hand side rwupdt requires; the covariance needs R alone.
        for (int i = 0; i < n; ++i) wa2[i] = 0;
        for (int i = 0; i < m; ++i) {
            iflag = call(3, x, fvec, wa1, i + 1);
            if (iflag < 0) return iflag;
            double temp = fvec[i];
            rwupdt(n, R, ldr, wa1, wa2, &temp, wa3, wa4);
        }
    } else {
        iflag = r.m_nIopt == 2 ? call(2, x, fvec, R, ldr)
                               : ForwardDifferences(call, x, fvec, R, ldr, r.m_dEpsFcn, wa4);
        if (iflag < 0) return iflag;
        int unusedPivot = 0;
        qrfac(m, n, R, ldr, 0, &unusedPivot, 1, wa2, wa3, wa4);
        // qrfac returns the diagonal of R separately and leaves reflection vectors in its place.
        for (int i = 0; i < n; ++i) R[i + static_cast<size_t>(i) * ldr] = wa2[i];
    }
    auto at = [&](int i, int j) -> double& { return R[i + static_cast<size_t>(j) * ldr]; };
    for (int i = 0; i < n; ++i)
        if (at(i, i) == 0.0) return 2;

    // R^-1 in place (upper triangle), then R^-1 R^-T.
    for (int k = 0; k < n; ++k) {
        at(k, k) = 1.0 / at(k, k);
        for (int j = k + 1; j < n; ++j) {
            double sum = 0;
            for (int i = k; i < j; ++i) sum += at(k, i) * at(i, j);
            at(k, j) = -sum / at(j, j);
        }
    }
    const double s2 = m == n ? 1.0 : fnorm * fnorm / (m - n);
    for (int i = 0; i < n; ++i) {
        for (int j = i; j < n; ++j) {
            double sum = 0;
            for (int k = j; k < n; ++k) sum += at(i, k) * at(j, k);
            at(i, j) = sum * s2;  // reads only columns k >= j of rows i, j: not yet written
        }
    }
    // Fills the lower triangle, since Solve scales all N x N entries.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j) at(i, j) = at(j, i);
    return 1;
}

template <typename T>
void Release(T*& p) {
    // Freeing null does nothing, so this also serves a partly failed allocation and repeated
    // calls.
    std::free(p);
    p = nullptr;
}

}  // namespace

// Example: (3, 4) first gives scale 3 and sum 1, then scale 4 and sum 1 + 0.75 * 0.75 = 1.5625, so
// the result is 4 * 1.25 = 5. An empty or all-zero vector gives 0, and a NaN component gives NaN
// at once.
double Dnls1Norm(int n, const double* x) {
    // Scaled sum so large and tiny components neither overflow nor underflow.
    double scale = 0, sum = 1;
    for (int i = 0; i < n; ++i) {
        if (std::isnan(x[i])) return kNaN;
        const double a = std::fabs(x[i]);
        if (a == 0) continue;
        if (scale < a) {
            sum = 1 + sum * (scale / a) * (scale / a);
            scale = a;
        } else {
            sum += (a / scale) * (a / scale);
        }
    }
    return scale * std::sqrt(sum);
}

void CDnls1Solver::AllocWork(int n, int m) {
    // Existing arrays are reused when both sizes fit. If either is larger, all arrays are replaced
    // and their contents lost, including a caller's m_pDiag.
    if (n > m_nCapacityN || m > m_nCapacityM || m_bNoWork) {
        FreeWork();
        if (n <= 0 || m <= 0) return;
        const size_t sn = n, sm = m;
        m_pIpvt = static_cast<int*>(std::malloc(sn * sizeof(int)));
        m_pFvec = static_cast<double*>(std::malloc(sm * sizeof(double)));
        m_pFjac = static_cast<double*>(std::malloc(sn * sm * sizeof(double)));
        for (double** p : {&m_pDiag, &m_pQtf, &m_pWa1, &m_pWa2, &m_pWa3})
            *p = static_cast<double*>(std::malloc(sn * sizeof(double)));
        m_pWa4 = static_cast<double*>(std::malloc(sm * sizeof(double)));
        m_pX = static_cast<double*>(std::malloc(std::max(sm, sn) * sizeof(double)));
        if (!m_pIpvt || !m_pFvec || !m_pFjac || !m_pDiag || !m_pQtf || !m_pWa1 || !m_pWa2 ||
            !m_pWa3 || !m_pWa4 || !m_pX) {
            // All or nothing: after a failed allocation m_bNoWork is 1 again and Solve returns -1.
            FreeWork();
            return;
        }
        m_nCapacityN = n;
        m_nCapacityM = m;
    }
    m_nN = n;
    m_nM = m;
    m_bNoWork = 0;
    m_nCounter = 0;
}

void CDnls1Solver::FreeWork() {
    Release(m_pIpvt);
    Release(m_pFvec);
    Release(m_pFjac);
    Release(m_pDiag);
    Release(m_pQtf);
    Release(m_pWa1);
    Release(m_pWa2);
    Release(m_pWa3);
    Release(m_pWa4);
    Release(m_pX);
    // With capacity 0 and m_bNoWork set, the next AllocWork has to allocate.
    m_nN = m_nM = m_nCapacityN = m_nCapacityM = 0;
    m_nCounter = 0;
    m_bNoWork = 1;
}

// Divides by the degrees of freedom: residuals (1, 1, 2, 2) with n = 2 give sqrt(10 / 2) = 2.24.
double CDnls1Solver::ResidualSigma(const double* fvec, int m, int n) {
    double sum = 0;
    for (int i = 0; i < m; ++i) sum += fvec[i] * fvec[i];
    return std::sqrt(sum / (m - n));
}

// The matrix is column-major with rows as leading dimension: in a 2 x 3 matrix, element (1, 2) is
// at 1 + 2 * 2 = 5.
void CDnls1Solver::PrintMatrix(const double* matrix, int rows, int columns, const char* title) {
    std::printf("%s\n\n", title);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j)
            std::printf("%10.3f  ", matrix[i + static_cast<size_t>(j) * rows]);
        std::printf("\n");
    }
    std::printf("\n");
}

void Dnls1InfoText(const CDnls1Solver& r, char* text) {
    // The caller's buffer must hold this many characters.
    constexpr size_t kSize = 300;
    switch (r.m_nInfo) {
        case 0:
            std::snprintf(text, kSize, "DNLS1: improper input parameters.");
            break;
        case 1:
            std::snprintf(text, kSize,
                          "DNLS1: both actual and predicted relative reductions in the sum of "
                          "squares are at most FTOL=%lg",
                          r.m_dFtol);
            break;
        case 2:
            std::snprintf(text, kSize,
                          "DNLS1: relative error between two consecutive iterates is at most "
                          "XTOL=%lg",
                          r.m_dXtol);
            break;
        case 3:
            std::snprintf(text, kSize,
                          "DNLS1:  both actual and predicted relative reductions in the sum of "
                          "squares are at most FTOL=%lg and relative error between two "
                          "consecutive iterates is at most XTOL=%lg",
                          r.m_dFtol, r.m_dXtol);
            break;
        case 4:
            std::snprintf(text, kSize,
                          "DNLS1: the cosine of the angle between FVEC and any column of the "
                          "Jacobian is at most GTOL=%lg in absolute value.",
                          r.m_dGtol);
            break;
        case 5:
            std::snprintf(text, kSize,
                          "DNLS1: number of calls to FCN for function evaluation has reached its "
                          "limit or executaion has been cancelled");
            break;
        case 6:
            std::snprintf(text, kSize,
                          "DNLS1: FTOL=%lg is too small.  No further reduction in the sum of "
                          "squares is possible.",
                          r.m_dFtol);
            break;
        case 7:
            std::snprintf(text, kSize,
                          "DNLS1: XTOL=%lg is too small.  No further improvement in the "
                          "approximate solution X is possible",
                          r.m_dXtol);
            break;
        case 8:
            std::snprintf(text, kSize,
                          "DNLS1: GTOL=%lg is too small.  FVEC is orthogonal to the columns of "
                          "the Jacobian to machine precision.",
                          r.m_dGtol);
            break;
        // Also taken by a negative code, which means the user function stopped the run.
        default:
            std::snprintf(text, kSize, "DNLS1: No information is available.");
            break;
    }
}

int CDnls1Solver::Solve(CDnls1Solver* record, void* user, double* x, double* sigma, double* stdDev,
                        double* maxResidual, char* text) {
    if (record == nullptr || user == nullptr) return 0;
    CDnls1Solver& r = *record;
    if (r.m_bNoWork) return -1;
    // Here -1 means not set. The defaults are stored in the record, so a later call finds these
    // numbers instead of -1.
    if (r.m_nMaxFev == -1) r.m_nMaxFev = 40000;
    if (r.m_dEpsFcn == -1) r.m_dEpsFcn = 0;
    if (r.m_nIopt == -1) r.m_nIopt = 1;
    if (r.m_nLdfjac == -1) r.m_nLdfjac = r.m_nM;
    if (r.m_nMode == -1) r.m_nMode = 1;
    if (r.m_nPrint == -1) r.m_nPrint = 1;
    if (r.m_dFtol == -1) r.m_dFtol = kSqrtEps;
    if (r.m_dXtol == -1) r.m_dXtol = kSqrtEps;
    if (r.m_dGtol == -1) r.m_dGtol = 0;
    if (r.m_dFactor == -1) r.m_dFactor = 100;
    r.m_nCounter = 0;
    const int n = r.m_nN, m = r.m_nM;
    std::copy(x, x + n, r.m_pX);

    Caller call{&r, {&r, user}};
    // Without a function the info is 0, the same code as for improper input.
    r.m_nInfo = r.m_pFunction != nullptr ? RunDnls1(r, call) : 0;
    if (text != nullptr) Dnls1InfoText(r, text);
    // Copied back whatever the outcome, so a stopped run still delivers its best point so far.
    std::copy(r.m_pX, r.m_pX + n, x);

    // Improper input ends the run before the residuals are ever computed: there is then no
    // sigma and no largest residual to report, only whatever the work array held.
    if (r.m_pFunction != nullptr && r.m_nFev > 0) {
        *sigma = ResidualSigma(r.m_pFvec, m, n);
        double largest = 0;
        for (int i = 0; i < m; ++i) largest = std::max(largest, std::fabs(r.m_pFvec[i]));
        *maxResidual = largest;
    } else {
        *sigma = *maxResidual = kNaN;
    }

    // In row mode the matrix is a packed N x N; otherwise it sits in the top N rows of an M x N
    // array. Readers of m_pFjac need this leading dimension after the call.
    const int ldr = r.m_nIopt == 3 ? n : m;
    // Must follow the sigma computation above, as it evaluates the function again and overwrites
    // fvec and fjac.
    r.m_nCovarianceStatus = r.m_pFunction != nullptr ? Covariance(r, call, ldr) : 0;
    double* c = r.m_pFjac;
    auto at = [&](int i, int j) -> double& { return c[i + static_cast<size_t>(j) * ldr]; };
    if (r.m_nCovarianceStatus != 1) {
        // No covariance: the deviations are not available, the correlations neutral (when
        // an N x N matrix fits the Jacobian's storage: not for fewer residuals than N).
        const bool fits = ldr >= n && static_cast<size_t>(ldr) * n <=
                                          static_cast<size_t>(r.m_nCapacityN) * r.m_nCapacityM;
        for (int i = 0; i < n; ++i) {
            stdDev[i] = kNaN;
            for (int j = 0; j < n && fits; ++j) at(i, j) = i == j ? 1.0 : 0.0;
        }
        return 1;
    }
    for (int i = 0; i < n; ++i) stdDev[i] = std::sqrt(at(i, i));
    // Turns covariances into correlations in place, so the covariances themselves are lost.
    // Variances 4 and 9 with covariance 3 give 3 / (2 * 3) = 0.5, and the diagonal becomes 1.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) at(j, i) /= stdDev[j] * stdDev[i];
    return 1;
}

}  // namespace tarvex
