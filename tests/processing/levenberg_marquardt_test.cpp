/*
 * Fits small models with known answers through CDnls1Solver and checks the estimates, the messages
 * and the exact order in which the solver calls back. Fit sizes the work arrays, installs
 * Residuals as the callback and runs Solve with a Problem as user data. Residuals finds that
 * Problem through the context, serves the request named by the flag and appends one entry to its
 * log. Tests then read three places: the returned Outcome, the public fields of the solver record
 * and the log. Solve needs AllocWork first, and the matrix it leaves in the record can be read
 * until FreeWork.
 */
#include "processing/levenberg_marquardt.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// A model y = f(t; p) with its gradient, fitted through the solver's function contract.
struct Problem {
    // Parallel arrays: y[i] was observed at t[i]. Fit takes the number of observations from t
    // alone, so both must have the same length.
    std::vector<double> t, y;
    double (*model)(double t, const double* p);
    // Writes one derivative per parameter into g. Under option 2 g is a local array of 8 doubles,
    // so a model here may have at most 8 parameters.
    void (*gradient)(double t, const double* p, double* g);
    std::vector<std::string> log;  // "1", "0", "2", "3:r" per call
    // The -1 default never matches, because the count it is compared with starts at 0 and goes up.
    int cancelAtProgress = -1;     // set MAXFEV to 0 in this progress call (0-based)
    int stopAtCall = -1;           // return a negative IFLAG at this call
    int progressCalls = 0;
};

// The seventh argument changes meaning with the flag: the leading dimension of fjac for flag 2, a
// 1-based row number for flag 3.
void Residuals(int* iflag, int* m, int* n, double* x, double* fvec, double* fjac, int* ldOrRow,
               TDnls1Context* context) {
    auto* p = static_cast<Problem*>(context->pUser);
    // Taken before this call is logged, so it is the 0-based index of the current call, the scale
    // stopAtCall uses.
    const int call = static_cast<int>(p->log.size());
    switch (*iflag) {
        case 0:
            p->log.push_back("0");
            // The callback, not the solver, advances this counter, which lets a test compare it
            // with the number of "0" entries in the log.
            ++context->pSolver->m_nCounter;
            // The old count is compared and then raised, so cancelAtProgress = 0 acts on the first
            // progress call. Cancelling means writing 0 to the evaluation limit in the middle of
            // the run.
            if (p->progressCalls++ == p->cancelAtProgress) context->pSolver->m_nMaxFev = 0;
            break;
        case 1:
            p->log.push_back("1");
            for (int i = 0; i < *m; ++i) fvec[i] = p->model(p->t[i], x) - p->y[i];
            break;
        case 2:
            p->log.push_back("2");
            for (int i = 0; i < *m; ++i) {
                double g[8];
                p->gradient(p->t[i], x, g);
                // Column-major storage: with 10 points, the derivative of point 3 by parameter 1
                // goes to fjac[3 + 1 * 10], that is index 13.
                for (int j = 0; j < *n; ++j) fjac[i + j * *ldOrRow] = g[j];
            }
            break;
        case 3:
            p->log.push_back("3:" + std::to_string(*ldOrRow));
            // Here fjac receives a single row of n adjacent values rather than a full matrix. Row
            // r belongs to observation r - 1.
            p->gradient(p->t[*ldOrRow - 1], x, fjac);
            break;
    }
    // Done after the request has been served, so the values of the stopping call are already
    // written. The solver reports this same negative number in m_nInfo.
    if (call == p->stopAtCall) *iflag = -7;
}

double Exponential(double t, const double* p) { return p[0] * std::exp(-p[1] * t); }
void ExponentialGradient(double t, const double* p, double* g) {
    g[0] = std::exp(-p[1] * t);
    g[1] = -p[0] * t * std::exp(-p[1] * t);
}

// Ten noise-free points, so the least-squares answer is exactly (2, 0.5) with zero residuals.
// Tests that need a residual must disturb y themselves.
Problem ExactExponential() {
    Problem p{{}, {}, Exponential, ExponentialGradient, {}};
    for (int i = 0; i < 10; ++i) p.t.push_back(i), p.y.push_back(2.0 * std::exp(-0.5 * i));
    return p;
}

struct Outcome {
    int result;
    std::vector<double> x, sd;
    double sigma, max;
    std::string text;
};

// Takes the problem by reference, so its log and progress count carry on from one fit to the next,
// while the start vector is a copy. The work arrays stay allocated on return so that the caller
// can inspect m_pFjac.
Outcome Fit(CDnls1Solver& solver, Problem& p, std::vector<double> x, int iopt) {
    solver.AllocWork(static_cast<int>(x.size()), static_cast<int>(p.t.size()));
    EXPECT_EQ(solver.m_bNoWork, 0);
    solver.m_nIopt = iopt;
    solver.m_pFunction = Residuals;
    // The parameters are refined in place, starting from the guess. Sigma and max start at -1, a
    // value neither can take, so a zero or NaN found later was written by Solve.
    Outcome o{0, x, std::vector<double>(x.size()), -1, -1, ""};
    char text[300] = "";
    o.result = CDnls1Solver::Solve(&solver, &p, o.x.data(), &o.sigma, o.sd.data(), &o.max, text);
    o.text = text;
    return o;
}

TEST(LevenbergMarquardt, ExactExponentialForEveryJacobianKindWithDefaults) {
    // The options differ in where the Jacobian comes from: 1 takes differences of residual calls,
    // 2 asks for the full matrix, 3 asks for it row by row.
    for (int iopt : {1, 2, 3}) {
        CDnls1Solver solver;
        Problem p = ExactExponential();
        const Outcome o = Fit(solver, p, {1.0, 0.1}, iopt);
        ASSERT_EQ(o.result, 1);
        EXPECT_NEAR(o.x[0], 2.0, 1e-8) << iopt;
        EXPECT_NEAR(o.x[1], 0.5, 1e-8) << iopt;
        EXPECT_LT(o.sigma, 1e-10) << iopt;
        // Codes 1 to 4 are accepted alike, since which convergence test fires first may depend on
        // the kind of Jacobian.
        EXPECT_GE(solver.m_nInfo, 1) << o.text;
        EXPECT_LE(solver.m_nInfo, 4) << o.text;
        EXPECT_EQ(o.text.rfind("DNLS1: ", 0), 0u) << o.text;
        // The defaults stay in the record.
        EXPECT_EQ(solver.m_nMaxFev, 40000);
        // The number is 2^-26, the square root of the double precision epsilon 2^-52. It is
        // exactly representable, so comparing for equality is sound.
        EXPECT_EQ(solver.m_dFtol, 1.4901161193847656e-08);
        EXPECT_EQ(solver.m_dXtol, 1.4901161193847656e-08);
        EXPECT_EQ(solver.m_dGtol, 0.0);
        EXPECT_EQ(solver.m_dFactor, 100.0);
        EXPECT_EQ(solver.m_nMode, 1);
        EXPECT_EQ(solver.m_nPrint, 1);
        // The field holds the number of points for option 3 too, although that option stores its
        // matrix with the number of parameters as leading dimension.
        EXPECT_EQ(solver.m_nLdfjac, 10);
        EXPECT_EQ(solver.m_dEpsFcn, 0.0);
        solver.FreeWork();
    }
}

TEST(LevenbergMarquardt, CertifiedMisra1a) {
    Problem p{{77.6, 114.9, 141.1, 190.8, 239.9, 289.0, 332.8, 378.4, 434.8, 477.3, 536.8, 593.1,
               689.1, 760.0},
              {10.07, 14.73, 17.94, 23.93, 29.61, 35.18, 40.02, 44.82, 50.76, 55.05, 61.01, 66.40,
               75.47, 81.78},
              [](double t, const double* b) { return b[0] * (1 - std::exp(-b[1] * t)); },
              [](double t, const double* b, double* g) {
                  g[0] = 1 - std::exp(-b[1] * t);
                  g[1] = b[0] * t * std::exp(-b[1] * t);
              },
              {}};
    for (int iopt : {1, 2, 3}) {
        CDnls1Solver solver;
        // Tighter than the defaults (which stop at about 1e-8 relative in the parameters),
        // so the certified optimum is reached to 8 significant digits.
        solver.m_dFtol = solver.m_dXtol = 1e-12;
        // One Problem serves the three fits, so the log of the previous fit has to go first.
        p.log.clear();
        const Outcome o = Fit(solver, p, {500, 1e-4}, iopt);
        ASSERT_EQ(o.result, 1);
        // Forward differences (option 1) carry about sqrt(eps) of error in the Jacobian.
        const double xTolerance = iopt == 1 ? 1e-8 : 5e-9;
        // Dividing by the certified value makes the tolerance relative. An absolute 5e-9 would be
        // weak for the second parameter, about 5.5e-4, where it allows a relative error near 1e-5.
        EXPECT_NEAR(o.x[0] / 2.3894212918e+02, 1.0, xTolerance) << iopt << " " << o.text;
        EXPECT_NEAR(o.x[1] / 5.5015643181e-04, 1.0, xTolerance) << iopt;
        EXPECT_NEAR(o.sigma / 1.0187876330e-01, 1.0, 5e-9) << iopt;
        // Sigma squared is the residual sum of squares over the degrees of freedom, 14 points less
        // 2 parameters, so multiplying by 12 gives the sum back.
        EXPECT_NEAR(o.sigma * o.sigma * 12 / 1.2455138894e-01, 1.0, 5e-9) << iopt;
        // The deviations are computed from the Jacobian itself, so the error of forward
        // differences reaches them directly and needs a wider margin than the parameters do.
        const double sdTolerance = iopt == 1 ? 1e-6 : 5e-9;
        EXPECT_NEAR(o.sd[0] / 2.7070075241e+00, 1.0, sdTolerance) << iopt;
        EXPECT_NEAR(o.sd[1] / 7.2668688436e-06, 1.0, sdTolerance) << iopt;
        // After the fit m_pFjac holds the correlation matrix. Element (0, 1) sits one leading
        // dimension in: index 2 when rows were supplied, index 14 otherwise. Element (1, 0) is at
        // index 1 in both layouts.
        const int ld = iopt == 3 ? 2 : 14;
        EXPECT_NEAR(solver.m_pFjac[1], -0.99878, 1e-5);  // correlation (1, 0)
        EXPECT_NEAR(solver.m_pFjac[ld], -0.99878, 1e-5);
        EXPECT_DOUBLE_EQ(solver.m_pFjac[0], 1.0);
        solver.FreeWork();
    }
}

TEST(LevenbergMarquardt, CallSequenceAndCountsPerJacobianKind) {
    struct Case {
        int iopt;
        const char* firstIteration;  // calls after the initial "1"
    };
    const Case cases[] = {
        {1, "0 1 1 1"},  // progress, then 2 difference columns, trial
        {2, "0 2 1 1"},  // progress, Jacobian, check evaluation, trial
        {3, "0 3:1 1 3:2 3:3 3:4 3:5 3:6 3:7 3:8 3:9 3:10 1"},
    };
    for (const Case& c : cases) {
        CDnls1Solver solver;
        Problem p = ExactExponential();
        const Outcome o = Fit(solver, p, {1.0, 0.1}, c.iopt);
        ASSERT_EQ(o.result, 1);
        std::string joined;
        // Starts at 1 because the first entry, the evaluation at the starting point, is checked on
        // its own below.
        for (size_t k = 1; k < p.log.size(); ++k) joined += (k > 1 ? " " : "") + p.log[k];
        EXPECT_EQ(p.log[0], "1");
        EXPECT_EQ(joined.rfind(c.firstIteration, 0), 0u) << c.iopt << ": " << joined;
        // Count what the run made before the covariance step re-evaluates.
        int evaluations = 0, jacobians = 0, progress = 0, rowsSeen = 0;
        // The covariance step evaluates the residuals once and then rebuilds the Jacobian: 1 + 10
        // rows, 1 + 1 matrix, or 1 + 2 difference columns. These calls are not in the solver's own
        // counts, so they are cut off the end of the log.
        const size_t covarianceCalls = c.iopt == 3 ? 11 : c.iopt == 2 ? 2 : 3;
        const size_t runCalls = p.log.size() - covarianceCalls;
        for (size_t k = 0; k < runCalls; ++k) {
            if (p.log[k] == "1") ++evaluations;
            if (p.log[k] == "2") ++jacobians;
            if (p.log[k] == "0") ++progress;
            // A Jacobian delivered by rows counts once, however many rows it has. Row 1 opens each
            // pass, so its entries give the number of passes.
            if (p.log[k] == "3:1") ++rowsSeen;
        }
        EXPECT_EQ(p.log[runCalls - 1], "0") << "the run ends with a progress call";
        EXPECT_EQ(solver.m_nFev, evaluations) << c.iopt;
        // Option 1 reports no Jacobian evaluations: its difference columns are residual calls and
        // are included in m_nFev.
        EXPECT_EQ(solver.m_nJev, c.iopt == 2 ? jacobians : c.iopt == 3 ? rowsSeen : 0) << c.iopt;
        EXPECT_EQ(solver.m_nCounter, progress);
    }
}

TEST(LevenbergMarquardt, CancelFromTheFirstProgressCall) {
    CDnls1Solver solver;
    Problem p = ExactExponential();
    // The limit drops to 0 during the first progress call, but the solver does not stop there. It
    // finishes the Jacobian and one trial step, makes its final progress call and still computes
    // the covariance.
    p.cancelAtProgress = 0;
    const Outcome o = Fit(solver, p, {1.0, 0.1}, 3);
    EXPECT_EQ(solver.m_nInfo, 5);
    EXPECT_EQ(o.text,
              "DNLS1: number of calls to FCN for function evaluation has reached its limit or "
              "executaion has been cancelled");
    // Initial residuals, progress, first row, then the check evaluation that the first iteration
    // places between rows 1 and 2.
    std::vector<std::string> expected{"1", "0", "3:1", "1"};
    for (int r = 2; r <= 10; ++r) expected.push_back("3:" + std::to_string(r));
    expected.insert(expected.end(), {"1", "0", "1"});  // trial, final progress, covariance F
    for (int r = 1; r <= 10; ++r) expected.push_back("3:" + std::to_string(r));
    EXPECT_EQ(p.log, expected);
}

TEST(LevenbergMarquardt, ExactStartStopsOnTheGradientTest) {
    CDnls1Solver solver;
    Problem p = ExactExponential();
    const Outcome o = Fit(solver, p, {2.0, 0.5}, 2);
    EXPECT_EQ(solver.m_nInfo, 4);
    // Exact zero is right here: model and data evaluate the same expression on the same doubles,
    // so the residuals vanish without rounding. A zero residual vector also meets the gradient
    // test with its default limit of 0.
    EXPECT_EQ(o.sigma, 0.0);
    EXPECT_EQ(o.max, 0.0);
    EXPECT_EQ(o.text,
              "DNLS1: the cosine of the angle between FVEC and any column of the Jacobian is at "
              "most GTOL=0 in absolute value.");
    EXPECT_EQ(o.x, (std::vector<double>{2.0, 0.5}));
}

TEST(LevenbergMarquardt, ImproperInputAndStoppedRuns) {
    struct Case {
        // A -1 in ldfjac, maxfev or factor is accepted as a request for the default: the last case
        // passes it in all three and still runs up to its fourth call.
        int iopt, ldfjac, maxfev;
        double factor;
        int stopAt;
        int info;
        const char* text;
    };
    const Case cases[] = {
        {4, -1, -1, -1, -1, 0, "DNLS1: improper input parameters."},
        {1, 5, -1, -1, -1, 0, "DNLS1: improper input parameters."},    // LDFJAC < M
        {3, 400, -1, -1, -1, 0, "DNLS1: improper input parameters."},  // beyond the arrays
        {1, -1, -1, -2, -1, 0, "DNLS1: improper input parameters."},   // FACTOR <= 0
        {1, -1, 0, -1, -1, 0, "DNLS1: improper input parameters."},    // MAXFEV <= 0
        {1, -1, -1, -1, 3, -7, "DNLS1: No information is available."},
    };
    for (const Case& c : cases) {
        CDnls1Solver solver;
        solver.m_nLdfjac = c.ldfjac;
        solver.m_nMaxFev = c.maxfev;
        solver.m_dFactor = c.factor;
        Problem p = ExactExponential();
        // Index 3 is the fourth call. For option 1 the log reads 1, 0, 1, 1, so the run breaks off
        // in the second difference column.
        p.stopAtCall = c.stopAt;
        const Outcome o = Fit(solver, p, {1.0, 0.1}, c.iopt);
        // Solve returns 1 even for refused input; the reason is found in m_nInfo and the text. The
        // other return values concern missing arguments or missing work arrays.
        EXPECT_EQ(o.result, 1);
        EXPECT_EQ(solver.m_nInfo, c.info) << c.iopt << " " << c.ldfjac;
        EXPECT_EQ(o.text, c.text);
        if (c.info == 0) {
            EXPECT_EQ(o.x, (std::vector<double>{1.0, 0.1}));
            // No residual was computed: sigma and the largest residual are not available.
            EXPECT_TRUE(std::isnan(o.sigma)) << o.sigma;
            EXPECT_TRUE(std::isnan(o.max)) << o.max;
        } else {
            // The stopped run had already evaluated the residuals at the start, so a largest
            // residual exists.
            EXPECT_FALSE(std::isnan(o.max));
        }
    }
    // M < N is improper too.
    CDnls1Solver solver;
    Problem p = ExactExponential();
    // One point for two parameters.
    p.t.resize(1), p.y.resize(1);
    const Outcome few = Fit(solver, p, {1.0, 0.1}, 1);
    EXPECT_EQ(few.text, "DNLS1: improper input parameters.");
    EXPECT_TRUE(std::isnan(few.sigma) && std::isnan(few.max));

    // An improper run after a good one on the same record does not report the residuals
    // the good one left behind.
    CDnls1Solver reused;
    Problem noisy = ExactExponential();
    // Without this shift the good fit would leave residuals near zero, and stale values would be
    // hard to tell from fresh ones.
    noisy.y[3] += 0.5;
    const Outcome good = Fit(reused, noisy, {1.0, 0.1}, 1);
    ASSERT_GT(good.max, 0.0);
    reused.m_dFactor = -2;
    const Outcome bad = Fit(reused, noisy, {1.0, 0.1}, 1);
    EXPECT_EQ(reused.m_nInfo, 0);
    EXPECT_TRUE(std::isnan(bad.sigma) && std::isnan(bad.max)) << bad.sigma << " " << bad.max;
}

TEST(LevenbergMarquardt, SingularCovarianceGivesUnavailableDeviations) {
    // Two parameters that only appear as their sum: J has two equal columns.
    Problem p{{0, 1, 2, 3},
              {1, 3, 5, 7.5},
              [](double t, const double* b) { return (b[0] + b[1]) * t + 1; },
              [](double t, const double*, double* g) { g[0] = g[1] = t; },
              {}};
    CDnls1Solver solver;
    const Outcome o = Fit(solver, p, {0.5, 0.5}, 2);
    // Status 2 marks the singular case. The best slope is 29.5 / 14, about 2.11, which leaves real
    // residuals, so the NaN deviations come from the singular matrix and not from a zero sigma.
    EXPECT_EQ(solver.m_nCovarianceStatus, 2);
    EXPECT_TRUE(std::isnan(o.sd[0]));
    EXPECT_TRUE(std::isnan(o.sd[1]));
    // The identity matrix takes the place of the correlations that cannot be computed.
    EXPECT_EQ(solver.m_pFjac[0], 1.0);
    EXPECT_EQ(solver.m_pFjac[1], 0.0);
    EXPECT_EQ(solver.m_pFjac[4], 0.0);  // leading dimension M = 4
    EXPECT_EQ(solver.m_pFjac[5], 1.0);
}

TEST(LevenbergMarquardt, RecordHandling) {
    CDnls1Solver solver;
    double x[2] = {1, 2}, sd[2], sigma, max;
    Problem p = ExactExponential();
    // A record without work arrays gives -1, while a null record or null user data gives 0. These
    // calls pass no text buffer and leave x alone.
    EXPECT_EQ(CDnls1Solver::Solve(&solver, &p, x, &sigma, sd, &max, nullptr), -1);  // no work
    EXPECT_EQ(CDnls1Solver::Solve(nullptr, &p, x, &sigma, sd, &max, nullptr), 0);
    solver.AllocWork(2, 10);
    EXPECT_EQ(CDnls1Solver::Solve(&solver, nullptr, x, &sigma, sd, &max, nullptr), 0);
    EXPECT_EQ(x[0], 1);

    // Kept to show that a smaller request reuses the arrays and changes just the two sizes.
    double* fjac = solver.m_pFjac;
    solver.AllocWork(1, 5);  // smaller: same arrays
    EXPECT_EQ(solver.m_pFjac, fjac);
    EXPECT_EQ(solver.m_nN, 1);
    EXPECT_EQ(solver.m_nM, 5);
    solver.AllocWork(3, 20);  // larger: new arrays
    EXPECT_EQ(solver.m_bNoWork, 0);
    EXPECT_EQ(solver.m_nM, 20);
    solver.FreeWork();
    EXPECT_EQ(solver.m_bNoWork, 1);
    EXPECT_EQ(solver.m_pFjac, nullptr);

    const double nan[] = {1.0, NAN, 2.0};
    // Comparisons with NaN are false, so a norm that sorts components by magnitude could lose one.
    // It has to reach the result.
    EXPECT_TRUE(std::isnan(Dnls1Norm(3, nan)));
    // The squares, near 1e401, exceed the double range of about 1.8e308, so the norm must scale
    // before squaring. The values form a 3-4-5 triangle.
    const double big[] = {3e200, 4e200};
    EXPECT_DOUBLE_EQ(Dnls1Norm(2, big), 5e200);
}

TEST(LevenbergMarquardt, PrintMatrixLayout) {
    // Rows are printed across, so the first output line shows a[0] and a[2]. Each number takes ten
    // columns with three decimals, followed by two spaces.
    const double a[] = {1, 2, 3, 4};  // column-major 2 x 2
    testing::internal::CaptureStdout();
    CDnls1Solver::PrintMatrix(a, 2, 2, "C");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "C\n\n     1.000       3.000  \n     2.000       4.000  \n\n");
}

}  // namespace
}  // namespace tarvex
