// The least-squares local-to-global transform and its points file.
#include "positioning/transforms/coordinate_transform.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tool_run.h"
#include "positioning/transforms/reference_points_files.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Four rectangle corners shifted by (1000, 2000).
CCoordinateTransform ShiftedRectangle() {
    CCoordinateTransform t;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 50.0}, {0.0, 50.0}})
        t.AddPoint(x + 1000, y + 2000, x, y);
    return t;
}

TEST(CoordinateTransform, APureShiftFitsExactlyWithUnitScaleAboutTheCentre) {
    CCoordinateTransform t = ShiftedRectangle();
    std::string text;
    ASSERT_EQ(t.Solve(text, 0), 1) << text;
    // The fit leaves rounding noise in the zero coefficients, so only the shape and the
    // unit ones are compared as text.
    EXPECT_EQ(text.substr(0, 38), "Pseudo-polynomial transformation\r\nX = ");
    EXPECT_NE(text.find("*xy + 1.0000*x + "), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nY = "), std::string::npos);
    EXPECT_NE(text.find("*x + 1.0000*y + "), std::string::npos) << text;
    for (int i = 0; i < 4; ++i) {
        double gx = 0, gy = 0, fx = 0, fy = 0;
        ASSERT_EQ(t.GetPoint(i, gx, gy, fx, fy), 1);
        EXPECT_NEAR(gx - fx, 0, 1e-9);
        EXPECT_NEAR(gy - fy, 0, 1e-9);
    }
    double X = 0, Y = 0;
    ASSERT_EQ(t.Transform(X, Y, 30, 20), 1);
    EXPECT_NEAR(X, 1030, 1e-9);
    EXPECT_NEAR(Y, 2020, 1e-9);
    ASSERT_EQ(t.Solve(text, 1), 1);
    EXPECT_NE(text.find("*xy + 1.000000*x + "), std::string::npos) << text;
}

TEST(CoordinateTransform, EveryChangeOfThePointsDropsTheSolution) {
    CCoordinateTransform t = ShiftedRectangle();
    std::string text;
    ASSERT_EQ(t.Solve(text, 0), 1);
    t.AddPoint(1050, 2025, 50, 25);
    EXPECT_FALSE(t.HasSolution());
    ASSERT_EQ(t.Solve(text, 0), 1);  // five points refit
    t.RemovePoint(4);
    t.RemovePoint(0);
    double gx, gy, fx, fy, X, Y;
    EXPECT_EQ(t.GetPoint(0, gx, gy, fx, fy), 0);
    EXPECT_EQ(t.Transform(X, Y, 0, 0), 0);
    EXPECT_EQ(t.Solve(text, 0), 0);
    EXPECT_EQ(text, "CCoordinateTransform::Solve : Not enough points for solution");
    t.RemovePoint(7);  // out of range: nothing
    EXPECT_EQ(t.GetPointCount(), 3);
}

TEST(CoordinateTransform, PointsFileRoundTripsTypedColumnsAndSkipsTextInNumbers) {
    test::TempDir dir(true);
    const std::string path = (dir / "points.txt").string();
    const std::vector<TPointsRow> rows = {
        {"1000", "2000", "0", "0", "0.00", "0.00", "0.00"},
        {"1100.5", "2000", "100.5", "0", "", "", ""},
        {"12.5m", "2050", "0", "50", "", "", ""},  // saved, but does not read back as numbers
    };
    ASSERT_TRUE(WritePointsFile(path, rows));
    EXPECT_EQ(
        test::TempDir::Read(path),
        "# X_GLOBAL Y_GLOBAL X_LOCAL Y_LOCAL DX DY Distance \r\n"
        "1000 2000 0 0 0.00 0.00 0.00 \r\n1100.5 2000 100.5 0    \r\n12.5m 2050 0 50    \r\n");
    std::vector<TPointsFileRow> read;
    std::vector<std::string> told;
    ToolRun run([&](const std::string& text) { told.push_back(text); });
    ASSERT_TRUE(ReadPointsFile(path, read, run));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].texts, (std::array<std::string, 4>{"1100.5", "2000", "100.5", "0"}));
    EXPECT_DOUBLE_EQ(read[1].point.localX, 100.5);
    // The line left out is told by the run of the command that reads the file, not the reader.
    EXPECT_TRUE(told.empty());
    run.Tell();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("1 line of " + path + " was left out"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("its global X \"12.5m\" is not a number"), std::string::npos) << told[0];

    // The first line is a header whatever it holds; commas split the shown texts; the last
    // line needs no line break.
    ASSERT_TRUE(ReadPointsFile(
        dir.Write("p2.txt", "1 2 3 4\n5 6 7 8 extra\r\n9,10 11 12 13\n1 2 3 4").string(), read = {},
        run));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].texts[3], "8");
    EXPECT_DOUBLE_EQ(read[1].point.globalX, 1);
    EXPECT_FALSE(ReadPointsFile((dir / "none.txt").string(), read, run));
}

}  // namespace
}  // namespace tarvex
