// What lies under a point of the map: symbol boxes, the order of the passes and the
// segment middles, on surveys whose world units are pixels.
#include "views/map/map_hit_test.h"

#include <gtest/gtest.h>

#include "support/views/map/grid_fixture.h"

namespace tarvex {
namespace {

using test::At;
using test::GridFixture;
using test::OneToOne;

// Line 1 along y = 500 from x = 100 to 400, 100 apart.
void OneLine(GridFixture& f) {
    for (int m = 0; m < 4; ++m) f.Add(1, m, 100 + 100 * m, 500);
}

TEST(MapHitTest, StartSymbolBoxIsHalfOpen) {
    GridFixture f;
    OneLine(f);
    f.Build();
    const MapHitTester hits(f.grid, OneToOne(), {});
    struct Case {
        int dx, dy;
        bool inside;
    } cases[] = {{0, 0, true},   {-12, 0, true}, {11, 0, true},
                 {12, 0, false}, {0, -12, true}, {0, 12, false}};
    for (const Case& c : cases) {
        MapHit hit{9, 9, 9};
        const DevicePoint p{At(100, 500).x + c.dx, At(100, 500).y + c.dy};
        EXPECT_EQ(hits.IsOnLineStart(0, p, hit), c.inside) << c.dx << "," << c.dy;
        if (c.inside)
            EXPECT_EQ(hit, (MapHit{0, 0, 3}));
        else
            EXPECT_EQ(hit, (MapHit{9, 9, 9})) << "a miss stores nothing";
    }
    MapHit hit;
    EXPECT_TRUE(hits.IsOnLineEnd(0, At(400, 500), hit));
    EXPECT_EQ(hit, (MapHit{0, 0, 3})) << "an end stores the same pair as a start";
}

TEST(MapHitTest, NearGridUsesTheLargeHalfAndNearLineTheSmall) {
    GridFixture f;
    OneLine(f);
    f.Build();
    const MapHitTester hits(f.grid, OneToOne(), {});
    EXPECT_TRUE(hits.IsNearGrid({88, At(0, 500).y}));
    EXPECT_FALSE(hits.IsNearGrid({87, At(0, 500).y}));
    EXPECT_TRUE(hits.IsNearLine(0, {94, At(0, 500).y}));
    EXPECT_FALSE(hits.IsNearLine(0, {93, At(0, 500).y}));
    EXPECT_FALSE(hits.IsNearLine(0, {406, At(0, 500).y})) << "right edge is outside";
}

TEST(MapHitTest, InteriorSearchSkipsCopiesOfTheEndsAndDeletedPositions) {
    GridFixture f;
    f.Add(1, 0, 100, 500);
    f.Add(1, 0, 100, 500);  // a copy of the first position
    f.Add(1, 1, 200, 500);
    f.Add(1, 2, 204, 500);  // overlaps the one before: the higher index wins
    f.Add(1, 3, 300, 500);
    f.Add(1, 4, 400, 500);
    f.Add(1, 5, 400, 500);  // a copy of the last position
    f.Add(1, 5, 400, 500);  // the last position
    f.Build();
    const MapHitTester hits(f.grid, OneToOne(), {});
    MapHit hit;
    EXPECT_FALSE(hits.IsOnInteriorPosition(0, At(100, 500), hit));
    EXPECT_TRUE(hits.IsOnInteriorPosition(0, At(202, 500), hit));
    EXPECT_EQ(hit, (MapHit{0, 3, 3}));
    f.positions.Delete(3);
    EXPECT_TRUE(hits.IsOnInteriorPosition(0, At(202, 500), hit));
    EXPECT_EQ(hit, (MapHit{0, 2, 2}));
    // Index 5 lies where the last position lies, but with another mark: it is no copy.
    EXPECT_TRUE(hits.IsOnInteriorPosition(0, At(400, 500), hit));
    EXPECT_EQ(hit, (MapHit{0, 5, 5}));
}

TEST(MapHitTest, SegmentMiddlesNeedSpreadReadingsAndAChevron) {
    struct Case {
        const char* name;
        bool spread;
        int chevron;
        bool hits;
    } cases[] = {{"spread", true, 7, true},
                 {"no spread bit", false, 7, false},
                 {"KVR: no chevron", true, 0, false}};
    for (const Case& c : cases) {
        GridFixture f;
        OneLine(f);
        f.Build(c.spread);
        const MapHitTester hits(f.grid, OneToOne(), {12, 6, c.chevron});
        MapHit hit;
        EXPECT_EQ(hits.IsOnSegment(0, At(250, 500), hit), c.hits) << c.name;
        if (c.hits) {
            EXPECT_EQ(hit, (MapHit{0, 1, 2})) << c.name;
        }
        // The box is trunc(3 * 7 / 2) = 10 wide on each side.
        EXPECT_EQ(hits.IsOnSegment(0, {At(250, 500).x + 10, At(250, 500).y}, hit), false) << c.name;
    }
}

TEST(MapHitTest, SegmentOverARunOfSamePlacePositions) {
    GridFixture f;
    f.Add(1, 0, 100, 500);
    f.Add(1, 1, 200, 500);  // 1..3 are one place
    f.Add(1, 1, 200, 500);
    f.Add(1, 1, 200, 500);
    f.Add(1, 2, 300, 500);
    f.Add(1, 3, 400, 500, 0);  // no readings along the last segment
    f.Build(true);
    const MapHitTester hits(f.grid, OneToOne(), {});
    MapHit hit;
    ASSERT_TRUE(hits.IsOnSegment(0, At(250, 500), hit));
    EXPECT_EQ(hit, (MapHit{0, 1, 4})) << "from the first of the place to the segment's end";
    EXPECT_FALSE(hits.IsOnSegment(0, At(350, 500), hit)) << "no readings, no segment";
    // A segment whose start place runs on past it: the place's last position ends it.
    f.positions.SetReadingCount(2, 5);
    ASSERT_TRUE(hits.IsOnSegment(0, At(200, 500), hit));
    EXPECT_EQ(hit, (MapHit{0, 1, 3}));
}

TEST(MapHitTest, PassesPreferLaterLinesAndInteriorsOverEnds) {
    GridFixture f;
    // Line 1 starts at (100, 500); line 2 starts at (104, 500) on top of it; line 3 has an
    // interior position at line 1's end.
    OneLine(f);
    for (int m = 0; m < 3; ++m) f.Add(2, m, 104 + 100 * m, 500);
    f.Add(3, 0, 400, 700);
    f.Add(3, 1, 400, 500);
    f.Add(3, 2, 400, 300);
    f.Build();
    const MapHitTester hits(f.grid, OneToOne(), {});
    MapHit hit;
    EXPECT_EQ(hits.Find(At(101, 500), hit), kHitLineStart);
    EXPECT_EQ(hit.line, 1) << "overlapping starts: the higher line wins";
    EXPECT_EQ(hits.Find(At(400, 500), hit), kHitInterior);
    EXPECT_EQ(hit, (MapHit{2, 8, 8})) << "an interior position of a later line beats a line end";
    EXPECT_EQ(hits.Find(At(700, 900), hit), -1);
    EXPECT_EQ(MapHitTester::HoveredIndex(kHitLineEnd, {0, 0, 3}), 3);
    EXPECT_EQ(MapHitTester::HoveredIndex(kHitLineStart, {0, 0, 3}), 0);
}

}  // namespace
}  // namespace tarvex
