// Finding the line that holds a position, for built lines and for ranges an importer set.
#include "model/document/line_locator.h"

#include <random>

#include <gtest/gtest.h>

#include "model/containers/position_array.h"
#include "model/grid/line_array.h"

namespace tarvex {
namespace {

// Both ends belong to the range. A last below first, as in (0, -1), makes a line without
// positions.
TLine Range(int first, int last) {
    TLine line;
    line.SetFirst(first);
    line.SetLast(last);
    return line;
}

TEST(LineLocator, FindsTheLastLineWhoseRangeHoldsThePosition) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> ranges;
        std::vector<int> expected;  // line of positions 0..6
        bool ordered;
    };
    const Case cases[] = {
        {"built", {{0, 1}, {2, 4}, {5, 6}}, {0, 0, 1, 1, 1, 2, 2}, true},
        {"gaps and an emptied line", {{0, 0}, {0, -1}, {3, 4}}, {0, -1, -1, 2, 2, -1, -1}, true},
        {"overlapping", {{0, 4}, {2, 3}, {3, 6}}, {0, 0, 1, 2, 2, 2, 2}, false},
        {"out of order", {{4, 6}, {0, 3}}, {1, 1, 1, 1, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        TPositionArray positions;
        TLineArray lines(&positions);
        for (auto [first, last] : c.ranges) lines.Add(Range(first, last));
        const LineLocator locator(lines);
        EXPECT_EQ(locator.Ordered(), c.ordered) << c.name;
        for (int p = 0; p < 7; ++p)
            EXPECT_EQ(locator.LineOf(p), c.expected[p]) << c.name << " " << p;
    }
}

// What testing every line in turn gives: the last line whose range holds the position.
int LastLineByScan(TLineArray& lines, int position) {
    int found = -1;
    for (int line = 0; line <= lines.GetLastIndex(); ++line) {
        const TLine l = lines.GetAt(line);
        // No early exit: a later match has to replace an earlier one.
        if (l.GetFirst() <= position && position <= l.GetLast()) found = line;
    }
    return found;
}

TEST(LineLocator, AnswersAsTestingEveryLineDoes) {
    // The fixed seed gives the same lines on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (bool ordered : {true, false}) {
        TPositionArray positions;
        TLineArray lines(&positions);
        int next = 0;
        for (int line = 0; line < 300; ++line) {
            if (ordered) {
                const int gap = static_cast<int>(random() % 3);  // trimmed lines leave gaps
                // length is the distance from first to last. With next 10, gap 2 and length 3 the
                // line holds 12 to 15 and next becomes 16. An emptied line moves next on as well,
                // which widens the gap.
                const int length = static_cast<int>(random() % 6);
                if (random() % 10 == 0)
                    lines.Add(Range(0, -1));  // a line left without positions
                else
                    lines.Add(Range(next + gap, next + gap + length));
                next += gap + length + 1;
            } else {
                const int first = static_cast<int>(random() % 500);
                // last runs from first - 2 to first + 17, so some of these lines are empty.
                lines.Add(Range(first, first + static_cast<int>(random() % 20) - 2));
            }
        }
        const LineLocator locator(lines);
        EXPECT_EQ(locator.Ordered(), ordered);
        // Starts before the first possible position. In the unordered round next stays 0, and 519
        // still passes the highest possible last, 499 + 17 = 516.
        for (int p = -2; p < next + 520; ++p)
            ASSERT_EQ(locator.LineOf(p), LastLineByScan(lines, p))
                << (ordered ? "ordered" : "overlapping") << " position " << p;
    }
}

}  // namespace
}  // namespace tarvex
