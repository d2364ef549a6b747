/*
 * Builds small surveys position by position, lets the grid cut them into lines, and checks the
 * line ranges, the values copied into lines and the bounding boxes. Positions feed the lines and
 * lines feed the grid, so BuildLines has to run after positions are added or changed. After later
 * deletions UpdateBounds brings lines and grid up to date, while RecalcLineAndWiden follows a
 * single shifted line. One long test builds the same positions from three kinds of storage and
 * expects identical results.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/containers/array_memory.h"
#include "survey_fixture.h"

namespace tarvex::test {
namespace {

using Ranges = std::vector<std::pair<int, int>>;

// The expected pairs are the first and last position index of each line, both inclusive. In a row
// the first four values are line, mark, X and Y, and the sixth holds the source flags.
struct BuildCase {
    const char* name;
    std::vector<Row> rows;
    Ranges expected;
};

TEST(BuildLines, SplitsPositionsIntoLines) {
    const BuildCase cases[] = {
        {"line numbers 1,1,2,2",
         {{1, 1, 0, 0}, {1, 2, 0, 1}, {2, 1, 5, 0}, {2, 2, 5, 1}},
         {{0, 1}, {2, 3}}},
        {"the last position of the same line joins it",
         {{1, 1, 0, 0}, {1, 2, 0, 1}, {1, 3, 0, 2}, {1, 4, 0, 3}},
         {{0, 3}}},
        {"a last position of another line is a line of its own",
         {{1, 1, 0, 0}, {1, 2, 0, 1}, {1, 3, 0, 2}, {2, 1, 5, 0}},
         {{0, 2}, {3, 3}}},
        {"source bit 0 starts a line",
         {{1, 1, 0, 0}, {1, 2, 0, 1}, {1, 3, 0, 2, 0, 1}, {1, 4, 0, 3}, {1, 5, 0, 4}},
         {{0, 1}, {2, 4}}},
        {"a change of source bit 1 starts a line",
         {{1, 1, 0, 0}, {1, 2, 0, 1, 0, 2}, {1, 3, 0, 2, 0, 2}, {1, 4, 0, 3, 0, 2}},
         {{0, 0}, {1, 3}}},
        {"one position makes no line", {{1, 1, 7, 9}}, {}},
        {"no position makes no line", {}, {}},
    };
    for (const BuildCase& c : cases) {
        Survey s;
        for (const Row& r : c.rows) s.Add(r);
        s.grid.BuildLines();
        EXPECT_EQ(s.Ranges(), c.expected) << c.name;
        EXPECT_EQ(s.grid.GetFirstLine(), 0) << c.name;
        // With no lines the range is 0 to -1, so a loop from first to last line does not run.
        EXPECT_EQ(s.grid.GetLastLine(), static_cast<int>(c.expected.size()) - 1) << c.name;
    }
}

TEST(BuildLines, LinesTakeTheirValuesFromThePositionBeforeTheNextLine) {
    // The lines cover positions 0 to 1 and 2 to 4. Position 1 stands just before the second line,
    // and position 3 serves the final line, although position 4 is its last.
    Survey s{{1, 1, 0, 0}, {1, 2, 100, 50}, {2, 1, 300, -20}, {2, 2, 400, 70}, {2, 3, 500, 10}};
    TPosition p = s.At(1);
    p.m_dLayback = 2.5;
    p.m_dAuxValue = 7.0;
    p.m_bySourceFlags = 0x20;
    // The position was changed in a local copy, so it must be written back before BuildLines reads
    // it.
    s.positions.SetAt(1, p);
    p = s.At(3);  // the next-to-last position gives the final line its values
    p.m_dLayback = 4.0;
    s.positions.SetAt(3, p);
    s.grid.BuildLines();

    const TLine first = s.lines.GetAt(0);
    EXPECT_EQ(first.GetLayback(), 2.5);
    EXPECT_EQ(first.GetAuxValue(), 7.0);
    EXPECT_EQ(first.GetSourceFlags(), 0x20);
    EXPECT_EQ(s.lines.GetAt(1).GetLayback(), 4.0);

    const TIntRect b0 = s.lines.GetBounds(0);
    EXPECT_EQ(b0.left, 0);
    EXPECT_EQ(b0.right, 100);
    // Top holds the larger Y and bottom the smaller, the reverse of screen rectangles.
    EXPECT_EQ(b0.top, 50);
    EXPECT_EQ(b0.bottom, 0);
    // The grid box is the union of both line boxes: X runs from 0 to 500, Y from -20 in the second
    // line to 70.
    const TIntRect grid = s.grid.GetBounds();
    EXPECT_EQ(grid.left, 0);
    EXPECT_EQ(grid.right, 500);
    EXPECT_EQ(grid.top, 70);
    EXPECT_EQ(grid.bottom, -20);
}

TEST(BuildLines, OnePositionGivesItsPointAsTheBox) {
    Survey s{{1, 1, 123.9, -45.2}};
    s.grid.BuildLines();
    const TIntRect b = s.grid.GetBounds();
    // Coordinates are cut toward zero: 123.9 gives 123 and -45.2 gives -45, where rounding down
    // would give -46. The box is set even though a single position makes no line.
    EXPECT_EQ(b.left, 123);
    EXPECT_EQ(b.right, 123);
    EXPECT_EQ(b.top, -45);
    EXPECT_EQ(b.bottom, -45);
    EXPECT_EQ(s.grid.GetLastLine(), -1);
}

// Line marks and a column import's line log rebuild the lines of an open GPS document.
TEST(BuildLines, RebuildingGivesTheSameLinesAsTheFirstBuild) {
    Survey s{{1, 1, 0, 0}, {1, 2, 0, 1}, {2, 1, 5, 0}, {2, 2, 5, 1}, {3, 1, 9, 0}, {3, 2, 9, 1}};
    s.grid.BuildLines();
    const Ranges first = s.Ranges();
    const int live = s.lines.GetLiveCount();
    s.grid.BuildLines();
    EXPECT_EQ(s.Ranges(), first);
    // A rebuild that appended to the old lines would raise this count.
    EXPECT_EQ(s.lines.GetLiveCount(), live);
    EXPECT_EQ(s.grid.GetLastLine(), 2);
}

TEST(BuildLines, CopiesTheLastPositionsSpreadReadingsBit) {
    Survey s{{1, 1, 0, 0, 0, 4}, {1, 2, 0, 1, 0, 0}, {1, 3, 0, 2, 0, 4}};
    s.grid.BuildLines();
    EXPECT_TRUE(s.grid.HasSpreadReadings());
    // Position 0 still has the bit, yet clearing it on the last position is enough to clear the
    // grid's.
    s.positions.SetSourceFlags(2, 0);
    EXPECT_EQ(s.grid.SyncSpreadReadings(), 0);
    EXPECT_FALSE(s.grid.HasSpreadReadings());
}

// A position as a compact container holds it: float32 coordinates times the form's scale,
// its own index for a reading index, the rest from the form's shared fields.
struct CompactRow {
    int line;
    uint8_t flags;
    float x;
    float y;
    float lag = 0.0f;
};

TPosition FromRow(const CompactRow& r, int index, const CompactPositionForm& form) {
    // Starting from the shared fields gives layback, auxiliary value, reading count and source
    // flags the same value in each position of a case; the assignments below must follow the copy.
    TPosition p = form.shared;
    p.m_byFlags = r.flags;
    // The float is widened before scaling, so the product is formed in double; with scale 100 a
    // row's 3 becomes 300.
    p.m_dX = static_cast<double>(r.x) * form.scale;
    p.m_dY = static_cast<double>(r.y) * form.scale;
    p.m_nLine = r.line;
    // Mark, time and reading index all grow by a fixed step with the index, so rows need not list
    // them.
    p.m_nMark = index * 3;
    p.m_dTime = 1000.0 + index;
    p.m_fLag = r.lag;
    p.m_nReadingIndex = index;
    return p;
}

// The build reads positions a run at a time: the lines and the grid it builds over long runs
// (compact positions, whole ones from the temporary file) are those it builds over the same
// positions taken one by one, field for field.
TEST(BuildLines, CompactPositionsBuildWhatWholeOnesBuild) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        uint8_t sharedSourceFlags;
        std::vector<CompactRow> rows;
    };
    // The small cases place the end of a run before, at or after the end of a line, above all
    // around the last position, which BuildLines treats separately.
    std::vector<Case> cases = {
        {"lines of runs split by flags and lags",
         0,
         {{1, 0, 0, 0},
          {1, 0, 3, 9},
          {1, 1, -4, 2, 0.5f},
          {1, 1, 8, 2, 0.5f},
          {1, 4, 2, -7},
          {2, 0, 50, 50},
          {2, 2, 51, 49},
          {2, 0, 52, 48}}},
        {"the last position alone on its line", 0, {{1, 0, 1, 1}, {1, 0, 2, 2}, {2, 1, 9, 9}}},
        {"the last position on its own line of the same flags",
         0,
         {{1, 0, 1, 1}, {1, 0, 2, 2}, {3, 0, 9, 9}}},
        {"the last position alone in its run", 0, {{1, 0, 1, 1}, {1, 0, 2, 2}, {1, 4, 9, 9}}},
        {"two positions of two lines", 0, {{1, 0, 1, 1}, {2, 0, 2, 2}}},
        {"one position", 0, {{7, 0, 5, 6}}},
        {"NaN and signed zeros",
         0,
         {{1, 0, kNaN, 0.0f},
          {1, 0, -0.0f, kNaN},
          {1, 0, 0.0f, -0.0f},
          {2, 0, kNaN, kNaN},
          {2, 0, 4, 4}}},
        {"every position starts a line",
         1,
         {{1, 0, 1, 1}, {1, 0, 2, 2}, {1, 0, 3, 3}, {2, 0, 4, 4}}},
        {"spread readings", 4, {{1, 0, 1, 1}, {1, 0, 2, 2}, {2, 0, 3, 3}}},
    };
    // A long survey, past the coincidence marks' limit.
    Case big{"three long lines", 0, {}};
    for (int i = 0; i < 3000; ++i)
        big.rows.push_back({i / 1000, static_cast<uint8_t>(i % 97 == 0 ? 1 : 0),
                            static_cast<float>((i * 7919) % 1013) - 500.5f,
                            static_cast<float>(i) * 0.25f, i % 1000 < 500 ? 0.0f : 1.5f});
    cases.push_back(big);

    for (const Case& c : cases) {
        CompactPositionForm form{100.0, TPosition{}};
        form.shared.SetReadingCount(1);
        form.shared.SetSourceFlags(c.sharedSourceFlags);
        form.shared.m_dLayback = 2.5;
        form.shared.m_dAuxValue = -7.0;
        // Each position a run of its own (its reading count, which no line reads, its own),
        // as each was built once; the same positions held compact; and held whole in the
        // temporary file, read a block at a time.
        Survey single, compact, filed;
        // The form is chosen while the container is still empty, before the first Add.
        ASSERT_TRUE(compact.positions.UseCompactForm(form)) << c.name;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const TPosition p = FromRow(c.rows[i], static_cast<int>(i), form);
            TPosition own = p;
            // Counts of 2, 3, 4 and so on differ between neighbours, so no two positions can share
            // a run.
            own.m_nReadingCount = static_cast<int>(i) + 2;
            single.positions.Add(own);
            compact.positions.Add(p);
        }
        // The first growth of its buffer moves it to the file.
        FailNextArrayAllocations(1 << 20);
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            filed.positions.Add(FromRow(c.rows[i], static_cast<int>(i), form));
        // Ends the refusals before BuildLines, so that only the positions are forced into the
        // file.
        FailNextArrayAllocations(0);
        ASSERT_TRUE(compact.positions.IsCompact()) << c.name;
        // A short case may fit the first buffer and never grow, so the file is required only of
        // the long one.
        if (c.rows.size() > 1000) {
            ASSERT_FALSE(filed.positions.IsInMemory()) << c.name;
        }
        for (Survey* s : {&single, &compact, &filed}) s->grid.BuildLines();

        for (const Survey* s : {&compact, &filed}) {
            const char* held = s == &compact ? "compact" : "in its file";
            ASSERT_EQ(s->lines.GetLastIndex(), single.lines.GetLastIndex())
                << c.name << ", " << held;
            for (int l = 0; l <= single.lines.GetLastIndex(); ++l) {
                const TLine a = s->lines.GetAt(l), b = single.lines.GetAt(l);
                // Comparing bytes lets a NaN equal itself and tells -0 from 0; comparing values
                // with == would do neither.
                EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a))
                    << c.name << ", " << held << ", line " << l;
            }
            const TIntRect a = s->grid.GetBounds(), b = single.grid.GetBounds();
            EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << c.name << ", " << held;
            EXPECT_EQ(s->grid.GetFirstLine(), single.grid.GetFirstLine()) << c.name << ", " << held;
            EXPECT_EQ(s->grid.GetLastLine(), single.grid.GetLastLine()) << c.name << ", " << held;
            EXPECT_EQ(s->grid.HasSpreadReadings(), single.grid.HasSpreadReadings())
                << c.name << ", " << held;
            // BuildLines also marks coincident positions, so the positions' flags are compared as
            // well as the lines.
            for (int i = 0; i <= single.positions.GetLastIndex(); ++i)
                EXPECT_EQ(s->positions.GetFlags(i), single.positions.GetFlags(i))
                    << c.name << ", " << held << ", " << i;
        }
    }
}

TEST(UpdateBounds, WithEveryLineDeletedLeavesAnEmptyGrid) {
    Survey s{{1, 1, 10, 10}, {1, 2, 10, 20}, {2, 1, 30, 10}, {2, 2, 30, 20}};
    s.grid.BuildLines();
    s.lines.DeleteLine(0);
    s.lines.DeleteLine(1);
    // Returns 1 when the grid changed; the repeated call at the end finds nothing new and returns
    // 0.
    EXPECT_EQ(s.grid.UpdateBounds(), 1);
    const TIntRect b = s.grid.GetBounds();
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.right, 0);
    EXPECT_EQ(b.bottom, 0);
    EXPECT_EQ(s.grid.GetFirstLine(), 0);
    EXPECT_EQ(s.grid.GetLastLine(), -1);
    EXPECT_EQ(s.grid.UpdateBounds(), 0);
}

TEST(UpdateBounds, NarrowsTheRangeAndTrimsLinesToUndeletedPositions) {
    Survey s{{1, 1, 0, 0},   {1, 2, 0, 10}, {2, 1, 20, 0}, {2, 2, 20, 10},
             {2, 3, 20, 20}, {3, 1, 40, 0}, {3, 2, 40, 10}};
    s.grid.BuildLines();
    s.lines.DeleteLine(0);
    s.DeletePosition(4);
    EXPECT_EQ(s.grid.UpdateBounds(), 1);
    EXPECT_EQ(s.grid.GetFirstLine(), 1);
    EXPECT_EQ(s.grid.GetLastLine(), 2);
    EXPECT_EQ(s.lines.GetLastIndex(1), 3);
    const TIntRect b = s.grid.GetBounds();
    EXPECT_EQ(b.left, 20);
    EXPECT_EQ(b.right, 40);
    EXPECT_EQ(b.top, 10);
}

TEST(RecalcLineAndWiden, NeverNarrowsTheGridBox) {
    Survey s{{1, 1, 0, 0}, {1, 2, 0, 100}, {2, 1, 50, 0}, {2, 2, 50, 100}};
    s.grid.BuildLines();
    s.lines.ShiftLine(0, 10, 10);
    s.grid.RecalcLineAndWiden(0);
    const TIntRect b = s.grid.GetBounds();
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, 110);
    EXPECT_EQ(b.bottom, 0);
}

TEST(GridCopy, CopiesBoxRangeAndFlagsButNotTheLines) {
    Survey s{{1, 1, 0, 0}, {1, 2, 0, 100}, {2, 1, 50, 0, 0, 4}};
    s.grid.BuildLines();
    TPositionArray otherPositions;
    // The line array points to its positions and the grid to its lines, so they are declared in
    // this order and destroyed in reverse.
    TLineArray otherLines(&otherPositions);
    TGrid copy(&otherLines);
    copy.m_export.m_dBiasField = 12.0;
    EXPECT_EQ(s.grid.CopyTo(copy), 1);
    EXPECT_EQ(copy.GetLines(), &otherLines);
    EXPECT_EQ(copy.GetLastLine(), s.grid.GetLastLine());
    EXPECT_EQ(copy.GetBounds().top, 100);
    EXPECT_TRUE(copy.HasSpreadReadings());
    EXPECT_EQ(copy.m_export.m_dBiasField, 12.0);
}

}  // namespace
}  // namespace tarvex::test
