/*
 * Tests CCleanLine in its two uses: collecting one line in stop mode and smoothing it, and
 * scanning a stream of points to count lines and propose a direction and a cell size. Smoothing
 * tests follow one path: StopModeLine fills a line, Analyze works on it, and GetResult hands out
 * pointers to the points that remain. Scans instead end with EndLine before GetScanResult is read.
 * LineAzimuth is tested on its own.
 */
#include "processing/destripe/clean_line.h"

#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

// Places the values at x = 0, 1, 2 and so on with y = 0 and line number 1, and checks that each
// point is taken, which AddPoint reports as 0. Init comes before the setters.
CCleanLine StopModeLine(const std::vector<double> &values, double dynamicRange = 1.0) {
    CCleanLine line;
    line.Init();
    line.SetStopAtLineEnd(1);
    line.SetSplitDistance(-1);
    line.SetDynamicRange(dynamicRange);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(line.AddPoint(static_cast<double>(i), 0, values[i], 1), 0);
    return line;
}

std::vector<double> Alternating(int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(i % 2 ? 5.0 : 0.0);
    return v;
}

TEST(CleanLine, AlternatingValuesSmoothOverSevenPoints) {
    CCleanLine line = StopModeLine(Alternating(20));
    ASSERT_EQ(line.Analyze(), 0);
    EXPECT_EQ(line.halfWindow(), 3);
    EXPECT_EQ(line.medianGap(), 2.0);
    EXPECT_EQ(line.meanSpacing(), 1.0);
    const double *x = nullptr, *y = nullptr, *v = nullptr;
    ASSERT_EQ(line.GetResult(&x, &y, &v), 14);
    EXPECT_EQ(x[0], 3.0);  // point h = 3 is the first returned; it is a maximum (5)
    // The window over points 0 to 6 has mean 15/7, so the value 5 deviates by d = 20/7. Keeping
    // the share d / (d + 1) = 20/27 of it, with the dynamic range of 1, gives 15/7 + 20/7 * 20/27
    // = 115/27. The next point mirrors this: mean 20/7, value 0, result 20/27.
    EXPECT_NEAR(v[0], 115.0 / 27.0, 1e-9);
    EXPECT_NEAR(v[1], 20.0 / 27.0, 1e-9);
}

TEST(CleanLine, LargeDeviationsKeepTheirValueSmallOnesGoToTheMean) {
    std::vector<double> values = Alternating(21);
    values[10] = 0.0 + 100.0;  // far above its window mean
    CCleanLine line = StopModeLine(values);
    line.Analyze();
    const double *x = nullptr, *y = nullptr, *v = nullptr;
    const int n = line.GetResult(&x, &y, &v);
    ASSERT_GT(n, 10 - line.halfWindow());
    // Results start at input point h, hence the shift. With h = 3 the window mean is 120/7, about
    // 17, and nearly all of the deviation of 83 is kept.
    EXPECT_GT(v[10 - line.halfWindow()], 90.0);
}

TEST(CleanLine, ShortOrUnsmoothableLinesAreHandledWithoutAWindow) {
    const double *x = nullptr, *y = nullptr, *v = nullptr;
    // n <= 2h: nothing is returned.
    CCleanLine shortLine = StopModeLine(Alternating(6));
    shortLine.Analyze();
    EXPECT_EQ(shortLine.GetResult(&x, &y, &v), 0);
    // One maximum, a single point, all points at one place: every point as it is.
    for (const auto &values : {std::vector<double>{1, 2, 5, 2, 1}, std::vector<double>{4}}) {
        CCleanLine line = StopModeLine(values);
        EXPECT_EQ(line.Analyze(), 0);
        ASSERT_EQ(line.GetResult(&x, &y, &v), static_cast<int>(values.size()));
        EXPECT_EQ(v[0], values[0]);
        EXPECT_FALSE(line.smoothed());
    }
    CCleanLine samePlace;
    samePlace.Init();
    samePlace.SetStopAtLineEnd(1);
    // Ten points without any spacing between them must come back in full.
    for (double value : Alternating(10)) samePlace.AddPoint(1, 1, value, 1);
    samePlace.Analyze();
    EXPECT_EQ(samePlace.GetResult(&x, &y, &v), 10);
}

TEST(CleanLine, ADynamicRangeOfZeroOrBelowLeavesTheLineAsItWas) {
    // Values that sit on their window mean make 0 / 0 at a range of 0.
    std::vector<double> values = Alternating(20);
    values[9] = values[10] = 2.5;
    for (double range : {0.0, -1.0, -2.5, -1e9}) {
        CCleanLine line = StopModeLine(values, range);
        EXPECT_EQ(line.Analyze(), 0);
        EXPECT_FALSE(line.smoothed()) << range;
        const double *x = nullptr, *y = nullptr, *v = nullptr;
        // All 20 points return, not the 14 of a smoothed line, because no window cuts off the
        // ends.
        ASSERT_EQ(line.GetResult(&x, &y, &v), 20) << range;
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(v[i], values[static_cast<std::size_t>(i)]) << range << " " << i;
    }
}

TEST(CleanLine, StopModeReportsANewLineWithoutTakingThePoint) {
    CCleanLine line = StopModeLine({1, 2, 3});
    // The changed line number alone ends the line, and count() stays at 3.
    EXPECT_EQ(line.AddPoint(3, 0, 4, 2), 1);
    EXPECT_EQ(line.count(), 3);
    line.SetSplitDistance(10);
    EXPECT_EQ(line.AddPoint(15, 0, 4, 1), 1);
    // The step from x = 2 is exactly 10, which does not exceed the split distance; the step of 13
    // to x = 15 did.
    EXPECT_EQ(line.AddPoint(12, 0, 4, 1), 0);
}

TEST(CleanLine, ScanningSplitsAtLongStepsAndProposesTheCrossLineDirection) {
    CCleanLine scan;
    scan.Init();
    scan.SetSplitDistance(10);
    for (double x : {0.0, 2.0, 4.0, 19.0, 21.0, 23.0}) scan.AddPoint(x, 5, 0, 0);
    // Closes the last line, which no following point would end.
    scan.EndLine();
    int lines = 0;
    double azimuth = 0, cell = 0, xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    scan.GetScanResult(&lines, &azimuth, &cell, &xmin, &ymin, &xmax, &ymax);
    EXPECT_EQ(lines, 2);      // the jump of 15 starts a new line at x = 19
    EXPECT_EQ(azimuth, 0.0);  // east-west lines: destripe northward
    EXPECT_EQ(cell, 2.0);
    EXPECT_EQ(xmin, 0.0);
    EXPECT_EQ(xmax, 23.0);

    CCleanLine northSouth;
    northSouth.Init();
    for (int line = 0; line < 2; ++line)
        for (double y : {0.0, 1.0, 2.0, 3.0}) northSouth.AddPoint(line * 5.0, y, 0, line);
    // Here the change of line number separates the lines, as no split distance was set.
    northSouth.EndLine();
    northSouth.GetScanResult(&lines, &azimuth, &cell, &xmin, &ymin, &xmax, &ymax);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(azimuth, 90.0);
}

TEST(LineAzimuthTest, FoldsTheDirectionIntoMinus90To90) {
    const double x[] = {0, 1, 2}, diagonal[] = {0, 1, 2}, flat[] = {3, 3, 3};
    double azimuth = 1;
    EXPECT_EQ(LineAzimuth(x, diagonal, 3, &azimuth), 1);
    EXPECT_NEAR(azimuth, 45.0, 1e-9);
    EXPECT_EQ(LineAzimuth(x, flat, 3, &azimuth), 1);
    // An east-west line could be 90 or -90; the lower end is the one used.
    EXPECT_EQ(azimuth, -90.0);
    // With all x equal the function returns 0 but still writes an azimuth of 0, replacing the -90
    // left from the call before.
    EXPECT_EQ(LineAzimuth(flat, x, 3, &azimuth), 0);
    EXPECT_EQ(azimuth, 0.0);
}

}  // namespace
}  // namespace tarvex
