#include <gtest/gtest.h>

#include "../../model/grid/survey_fixture.h"
#include "views/map/map_scene.h"

namespace tarvex {
namespace {

TEST(GridSceneSource, DrawsTheGridsLinesAndSkipsDeletedPositions) {
    test::Survey s{{1, 1, 0, 0, 1},   {1, 2, 100, 0, 1}, {1, 3, 200, 0, 1}, {1, 4, 300, 0, 1},
                   {2, 1, 0, 100, 1}, {2, 2, 100, 100, 1}, {2, 3, 200, 100, 1}};
    s.grid.BuildLines();
    s.DeletePosition(2);
    GridSceneSource source(s.grid, nullptr);
    ASSERT_EQ(source.FirstLine(), 0);
    ASSERT_EQ(source.LastLine(), 1);

    MapTransform t;
    t.view = {0, 100, 300, 0};
    ComputeSpans(t.view, false, t.spanX, t.spanY);
    MapScene scene;
    MapSceneOptions opt;
    MapSceneBuilder(source, t, opt, scene).BuildTracks();
    int ends = 0, interior = 0;
    for (const auto& m : scene.items) {
        if (m.kind != MapPrimitive::Kind::Symbol) continue;
        (m.symbol == MapSymbolKind::Interior ? interior : ends)++;
    }
    EXPECT_EQ(ends, 4);
    EXPECT_EQ(interior, 2);  // line 1's second (its third is deleted), line 2's second
    EXPECT_TRUE(scene.flags.empty());
}

}  // namespace
}  // namespace tarvex
