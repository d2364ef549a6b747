/*
 * Checks the cubic smoothing spline against values worked out by hand and against properties that
 * hold for any data. A call fills arrays with one entry per knot, and on interval i the curve is
 * value + slope * u + halfCurvature * u^2 + cubic * u^3, with u measured from knot i. The weight p
 * balances closeness to the data against smoothness: an infinite weight interpolates, a tiny one
 * tends to a straight line. The abscissas are passed as a changeable vector because the routine
 * may repair them.
 */
#include "processing/smoothing_spline.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(SmoothingSpline, NaturalSplineThroughThreePointsMatchesHandWorkedValue) {
    // gamma_1 = -3 from (2/3) gamma = -2; on [0,1] g = 1.5u - 0.5u^3, so g(0.5) = 0.6875.
    std::vector<double> x{0, 1, 2}, y{0, 1, 0};
    SplineCoefficients s;
    // An infinite weight makes the 6/p term vanish, leaving the plain interpolation equations.
    ASSERT_TRUE(smoothing_spline(x, y, std::numeric_limits<double>::infinity(), s));
    EXPECT_NEAR(s.Evaluate(0, 0.5), 0.6875, 1e-12);
    EXPECT_NEAR(s.slope[0], 1.5, 1e-12);
    // Half of gamma_1 = -3, since the coefficient of u^2 is half the second derivative.
    EXPECT_NEAR(s.halfCurvature[1], -1.5, 1e-12);
    EXPECT_NEAR(s.slope[2], -1.5, 1e-12);  // slope at the right end
    // A very large finite weight gets there too.
    ASSERT_TRUE(smoothing_spline(x, y, 1e12, s));
    EXPECT_NEAR(s.Evaluate(0, 0.5), 0.6875, 1e-9);
}

TEST(SmoothingSpline, UnitWeightGivesHandWorkedSmoothedValues) {
    // (2/3 + 6/p) gamma = -2 with p = 1: gamma = -0.3; a = y - Q gamma.
    std::vector<double> x{0, 1, 2}, y{0, 1, 0};
    SplineCoefficients s;
    ASSERT_TRUE(smoothing_spline(x, y, 1.0, s));
    // The middle equation is (20/3) gamma = -2. Q holds the second difference 1, -2, 1, so the
    // values are 0 + 0.3, 1 - 0.6 and 0 + 0.3.
    EXPECT_NEAR(s.value[0], 0.3, 1e-12);
    EXPECT_NEAR(s.value[1], 0.4, 1e-12);
    EXPECT_NEAR(s.value[2], 0.3, 1e-12);
}

TEST(SmoothingSpline, CurveIsContinuousWithContinuousSlopeAtEveryKnot) {
    std::vector<double> x{0, 0.5, 2, 3, 4.5, 5, 7}, y{3, -1, 4, 1, 5, -9, 2};
    SplineCoefficients s;
    ASSERT_TRUE(smoothing_spline(x, y, 0.3, s));
    // The spacing is uneven on purpose, so a mix-up between neighbouring interval lengths would
    // show. The last knot starts no interval, which is why the loop stops one short.
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        const double h = x[i + 1] - x[i];
        EXPECT_NEAR(s.Evaluate(i, h), s.value[i + 1], 1e-9) << i;
        const double slopeAtEnd = s.slope[i] + 2 * s.halfCurvature[i] * h + 3 * s.cubic[i] * h * h;
        EXPECT_NEAR(slopeAtEnd, s.slope[i + 1], 1e-9) << i;
    }
    // The natural end condition, curvature zero at both ends, is set rather than computed, so it
    // is compared exactly.
    EXPECT_EQ(s.halfCurvature.front(), 0.0);
    EXPECT_EQ(s.halfCurvature.back(), 0.0);
}

TEST(SmoothingSpline, StraightLineComesBackExactlyForAnyWeight) {
    // A straight line has zero second differences, so gamma is zero and the weight drops out of
    // the result.
    for (double p : {1e-6, 0.0001, 1.0, 1e6}) {
        std::vector<double> x{0, 1, 2.5, 3, 7, 8}, y;
        for (double xi : x) y.push_back(2 * xi - 5);
        SplineCoefficients s;
        ASSERT_TRUE(smoothing_spline(x, y, p, s));
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_NEAR(s.value[i], y[i], 1e-9) << p;
            EXPECT_NEAR(s.slope[i], 2.0, 1e-9) << p;
        }
    }
}

TEST(SmoothingSpline, SmallWeightTendsToTheLeastSquaresLine) {
    std::vector<double> x{0, 1, 2, 3}, y{0, 2, 0, 2};  // least-squares line 0.4 + 0.4x
    SplineCoefficients s;
    ASSERT_TRUE(smoothing_spline(x, y, 1e-9, s));
    // The means are 1.5 and 1, Sxy = 2 and Sxx = 5, which gives slope 0.4 and intercept 1 - 0.4 *
    // 1.5 = 0.4.
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(s.value[i], 0.4 + 0.4 * x[i], 1e-6);
}

TEST(SmoothingSpline, InnerRepeatedAbscissaIsRepairedWithOneMessage) {
    std::vector<double> x{0, 1, 1, 3}, y{0, 1, 2, 3};
    SplineCoefficients s;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(smoothing_spline(x, y, 1.0, s));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Duplicate time!\n");
    // The first of the two equal abscissas moves to the midpoint of its neighbours, (0 + 1) / 2.
    // The caller's vector is changed, so later use of x sees the repaired value.
    EXPECT_EQ(x[1], 0.5);
}

TEST(SmoothingSpline, DegenerateInputComesBackUnsmoothedWithoutNaN) {
    struct Case {
        std::vector<double> x, y;
    };
    // An equal pair at either end is not repaired like an inner one, and fewer than three points
    // leave no inner knot to solve for.
    const Case cases[] = {
        {{}, {}},
        {{4}, {7}},
        {{0, 2}, {1, 5}},
        {{1, 1, 2, 3}, {1, 2, 3, 5}},  // repeated first abscissa
        {{0, 1, 2, 2}, {1, 2, 3, 5}},  // repeated last abscissa
        {{3, 2, 1, 0}, {1, 5, 2, 3}},  // decreasing
        {{0, 2, 1, 3}, {1, 5, 2, 3}},  // out of order
    };
    for (const Case& c : cases) {
        // A copy, because the routine takes x by non-const reference.
        std::vector<double> x = c.x;
        SplineCoefficients s;
        EXPECT_FALSE(smoothing_spline(x, c.y, 1.0, s));
        ASSERT_EQ(s.value.size(), c.y.size());
        for (std::size_t i = 0; i < c.y.size(); ++i) {
            // On failure the coefficients are still filled: the values are the input and the
            // curvature terms are zero, so evaluating gives straight pieces instead of NaN.
            EXPECT_EQ(s.value[i], c.y[i]);
            EXPECT_TRUE(std::isfinite(s.slope[i]));
            EXPECT_EQ(s.halfCurvature[i], 0.0);
            EXPECT_EQ(s.cubic[i], 0.0);
        }
    }
    std::vector<double> x{0, 2}, y{1, 5};
    SplineCoefficients s;
    smoothing_spline(x, y, 1.0, s);
    // With two points the slope is (5 - 1) / (2 - 0), so the curve is the line joining them.
    EXPECT_EQ(s.slope[0], 2.0);  // chord slope
}

}  // namespace
}  // namespace tarvex
