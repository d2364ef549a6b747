/*
 * Checks the container that holds curve points together with a table of lines, where a line is a
 * first and a last index into the shared point arrays. Tests fill x, y and t, mark both ends of a
 * line with set_line_end, may switch points off through enabled, and then smooth, walk or dump the
 * lines. Smoothing overwrites x and y in place, so the expected values are rebuilt from the loop
 * index.
 */
#include "processing/parametric_spline.h"

#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tarvex {
namespace {

// n points on a zig-zag (x = t, y alternating 0/10), so smoothing visibly moves y.
parametric_spline ZigZag(int n) {
    // The second argument is the number of lines; their ends still have to be set by the test.
    parametric_spline s(n, 2);
    for (int i = 0; i < n; ++i) {
        s.x[i] = i;
        s.y[i] = (i % 2) * 10.0;
        s.t[i] = i;
    }
    return s;
}

TEST(ParametricSpline, ConstructionAndGrowth) {
    // Asking for 0 lines still gives a table of 100, with both ends of each line at -1 for
    // undefined.
    parametric_spline s(10, 0);
    EXPECT_EQ(s.n(), 10);
    EXPECT_EQ(s.capacity(), 100);
    EXPECT_EQ(s.lines_in_use(), 100);
    EXPECT_EQ(s.line(99), std::make_pair(-1, -1));
    EXPECT_EQ(s.smoothing(0), 0.0001);
    EXPECT_EQ(s.grow(99), 1);
    EXPECT_EQ(s.capacity(), 100);
    // Capacity grows in steps of 100, so 250 leads to 300, and the new entries get the default
    // smoothing.
    EXPECT_EQ(s.grow(250), 1);
    EXPECT_EQ(s.capacity(), 300);
    EXPECT_EQ(s.smoothing(299), 0.0001);
    EXPECT_EQ(s.set_line_end(320, 4, 0.5, 1), 1);
    EXPECT_EQ(s.capacity(), 400);
    EXPECT_EQ(s.lines_in_use(), 321);
    EXPECT_EQ(s.line(320), std::make_pair(-1, 4));
    EXPECT_EQ(s.smoothing(320), 0.5);
    EXPECT_EQ(s.set_line_end(-1, 0, 0, 0), 0);
    s.clear_line(320);
    EXPECT_EQ(s.line(320), std::make_pair(-1, -1));
}

TEST(ParametricSpline, OnlyLinesOfMoreThanFivePointsAreSmoothed) {
    parametric_spline s = ZigZag(11);
    s.set_line_end(0, 0, 1.0, 0);
    s.set_line_end(0, 4, 1.0, 1);  // 5 points: left alone
    s.set_line_end(1, 5, 1.0, 0);
    s.set_line_end(1, 10, 1.0, 1);  // 6 points: smoothed
    ASSERT_EQ(s.smooth_lines(-1, -1), 1);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(s.y[i], (i % 2) * 10.0) << i;
    for (int i = 5; i <= 10; ++i) {
        EXPECT_NE(s.y[i], (i % 2) * 10.0) << i;
        EXPECT_NEAR(s.x[i], i, 1e-9) << i;  // x(t) = t is a straight line: unchanged
    }
}

TEST(ParametricSpline, DisabledPointsKeepTheirCoordinatesAndTooFewEnabledLeaveTheLine) {
    parametric_spline s = ZigZag(8);
    s.set_line_end(0, 0, 1.0, 0);
    s.set_line_end(0, 7, 1.0, 1);
    s.enabled[3] = 0;
    s.smooth_lines(0, 0);
    // The disabled point keeps its measured 10 while its enabled neighbour moves, so it is skipped
    // when results are written back.
    EXPECT_EQ(s.y[3], 10.0);
    EXPECT_NE(s.y[2], 0.0);

    parametric_spline few = ZigZag(8);
    few.set_line_end(0, 0, 1.0, 0);
    few.set_line_end(0, 7, 1.0, 1);
    // The line still spans 8 points, but too few of them are enabled for a curve, so nothing in it
    // may change.
    for (int i = 2; i < 8; ++i) few.enabled[i] = 0;  // 2 enabled points remain
    few.smooth_lines(-1, -1);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(few.y[i], (i % 2) * 10.0);
}

TEST(ParametricSpline, IteratorWalksEnabledPointsLineByLine) {
    parametric_spline s(6, 3);
    for (int i = 0; i < 6; ++i) s.x[i] = i;
    s.set_line_end(0, 0, -1, 0);
    s.set_line_end(0, 2, -1, 1);
    // line 1 stays undefined
    s.set_line_end(2, 3, -1, 0);
    s.set_line_end(2, 5, -1, 1);
    s.enabled[1] = 0;
    s.enabled[3] = 0;
    std::vector<std::pair<int, double>> seen;  // (return code, x)
    int lineCursor = 0, pointCursor = -1;
    double x = 0, y = 0;
    // The bound ends the test if the walk never returns -1.
    for (int guard = 0; guard < 50; ++guard) {
        const int rc = s.get_next_point(x, y, lineCursor, pointCursor);
        if (rc == -1) break;
        seen.push_back({rc, pointCursor == -1 ? -1.0 : x});
    }
    const std::vector<std::pair<int, double>> expected = {{0, 0}, {1, 2}, {0, 4}, {1, 5}};
    EXPECT_EQ(seen, expected);
}

TEST(ParametricSpline, DumpWritesEnabledPointsPerLine) {
    test::TempDir dir;
    parametric_spline s(3, 1);
    for (int i = 0; i < 3; ++i) {
        s.x[i] = i + 0.5;
        s.y[i] = 2 * i;
        s.t[i] = 10 * i;
    }
    s.set_line_end(0, 0, -1, 0);
    s.set_line_end(0, 2, -1, 1);
    s.enabled[1] = 0;
    // Success is 0 here, unlike the 1 returned by the setters. A row holds line, point index, x, y
    // and t, and the index is the position in the arrays, so it jumps from 0 to 2 over the
    // disabled point.
    ASSERT_EQ(s.dump(dir / "dump.txt"), 0);
    EXPECT_EQ(test::TempDir::Read(dir / "dump.txt"),
              "0 0 0.500000 0.000000 0.000000\n0 2 2.500000 4.000000 20.000000\n\n\n");
}

}  // namespace
}  // namespace tarvex
