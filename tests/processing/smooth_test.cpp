/*
 * Checks the track cleaner built on the spline smoothing: a first smoothing pass, an optional
 * replacement of spikes judged against that curve, and an optional second pass over the despiked
 * track. Track builds a straight line of points, a test disturbs y and sets the line's parameters,
 * and Compute writes the result to x and y while measuredX and measuredY keep the input. Expected
 * curves come from a second object that runs fewer steps or the plain spline class.
 */
#include "processing/smooth.h"

#include <cmath>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// One line of n points along x (one metre a second) with y = 0, plus whatever the test puts
// on top; the line's range is the whole array.
Smooth Track(int n) {
    Smooth s(n, 100);
    for (int i = 0; i < n; ++i) {
        s.x[i] = i;
        s.y[i] = 0.0;
        s.t[i] = i;
    }
    // A factor of -1 leaves the line's smoothing factor as it is, here at the default. Both ends
    // must be set before the line has parameters to read or change.
    s.set_line_end(0, 0, -1, 0);
    s.set_line_end(0, n - 1, -1, 1);
    return s;
}

TEST(Smooth, NewLinesTakeTheDefaultsAndEmptyLinesHaveNone) {
    Smooth s = Track(10);
    Smooth::LineParams p;
    ASSERT_EQ(s.GetLineParams(0, p), 1);
    EXPECT_EQ(p.factorI, 0.0001);
    EXPECT_EQ(p.factorII, 0.01);
    EXPECT_EQ(p.jump, 10.0);
    EXPECT_EQ(p.smoothI, 1);
    EXPECT_EQ(p.smoothII, 0);
    EXPECT_EQ(p.despike, 0);
    // A line without points is reported by 0, both when reading and when setting parameters.
    EXPECT_EQ(s.GetLineParams(1, p), 0) << "an empty line";
    EXPECT_EQ(s.GetLineParams(-1, p), 0);
    EXPECT_EQ(s.SetLineParams(1, p), 0);
    // A line far beyond the first hundred grows the tables with the defaults.
    ASSERT_EQ(s.set_line_end(250, 0, -1, 0), 1);
    ASSERT_EQ(s.set_line_end(250, 3, -1, 1), 1);
    ASSERT_EQ(s.GetLineParams(250, p), 1);
    EXPECT_EQ(p.jump, 10.0);
    EXPECT_EQ(p.smoothI, 1);
}

TEST(Smooth, DefaultsGiveTheFirstSmoothingCurve) {
    Smooth s = Track(30);
    for (int i = 0; i < 30; ++i) s.y[i] = (i % 2) * 2.0;
    parametric_spline plain(30, 100);
    // The points must be copied before Compute runs, since it overwrites them.
    plain.x = s.x;
    plain.y = s.y;
    plain.t = s.t;
    plain.set_line_end(0, 0, -1, 0);
    plain.set_line_end(0, 29, -1, 1);
    plain.smooth_lines(0, 0);
    ASSERT_EQ(s.Compute(), 1);
    EXPECT_TRUE(s.Computed());
    // Exact equality is intended: both objects must carry out the same arithmetic on the same
    // input.
    EXPECT_EQ(s.y, plain.y);
    EXPECT_EQ(s.x, plain.x);
    EXPECT_EQ(s.measuredY[1], 2.0) << "the measured track is kept";
}

TEST(Smooth, DespikeReplacesAnOutlierByTheMeanOfItsSmoothedNeighbours) {
    Smooth s = Track(30);
    // The spike stands 50 off a flat track, far beyond the default jump of 10 even after the
    // smoothed curve bends towards it.
    s.y[15] = 50.0;
    Smooth::LineParams p;
    s.GetLineParams(0, p);
    p.despike = 1;
    ASSERT_EQ(s.SetLineParams(0, p), 1);
    ASSERT_EQ(s.Compute(), 1);
    // The smoothed curve near the outlier, as the first pass gives it.
    Smooth smoothOnly = Track(30);
    smoothOnly.y[15] = 50.0;
    smoothOnly.Compute();
    // The mean uses the smoothed neighbours, not the measured ones, which would give 0. As the
    // second pass is off, the result is the measured track with this one point replaced.
    EXPECT_DOUBLE_EQ(s.y[15], (smoothOnly.y[14] + smoothOnly.y[16]) / 2.0);
    EXPECT_DOUBLE_EQ(s.x[15], (smoothOnly.x[14] + smoothOnly.x[16]) / 2.0);
    // Points within the jump keep their measured coordinates exactly.
    for (int i : {0, 5, 14, 16, 29}) {
        EXPECT_EQ(s.x[i], static_cast<double>(i)) << i;
        EXPECT_EQ(s.y[i], 0.0) << i;
    }
}

TEST(Smooth, AnOutlierAtTheSecondToLastSlotTakesItsOwnSmoothedPlace) {
    Smooth s = Track(30);
    // Index 28 of 0 to 29. This slot does not take the mean of its neighbours; it falls back to
    // the smoothed curve at the point itself.
    s.y[28] = 50.0;
    Smooth::LineParams p;
    s.GetLineParams(0, p);
    p.despike = 1;
    s.SetLineParams(0, p);
    s.Compute();
    Smooth smoothOnly = Track(30);
    smoothOnly.y[28] = 50.0;
    smoothOnly.Compute();
    EXPECT_EQ(s.y[28], smoothOnly.y[28]);
    EXPECT_EQ(s.x[28], smoothOnly.x[28]);
}

TEST(Smooth, SmoothingTwoRunsOnTheDespikedTrack) {
    Smooth s = Track(30);
    for (int i = 0; i < 30; ++i) s.y[i] = (i % 2) * 2.0;
    Smooth::LineParams p;
    s.GetLineParams(0, p);
    p.despike = 1;
    p.smoothII = 1;
    s.SetLineParams(0, p);
    s.Compute();
    parametric_spline second(30, 100);
    // The zigzag stays within the jump, so despiking changes nothing and the second pass starts
    // from the measured points. They can therefore serve as input for the comparison.
    second.x = s.measuredX;
    second.y = s.measuredY;
    second.t = s.t;
    second.set_line_end(0, 0, 0.01, 0);
    // The -1 keeps the 0.01 given with the first end, which is the second pass's default factor.
    second.set_line_end(0, 29, -1, 1);
    second.smooth_lines(0, 0);
    EXPECT_EQ(s.y, second.y);
    Smooth::LineParams after;
    s.GetLineParams(0, after);
    EXPECT_EQ(after.factorI, 0.0001) << "the factors are swapped back";
    EXPECT_EQ(after.factorII, 0.01);
}

TEST(Smooth, ALineWithoutSmoothingKeepsItsPointsBitForBit) {
    Smooth s = Track(30);
    // Multiples of 0.29 have no exact binary form, so a detour through extra arithmetic would
    // probably show up in the comparison.
    for (int i = 0; i < 30; ++i) s.y[i] = 29.0 / 100.0 * (i % 3);
    const std::vector<double> before = s.y;
    Smooth::LineParams p;
    s.GetLineParams(0, p);
    p.smoothI = 0;
    // Despiking is requested, but without the first pass there is no curve to judge points
    // against, so the track must come back unchanged.
    p.despike = 1;
    s.SetLineParams(0, p);
    ASSERT_EQ(s.Compute(), 1);
    EXPECT_EQ(s.y, before);
    EXPECT_EQ(s.RemoveSpikes(0), 1);
    EXPECT_EQ(s.RemoveSpikes(5), 0) << "an empty line";
}

}  // namespace
}  // namespace tarvex
