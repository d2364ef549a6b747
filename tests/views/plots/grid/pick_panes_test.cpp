#include "views/plots/grid/pick_panes.h"

#include <gtest/gtest.h>

#include "support/views/plots/grid_survey.h"
#include "views/plots/grid/grid_from_positions.h"

namespace tarvex {
namespace {

GridNodes Frame(int nx, int ny, double x0, double y0, double cell) {
    GridNodes n;
    n.nx = nx;
    n.ny = ny;
    n.x0 = x0;
    n.y0 = y0;
    n.cellX = n.cellY = cell;
    n.Reset();
    return n;
}

TEST(MouseToMap, InterpolatesBetweenTheCornerNodesPixels) {
    const GridNodes n = Frame(11, 6, 100.0, 50.0, 2.0);  // x 100..120, y 50..60
    // Node (0, 0) at pixel (10, 200), node (10, 5) at (210, 100): y grows upwards.
    MapPoint p = MouseToMap(n, {10, 200}, {210, 100}, {110, 150});
    EXPECT_DOUBLE_EQ(p.x, 110.0);
    EXPECT_DOUBLE_EQ(p.y, 55.0);
    // Equal pixels are moved one apart instead of dividing by zero.
    p = MouseToMap(n, {10, 200}, {10, 200}, {11, 200});
    EXPECT_DOUBLE_EQ(p.x, 120.0);
    EXPECT_DOUBLE_EQ(p.y, 60.0);
}

TEST(PickPanes, ShowTheReadingKeptAtTheNode) {
    auto doc = test::MakeGridSurvey({{0, 0, 0, 7}, {2, 1, 1, 7}}, {10.5, 20.25});
    doc->m_pPositionArray->SetMark(0, 33);
    doc->m_pReadingArray->m_dClockBias = 36005.9;  // its whole part: 1 h 0 min 0.5 s
    GridNodes n;
    n.nx = 3;
    n.ny = 2;
    ASSERT_EQ(GridFromPositions(n, *doc, 0), 1);
    ASSERT_TRUE(IsPickValid(n, 2, 1));
    const PickPaneTexts t = PickPanes(n, 2, 1, false, {}, *doc, *doc, 0);
    EXPECT_EQ(t.line, "LN: 7");
    EXPECT_EQ(t.mark, "MK: 33");
    EXPECT_EQ(t.x, "X: 2.00");  // metres: to the centimetre
    EXPECT_EQ(t.y, "Y: 1.00");
    EXPECT_EQ(t.reading, "Reading Number: 1");
    EXPECT_EQ(t.field, "FIELD: 20.250");
    EXPECT_EQ(t.date, "01/01/94 01:00:01");  // reading time 1 s, plus the bias

    // In 2-D X and Y follow the mouse; in merged mode the value comes from the merged
    // document while the time shift stays the view document's.
    auto merged = test::MakeGridSurvey({}, {1.0, 2.0});
    merged->m_pReadingArray->m_dClockBias = 99999.0;
    const PickPaneTexts m = PickPanes(n, 2, 1, true, {5.5, 6.25}, *doc, *merged, 0);
    EXPECT_EQ(m.x, "X: 5.50");
    EXPECT_EQ(m.y, "Y: 6.25");
    EXPECT_EQ(m.field, "FIELD: 2.000");
    EXPECT_EQ(m.date, "01/01/94 01:00:01");

    // A survey in longitude and latitude keeps the eight decimals a degree needs.
    doc->m_bGeographic = 1;
    const PickPaneTexts g = PickPanes(n, 2, 1, true, {-73.5, 45.123456789}, *doc, *doc, 0);
    EXPECT_EQ(g.x, "X: -73.50000000");
    EXPECT_EQ(g.y, "Y: 45.12345679");
}

TEST(PickPanes, NodesWithoutAReadingOrOutsideTheGridShowNothing) {
    GridNodes n = Frame(3, 2, 0.0, 0.0, 1.0);
    n.position[n.Index(1, 1)] = 4;  // a position without a reading
    auto doc = test::MakeGridSurvey({{0, 0, 0}}, {1.0});
    for (auto [i, j] : {std::pair{1, 1}, std::pair{3, 0}, std::pair{-1, 0}}) {
        EXPECT_FALSE(IsPickValid(n, i, j));
        const PickPaneTexts t = PickPanes(n, i, j, true, {0.5, 0.5}, *doc, *doc, 0);
        EXPECT_EQ(t.reading + t.field + t.line + t.mark + t.date, "");
        EXPECT_EQ(t.x, "X: 0.50");  // the mouse, in 2-D
    }
    // In 3-D X and Y name the picked column and row while they are inside the grid.
    const PickPaneTexts t = PickPanes(n, 2, 5, false, {}, *doc, *doc, 0);
    EXPECT_EQ(t.x, "X: 2.00");
    EXPECT_EQ(t.y, "");
}

}  // namespace
}  // namespace tarvex
