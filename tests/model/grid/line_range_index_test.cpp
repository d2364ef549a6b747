/*
 * Compares TLineRangeIndex, which tells what line holds a position, with a plain scan of the line
 * array. The input is random line tables and one table built from positions. Where ranges overlap
 * the last line wins, and -1 means that no line holds the position.
 */
#include <gtest/gtest.h>

#include <random>

#include "model/grid/line_range_index.h"
#include "survey_fixture.h"

namespace tarvex::test {
namespace {

// What testing every line in turn gives: the last line whose range holds the position.
int LastLineByScan(TLineArray& lines, int position) {
    // The loop has no early exit: a later match overwrites an earlier one, so the last line wins.
    int found = -1;
    for (int line = 0; line <= lines.GetLastIndex(); ++line) {
        const TLine l = lines.GetAt(line);
        if (l.m_nFirst <= position && position <= l.m_nLast) found = line;
    }
    return found;
}

void AddLine(TLineArray& lines, int first, int last) {
    TLine l;
    l.m_nFirst = first;
    l.m_nLast = last;
    lines.Add(l);
}

TEST(LineRangeIndex, AnswersAsTestingEveryLineDoes) {
    std::mt19937 random(7);
    for (bool ordered : {true, false}) {
        TPositionArray positions;
        TLineArray lines(&positions);
        int next = 0;
        for (int line = 0; line < 300; ++line) {
            if (ordered) {
                const int gap = static_cast<int>(random() % 3);  // trimmed lines leave gaps
                const int length = static_cast<int>(random() % 6);
                if (random() % 10 == 0)
                    AddLine(lines, 0, -1);  // a line left without positions
                else
                    AddLine(lines, next + gap, next + gap + length);
                next += gap + length + 1;
            } else {
                const int first = static_cast<int>(random() % 500);
                // The end falls between first - 2 and first + 17, so ranges overlap in any order,
                // and one that ends before its start holds nothing.
                AddLine(lines, first, first + static_cast<int>(random() % 20) - 2);
            }
        }
        const TLineRangeIndex index(lines);
        // The positions run from below 0 to past the last range. In the overlapping case next
        // stays 0 and the highest possible end is 499 + 17 = 516.
        for (int p = -2; p < next + 520; ++p)
            ASSERT_EQ(index.LastLineHolding(p), LastLineByScan(lines, p))
                << (ordered ? "ordered" : "overlapping") << " position " << p;
    }
}

TEST(LineRangeIndex, LinesBuiltFromPositions) {
    Survey s{{1, 1, 0, 0}, {1, 2, 0, 1}, {2, 1, 5, 0}, {2, 2, 5, 1}, {3, 1, 9, 0}};
    s.grid.BuildLines();
    const TLineRangeIndex index(s.lines);
    EXPECT_EQ(index.LastLineHolding(0), 0);
    EXPECT_EQ(index.LastLineHolding(3), 1);
    EXPECT_EQ(index.LastLineHolding(4), 1) << "the last position joins the line before it";
    EXPECT_EQ(index.LastLineHolding(5), -1);
}

}  // namespace
}  // namespace tarvex::test
