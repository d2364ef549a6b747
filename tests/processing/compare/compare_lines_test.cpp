/*
 * Checks the comparison of one line in two data files, along with the column list and the saved
 * results that go with it. Small files are written to a temporary folder, LoadCompareLine picks
 * out the points of the chosen line, ComputeLineDeviation measures how far the two sets of values
 * differ, and MakeCompareRow turns the result into text cells. The Compare helper runs these steps
 * in that order and gives back one string, either the deviation or the first error, so a test can
 * expect both in the same way.
 */
#include "processing/compare/compare_lines.h"

#include <gtest/gtest.h>

#include "platform/refused_lines.h"
#include "support/line_ends.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// A straight line "7" along x = 0..10 with values 2x, and a second line "8" elsewhere.
std::string LineFile(double shift, double startX = 0) {
    std::string text = "X Y T LINE\n";
    for (int i = 0; i <= 10; ++i) {
        // startX moves the line along x without changing its values, since these count from
        // startX, while shift raises all of them by the same amount.
        const double x = startX + i;
        text += std::to_string(x) + " 0 " + std::to_string(2 * (x - startX) + shift) + " 7\n";
        text += std::to_string(x) + " 5 99 8\n";
    }
    return text;
}

class CompareLines : public ::testing::Test {
protected:
    CompareLineSource Source(const std::string& name, const std::string& text) {
        CompareLineSource s;
        s.file = dir.Write(name, text).string();
        // Columns count from 0 here, but from 1 in the result cells and the column entries.
        s.coordColumn = 0;
        s.dataColumn = 2;
        s.lineColumn = 3;
        s.line = "7";
        return s;
    }
    // The deviation text, or the error.
    std::string Compare(const CompareLineSource& field, const CompareLineSource& control) {
        std::vector<double> fc, fv, cc, cv;
        std::string error;
        RefusedLines refused;
        if (!LoadCompareLine(field, &fc, &fv, &error, refused) ||
            !LoadCompareLine(control, &cc, &cv, &error, refused))
            return error;
        double deviation = -1;
        if (!ComputeLineDeviation(fc, fv, cc, cv, &deviation, &error)) return error;
        return MakeCompareRow(0, deviation, field, control)[1];
    }
    test::TempDir dir;
};

TEST_F(CompareLines, DeviationIsTheRmsDifferenceOverRootTwo) {
    const auto field = Source("field.dat", LineFile(0));
    EXPECT_EQ(Compare(field, Source("same.dat", LineFile(0))), "0.000");
    // Each of the 11 differences is 1, so the RMS is 1 and the result 1 / sqrt(2) = 0.7071.
    EXPECT_EQ(Compare(field, Source("plus1.dat", LineFile(1))), "0.707");
    EXPECT_EQ(Compare(field, Source("crlf.dat", test::WithCrlf(LineFile(1)))), "0.707");
    EXPECT_EQ(Compare(field, Source("beyond.dat", LineFile(0, 20))),
              "Can not find common points between two lines");
}

TEST_F(CompareLines, UnusualLinesGiveAMessageOrAFiniteValue) {
    // The field line lies between two control points: no common points, no 0/0.
    const auto inside = Source("inside.dat", "0 0 1 7\n0.4 0 1 7\n0.6 0 1 7\n");
    // Control points 0 and 0.5 fall within the field's 0 to 0.6, and 1 lies outside it. With all
    // values at 1 the deviation is 0.
    EXPECT_EQ(Compare(inside, Source("wide.dat", "0 0 1 7\n0.5 0 1 7\n1 0 1 7\n")), "0.000");
    EXPECT_EQ(Compare(Source("narrow.dat", "0.4 0 1 7\n0.45 0 1 7\n"),
                      Source("wide2.dat", "0 0 1 7\n1 0 1 7\n")),
              "Can not find common points between two lines");
    // Two field readings at one place give the first one's value; short records are skipped.
    const auto twice = Source("twice.dat", "0 0 1 7\n0 0 7 7\n5 0\n10 0 3 7\n");
    // Taking the second reading at x = 0, which is 7, would differ from the control's 1 by 6.
    EXPECT_EQ(Compare(twice, Source("ctrl.dat", "0 0 1 7\n10 0 3 7\n")), "0.000");
    auto missing = Source("field.dat", LineFile(0));
    missing.line = "70";
    EXPECT_EQ(Compare(missing, missing), "No line 70 found in the file " + missing.file);
    missing.file = (dir / "none.dat").string();
    EXPECT_EQ(Compare(missing, missing), "Can not open file " + missing.file);
}

// A record whose coordinate or value is not a number is left out and noted, never read as 0.
TEST_F(CompareLines, ARecordThatIsNotANumberIsLeftOutAndNoted) {
    const auto control = Source("ctrl.dat", "0 0 1 7\n5 0 2 7\n10 0 3 7\n");
    const struct {
        const char* row;
        const char* reason;
    } cases[] = {
        {"5 0 nan 7", "its value \"nan\" is not a number"},
        {"5 0 2abc 7", "its value \"2abc\" is not a number"},
        {"5x 0 2 7", "its coordinate \"5x\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto field = Source("field.dat", std::string("0 0 1 7\n") + c.row + "\n10 0 3 7\n");
        // With the middle record gone, the field is interpolated at x = 5 between 1 and 3, which
        // gives the control's 2. A bad value read as 0 would show up as a deviation there.
        EXPECT_EQ(Compare(field, control), "0.000");
        std::vector<double> coords, values;
        std::string error;
        RefusedLines refused;
        ASSERT_TRUE(LoadCompareLine(field, &coords, &values, &error, refused)) << error;
        EXPECT_EQ(coords, (std::vector<double>{0, 10}));
        EXPECT_EQ(refused.Count(), 1);
        EXPECT_EQ(refused.FirstLine(), 2);
        EXPECT_EQ(refused.FirstReason(), c.reason);
    }
}

TEST_F(CompareLines, TheLineComboTakesTheLastColumnNamedLine) {
    std::vector<std::string> entries;
    int line = -1;
    ASSERT_TRUE(CompareColumnEntries(
        dir.Write("a.dat", "x,y,Line\ttime line\r\n1 2 3 4 5\n").string(), &entries, &line));
    EXPECT_EQ(entries, (std::vector<std::string>{"1: x", "2: y", "3: Line", "4: time", "5: line"}));
    // This index counts from 0, one less than the number in "5: line". Without such a column it is
    // 0, as the next file shows.
    EXPECT_EQ(line, 4);
    ASSERT_TRUE(CompareColumnEntries(dir.Write("b.dat", "x y t\n").string(), &entries, &line));
    EXPECT_EQ(line, 0);
    EXPECT_FALSE(CompareColumnEntries("", &entries, &line));
    EXPECT_FALSE(CompareColumnEntries((dir / "none.dat").string(), &entries, &line));
}

TEST_F(CompareLines, TheResultListSavesAndReadsBackTheSameCells) {
    const auto field = Source("field.dat", LineFile(0));
    const CompareRow row = MakeCompareRow(2, 0.70710678, field, field);
    // The row index 2 and the coordinate column 0 come out counted from 1, as 3 and 1, and the
    // path is cut to its file name.
    EXPECT_EQ(row[0], "3");
    EXPECT_EQ(row[2], "field.dat");
    EXPECT_EQ(row[3], "1");
    EXPECT_EQ(row[6], "7");
    const std::vector<std::vector<std::string>> rows = {{row.begin(), row.end()}};
    const auto file = (dir / "list.dat").string();
    std::string error;
    ASSERT_TRUE(SaveCompareList(file, rows, &error)) << error;
    const std::string text = test::TempDir::Read(file);
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "# Deviation File(field) Coord(field) DataCol(field) LineCol(field) Line(field) "
              "File(ctrl) Coord(ctrl) DataCol(ctrl) LineCol(ctrl) Line(ctrl) ");
    std::vector<std::vector<std::string>> back;
    ASSERT_TRUE(LoadCompareList(file, &back));
    EXPECT_EQ(back, rows);
    EXPECT_FALSE(SaveCompareList((dir / "no" / "such" / "list.dat").string(), rows, &error));
    EXPECT_FALSE(error.empty());

    // A list without results leaves the saved list as it was.
    EXPECT_FALSE(SaveCompareList(file, {}, &error));
    EXPECT_EQ(error, kNoResultsToSave);
    // Reading the file again shows that it was not emptied before the refusal.
    ASSERT_TRUE(LoadCompareList(file, &back));
    EXPECT_EQ(back, rows);
}

}  // namespace
}  // namespace tarvex
