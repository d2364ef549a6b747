/*
 * Checks the tracks that MapSceneBuilder draws when a grid is read through GridSceneSource. A
 * small survey has its symbols counted by hand, while two large ones are compared item by item
 * with a scene built from a TableSource holding copies of the same positions. Each test fills the
 * survey, builds the grid's lines, then deletes positions, and sets the transform's view before
 * computing its spans from it. The table is copied only after selections and deletions, so both
 * sources describe the same state.
 */
#include <random>

#include <gtest/gtest.h>

#include "../../model/grid/survey_fixture.h"
#include "model/containers/position_array.h"
#include "support/views/map/table_source.h"
#include "views/map/map_scene.h"

namespace tarvex {
namespace {

TEST(GridSceneSource, DrawsTheGridsLinesAndSkipsDeletedPositions) {
    test::Survey s{{1, 1, 0, 0, 1},   {1, 2, 100, 0, 1},   {1, 3, 200, 0, 1},  {1, 4, 300, 0, 1},
                   {2, 1, 0, 100, 1}, {2, 2, 100, 100, 1}, {2, 3, 200, 100, 1}};
    s.grid.BuildLines();
    s.DeletePosition(2);
    GridSceneSource source(s.grid, nullptr);
    // The source numbers lines from 0, although the survey calls them 1 and 2.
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

// A big survey held in memory is converted to pixels up front, on several processors; the
// picture must be the one a position-by-position pass gives.
TEST(GridSceneSource, ABigSurveyGivesTheSceneOfAPassPositionByPosition) {
    // A fixed seed gives the same survey on every run, so a failure can be repeated.
    std::mt19937 random(27);
    test::Survey s;
    for (int line = 1; line <= 3; ++line)
        for (int mark = 0; mark < 30000; ++mark)
            s.Add({line, mark, mark * 3.0 + random() % 7, line * 5000.0 + random() % 400,
                   static_cast<int>(random() % 3)});
    s.grid.BuildLines();
    // Strides of 1 to 500 here and 1 to 900 below scatter the changes unevenly over all 90000
    // positions (3 lines of 30000).
    for (int i = 0; i < 90000; i += 1 + static_cast<int>(random() % 500)) s.Select(i);
    for (int i = 7; i < 90000; i += 1 + static_cast<int>(random() % 900)) s.DeletePosition(i);

    test::TableSource table;
    // GetLastIndex is the last valid index, not a count, hence the inclusive bound.
    for (int i = 0; i <= s.positions.GetLastIndex(); ++i) table.positions.push_back(s.At(i));
    table.lines = s.Ranges();

    MapTransform t;
    t.view = {0, 20000, 90000, 0};
    ComputeSpans(t.view, false, t.spanX, t.spanY);
    t.cx = 1100;
    t.cy = 800;
    MapSceneOptions opt;
    opt.spreadReadings = true;
    MapScene inMemory, byPosition;
    MapSceneBuilder(GridSceneSource(s.grid, nullptr), t, opt, inMemory).BuildTracks();
    MapSceneBuilder(table, t, opt, byPosition).BuildTracks();
    // Two empty scenes would also compare equal, so the comparison means something only once the
    // scene is known to hold items.
    EXPECT_GT(inMemory.items.size(), 1000u);
    EXPECT_TRUE(inMemory.items == byPosition.items);
}

// Positions in the compact form a KVR database holds them in are not in place: the pass
// reads them a block at a time on several processors, and must draw the picture a
// position-by-position pass draws, from the positions and from the points it keeps.
TEST(GridSceneSource, CompactPositionsGiveTheSceneOfAPassPositionByPosition) {
    std::mt19937 random(31);
    test::Survey s;
    CompactPositionForm form{1.0, TPosition{}};
    form.shared.SetReadingCount(1);
    // The form is set while the array is still empty, so every position added below goes into it.
    ASSERT_TRUE(s.positions.UseCompactForm(form));
    for (int line = 1; line <= 3; ++line)
        for (int mark = 0; mark < 30000; ++mark)
            s.positions.Add(TPosition(0, 0, mark * 3.0 + random() % 7,
                                      line * 5000.0 + random() % 400, line, mark, 0.0,
                                      s.positions.GetLastIndex() + 1, 1, 0, 0.0f, 0.0f, 0.0));
    s.grid.BuildLines();
    for (int i = 0; i < 90000; i += 1 + static_cast<int>(random() % 500)) s.Select(i);
    for (int i = 7; i < 90000; i += 1 + static_cast<int>(random() % 900)) s.DeletePosition(i);
    // Confirms that adding, selecting and deleting left the array compact; otherwise the
    // comparison would exercise a different way of reading.
    ASSERT_TRUE(s.positions.IsCompact());

    test::TableSource table;
    for (int i = 0; i <= s.positions.GetLastIndex(); ++i) table.positions.push_back(s.At(i));
    table.lines = s.Ranges();

    MapTransform t;
    t.view = {0, 20000, 90000, 0};
    ComputeSpans(t.view, false, t.spanX, t.spanY);
    t.cx = 1100;
    t.cy = 800;
    MapSceneOptions opt;
    opt.spreadReadings = true;
    // Every pass starts from a new scene with the same options, so only the source and the kept
    // points can make a difference. The builder must be told where to keep points before
    // BuildTracks runs; nullptr keeps none.
    const auto pass = [&](const IMapSceneSource& source, KeptTrackPoints* kept) {
        MapScene scene;
        scene.thinRepeats = true;
        MapSceneBuilder builder(source, t, opt, scene);
        builder.KeepTrackPointsIn(kept);
        builder.BuildTracks();
        return scene;
    };
    const GridSceneSource compact(s.grid, nullptr);
    const MapScene byPosition = pass(table, nullptr);
    EXPECT_GT(byPosition.items.size(), 1000u);
    EXPECT_TRUE(pass(compact, nullptr).items == byPosition.items);
    // Used twice: the first pass fills it and must leave it valid, and the second, given it
    // already filled, must still draw the same items.
    KeptTrackPoints kept;
    EXPECT_TRUE(pass(compact, &kept).items == byPosition.items);
    EXPECT_TRUE(kept.valid);
    EXPECT_TRUE(pass(compact, &kept).items == byPosition.items);
}

}  // namespace
}  // namespace tarvex
