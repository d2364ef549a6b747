#include "model/grid/line_laybacks.h"

#include <gtest/gtest.h>

#include "../../model/grid/survey_fixture.h"

namespace tarvex {
namespace {

// Lines 1, 9999 (unnumbered), 3 and 4 of two positions each.
struct FourLines : test::Survey {
    FourLines() : Survey{{1, 0, 0, 0}, {1, 1, 10, 0}, {9999, 0, 0, 10}, {9999, 1, 10, 10},
                         {3, 0, 0, 20}, {3, 1, 10, 20}, {4, 0, 0, 30}, {4, 1, 10, 30}} {
        grid.BuildLines();
        for (int line = 0; line < 4; ++line) lines.SetLayback(line, 1.5 * line);
    }
};

TEST(LineLaybacks, RowsRunFromTheLastLineAndSkipDeletedLines) {
    FourLines s;
    s.lines.DeleteLine(2);
    const std::vector<LaybackRow> rows = LaybackRows(s.lines);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].line, 3);
    EXPECT_EQ(rows[0].number, "4");
    EXPECT_EQ(rows[0].layback, "4.5");
    EXPECT_EQ(rows[1].line, 1);
    EXPECT_EQ(rows[1].number, "No line");
    EXPECT_EQ(rows[2].number, "1");
    EXPECT_EQ(rows[2].layback, "0");

    // Each row goes back into its own line; the deleted line keeps its layback.
    EXPECT_EQ(StoreLaybacks(s.lines, {"7", "2.25", "-3"}), -1);
    EXPECT_EQ(s.lines.GetLayback(3), 7.0);
    EXPECT_EQ(s.lines.GetLayback(1), 2.25) << "the unnumbered line still stores";
    EXPECT_EQ(s.lines.GetLayback(0), -3.0);
    EXPECT_EQ(s.lines.GetLayback(2), 3.0);
}

TEST(LineLaybacks, TextThatIsNotANumberIsRefusedAndNothingStored) {
    FourLines s;
    for (const char* bad : {"abc", "", "  "}) {
        EXPECT_EQ(StoreLaybacks(s.lines, {"7", "8", bad, "9"}), 2) << '"' << bad << '"';
        for (int line = 0; line < 4; ++line) EXPECT_EQ(s.lines.GetLayback(line), 1.5 * line) << bad;
    }
    const std::vector<LaybackRow> rows = LaybackRows(s.lines);
    EXPECT_EQ(LaybackNotANumberMessage(rows[1], "x"), "Line 3: the layback \"x\" is not a number.");
    EXPECT_EQ(LaybackNotANumberMessage(rows[2], "x"), "Line No line: the layback \"x\" is not a number.");
}

}  // namespace
}  // namespace tarvex
