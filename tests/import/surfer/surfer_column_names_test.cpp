// The column list and first guesses of the "Data file definition" dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "import/surfer/surfer_column_names.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

TEST(SurferColumnNames, EntriesAndGuesses) {
    ResetSettings();
    TempDir tmp;
    ScriptedMessages messages;
    std::vector<std::string> entries;
    ASSERT_EQ(ReadSurferColumnNames(tmp.Write("a.csv", "Time,Date,X,Y,Field\r\n1,2,3,4,5\r\n").string(),
                                    entries),
              1);
    const std::vector<std::string> expected = {"1:  Time", "2:  Date", "3:  X", "4:  Y",
                                               "5:  Field"};
    EXPECT_EQ(entries, expected);
    SurferColumnGuess guess = GuessSurferColumns(entries);
    EXPECT_EQ(guess.timeEntry, 0);
    EXPECT_EQ(guess.dateEntry, 1);
    EXPECT_EQ(guess.xEntry, 0);
    EXPECT_EQ(guess.yEntry, 1);
    EXPECT_FALSE(guess.noTimeStamps);
    EXPECT_FALSE(guess.useLines);

    guess = GuessSurferColumns({"1:  TIME", "2:  X", "3:  LINE"});
    EXPECT_EQ(guess.timeEntry, -1);
    EXPECT_EQ(guess.dateEntry, -1);
    EXPECT_TRUE(guess.noTimeStamps);
    EXPECT_TRUE(guess.useLines);
    EXPECT_EQ(guess.lineEntry, 2);

    EXPECT_EQ(ReadSurferColumnNames((tmp / "absent").string(), entries), 0);
    EXPECT_TRUE(messages.Saw("Can not open SURFER dat file."));
    EXPECT_EQ(ReadSurferColumnNames(tmp.Write("empty", "").string(), entries), 0);
    EXPECT_TRUE(messages.Saw("Can not open read string from SURFER dat file."));

    AppSettings().m_bSurferAdvanced = 1;
    AppSettings().m_nSurferHeaderLines = 1;
    AppSettings().m_strSurferComments = "#";
    AppSettings().m_nSurferSeparator = 0;
    ASSERT_EQ(ReadSurferColumnNames(tmp.Write("b.dat", "title\n# c\nA B,C\n").string(), entries), 1);
    EXPECT_EQ(entries, (std::vector<std::string>{"1:  A", "2:  B,C"}));
    AppSettings().m_nSurferHeaderLines = 5;
    EXPECT_EQ(ReadSurferColumnNames(tmp.Write("c.dat", "title\n").string(), entries), 0);
    EXPECT_TRUE(messages.Saw("Can not skip header from SURFER dat file."));
    ResetSettings();
}

}  // namespace
}  // namespace tarvex::test
