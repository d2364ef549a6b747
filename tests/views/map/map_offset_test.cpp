/*
 * Exercises the sideways map offset on small in-memory surveys. Lines are built from the positions
 * first, then the overflow query is asked, and only then are the stored Y values shifted in place.
 */
#include "views/map/map_offset.h"

#include <gtest/gtest.h>

#include "../../model/grid/survey_fixture.h"
#include "model/grid/coordinate_math.h"

namespace tarvex {
namespace {

TEST(MapOffset, OddLinesMoveDownEvenLinesUpNegativeOddLinesDown) {
    // In C++ -3 % 2 is -1, so a parity test against 1 would miss line -3.
    test::Survey s{{3, 0, 0, 1000.7},   {3, 1, 10, 1000}, {4, 0, 0, 2000},
                   {4, 1, 10, -2000.5}, {-3, 0, 0, 3000}, {-3, 1, 10, 3000}};
    s.grid.BuildLines();
    ASSERT_FALSE(MapOffsetWouldOverflow(s.grid, 250));
    ApplyMapOffset(s.grid, 250);
    EXPECT_EQ(s.Y(0), 750) << "the stored value is truncated first";
    EXPECT_EQ(s.Y(1), 750);
    EXPECT_EQ(s.Y(2), 2250);
    EXPECT_EQ(s.Y(3), -1750);
    EXPECT_EQ(s.Y(4), 2750);
    EXPECT_EQ(s.Y(5), 2750);
    EXPECT_EQ(s.X(1), 10) << "only Y moves";
}

TEST(MapOffset, AnOffsetLeavingTheEditRangeIsFoundBeforeAnythingMoves) {
    test::Survey s{{1, 0, 0, -kMaxEditCoordinate + 10}, {1, 1, 10, 0}, {2, 0, 0, 0}, {2, 1, 10, 5}};
    s.grid.BuildLines();
    EXPECT_TRUE(MapOffsetWouldOverflow(s.grid, 11)) << "line 1 would go below the range";
    EXPECT_FALSE(MapOffsetWouldOverflow(s.grid, 10));
    EXPECT_FALSE(MapOffsetWouldOverflow(s.grid, -10)) << "line 1 moves up then";
}

}  // namespace
}  // namespace tarvex
