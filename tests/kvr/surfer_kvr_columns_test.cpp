// The column list of the "Import SURFER file to KVR database" dialog and its Ok checks.
#include "kvr/surfer_to_kvr/surfer_kvr_columns.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

using namespace kvr;

// Writes small SURFER files into a temporary folder and checks what ReadSurferKvrColumns makes of
// their first line: item texts, line and fiducial columns, and the field number mapped to each
// column. The last test fills the list by hand, so the line mark and the refusals need no file.
// Its calls share one list, and each step removes the cause of the refusal before it, so their
// order matters.
TEST(SurferKvrColumns, NamesFromTheFirstLineMarkLineAndFiducial) {
    TempDir dir;
    struct Case {
        const char* first;
        std::vector<std::string> items;
        int line, fiducial;
        std::vector<int> mapping;
    };
    // The line column maps to 0, a fiducial column to 1, and the others count up from 2 even when
    // there is no fiducial: X, Y, Fiducial, line_no gives 2, 3, 1, 0. A first line of numbers
    // names the columns by position.
    const Case cases[] = {
        {"LINE X Y TIME MAG\r\n",
         {"* LINE", "  X", "  Y", "  TIME", "  MAG"},
         0,
         -1,
         {0, 2, 3, 4, 5}},
        {"# X Y Fiducial line_no\n", {"  X", "  Y", "  Fiducial", "* line_no"}, 3, 2, {2, 3, 1, 0}},
        {">Easting Northing\n", {"  Easting", "  Northing"}, -1, -1, {2, 3}},
        {"5 500000 4500000\n", {"  1", "  2", "  3"}, -1, -1, {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        SurferKvrColumns columns;
        ASSERT_TRUE(ReadSurferKvrColumns(dir.Write("in.dat", c.first).string(), columns));
        EXPECT_EQ(c.items, columns.items);
        EXPECT_EQ(c.line, columns.lineColumn);
        EXPECT_EQ(c.fiducial, columns.fiducialColumn);
        EXPECT_EQ(c.mapping, columns.mapping);
        EXPECT_FALSE(columns.moreThan16);
    }
    SurferKvrColumns columns;
    EXPECT_FALSE(ReadSurferKvrColumns(dir.Write("empty.dat", "").string(), columns));
    EXPECT_FALSE(ReadSurferKvrColumns((dir / "gone.dat").string(), columns));
}

TEST(SurferKvrColumns, MoreThanSixteenColumnsMapOnlySixteen) {
    TempDir dir;
    std::string first = "LINE";
    for (int i = 0; i < 17; ++i) first += " C" + std::to_string(i);
    SurferKvrColumns columns;
    ASSERT_TRUE(ReadSurferKvrColumns(dir.Write("in.dat", first + "\n").string(), columns));
    EXPECT_TRUE(columns.moreThan16);
    // LINE has index 0 and C0 to C14 take fields 2 to 16; C15 and C16 would need 17 and 18, so
    // they get 0.
    ASSERT_EQ(18u, columns.mapping.size());
    EXPECT_EQ(16, columns.mapping[15]);
    EXPECT_EQ(0, columns.mapping[16]);
    EXPECT_EQ(0, columns.mapping[17]);
}

TEST(SurferKvrColumns, MovingTheLineMarkAndTheOkRefusals) {
    SurferKvrColumns columns;
    columns.items = {"  1", "  2", "  3"};
    columns.mapping = {0, 0, 0};
    // The mapping is all 0 as well, so the missing line mark must be reported first.
    EXPECT_EQ(
        "You MUST select column in SURFER file which represents line number\n"
        "Double click on appropriate field - it gets marked with (*)",
        RefusalBeforeConversion(columns, "out.kvr", 10));
    MoveLineMark(columns, 1);
    // The second move must also clear the star that the first one set.
    MoveLineMark(columns, 2);
    EXPECT_EQ((std::vector<std::string>{"  1", "  2", "* 3"}), columns.items);
    EXPECT_EQ(2, columns.lineColumn);
    EXPECT_EQ("No fields surfer file have been selected to map to KVR database",
              RefusalBeforeConversion(columns, "out.kvr", 10));
    columns.mapping[0] = 9;
    EXPECT_EQ("There is no file name for output. Please assign one.",
              RefusalBeforeConversion(columns, "", 10));
    EXPECT_EQ("Can not find data file length.\nPlease check file is available and try again",
              RefusalBeforeConversion(columns, "out.kvr", -1));
    EXPECT_EQ("", RefusalBeforeConversion(columns, "out.kvr", 0));
}

}  // namespace
}  // namespace tarvex::test
