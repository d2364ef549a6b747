// The column list and first guesses of the "Data file definition" dialog.
#include "import/surfer/surfer_column_names.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

TEST(SurferColumnNames, EntriesAndGuesses) {
    ResetSettings();
    TempDir tmp;
    ScriptedMessages messages;
    std::vector<std::string> entries;
    const SurferColumnRules plain;
    ASSERT_EQ(
        ReadSurferColumnNames(tmp.Write("a.csv", "Time,Date,X,Y,Field\r\n1,2,3,4,5\r\n").string(),
                              plain, entries),
        1);
    const std::vector<std::string> expected = {"1:  Time", "2:  Date", "3:  X", "4:  Y",
                                               "5:  Field"};
    EXPECT_EQ(entries, expected);
    // An editor's UTF-8 byte-order mark is no part of the first column's name.
    ASSERT_EQ(ReadSurferColumnNames(
                  tmp.Write("b.csv", "\xEF\xBB\xBFTime,Date,X,Y,Field\r\n1,2,3,4,5\r\n").string(),
                  plain, entries),
              1);
    EXPECT_EQ(entries, expected);
    SurferColumnGuess guess = GuessSurferColumns(entries);
    EXPECT_EQ(guess.timeEntry, 0);
    EXPECT_EQ(guess.dateEntry, 1);
    EXPECT_EQ(guess.xEntry, 2);
    EXPECT_EQ(guess.yEntry, 3);
    EXPECT_FALSE(guess.noTimeStamps);
    EXPECT_FALSE(guess.useLines);

    guess = GuessSurferColumns({"1:  TIME", "2:  X", "3:  LINE"});
    EXPECT_EQ(guess.timeEntry, -1);
    EXPECT_EQ(guess.dateEntry, -1);
    EXPECT_TRUE(guess.noTimeStamps);
    EXPECT_TRUE(guess.useLines);
    EXPECT_EQ(guess.lineEntry, 2);

    EXPECT_EQ(guess.xEntry, 1);
    EXPECT_EQ(guess.yEntry, 1);  // no name says Y: the second column

    EXPECT_EQ(ReadSurferColumnNames((tmp / "absent").string(), plain, entries), 0);
    EXPECT_TRUE(messages.Saw("Can not open SURFER dat file."));
    EXPECT_EQ(ReadSurferColumnNames(tmp.Write("empty", "").string(), plain, entries), 0);
    EXPECT_TRUE(messages.Saw("Can not open read string from SURFER dat file."));

    SurferColumnRules advanced{.advanced = true, .comments = "#", .headerLines = 1, .separator = 0};
    ASSERT_EQ(ReadSurferColumnNames(tmp.Write("b.dat", "title\n# c\nA B,C\n").string(), advanced,
                                    entries),
              1);
    EXPECT_EQ(entries, (std::vector<std::string>{"1:  A", "2:  B,C"}));
    advanced.headerLines = 5;
    EXPECT_EQ(ReadSurferColumnNames(tmp.Write("c.dat", "title\n").string(), advanced, entries), 0);
    EXPECT_TRUE(messages.Saw("Can not skip header from SURFER dat file."));
}

// X and Y go to the columns whose names say so, wherever they stand; without such names the
// first two columns are proposed. Names of longitude and latitude say the two are degrees.
TEST(SurferColumnNames, XAndYFollowTheColumnNames) {
    const struct {
        std::vector<std::string> entries;
        int x, y;
        bool lonLat;
    } cases[] = {
        {{"1:  Line", "2:  X", "3:  Y", "4:  Mag"}, 1, 2, false},
        {{"1:  line", "2:  y_m", "3:  x_m", "4:  mag"}, 2, 1, false},
        {{"1:  Station", "2:  Easting", "3:  Northing"}, 1, 2, false},
        {{"1:  Fid", "2:  Lon", "3:  Lat", "4:  Field"}, 1, 2, true},
        {{"1:  X(m)", "2:  Y(m)"}, 0, 1, false},
        {{"1:  Xline", "2:  Year", "3:  Field"}, 0, 1, false},
        {{"1:  A", "2:  B"}, 0, 1, false},
        {{"1:  Fid", "2:  Longitude (deg)", "3:  Latitude (deg)"}, 1, 2, true},
        {{"1:  Fid", "2:  Lat_deg", "3:  Lon_deg"}, 2, 1, true},
        {{"1:  Line", "2:  Easting_m", "3:  Northing_m"}, 1, 2, false},
        {{"1:  Line", "2:  UTM_E", "3:  UTM_N"}, 1, 2, false},
        {{"1:  Mag", "2:  Yutm", "3:  Xutm"}, 2, 1, false},
        {{"1:  Mag", "2:  UTM zone", "3:  X.1", "4:  y2"}, 2, 3, false},
        {{"1:  Lon", "2:  Northing"}, 0, 1, false},  // one of the two in metres: no degrees
        {{"1:  Easting", "2:  Lat"}, 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries[1]);
        const SurferColumnGuess guess = GuessSurferColumns(c.entries);
        EXPECT_EQ(guess.xEntry, c.x);
        EXPECT_EQ(guess.yEntry, c.y);
        EXPECT_EQ(guess.lonLat, c.lonLat);
    }
}

}  // namespace
}  // namespace tarvex::test
