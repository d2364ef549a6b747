#include "model/grid/line_laybacks.h"

#include <gtest/gtest.h>

#include "../../model/grid/survey_fixture.h"

namespace tarvex {
namespace {

// Lines 1, 9999 (unnumbered), 3 and 4 of two positions each.
struct FourLines : test::Survey {
    FourLines()
        : Survey{{1, 0, 0, 0},  {1, 1, 10, 0},  {9999, 0, 0, 10}, {9999, 1, 10, 10},
                 {3, 0, 0, 20}, {3, 1, 10, 20}, {4, 0, 0, 30},    {4, 1, 10, 30}} {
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
    EXPECT_EQ(StoreLaybacks(s.lines, {"7", " 2.25 ", "0"}), -1);
    EXPECT_EQ(s.lines.GetLayback(3), 7.0);
    EXPECT_EQ(s.lines.GetLayback(1), 2.25) << "the unnumbered line still stores";
    EXPECT_EQ(s.lines.GetLayback(0), 0.0);
    EXPECT_EQ(s.lines.GetLayback(2), 3.0);
}

// A layback is a distance behind the boat: what the one-line dialog refuses, the table
// refuses too, and a refused row leaves every line as it was.
TEST(LineLaybacks, TextThatIsNotALaybackIsRefusedAndNothingStored) {
    FourLines s;
    for (const char* bad :
         {"abc", "", "  ", "12abc", "1,5", "nan", "inf", "-inf", "1e999", "-3", "1e38", "1e308"}) {
        EXPECT_EQ(StoreLaybacks(s.lines, {"7", "8", bad, "9"}), 2) << '"' << bad << '"';
        for (int line = 0; line < 4; ++line) EXPECT_EQ(s.lines.GetLayback(line), 1.5 * line) << bad;
    }
    EXPECT_EQ(StoreLaybacks(s.lines, {"1e37", "8", "9", "10"}), -1) << "the largest layback";
    const std::vector<LaybackRow> rows = LaybackRows(s.lines);
    EXPECT_EQ(LaybackRefusedMessage(rows[1], "x"),
              "Line 3: \"Layback (m)\" must be a number from 0 to 1e37, not \"x\".");
    EXPECT_EQ(LaybackRefusedMessage(rows[2], "x"),
              "Line No line: \"Layback (m)\" must be a number from 0 to 1e37, not \"x\".");
}

}  // namespace
}  // namespace tarvex
