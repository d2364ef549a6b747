// Paths: projection of points on a polyline, points at a distance, building a path from
// projected points, and path files.
#include "positioning/paths/polyline_path.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/tool_run.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

CPolylinePath PathOf(std::initializer_list<TPathPoint> points) {
    CPolylinePath path;
    for (const TPathPoint& p : points) path.AddPoint(p.x, p.y);
    return path;
}

struct ProjectionCase {
    double px, py;
    double footX, footY, offset, along;
};

TEST(PolylinePath, ProjectsOnATwoVertexPathWithASignedOffset) {
    const CPolylinePath path = PathOf({{0, 0}, {10, 0}});
    const ProjectionCase cases[] = {
        {5, 3, 5, 0, -3, 5},     // left of the direction of travel
        {-4, 1, -4, 0, -1, -4},  // before the start: along extrapolated
        {15, -2, 15, 0, 2, 15},  // right, beyond the end
    };
    for (const ProjectionCase& c : cases) {
        double fx = 0, fy = 0, offset = 0, along = 0;
        ASSERT_EQ(path.ProjectPoint(c.px, c.py, fx, fy, offset, along), 0);
        EXPECT_DOUBLE_EQ(fx, c.footX) << c.px << "," << c.py;
        EXPECT_DOUBLE_EQ(fy, c.footY);
        EXPECT_DOUBLE_EQ(offset, c.offset);
        EXPECT_DOUBLE_EQ(along, c.along);
    }
}

TEST(PolylinePath, ProjectsOnALongerPathWithCornersAndExtrapolatedEnds) {
    const CPolylinePath path = PathOf({{0, 0}, {10, 0}, {10, 10}});
    const ProjectionCase cases[] = {
        {12, -3, 10, 0, std::sqrt(13.0), 10},  // off both segments: the corner stands for it
        {5, -5, 5, 0, 5, 5},                   // unsigned offset
        {10, 14, 10, 14, 0, 24},               // past the end, along the last segment
        {-3, 4, -3, 0, 4, -3},                 // before the start, along the first segment
    };
    for (const ProjectionCase& c : cases) {
        double fx = 0, fy = 0, offset = 0, along = 0;
        ASSERT_EQ(path.ProjectPoint(c.px, c.py, fx, fy, offset, along), 0);
        EXPECT_NEAR(fx, c.footX, 1e-12) << c.px << "," << c.py;
        EXPECT_NEAR(fy, c.footY, 1e-12);
        EXPECT_NEAR(offset, c.offset, 1e-12);
        EXPECT_NEAR(along, c.along, 1e-12);
    }
    double x = 0, y = 0, o = 0, a = 0;
    EXPECT_EQ(PathOf({{1, 1}}).ProjectPoint(0, 0, x, y, o, a), -1);
}

TEST(PolylinePath, PointsAtDistancesExtrapolateBeyondBothEnds) {
    const CPolylinePath path = PathOf({{0, 0}, {10, 0}, {10, 10}});
    const struct {
        double s, x, y;
    } cases[] = {{-2, -2, 0}, {10, 10, 0}, {12, 10, 2}, {25, 10, 15}, {0, 0, 0}};
    for (const auto& c : cases) {
        double x = 0, y = 0;
        ASSERT_EQ(path.PointAtDistance(c.s, x, y), 0);
        EXPECT_NEAR(x, c.x, 1e-12) << c.s;
        EXPECT_NEAR(y, c.y, 1e-12) << c.s;
    }
    // One vertex has no segment to walk: refused without reading past it.
    double x = 7, y = 7;
    EXPECT_EQ(PathOf({{1, 1}}).PointAtDistance(3, x, y), -1);
    EXPECT_EQ(x, 7);
}

TEST(PolylinePath, AddPointRefusesOnlyARepeatOfTheLastVertex) {
    CPolylinePath path;
    EXPECT_EQ(path.AddPoint(0, 0), 0);
    EXPECT_EQ(path.AddPoint(0, 0), -1);
    EXPECT_EQ(path.AddPoint(3, 4), 0);
    EXPECT_EQ(path.AddPoint(0, 0), 0);  // equal to an earlier vertex, not the last
    ASSERT_EQ(path.GetCount(), 3);
    EXPECT_DOUBLE_EQ(path.GetLength(), 10.0);
}

TEST(PolylinePath, InsertProjectedComparesWithTheEntryAtOrBelowOnly) {
    CPolylinePath path = PathOf({{0, 0}, {100, 0}});
    path.InsertProjected(10, 5, 3);
    path.InsertProjected(12, -1, 3);  // within 3 of 10: dropped
    path.InsertProjected(8, 0, 3);    // nothing below: compared with 10, within 3: dropped
    path.InsertProjected(20, 0, 3);
    path.InsertProjected(18, 0, 3);  // 2 below 20 but 8 above 10: kept
    ASSERT_EQ(path.Map().size(), 3u);
    EXPECT_DOUBLE_EQ(path.Map().at(10).y, 5);  // the point itself, not its foot

    CPolylinePath zero = PathOf({{0, 0}, {100, 0}});
    for (double x : {5.0, 5.0, 5.5, 7.0}) zero.InsertProjected(x, 1, 0);
    EXPECT_EQ(zero.Map().size(), 3u);

    // Rebuilt: the vertices are the map's points in order, keyed by their new distances.
    path.RebuildFromMap();
    ASSERT_EQ(path.GetCount(), 3);
    EXPECT_DOUBLE_EQ(path.GetX(0), 10);
    EXPECT_DOUBLE_EQ(path.GetY(0), 5);
    EXPECT_DOUBLE_EQ(path.GetDistance(1), std::hypot(8.0, 5.0));
    EXPECT_EQ(path.Map().size(), 3u);
    EXPECT_EQ(path.Map().begin()->first, 0.0);

    CPolylinePath untouched = PathOf({{0, 0}, {1, 0}});
    untouched.RebuildFromMap();
    EXPECT_EQ(untouched.GetCount(), 2);
}

TEST(PolylinePath, LoadFileTakesLinesThatStartWithTwoNumbers) {
    test::TempDir dir(true);
    const struct {
        const char* text;
        int vertices;
        double length;
    } cases[] = {
        {"X               Y            Distance\r\n# CS information:   UTM{}\r\n", 0, 0},
        {"1 2\n1 2 7\n", 1, 0},                 // a repeat of the last vertex
        {"1,2\n3,4\n", 0, 0},                   // commas are not white space
        {"0 0 99\n  3\t4 abc\n5\n6 8", 3, 10},  // distances recomputed; last line unended
        {"header\n0 0\r\n0 0\r\n0 5\r\n", 2, 5},
    };
    ToolRun run([](const std::string&) {});  // what is left out is checked below
    for (const auto& c : cases) {
        CPolylinePath path;
        ASSERT_EQ(path.LoadFile(dir.Write("p.dat", c.text).string(), run), 0) << c.text;
        EXPECT_EQ(path.GetCount(), c.vertices) << c.text;
        EXPECT_DOUBLE_EQ(path.GetLength(), c.length) << c.text;
        EXPECT_EQ(path.Map().size(), static_cast<size_t>(c.vertices));
    }
    // A line longer than the reader's buffer comes in pieces, none of them read past.
    CPolylinePath path;
    ASSERT_EQ(
        path.LoadFile(dir.Write("long.dat", std::string(3000, ' ') + "1 2\n3 4\n").string(), run),
        0);
    EXPECT_EQ(path.GetCount(), 2);
    EXPECT_EQ(path.LoadFile((dir / "missing.dat").string(), run), -1);
}

// A point line with one damaged column is left out and told, never read as 0, NaN or its
// leading digits; the points around it keep theirs.
TEST(PolylinePath, APointWhoseColumnIsNotANumberIsLeftOutAndTold) {
    test::TempDir dir(true);
    test::ScriptedMessages messages;
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"3 NaN", "its Y \"NaN\" is not a number"},
        {"3 4x", "its Y \"4x\" is not a number"},
        {"1e999 4", "its X \"1e999\" is not a number"},
        {"3", "it is cut: it has 1 of its 2 fields"},
        {"3,4 5", "its X \"3,4\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        messages.Clear();
        const std::string file =
            dir.Write("p.dat", std::string("X Y\n0 0\n") + c.line + "\n6 8\n").string();
        CPolylinePath path;
        std::vector<std::string> told;
        {
            // The run of the command that reads the path tells, once, when it ends.
            ToolRun run([&](const std::string& text) { told.push_back(text); });
            ASSERT_EQ(path.LoadFile(file, run), 0);
            EXPECT_TRUE(messages.texts().empty()) << "the reader tells nothing itself";
            EXPECT_TRUE(told.empty());
        }
        EXPECT_EQ(path.GetCount(), 2);
        EXPECT_DOUBLE_EQ(path.GetLength(), 10);
        EXPECT_EQ(told,
                  std::vector<std::string>{"1 line of " + file +
                                           " was left out: it cannot be read whole; the first is "
                                           "line 3 \"" +
                                           c.line + "\": " + c.reason + "."});
    }
}

}  // namespace
}  // namespace tarvex
