/*
 * Checks how a direction number becomes a vector, whether a walked line runs against it, and how
 * that answer sets the sign of the exported gradient.
 */
#include "export/column_export/gradient.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(ExportGradient, DirectionsUseTheWrittenDiagonal) {
    EXPECT_EQ(0.0, ExportDirection(0).dx);
    EXPECT_EQ(1.0, ExportDirection(0).dy);
    // Compared exactly, so the diagonal must keep these nine decimals; a computed square root of
    // one half would fail.
    EXPECT_EQ(0.707106781, ExportDirection(1).dx);
    EXPECT_EQ(-0.707106781, ExportDirection(3).dy);
    EXPECT_EQ(-1.0, ExportDirection(6).dx);
    EXPECT_EQ(1.0, ExportDirection(9).dy);  // out of range: north
}

TEST(ExportGradient, SouthWalkingLineRunsAgainstNorth) {
    const DirectionVector north = ExportDirection(0);
    EXPECT_FALSE(RunsAgainstExportDirection(0, 0, 0, 1000, north));
    EXPECT_TRUE(RunsAgainstExportDirection(0, 1000, 0, 0, north));
    EXPECT_FALSE(RunsAgainstExportDirection(0, 0, 1000, 0, north));  // across: not against
}

TEST(ExportGradient, LayoutsAndWalkingDirection) {
    struct Case {
        int layout;
        bool against;
        double expected;
    };
    // r1 = 10, r2 = 4, bias 1, separation 2.
    const Case cases[] = {
        {2, false, 3.5},  {2, true, -2.5}, {6, false, 3.5},  {6, true, -2.5},
        {3, false, -2.5}, {3, true, 3.5},  {7, false, -2.5}, {7, true, 3.5},
        {4, false, 3.5},  {4, true, 3.5},  {5, false, -2.5}, {5, true, -2.5},
    };
    // The bias is added after the sign is chosen: (10 - 4 + 1) / 2 = 3.5, but (4 - 10 + 1) / 2 =
    // -2.5. Walking against the direction swaps the two in layouts 2, 3, 6 and 7, not in 4 and 5.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, LayoutGradient(c.layout, 10, 4, 1, 2, c.against))
            << c.layout << " " << c.against;
}

}  // namespace
}  // namespace tarvex
