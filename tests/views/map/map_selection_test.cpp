// Selecting positions by band and by click, and clearing, on surveys whose world units are
// pixels.
#include "views/map/map_selection.h"

#include <gtest/gtest.h>

#include "support/views/map/grid_fixture.h"

namespace tarvex {
namespace {

using test::At;
using test::GridFixture;
using test::OneToOne;

// Line 1: (100..400, 500); line 2: (100..400, 300).
void TwoLines(GridFixture& f) {
    for (int m = 0; m < 4; ++m) f.Add(1, m, 100 + 100 * m, 500);
    for (int m = 0; m < 4; ++m) f.Add(2, m, 100 + 100 * m, 300);
}

std::vector<int> Selected(GridFixture& f) {
    std::vector<int> on;
    for (int i = 0; i <= f.positions.GetLastIndex(); ++i)
        if (f.positions.IsSelected(i)) on.push_back(i);
    return on;
}

TEST(MapSelection, BandSelectsEndsTooOrTogglesWhatItMeets) {
    GridFixture f;
    TwoLines(f);
    f.Build();
    f.positions.Delete(6);
    // A band over line 2 from its start to past its third position, drawn right to left.
    SelectionChange c = SelectInBand(f.grid, OneToOne(), 6, At(330, 250), At(50, 320), false);
    EXPECT_TRUE(c.changed && c.anySelected && c.fullRedraw);
    EXPECT_EQ(Selected(f), (std::vector<int>{4, 5})) << "the start is in; deleted 6 is skipped";
    // A band that only grazes position 7's square: [394, 406) meets [405, 420).
    c = SelectInBand(f.grid, OneToOne(), 6, At(405, 310), At(420, 290), true);
    EXPECT_EQ(Selected(f), (std::vector<int>{4, 5, 7}));
    // Toggling over selected 5 and unselected 1 and 2 inverts all three.
    c = SelectInBand(f.grid, OneToOne(), 6, At(150, 520), At(320, 290), true);
    EXPECT_EQ(Selected(f), (std::vector<int>{1, 2, 4, 7}));
    // Missing every square changes nothing.
    c = SelectInBand(f.grid, OneToOne(), 6, At(600, 900), At(700, 800), true);
    EXPECT_FALSE(c.changed || c.fullRedraw);
}

TEST(MapSelection, ClickInvertsEveryInteriorPositionUnderIt) {
    GridFixture f;
    TwoLines(f);
    f.Add(3, 0, 300, 503);  // line 3 starts on line 1's third position,
    f.Add(3, 1, 205, 500);  // has an interior position on top of line 1's second,
    f.Add(3, 2, 100, 504);  // and ends on line 1's start
    f.Build();
    const MapHitTester hits(f.grid, OneToOne(), {});
    SelectionChange c = SelectAtPoint(f.grid, hits, 6, At(202, 500));
    EXPECT_EQ(Selected(f), (std::vector<int>{1, 9}));
    EXPECT_TRUE(c.anySelected);
    EXPECT_EQ(c.redrawn, (std::vector<int>{9, 1}));
    c = SelectAtPoint(f.grid, hits, 6, At(202, 500));
    EXPECT_TRUE(Selected(f).empty());
    EXPECT_FALSE(c.anySelected);
    // A start symbol over another line's interior position: only the interior one.
    c = SelectAtPoint(f.grid, hits, 6, At(300, 500));
    EXPECT_EQ(Selected(f), (std::vector<int>{2}));
    // Away from the grid: nothing.
    c = SelectAtPoint(f.grid, hits, 6, At(900, 100));
    EXPECT_FALSE(c.changed);
}

TEST(MapSelection, LineEndsRedrawOneSymbolOrEverythingWhenCoincident) {
    GridFixture f;
    TwoLines(f);
    f.Build();
    const MapHitTester hits(f.grid, OneToOne(), {});
    SelectionChange c = SelectAtPoint(f.grid, hits, 6, At(400, 300));
    EXPECT_EQ(Selected(f), (std::vector<int>{7}));
    EXPECT_FALSE(c.fullRedraw);
    EXPECT_EQ(c.redrawn, (std::vector<int>{7}));
    f.positions.SetCoincident(0, 1);
    c = SelectAtPoint(f.grid, hits, 6, At(100, 500));
    EXPECT_EQ(Selected(f), (std::vector<int>{0, 7}));
    EXPECT_TRUE(c.fullRedraw);
    EXPECT_TRUE(c.redrawn.empty());
}

TEST(MapSelection, ClearLeavesDeletedPositionsAlone) {
    GridFixture f;
    TwoLines(f);
    f.Build();
    for (int i : {1, 2, 5}) f.positions.SetSelected(i, 1);
    f.positions.Delete(2);
    ClearPositionSelection(f.grid);
    EXPECT_EQ(Selected(f), (std::vector<int>{2}));
}

}  // namespace
}  // namespace tarvex
